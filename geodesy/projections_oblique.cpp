// Oblique and national grid projections (codes 7 to 16).
// Methods: EPSG 9803 (Belgium), 9812/9815 (Hotine), 9814 (Swiss), 9819 (Krovak), 9809 (oblique
// stereographic), 9816 (Tunisia Mining Grid) after IOGP Guidance Note 7-2; EOV on the Gauss sphere
// of EPSG's definition; RD by the published approximation polynomials (forward) and the rigorous
// double projection (inverse).
//
// The rounded constants (pi/4 = 0.7853981634, pi/2 = 1.5707963268, e = 2.71828182845 raised to a
// power) are the program's own and deliberate, kept where a formula is computed without the tangent
// or the power they appear in; the national constants are the published ones. The latitude loops of
// the Belgian, EOV and Swiss inverses are solved by the isometric latitude's series instead
// (latitude_series.h), to the same fixed points within 1e-14 rad.
// The oblique stereographic projection is computed rigorously (conformal sphere, then the
// stereographic projection of the sphere): a truncated double power series about the origin would
// miss the centimetre 150 km from the origin.
#include "geodesy/projections_oblique.h"

#include <algorithm>
#include <cmath>

#include "geodesy/formula_common.h"
#include "geodesy/latitude_series.h"

namespace {

using namespace formula;  // the shared constants and refusal rule

// ---- Belgian Lambert 1972 --------------------------------------------------------------------------
// The cone of EPSG 9803: standard parallels 49 deg 50' and 51 deg 10', false origin at the pole
// (rF = 0). n and a F follow from the system's ellipsoid as EPSG derives them; the t of both
// parallels takes the program's rounded pi/4 like the point's own t, so that its bias cancels in
// the ratio t / t1 (the cone constants once stood here rounded to ten digits and an a F of other
// parallels, which put every northing 4.3 cm off EPSG's example).
constexpr double kBelgPhi1 = (49.0 + 50.0 / 60.0) * 0.017453292519943295;
constexpr double kBelgPhi2 = (51.0 + 10.0 / 60.0) * 0.017453292519943295;

struct Belgium72Cone {
    double e, n, invN, aF;
    double ep2;                 // e^2 / (1 - e^2)
    IsometricInverse latitude;  // of the ellipsoid
};

// t(phi) = tan(pi/4 - phi/2) ((1 + e sin phi) / (1 - e sin phi))^(e/2), with the rounded pi/4.
double Belgium72T(double phi, double e) {
    const double s = e * std::sin(phi);
    return std::tan(kQuarterPi - phi / 2) * std::pow((1 + s) / (1 - s), e / 2);
}

Belgium72Cone MakeBelgium72(double a, double b) {
    Belgium72Cone c{};
    c.e = std::sqrt(1 - b * b / (a * a));
    const double e2 = c.e * c.e;
    auto m = [&](double phi) { return std::cos(phi) / std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi)); };
    const double m1 = m(kBelgPhi1), m2 = m(kBelgPhi2);
    const double t1 = Belgium72T(kBelgPhi1, c.e), t2 = Belgium72T(kBelgPhi2, c.e);
    c.n = (std::log(m1) - std::log(m2)) / (std::log(t1) - std::log(t2));
    c.invN = 1 / c.n;
    c.aF = a * m1 / (c.n * std::pow(t1, c.n));
    c.ep2 = e2 / (1 - e2);
    c.latitude = IsometricInverse(c.e);
    return c;
}

// ---- Hotine oblique Mercator: constants of one system ---------------------------------------------
struct Hotine {
    double e, e2, B, A, H, gamma0, lam0, uc, sinG0, cosG0;
};

Hotine MakeHotine(double lamc, double phic, double kc, double alphac, double a, double b) {
    Hotine h{};
    h.e2 = (a * a - b * b) / (a * a);
    h.e = std::sqrt(h.e2);
    const double e2 = h.e2;
    const double sphic = std::sin(phic), cphic = std::cos(phic);
    h.B = std::sqrt(1 + e2 * std::pow(cphic, 4) / (1 - e2));
    h.A = a * h.B * kc * std::sqrt(1 - e2) / (1 - e2 * sphic * sphic);
    const double D = h.B * std::sqrt(1 - e2) / (cphic * std::sqrt(1 - e2 * sphic * sphic));
    const double D2 = D <= 1.0 ? 1.000000000001 : D * D;
    const double F = D + Sign(phic) * std::sqrt(D2 - 1);
    h.H = F * std::pow(HotineT(phic, h.e), h.B);
    const double G = (F - 1 / F) / 2;
    h.gamma0 = std::asin(std::sin(alphac) / D);
    h.lam0 = lamc - std::asin(G * std::tan(h.gamma0)) / h.B;
    h.uc = (h.A / h.B) * std::atan(std::sqrt(D2 - 1) / std::cos(alphac)) * Sign(phic);
    h.sinG0 = std::sin(h.gamma0);
    h.cosG0 = std::cos(h.gamma0);
    return h;
}

