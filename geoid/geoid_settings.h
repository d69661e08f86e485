// The user's geoid choice: one 476-byte record, stored raw in the registry value "Geoid-Werte" and in
// profile files, so this layout is a file format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#pragma pack(push, 1)
struct GeoidSettings {
    int32_t model;              // GeoidModelIndex: 0 none, 1..26 built-in, 27+k Trimble grid k, 1000 DFHBF
    int32_t offsetSurfaceKind;  // LagerungKind of the height-offset fit: 0..3
    double constBlock[6];       // a (the heightShift [m] the height step subtracts), b, c, d, mean E, mean N
    double planeBlock[6];
    double surfaceBlock[6];
    double paraboloidBlock[6];
    double lastPlaneMeanE;
    double lastPlaneMeanN;
    uint8_t largeEastingFlag;   // 1 when lastPlaneMeanE exceeds 1e8
    uint8_t geoidHeightLabels;  // 1: the target side's heights are labelled as heights above the geoid
    char databasePath[258];     // EGG97 / GCG05 database file, or the DFHBF database name

    double heightShift() const { return constBlock[0]; }
    void setHeightShift(double v) { constBlock[0] = v; }
};
#pragma pack(pop)

static_assert(sizeof(GeoidSettings) == 476);
static_assert(offsetof(GeoidSettings, offsetSurfaceKind) == 4 && offsetof(GeoidSettings, constBlock) == 8 &&
              offsetof(GeoidSettings, planeBlock) == 56 && offsetof(GeoidSettings, surfaceBlock) == 104 &&
              offsetof(GeoidSettings, paraboloidBlock) == 152 && offsetof(GeoidSettings, lastPlaneMeanE) == 200 &&
              offsetof(GeoidSettings, lastPlaneMeanN) == 208 && offsetof(GeoidSettings, largeEastingFlag) == 216 &&
              offsetof(GeoidSettings, geoidHeightLabels) == 217 && offsetof(GeoidSettings, databasePath) == 218);

// Geoid failure value: an interpolation that fails leaves the undulation at this value.
inline constexpr double kNoUndulation = 10000.0;

// The defaults of every start and of RESET: no model, no height shift, the four fit blocks and the
// fit kind cleared, the large-easting flag 0, the target's heights labelled as heights above the
// geoid. The two plane-fit means and the database path are kept (zero at program load).
void SetGeoidSettingsDefaults(GeoidSettings* g);

// The database path of the record as a text, also for a stored field without terminator.
std::string GeoidDatabasePath(const GeoidSettings& g);

// 1 at program load; the geoid model dialog sets it to 0 when its OK button finds an invalid height
// shift, and the main window shows the dialog again while it is 0.
extern uint8_t GeoidDialogValid;
