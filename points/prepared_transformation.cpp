#include "points/prepared_transformation.h"

#include <cmath>
#include <cstring>

#include "geodesy/cartesian.h"
#include "geodesy/gauss_kruger.h"
#include "platform/services.h"
#include "points/projection_round_trip.h"

namespace {

// Names are copied whole (100 bytes): a point's name travels unchanged through the chain.
void CopyName(PointRecord& to, const PointRecord& from) { std::memcpy(to.name, from.name, sizeof to.name); }

bool Finite(const PointRecord& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

void ShowUnknownProjection() { platform::ShowMessage("Error", kUnknownProjectionMessage, platform::Icon::Error); }

void ShowGridMemoryMessage() {
    platform::ShowMessage("Error", kGridMemoryMessage, platform::Icon::None, platform::Buttons::Ok);
}

// ---- one side ------------------------------------------------------------------------------------

PreparedSide::PreparedSide(const SystemState& side)
    : type_(side.Crs.type),
      projection_(side.Crs),
      ellipsoid_(side.Ellipsoid),
      zoneWidth_(side.Crs.i0),
      utmPreset_(side.UtmMeridianPreset),
      utmSouth_(side.UtmSouth != 0),
      utmZoneInEasting_(side.UtmZoneInEasting != 0),
      quadrantM_(MeridianQuadrantLength(side)),
      toWgs84_(MakeHelmertParameters(side.Crs)) {
    const double a = side.Crs.a;
    crsA_ = a > 0.0 && std::isfinite(a) ? a : 6378137.0;

    if (type_ == 1 && projection_.Known()) {
        double p[8];
        std::memcpy(p, side.Crs.p, sizeof p);
        const double b = side.Crs.b;
        const bool earthLike = std::isfinite(a) && std::isfinite(b) && a > 6.0e6 && a < 7.0e6 && b <= a && (a - b) / a < 0.01;
        const bool sane = std::isfinite(p[0]) && std::isfinite(p[3]) && p[2] > 0.5 && p[2] <= 2.0;
        double e = 0.0, n = 0.0;
        if (earthLike && sane && projection_.Forward(0.0, p[0], &e, &n) == kProjOk && std::isfinite(n)) {
            trusted_ = Trusted::TransverseMercator;
            tmLon0Deg_ = p[0];
            tmFalseEastingM_ = p[3];
            tmScale_ = p[2];
            tmEquatorNorthingM_ = n;
        }
    }
    if (type_ == 11 && projection_.Known()) {
        const double fe = side.Crs.p[0], fn = side.Crs.p[1];
        if (std::isfinite(fe) && std::isfinite(fn)) {
            trusted_ = Trusted::Swiss;
            swissFalseEastingM_ = fe;
            swissFalseNorthingM_ = fn;
        }
    }
}

// (Every comparison below is false for NaN.)
bool PreparedSide::TrustsForward(double lat, double lon) const {
    switch (trusted_) {
    case Trusted::TransverseMercator:
        return std::fabs(lat) <= 90.0 && std::fabs(std::remainder(lon - tmLon0Deg_, 360.0)) <= kTrustedTMDeltaLonDeg;
    case Trusted::Swiss:
        return std::fabs(lat - kSwissOriginLatDeg) <= kTrustedSwissDeg &&
               std::fabs(lon - kSwissOriginLonDeg) <= kTrustedSwissDeg;
    case Trusted::None: break;
    }
    return false;
}

bool PreparedSide::TrustsInverse(double e, double n) const {
    switch (trusted_) {
    case Trusted::TransverseMercator:
        return std::fabs(e - tmFalseEastingM_) <= tmScale_ * kTrustedTMEastingM &&
               std::fabs(n - tmEquatorNorthingM_) <= tmScale_ * kTrustedTMNorthingM;
    case Trusted::Swiss:
        return std::fabs(e - swissFalseEastingM_) <= kTrustedSwissGridM &&
               std::fabs(n - swissFalseNorthingM_) <= kTrustedSwissGridM;
    case Trusted::None: break;
    }
    return false;
}

bool PreparedSide::InverseReturns(double e, double n, double lat, double lon) const {
    if (!std::isfinite(lat) || !std::isfinite(lon)) return false;
    double backE = e, backN = n;
    if (projection_.Forward(lat, lon, &backE, &backN) == kProjUnknownType) return false;
    return std::fabs(backE - e) <= kInverseRoundTripTolM && std::fabs(backN - n) <= kInverseRoundTripTolM;  // false for NaN
}

bool PreparedSide::ForwardReturns(double lat, double lon, double e, double n) const {
    if (!std::isfinite(e) || !std::isfinite(n)) return false;
    double latBack = lat, lonBack = lon;
    if (projection_.Inverse(e, n, &latBack, &lonBack) == kProjUnknownType) return false;
    if (!std::isfinite(latBack) || !std::isfinite(lonBack)) return false;
    constexpr double kRad = 3.14159265358979323846 / 180.0;
    const double dn = (latBack - lat) * kRad * crsA_;
    const double de = std::remainder(lonBack - lon, 360.0) * kRad * crsA_ * std::cos(lat * kRad);
    return std::fabs(dn) <= kInverseRoundTripTolM && std::fabs(de) <= kInverseRoundTripTolM;  // false for NaN
}

ChainOutcome PreparedSide::Inverse(double e, double n, double* lat, double* lon) const {
    const int rc = projection_.Inverse(e, n, lat, lon);
    if (rc == kProjUnknownType) return ChainOutcome::UnknownProjection;
    if (rc == kProjOk && TrustsInverse(e, n)) return ChainOutcome::Done;
    return InverseReturns(e, n, *lat, *lon) ? ChainOutcome::Done : ChainOutcome::ProjectionRefused;
}

ChainOutcome PreparedSide::Forward(double lat, double lon, double* e, double* n) const {
    const int rc = projection_.Forward(lat, lon, e, n);
    if (rc == kProjUnknownType) return ChainOutcome::UnknownProjection;
    if (rc == kProjOk && TrustsForward(lat, lon)) return ChainOutcome::Done;
    return ForwardReturns(lat, lon, *e, *n) ? ChainOutcome::Done : ChainOutcome::ProjectionRefused;
}

ChainOutcome PreparedSide::DeriveProjected(SystemState& s) const {
    if (type_ == 0) {
        s.Crs.i1 = CentralMeridianForLongitude(s.GeoPoint.y, zoneWidth_);
        EllToGK(&s.GKPoint, s.GeoPoint, ellipsoid_, s.Crs.i1, static_cast<double>(zoneWidth_));
        return ChainOutcome::Done;
    }
    double e = s.GKPoint.x, n = s.GKPoint.y;
    const ChainOutcome r = Forward(s.GeoPoint.x, s.GeoPoint.y, &e, &n);
    s.GKPoint.x = e;
    s.GKPoint.y = n;
    return r;
}

int PreparedSide::UtmMeridianFor(double lonDeg) const {
    return utmPreset_ != -1 ? utmPreset_ : UtmCentralMeridianForLongitude(lonDeg);
}

void PreparedSide::DeriveUTM(SystemState& s) const {
    s.UtmMeridian = UtmMeridianFor(s.GeoPoint.y);
    EllToUTM(&s.UTMPoint, s.GeoPoint, ellipsoid_, s.UtmMeridian, utmSouth_, utmZoneInEasting_);
}

PointRecord PreparedSide::Wgs84Geographic(const PointRecord& xyz) const {
    PointRecord w{}, geo{};
    Helmert7P(&w, xyz, toWgs84_, 1.0);
    XYZToEll(&geo, w, kWgs84A, kWgs84B);
    return geo;
}

// ---- the transformation --------------------------------------------------------------------------

PreparedTransformation::PreparedTransformation(const SystemState& start, const SystemState& target,
                                               const ShiftChoice& choice, const GeoidSettings& geoid)
    : start_(start), target_(target), geoid_(geoid), heightShiftM_(geoid.heightShift()) {
    DatumShiftControls controls;
    controls.ActiveGrid = choice.grid;
    controls.CheckBoxUser7Para = choice.user7Para;
    controls.CheckBoxInversePara = choice.inversePara;
    controls.ComboGeoDatum1 = choice.startDatumText;
    controls.ComboGeoDatum2 = choice.targetDatumText;
    const bool wasLoaded = choice.grid && choice.grid->loaded;
    shift_ = PreparedDatumShift(start, target, controls, choice.gridRule);
    gridOutOfMemory_ = shift_.Kind() == DatumShiftKind::Grid && !wasLoaded &&
                       choice.grid->status == NTv2ReadResult::NoMemory;
}

ChainOutcome PreparedTransformation::ShiftPoint(SystemState& start, SystemState& target, bool zeroSetAccepted,
                                               StartPointForm form) const {
    if (!zeroSetAccepted && shift_.ZeroSetOnDifferentEllipsoids()) return ChainOutcome::ZeroSetOnDifferentEllipsoids;
    switch (shift_.Apply(start, target, form)) {
    case DatumShiftOutcome::Shifted: return ChainOutcome::Done;
    case DatumShiftOutcome::OutsideGrid: return ChainOutcome::OutsideGrid;
    case DatumShiftOutcome::GridNotLoaded:
    case DatumShiftOutcome::GridMismatch: return ChainOutcome::GridMismatch;
    }
    return ChainOutcome::GridMismatch;
}

void PreparedTransformation::DeriveTargetGeo(SystemState& target, ChainOutcome shifted) const {
    if (!(shifted == ChainOutcome::Done && shift_.Kind() == DatumShiftKind::Grid))
        XYZToEll(&target.GeoPoint, target.XYZPoint, target.Ellipsoid);
    CopyName(target.GeoPoint, target.XYZPoint);
}

void PreparedTransformation::DeriveTargetGK(SystemState& target, int centralMeridianDeg) const {
    EllToGK(&target.GKPoint, target.GeoPoint, target.Ellipsoid, centralMeridianDeg,
            static_cast<double>(target.Crs.i0));
    target.GKPoint.z = target.GeoPoint.z;
    CopyName(target.GKPoint, target.XYZPoint);
}

ChainOutcome PreparedTransformation::DeriveTargetProjected(SystemState& target) const {
    const ChainOutcome r = target_.DeriveProjected(target);
    target.GKPoint.z = target.GeoPoint.z;
    CopyName(target.GKPoint, target.XYZPoint);
    return r;
}

void PreparedTransformation::DeriveTargetUTM(SystemState& target) const {
    target_.DeriveUTM(target);
    target.UTMPoint.z = target.GeoPoint.z;
    CopyName(target.UTMPoint, target.XYZPoint);
}

ChainOutcome PreparedTransformation::ApplyGeoidToTargetHeights(const SystemState& start, SystemState& target,
                                                               double* undulation) const {
    // The start point on WGS84 by the start system's own shift, whatever shift the transformation used.
    const PointRecord wgs = start_.Wgs84Geographic(start.XYZPoint);
    double N = 0.0;
    const bool ok = geoid_.Model() == 0 || geoid_.Undulation(wgs.x, wgs.y, &N);
    // Without an undulation there is no height above the geoid: the projected and UTM forms keep the
    // target's ellipsoidal height, as without a model, and never a height less a failure value.
    const double h = ok ? wgs.z - N - heightShiftM_ : target.GeoPoint.z;
    target.GKPoint.z = h;
    target.UTMPoint.z = h;
    if (undulation) *undulation = N;
    return ok ? ChainOutcome::Done : ChainOutcome::GeoidFailed;
}

ChainOutcome PreparedTransformation::Apply(SystemState& start, SystemState& target, bool zeroSetAccepted,
                                          StartPointForm form) const {
    // A start point that its projection could not take to the ellipsoid is not carried on.
    if (!Finite(start.XYZPoint)) return ChainOutcome::ProjectionRefused;
    const ChainOutcome shifted = ShiftPoint(start, target, zeroSetAccepted, form);
    if (shifted != ChainOutcome::Done) return shifted;
    DeriveTargetGeo(target, shifted);
    const ChainOutcome projected = DeriveTargetProjected(target);
    if (projected != ChainOutcome::Done) return projected;
    DeriveTargetUTM(target);
    if (geoid_.Model() != 0) return ApplyGeoidToTargetHeights(start, target);
    return ChainOutcome::Done;
}