// ---- EOV ---------------------------------------------------------------------------------------------
// The Gauss sphere of EPSG's definition (Hotine variant B with azimuth 90 deg, PROJ's somerc): it
// touches the ellipsoid at the latitude of the projection centre 47 deg 08'39.8174"; its exponent n,
// radius R, constant k and the sphere latitude of the centre follow from the system's ellipsoid.
// (Ten-digit n and k of the national definition, whose sphere touches at 47 deg 10', stood here once
// and left 1.2 mm against EPSG at the edges of Hungary.) k takes the program's rounded pi/4 like the
// point's own sphere latitude, so that the centre maps onto the sphere's centre exactly.
constexpr double kEovPhiC = (47.0 + 8.0 / 60.0 + 39.8174 / 3600.0) * 0.017453292519943295;

struct EovSphere {
    double e, n, invN, k, invK, chiC, sinChiC, cosChiC, R;
    double lnK;
    IsometricInverse latitude;  // of the ellipsoid
};

EovSphere MakeEov(double a, double b) {
    EovSphere g{};
    g.e = std::sqrt(1 - b * b / (a * a));
    const double e2 = g.e * g.e;
    const double sp = std::sin(kEovPhiC), cp = std::cos(kEovPhiC);
    g.n = std::sqrt(1 + e2 * cp * cp * cp * cp / (1 - e2));
    g.invN = 1 / g.n;
    g.chiC = std::asin(sp / g.n);
    g.sinChiC = std::sin(g.chiC);
    g.cosChiC = std::cos(g.chiC);
    g.R = a * std::sqrt(1 - e2) / (1 - e2 * sp * sp);
    const double s = g.e * sp;
    g.k = std::tan(g.chiC / 2 + kQuarterPi) /
          (std::pow(std::tan(kEovPhiC / 2 + kQuarterPi), g.n) * std::pow((1 - s) / (1 + s), g.n * g.e / 2));
    g.invK = 1 / g.k;
    g.lnK = std::log(g.k);
    g.latitude = IsometricInverse(g.e);
    return g;
}

// ---- Swiss -----------------------------------------------------------------------------------------
constexpr double kChE = 0.081696831;
constexpr double kChR = 6378815.90365;
constexpr double kChAlpha = 1.00072913843038;
constexpr double kChB0 = 0.818694358585;
constexpr double kChLam0 = 0.129845224143;
constexpr double kChK = 0.0030667323772751;
const double kChSinB0 = std::sin(kChB0), kChCosB0 = std::cos(kChB0);

const IsometricInverse& SwissLatitude() {
    static const IsometricInverse latitude(kChE);
    return latitude;
}

// ---- RD ----------------------------------------------------------------------------------------------
constexpr double kRdPhi0 = 0.910296726905;
constexpr double kRdLam0 = 0.094032037523;
constexpr double kRdUnit = 20.6264806246;  // radians to units of 10000 arc seconds
constexpr double kRdK0 = 0.9999079;
constexpr double kRdSphereR = 6382644.571;
constexpr double kRdB0 = 0.909684756751;  // sphere latitude of the origin
constexpr double kRdN = 1.00047585668;
constexpr double kRdM = 0.003773953832;
constexpr double kRdE = 0.081696831222;

// ---- Krovak ------------------------------------------------------------------------------------------
constexpr double kKrA = 6377397.155;
constexpr double kKrE2 = 0.006674372230614;
constexpr double kKrPhiC = 0.863937979741;
constexpr double kKrLam0Ferro = 0.741764932101;
constexpr double kKrFerro = 0.308341501186;
constexpr double kKrLam0Inverse = 0.433423430913;  // longitude of origin east of Greenwich
constexpr double kKrAlphaC = kHalfPi - 1.0421685638;
constexpr double kKrPhiP = 1.37008346282;
constexpr double kKrK = 0.9999;
constexpr double kKrTol = 1e-12;
constexpr int kKrMaxPasses = 101;
constexpr double kKrApexLat = 1.0429668479813599;
constexpr double kKrApexLon = 0.43342343091347907;

struct Krovak {
    double e, B, t0, n, r0, tanHalfP;
};

Krovak MakeKrovak() {
    Krovak k{};
    k.e = std::sqrt(kKrE2);
    const double s = std::sin(kKrPhiC);
    const double A = kKrA * std::sqrt(1 - kKrE2) / (1 - kKrE2 * s * s);
    k.B = std::sqrt(1 + kKrE2 * std::pow(std::cos(kKrPhiC), 4) / (1 - kKrE2));
    const double g0 = std::asin(s / k.B);
    k.t0 = std::tan(kQuarterPi + g0 / 2) * std::pow((1 + k.e * s) / (1 - k.e * s), k.e * k.B / 2) /
           std::pow(std::tan(kQuarterPi + kKrPhiC / 2), k.B);
    k.n = std::sin(kKrPhiP);
    k.r0 = kKrK * A / std::tan(kKrPhiP);
    k.tanHalfP = std::tan(kQuarterPi + kKrPhiP / 2);
    return k;
}

