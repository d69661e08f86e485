// Conformal and near-conformal projections on the ellipsoid.
//
// Transverse Mercator (code 1): Krueger's series in the third flattening n to the sixth order (the
// form of EPSG Guidance Note 7-2 method 9807, "JHS" variant, carried two orders further), summed by
// Clenshaw's recurrence, with the conformal latitude by its series in n. Better than a micrometre
// within 3.5 degrees of the central meridian and still sub-millimetre at 10 degrees; the classical
// series in powers of the longitude difference kept its forward within 0.3 mm of the exact
// projection at 3.5 degrees, but its inverse missed by 1.8 mm there near the equator (and stopped the
// footpoint search at a 1 mm residual, 0.45 mm even on the central meridian).
// Mercator A and B (codes 2, 3): EPSG 9804, 9805; inverse latitude by the series in e^2 to e^8.
// Cassini-Soldner (code 4): EPSG 9806 with all its terms; meridian arc and footpoint latitude by
// series in e'^2 to the eighth power (the arc carries 0.1 mm of truncation, which cancels in the
// northing G(phi) - G(phi0)); the inverse series is refined until it reproduces the forward series.
// Lambert conic conformal: 1SP EPSG 9801 (code 5), 2SP EPSG 9802 through isometric latitudes (code 6),
// near-conformal EPSG 9817 (code 43), west orientated EPSG 9826 (code 44). A 2SP false origin at a
// pole (the Antarctic cones, Belgian Lambert 72 given by EPSG 9802) is the cone's apex: r(phiF) = 0,
// and the inverse takes the isometric latitude from the first standard parallel's radius instead.
// 1SP and west orientated with phi0 at a pole are the polar stereographic plane (n = +-1, r0 = 0).
// The apex's own image returns the pole. The inverse latitude of an isometric latitude comes from the
// conformal latitude's series (latitude_series.h), exact to 1e-15 rad, where the method iterates.
//
// The forward formulas take the longitude from the origin's meridian into [-180, 180] degrees, so a
// point given a turn away from the meridian (-175 against 170) lands where it lies.
//
// Refused (kProjRejected, outputs 0.0): Mercator on a sphere or with a < b, Mercator B with a negative
// radicand, Cassini with a negative axis, a Lambert cone whose constant vanishes (1SP, west orientated
// and near-conformal with phi0 = 0; 2SP with phi1 = -phi2), and any point whose result is not a finite
// number (for example the poles in Mercator). Equal standard parallels in 2SP use n = sin(phi1).
//
// The rounded constants (pi/4 = 0.7853981634, pi/2 = 1.5707963268, e = 2.71828182845 raised to a
// power) are the program's own and are kept on purpose, also where a formula is computed without
// the tangent or the power they appear in; they cost less than 0.2 mm inside the areas of use (the
// most in Mercator at 80 degrees, where the rounded pi/4 weighs 1/cos(phi) times).
#include "geodesy/projections_conformal.h"

#include <cmath>

#include "geodesy/formula_common.h"
#include "geodesy/latitude_series.h"

