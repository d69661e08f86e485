// The user-defined systems file "Brelmond.def" in the program directory: up to 100 coordinate
// reference systems of the user's own, one per line, loaded into the user slots of CrsTable behind the
// built-in rows.
//
// A line beginning with "#" is a comment; a line shorter than 10 characters (its line feed counted) is
// skipped; a line beginning with "{" describes one system in 25 fields separated by ";":
//   area; datum; ellipsoid; a; b; dx; dy; dz; rx; ry; rz; ds; projection; keyword; p0..p7; i0; i1; flag
// A closing "}" and the line end belong to no field. An empty field (";;") is an empty text or 0 and
// keeps the later fields in their places. Texts lose their leading and trailing spaces and are cut to
// their field. Numbers are read in the C locale as far as they form a number; an unreadable number is
// 0. A keyword that is missing or unknown gives type -1. A line longer than 1023 characters (its line
// feed counted) is dropped whole, a system whose axes are not a >= b > 0 is refused, and so is an A_GK
// system whose zone width (i0) is not 3 or 6; all are counted in the load report. The file is only
// read, never written.
#pragma once

#include <cstdint>
#include <string>

#include "geodesy/records.h"

// Removes leading and trailing blanks (spaces; tabs stay) in place; blanks only become empty.
void TrimBlanks(char* text);

// ProjectionType code of a keyword of the file (whole text, case-sensitive); -1 when unknown.
int32_t ProjectionTypeForKeyword(const char* keyword);
// Keyword of a code, nullptr for a code without one (16, 42, 1003 and unknown codes).
const char* KeywordForProjectionType(int32_t type);

// What one load found.
struct UserSystemsLoad {
    bool fileOpened = false;
    int32_t loaded = 0;        // rows now in the user slots
    int32_t refusedAxes = 0;   // system lines refused for their ellipsoid axes
    int32_t refusedZoneWidth = 0;  // A_GK lines refused for a zone width other than 3 or 6
    int32_t droppedLong = 0;   // system lines dropped for their length
    bool stoppedAtLimit = false;
    bool readFailed = false;   // opened, but its reading failed: nothing loaded
};

// Reads ProgramDir/Brelmond.def into the user slots and sets CrsCount to the built-in count plus the
// rows loaded. A file that is missing, a folder, or cannot be read leaves table and CrsCount as they
// are and says which in a box. With report true a box tells how many systems were loaded and how
// many lines were refused; without it, a box tells the refused lines only when there are some.
UserSystemsLoad LoadUserDefinedSystems(bool report);

// The same for a file given by its path (the box names the file by its name only).
UserSystemsLoad LoadUserDefinedSystemsFrom(const std::string& path, bool report);

// Parses one system line (beginning with "{", without its line end) into a zero-filled row.
void ParseUserSystemLine(const std::string& line, CrsRecord& row);
