// The length-unit list, the file qvlunit.dat in the program directory (little-endian): the 12-byte
// identifier "__qvlunit__" with its zero byte, an int32 count n (at least 1) and n LengthUnitRecords
// of 1352 bytes. Record 0 is the guarded record "Meter". The ellipsoid list shows and takes its axes
// in the current unit of this list.
//
// Reading checks every record before it is used: each text terminated inside its field and the
// factor a finite number (a factor too small to use is the caller's to report). A cut-off file gives
// the whole records it holds.
// The file is read whole first: a read that fails is ReadError, never a cut-off list.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "refdata/list_save.h"
#include "refdata/reference_file_result.h"

#pragma pack(push, 1)
struct LengthUnitRecord {
    char name[64];           // zero-terminated, at most 63 characters
    double factor;           // metres per unit, at least kMinLengthUnitFactor
    char description[1024];  // zero-terminated
    char information[256];   // zero-terminated
};
#pragma pack(pop)
static_assert(sizeof(LengthUnitRecord) == 1352, "LengthUnitRecord is 1352 bytes in qvlunit.dat");
static_assert(offsetof(LengthUnitRecord, factor) == 64 && offsetof(LengthUnitRecord, description) == 72 &&
                  offsetof(LengthUnitRecord, information) == 1096,
              "LengthUnitRecord field offsets of qvlunit.dat");

inline constexpr const char* kLengthUnitFileName = "qvlunit.dat";
inline constexpr char kLengthUnitFileId[12] = {'_', '_', 'q', 'v', 'l', 'u', 'n', 'i', 't', '_', '_', '\0'};
inline constexpr const char* kMeterUnitName = "Meter";
// Smallest usable factor [m per unit]; a unit at or below it would blow the axes up.
inline constexpr double kMinLengthUnitFactor = 1e-12;

// The records of the file, in file order; on any result but Ok the list is empty. A count of zero or
// less is BadContent.
ReferenceFileResult ReadLengthUnitFile(const std::string& path, std::vector<LengthUnitRecord>* records);

// The whole file written anew. True when written. onlyWhenMissing: only where there is no file when
// the file's lock is held; a file another program made in the meantime is kept (true).
bool WriteLengthUnitFile(const std::string& path, const std::vector<LengthUnitRecord>& records,
                         bool onlyWhenMissing = false);

// The form's list saved over the file only while the file still holds `loaded` (the list as the form
// read it); see refdata/list_save.h.
refdata::ListSaveResult SaveLengthUnitFile(const std::string& path, const std::vector<LengthUnitRecord>& loaded,
                                           const std::vector<LengthUnitRecord>& records);

// The default list: the one unit "Meter", factor 1.0, description "Default value.".
std::vector<LengthUnitRecord> DefaultLengthUnitList();

LengthUnitRecord MakeLengthUnitRecord(const std::string& name, double factor, const std::string& description,
                                      const std::string& information);

// The index of the first unit whose name equals name exactly, or -1.
int FindLengthUnit(const std::vector<LengthUnitRecord>& records, const std::string& name);
