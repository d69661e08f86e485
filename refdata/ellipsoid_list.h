// The user's reference list of ellipsoids, the file qvellips.dat in the program directory
// (little-endian): the 9-byte identifier "qvellips" with its zero byte, an int32 record count n and
// n EllipsoidRecords of 1360 bytes. Record 0 is the guarded record: in a file made by the program it
// is "WGS84". No computation reads the list; it is reference data for the user.
//
// Reading checks every record before it is used: each text terminated inside its field, both axes
// finite and positive. A file whose count promises more records than it holds (cut off) gives the
// whole records it holds, so that what is there can still be seen and saved. Names and texts are
// Windows-1252 bytes.
// The file is read whole first: a read that fails is ReadError, never a cut-off list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "refdata/list_save.h"
#include "refdata/reference_file_result.h"

#pragma pack(push, 1)
struct EllipsoidRecord {
    char name[64];           // zero-terminated, at most 63 characters
    double a;                // semi-major axis [m]
    double b;                // semi-minor axis [m]
    char description[1024];  // zero-terminated, at most 1023 characters
    char information[256];   // zero-terminated, at most 255 characters
};
#pragma pack(pop)
static_assert(sizeof(EllipsoidRecord) == 1360, "EllipsoidRecord is 1360 bytes in qvellips.dat");
static_assert(offsetof(EllipsoidRecord, a) == 64 && offsetof(EllipsoidRecord, b) == 72 &&
                  offsetof(EllipsoidRecord, description) == 80 && offsetof(EllipsoidRecord, information) == 1104,
              "EllipsoidRecord field offsets of qvellips.dat");

inline constexpr const char* kEllipsoidFileName = "qvellips.dat";
inline constexpr char kEllipsoidFileId[9] = {'q', 'v', 'e', 'l', 'l', 'i', 'p', 's', '\0'};
inline constexpr const char* kGuardedEllipsoidName = "WGS84";

// The records of the file, in file order; on any result but Ok the list is empty.
ReferenceFileResult ReadEllipsoidFile(const std::string& path, std::vector<EllipsoidRecord>* records);

// The whole file written anew: identifier, count, the records in their order. True when written.
// onlyWhenMissing: only where there is no file when the file's lock is held; a file another program
// made in the meantime is kept (true).
bool WriteEllipsoidFile(const std::string& path, const std::vector<EllipsoidRecord>& records,
                        bool onlyWhenMissing = false);

// The form's list saved over the file only while the file still holds `loaded` (the list as the form
// read it); see refdata/list_save.h.
refdata::ListSaveResult SaveEllipsoidFile(const std::string& path, const std::vector<EllipsoidRecord>& loaded,
                                          const std::vector<EllipsoidRecord>& records);

// The default list: the one record "WGS84" (a = 6378137.0, b from 1/f = 298.257223563), the
// description "Default Ellipsoid." and no information.
std::vector<EllipsoidRecord> DefaultEllipsoidList();

// A record from Windows-1252 texts (each cut to its field) and the axes in metres.
EllipsoidRecord MakeEllipsoidRecord(const std::string& name, double a, double b, const std::string& description,
                                    const std::string& information);

// The index of the first record whose name equals name exactly, or -1.
int FindEllipsoid(const std::vector<EllipsoidRecord>& records, const std::string& name);

// A text field's bytes up to its terminator (at most the whole field).
std::string RecordText(const char* field, std::size_t size);
template <std::size_t N>
std::string RecordText(const char (&field)[N]) {
    return RecordText(field, N);
}
// Copies text into a field, cut to leave room for the terminator; the rest of the field is zeroed.
void SetRecordText(char* field, std::size_t size, const std::string& text);
template <std::size_t N>
void SetRecordText(char (&field)[N], const std::string& text) {
    SetRecordText(field, N, text);
}
// True when the field holds its terminating zero.
bool RecordTextTerminated(const char* field, std::size_t size);
