// Azimuthal, polar stereographic and special projections (codes 36 to 46).
// Methods: EPSG 9820 (Lambert azimuthal equal area), 9810 / 9829 / 9830 (polar stereographic A, B,
// C), 9813 (Laborde), 9812 / 9815 (Hotine oblique Mercator), 9831 (Guam), 9832 (modified azimuthal
// equidistant), after IOGP Guidance Note 7-2; the two-point Hotine form after Snyder, Map
// Projections: A Working Manual, chapter 9.
//
// The rounded constants (pi/4 = 0.7853981634, pi/2 = 1.5707963268, pi = 3.1415926536) are the
// program's own and deliberate.
//
// Departures from the guidance note:
// - Lambert azimuthal equal area inverse: the latitude series from the authalic latitude (to e^6)
//   is off by up to 1.6 mm; it is the starting value of a Newton iteration on q (to 1e-14 rad, at
//   most 8 passes), which makes the inverse exact. The oblique inverse of the origin and the polar
//   inverse of the pole return the origin and the central meridian.
// - Laborde inverse: the Newton loop stops on the whole complex residual, not its real part alone
//   (which left up to 3.8 mm in the easting).
// - Polar stereographic B and C with a standard parallel at the pole take the limit of mF / tF
//   (scale 1 at the pole) instead of a quotient of two rounding errors.
// - Hotine: both poles take the pole formulas, within 1e-10 rad of the true pole (90 deg through
//   the dispatch's degree factor lies 8e-12 rad beyond pi/2).
// - Modified azimuthal equidistant: the origin itself has the azimuth 0 (0 / 0 otherwise).
// Iterations: Laborde complex inverse 1e-12, at most 22 passes (its latitude by the isometric
// latitude's series, latitude_series.h); Hotine latitude 1e-12, at most 22 passes; Guam latitude
// exactly three passes (the method's own).
#include "geodesy/projections_azimuthal.h"

#include <cmath>
#include <complex>

#include "geodesy/formula_common.h"
#include "geodesy/latitude_series.h"
#include "geodesy/projections_sphere.h"

