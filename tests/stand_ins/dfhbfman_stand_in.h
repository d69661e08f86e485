// A stand-in for the height reference surface library, built by the tests as a shared library and put
// into a test's program directory under the library's file name. It is written from the library's
// interface alone (five C functions; the 784-byte database records addressed by byte offsets), so a
// wrong record layout or argument list on the program's side shows in the tests.
//
// What it serves:
//   GetHBFsfromReg     three databases (kStandInDatabases), names at offset 12 and opening arguments
//                      at offset 268; the bytes the program does not read are filled with 'x'
//   InitDfhbfDB        -3 for the opening argument kStandInBrokenDatabase, else 0
//   GetNFEMbyLatLongH  N = StandInUndulation(lat, lon) inside 47..56 deg N, 5..16 deg E; 7 outside
// and it records what it received (DfhbfStandInRecorded). The partial build (DFHBF_STAND_IN_PARTIAL)
// lacks GetNFEMbyNEH and GetHBFsfromReg.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

struct DfhbfStandInLog {
    int listCalls;
    int capacityReceived;            // *count when GetHBFsfromReg was called
    int textsClearedBeforeListing;   // 1: the three texts of every record within the capacity were zero
    int initCalls;
    char lastOpeningArgument[256];
    int lastInitMode;
    int unusedOutputGiven;           // 1: InitDfhbfDB got a pointer for its third argument
    int queryCalls;
    double lastLat, lastLon, lastThird, lastFourth;
    int queryOutputsGiven;           // 1: GetNFEMbyLatLongH got four output pointers
};

// The log of this loaded copy of the stand-in.
const struct DfhbfStandInLog* DfhbfStandInRecorded(void);

#ifdef __cplusplus
}

inline constexpr int kStandInDatabaseCount = 3;
inline constexpr const char* kStandInDatabases[kStandInDatabaseCount][2] = {
    {"DFHBF Bayern 2011", "/hbf/bayern.hbf"},
    {"DFHBF Sachsen", "/hbf/sachsen.hbf"},
    {"DFHBF defekt", "defekt"},
};
inline constexpr const char* kStandInBrokenDatabase = "defekt";
inline constexpr int kStandInBrokenResult = -3;
inline constexpr int kStandInOutside = 7;

// The stand-in's surface [m]: a plane in latitude and longitude (WGS84, degrees).
inline double StandInUndulation(double lat, double lon) { return 47.25 + 1.5 * (lat - 51.0) - 0.75 * (lon - 10.0); }
#endif
