// The target side's results seen outside the program: the KML 2.0 file for Google Earth (the current
// target point, or every point of the target point file) and the search address of a web map, both in
// WGS84; and the three routines that find and start the outside programs (Google Earth, the browser).
//
// The KML file is "c:\brelmond.kml" of the design, kept in the per-user folder
// (platform::MapFixedWindowsPath), replaced on every use. Its lines:
//   <?xml version="1.0" encoding="UTF-8"?>
//   <kml xmlns="http://earth.google.com/kml/2.0">
//   <Folder>
//   <name>temp.kml</name>
//   <Placemark> <name>NAME</name> <Point> <coordinates>LON,LAT,H</coordinates> </Point> </Placemark>
//                                            (one line each; "%.10lf,%.10lf,%.4lf", degrees and metres)
//   </Folder>
//   </kml>
// The file says UTF-8, so the point names (Windows-1252 in the records) are written as UTF-8, with
// the XML special characters escaped: a name such as "A<&B" keeps the file well-formed.
//
// Plain C++: message boxes, registry and process start go through platform/services.h.
#pragma once

#include <cstdio>
#include <string>

#include "geodesy/records.h"
#include "points/point_lines.h"
#include "points/prepared_transformation.h"

// The design's fixed path of the KML file.
inline constexpr const char* kKmlWindowsPath = "c:\\brelmond.kml";

// The WGS84 ellipsoid of the test that decides whether a side is already on WGS84, and the axes the
// conversion to WGS84 geographic coordinates uses (b rounded to the millimetre, on purpose).
inline constexpr double kWgs84TestA = 6378137.0;
inline constexpr double kWgs84TestB = 6356752.31425;
inline constexpr double kWgs84TestTolM = 0.0002;
// The conversion's axes are kWgs84A and kWgs84B of the prepared transformation.

// The web map's search address: host and scheme, then "/maps?q=%.7lf,%.7lf" (latitude first).
inline constexpr const char* kMapServiceHost = "https://maps.google.com";

// The Google Earth program inside its install folder (on Linux the launcher of Google Earth Pro,
// which is also the name searched on PATH when no folder is stored).
inline constexpr const char* kGoogleEarthProgram = "google-earth-pro";

// Registry of other programs: Google Earth's key (machine-wide, then its user key) with the three
// values tried in order, and the open command of HTML files (default value, "").
inline constexpr const char* kGoogleEarthKey = "Software\\Google\\Google Earth Plus";
inline constexpr const char* kGoogleEarthUserKey = "Software\\Google\\Google Earth Plus\\autoupdate";
inline constexpr const char* kBrowserCommandKey = "htmlfile\\shell\\open\\command";

// Longest folder or command taken from the registry (the design's 260-character buffer).
inline constexpr std::size_t kMaxRegistryText = 260;

struct Wgs84Position {
    double latDeg = 0.0;
    double lonDeg = 0.0;
    double heightM = 0.0;
};

// |a - 6378137.0| < 0.0002 and |b - 6356752.31425| < 0.0002.
bool IsWgs84Ellipsoid(const Ellipsoid& ell);

// The side's current point on WGS84: its GeoPoint when the side's ellipsoid is WGS84, otherwise its
// XYZPoint shifted by the side's system shift to WGS84 (Helmert7P, sign +1) and taken to geographic
// coordinates on a = 6378137.0, b = 6356752.314 (PreparedSide::Wgs84Geographic of the side).
Wgs84Position Wgs84PositionOf(const SystemState& side);
Wgs84Position Wgs84PositionOf(const PreparedSide& prepared, const SystemState& side);

// A point name (Windows-1252, at most `size` bytes, zero-terminated or not) as KML element text:
// UTF-8, "&", "<", ">", "\"" and "'" as entities; control characters, which XML does not allow,
// are left out.
std::string KmlNameText(const char* cp1252Name, std::size_t size);

// Lines 1 to 4, one placemark, the two closing lines.
void WriteKmlHeader(std::FILE* kml);
void WriteKmlPlacemark(std::FILE* kml, const char* cp1252Name, std::size_t nameSize, const Wgs84Position& pos);
void WriteKmlFooter(std::FILE* kml);

// One line of the target point file (as read, its line feed included) in the side's coordinate type,
// taken into `side` (a working copy of the target record, `prepared` made from it): the geographic
// point with its name and the cartesian point. False when the line is no point that the file
// transformation would carry on: a number token that does not read as what it says, a line that
// lacks one of the coordinates of its layout (a name alone, a line of a file that holds no points),
// a Gauss-Krueger or UTM northing beyond the pole, a zone code out of range, or a projected point
// outside the reach of its projection (`unknownProjection` set when the system's projection type is
// unknown; the caller reads no more projected lines then).
bool TargetLineToPoint(const PreparedSide& prepared, const char* line, CoordType type, SystemState* side,
                       bool* unknownProjection);

// Every point line of an open target point file as a placemark: comment lines ("#" first) and lines
// shorter than 3 characters (the line feed counts) give none. A projected file whose projection type
// is unknown shows the box "Could not find projection type" once. Returns the placemarks written.
int WriteKmlPointFile(std::FILE* in, std::FILE* kml, const SystemState& target, CoordType type);

// "<host>/maps?q=%.7lf,%.7lf" with latitude, longitude.
std::string MapAddress(const Wgs84Position& pos);

// Google Earth's install folder: the first of "InstallDir", "AppPath", "InstallRoot" under its key,
// then the same under its user key; on this platform, when the registry names none, the folder of
// "google-earth-pro" found on PATH. Every "\" and "/" of the folder becomes the platform separator.
// 0 when a folder was found (written to *folder), 1 otherwise (*folder emptied).
int GetGoogleEarthPath(std::string* folder);

// The open command of HTML files from the registry: 0 when found (written to *command), 1 otherwise.
int GetBrowserCommand(std::string* command);

// The program of a browser open command: the piece up to the first double quote; a command that
// begins with a quoted path gives that path.
std::string BrowserProgram(const std::string& command);

// Starts Google Earth with the KML file as its one argument and does not wait. A failing start shows
// the box "Unable to start program" (empty caption, OK) with the reason on its second line: no such
// program, not executable, or the system's word why it did not start.
void StartGoogleEarth(const std::string& programPath, const std::string& kmlPath);

class TQV;
// Connects the six Google Earth buttons and the five map buttons to their handlers; called once
// after the form is built.
void WireGoogleEarth(TQV& qv);