// ---- oblique stereographic ---------------------------------------------------------------------------
constexpr double kExactPi = 3.14159265358979323846;
constexpr double kStereoTol = 1e-14;
constexpr int kStereoMaxPasses = 30;

// Conformal sphere of EPSG 9809: radius R, exponent n, constant c and the conformal latitude chi0
// of the origin.
struct ConformalSphere {
    double e, e2, R, n, c, sinChi0, cosChi0;
};

ConformalSphere MakeConformalSphere(double phi0, double a, double b) {
    ConformalSphere s{};
    s.e2 = (a * a - b * b) / (a * a);
    s.e = std::sqrt(s.e2);
    const double sp = std::sin(phi0), cp = std::cos(phi0);
    const double w = 1 - s.e2 * sp * sp;
    const double rho0 = a * (1 - s.e2) / std::pow(w, 1.5);
    const double nu0 = a / std::sqrt(w);
    s.R = std::sqrt(rho0 * nu0);
    s.n = std::sqrt(1 + s.e2 * std::pow(cp, 4) / (1 - s.e2));
    const double S1 = (1 + sp) / (1 - sp);
    const double S2 = (1 - s.e * sp) / (1 + s.e * sp);
    const double w1 = std::pow(S1 * std::pow(S2, s.e), s.n);
    const double sinChi = (w1 - 1) / (w1 + 1);
    s.c = (s.n + sp) * (1 - sinChi) / ((s.n - sp) * (1 + sinChi));
    const double w2 = s.c * w1;
    s.sinChi0 = (w2 - 1) / (w2 + 1);
    s.cosChi0 = std::sqrt(1 - s.sinChi0 * s.sinChi0);
    return s;
}

// ---- Tunisia Mining Grid ------------------------------------------------------------------------------
constexpr double kTnRadToGrad = 57.2957795128 * 10.0 / 9.0;
constexpr double kTnParis = 2.5969213;      // Paris meridian [grad east of Greenwich]
constexpr double kTnLamOrigin = 7.83445;    // [grad east of Paris]
constexpr double kTnPhiOrigin = 36.5964;    // [grad]
constexpr double kTnLamStep = 0.012185;     // grad per km
constexpr double kTnInvLamStep = 82.068116536725484504;
constexpr double kTnPhiStepNorth = 0.010015;
constexpr double kTnPhiStepSouth = 0.01002;
constexpr double kTnGradToRad = 0.9 * 0.017453292520029295;

}  // namespace

// ==== Belgian Lambert 1972 ===========================================================================

namespace {

class Belgium72Formula {
public:
    Belgium72Formula(double lam0, double fe, double fn, double a, double b)
        : c_(MakeBelgium72(a, b)), lam0_(lam0), fe_(fe), fn_(fn), ok_(!(a < b)) {}
    // ln t = ln tan(pi/4 - phi/2) + (e/2) ln((1 + e sin)/(1 - e sin)) is the isometric latitude of -phi
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        if (!ok_) return Reject(eastingM, northingM);
        const double sp = std::sin(latRad), cp = std::cos(latRad);
        const double es = c_.e * sp;
        const double lnT = std::log(TanHalfPlusQuarter(-sp, cp)) + c_.e / 2 * std::log1p(2 * es / (1 - es));
        const double r = c_.aF * std::exp(c_.n * lnT);
        const double theta = c_.n * (lonRad - lam0_);
        *eastingM = fe_ + r * std::sin(theta);
        *northingM = fn_ - r * std::cos(theta);
        return Finite(eastingM, northingM);
    }
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        if (!ok_) return Reject(latRad, lonRad);
        const double x = eastingM - fe_, y = northingM - fn_;
        const double lam = std::atan(x / (-y)) / c_.n + lam0_;
        // The method's iteration chi := 2 atan(t' ((1 - e cos chi)/(1 + e cos chi))^(e/2)), phi = pi/2 - chi
        // with the rounded pi/2, solves the forward's equation with sin(phi - 2 delta) in place of
        // sin phi (delta the rounded pi/4's excess): the isometric latitude's inverse of -ln t', then
        // that shift, -2 delta e'^2 cos^2 phi.
        const double lnTp = std::log(std::hypot(x, y) / c_.aF) * c_.invN;
        const double phi0 = -c_.latitude.Latitude(lnTp);
        const double cphi = std::cos(phi0);
        const double phi = phi0 - 2 * kQuarterPiExcess * c_.ep2 * cphi * cphi;
        *latRad = phi;
        *lonRad = lam;
        return Finite(latRad, lonRad);
    }

private:
    Belgium72Cone c_;
    double lam0_, fe_, fn_;
    bool ok_;
};

}  // namespace