namespace {

using namespace formula;  // the shared constants and refusal rule

constexpr double kRadToDeg = 57.2957795128;
constexpr double kDegToRad = 0.01745329252;

// Latitudes this close to a pole are taken as the pole: the rounded pi/4 would push tan() past its
// pole and turn the isometric latitude into a wrong sign.
constexpr double kPoleMarginRad = 1e-10;
// A cone constant below this is no cone: the formula would divide by it.
constexpr double kMinConeConstant = 1e-10;

constexpr int kLambertPasses = 12;
constexpr double kNearConformalTol = 1e-12;
constexpr int kFootpointPasses = 4;
constexpr double kFootpointTolRad = 1e-14;
constexpr int kCassiniRefinePasses = 6;
constexpr double kCassiniResidualM = 1e-7;

double Sq(double x) { return x * x; }

// Writes a result pair, or refuses it when it is not finite.
int Deliver(double v1, double v2, double* out1, double* out2) {
    if (!std::isfinite(v1) || !std::isfinite(v2)) return Reject(out1, out2);
    *out1 = v1;
    *out2 = v2;
    return kProjOk;
}

double FirstEccentricitySq(double a, double b) { return (a * a - b * b) / (a * a); }

// Longitude from the origin's meridian, taken into [-pi, pi]: a point given as -175 degrees lies 15
// degrees east of a meridian at 170, not 345 degrees west of it.
double FromOrigin(double lonRad, double lam0Rad) {
    const double d = lonRad - lam0Rad;
    return std::fabs(d) > M_PI && std::isfinite(d) ? std::remainder(d, 2.0 * M_PI) : d;
}

// Isometric latitude psi(phi) = ln[tan(phi/2 + pi/4) ((1 - e sin phi)/(1 + e sin phi))^(e/2)], with
// the rounded pi/4; the poles give +-infinity.
double Isometric(double phi, double e) {
    if (phi >= kHalfPi - kPoleMarginRad) return HUGE_VAL;
    if (phi <= -(kHalfPi - kPoleMarginRad)) return -HUGE_VAL;
    const double s = std::sin(phi), c = std::cos(phi);
    const double es = e * s;
    return std::log(TanHalfPlusQuarter(s, c)) + e / 2.0 * std::log1p(-2 * es / (1 + es));
}

// m(phi) = cos phi / sqrt(1 - e^2 sin^2 phi).
double MFactor(double phi, double e2) { return std::cos(phi) / std::sqrt(1.0 - e2 * Sq(std::sin(phi))); }

// ---- Krueger series of the transverse Mercator ---------------------------------------------------
// The series in the third flattening n to the sixth order, summed by Clenshaw's recurrence: the
// conformal latitude from the geodetic one and back (Fourier series in 2 phi), then Krueger's series
// on the conformal sphere in the complex variable xi' + i eta' (Engsager and Poder, "A highly
// accurate world wide algorithm for the transverse Mercator mapping (almost)", 2007; coefficients as
// in Karney, "Transverse Mercator with an accuracy of a few nanometers", 2011). The double angles
// and the shifted angles come from the plain ones by algebra, so a point costs two sine-cosine pairs,
// an arctangent and a logarithm forward, and one sine-cosine pair, one exponential and two
// arctangents back.
struct KruegerSeries {
    double A;         // rectifying radius [m]
    double alpha[6];  // conformal sphere -> ellipsoid plane
    double beta[6];   // ellipsoid plane -> conformal sphere
    double cbg[6];    // geodetic -> conformal latitude
    double cgb[6];    // conformal -> geodetic latitude
};

KruegerSeries MakeKrueger(double a, double b) {
    KruegerSeries s{};
    const double n = (a - b) / (a + b);
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n, n6 = n5 * n;
    s.A = a / (1.0 + n) * (1.0 + n2 / 4.0 + n4 / 64.0 + n6 / 256.0);
    s.alpha[0] = n / 2 - 2 * n2 / 3 + 5 * n3 / 16 + 41 * n4 / 180 - 127 * n5 / 288 + 7891 * n6 / 37800;
    s.alpha[1] = 13 * n2 / 48 - 3 * n3 / 5 + 557 * n4 / 1440 + 281 * n5 / 630 - 1983433 * n6 / 1935360;
    s.alpha[2] = 61 * n3 / 240 - 103 * n4 / 140 + 15061 * n5 / 26880 + 167603 * n6 / 181440;
    s.alpha[3] = 49561 * n4 / 161280 - 179 * n5 / 168 + 6601661 * n6 / 7257600;
    s.alpha[4] = 34729 * n5 / 80640 - 3418889 * n6 / 1995840;
    s.alpha[5] = 212378941 * n6 / 319334400;
    s.beta[0] = n / 2 - 2 * n2 / 3 + 37 * n3 / 96 - n4 / 360 - 81 * n5 / 512 + 96199 * n6 / 604800;
    s.beta[1] = n2 / 48 + n3 / 15 - 437 * n4 / 1440 + 46 * n5 / 105 - 1118711 * n6 / 3870720;
    s.beta[2] = 17 * n3 / 480 - 37 * n4 / 840 - 209 * n5 / 4480 + 5569 * n6 / 90720;
    s.beta[3] = 4397 * n4 / 161280 - 11 * n5 / 504 - 830251 * n6 / 7257600;
    s.beta[4] = 4583 * n5 / 161280 - 108847 * n6 / 3991680;
    s.beta[5] = 20648693 * n6 / 638668800;
    s.cbg[0] = -2 * n + 2 * n2 / 3 + 4 * n3 / 3 - 82 * n4 / 45 + 32 * n5 / 45 + 4642 * n6 / 4725;
    s.cbg[1] = 5 * n2 / 3 - 16 * n3 / 15 - 13 * n4 / 9 + 904 * n5 / 315 - 1522 * n6 / 945;
    s.cbg[2] = -26 * n3 / 15 + 34 * n4 / 21 + 8 * n5 / 5 - 12686 * n6 / 2835;
    s.cbg[3] = 1237 * n4 / 630 - 12 * n5 / 5 - 24832 * n6 / 14175;
    s.cbg[4] = -734 * n5 / 315 + 109598 * n6 / 31185;
    s.cbg[5] = 444337 * n6 / 155925;
    ConformalToGeodeticSeries(n, s.cgb);
    return s;
}

// sum c[k] sin(2 (k+1) z) for z = x + i y, from sin 2x, cos 2x, sinh 2y, cosh 2y (Clenshaw in complex
// arithmetic, written out): adds the real part to *x and the imaginary part to *y, times sign.
[[gnu::always_inline]] inline void ClenshawSinComplex(const double (&c)[6], double sign, double sin2x, double cos2x,
                                                      double sinh2y, double cosh2y, double* x, double* y) {
    // cos 2z = cos2x cosh2y - i sin2x sinh2y; sin 2z = sin2x cosh2y + i cos2x sinh2y
    const double tr = 2 * cos2x * cosh2y, ti = -2 * sin2x * sinh2y;
    double b1r = 0, b1i = 0, b2r = 0, b2i = 0;
    for (int k = 5; k >= 0; --k) {
        const double br = tr * b1r - ti * b1i - b2r + c[k];
        const double bi = tr * b1i + ti * b1r - b2i;
        b2r = b1r;
        b2i = b1i;
        b1r = br;
        b1i = bi;
    }
    const double sr = sin2x * cosh2y, si = cos2x * sinh2y;
    *x += sign * (b1r * sr - b1i * si);
    *y += sign * (b1r * si + b1i * sr);
}

// Plane coordinates (xi, eta) on the unit rectifying sphere scale; xi along the meridian.
[[gnu::always_inline]] inline void KruegerForward(const KruegerSeries& s, double phi, double dlam, double* xi,
                                                  double* eta) {
    const double sp = std::sin(phi), cp = std::cos(phi);
    // conformal latitude chi = phi + d with |d| < 0.004: its sine and cosine by the addition theorem,
    // sin d and cos d by their series (the terms left out are below 1e-27)
    const double d = ClenshawSin(s.cbg, 2 * sp * cp, (cp - sp) * (cp + sp));
    const double d2 = d * d;
    const double sd = d * (1 - d2 * (1.0 / 6) * (1 - d2 * (1.0 / 20) * (1 - d2 * (1.0 / 42))));
    const double cd = 1 - d2 * 0.5 * (1 - d2 * (1.0 / 12) * (1 - d2 * (1.0 / 30)));
    const double sc = sp * cd + cp * sd;
    // the dispatch's 90 degrees lies a hair beyond the pole, where the cosine would turn negative
    const double cc = std::fmax(0.0, cp * cd - sp * sd);
    const double sl = std::sin(dlam), cl = std::cos(dlam);
    const double ccl = cc * cl;
    // 1 / cos^2 of the spherical distance from the central meridian
    const double iD2 = 1 / (sc * sc + ccl * ccl);
    double x = std::atan2(sc, ccl);
    // tanh eta' = cos(chi) sin(dlam)
    const double t = cc * sl;
    double y = 0.5 * std::log1p(2 * t / (1 - t));
    // sin 2xi', cos 2xi', sinh 2eta', cosh 2eta' of the spherical xi', eta'
    ClenshawSinComplex(s.alpha, 1.0, 2 * sc * ccl * iD2, (ccl - sc) * (ccl + sc) * iD2, 2 * t * iD2,
                       (1 + t * t) * iD2, &x, &y);
    *xi = x;
    *eta = y;
}

// sin and cos of x + d, cos and sin of x given, for the small series corrections d (|d| < 0.01: the
// terms left out are below 1e-21); exp(d) likewise.
constexpr double kSmallCorrection = 0.01;

void SinCosShifted(double sx, double cx, double x, double d, double* s, double* c) {
    if (!(std::fabs(d) < kSmallCorrection)) {
        *s = std::sin(x + d);
        *c = std::cos(x + d);
        return;
    }
    const double d2 = d * d;
    const double sd = d * (1 - d2 * (1.0 / 6) * (1 - d2 * (1.0 / 20) * (1 - d2 * (1.0 / 42))));
    const double cd = 1 - d2 * 0.5 * (1 - d2 * (1.0 / 12) * (1 - d2 * (1.0 / 30) * (1 - d2 * (1.0 / 56))));
    *s = sx * cd + cx * sd;
    *c = cx * cd - sx * sd;
}

double ExpShifted(double ex, double x, double d) {
    if (!(std::fabs(d) < kSmallCorrection)) return std::exp(x + d);
    return ex * (1 + d * (1 + d * 0.5 *
                             (1 + d * (1.0 / 3) *
                                      (1 + d * 0.25 * (1 + d * 0.2 * (1 + d * (1.0 / 6) * (1 + d * (1.0 / 7))))))));
}

[[gnu::always_inline]] inline void KruegerInverse(const KruegerSeries& s, double xi, double eta, double* phi,
                                                  double* dlam) {
    const double sxi = std::sin(xi), cxi = std::cos(xi);
    const double ee = std::exp(eta), iee = 1 / ee;
    const double e2 = ee * ee, ie2 = iee * iee;
    double dx = 0, dy = 0;
    ClenshawSinComplex(s.beta, -1.0, 2 * sxi * cxi, (cxi - sxi) * (cxi + sxi), 0.5 * (e2 - ie2), 0.5 * (e2 + ie2),
                       &dx, &dy);
    // conformal latitude and longitude difference on the conformal sphere
    double sx, cx;
    SinCosShifted(sxi, cxi, xi, dx, &sx, &cx);
    const double ey = ExpShifted(ee, eta, dy), iey = 1 / ey;
    const double shy = 0.5 * (ey - iey), chy = 0.5 * (ey + iey);
    const double h = std::sqrt(shy * shy + cx * cx);
    const double chi = std::atan(sx / h);  // h >= 0; at the pole sx / h is infinite
    *dlam = std::atan2(shy, cx);
    // sin 2chi = 2 sin(chi) cos(chi), cos 2chi = cos^2 - sin^2, with sin chi = sx / chy, cos chi = h / chy
    const double ich2 = 1 / (chy * chy);
    *phi = chi + ClenshawSin(s.cgb, 2 * sx * h * ich2, (h - sx) * (h + sx) * ich2);
}

// Meridian distance of phi0 on the rectifying sphere scale.
double KruegerXiAtLatitude(const KruegerSeries& s, double phi0) {
    double xi = 0, eta = 0;
    KruegerForward(s, phi0, 0.0, &xi, &eta);
    return xi;
}

// ---- Mercator ------------------------------------------------------------------------------------
double MercatorScaleB(double phi1, double e2, bool* ok) {
    const double rad = 1.0 - e2 * Sq(std::sin(phi1));
    *ok = rad >= 0.0;
    return *ok ? std::cos(phi1) / std::sqrt(rad) : 0.0;
}

// ---- Cassini -------------------------------------------------------------------------------------
struct CassiniSeries {
    double c;    // polar radius of curvature a^2/b
    double ep2;  // second eccentricity squared
};

CassiniSeries MakeCassini(double a, double b) { return {a * a / b, a * a / (b * b) - 1.0}; }

double CassiniArcLeading(double ep2) {
    const double e4 = ep2 * ep2, e6 = e4 * ep2, e8 = e6 * ep2;
    return 1 - 3.0 / 4 * ep2 + 45.0 / 64 * e4 - 175.0 / 256 * e6 + 11025.0 / 16384 * e8;
}

// ---- Lambert -------------------------------------------------------------------------------------
// Cone of the one-standard-parallel forms (1SP and west orientated).
struct Lambert1SP {
    double e, n, r0, f0;  // f0 = e^(n psi(phi0)), the program's power of e
    double c;             // r0 f0: the radius of the equator's image times e^(n psi), the cone's constant
    double nLnE;          // n ln(2.71828182845): the program's power of e as an exponential
    IsometricInverse latitude;
};

// True for a latitude the isometric latitude takes as a pole (the dispatch's 90 degrees lies a
// little beyond pi/2).
bool AtPole(double phi) { return std::fabs(phi) >= kHalfPi - kPoleMarginRad; }

bool MakeLambert1SP(double phi0, double k0, double a, double b, Lambert1SP* L) {
    const double e2 = FirstEccentricitySq(a, b);
    L->e = std::sqrt(std::fmax(e2, 0.0));
    L->latitude = IsometricInverse(L->e);
    if (AtPole(phi0)) {
        // The cone touching at a pole is a plane (n = +-1): r0 = 0 and r0 f0 runs into 0 times
        // infinity. Its limit, from cos(phi0) tan(pi/4 + phi0/2) -> 2, is
        //   r0 f0 = n 2 k0 a / sqrt(1 - e^2) ((1 - e)/(1 + e))^(e/2),
        // the polar stereographic projection with scale k0 at the pole (EPSG 9810).
        L->n = phi0 > 0 ? 1.0 : -1.0;
        L->r0 = 0.0;
        L->f0 = HUGE_VAL;
        L->c = L->n * 2.0 * k0 * a / std::sqrt(1.0 - e2) * std::pow((1.0 - L->e) / (1.0 + L->e), L->e / 2.0);
        L->nLnE = L->n * kLnEuler;
        return std::isfinite(L->c) && L->c != 0.0;
    }
    L->n = std::sin(phi0);
    if (std::fabs(L->n) < kMinConeConstant) return false;
    L->r0 = k0 * a / std::sqrt(1.0 - e2 * Sq(std::sin(phi0))) / std::tan(phi0);
    L->f0 = std::pow(kEuler, L->n * Isometric(phi0, L->e));
    L->c = L->r0 * L->f0;
    L->nLnE = L->n * kLnEuler;
    return std::isfinite(L->r0) && std::isfinite(L->f0);
}

void Lambert1SPForward(const Lambert1SP& L, double phi, double dlam, double* x, double* y) {
    const double theta = L.n * dlam;
    const double r = L.c * std::exp(-L.nLnE * Isometric(phi, L.e));
    *x = r * std::sin(theta);
    *y = L.r0 - r * std::cos(theta);
}

// x: easting offset (E - FE, or FE - E when west orientated); y: N - FN.
void Lambert1SPInverse(const Lambert1SP& L, double x, double y, double* phi, double* dlam) {
    const double s = L.n >= 0 ? 1.0 : -1.0;
    const double thetaP = std::atan2(s * x, s * (L.r0 - y));
    const double rP = std::sqrt(x * x + Sq(L.r0 - y));
    // psi by the natural logarithm, then raised to the program's e as LatitudeFromIsometric does: the
    // isometric latitude sought is psi ln(2.71828182845)
    const double psi = -std::log(std::fabs(rP / L.c)) / L.n;
    *phi = L.latitude.Latitude(psi * kLnEuler);
    *dlam = thetaP / L.n;
}

}  // namespace

