// The reference list of prime meridians, the file qvpmer.dat of the program directory: the header
// "qvpmer" with its zero byte (7 bytes), an int32 count and the 1352-byte records. Record 0 of a file
// made by the program is "Greenwich" at 0.0; the editor guards it by that name. Longitudes are degrees
// from Greenwich, east positive. No computation reads the list.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "refdata/list_save.h"
#include "refdata/reference_list_file.h"

#pragma pack(push, 1)
struct PrimeMeridianRecord {
    char name[64];           // zero-terminated, at most 63 characters (Windows-1252)
    double longitude;        // from Greenwich [degrees, east positive]
    char description[1024];  // zero-terminated
    char info[256];          // zero-terminated
};
#pragma pack(pop)
static_assert(sizeof(PrimeMeridianRecord) == 1352, "PrimeMeridianRecord is stored as 1352 bytes");
static_assert(offsetof(PrimeMeridianRecord, longitude) == 64 && offsetof(PrimeMeridianRecord, description) == 72 &&
                  offsetof(PrimeMeridianRecord, info) == 1096,
              "PrimeMeridianRecord field offsets are stored");

inline constexpr const char* kPrimeMeridianFileName = "qvpmer.dat";
inline constexpr const char* kPrimeMeridianHeader = "qvpmer";  // written with its zero byte
inline constexpr const char* kPrimeMeridianDefaultName = "Greenwich";

// Reads the whole list. A record whose longitude is not a finite number makes the file damaged.
refdata::ListFileResult ReadPrimeMeridians(const std::string& path, std::vector<PrimeMeridianRecord>* records);
// Replaces the file by the records (created when missing).
refdata::ListFileResult WritePrimeMeridians(const std::string& path, const std::vector<PrimeMeridianRecord>& records);
// Writes the default list (the one record "Greenwich"); true when it was written. onlyWhenMissing:
// only where there is no file when the lock is held (a file made meanwhile is kept, true).
bool WriteDefaultPrimeMeridianFile(const std::string& path, bool onlyWhenMissing = false);

// The form's list saved over the file only while the file still holds `loaded` (the list as the form
// read it); see refdata/list_save.h.
refdata::ListSaveResult SavePrimeMeridians(const std::string& path, const std::vector<PrimeMeridianRecord>& loaded,
                                           const std::vector<PrimeMeridianRecord>& records);

PrimeMeridianRecord DefaultPrimeMeridian();
// A record from its texts (Windows-1252, cut to their fields) and the longitude.
PrimeMeridianRecord MakePrimeMeridian(const std::string& name, double longitudeDeg, const std::string& description,
                                      const std::string& info);

// The longitude of degrees, minutes and seconds, negated for a western hemisphere.
double PrimeMeridianLongitude(int degrees, int minutes, double seconds, bool west);

// Index of the first record named exactly so, or -1.
int FindPrimeMeridian(const std::vector<PrimeMeridianRecord>& records, const std::string& name);
