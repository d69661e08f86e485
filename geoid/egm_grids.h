// The two global geoid models, read from their published grid files in Geoid/ of the program directory.
//
// EGM96: the 15' ASCII grid ww15mgh.grd (header -90 90 0 360 0.25 0.25, then 721 x 1441 undulations,
// rows from 90 deg down to -90 deg, each row from 0 deg to 360 deg with both ends present), loaded
// once per run into memory and interpolated bilinearly in double precision (on the same nodes it agrees
// with PROJ's vgridshift to well below a micrometre). Exactly +-90 deg and the whole longitude range
// -180..360 deg are accepted; the rounding of the program's degree-to-radian factor at those edges is
// tolerated, and the interpolation stays inside the grid at the poles and at 360 deg.
//
// EGM2008: the 10' binary grid "Und_min10x10_egm2008_isw=82_WGS84_TideFree_SE" (1081 records of a
// 4-byte marker, 2160 float undulations for 0 deg to 359 deg 50', a 4-byte marker; rows from 90 deg
// down), of which the four nodes around a point are read from disk for every point, bilinearly
// interpolated, with the deflection of the vertical from the slopes of the bilinear surface. The file
// is opened read-only.
#pragma once

#include <cstdint>

inline constexpr int kEgm96Rows = 721;
inline constexpr int kEgm96Columns = 1441;
inline constexpr int kEgm96Values = kEgm96Rows * kEgm96Columns;  // 1,038,961
inline constexpr const char* kEgm96File = "Geoid\\ww15mgh.grd";

inline constexpr int kEgm2008Rows = 1081;
inline constexpr int kEgm2008Columns = 2160;
inline constexpr int kEgm2008RecordWords = kEgm2008Columns + 2;  // with the two record markers
inline constexpr const char* kEgm2008File = "Geoid\\Und_min10x10_egm2008_isw=82_WGS84_TideFree_SE";

// Result codes of LoadEGM96.
inline constexpr int kEgm96Ok = 0;
inline constexpr int kEgm96NoFile = 1;
inline constexpr int kEgm96BadFile = 2;

// Set once the EGM96 grid is in memory; never cleared.
extern uint8_t EGM96Loaded;

// 0 when the grid is in memory (now or before), 1 when the file cannot be opened, 2 for anything else
// (no program directory, bad header, fewer values than the grid has). Shows a notice before and after
// the reading and the hourglass while it lasts; a file whose values end early is reported as damaged.
// A file that failed is remembered while it is unchanged on disk: later calls return 2 at once,
// without reading it and without a message, until it is replaced or changed.
int LoadEGM96(const char* programDir);

// Latitude and longitude in radians. 0 and N [m]; 4 grid not loaded; 8 latitude outside +-pi/2;
// 16 (plus 8 when both) longitude outside [-pi, 2 pi]. N is written only on success.
int InterpolateEGM96(double latRad, double lonRad, double* N);

// Latitude and longitude in degrees (a negative longitude is taken plus 360). 0 with N [m], xi
// (north-south) and eta (east-west) [arc seconds]; 1 outside the grid or a node outside [-1000, 1000];
// 2 when the file cannot be opened or read. Outputs are written only on success.
int ReadEGM2008(double lat, double lon, double* N, double* xi, double* eta);

// Frees the EGM96 grid, clears EGM96Loaded and forgets a failed file (for tests; the program keeps
// the grid to the end).
void ResetEGM96();
