// Geoid model code 1000, the German height reference surface DFHBF. The program does not compute it:
// an outside library, "libdfhbfman.so" in the program directory, is bound at run time by name and
// asked for the undulation. Its databases, how it finds them and how it computes are its own affair;
// the program relies only on the results stated below.
//
// Functions of the library (C symbols; looked up with the platform's loader, shared_library.h):
//   GetHBFsfromReg     (int* count, DfhbfDatabaseInfo* list): count in: capacity, out: databases
//                      listed; 0 on success with each record's name and opening argument filled
//   InitDfhbfDB        (const char* openingArgument, int 0, int* unused): negative on failure,
//                      otherwise the database is open for the queries that follow
//   GetNFEMbyLatLongH  (double lat, double lon [WGS84, decimal degrees], double 0.0, double 0.0,
//                      double* N [m], double*, double*, double* [unused]): 0 on success
//   GetNFEMbyNEH, UnloadDfhbfDB: looked up (the library must have them), never called
//
// State, program-wide: the library and the four function addresses; DfhbfReady is 1 only after a
// database was opened. The library is never unloaded after InitDfhbf has loaded it; each call
// loads it again. The listing loads it for the one call and releases it.
//
// Every message is a box with the caption "Error" in both languages and the error icon.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/shared_library.h"

// The library's file in the program directory.
inline constexpr char kDfhbfLibraryFile[] = "libdfhbfman.so";

// One entry of the library's database list; the program keeps an array of kDfhbfMaxDatabases.
#pragma pack(push, 1)
struct DfhbfDatabaseInfo {
    uint8_t notRead[12];
    char name[256];            // zero-terminated: shown in the dialog's list, copied into databasePath
    char openingArgument[256]; // zero-terminated: what InitDfhbfDB opens this database with
    uint8_t notReadGap[4];     // not read, not cleared
    char notReadText[256];     // not read; cleared before the listing
};
#pragma pack(pop)
static_assert(sizeof(DfhbfDatabaseInfo) == 784);
static_assert(offsetof(DfhbfDatabaseInfo, name) == 12 && offsetof(DfhbfDatabaseInfo, openingArgument) == 268 &&
              offsetof(DfhbfDatabaseInfo, notReadGap) == 524 && offsetof(DfhbfDatabaseInfo, notReadText) == 528);

inline constexpr int kDfhbfMaxDatabases = 50;

// The library's functions as the program calls them.
extern "C" {
using DfhbfGetHBFsfromRegFn = int (*)(int* count, DfhbfDatabaseInfo* list);
using DfhbfInitDfhbfDBFn = int (*)(const char* openingArgument, int mode, int* unused);
using DfhbfGetNFEMbyLatLongHFn = int (*)(double lat, double lon, double a, double b, double* N, double* r1,
                                         double* r2, double* r3);
}

// ---- library state -------------------------------------------------------------------------------
extern uint8_t DfhbfReady;
extern platform::SharedLibraryHandle DfhbfLibrary;
extern DfhbfInitDfhbfDBFn DfhbfInitDfhbfDB;
extern void* DfhbfGetNFEMbyNEH;  // looked up, never called
extern DfhbfGetNFEMbyLatLongHFn DfhbfGetNFEMbyLatLongH;
extern void* DfhbfUnloadDfhbfDB;  // looked up, never called

// The database list of the last listing the geoid dialog asked for, and how many entries it holds.
extern DfhbfDatabaseInfo DfhbfDatabases[kDfhbfMaxDatabases];
extern int DfhbfDatabaseCount;

// The library's path: the program directory and kDfhbfLibraryFile.
std::string DfhbfLibraryPath();

// Loads the library, looks up InitDfhbfDB, GetNFEMbyNEH, GetNFEMbyLatLongH and UnloadDfhbfDB in this
// order and opens the database with openingArgument; DfhbfReady is 1 only when all of that succeeded.
// No library: "Fehler beim Laden DFHBF-DLL!" / "Error when loading DFHBF-DLL!". A missing function:
// no message (the library stays loaded). A database not opened: "Fehler beim Laden der
// DFHBF-Datenbank!" / "Error when loading DFHBF-Database!". The result is always false: callers read
// DfhbfReady.
bool InitDfhbf(const char* openingArgument);

// Clears DfhbfReady, loads the library, clears the three texts of the first *count records of list
// and calls its GetHBFsfromReg with count (in: capacity) and list; releases the library and returns
// that call's result (0 on success). No library, or no GetHBFsfromReg: the DLL message, non-zero.
int ListDfhbfDatabases(int* count, DfhbfDatabaseInfo* list);

// The name and the opening argument of a record, up to their terminator (at most 255 characters).
std::string DfhbfDatabaseName(const DfhbfDatabaseInfo& record);
std::string DfhbfOpeningArgument(const DfhbfDatabaseInfo& record);
