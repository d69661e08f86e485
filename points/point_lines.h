// Point lines: the one definition of how a point stands in a point file, per coordinate type of a
// side. Saving, the file transformation, the logfile and the Google Earth export all write and read
// lines through these functions; every width, separator and default is part of the file format
// that users exchange with other programs.
//
// The layout of a line follows the side's SystemState:
//   PointFormat (GKFormat, GeoFormat, UTMFormat)  0 the two coordinates, 1 and height,
//                 2 name and the two coordinates, 3 name, coordinates and height; any other value is 3.
//   AxisOrder (GKOrder, GeoOrder, UTMOrder)       0 easting / latitude first, otherwise the other one.
//   XYZPointFormat (XYZFormat)                    0 X Y Z, otherwise name X Y Z.
//   GeoDecimal                                    1 decimal degrees, otherwise degrees minutes seconds.
// The name always comes first, the height last. Names and numbers are single white-space separated
// tokens. Lines are written with "\n"; CR LF is read as well.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "geodesy/records.h"

// The coordinate type a side shows, reads and writes: the checked radio button of the side
// (RdBtn1GK / RdBtn2GK ...). It is not stored in SystemState.
enum class CoordType {
    GK,          // projected: Gauss-Krueger or the side's other projection (GKPoint)
    EllDMS,      // geographic, degrees minutes seconds (GeoPoint, GeoDecimal 0)
    EllDez,      // geographic, decimal degrees (GeoPoint, GeoDecimal 1)
    XYZ,         // cartesian (XYZPoint)
    UTM,         // UTM (UTMPoint)
    InputFormat  // start side only: another input format (NMEA GGA), read into GeoPoint
};

// ---- writers -------------------------------------------------------------------------------------
// Each appends exactly one line for the side's point to the stream. name is the text written as the
// point's name (a zero-terminated text in a buffer of at least 7 bytes; at most 99 characters are
// written); the annotation (may be null) stands directly before the line end.
// The projected, UTM and geographic writers first replace an empty name by "NoName" in the caller's
// buffer; the cartesian writer writes the name as it is (an empty one as twenty blanks).
void WritePointLineGK(std::FILE* stream, const SystemState& state, char* name, const char* annotation);
void WritePointLineUTM(std::FILE* stream, const SystemState& state, char* name, const char* annotation);
void WritePointLineGeo(std::FILE* stream, const SystemState& state, char* name, const char* annotation);
void WritePointLineXYZ(std::FILE* stream, const SystemState& state, char* name, const char* annotation);

// ---- parsers -------------------------------------------------------------------------------------
// Each reads one zero-terminated line (a line end may follow) into the side's point: the name
// ("NoName" when the format has none), the two coordinates and the height (0 when the format has
// none; the cartesian parser reads Z). Every number token passes CheckNumericInput with an empty
// status text: a token that is not a clean number empties the status line (and sounds when sound is
// on) and its value is taken all the same: the longest leading number of the token (sign, digits,
// one decimal point, exponent), 0 when there is none. A decimal comma is read as a point.
// Missing tokens count as empty (0); tokens are cut at 99 characters.
// The result tells whether every number token was read as what it says: false when a token that the
// check refused is more than its leading number ("35x0000" read as 35, "5.800.000" as 5.8). A refused
// token that is one number as a whole (an exponent form, "1.5e3") still counts as read. The file
// transformation rejects a line with such a token instead of writing a wrong point.
// Degrees-minutes-seconds lines: degrees and minutes are truncated to whole numbers, the sign comes
// from the degrees token; minutes or seconds outside [0, 60) make the result false. The latitude is
// kept inside (-90, 90) and the longitude inside (-360, 360) by ClampOpen, and a negative longitude
// is increased by 360. Decimal degrees are taken as they are.
// *complete (when given) tells whether the line held every coordinate token of its layout: after the
// name (when the format has one) the two coordinates (six tokens in degrees, minutes and seconds) or
// X, Y and Z. A missing height is not counted against it: like a format without height, it reads 0.
bool ParsePointLineGK(const char* line, SystemState* state, bool* complete = nullptr);
bool ParsePointLineUTM(const char* line, SystemState* state, bool* complete = nullptr);
bool ParsePointLineGeo(const char* line, SystemState* state, bool* complete = nullptr);
bool ParsePointLineXYZ(const char* line, SystemState* state, bool* complete = nullptr);

// The standard text-to-number conversion of point lines: the longest leading number of the text
// (sign, digits, one decimal point, optional exponent), 0 when there is none. No white space is
// skipped; "inf", "nan" and hexadecimal forms read as 0; the decimal sign is the point whatever the
// user's locale. An overflow gives +-HUGE_VAL, an underflow 0.
double ReadLeadingNumber(std::string_view text);
// The number of characters that ReadLeadingNumber reads as its number (0 when there is none).
std::size_t LeadingNumberLength(std::string_view text);
// A token that is one finite number as a whole, read by ReadLeadingNumber: false (and *value
// untouched) for an empty token, "nan", "inf", hexadecimal forms, a token that is more than its
// leading number ("35x0000") and a number beyond the range of double ("1e999").
bool ReadWholeNumber(std::string_view token, double* value);

// Diverts the parsers' reports of unclean number tokens on the calling thread: while a counter is
// set, each report increments it instead of reaching the status line and the sound, and the caller
// replays them (ShowInputError("") once per report); null restores the direct report.
void DivertTokenReports(int64_t* counter);
