// The height reference surface library stand-in (see dfhbfman_stand_in.h).
#include "stand_ins/dfhbfman_stand_in.h"

#include <cstring>

namespace {

constexpr int kRecordBytes = 784;
constexpr int kNameOffset = 12;
constexpr int kArgumentOffset = 268;
constexpr int kTextBytes = 256;
constexpr int kTextOffsets[3] = {12, 268, 528};

DfhbfStandInLog gLog;

}  // namespace

extern "C" {

const DfhbfStandInLog* DfhbfStandInRecorded(void) { return &gLog; }

#ifndef DFHBF_STAND_IN_PARTIAL
int GetHBFsfromReg(int* count, void* list) {
    ++gLog.listCalls;
    gLog.capacityReceived = *count;
    auto* bytes = static_cast<unsigned char*>(list);
    bool clear = true;
    for (int r = 0; r < *count; ++r)
        for (int offset : kTextOffsets)
            for (int i = 0; i < kTextBytes; ++i) clear = clear && bytes[r * kRecordBytes + offset + i] == 0;
    gLog.textsClearedBeforeListing = clear ? 1 : 0;
    if (*count < kStandInDatabaseCount) return 2;
    for (int r = 0; r < kStandInDatabaseCount; ++r) {
        unsigned char* record = bytes + r * kRecordBytes;
        std::memset(record, 'x', kRecordBytes);
        std::memset(record + kNameOffset, 0, kTextBytes);
        std::memset(record + kArgumentOffset, 0, kTextBytes);
        std::strcpy(reinterpret_cast<char*>(record + kNameOffset), kStandInDatabases[r][0]);
        std::strcpy(reinterpret_cast<char*>(record + kArgumentOffset), kStandInDatabases[r][1]);
    }
    *count = kStandInDatabaseCount;
    return 0;
}

int GetNFEMbyNEH(void) { return 1; }  // the program looks it up and never calls it
#endif

int InitDfhbfDB(const char* openingArgument, int mode, int* unused) {
    ++gLog.initCalls;
    std::strncpy(gLog.lastOpeningArgument, openingArgument, sizeof gLog.lastOpeningArgument - 1);
    gLog.lastInitMode = mode;
    gLog.unusedOutputGiven = unused != nullptr;
    if (unused) *unused = 12345;
    return std::strcmp(openingArgument, kStandInBrokenDatabase) == 0 ? kStandInBrokenResult : 0;
}

int GetNFEMbyLatLongH(double lat, double lon, double third, double fourth, double* N, double* r1, double* r2,
                      double* r3) {
    ++gLog.queryCalls;
    gLog.lastLat = lat;
    gLog.lastLon = lon;
    gLog.lastThird = third;
    gLog.lastFourth = fourth;
    gLog.queryOutputsGiven = N && r1 && r2 && r3;
    if (lat < 47.0 || lat > 56.0 || lon < 5.0 || lon > 16.0) return kStandInOutside;
    *N = StandInUndulation(lat, lon);
    *r1 = *r2 = *r3 = -1.0;
    return 0;
}

int UnloadDfhbfDB(void) { return 0; }

}  // extern "C"
