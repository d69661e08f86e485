// Geographic <-> cartesian on the ellipsoid (EPSG Guidance Note 7-2, method 9602) and the
// seven-parameter similarity transformation (coordinate frame, EPSG method 1032).
// XYZToEll takes one Bowring step, no iteration: better than 1e-10 deg and 0.001 mm for heights up
// to 10 km. The degree/radian factors are the program's rounded constants, on purpose.
#include "geodesy/cartesian.h"

#include <cmath>
#include <cstring>

namespace {
double ToRad(double deg) { return static_cast<double>(deg * kDegToRadL); }

// Beyond this distance from the ellipsoid one Bowring step is no longer millimetre-exact.
constexpr double kOneStepHeightM = 10000.0;
constexpr int kMaxBowringPasses = 5;

void ClearName(PointRecord* p) { std::memset(p->name, 0, sizeof p->name); }
}  // namespace

void EllToXYZ(PointRecord* out, const PointRecord& geo, double a, double b) {
    const double phi = ToRad(geo.x);
    const double lam = ToRad(geo.y);
    const double h = geo.z;
    const double e2 = (a * a - b * b) / (a * a);
    const double sphi = std::sin(phi);
    const double N = a / std::sqrt(1.0 - e2 * sphi * sphi);
    const double ba = b / a;
    PointRecord r{};
    r.x = (N + h) * std::cos(phi) * std::cos(lam);
    r.y = (N + h) * std::cos(phi) * std::sin(lam);
    r.z = (ba * ba * N + h) * sphi;
    ClearName(&r);
    *out = r;
}

void EllToXYZ(PointRecord* out, const PointRecord& geo, const Ellipsoid& ell) { EllToXYZ(out, geo, ell.a, ell.b); }

namespace {

// Bowring's step from the reduced latitude theta, tan theta = Z a / (p b): the tangent of the
// latitude. sin theta and cos theta come from their tangent (Z a and p b over their hypotenuse)
// instead of an arc tangent and its sine and cosine; where that hypotenuse is out of range, from the
// angle.
double BowringTangent(double p, double Z, double a, double b, double a2b2) {
    const double za = Z * a, pb = p * b;
    const double r = std::sqrt(za * za + pb * pb);
    double st, ct;
    if (std::isfinite(r) && r > 1e-150) {
        st = za / r;
        ct = pb / r;
    } else {
        const double theta = std::atan2(za, pb);
        st = std::sin(theta);
        ct = std::cos(theta);
    }
    return (Z + a2b2 / b * st * st * st) / (p - a2b2 / a * ct * ct * ct);
}

// sin and cos of the reduced latitude beta of a latitude given by its tangent: tan beta = (b/a) tan phi
// and beta within +-90 degrees.
void ReducedLatitude(double tanPhi, double ba, double* sinBeta, double* cosBeta) {
    const double t = ba * tanPhi;
    if (std::fabs(t) < 1e100) {
        const double c = 1.0 / std::sqrt(1.0 + t * t);
        *cosBeta = c;
        *sinBeta = t * c;
    } else {  // at the pole, or a tangent beyond any double's square
        *cosBeta = std::isfinite(t) ? 1.0 / std::fabs(t) : 0.0;
        *sinBeta = std::isnan(t) ? t : std::copysign(1.0, t);
    }
}

}  // namespace

