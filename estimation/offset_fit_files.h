// The files of the height-offset fit, read from their bytes and checked before use.
//
// Control file flaeche.ini: three lines, each a label and a value separated by white space: the
// input file name, the output file name and the number of control points, e.g.
//     Eingabe:  punkte.txt
//     Ausgabe:  lagerung.txt
//     Anzahl:   12
// Input file: one point per line, "name easting northing ellipsoidal-height zeta NN_soll weight",
// fields separated by white space, numbers with a decimal point. Lines shorter than 11 characters
// are skipped (empty lines, short notes); every other line must carry the seven fields, with finite
// numbers. A name longer than 127 characters is cut to 127. Lines end in LF or CR LF.
#pragma once

#include <string>
#include <vector>

#include "estimation/offset_fit.h"

struct OffsetFitControl {
    std::string inputName;
    std::string outputName;
    int count = 0;
};

// False when one of the three lines is missing, lacks its value, or the count is not a whole number.
bool ParseOffsetFitControl(const std::string& bytes, OffsetFitControl* control);

// Lines shorter than this are skipped.
inline constexpr std::size_t kFitMinLineLength = 11;

struct OffsetFitPoints {
    enum class Status { Ok, BadLine, OutOfMemory } status = Status::Ok;
    int badLine = 0;                     // 1-based line number of the first bad line
    std::vector<OffsetFitPoint> points;  // in file order, with their offsets
};

OffsetFitPoints ParseOffsetFitPoints(const std::string& bytes);

// A file name of the control file names a file inside the fit's folder: not empty, not absolute (no
// leading "/" or "\", no drive), and no ".." step; "\" and "/" both separate folders.
bool OffsetFitNameInFolder(const std::string& name);