namespace {

using namespace formula;  // the shared constants and refusal rule

constexpr double kTrueHalfPi = 1.57079632679489661923;

// a rounding just below 0 for sqrt; a NaN stays a NaN
double NotNegative(double v) { return v < 0.0 ? 0.0 : v; }

// ---- Lambert azimuthal equal area -------------------------------------------------------------------
constexpr double kLaeaSphereTol = 1e-10;  // |a - b| below this: a sphere
constexpr double kLaeaPolarTol = 1e-8;    // |phi0 -+ pi/2| below this: polar aspect
constexpr double kLaeaOriginTol = 1e-9;   // [m] the origin itself in the oblique inverse
constexpr double kLaeaLatTol = 1e-14;
constexpr int kLaeaMaxPasses = 8;

enum class Aspect { North, South, Oblique };

struct Laea {
    double e, e2, qP, beta0, Rq, D;
    Aspect aspect;
};

Laea MakeLaea(double phi0, double a, double b) {
    Laea l{};
    l.e2 = (a * a - b * b) / (a * a);
    l.e = std::sqrt(l.e2);
    l.qP = (1 - l.e2) * (1 / (1 - l.e2) - (1 / (2 * l.e)) * std::log((1 - l.e) / (1 + l.e)));
    if (std::fabs(phi0 - kHalfPi) < kLaeaPolarTol) {
        l.aspect = Aspect::North;
    } else if (std::fabs(phi0 + kHalfPi) < kLaeaPolarTol) {
        l.aspect = Aspect::South;
    } else {
        l.aspect = Aspect::Oblique;
        l.beta0 = std::asin(Clamp1(AuthalicQ(phi0, l.e, l.e2) / l.qP));
        l.Rq = a * std::sqrt(l.qP / 2);
        const double s0 = std::sin(phi0);
        l.D = a * std::cos(phi0) / (std::sqrt(1 - l.e2 * s0 * s0) * l.Rq * std::cos(l.beta0));
    }
    return l;
}

// Geodetic latitude of the authalic latitude beta: the guidance note's series, then Newton steps on
// q(phi) = qP sin(beta) (Snyder 3-16).
double LatitudeFromAuthalic(double beta, const Laea& l) {
    const double e2 = l.e2, e4 = e2 * e2, e6 = e4 * e2;
    double phi = beta + (e2 / 3 + 31 * e4 / 180 + 517 * e6 / 5040) * std::sin(2 * beta) +
                 (23 * e4 / 360 + 251 * e6 / 3780) * std::sin(4 * beta) + (761 * e6 / 45360) * std::sin(6 * beta);
    const double q = l.qP * std::sin(beta);
    for (int pass = 0; pass < kLaeaMaxPasses; ++pass) {
        const double s = std::sin(phi), c = std::cos(phi);
        if (std::fabs(c) < 1e-10) break;  // at the pole the series is exact enough
        const double w = 1 - e2 * s * s;
        const double step = w * w / (2 * c) *
                            (q / (1 - e2) - s / w + (1 / (2 * l.e)) * std::log((1 - l.e * s) / (1 + l.e * s)));
        phi += step;
        if (std::fabs(step) < kLaeaLatTol) break;
    }
    return phi;
}

// ---- polar stereographic -----------------------------------------------------------------------------
constexpr double kPsPoleArgTol = 0.0001;  // [m] both arctangent arguments below: the pole itself
constexpr double kPsPolarParallelTol = 1e-8;

struct PolarStereo {
    double e, e2, C;  // C = sqrt((1 + e)^(1+e) (1 - e)^(1-e))
    bool north;
};

PolarStereo MakePolarStereo(double originLat, double a, double b) {
    PolarStereo p{};
    p.e2 = 1 - b * b / (a * a);
    p.e = std::sqrt(p.e2);
    p.C = std::sqrt(std::pow(1 + p.e, 1 + p.e) * std::pow(1 - p.e, 1 - p.e));
    p.north = originLat > 0;
    return p;
}

double PolarT(double phi, const PolarStereo& p) {
    const double s = p.e * std::sin(phi);
    const double r = std::pow((1 + s) / (1 - s), p.e / 2);
    return p.north ? std::tan(kQuarterPi - phi / 2) * r : std::tan(kQuarterPi + phi / 2) / r;
}

double PolarLatitude(double tPrime, const PolarStereo& p) {
    const double chi = p.north ? kHalfPi - 2 * std::atan(tPrime) : 2 * std::atan(tPrime) - kHalfPi;
    const double e2 = p.e2, e4 = e2 * e2, e6 = e4 * e2, e8 = e6 * e2;
    return chi + (e2 / 2 + 5 * e4 / 24 + e6 / 12 + 13 * e8 / 360) * std::sin(2 * chi) +
           (7 * e4 / 48 + 29 * e6 / 240 + 811 * e8 / 11520) * std::sin(4 * chi) +
           (7 * e6 / 120 + 81 * e8 / 1120) * std::sin(6 * chi) + (4279 * e8 / 161280) * std::sin(8 * chi);
}

// a mF / tF of the standard parallel phiF, the length that scales t to the polar distance.
// At the pole itself mF and tF both vanish; the limit is 2a / C (variant A with k0 = 1).
double PolarRhoOverT(double phiF, double a, const PolarStereo& p) {
    if (std::fabs(std::fabs(phiF) - kTrueHalfPi) < kPsPolarParallelTol) return 2 * a / p.C;
    const double s = std::sin(phiF);
    const double mF = std::cos(phiF) / std::sqrt(1 - p.e2 * s * s);
    return a * mF / PolarT(phiF, p);
}

int PolarForward(double lat, double lon, double* E, double* N, double lam0, double rhoOverT, double FE, double FN,
                 const PolarStereo& p) {
    const double rho = rhoOverT * PolarT(lat, p);
    const double dl = lon - lam0;
    if (!std::isfinite(rho)) return Reject(E, N);  // the opposite pole
    *E = FE + rho * std::sin(dl);
    *N = p.north ? FN - rho * std::cos(dl) : FN + rho * std::cos(dl);
    return Finite(E, N);
}

int PolarInverse(double E, double N, double* lat, double* lon, double lam0, double rhoOverT, double FE, double FN,
                 const PolarStereo& p) {
    const double x = E - FE, y = N - FN;
    const double rho = std::hypot(x, y);
    *lat = PolarLatitude(rho / rhoOverT, p);
    const double ay = p.north ? -y : y;
    *lon = (std::fabs(x) < kPsPoleArgTol && std::fabs(ay) < kPsPoleArgTol) ? lam0 : lam0 + std::atan2(x, ay);
    return Finite(lat, lon);
}

// ---- Laborde -------------------------------------------------------------------------------------------
constexpr double kLabTol = 1e-12;
constexpr int kLabMaxPasses = 22;
constexpr double kLabDegenerate = 1e-15;

struct Laborde {
    double e, e2, B, phis, R, C;
    std::complex<double> G;
    double sinPhis, cosPhis;
    IsometricInverse latitude;  // of the ellipsoid
};

Laborde MakeLaborde(double phic, double kc, double alphac, double a, double b) {
    Laborde l{};
    l.e2 = 1 - b * b / (a * a);
    l.e = std::sqrt(l.e2);
    const double sc = std::sin(phic);
    l.B = std::sqrt(1 + l.e2 * std::pow(std::cos(phic), 4) / (1 - l.e2));
    l.phis = std::asin(sc / l.B);
    l.R = a * kc * std::sqrt(1 - l.e2) / (1 - l.e2 * sc * sc);
    l.C = std::log(std::tan(kQuarterPi + l.phis / 2)) -
          l.B * std::log(std::tan(kQuarterPi + phic / 2) * std::pow((1 - l.e * sc) / (1 + l.e * sc), l.e / 2));
    l.G = std::complex<double>((1 - std::cos(2 * alphac)) / 12, std::sin(2 * alphac) / 12);
    l.sinPhis = std::sin(l.phis);
    l.cosPhis = std::cos(l.phis);
    l.latitude = IsometricInverse(l.e);
    return l;
}

// ---- Hotine oblique Mercator -------------------------------------------------------------------------
constexpr double kHotPoleTol = 1e-10;  // [rad] about the true pole, so that 90 deg through the dispatch counts
constexpr double kHotTol = 1e-12;
constexpr int kHotMaxPasses = 22;

struct Hotine {
    double e, e2, A, B, D, F, H, gamma0, sinG0, cosG0, lam0, uc;
};

// B, A, D, F and H of the centre latitude and the scale on the centre line.
Hotine HotineBase(double phic, double kc, double a, double b) {
    Hotine h{};
    h.e2 = (a * a - b * b) / (a * a);
    h.e = std::sqrt(h.e2);
    const double s = std::sin(phic), c = std::cos(phic);
    h.B = std::sqrt(1 + h.e2 * std::pow(c, 4) / (1 - h.e2));
    h.A = a * h.B * kc * std::sqrt(1 - h.e2) / (1 - h.e2 * s * s);
    h.D = h.B * std::sqrt(1 - h.e2) / (c * std::sqrt(1 - h.e2 * s * s));
    if (h.D * h.D < 1) {
        // a centre on the equator, where rounding leaves D just below 1
        h.A = a * kc;
        h.F = h.H = h.D = 1;
        h.B = 1 / std::sqrt(1 - h.e2);
    } else {
        h.F = h.D + std::sqrt(h.D * h.D - 1) * Sign(phic);
        h.H = h.F * std::pow(HotineT(phic, h.e), h.B);
    }
    return h;
}

Hotine MakeHotineAzimuth(double lamc, double phic, double kc, double alphac, int variantA, double a, double b) {
    Hotine h = HotineBase(phic, kc, a, b);
    const double G = (h.F - 1 / h.F) / 2;
    h.gamma0 = std::asin(Clamp1(std::sin(alphac) / h.D));
    h.lam0 = lamc - std::asin(Clamp1(G * std::tan(h.gamma0))) / h.B;
    h.uc = variantA ? 0.0 : (h.A / h.B) * std::atan2(std::sqrt(h.D * h.D - 1), std::cos(alphac)) * Sign(phic);
    h.sinG0 = std::sin(h.gamma0);
    h.cosG0 = std::cos(h.gamma0);
    return h;
}

Hotine MakeHotineTwoPoint(double lam1, double phi1, double lam2, double phi2, double phic, double kc, double a,
                          double b) {
    Hotine h = HotineBase(phic, kc, a, b);
    const double t1 = std::pow(HotineT(phi1, h.e), h.B), t2 = std::pow(HotineT(phi2, h.e), h.B);
    const double J = (h.H * h.H - t1 * t2) / (h.H * h.H + t1 * t2);
    const double P = (t2 - t1) / (t2 + t1);
    h.lam0 = (lam1 + lam2) / 2 - std::atan(J * std::tan(h.B * (lam1 - lam2) / 2) / P) / h.B;
    h.gamma0 = std::atan(std::sin(h.B * (lam1 - h.lam0)) / ((h.H / t1 - t1 / h.H) / 2));
    const double alphac = std::asin(Clamp1(h.D * std::sin(h.gamma0)));
    h.uc = (h.A / h.B) * std::atan2(std::sqrt(h.D * h.D > 1 ? h.D * h.D - 1 : 0.0), std::cos(alphac)) * Sign(phic);
    h.sinG0 = std::sin(h.gamma0);
    h.cosG0 = std::cos(h.gamma0);
    return h;
}

// Unrotated (u, v) of a point; u from the natural origin.
void HotineUV(double lat, double lon, const Hotine& h, double* u, double* v) {
    if (std::fabs(std::fabs(lat) - kTrueHalfPi) <= kHotPoleTol) {
        // the poles: t is 0 or infinite there
        const double g = lat > 0 ? -h.gamma0 : h.gamma0;
        *v = (h.A / h.B) * std::log(std::tan(kQuarterPi + g / 2));
        *u = h.A * lat / h.B;
        return;
    }
    const double Q = h.H / std::pow(HotineT(lat, h.e), h.B);
    const double S = (Q - 1 / Q) / 2, T = (Q + 1 / Q) / 2;
    const double dl = h.B * (lon - h.lam0);
    const double V = std::sin(dl);
    const double U = (S * h.sinG0 - V * h.cosG0) / T;
    *v = h.A * std::log((1 - U) / (1 + U)) / (2 * h.B);
    const double cdl = std::cos(dl);
    *u = std::fabs(cdl) <= kHotTol ? h.A * h.B * (lon - h.lam0) : (h.A / h.B) * std::atan2(S * h.cosG0 + V * h.sinG0, cdl);
}

int HotineFromUV(double u, double v, const Hotine& h, double* lat, double* lon) {
    const double Qp = std::exp(-h.B * v / h.A);
    const double Sp = (Qp - 1 / Qp) / 2, Tp = (Qp + 1 / Qp) / 2;
    const double Vp = std::sin(h.B * u / h.A);
    const double Up = (Vp * h.cosG0 + Sp * h.sinG0) / Tp;
    if (std::fabs(std::fabs(Up) - 1) < kHotTol) {
        *lat = Sign(Up) * kHalfPi;
        *lon = h.lam0;
        return kProjOk;
    }
    const double tp = std::pow(h.H * std::sqrt((1 - Up) / (1 + Up)), 1 / h.B);
    double phi = kHalfPi - 2 * std::atan(tp);
    for (int pass = 0; pass < kHotMaxPasses; ++pass) {
        const double s = h.e * std::sin(phi);
        const double next = kHalfPi - 2 * std::atan(tp * std::pow((1 - s) / (1 + s), h.e / 2));
        const double change = std::fabs(next - phi);
        phi = next;
        if (change < kHotTol) break;
    }
    *lat = phi;
    *lon = h.lam0 - std::atan2(Sp * h.cosG0 - Vp * h.sinG0, std::cos(h.B * u / h.A)) / h.B;
    return kProjOk;
}

// ---- Guam --------------------------------------------------------------------------------------------
constexpr int kGuamPasses = 3;

double GuamArc(double phi, double a, double e2) {
    const double e4 = e2 * e2, e6 = e4 * e2;
    return a * ((1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256) * phi -
                (3 * e2 / 8 + 3 * e4 / 32 + 45 * e6 / 1024) * std::sin(2 * phi) +
                (15 * e4 / 256 + 45 * e6 / 1024) * std::sin(4 * phi) - (35 * e6 / 3072) * std::sin(6 * phi));
}

// ---- modified azimuthal equidistant ---------------------------------------------------------------------
constexpr double kMaeAzimuthTol = 1e-12;

}  // namespace