// ---- transverse Mercator -------------------------------------------------------------------------
namespace {

class TMFormula {
public:
    TMFormula(double lam0, double phi0, double k0, double fe, double fn, double a, double b)
        : s_(MakeKrueger(a, b)), lam0_(lam0), k0_(k0), fe_(fe), fn_(fn), xi0_(KruegerXiAtLatitude(s_, phi0)) {}
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        double xi = 0, eta = 0;
        KruegerForward(s_, latRad, FromOrigin(lonRad, lam0_), &xi, &eta);
        const double e = fe_ + k0_ * s_.A * eta;
        const double n = fn_ + k0_ * s_.A * (xi - xi0_);
        return Deliver(e, n, eastingM, northingM);
    }
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        const double xi = (northingM - fn_) / (k0_ * s_.A) + xi0_;
        const double eta = (eastingM - fe_) / (k0_ * s_.A);
        double phi = 0, dlam = 0;
        KruegerInverse(s_, xi, eta, &phi, &dlam);
        return Deliver(phi, lam0_ + dlam, latRad, lonRad);
    }

private:
    KruegerSeries s_;
    double lam0_, k0_, fe_, fn_, xi0_;
};

}  // namespace

int EllToTM(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phi0Rad,
            double k0, double falseEastingM, double falseNorthingM, double a, double b) {
    return TMFormula(lam0Rad, phi0Rad, k0, falseEastingM, falseNorthingM, a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int TMToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phi0Rad,
            double k0, double falseEastingM, double falseNorthingM, double a, double b) {
    return TMFormula(lam0Rad, phi0Rad, k0, falseEastingM, falseNorthingM, a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareTM(double lam0Rad, double phi0Rad, double k0, double falseEastingM, double falseNorthingM, double a,
                    double b) {
    return MakeKernel<TMFormula>(lam0Rad, phi0Rad, k0, falseEastingM, falseNorthingM, a, b);
}

// ---- Mercator ------------------------------------------------------------------------------------
namespace {

// Variant A; variant B derives k0 from its standard parallel and refuses a negative radicand.
class MercatorFormula {
public:
    MercatorFormula(double lam0, double k0, double fe, double fn, double a, double b, bool ok = true)
        : lam0_(lam0), k0_(k0), fe_(fe), fn_(fn), a_(a), e2_(FirstEccentricitySq(a, b)), ok_(ok) {}
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        if (!ok_ || !(e2_ > 0.0)) return Reject(eastingM, northingM);
        const double e = std::sqrt(e2_);
        const double E = fe_ + a_ * k0_ * FromOrigin(lonRad, lam0_);
        const double N = fn_ + a_ * k0_ * Isometric(latRad, e);
        return Deliver(E, N, eastingM, northingM);
    }
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        if (!ok_) return Reject(latRad, lonRad);
        const double lam = lam0_ + (eastingM - fe_) / (a_ * k0_);
        const double chi = kHalfPi - 2.0 * std::atan(std::pow(kEuler, (fn_ - northingM) / (a_ * k0_)));
        return Deliver(LatitudeFromConformal(chi, e2_), lam, latRad, lonRad);
    }

private:
    double lam0_, k0_, fe_, fn_, a_, e2_;
    bool ok_;
};

MercatorFormula MakeMercatorB(double lam0, double phi1, double fe, double fn, double a, double b) {
    bool ok = false;
    const double k0 = MercatorScaleB(phi1, FirstEccentricitySq(a, b), &ok);
    return MercatorFormula(lam0, k0, fe, fn, a, b, ok);
}

}  // namespace

int EllToMercatorA(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double k0,
                   double falseEastingM, double falseNorthingM, double a, double b) {
    return MercatorFormula(lam0Rad, k0, falseEastingM, falseNorthingM, a, b).Forward(latRad, lonRad, eastingM, northingM);
}

int MercatorAToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double k0,
                   double falseEastingM, double falseNorthingM, double a, double b) {
    return MercatorFormula(lam0Rad, k0, falseEastingM, falseNorthingM, a, b).Inverse(eastingM, northingM, latRad, lonRad);
}