int EllToBelgium72(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                   double falseEastingM, double falseNorthingM, double a, double b) {
    return Belgium72Formula(lam0Rad, falseEastingM, falseNorthingM, a, b).Forward(latRad, lonRad, eastingM, northingM);
}

int Belgium72ToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                   double falseEastingM, double falseNorthingM, double a, double b) {
    return Belgium72Formula(lam0Rad, falseEastingM, falseNorthingM, a, b).Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareBelgium72(double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return MakeKernel<Belgium72Formula>(lam0Rad, falseEastingM, falseNorthingM, a, b);
}

// ==== Hotine oblique Mercator, codes 8 and 9 ==========================================================

namespace {

class ObliqueMercatorFormula {
public:
    ObliqueMercatorFormula(double lamc, double phic, double kc, double alphac, double gammac, double fe, double fn,
                           int variant, double a, double b)
        : h_(MakeHotine(lamc, phic, kc, alphac, a, b)), phic_(phic), cosGc_(std::cos(gammac)),
          sinGc_(std::sin(gammac)), fe_(fe), fn_(fn), variant_(variant) {}
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        const Hotine& h = h_;
        const double Q = h.H / std::pow(HotineT(latRad, h.e), h.B);
        const double S = (Q - 1 / Q) / 2, T = (Q + 1 / Q) / 2;
        const double dl = h.B * (lonRad - h.lam0);
        const double V = std::sin(dl);
        const double U = (S * h.sinG0 - V * h.cosG0) / T;
        const double v = h.A * std::log((1 - U) / (1 + U)) / (2 * h.B);
        double u = (h.A / h.B) * std::atan((S * h.cosG0 + V * h.sinG0) / std::cos(dl));
        if (variant_ == 0) u -= Sign(phic_) * std::fabs(h.uc);
        const double E = v * cosGc_ + u * sinGc_ + fe_;
        const double N = u * cosGc_ - v * sinGc_ + fn_;
        *eastingM = E;
        *northingM = N;
        return Finite(eastingM, northingM);
    }
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        const Hotine& h = h_;
        const double x = eastingM - fe_, y = northingM - fn_;
        const double vp = x * cosGc_ - y * sinGc_;
        double up = y * cosGc_ + x * sinGc_;
        if (variant_ == 0) up += Sign(phic_) * std::fabs(h.uc);
        const double Qp = std::exp(-h.B * vp / h.A);
        const double Sp = (Qp - 1 / Qp) / 2, Tp = (Qp + 1 / Qp) / 2;
        const double Vp = std::sin(h.B * up / h.A);
        const double Up = (Vp * h.cosG0 + Sp * h.sinG0) / Tp;
        const double tp = std::pow(h.H / std::sqrt((1 + Up) / (1 - Up)), 1 / h.B);
        const double chi = kHalfPi - 2 * std::atan(tp);
        const double phi = LatitudeFromConformal(chi, h.e2);
        const double lam = h.lam0 - std::atan2(Sp * h.cosG0 - Vp * h.sinG0, std::cos(h.B * up / h.A)) / h.B;
        *latRad = phi;
        *lonRad = lam;
        return Finite(latRad, lonRad);
    }

private:
    Hotine h_;
    double phic_, cosGc_, sinGc_, fe_, fn_;
    int variant_;
};

}  // namespace

