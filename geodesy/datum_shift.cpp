// The datum-shift step. Grid shifts work on latitude and longitude (the ellipsoidal height goes
// through unchanged); the seven-parameter shifts work on the cartesian point (coordinate frame,
// EPSG method 1032, see cartesian.h).
#include "geodesy/datum_shift.h"

#include <cmath>
#include <cstring>

#include "geodesy/cartesian.h"

namespace {

bool AxesFit(double a1, double b1, double a2, double b2) {
    return std::fabs(a1 - a2) < kGridAxisTolM && std::fabs(b1 - b2) < kGridAxisTolM;
}

// The first n characters of two texts agree (a shorter text ends at its terminator).
bool SamePrefix(const char* a, const std::string& b, std::size_t n) { return std::strncmp(a, b.c_str(), n) == 0; }

bool BeginsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Equal stored texts; a field without terminator compares over its whole width.
template <std::size_t N>
bool SameField(const char (&a)[N], const char (&b)[N]) {
    return std::strncmp(a, b, N) == 0;
}

void MarkError(SystemState& target) {
    PointRecord e{};
    CopyField(e.name, "ERROR");
    target.XYZPoint = e;
}

}  // namespace

GridDirection GridFitDirection(const CGridTrans& grid, const Ellipsoid& s, const Ellipsoid& t,
                               const std::string& d1, const std::string& d2) {
    const bool direct = AxesFit(s.a, s.b, grid.MAJOR_F, grid.MINOR_F) && AxesFit(t.a, t.b, grid.MAJOR_T, grid.MINOR_T);
    if (direct) {
        if (BeginsWith(d1, "CH1903+")) {
            if (BeginsWith(d2, "CH1903,") && SamePrefix(grid.SYSTEM_T, d1, 7) && SamePrefix(grid.SYSTEM_F, d2, 6))
                return GridDirection::Inverse;
            return GridDirection::Mismatch;
        }
        if (BeginsWith(d1, "CH1903,")) {
            if (BeginsWith(d2, "CH1903+") && SamePrefix(grid.SYSTEM_F, d1, 6) && SamePrefix(grid.SYSTEM_T, d2, 7))
                return GridDirection::Forward;
            return GridDirection::Mismatch;
        }
        return GridDirection::Forward;
    }
    const bool crossed = AxesFit(t.a, t.b, grid.MAJOR_F, grid.MINOR_F) && AxesFit(s.a, s.b, grid.MAJOR_T, grid.MINOR_T);
    return crossed ? GridDirection::Inverse : GridDirection::Mismatch;
}

PreparedDatumShift::PreparedDatumShift(const SystemState& start, const SystemState& target,
                                       const DatumShiftControls& controls, GridFitRule rule) {
    CGridTrans* grid = controls.ActiveGrid;
    if (grid && grid->type == kGridTypeNTv2) {
        kind_ = DatumShiftKind::Grid;
        grid_ = grid;
        // The direction test reads the grid's header axes: a grid not loaded yet is loaded first.
        if (!grid->loaded) grid->Load();
        ntv2_ = dynamic_cast<const CGridNTv2Trans*>(grid);
        gridLoaded_ = grid->loaded && ntv2_ != nullptr;
        if (rule == GridFitRule::SpanishGridBySemiMajorAxes && grid->listName == kSpanishGridListName) {
            const double sa = start.Ellipsoid.a, ta = target.Ellipsoid.a;
            direction_ = std::fabs(sa - grid->MAJOR_F) < kGridAxisTolM && std::fabs(ta - grid->MAJOR_T) < kGridAxisTolM
                             ? GridDirection::Forward
                             : GridDirection::Inverse;
        } else {
            // a grid that did not load keeps the header axes 1.0: it fits no ellipsoid
            direction_ = GridFitDirection(*grid, start.Ellipsoid, target.Ellipsoid, controls.ComboGeoDatum1,
                                          controls.ComboGeoDatum2);
        }
        return;
    }
    if (controls.CheckBoxUser7Para) {
        kind_ = DatumShiftKind::UserSet;
        user_ = MakeHelmertParameters(start.Set7P);
        userSign_ = controls.CheckBoxInversePara ? -1.0 : 1.0;
        const double sa = start.Ellipsoid.a, sb = start.Ellipsoid.b, ta = target.Ellipsoid.a, tb = target.Ellipsoid.b;
        zeroSetWarning_ = std::strncmp(start.Set7P.name, kNullParameterSetName, sizeof start.Set7P.name) == 0 &&
                          std::fabs(sa - ta) > kGridAxisTolM && std::fabs(sb - tb) > kGridAxisTolM;
        return;
    }
    if (SameField(start.Crs.area, target.Crs.area) && SameField(start.Crs.datum, target.Crs.datum)) {
        kind_ = DatumShiftKind::Copy;
        return;
    }
    kind_ = DatumShiftKind::ViaWgs84;
    startToWgs84_ = MakeHelmertParameters(start.Crs);
    targetToWgs84_ = MakeHelmertParameters(target.Crs);
}

DatumShiftOutcome PreparedDatumShift::Apply(SystemState& start, SystemState& target, StartPointForm form) const {
    switch (kind_) {
    case DatumShiftKind::Grid: {
        PointRecord geo{};
        if (form == StartPointForm::Geographic) geo = start.GeoPoint;
        else XYZToEll(&geo, start.XYZPoint, start.Ellipsoid);
        std::memcpy(geo.name, start.XYZPoint.name, sizeof geo.name);
        start.GeoPoint = geo;
        if (!gridLoaded_) {
            MarkError(target);
            return DatumShiftOutcome::GridNotLoaded;
        }
        if (direction_ == GridDirection::Mismatch) {
            MarkError(target);  // the target GeoPoint stays as it was
            return DatumShiftOutcome::GridMismatch;
        }
        double lat = 0.0, lon = 0.0;
        const double startLat = geo.x, startLon = geo.y;
        const bool inside = direction_ == GridDirection::Forward ? ntv2_->ShiftForward(startLat, startLon, &lat, &lon)
                                                                 : ntv2_->ShiftInverse(startLat, startLon, &lat, &lon);
        if (!inside) {
            MarkError(target);
            return DatumShiftOutcome::OutsideGrid;
        }
        PointRecord shifted{};
        std::memcpy(shifted.name, geo.name, sizeof shifted.name);
        shifted.x = lat;
        shifted.y = lon;
        shifted.z = geo.z;
        target.GeoPoint = shifted;
        EllToXYZ(&target.XYZPoint, shifted, target.Ellipsoid);
        break;
    }
    case DatumShiftKind::UserSet: Helmert7P(&target.XYZPoint, start.XYZPoint, user_, userSign_); break;
    case DatumShiftKind::Copy: target.XYZPoint = start.XYZPoint; break;
    case DatumShiftKind::ViaWgs84: {
        PointRecord wgs84{};
        Helmert7P(&wgs84, start.XYZPoint, startToWgs84_, 1.0);
        Helmert7P(&target.XYZPoint, wgs84, targetToWgs84_, -1.0);
        break;
    }
    }
    std::memcpy(target.XYZPoint.name, start.XYZPoint.name, sizeof target.XYZPoint.name);
    return DatumShiftOutcome::Shifted;
}

DatumShiftOutcome DatumShift(SystemState& start, SystemState& target, const DatumShiftControls& controls) {
    return PreparedDatumShift(start, target, controls).Apply(start, target);
}
