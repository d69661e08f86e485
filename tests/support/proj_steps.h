// PROJ steps of a row of the system table, for reference pipelines that carry a point as the program
// does: the row's ellipsoid, its transverse Mercator projection (Gauss-Krueger and UTM rows) and its
// seven-parameter shift to WGS84 in the coordinate-frame convention of the table. Numbers are
// written with 12 significant digits.
#pragma once

#include <cstdio>
#include <string>

#include "geodesy/records.h"

namespace testref {

inline std::string Num(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.12g", v);
    return buf;
}

inline std::string Ellps(const CrsRecord& r) { return " +a=" + Num(r.a) + " +b=" + Num(r.b); }

inline std::string TmStep(const CrsRecord& r) {
    return " +proj=tmerc +lon_0=" + Num(r.p[0]) + " +lat_0=" + Num(r.p[1]) + " +k=" + Num(r.p[2]) +
           " +x_0=" + Num(r.p[3]) + " +y_0=" + Num(r.p[4]) + Ellps(r);
}

inline std::string HelmertStep(const CrsRecord& r) {
    return " +proj=helmert +x=" + Num(r.dx) + " +y=" + Num(r.dy) + " +z=" + Num(r.dz) + " +rx=" + Num(r.rx) +
           " +ry=" + Num(r.ry) + " +rz=" + Num(r.rz) + " +s=" + Num(r.ds) + " +convention=coordinate_frame";
}

// A geographic point of row s to a cartesian one of row t, through WGS84 by the two rows' shifts.
inline std::string ShiftSteps(const CrsRecord& s, const CrsRecord& t) {
    return " +step +proj=cart" + Ellps(s) + " +step" + HelmertStep(s) + " +step +inv" + HelmertStep(t);
}

// A geographic point of row s to a geographic one on WGS84, by the row's own shift.
inline std::string ToWgs84Steps(const CrsRecord& s) {
    return " +step +proj=cart" + Ellps(s) + " +step" + HelmertStep(s) + " +step +inv +proj=cart +a=6378137 +b=6356752.314";
}

// A projected point of transverse Mercator row s to one of row t, through WGS84 by the rows' shifts.
inline std::string TmViaShifts(const CrsRecord& s, const CrsRecord& t) {
    return "+proj=pipeline +step +inv" + TmStep(s) + ShiftSteps(s, t) + " +step +inv +proj=cart" + Ellps(t) +
           " +step" + TmStep(t);
}

}  // namespace testref