void XYZToEll(PointRecord* out, const PointRecord& xyz, double a, double b) {
    const double X = xyz.x, Y = xyz.y, Z = xyz.z;

    // Longitude, with the X guard: a point on the polar axis gets 180 degrees.
    double Xg = X;
    if (!(std::fabs(X) > 1e-15)) Xg = (X > 0.0) ? 1e-15 : -1e-15;
    const double lon = std::atan2(Y, Xg) * kRadToDegCartesian;

    // Latitude: one step of Bowring's formula.
    const double pRaw = std::sqrt(X * X + Y * Y);
    const double p = (pRaw < 1e-12) ? 1e-25 : pRaw;
    const double a2b2 = a * a - b * b;
    const double ba = b / a;
    const double tanUsed = BowringTangent(p, Z, a, b, a2b2);
    const double phiUsed = std::atan(tanUsed);
    double lat = phiUsed * kRadToDegCartesian;
    double latRefined = lat;

    // Height: distance to the foot point at the reduced latitude, signed by the side of the surface.
    double h;
    if (pRaw < 1e-15) {
        h = std::fabs(Z) - b;
    } else {
        // Off the axis p is pRaw itself (below 1e-12 m it was replaced): the step above is this one.
        double phi = phiUsed, tanPhi = tanUsed;
        if (p != pRaw) {
            tanPhi = BowringTangent(pRaw, Z, a, b, a2b2);
            phi = std::atan(tanPhi);
        }
        double sb, cb;
        ReducedLatitude(tanPhi, ba, &sb, &cb);
        double du = pRaw - a * cb;
        double dv = Z - b * sb;
        h = std::sqrt(du * du + dv * dv);
        // One Bowring step is exact to 0.001 mm near the surface but misses millimetres far from it
        // (6.5 mm at 1000 km). There the step is repeated from the improved reduced latitude.
        for (int pass = 0; pass < kMaxBowringPasses && h > kOneStepHeightM; ++pass) {
            tanPhi = (Z + a2b2 / b * sb * sb * sb) / (pRaw - a2b2 / a * cb * cb * cb);
            const double phiNext = std::atan(tanPhi);
            const double change = std::fabs(phiNext - phi);
            phi = phiNext;
            ReducedLatitude(tanPhi, ba, &sb, &cb);
            du = pRaw - a * cb;
            dv = Z - b * sb;
            h = std::sqrt(du * du + dv * dv);
            if (change < 1e-15) break;
        }
        latRefined = phi * kRadToDegCartesian;
        bool outside;
        if (phi > 0.0) outside = Z > b * sb;
        else if (phi < 0.0) outside = Z < b * sb;
        else outside = pRaw > a;
        if (!outside) h = -h;
    }

    if (std::fabs(h) > kOneStepHeightM) lat = latRefined;

    PointRecord r{};
    r.x = lat;
    r.y = lon;
    r.z = h;
    ClearName(&r);
    *out = r;
}

void XYZToEll(PointRecord* out, const PointRecord& xyz, const Ellipsoid& ell) { XYZToEll(out, xyz, ell.a, ell.b); }

void Helmert7P(PointRecord* out, const PointRecord& in, const HelmertParameters& hp, double sign) {
    const double X = in.x, Y = in.y, Z = in.z;
    PointRecord r{};
    if (sign >= 0.0) {
        const double m = hp.m;
        r.x = hp.X0 + m * (X + hp.ez * Y - hp.ey * Z);
        r.y = hp.Y0 + m * (Y - hp.ez * X + hp.ex * Z);
        r.z = hp.Z0 + m * (Z + hp.ey * X - hp.ex * Y);
    } else {
        // Negated translations and rotations, inverted scale; translation applied first.
        const double m = (std::fabs(hp.m) > 1e-13) ? 1.0 / hp.m : hp.m;
        const double U = X - hp.X0, V = Y - hp.Y0, W = Z - hp.Z0;
        r.x = m * (U - hp.ez * V + hp.ey * W);
        r.y = m * (V + hp.ez * U - hp.ex * W);
        r.z = m * (W - hp.ey * U + hp.ex * V);
    }
    ClearName(&r);
    *out = r;
}

HelmertParameters MakeHelmertParameters(double dx, double dy, double dz, double rx, double ry, double rz,
                                        double ds) {
    constexpr long double kSecToRad = (1.0L / 3600.0L) * kDegToRadL;
    HelmertParameters hp{};
    hp.X0 = dx;
    hp.Y0 = dy;
    hp.Z0 = dz;
    hp.ex = static_cast<double>(rx * kSecToRad);
    hp.ey = static_cast<double>(ry * kSecToRad);
    hp.ez = static_cast<double>(rz * kSecToRad);
    hp.m = 1.0 + ds * 0.000001;
    return hp;
}

HelmertParameters MakeHelmertParameters(const ParameterSet& s) {
    HelmertParameters hp = MakeHelmertParameters(s.X0, s.Y0, s.Z0, s.ex, s.ey, s.ez, s.m);
    std::memcpy(hp.name, s.name, sizeof hp.name);
    return hp;
}

HelmertParameters MakeHelmertParameters(const CrsRecord& c) {
    return MakeHelmertParameters(c.dx, c.dy, c.dz, c.rx, c.ry, c.rz, c.ds);
}
