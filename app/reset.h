// Reset to defaults: both side records, the geoid settings, the grid choice and the main window's
// controls get their start values at every normal start and on every RESET; the default point files
// NoName.ein (start) and NoName.aus (target) in the data directory.
#pragma once

#include <string>

#include "geodesy/records.h"
#include "geoid/geoid_settings.h"

// The default ellipsoid of both sides (Bessel 1841 of the German DHDN).
inline constexpr double kDefaultEllipsoidA = 6377397.1551;
inline constexpr double kDefaultEllipsoidB = 6356078.9629;
inline constexpr const char* kDefaultEllipsoidName = "Germany, DHDN, Bessel 1841";
inline constexpr const char* kNullParameterName = "Null-Parameter";

// start points at StartSystem; the target record lies directly behind it. Crs, PointCount and the
// reserved bytes of both records, and the target's Set7P, stay as they are.
void ResetToDefaults(SystemState* start, const std::string& dataDir, GeoidSettings* geoid);

// side 0 start, 1 target: PointFile := dataDir/NoName.ein or NoName.aus, created empty when missing
// (never emptied); then ShowFileInfo. Returns its result.
int CreateDefaultFiles(SystemState* side, const std::string& dataDir, int sideIndex);

// Shows the side's point-file name and its number of data lines (side 0 start, 1 target), and keeps
// that number as the side's PointCount: the count a save goes on from and a print reads up to is the
// file's, not one stored with the settings or a profile when the file was shorter. 0 on success; -1
// when the file cannot be read (the count field and PointCount are then left as they are).
int ShowFileInfo(SystemState* side, int sideIndex);

// The zero parameter set "Null-Parameter".
ParameterSet NullParameterSet();
