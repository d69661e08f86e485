// The reference list of transformation areas, the file qvarea.dat of the program directory: the header
// "qvarea" with its zero byte (7 bytes), an int32 count and the 1353-byte records. Record 0 of a file
// made by the program is "World" (code "WW"); the editor guards it by that name. No computation reads
// the list.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "refdata/list_save.h"
#include "refdata/reference_list_file.h"

#pragma pack(push, 1)
struct AreaRecord {
    char name[64];           // zero-terminated, at most 63 characters (Windows-1252)
    char code[9];            // zero-terminated, at most 8 characters
    char description[1024];  // zero-terminated
    char infoFile[256];      // name of an information file, zero-terminated
};
#pragma pack(pop)
static_assert(sizeof(AreaRecord) == 1353, "AreaRecord is stored as 1353 bytes");
static_assert(offsetof(AreaRecord, code) == 64 && offsetof(AreaRecord, description) == 73 &&
                  offsetof(AreaRecord, infoFile) == 1097,
              "AreaRecord field offsets are stored");

inline constexpr const char* kAreaFileName = "qvarea.dat";
inline constexpr const char* kAreaHeader = "qvarea";  // written with its zero byte
inline constexpr const char* kAreaDefaultName = "World";

refdata::ListFileResult ReadAreas(const std::string& path, std::vector<AreaRecord>* records);
// Replaces the file by the records (created when missing).
refdata::ListFileResult WriteAreas(const std::string& path, const std::vector<AreaRecord>& records);
// Writes the default list (the one record "World"); true when it was written. onlyWhenMissing: only
// where there is no file when the lock is held (a file made meanwhile is kept, true).
bool WriteDefaultAreaFile(const std::string& path, bool onlyWhenMissing = false);

// The form's list saved over the file only while the file still holds `loaded` (the list as the form
// read it); see refdata/list_save.h.
refdata::ListSaveResult SaveAreas(const std::string& path, const std::vector<AreaRecord>& loaded,
                                  const std::vector<AreaRecord>& records);

AreaRecord DefaultArea();
// A record from its texts (Windows-1252, each cut to its field).
AreaRecord MakeArea(const std::string& name, const std::string& code, const std::string& description,
                    const std::string& infoFile);

// Index of the first record named exactly so, or -1.
int FindArea(const std::vector<AreaRecord>& records, const std::string& name);