int EllToMercatorB(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                   double phi1Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return MakeMercatorB(lam0Rad, phi1Rad, falseEastingM, falseNorthingM, a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int MercatorBToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                   double phi1Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return MakeMercatorB(lam0Rad, phi1Rad, falseEastingM, falseNorthingM, a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareMercatorA(double lam0Rad, double k0, double falseEastingM, double falseNorthingM, double a, double b) {
    return MakeKernel<MercatorFormula>(lam0Rad, k0, falseEastingM, falseNorthingM, a, b);
}

KernelPtr PrepareMercatorB(double lam0Rad, double phi1Rad, double falseEastingM, double falseNorthingM, double a,
                           double b) {
    return MakeKernel<MercatorFormula>(MakeMercatorB(lam0Rad, phi1Rad, falseEastingM, falseNorthingM, a, b));
}

// ---- Cassini-Soldner -----------------------------------------------------------------------------
namespace {

// sin x, sin 2x, sin 3x from one sine-cosine pair.
void MultipleSines(double x, double* s1, double* s2, double* s3) {
    const double s = std::sin(x), c = std::cos(x);
    *s1 = s;
    *s2 = 2 * s * c;
    *s3 = s * (3 - 4 * s * s);
}

// The meridian arc of one ellipsoid and its inverse, coefficients computed once.
class CassiniArc {
public:
    CassiniArc(double a, double b) : s_(MakeCassini(a, b)) {
        const double e2 = s_.ep2, e4 = e2 * e2, e6 = e4 * e2, e8 = e6 * e2;
        lead_ = CassiniArcLeading(e2);
        c2_ = -3.0 / 8 * e2 + 15.0 / 32 * e4 - 525.0 / 1024 * e6 + 2205.0 / 4096 * e8;
        c4_ = 15.0 / 256 * e4 - 105.0 / 1024 * e6 + 2205.0 / 16384 * e8;
        c6_ = -35.0 / 3072 * e6 + 105.0 / 4096 * e8;
        f2_ = 3.0 / 8 * e2 - 3.0 / 16 * e4 + 213.0 / 2048 * e6 - 255.0 / 4096 * e8;
        f4_ = 21.0 / 256 * e4 - 21.0 / 256 * e6 + 533.0 / 8192 * e8;
        f6_ = 151.0 / 6144 * e6 + 151.0 / 4096 * e8;
    }
    const CassiniSeries& Series() const { return s_; }
    double Arc(double phi) const {
        double s2, s4, s6;
        MultipleSines(2 * phi, &s2, &s4, &s6);
        return s_.c * (phi * lead_ + s2 * c2_ + s4 * c4_ + s6 * c6_);
    }
    double Footpoint(double arcM) const {
        const double sigma = arcM / (s_.c * lead_);
        double s2, s4, s6;
        MultipleSines(2 * sigma, &s2, &s4, &s6);
        double phi = sigma + f2_ * s2 + f4_ * s4 + f6_ * s6;
        // The series alone leaves up to 1.5e-10 rad (1 mm); Newton steps on the arc remove it.
        for (int i = 0; i < kFootpointPasses; ++i) {
            const double w = 1.0 + s_.ep2 * Sq(std::cos(phi));
            const double rho = s_.c / (w * std::sqrt(w));  // meridian radius
            const double step = (arcM - Arc(phi)) / rho;
            phi += step;
            if (std::fabs(step) < kFootpointTolRad) break;
        }
        return phi;
    }

private:
    CassiniSeries s_;
    double lead_, c2_, c4_, c6_, f2_, f4_, f6_;
};

}  // namespace

double CassiniMeridianArc(double latRad, double a, double b) { return CassiniArc(a, b).Arc(latRad); }

double CassiniFootpointLatitude(double arcM, double a, double b) { return CassiniArc(a, b).Footpoint(arcM); }

namespace {

// The inverse series of EPSG 9806 from the footpoint latitude; on its own it misses the forward
// series by 1 mm at 2 degrees and 8 mm at 2.5 degrees from the central meridian.
void CassiniSeriesInverse(const CassiniArc& arc, double x, double y, double arc0, double* phi, double* dlam) {
    const CassiniSeries& s = arc.Series();
    const double phiF = arc.Footpoint(arc0 + y);
    const double sf = std::sin(phiF), cf = std::cos(phiF);
    const double eta2 = s.ep2 * cf * cf;
    const double V2 = 1.0 + eta2;  // nu / rho
    const double nu = s.c / std::sqrt(V2);
    const double t = sf / cf;
    const double T = t * t;
    const double D = x / nu;
    const double D2 = D * D;
    *phi = phiF - V2 * t * (D2 / 2.0 - (1.0 + 3.0 * T) * D2 * D2 / 24.0);
    *dlam = (D - T * D * D2 / 3.0 + (1.0 + 3.0 * T) * T * D * D2 * D2 / 15.0) / cf;
}

// Forward series from the central meridian and the origin's arc: x easting, y northing offsets.
void CassiniSeriesForward(const CassiniArc& arc, double phi, double dlam, double arc0, double* x, double* y) {
    const CassiniSeries& s = arc.Series();
    const double sphi = std::sin(phi), cphi = std::cos(phi);
    const double C = s.ep2 * cphi * cphi;  // eta^2
    const double nu = s.c / std::sqrt(1.0 + C);
    const double t = sphi / cphi;
    const double T = t * t;
    const double A = dlam * cphi;
    const double A2 = A * A;
    *x = nu * (A - T * A * A2 / 6.0 - (8.0 - T + 8.0 * C) * T * A * A2 * A2 / 120.0);
    *y = arc.Arc(phi) - arc0 + nu * t * (A2 / 2.0 + (5.0 - T + 6.0 * C) * A2 * A2 / 24.0);
}

class CassiniFormula {
public:
    CassiniFormula(double lam0, double phi0, double fe, double fn, double a, double b)
        : arc_(a, b), lam0_(lam0), fe_(fe), fn_(fn), arc0_(arc_.Arc(phi0)), ok_(!(a < 0 || b < 0)) {}
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        if (!ok_) return Reject(eastingM, northingM);
        double x = 0, y = 0;
        CassiniSeriesForward(arc_, latRad, FromOrigin(lonRad, lam0_), arc0_, &x, &y);
        return Deliver(fe_ + x, fn_ + y, eastingM, northingM);
    }
    // The series inverse, refined until it reproduces the forward series: each pass corrects the
    // point by the series inverse of the remaining residual, so the inverse is the exact inverse of
    // the forward series (round trip well below 0.1 mm) wherever the series inverse is close.
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        if (!ok_) return Reject(latRad, lonRad);
        const double x = eastingM - fe_, y = northingM - fn_;
        double phiS = 0, dlamS = 0;
        CassiniSeriesInverse(arc_, x, y, arc0_, &phiS, &dlamS);
        double phi = phiS, dlam = dlamS;
        for (int i = 0; i < kCassiniRefinePasses; ++i) {
            double xr = 0, yr = 0;
            CassiniSeriesForward(arc_, phi, dlam, arc0_, &xr, &yr);
            if (!(std::hypot(xr - x, yr - y) > kCassiniResidualM)) break;
            double phiR = 0, dlamR = 0;
            CassiniSeriesInverse(arc_, xr, yr, arc0_, &phiR, &dlamR);
            phi += phiS - phiR;
            dlam += dlamS - dlamR;
        }
        return Deliver(phi, lam0_ + dlam, latRad, lonRad);
    }

private:
    CassiniArc arc_;
    double lam0_, fe_, fn_, arc0_;
    bool ok_;
};

}  // namespace

int EllToCassini(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                 double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return CassiniFormula(lam0Rad, phi0Rad, falseEastingM, falseNorthingM, a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int CassiniToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                 double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return CassiniFormula(lam0Rad, phi0Rad, falseEastingM, falseNorthingM, a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareCassini(double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a,
                         double b) {
    return MakeKernel<CassiniFormula>(lam0Rad, phi0Rad, falseEastingM, falseNorthingM, a, b);
}

// ---- Lambert conic conformal ---------------------------------------------------------------------
namespace {

// 1SP and west orientated: the same cone, the easting offset turned round for the latter.
class Lambert1SPFormula {
public:
    Lambert1SPFormula(double lam0, double phi0, double k0, double fe, double fn, double a, double b, bool west)
        : lam0_(lam0), fe_(fe), fn_(fn), west_(west), ok_(MakeLambert1SP(phi0, k0, a, b, &L_)) {}
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        if (!ok_) return Reject(eastingM, northingM);
        double x = 0, y = 0;
        Lambert1SPForward(L_, latRad, FromOrigin(lonRad, lam0_), &x, &y);
        return Deliver(west_ ? fe_ - x : fe_ + x, fn_ + y, eastingM, northingM);
    }
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        if (!ok_) return Reject(latRad, lonRad);
        double phi = 0, dlam = 0;
        Lambert1SPInverse(L_, west_ ? fe_ - eastingM : eastingM - fe_, northingM - fn_, &phi, &dlam);
        return Deliver(phi, lam0_ + dlam, latRad, lonRad);
    }

private:
    Lambert1SP L_{};
    double lam0_, fe_, fn_;
    bool west_, ok_;
};

}  // namespace

double LatitudeFromIsometric(double psi, double a, double b) {
    return IsometricInverse(std::sqrt(std::fmax(FirstEccentricitySq(a, b), 0.0))).Latitude(psi * kLnEuler);
}

int EllToLCC1SP(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phi0Rad,
                double k0, double falseEastingM, double falseNorthingM, double a, double b) {
    return Lambert1SPFormula(lam0Rad, phi0Rad, k0, falseEastingM, falseNorthingM, a, b, false)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int LCC1SPToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phi0Rad,
                double k0, double falseEastingM, double falseNorthingM, double a, double b) {
    return Lambert1SPFormula(lam0Rad, phi0Rad, k0, falseEastingM, falseNorthingM, a, b, false)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

int EllToLCCWest(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phi0Rad,
                 double k0, double falseEastingM, double falseNorthingM, double a, double b) {
    return Lambert1SPFormula(lam0Rad, phi0Rad, k0, falseEastingM, falseNorthingM, a, b, true)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int LCCWestToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phi0Rad,
                 double k0, double falseEastingM, double falseNorthingM, double a, double b) {
    return Lambert1SPFormula(lam0Rad, phi0Rad, k0, falseEastingM, falseNorthingM, a, b, true)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareLCC1SP(double lam0Rad, double phi0Rad, double k0, double falseEastingM, double falseNorthingM,
                        double a, double b) {
    return MakeKernel<Lambert1SPFormula>(lam0Rad, phi0Rad, k0, falseEastingM, falseNorthingM, a, b, false);
}

KernelPtr PrepareLCCWest(double lam0Rad, double phi0Rad, double k0, double falseEastingM, double falseNorthingM,
                         double a, double b) {
    return MakeKernel<Lambert1SPFormula>(lam0Rad, phi0Rad, k0, falseEastingM, falseNorthingM, a, b, true);
}

namespace {

// Cone of the two-standard-parallel form.
struct Lambert2SP {
    double e, n, m1, psi1, rF, psiF;
    IsometricInverse latitude;
};

double Radius2SP(const Lambert2SP& L, double a, double psi) { return a * L.m1 / L.n * std::exp(L.n * (L.psi1 - psi)); }

bool MakeLambert2SP(double phiF, double phi1, double phi2, double a, double b, Lambert2SP* L) {
    const double e2 = FirstEccentricitySq(a, b);
    L->e = std::sqrt(std::fmax(e2, 0.0));
    L->latitude = IsometricInverse(L->e);
    L->m1 = MFactor(phi1, e2);
    L->psi1 = Isometric(phi1, L->e);
    const double psi2 = Isometric(phi2, L->e);
    if (std::fabs(psi2 - L->psi1) < 1e-12)
        L->n = std::sin(phi1);  // one standard parallel counted twice: the tangent cone
    else
        L->n = std::log(L->m1 / MFactor(phi2, e2)) / (psi2 - L->psi1);
    if (!(std::fabs(L->n) >= kMinConeConstant)) return false;
    L->psiF = Isometric(phiF, L->e);
    L->rF = Radius2SP(*L, a, L->psiF);
    return std::isfinite(L->n) && std::isfinite(L->rF);
}

class Lambert2SPFormula {
public:
    Lambert2SPFormula(double lamF, double phiF, double phi1, double phi2, double eF, double nF, double a, double b)
        : lamF_(lamF), eF_(eF), nF_(nF), a_(a), ok_(MakeLambert2SP(phiF, phi1, phi2, a, b, &L_)) {}
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        if (!ok_) return Reject(eastingM, northingM);
        const double r = Radius2SP(L_, a_, Isometric(latRad, L_.e));
        const double theta = L_.n * FromOrigin(lonRad, lamF_);
        return Deliver(eF_ + r * std::sin(theta), nF_ + L_.rF - r * std::cos(theta), eastingM, northingM);
    }
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        if (!ok_) return Reject(latRad, lonRad);
        const double x = eastingM - eF_;
        const double y = L_.rF - (northingM - nF_);
        // At the apex (the pole's image) x / y is 0 / 0: any meridian serves, the false origin's is taken.
        const double thetaP = x == 0.0 && y == 0.0 ? 0.0 : std::atan(x / y);
        const double rP = (L_.n >= 0 ? 1.0 : -1.0) * std::sqrt(x * x + y * y);
        // A false origin at the pole is the apex itself: r(phiF) = 0 and psi(phiF) infinite, so psi
        // is taken from the radius of the first standard parallel, r' = a m1/n exp(n (psi1 - psi)).
        const double psi = std::isinf(L_.psiF) ? L_.psi1 - std::log(rP * L_.n / (a_ * L_.m1)) / L_.n
                                               : L_.psiF - std::log(rP / L_.rF) / L_.n;
        return Deliver(L_.latitude.Latitude(psi), thetaP / L_.n + lamF_, latRad, lonRad);
    }

private:
    Lambert2SP L_{};
    double lamF_, eF_, nF_, a_;
    bool ok_;
};

}  // namespace

int EllToLCC2SP(double latRad, double lonRad, double* eastingM, double* northingM, double lamFRad, double phiFRad,
                double phi1Rad, double phi2Rad, double eastingFM, double northingFM, double a, double b) {
    return Lambert2SPFormula(lamFRad, phiFRad, phi1Rad, phi2Rad, eastingFM, northingFM, a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int LCC2SPToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lamFRad, double phiFRad,
                double phi1Rad, double phi2Rad, double eastingFM, double northingFM, double a, double b) {
    return Lambert2SPFormula(lamFRad, phiFRad, phi1Rad, phi2Rad, eastingFM, northingFM, a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareLCC2SP(double lamFRad, double phiFRad, double phi1Rad, double phi2Rad, double eastingFM,
                        double northingFM, double a, double b) {
    return MakeKernel<Lambert2SPFormula>(lamFRad, phiFRad, phi1Rad, phi2Rad, eastingFM, northingFM, a, b);
}

// ---- Lambert conic near-conformal ----------------------------------------------------------------
namespace {

struct NearConformal {
    double A, B, C, D, E;  // meridian-distance coefficients; A per degree
    double rho0, nu0, r0, s0, k0, sinPhi0;
};

// The multiple angles from one sine-cosine pair of 2 phi.
double NearConformalArc(const NearConformal& c, double phi) {
    const double s2 = std::sin(2 * phi), c2 = std::cos(2 * phi);
    const double s4 = 2 * s2 * c2, c4 = (c2 - s2) * (c2 + s2);
    const double s6 = s4 * c2 + c4 * s2, s8 = 2 * s4 * c4;
    return c.A * (phi * kRadToDeg) - c.B * s2 + c.C * s4 - c.D * s6 + c.E * s8;
}

bool MakeNearConformal(double phi0, double k0, double a, double b, NearConformal* c) {
    const double f = (a - b) / a;
    const double n = f / (2.0 - f);
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n;
    c->A = a * (1 - n + 5.0 / 4 * (n2 - n3) + 81.0 / 64 * (n4 - n5)) * kPi / 180.0;
    c->B = 3.0 / 2 * a * (n - n2 + 7.0 / 8 * (n3 - n4) + 55.0 / 64 * n5);
    c->C = 15.0 / 16 * a * (n2 - n3 + 3.0 / 4 * (n4 - n5));
    c->D = 35.0 / 48 * a * (n3 - n4 + 11.0 / 16 * n5);
    c->E = 315.0 / 512 * a * (n4 - n5);
    const double e2 = FirstEccentricitySq(a, b);
    const double w = 1.0 - e2 * Sq(std::sin(phi0));
    c->rho0 = a * (1.0 - e2) / std::pow(w, 1.5);
    c->nu0 = a / std::sqrt(w);
    c->sinPhi0 = std::sin(phi0);
    if (std::fabs(c->sinPhi0) < kMinConeConstant) return false;
    c->r0 = k0 * c->nu0 / std::tan(phi0);
    c->s0 = NearConformalArc(*c, phi0);
    c->k0 = k0;
    return std::isfinite(c->r0) && std::isfinite(c->rho0);
}

class NearConformalFormula {
public:
    NearConformalFormula(double lam0, double phi0, double k0, double fe, double fn, double a, double b)
        : lam0_(lam0), phi0_(phi0), k0_(k0), fe_(fe), fn_(fn), ok_(MakeNearConformal(phi0, k0, a, b, &c_)) {}
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        if (!ok_) return Reject(eastingM, northingM);
        const double m = NearConformalArc(c_, latRad) - c_.s0;
        const double M = k0_ * (m + m * m * m / (6.0 * c_.rho0 * c_.nu0));
        const double r = c_.r0 - M;
        const double theta = FromOrigin(lonRad, lam0_) * c_.sinPhi0;
        const double E = fe_ + r * std::sin(theta);
        const double N = fn_ + M + r * std::sin(theta) * std::tan(theta / 2.0);
        return Deliver(E, N, eastingM, northingM);
    }
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        if (!ok_) return Reject(latRad, lonRad);
        const double k0 = k0_;
        const double s = phi0_ >= 0 ? 1.0 : -1.0;
        const double x = eastingM - fe_;
        const double y = c_.r0 - (northingM - fn_);
        const double thetaP = std::atan2(s * x, s * y);
        const double rP = s * std::sqrt(x * x + y * y);
        const double MP = c_.r0 - rP;
        const double q = 6.0 * c_.rho0 * c_.nu0;
        double mP = MP;
        for (int i = 0; i < kLambertPasses; ++i) {
            const double step = (MP - k0 * mP - k0 * mP * mP * mP / q) / (-k0 - 3.0 * k0 * mP * mP / q);
            mP -= step;
            if (std::fabs(step) < kNearConformalTol) break;
        }
        double phiP = phi0_ + (mP / c_.A) * kDegToRad;
        for (int i = 0; i < kLambertPasses; ++i) {
            const double change = (mP + c_.s0 - NearConformalArc(c_, phiP)) / c_.A * kDegToRad;
            phiP += change;
            if (std::fabs(change) < kNearConformalTol) break;
        }
        const double s2 = std::sin(2 * phiP), c2 = std::cos(2 * phiP);
        const double s4 = 2 * s2 * c2, c4 = (c2 - s2) * (c2 + s2);
        const double c6 = c4 * c2 - s4 * s2, c8 = (c4 - s4) * (c4 + s4);
        const double slope = c_.A * kRadToDeg - 2 * c_.B * c2 + 4 * c_.C * c4 - 6 * c_.D * c6 + 8 * c_.E * c8;
        const double phi = phiP - (mP + c_.s0 - NearConformalArc(c_, phiP)) / -slope;
        return Deliver(phi, lam0_ + thetaP / c_.sinPhi0, latRad, lonRad);
    }

private:
    NearConformal c_{};
    double lam0_, phi0_, k0_, fe_, fn_;
    bool ok_;
};

}  // namespace

int EllToLCCNearConformal(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                          double phi0Rad, double k0, double falseEastingM, double falseNorthingM, double a,
                          double b) {
    return NearConformalFormula(lam0Rad, phi0Rad, k0, falseEastingM, falseNorthingM, a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int LCCNearConformalToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                          double phi0Rad, double k0, double falseEastingM, double falseNorthingM, double a,
                          double b) {
    return NearConformalFormula(lam0Rad, phi0Rad, k0, falseEastingM, falseNorthingM, a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareLCCNearConformal(double lam0Rad, double phi0Rad, double k0, double falseEastingM,
                                  double falseNorthingM, double a, double b) {
    return MakeKernel<NearConformalFormula>(lam0Rad, phi0Rad, k0, falseEastingM, falseNorthingM, a, b);
}