int EllToObliqueMercator(double latRad, double lonRad, double* eastingM, double* northingM, double lamcRad,
                         double phicRad, double kc, double alphacRad, double gammacRad, double falseEastingM,
                         double falseNorthingM, int variant, double a, double b) {
    return ObliqueMercatorFormula(lamcRad, phicRad, kc, alphacRad, gammacRad, falseEastingM, falseNorthingM, variant,
                                  a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int ObliqueMercatorToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lamcRad,
                         double phicRad, double kc, double alphacRad, double gammacRad, double falseEastingM,
                         double falseNorthingM, int variant, double a, double b) {
    return ObliqueMercatorFormula(lamcRad, phicRad, kc, alphacRad, gammacRad, falseEastingM, falseNorthingM, variant,
                                  a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareObliqueMercator(double lamcRad, double phicRad, double kc, double alphacRad, double gammacRad,
                                 double falseEastingM, double falseNorthingM, int variant, double a, double b) {
    return MakeKernel<ObliqueMercatorFormula>(lamcRad, phicRad, kc, alphacRad, gammacRad, falseEastingM,
                                              falseNorthingM, variant, a, b);
}

// ==== EOV ===============================================================================================

namespace {

class EovFormula {
public:
    EovFormula(double lam0, double k0, double fe, double fn, double a, double b)
        : g_(MakeEov(a, b)), lam0_(lam0), Rk_(g_.R * k0), fe_(fe), fn_(fn), ok_(!(a < b)) {}
    // The sphere latitude 2 (atan(k tan(phi/2 + pi/4)^n ((1 - e sin)/(1 + e sin))^(n e/2)) - pi/4) is
    // 2 (atan X - pi/4) with ln X = ln k + n psi(phi), psi the isometric latitude; its sine and
    // cosine, and those of the oblique sphere latitude, follow by algebra.
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        if (!ok_) return Reject(eastingM, northingM);
        const EovSphere& g = g_;
        const double e = g.e;
        const double sp = std::sin(latRad), cp = std::cos(latRad);
        const double es = e * sp;
        const double psi = std::log(TanHalfPlusQuarter(sp, cp)) + e / 2 * std::log1p(-2 * es / (1 + es));
        double sS, cS;
        SinCosOfRoundedGd(std::exp(g.lnK + g.n * psi), &sS, &cS);
        const double lamS = g.n * (lonRad - lam0_);
        const double sl = std::sin(lamS), cl = std::cos(lamS);
        const double s2 = Clamp1(sS * g.cosChiC - cl * cS * g.sinChiC);
        const double c2 = std::sqrt(1 - s2 * s2);
        const double lam2 = std::asin(cS * sl / c2);
        *northingM = Rk_ * std::log(TanHalfPlusQuarter(s2, c2)) + fn_;
        *eastingM = Rk_ * lam2 + fe_;
        return Finite(eastingM, northingM);
    }
    // The latitude solves psi(phi) = ln(tan(phi'/2 + pi/4) / k) / n for the sphere latitude phi'.
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        if (!ok_) return Reject(latRad, lonRad);
        const EovSphere& g = g_;
        double s2, c2;
        SinCosOfRoundedGd(std::exp(kLnEuler * (northingM - fn_) / Rk_), &s2, &c2);
        const double lam2 = (eastingM - fe_) / Rk_;
        const double sl = std::sin(lam2), cl = std::cos(lam2);
        const double sS = Clamp1(cl * c2 * g.sinChiC + s2 * g.cosChiC);
        const double cS = std::sqrt(1 - sS * sS);
        const double lam = std::asin(c2 * sl / cS) / g.n + lam0_;
        const double base = TanHalfPlusQuarter(sS, cS) * g.invK;
        *latRad = g.latitude.Latitude(std::log(base) / g.n);
        *lonRad = lam;
        return Finite(latRad, lonRad);
    }

private:
    EovSphere g_;
    double lam0_, Rk_, fe_, fn_;
    bool ok_;
};

}  // namespace

int EllToEOV(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double k0,
             double falseEastingM, double falseNorthingM, double a, double b) {
    return EovFormula(lam0Rad, k0, falseEastingM, falseNorthingM, a, b).Forward(latRad, lonRad, eastingM, northingM);
}

int EOVToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double k0,
             double falseEastingM, double falseNorthingM, double a, double b) {
    return EovFormula(lam0Rad, k0, falseEastingM, falseNorthingM, a, b).Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareEOV(double lam0Rad, double k0, double falseEastingM, double falseNorthingM, double a, double b) {
    return MakeKernel<EovFormula>(lam0Rad, k0, falseEastingM, falseNorthingM, a, b);
}

// ==== Swiss grid ========================================================================================

// S = alpha psi(phi) + K with psi the isometric latitude of the Swiss ellipsoid; b = 2 (atan(e^S) -
// pi/4) with the program's rounded e and pi/4; the sines and cosines of b and of the oblique b-bar
// follow by algebra, and N = (R/2) ln((1 + sin b-bar)/(1 - sin b-bar)) needs no arcsine.
int EllToSwiss(double latRad, double lonRad, double* eastingM, double* northingM, double falseEastingM,
               double falseNorthingM) {
    const double sp = std::sin(latRad), cp = std::cos(latRad);
    const double s = kChE * sp;
    const double S = kChAlpha * std::log(TanHalfPlusQuarter(sp, cp)) -
                     (kChAlpha * kChE / 2) * std::log1p(2 * s / (1 - s)) + kChK;
    double sb, cb;
    SinCosOfRoundedGd(std::exp(kLnEuler * S), &sb, &cb);
    const double l = kChAlpha * (lonRad - kChLam0);
    const double sl = std::sin(l), cl = std::cos(l);
    const double lb = std::atan(sl / (kChSinB0 * (sb / cb) + kChCosB0 * cl));
    const double sbb = Clamp1(kChCosB0 * sb - kChSinB0 * cb * cl);
    *eastingM = kChR * lb + falseEastingM;
    *northingM = (kChR / 2) * std::log1p(2 * sbb / (1 - sbb)) + falseNorthingM;
    return Finite(eastingM, northingM);
}

// The latitude solves ln tan(phi/2 + pi/4) - e ln tan(pi/4 + asin(e sin phi)/2) = S ln e with the
// program's rounded pi/4 and e, which the fixed-point iteration of the method solved to 1e-13: the
// isometric latitude's series gives it to 3e-12 rad, one Newton step on the equation itself to the end.
int SwissToEll(double eastingM, double northingM, double* latRad, double* lonRad, double falseEastingM,
               double falseNorthingM) {
    double sbb, cbb;
    SinCosOfRoundedGd(std::exp(kLnEuler * (northingM - falseNorthingM) / kChR), &sbb, &cbb);
    const double lb = (eastingM - falseEastingM) / kChR;
    const double slb = std::sin(lb), clb = std::cos(lb);
    const double sb = Clamp1(kChCosB0 * sbb + kChSinB0 * cbb * clb);
    const double cb = std::sqrt(1 - sb * sb);
    const double l = std::atan(slb / (kChCosB0 * clb - kChSinB0 * (sbb / cbb)));
    const double lam = kChLam0 + l / kChAlpha;
    const double base = (std::log(TanHalfPlusQuarter(sb, cb)) - kChK) / kChAlpha;
    const double target = kLnEuler * base;
    double phi = SwissLatitude().Latitude(target);
    {
        const double s = std::sin(phi), c = std::cos(phi);
        const double es = kChE * s, ec = std::sqrt(1 - es * es);
        const double F = std::log(TanHalfPlusQuarter(s, c)) - kLnEuler * kChE * std::log(TanHalfPlusQuarter(es, ec)) -
                         target;
        const double dF = 1 / c - kChE * kChE * c / (ec * ec);
        phi -= F / dF;
    }
    *latRad = phi;
    *lonRad = lam;
    return Finite(latRad, lonRad);
}

// ==== Dutch RD =========================================================================================

int EllToRD(double latRad, double lonRad, double* eastingM, double* northingM, double falseEastingM,
            double falseNorthingM) {
    const double p = (latRad - kRdPhi0) * kRdUnit;
    const double l = (lonRad - kRdLam0) * kRdUnit;
    const double p2 = p * p, p3 = p2 * p, p4 = p3 * p;
    const double l2 = l * l, l3 = l2 * l, l4 = l3 * l, l5 = l4 * l;
    *eastingM = falseEastingM + 190066.98903 * l - 11830.85831 * p * l - 114.19754 * p2 * l - 32.3836 * l3 -
                2.34078 * p3 * l - 0.60639 * p * l3 + 0.15774 * p2 * l3 - 0.04158 * p4 * l - 0.00661 * l5;
    *northingM = falseNorthingM + 309020.3181 * p + 3638.36193 * l2 + 72.97141 * p2 - 157.95222 * p * l2 +
                 59.79734 * p3 - 6.43481 * p2 * l2 + 0.09351 * l4 - 0.07379 * p3 * l2 - 0.03444 * p4 -
                 0.05419 * p * l4;
    return Finite(eastingM, northingM);
}

int RDToEll(double eastingM, double northingM, double* latRad, double* lonRad, double falseEastingM,
            double falseNorthingM) {
    const double x = eastingM - falseEastingM, y = northingM - falseNorthingM;
    const double r = std::sqrt(x * x + y * y);
    // At the origin itself the direction x/r, y/r is undefined but not needed: psi = 0 puts the
    // point on the sphere's origin, whose geographic position follows below like any other.
    const double ux = r < 1e-13 ? 0.0 : x / r;
    const double uy = r < 1e-13 ? 0.0 : y / r;
    const double psi = 2 * std::atan(r / (2 * kRdK0 * kRdSphereR));
    const double phiS = std::asin(std::cos(psi) * std::sin(kRdB0) + std::sin(psi) * std::cos(kRdB0) * uy);
    const double lamS = std::asin(std::sin(psi) * ux / std::cos(phiS));
    const double lam = lamS / kRdN + kRdLam0;
    const double w = (std::log(std::tan(phiS / 2 + kQuarterPi)) - kRdM) / kRdN;
    double phi = 2 * std::atan(std::exp(w)) - kHalfPi;
    for (int pass = 0; pass < 5; ++pass) {
        const double s = kRdE * std::sin(phi);
        phi = 2 * std::atan(std::exp(w + (kRdE / 2) * std::log((1 + s) / (1 - s)))) - kHalfPi;
    }
    *latRad = phi;
    *lonRad = lam;
    return Finite(latRad, lonRad);
}

// ==== Krovak ===========================================================================================

namespace {

class KrovakFormula {
public:
    KrovakFormula() : k_(MakeKrovak()) {}
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        const Krovak& k = k_;
        const double s = k.e * std::sin(latRad);
        const double U = 2 * (std::atan(k.t0 * std::pow(std::tan(latRad / 2 + kQuarterPi), k.B) /
                                        std::pow((1 + s) / (1 - s), k.e * k.B / 2)) -
                              kQuarterPi);
        const double V = k.B * (kKrLam0Ferro - kKrFerro - lonRad);
        const double T =
            std::asin(std::cos(kKrAlphaC) * std::sin(U) + std::sin(kKrAlphaC) * std::cos(U) * std::cos(V));
        if (std::fabs(T - kHalfPi) < 1e-10) {
            // the apex of the oblique cone: the point of the cone's axis
            *eastingM = 0.0;
            *northingM = 0.0;
            return Finite(eastingM, northingM);
        }
        const double D = std::asin(std::cos(U) * std::sin(V) / std::cos(T));
        const double theta = k.n * D;
        const double r = k.r0 * std::pow(k.tanHalfP, k.n) / std::pow(std::tan(T / 2 + kQuarterPi), k.n);
        *eastingM = r * std::cos(theta);   // southing Xp
        *northingM = r * std::sin(theta);  // westing Yp
        return Finite(eastingM, northingM);
    }
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        const Krovak& k = k_;
        const double Xp = eastingM, Yp = northingM;
        const double r = std::sqrt(Xp * Xp + Yp * Yp);
        if (r < 1e-10) {
            *latRad = kKrApexLat;
            *lonRad = kKrApexLon;
            return Finite(latRad, lonRad);
        }
        const double theta = std::fabs(Xp) <= 1e-10 ? (Xp * Yp < 0 ? -kHalfPi : kHalfPi) : std::atan(Yp / Xp);
        const double D = theta / k.n;
        const double T = 2 * (std::atan(std::pow(k.r0 / r, 1 / k.n) * k.tanHalfP) - kQuarterPi);
        const double U =
            std::asin(std::cos(kKrAlphaC) * std::sin(T) - std::sin(kKrAlphaC) * std::cos(T) * std::cos(D));
        const double V = std::asin(std::cos(T) * std::sin(D) / std::cos(U));
        const double lam = kKrLam0Inverse - V / k.B;
        const double base = std::pow(k.t0, -1 / k.B) * std::pow(std::tan(U / 2 + kQuarterPi), 1 / k.B);
        double phi = U;
        for (int pass = 0; pass < kKrMaxPasses; ++pass) {
            const double s = k.e * std::sin(phi);
            const double next = 2 * (std::atan(base * std::pow((1 + s) / (1 - s), k.e / 2)) - kQuarterPi);
            const bool done = std::fabs(next - phi) <= kKrTol;
            phi = next;
            if (done) break;
        }
        *latRad = phi;
        *lonRad = lam;
        return Finite(latRad, lonRad);
    }

private:
    Krovak k_;
};

}  // namespace

