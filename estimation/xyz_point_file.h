// The files of identical points of the seven-parameter estimation, read for the start and the
// target system alike.
#pragma once

#include <cstdio>
#include <vector>

#include "geodesy/records.h"

// XyzPointFile, the format of both files of identical points: per line a name and X, Y, Z [m] separated by white space.
// Lines are read with at most 199 characters (the rest of a longer line is read as the next line); a
// line shorter than 5 characters with its line end is skipped; a field that cannot be read keeps the
// value of the record before (0 for the first). Names keep their bytes (at most 99). False when memory
// runs out (the list then holds what was read).
bool ReadXyzPointFile(std::FILE* file, std::vector<PointRecord>* points);
