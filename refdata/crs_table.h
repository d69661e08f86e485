// The coordinate reference system table: the built-in systems, followed by the slots of the
// user-defined systems (refdata/user_systems.h).
//
// The built-in rows come from the text table data/systems/crs_table.txt, which tools/gen_crs_table_epsg.py
// builds from the EPSG dataset (version and terms in its header); tools/gen_crs_table.py turns it into
// refdata/crs_table_builtin.cpp, so the program carries the table compiled in and never depends on
// where a data file lies. The number of built-in rows comes with the
// data (kBuiltinCrsCount); nothing else may assume a fixed count.
//
// All lookups are linear scans in table order over rows 0 .. CrsCount - 1: texts match byte for byte
// (case-sensitive, blanks significant), a lookup of one system takes the first matching row and the
// lists of distinct names keep the order of first occurrence. The lookups take the table as arguments
// so that they serve the global table and small tables alike. Names are the records' Windows-1252
// bytes; the forms convert them for display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geodesy/records.h"
#include "refdata/crs_builtin_count.h"

// Slots for the user-defined systems behind the built-in rows.
inline constexpr int32_t kUserCrsSlots = 100;
inline constexpr int32_t kCrsTableSize = kBuiltinCrsCount + kUserCrsSlots;

// Rows 0 .. kBuiltinCrsCount - 1: built-in; then the user slots (zero-filled until a load).
extern CrsRecord CrsTable[kCrsTableSize];
// Number of valid rows, counted from row 0: kBuiltinCrsCount plus the user rows of the latest load.
extern int32_t CrsCount;

// Row i of the global table (0 <= i < CrsCount).
const CrsRecord& CrsRow(int32_t i);

// Limits of the working lists of the area, datum and projection boxes.
inline constexpr std::size_t kMaxAreaNames = 300;
inline constexpr std::size_t kMaxDatumNames = 50;
inline constexpr std::size_t kMaxProjectionNames = 500;

// First row whose area, datum and projection all equal the texts; -1 when none does.
int32_t FindCrs(const CrsRecord* rows, int32_t count, const char* area, const char* datum,
                const char* projection);
int32_t FindCrs(const char* area, const char* datum, const char* projection);

// A chosen row taken into a side's record, as the choice of its three lists does: the row becomes the
// side's system, its ellipsoid the side's ellipsoid (axes, flattening unless a is about 0, name).
void TakeSystemRow(SystemState* side, const CrsRecord& row);

// Distinct non-empty areas in order of first occurrence, at most maxNames.
std::vector<std::string> CrsAreaNames(const CrsRecord* rows, int32_t count,
                                      std::size_t maxNames = kMaxAreaNames);
std::vector<std::string> CrsAreaNames(std::size_t maxNames = kMaxAreaNames);

// Distinct datums of the rows of one area, in order of first occurrence, at most maxNames.
std::vector<std::string> CrsDatumNames(const CrsRecord* rows, int32_t count, const char* area,
                                       std::size_t maxNames = kMaxDatumNames);
std::vector<std::string> CrsDatumNames(const char* area, std::size_t maxNames = kMaxDatumNames);

// Distinct projections of the rows of one area and datum, in order of first occurrence.
std::vector<std::string> CrsProjectionNames(const CrsRecord* rows, int32_t count, const char* area,
                                            const char* datum,
                                            std::size_t maxNames = kMaxProjectionNames);
std::vector<std::string> CrsProjectionNames(const char* area, const char* datum,
                                            std::size_t maxNames = kMaxProjectionNames);
