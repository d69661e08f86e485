#include "points/stored_records.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

namespace {

bool Finite(double v) { return std::isfinite(v); }

bool PointValid(const PointRecord& p) { return FieldTerminated(p.name) && Finite(p.x) && Finite(p.y) && Finite(p.z); }

bool FormatValid(int32_t format) { return format >= 0 && format <= 3; }
bool OrderValid(int32_t order) { return order == 0 || order == 1; }

bool CrsValid(const CrsRecord& c) {
    if (!FieldTerminated(c.area) || !FieldTerminated(c.datum) || !FieldTerminated(c.ellipsoid) ||
        !FieldTerminated(c.projection) || !FieldTerminated(c.flag))
        return false;
    for (double v : {c.a, c.b, c.dx, c.dy, c.dz, c.rx, c.ry, c.rz, c.ds})
        if (!Finite(v)) return false;
    for (int i = 0; i < 8; ++i) {
        const double v = c.p[i];  // a copy: the parameters are not aligned in the packed record
        if (!Finite(v)) return false;
    }
    if (c.area[0] == '\0') return true;  // no system chosen yet: the lists choose one at start
    if (!(c.a > 0.0) || !(c.b > 0.0)) return false;
    if (c.type == 0 && c.i0 != 3 && c.i0 != 6) return false;  // Gauss-Krueger zone width
    return true;
}

}  // namespace

bool StoredSystemStateValid(const SystemState& s) {
    const Ellipsoid& e = s.Ellipsoid;
    if (!FieldTerminated(e.name) || !Finite(e.a) || !Finite(e.b) || !Finite(e.f) || !(e.a > 0.0) || !(e.b > 0.0))
        return false;
    for (const PointRecord* p : {&s.GKPoint, &s.GeoPoint, &s.XYZPoint, &s.UTMPoint})
        if (!PointValid(*p)) return false;
    if (s.UtmMeridianPreset != -1 && (s.UtmMeridianPreset < -180 || s.UtmMeridianPreset > 180)) return false;
    if (s.UtmSouth > 1 || s.UtmZoneInEasting > 1 || s.GeoDecimal > 1) return false;
    if (!Finite(s.UtmFalseNorthing) || !Finite(s.UtmFalseEasting)) return false;
    if (!FieldTerminated(s.PointFile)) return false;
    if (!FormatValid(s.GKFormat) || !FormatValid(s.GeoFormat) || !FormatValid(s.UTMFormat)) return false;
    if (!OrderValid(s.GKOrder) || !OrderValid(s.GeoOrder) || !OrderValid(s.UTMOrder)) return false;
    if (s.XYZFormat != 0 && s.XYZFormat != 1) return false;
    const ParameterSet& p = s.Set7P;
    if (!FieldTerminated(p.name)) return false;
    for (double v : {p.X0, p.Y0, p.Z0, p.ex, p.ey, p.ez, p.m})
        if (!Finite(v)) return false;
    return CrsValid(s.Crs);
}

bool StoredGeoidSettingsValid(const GeoidSettings& g) {
    // Any model code is taken: a code without an evaluator (outside the catalogue, a Trimble grid not
    // found at this start) means no undulation and success. The fit kind and the large-easting flag
    // only travel with the record.
    for (int i = 0; i < 6; ++i) {
        const double values[] = {g.constBlock[i], g.planeBlock[i], g.surfaceBlock[i], g.paraboloidBlock[i]};
        for (double v : values)
            if (!Finite(v)) return false;
    }
    if (!Finite(g.lastPlaneMeanE) || !Finite(g.lastPlaneMeanN)) return false;
    if (g.geoidHeightLabels > 1) return false;
    return FieldTerminated(g.databasePath);
}
