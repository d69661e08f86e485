// Projection dispatch: converts the current point of one side between its geographic form (GeoPoint,
// degrees) and its projected form (GKPoint, metres) by the projection of the side's chosen system,
// selected by Crs.type (ProjectionType) with the parameters Crs.p[0..7] and Crs.i0.
//
// Code 0 (Gauss-Krueger zone system) never comes here: the callers use EllToGK / GKToEll themselves.
#pragma once

#include "geodesy/records.h"

// Degrees to radians on the way into a formula: the reciprocal of 57.2957795128, held in extended
// precision. Radians to degrees on the way out: the double 57.2957795128. Both are the program's
// rounded constants, on purpose; they differ from pi/180 in the last digits.
inline constexpr double kDispatchDegToRad = 0.017453292520029295;
inline constexpr double kDispatchRadToDeg = 57.2957795128;

// GeoPoint latitude/longitude -> GKPoint easting/northing. True when the code is known (the formula
// ran, whatever it returned; a refused point reads 0, 0). An unknown code returns false with nothing
// written and nothing shown: the caller shows "Could not find projection type" where the program
// does. Heights and names stay.
bool ProjectForward(SystemState& side);
// GKPoint easting/northing -> GeoPoint latitude/longitude, likewise.
bool ProjectInverse(SystemState& side);