int EllToKrovak(double latRad, double lonRad, double* eastingM, double* northingM) {
    return KrovakFormula().Forward(latRad, lonRad, eastingM, northingM);
}

int KrovakToEll(double eastingM, double northingM, double* latRad, double* lonRad) {
    return KrovakFormula().Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareKrovak() { return MakeKernel<KrovakFormula>(); }

// ==== oblique stereographic ==============================================================================

namespace {

class ObliqueStereographicFormula {
public:
    ObliqueStereographicFormula(double lam0, double phi0, double k0, double fe, double fn, double a, double b)
        : cs_(MakeConformalSphere(phi0, a, b)), lam0_(lam0), k0_(k0), fe_(fe), fn_(fn) {}
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        const ConformalSphere& cs = cs_;
        const double sp = std::sin(latRad);
        const double Sa = (1 + sp) / (1 - sp);
        const double Sb = (1 - cs.e * sp) / (1 + cs.e * sp);
        const double w = cs.c * std::pow(Sa * std::pow(Sb, cs.e), cs.n);
        const double sinChi = (w - 1) / (w + 1);
        const double cosChi = std::sqrt(std::max(0.0, 1 - sinChi * sinChi));
        const double dL = cs.n * (lonRad - lam0_);
        const double B = 1 + sinChi * cs.sinChi0 + cosChi * cs.cosChi0 * std::cos(dL);
        const double E = fe_ + 2 * cs.R * k0_ * cosChi * std::sin(dL) / B;
        const double N = fn_ + 2 * cs.R * k0_ * (sinChi * cs.cosChi0 - cosChi * cs.sinChi0 * std::cos(dL)) / B;
        if (!(B > 1e-15) || !std::isfinite(E) || !std::isfinite(N)) return Reject(eastingM, northingM);
        *eastingM = E;
        *northingM = N;
        return Finite(eastingM, northingM);
    }
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        if (k0_ < 0.001) return Reject(latRad, lonRad);
        const ConformalSphere& cs = cs_;
        // stereographic inverse on the conformal sphere
        const double x = (eastingM - fe_) / (2 * cs.R * k0_);
        const double y = (northingM - fn_) / (2 * cs.R * k0_);
        const double rho = std::hypot(x, y);
        double sinChi = cs.sinChi0, dL = 0.0;
        if (rho > 1e-15) {
            const double c = 2 * std::atan(rho);
            const double sc = std::sin(c), cc = std::cos(c);
            sinChi = cc * cs.sinChi0 + y * sc * cs.cosChi0 / rho;
            dL = std::atan2(x * sc, rho * cs.cosChi0 * cc - y * cs.sinChi0 * sc);
        }
        sinChi = std::clamp(sinChi, -1.0, 1.0);
        const double lam = dL / cs.n + lam0_;
        // conformal latitude back to the ellipsoid: the isometric latitude, then the usual fixed point
        if (std::fabs(sinChi) >= 1.0) {
            *latRad = sinChi > 0 ? kExactPi / 2 : -kExactPi / 2;
            *lonRad = lam;
            return Finite(latRad, lonRad);
        }
        const double psi = 0.5 * std::log((1 + sinChi) / (cs.c * (1 - sinChi))) / cs.n;
        double phi = 2 * std::atan(std::exp(psi)) - kExactPi / 2;
        for (int pass = 0; pass < kStereoMaxPasses; ++pass) {
            const double s = cs.e * std::sin(phi);
            const double next = 2 * std::atan(std::exp(psi) * std::pow((1 + s) / (1 - s), cs.e / 2)) - kExactPi / 2;
            const bool done = std::fabs(next - phi) < kStereoTol;
            phi = next;
            if (done) break;
        }
        *latRad = phi;
        *lonRad = lam;
        return Finite(latRad, lonRad);
    }

private:
    ConformalSphere cs_;
    double lam0_, k0_, fe_, fn_;
};

}  // namespace

