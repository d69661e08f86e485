// The files of identical points of the seven-parameter estimation, read for the start and the
// target system alike.
#pragma once

#include <cstdio>
#include <vector>

#include "geodesy/records.h"

// XyzPointFile, the format of both files of identical points: per line a name and X, Y, Z [m]
// separated by white space. Lines are read whole, whatever their length; a line shorter than 5
// characters with its line end is skipped; every other line is one record. The name is the first
// token, cut at 99 characters as in the point files (its bytes kept); X, Y, Z follow, each a whole
// token read as the point lines read numbers (ReadWholeNumber: no "nan", "inf", hexadecimal or
// overflowing forms). Reading stops at the first field that is not a number: it and the fields after
// it keep the value of the record before (0 for the first). False when memory runs out (the list then
// holds what was read).
bool ReadXyzPointFile(std::FILE* file, std::vector<PointRecord>* points);
