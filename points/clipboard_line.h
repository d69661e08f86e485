// One point exchanged with the desktop clipboard as one line of text: the target point copied in the
// form of the target side's shown panel, the start point filled from the clipboard in the form of the
// start side's shown panel.
//
// The line per panel (fields separated by blanks, numbers with a point):
//   cartesian            "name  X  Y  Z"                              X, Y, Z "%.4lf"
//   geographic decimal   "name  longitude  latitude  height"           "%.8lf", height "%.4lf"
//   geographic DMS       "name lon-d lon-m lon-s  lat-d lat-m lat-s  height"
//                        degrees "%4d" / "%3d" carrying the sign (-0 for a value between -1 and 0),
//                        minutes "%2d", seconds "%8.5lf", height "%.4lf"
//   projected, UTM       "name  easting  northing  height"             "%.4lf"
// Reading takes the tokens in the same order and takes a line whole or not at all: the name, every
// number of the form (a decimal comma read as a point, as every numeric field reads it) and nothing
// after them.
#pragma once

#include <string>

#include "geodesy/records.h"

// The kind of point line of a side: its first shown panel, tested in this order.
enum class ClipboardPanel { XYZ, EllDez, EllDMS, GK, UTM, None };

// The line of the side's point for the panel (Windows-1252, as the record's name); empty for None.
std::string ClipboardLine(const SystemState& s, ClipboardPanel panel);

// Reads a line (Windows-1252) into the side's point of the panel's form. The name token is cut to
// 99 characters; each number must be one finite number as a whole (ReadWholeNumber of the point
// lines, after its first decimal comma is made a point); DMS degrees and minutes are whole numbers
// (sign and digits), minutes 0 to 59 and seconds at least 0 and below 60, the sign that of the
// degrees. True when the line was one whole point: name, all numbers with the height, nothing more.
// Otherwise false and the point is left exactly as it was (never a new name over old coordinates).
bool ReadClipboardLine(const std::string& line, ClipboardPanel panel, SystemState* s);