// ==== Lambert azimuthal equal area =======================================================================

namespace {

// On a sphere the spherical formulas with the radius a; otherwise EPSG 9820.
class LaeaFormula {
public:
    LaeaFormula(double lam0, double phi0, double fe, double fn, double a, double b)
        : lam0_(lam0), phi0_(phi0), fe_(fe), fn_(fn), a_(a), b_(b), sphere_(std::fabs(a - b) < kLaeaSphereTol),
          usable_(a > b && b > 0) {
        if (!sphere_ && usable_) l_ = MakeLaea(phi0, a, b);
    }
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        if (sphere_)
            return EllToLAEASphere(latRad, lonRad, eastingM, northingM, lam0_, phi0_, fe_, fn_, a_, kRadiusDefault, a_,
                                   b_);
        if (!usable_) return Reject(eastingM, northingM);
        const Laea& l = l_;
        const double a = a_;
        const double dl = lonRad - lam0_;
        const double q = AuthalicQ(latRad, l.e, l.e2);
        if (l.aspect != Aspect::Oblique) {
            const bool north = l.aspect == Aspect::North;
            const double rho = a * std::sqrt(NotNegative(north ? l.qP - q : l.qP + q));
            *eastingM = fe_ + rho * std::sin(dl);
            *northingM = north ? fn_ - rho * std::cos(dl) : fn_ + rho * std::cos(dl);
            return Finite(eastingM, northingM);
        }
        const double beta = std::asin(Clamp1(q / l.qP));
        const double sb0 = std::sin(l.beta0), cb0 = std::cos(l.beta0);
        const double denom = 1 + sb0 * std::sin(beta) + cb0 * std::cos(beta) * std::cos(dl);
        if (!(denom > 1e-15)) return Reject(eastingM, northingM);  // the antipode has no image
        const double B = l.Rq * std::sqrt(2 / denom);
        *eastingM = fe_ + B * l.D * std::cos(beta) * std::sin(dl);
        *northingM = fn_ + (B / l.D) * (cb0 * std::sin(beta) - sb0 * std::cos(beta) * std::cos(dl));
        return Finite(eastingM, northingM);
    }
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        if (sphere_)
            return LAEASphereToEll(eastingM, northingM, latRad, lonRad, lam0_, phi0_, fe_, fn_, a_, kRadiusDefault, a_,
                                   b_);
        if (!usable_) return Reject(latRad, lonRad);
        const Laea& l = l_;
        const double a = a_;
        const double x = eastingM - fe_, y = northingM - fn_;
        double betaP, lon;
        if (l.aspect == Aspect::North) {
            betaP = std::asin(Clamp1(1 - (x * x + y * y) / (a * a * l.qP)));
            lon = (x == 0.0 && y == 0.0) ? lam0_ : lam0_ + std::atan2(x, -y);  // the pole: lam0
        } else if (l.aspect == Aspect::South) {
            betaP = -std::asin(Clamp1(1 - (x * x + y * y) / (a * a * l.qP)));
            lon = (x == 0.0 && y == 0.0) ? lam0_ : lam0_ + std::atan2(x, y);
        } else {
            const double rho = std::hypot(x / l.D, l.D * y);
            if (rho < kLaeaOriginTol) {
                // the origin: the direction formulas below would divide 0 by 0
                *latRad = phi0_;
                *lonRad = lam0_;
                return Finite(latRad, lonRad);
            }
            if (rho > 2 * l.Rq * (1 + 1e-12)) return Reject(latRad, lonRad);  // beyond the antipode's circle
            const double C = 2 * std::asin(Clamp1(rho / (2 * l.Rq)));
            const double sb0 = std::sin(l.beta0), cb0 = std::cos(l.beta0);
            betaP = std::asin(Clamp1(std::cos(C) * sb0 + l.D * y * std::sin(C) * cb0 / rho));
            lon = lam0_ + std::atan2(x * std::sin(C), l.D * rho * cb0 * std::cos(C) - l.D * l.D * y * sb0 * std::sin(C));
        }
        *latRad = LatitudeFromAuthalic(betaP, l);
        *lonRad = lon;
        return Finite(latRad, lonRad);
    }