int EllToObliqueStereographic(double latRad, double lonRad, double* eastingM, double* northingM,
                              double lam0Rad, double phi0Rad, double k0, double falseEastingM,
                              double falseNorthingM, double a, double b) {
    return ObliqueStereographicFormula(lam0Rad, phi0Rad, k0, falseEastingM, falseNorthingM, a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int ObliqueStereographicToEll(double eastingM, double northingM, double* latRad, double* lonRad,
                              double lam0Rad, double phi0Rad, double k0, double falseEastingM,
                              double falseNorthingM, double a, double b) {
    return ObliqueStereographicFormula(lam0Rad, phi0Rad, k0, falseEastingM, falseNorthingM, a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareObliqueStereographic(double lam0Rad, double phi0Rad, double k0, double falseEastingM,
                                      double falseNorthingM, double a, double b) {
    return MakeKernel<ObliqueStereographicFormula>(lam0Rad, phi0Rad, k0, falseEastingM, falseNorthingM, a, b);
}

// ==== Tunisia Mining Grid ==============================================================================

int EllToTunisiaMining(double latRad, double lonRad, double* eastingM, double* northingM) {
    const double phig = latRad * kTnRadToGrad;
    const double lamg = lonRad * kTnRadToGrad;
    *eastingM = ((lamg - kTnParis - kTnLamOrigin) * kTnInvLamStep + 270) * 1000;
    const double d = phig > kTnPhiOrigin ? kTnPhiStepNorth : kTnPhiStepSouth;
    *northingM = ((phig - kTnPhiOrigin) / d + 360) * 1000;
    return Finite(eastingM, northingM);
}

int TunisiaMiningToEll(double eastingM, double northingM, double* latRad, double* lonRad) {
    const double Ek = eastingM / 1000, Nk = northingM / 1000;
    const double d = Nk > 360 ? kTnPhiStepNorth : kTnPhiStepSouth;
    const double phig = (Nk - 360) * d + kTnPhiOrigin;
    const double lamg = (Ek - 270) * kTnLamStep + kTnLamOrigin + kTnParis;
    *latRad = phig * kTnGradToRad;
    *lonRad = lamg * kTnGradToRad;
    return Finite(latRad, lonRad);
}

// ==== prepared forms of the grids whose constants are fixed =================================================

namespace {

// A grid whose constants are all fixed: the formula pair with the system's false origin.
template <int (*Fwd)(double, double, double*, double*, double, double),
          int (*Inv)(double, double, double*, double*, double, double)>
class FixedGridFormula {
public:
    FixedGridFormula(double fe, double fn) : fe_(fe), fn_(fn) {}
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        return Fwd(latRad, lonRad, eastingM, northingM, fe_, fn_);
    }
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        return Inv(eastingM, northingM, latRad, lonRad, fe_, fn_);
    }

private:
    double fe_, fn_;
};

class TunisiaMiningFormula {
public:
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        return EllToTunisiaMining(latRad, lonRad, eastingM, northingM);
    }
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        return TunisiaMiningToEll(eastingM, northingM, latRad, lonRad);
    }
};

}  // namespace

KernelPtr PrepareSwiss(double falseEastingM, double falseNorthingM) {
    return MakeKernel<FixedGridFormula<EllToSwiss, SwissToEll>>(falseEastingM, falseNorthingM);
}

KernelPtr PrepareRD(double falseEastingM, double falseNorthingM) {
    return MakeKernel<FixedGridFormula<EllToRD, RDToEll>>(falseEastingM, falseNorthingM);
}

KernelPtr PrepareTunisiaMining() { return MakeKernel<TunisiaMiningFormula>(); }
