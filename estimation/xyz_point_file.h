// The files of identical points of the seven-parameter estimation, read for the start and the
// target system alike.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "geodesy/records.h"

// A line of a file of identical points that is no point.
struct XyzRefusedLine {
    int lineNumber = 0;     // from 1, every line of the file counted
    std::string text;       // the line without its line end, cut at kXyzRefusedTextMax bytes (file bytes)
    bool missing = false;   // true: fewer than three coordinates; false: a field that is not a number
};

// What a reading refused besides the records it made.
struct XyzReadReport {
    int refusedCount = 0;                 // refused lines in all
    std::vector<XyzRefusedLine> refused;  // the first kXyzRefusalsKept of them, in file order
};

inline constexpr std::size_t kXyzRefusedTextMax = 200;
inline constexpr std::size_t kXyzRefusalsKept = 10;

// XyzPointFile, the format of both files of identical points: per line a name and X, Y, Z [m]
// separated by white space. Lines are read whole, whatever their length; a line shorter than 5
// characters with its line end is skipped, and so is a line of white space alone or one that begins
// with "#" (a comment, as in the point files). Every other line is one record when it holds a name and
// three numbers: the name is the first token, cut at 99 characters as in the point files (its bytes
// kept); X, Y, Z follow, each a whole token read as the point lines read numbers (ReadWholeNumber: no
// "nan", "inf", hexadecimal or overflowing forms); tokens after Z are not read. A line with a name but
// a coordinate missing or not a number is no point: it makes no record and is reported in *report
// (when given), so that a damaged line never becomes an identical point with another point's
// coordinates. False when memory runs out (the list then holds what was read).
bool ReadXyzPointFile(std::FILE* file, std::vector<PointRecord>* points, XyzReadReport* report = nullptr);