private:
    Laea l_{};
    double lam0_, phi0_, fe_, fn_, a_, b_;
    bool sphere_, usable_;
};

}  // namespace

int EllToLAEA(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phi0Rad,
              double falseEastingM, double falseNorthingM, double a, double b) {
    return LaeaFormula(lam0Rad, phi0Rad, falseEastingM, falseNorthingM, a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int LAEAToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phi0Rad,
              double falseEastingM, double falseNorthingM, double a, double b) {
    return LaeaFormula(lam0Rad, phi0Rad, falseEastingM, falseNorthingM, a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareLAEA(double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a,
                      double b) {
    return MakeKernel<LaeaFormula>(lam0Rad, phi0Rad, falseEastingM, falseNorthingM, a, b);
}

// ==== polar stereographic ===============================================================================

namespace {

enum class PolarVariant { A, B, C };

// One side (forward or inverse) of a polar stereographic system: its refusal, pole, scale length and
// the false origin the formulas apply.
struct PolarSide {
    bool ok = false;
    PolarStereo p{};
    double rhoOverT = 0, fe = 0, fn = 0;
};

PolarSide MakePolarSide(PolarVariant variant, bool inverse, double second, double fe, double fn, double originLat,
                        double a, double b) {
    PolarSide side;
    if (originLat == 0.0 || !(a > 0) || b > a) return side;
    side.p = MakePolarStereo(originLat, a, b);
    side.fe = fe;
    side.fn = fn;
    if (variant == PolarVariant::A) {
        if (inverse && !(second > 0)) return side;  // k0
        side.rhoOverT = 2 * a * second / side.p.C;
    } else {
        // k0 = mF C / (2 tF): the variant A formulas with the scale of the standard parallel
        side.rhoOverT = PolarRhoOverT(second, a, side.p);
        if (inverse && !(side.rhoOverT > 0)) return side;  // a standard parallel in the other hemisphere
        if (variant == PolarVariant::C) {
            const double s = std::sin(second);
            const double rhoF = a * std::cos(second) / std::sqrt(1 - side.p.e2 * s * s);
            // the pole lies rhoF beyond the false origin, towards the pole
            side.fn = side.p.north ? fn + rhoF : fn - rhoF;
        }
    }
    side.ok = true;
    return side;
}

// second: k0 (variant A) or the standard parallel phiF (B, C). The inverse of variant B takes its
// latitude of origin truncated to an integer, so each direction has its own.
class PolarFormula {
public:
    PolarFormula(PolarVariant variant, double lam0, double second, double fe, double fn, double originLatForward,
                 double originLatInverse, double a, double b)
        : lam0_(lam0), fwd_(MakePolarSide(variant, false, second, fe, fn, originLatForward, a, b)),
          inv_(MakePolarSide(variant, true, second, fe, fn, originLatInverse, a, b)) {}
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        if (!fwd_.ok) return Reject(eastingM, northingM);
        return PolarForward(latRad, lonRad, eastingM, northingM, lam0_, fwd_.rhoOverT, fwd_.fe, fwd_.fn, fwd_.p);
    }
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        if (!inv_.ok) return Reject(latRad, lonRad);
        return PolarInverse(eastingM, northingM, latRad, lonRad, lam0_, inv_.rhoOverT, inv_.fe, inv_.fn, inv_.p);
    }

private:
    double lam0_;
    PolarSide fwd_, inv_;
};

}  // namespace

int EllToPolarStereoA(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                      double k0, double falseEastingM, double falseNorthingM, double originLat, double a, double b) {
    return PolarFormula(PolarVariant::A, lam0Rad, k0, falseEastingM, falseNorthingM, originLat, originLat, a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int PolarStereoAToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                      double k0, double falseEastingM, double falseNorthingM, double originLat, double a, double b) {
    return PolarFormula(PolarVariant::A, lam0Rad, k0, falseEastingM, falseNorthingM, originLat, originLat, a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

int EllToPolarStereoB(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                      double phiFRad, double falseEastingM, double falseNorthingM, double originLat, double a,
                      double b) {
    return PolarFormula(PolarVariant::B, lam0Rad, phiFRad, falseEastingM, falseNorthingM, originLat, originLat, a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int PolarStereoBToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                      double phiFRad, double falseEastingM, double falseNorthingM, double originLat, double a,
                      double b) {
    return PolarFormula(PolarVariant::B, lam0Rad, phiFRad, falseEastingM, falseNorthingM, originLat, originLat, a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

int EllToPolarStereoC(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                      double phiFRad, double eastingFM, double northingFM, double originLat, double a, double b) {
    return PolarFormula(PolarVariant::C, lam0Rad, phiFRad, eastingFM, northingFM, originLat, originLat, a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int PolarStereoCToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                      double phiFRad, double eastingFM, double northingFM, double originLat, double a, double b) {
    return PolarFormula(PolarVariant::C, lam0Rad, phiFRad, eastingFM, northingFM, originLat, originLat, a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PreparePolarStereoA(double lam0Rad, double k0, double falseEastingM, double falseNorthingM,
                              double originLat, double a, double b) {
    return MakeKernel<PolarFormula>(PolarVariant::A, lam0Rad, k0, falseEastingM, falseNorthingM, originLat,
                                    originLat, a, b);
}

KernelPtr PreparePolarStereoB(double lam0Rad, double phiFRad, double falseEastingM, double falseNorthingM,
                              double originLatForward, double originLatInverse, double a, double b) {
    return MakeKernel<PolarFormula>(PolarVariant::B, lam0Rad, phiFRad, falseEastingM, falseNorthingM,
                                    originLatForward, originLatInverse, a, b);
}

KernelPtr PreparePolarStereoC(double lam0Rad, double phiFRad, double eastingFM, double northingFM, double originLat,
                              double a, double b) {
    return MakeKernel<PolarFormula>(PolarVariant::C, lam0Rad, phiFRad, eastingFM, northingFM, originLat, originLat,
                                    a, b);
}

// ==== Laborde ==============================================================================================

namespace {

class LabordeFormula {
public:
    LabordeFormula(double lamc, double phic, double kc, double alphac, double fe, double fn, double a, double b)
        : l_(MakeLaborde(phic, kc, alphac, a, b)), lamc_(lamc), fe_(fe), fn_(fn), okFwd_(a > 0 && !(b > a)),
          okInv_(a > 0 && !(b > a) && kc > 0) {}
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        if (!okFwd_) return Reject(eastingM, northingM);
        const Laborde& l = l_;
        // q = C + B psi(phi) with psi the isometric latitude; P = 2 atan(e^q) - pi/2 (the rounded
        // constants) and P' = atan(W / d) by their sines and cosines, by algebra
        const double sp = std::sin(latRad), cp = std::cos(latRad);
        const double s = l.e * sp;
        const double L = l.B * (lonRad - lamc_);
        const double q = l.C + l.B * (std::log(TanHalfPlusQuarter(sp, cp)) + l.e / 2 * std::log1p(-2 * s / (1 + s)));
        double sP, cP;
        SinCosOfRoundedGd(std::exp(q), &sP, &cP);
        const double sL = std::sin(L), cL = std::cos(L);
        const double U = cP * cL * l.cosPhis + l.sinPhis * sP;
        const double V = cP * cL * l.sinPhis - l.cosPhis * sP;
        const double W = cP * sL;
        const double d = std::hypot(U, V);
        double Lp, lnTanPp;
        if (std::fabs(d) >= kLabDegenerate) {
            Lp = 2 * std::atan(V / (U + d));
            const double h = std::hypot(W, d);
            lnTanPp = std::log(TanHalfPlusQuarter(W / h, d / h));
        } else {
            Lp = 0;
            lnTanPp = std::log(std::tan(kQuarterPi + Sign(W) * kPi * 0.5 / 2));
        }
        const std::complex<double> H(-Lp, lnTanPp);
        const std::complex<double> z = H + l.G * H * H * H;
        *northingM = fn_ + l.R * z.real();
        *eastingM = fe_ + l.R * z.imag();
        return Finite(eastingM, northingM);
    }
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        if (!okInv_) return Reject(latRad, lonRad);
        const Laborde& l = l_;
        const std::complex<double> Hp((northingM - fn_) / l.R, (eastingM - fe_) / l.R);
        const std::complex<double>& G = l.G;
        std::complex<double> H = Hp / (Hp + G * Hp * Hp * Hp);
        if (Hp == 0.0) H = 0.0;  // the centre: 0 / 0 above
        for (int pass = 0; pass < kLabMaxPasses; ++pass) {
            if (std::abs(Hp - H - G * H * H * H) < kLabTol) break;
            H = (Hp + 2.0 * G * H * H * H) / (3.0 * G * H * H + 1.0);
        }
        const double Lp = -H.real();
        double sPp, cPp;
        SinCosOfRoundedGd(std::exp(H.imag()), &sPp, &cPp);
        const double sLp = std::sin(Lp), cLp = std::cos(Lp);
        const double U = cPp * cLp * l.cosPhis + cPp * sLp * l.sinPhis;
        const double V = sPp;
        const double W = cPp * cLp * l.sinPhis - cPp * sLp * l.cosPhis;
        const double d = std::hypot(U, V);
        double L, lnTanP;
        if (std::fabs(d) >= kLabDegenerate) {
            L = 2 * std::atan(V / (U + d));
            const double h = std::hypot(W, d);
            lnTanP = std::log(TanHalfPlusQuarter(W / h, d / h));
        } else {
            L = 0;
            lnTanP = std::log(std::tan(kQuarterPi + Sign(W) * kPi * 0.5 / 2));
        }
        const double qp = (lnTanP - l.C) / l.B;
        // the method's iteration phi := 2 atan(((1 + e sin)/(1 - e sin))^(e/2) e^q') - pi/2 solves psi(phi) = q'
        *latRad = l.latitude.Latitude(qp);
        *lonRad = lamc_ + L / l.B;
        return Finite(latRad, lonRad);
    }

private:
    Laborde l_;
    double lamc_, fe_, fn_;
    bool okFwd_, okInv_;
};

}  // namespace

int EllToLaborde(double latRad, double lonRad, double* eastingM, double* northingM, double lamcRad,
                 double phicRad, double kc, double alphacRad, double falseEastingM, double falseNorthingM, double a,
                 double b) {
    return LabordeFormula(lamcRad, phicRad, kc, alphacRad, falseEastingM, falseNorthingM, a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int LabordeToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lamcRad,
                 double phicRad, double kc, double alphacRad, double falseEastingM, double falseNorthingM, double a,
                 double b) {
    return LabordeFormula(lamcRad, phicRad, kc, alphacRad, falseEastingM, falseNorthingM, a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareLaborde(double lamcRad, double phicRad, double kc, double alphacRad, double falseEastingM,
                         double falseNorthingM, double a, double b) {
    return MakeKernel<LabordeFormula>(lamcRad, phicRad, kc, alphacRad, falseEastingM, falseNorthingM, a, b);
}

// ==== Hotine oblique Mercator with switches ================================================================

namespace {

void HotineToGrid(double u, double v, const Hotine& h, double gammac, double FE, double FN, int unrotated, double* E,
                  double* N) {
    if (unrotated) {
        *E = u + FE;
        *N = v + FN;
        return;
    }
    const double uu = u - h.uc;
    *E = FE + uu * std::sin(gammac) + v * std::cos(gammac);
    *N = FN + uu * std::cos(gammac) - v * std::sin(gammac);
}

void GridToHotine(double E, double N, const Hotine& h, double gammac, double FE, double FN, int unrotated,
                  double* u, double* v) {
    if (unrotated) {
        *v = N - FN;
        *u = E - FE;
        return;
    }
    *v = (E - FE) * std::cos(gammac) - (N - FN) * std::sin(gammac);
    *u = (E - FE) * std::sin(gammac) + (N - FN) * std::cos(gammac) + h.uc;
}

bool HotineUsable(double a, double b, double kc) { return a > 0 && b > 0 && b <= a && kc > 0; }

}  // namespace

namespace {

// Codes 41 and 42: the oblique constants from the azimuth of the centre line or from two points on
// it; gammac the rotation to the grid (the two-point form takes gamma0).
class HotineFormula {
public:
    HotineFormula(const Hotine& h, double gammac, double fe, double fn, int unrotated, bool usable)
        : h_(h), gammac_(gammac), fe_(fe), fn_(fn), unrotated_(unrotated), usable_(usable) {}
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        if (!usable_) return Reject(eastingM, northingM);
        double u, v;
        HotineUV(latRad, lonRad, h_, &u, &v);
        HotineToGrid(u, v, h_, gammac_, fe_, fn_, unrotated_, eastingM, northingM);
        return Finite(eastingM, northingM);
    }
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        if (!usable_) return Reject(latRad, lonRad);
        double u, v;
        GridToHotine(eastingM, northingM, h_, gammac_, fe_, fn_, unrotated_, &u, &v);
        HotineFromUV(u, v, h_, latRad, lonRad);
        return Finite(latRad, lonRad);
    }

private:
    Hotine h_;
    double gammac_, fe_, fn_;
    int unrotated_;
    bool usable_;
};

HotineFormula MakeHotineB(double lamc, double phic, double kc, double alphac, double gammac, double fe, double fn,
                          int unrotated, int variantA, double a, double b) {
    const bool usable = HotineUsable(a, b, kc);
    const Hotine h = usable ? MakeHotineAzimuth(lamc, phic, kc, alphac, variantA, a, b) : Hotine{};
    return HotineFormula(h, gammac, fe, fn, unrotated, usable);
}

HotineFormula MakeHotineTwoPointFormula(double lam1, double phi1, double lam2, double phi2, double phic, double kc,
                                        double fe, double fn, int unrotated, double a, double b) {
    const bool usable = HotineUsable(a, b, kc);
    const Hotine h = usable ? MakeHotineTwoPoint(lam1, phi1, lam2, phi2, phic, kc, a, b) : Hotine{};
    return HotineFormula(h, h.gamma0, fe, fn, unrotated, usable);
}

}  // namespace

int EllToHotineB(double latRad, double lonRad, double* eastingM, double* northingM, double lamcRad, double phicRad,
                 double kc, double alphacRad, double gammacRad, double falseEastingM, double falseNorthingM,
                 int unrotated, int variantA, double a, double b) {
    return MakeHotineB(lamcRad, phicRad, kc, alphacRad, gammacRad, falseEastingM, falseNorthingM, unrotated, variantA,
                       a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int HotineBToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lamcRad, double phicRad,
                 double kc, double alphacRad, double gammacRad, double falseEastingM, double falseNorthingM,
                 int unrotated, int variantA, double a, double b) {
    return MakeHotineB(lamcRad, phicRad, kc, alphacRad, gammacRad, falseEastingM, falseNorthingM, unrotated, variantA,
                       a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

int EllToHotineTwoPoint(double latRad, double lonRad, double* eastingM, double* northingM, double lam1Rad,
                        double phi1Rad, double lam2Rad, double phi2Rad, double phicRad, double kc,
                        double falseEastingM, double falseNorthingM, int unrotated, double a, double b) {
    return MakeHotineTwoPointFormula(lam1Rad, phi1Rad, lam2Rad, phi2Rad, phicRad, kc, falseEastingM, falseNorthingM,
                                     unrotated, a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int HotineTwoPointToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam1Rad,
                        double phi1Rad, double lam2Rad, double phi2Rad, double phicRad, double kc,
                        double falseEastingM, double falseNorthingM, int unrotated, double a, double b) {
    return MakeHotineTwoPointFormula(lam1Rad, phi1Rad, lam2Rad, phi2Rad, phicRad, kc, falseEastingM, falseNorthingM,
                                     unrotated, a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareHotineB(double lamcRad, double phicRad, double kc, double alphacRad, double gammacRad,
                         double falseEastingM, double falseNorthingM, int unrotated, int variantA, double a, double b) {
    return MakeKernel<HotineFormula>(MakeHotineB(lamcRad, phicRad, kc, alphacRad, gammacRad, falseEastingM,
                                                 falseNorthingM, unrotated, variantA, a, b));
}

KernelPtr PrepareHotineTwoPoint(double lam1Rad, double phi1Rad, double lam2Rad, double phi2Rad, double phicRad,
                                double kc, double falseEastingM, double falseNorthingM, int unrotated, double a,
                                double b) {
    return MakeKernel<HotineFormula>(MakeHotineTwoPointFormula(lam1Rad, phi1Rad, lam2Rad, phi2Rad, phicRad, kc,
                                                               falseEastingM, falseNorthingM, unrotated, a, b));
}

// ==== Guam ==================================================================================================

namespace {

class GuamFormula {
public:
    GuamFormula(double lam0, double phi0, double fe, double fn, double a, double b)
        : lam0_(lam0), phi0_(phi0), fe_(fe), fn_(fn), a_(a), e2_((a * a - b * b) / (a * a)),
          ok_(a > 0 && !(b > a)), M0_(GuamArc(phi0, a, e2_)) {}
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        if (!ok_) return Reject(eastingM, northingM);
        const double a = a_, e2 = e2_;
        const double s = std::sin(latRad);
        const double w = std::sqrt(1 - e2 * s * s);
        const double x = a * (lonRad - lam0_) * std::cos(latRad) / w;
        *eastingM = fe_ + x;
        *northingM = fn_ + GuamArc(latRad, a, e2) - M0_ + x * x * std::tan(latRad) * w / (2 * a);
        return Finite(eastingM, northingM);
    }
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        if (!ok_) return Reject(latRad, lonRad);
        const double a = a_, e2 = e2_, e4 = e2 * e2, e6 = e4 * e2;
        const double r = std::sqrt(1 - e2);
        const double e1 = (1 - r) / (1 + r), e12 = e1 * e1, e13 = e12 * e1, e14 = e13 * e1;
        const double x = eastingM - fe_;
        double phi = phi0_;
        for (int pass = 0; pass < kGuamPasses; ++pass) {
            const double s = std::sin(phi);
            const double M = M0_ + (northingM - fn_) - x * x * std::tan(phi) * std::sqrt(1 - e2 * s * s) / (2 * a);
            const double mu = M / (a * (1 - e2 / 4 - 3 * e4 / 64 - 5 * e6 / 256));
            phi = mu + (3 * e1 / 2 - 27 * e13 / 32) * std::sin(2 * mu) +
                  (21 * e12 / 16 - 55 * e14 / 32) * std::sin(4 * mu) + (151 * e13 / 96) * std::sin(6 * mu) +
                  (1097 * e14 / 512) * std::sin(8 * mu);
        }
        const double s = std::sin(phi);
        *latRad = phi;
        *lonRad = lam0_ + x * std::sqrt(1 - e2 * s * s) / (a * std::cos(phi));
        return Finite(latRad, lonRad);
    }

private:
    double lam0_, phi0_, fe_, fn_, a_, e2_;
    bool ok_;
    double M0_;
};

}  // namespace

int EllToGuam(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phi0Rad,
              double falseEastingM, double falseNorthingM, double a, double b) {
    return GuamFormula(lam0Rad, phi0Rad, falseEastingM, falseNorthingM, a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int GuamToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phi0Rad,
              double falseEastingM, double falseNorthingM, double a, double b) {
    return GuamFormula(lam0Rad, phi0Rad, falseEastingM, falseNorthingM, a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareGuam(double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a,
                      double b) {
    return MakeKernel<GuamFormula>(lam0Rad, phi0Rad, falseEastingM, falseNorthingM, a, b);
}

// ==== modified azimuthal equidistant ============================================================================

namespace {

class ModAzEquidistantFormula {
public:
    ModAzEquidistantFormula(double lam0, double phi0, double fe, double fn, double a, double b)
        : lam0_(lam0), fe_(fe), fn_(fn), a_(a), e2_((a * a - b * b) / (a * a)), e_(std::sqrt(e2_)),
          s0_(std::sin(phi0)), c0_(std::cos(phi0)), nu1_(a / std::sqrt(1 - e2_ * s0_ * s0_)),
          ok_(a > 0 && !(b > a)) {}
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        if (!ok_) return Reject(eastingM, northingM);
        const double a = a_, e2 = e2_, e = e_, s0 = s0_, c0 = c0_, nu1 = nu1_;
        const double s = std::sin(latRad);
        const double nu = a / std::sqrt(1 - e2 * s * s);
        const double psi = std::atan((1 - e2) * std::tan(latRad) + e2 * nu1 * s0 / (nu * std::cos(latRad)));
        const double dl = lonRad - lam0_;
        // plain arctangent: the sign of s carries the quadrant; at the origin itself both terms vanish
        const double num = std::sin(dl), den = c0 * std::tan(psi) - s0 * std::cos(dl);
        const double alpha = (num == 0.0 && den == 0.0) ? 0.0 : std::atan(num / den);
        const double sa = std::sin(alpha), ca = std::cos(alpha);
        const double sd = std::fabs(sa) >= kMaeAzimuthTol
                              ? std::asin(Clamp1(std::sin(dl) * std::cos(psi) / sa))
                              : std::asin(Clamp1(c0 * std::sin(psi) - s0 * std::cos(psi))) * Sign(ca);
        const double G = e * s0 / std::sqrt(1 - e2);
        const double H = e * c0 * ca / std::sqrt(1 - e2);
        const double H2 = H * H, G2 = G * G;
        const double c = nu1 * sd *
                         (1 - sd * sd * H2 * (1 - H2) / 6 + (std::pow(sd, 3) / 8) * G * H * (1 - 2 * H2) +
                          (std::pow(sd, 4) / 120) * (H2 * (4 - 7 * H2) - 3 * G2 * (1 - 7 * H2)) -
                          (std::pow(sd, 5) / 48) * G * H);
        *eastingM = fe_ + c * sa;
        *northingM = fn_ + c * ca;
        return Finite(eastingM, northingM);
    }
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        if (!ok_) return Reject(latRad, lonRad);
        const double e2 = e2_, s0 = s0_, c0 = c0_, nu1 = nu1_;
        const double x = eastingM - fe_, y = northingM - fn_;
        const double cp = std::hypot(x, y);
        const double ap = std::atan2(x, y);
        const double ca = std::cos(ap);
        const double A = -e2 * c0 * c0 * ca * ca / (1 - e2);
        const double B = 3 * e2 * (1 - A) * s0 * c0 * ca / (1 - e2);
        const double D = cp / nu1;
        const double J = D - A * (1 + A) * std::pow(D, 3) / 6 - B * (1 + 3 * A) * std::pow(D, 4) / 24;
        const double K = 1 - A * J * J / 2 - B * std::pow(J, 3) / 6;
        const double psi = std::asin(Clamp1(s0 * std::cos(J) + c0 * std::sin(J) * ca));
        const double sp = std::sin(psi);
        // at a point on the equator sin(psi') vanishes and the latitude is 0
        *latRad = std::fabs(sp) < 1e-15 ? 0.0 : std::atan((1 - e2 * K * s0 / sp) * std::tan(psi) / (1 - e2));
        *lonRad = lam0_ + std::asin(Clamp1(std::sin(ap) * std::sin(J) / std::cos(psi)));
        return Finite(latRad, lonRad);
    }

private:
    double lam0_, fe_, fn_, a_, e2_, e_, s0_, c0_, nu1_;
    bool ok_;
};

}  // namespace

int EllToModAzEquidistant(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                          double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return ModAzEquidistantFormula(lam0Rad, phi0Rad, falseEastingM, falseNorthingM, a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int ModAzEquidistantToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                          double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return ModAzEquidistantFormula(lam0Rad, phi0Rad, falseEastingM, falseNorthingM, a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareModAzEquidistant(double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM,
                                  double a, double b) {
    return MakeKernel<ModAzEquidistantFormula>(lam0Rad, phi0Rad, falseEastingM, falseNorthingM, a, b);
}
