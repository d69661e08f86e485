// GEOTRANS wrappers: a prepared system builds its library module once, with the system's axis a, the
// flattening f = (a - b) / a and the projection parameters, and converts every point through it; the
// free functions build the same module for their one point and free it again, so no setting outlives
// the call. A set-up module's conversions only read its constants (the UPS module writes its
// hemisphere while converting: its conversions take a lock). The library reports failure by throwing
// CoordinateConversionException (which is not a std::exception); the wrappers turn it into a result
// code and never let it out. Outputs are 0.0 after every failure, and a non-finite result of the
// library counts as a failure.
//
// Where the library misses the millimetre or the point, the wrappers mend it (details below):
// -180 and +-90 degrees, which the degree factor puts a hair beyond the modules' ranges, pass as
// the limits themselves; the cylindrical equal-area module's image of the antimeridian is taken on
// the way back; the false origin is applied here, not by the modules; the series inverses of Bonne
// and sinusoidal are refined on their forward, the sinusoidal northing is the full meridian arc;
// polyconic, cylindrical equal area and the New Zealand Map Grid are the modules' own formulas
// written out here, their inverses brought onto their forwards; the transverse cylindrical
// equal-area coordinates come from rigorous formulas; a polar stereographic latitude of true scale
// at the pole is passed as the pole. Measured against PROJ and left as the library computes them:
// the meridian arc of polyconic and Bonne (up to 0.95 mm over a hemisphere, 1.3 mm for a Bonne map
// of the whole world) and Eckert IV's rounded constants (0.4222382, 1.3265004: the map is 2e-8
// smaller than the exact one, 0.18 m at the edge of the world).
#include "geodesy/projections_library.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>

#include "geodesy/formula_common.h"

// The library's headers include each other by bare file name.
#include "AlbersEqualAreaConic.h"
#include "AzimuthalEquidistant.h"
#include "Bonne.h"
#include "CoordinateConversionException.h"
#include "CoordinateType.h"
#include "CylindricalEqualArea.h"
#include "Eckert4.h"
#include "Eckert6.h"
#include "EquidistantCylindrical.h"
#include "GeodeticCoordinates.h"
#include "Gnomonic.h"
#include "MapProjectionCoordinates.h"
#include "MillerCylindrical.h"
#include "Mollweide.h"
#include "NZMG.h"
#include "Neys.h"
#include "Orthographic.h"
#include "PolarStereographic.h"
#include "Polyconic.h"
#include "Sinusoidal.h"
#include "TransverseCylindricalEqualArea.h"
#include "UPS.h"
#include "UPSCoordinates.h"
#include "VanDerGrinten.h"

using MSP::CCS::CoordinateConversionException;
using MSP::CCS::CoordinateType;
using MSP::CCS::GeodeticCoordinates;
using MSP::CCS::MapProjectionCoordinates;

namespace {

using formula::AuthalicQ;
using formula::Reject;

constexpr double kMinAxisM = 0.00001;

// New Zealand Map Grid: the library knows it on International 1924 only.
constexpr double kIntlA = 6378388.0;
constexpr double kIntlB = 6356911.94613;
constexpr double kNzmgAxisTolM = 0.002;

// Latitude of true scale of the polar stereographic module: the library refuses |phi| > pi/2, and
// a pole passed through the degree factor lies just beyond it. Within 1e-10 of the pole the library
// takes its closed pole formula; just outside that band its scale is a quotient of two vanishing
// terms and carries rounding errors of 0.2 to 0.6 m at 1000 km from the pole. A latitude of true
// scale closer than 1e-10 to the pole (or beyond it) is therefore passed as the pole itself.
constexpr double kPsLatLimit = 1.5707963266948965;  // pi/2 - 1e-10
constexpr double kPsPole = 1.5707963267948966;      // pi/2 as a double, which the library accepts

// The dispatch's degree factor (the reciprocal of 57.2957795128) puts -180 and +-90 degrees a hair
// beyond -pi and +-pi/2, where every module refuses the point: such a longitude or latitude is
// passed as the limit itself. Only values within kEdgeSlackRad beyond the limit move.
constexpr double kLibPi = 3.14159265358979323;  // the library's own pi
constexpr double kLibHalfPi = kLibPi / 2;
constexpr double kEdgeSlackRad = 1e-9;

double LibraryLatitude(double lat) {
    if (lat > kLibHalfPi && lat <= kLibHalfPi + kEdgeSlackRad) return kLibHalfPi;
    if (lat < -kLibHalfPi && lat >= -kLibHalfPi - kEdgeSlackRad) return -kLibHalfPi;
    return lat;
}

double LibraryLongitude(double lon) { return lon < -kLibPi && lon >= -kLibPi - kEdgeSlackRad ? -kLibPi : lon; }

// Cylindrical equal area: the module refuses eastings beyond its own image of the antimeridian,
// a k0 pi from the central meridian, and within a metre of it the refinement's longitude step
// crosses the antimeridian. A grid coordinate from kCeaEdgeBandM inside to kCeaEdgeSlackM beyond
// it (the image of +-180 degrees written to a tenth of a millimetre) takes its longitude straight
// from the easting, on the side of the easting.
constexpr double kCeaEdgeSlackM = 1e-3;
constexpr double kCeaEdgeBandM = 1.0;
// The inverse latitude's Newton steps on q: to 1e-15 rad, at most three (the series starts within
// 3e-10 rad); none where the cosine of the latitude is below kCeaPoleCos.
constexpr double kCeaTol = 1e-15;
constexpr int kCeaNewtonPasses = 3;
constexpr double kCeaPoleCos = 1e-9;

// A module's own grid coordinates of a point (no false origin); false when the library gives none
// or no finite pair. What the library throws passes through.
template <class Module>
bool ToGrid(Module& m, double lat, double lon, double* E, double* N) {
    GeodeticCoordinates g(CoordinateType::geodetic, lon, lat);
    std::unique_ptr<MapProjectionCoordinates> r(m.convertFromGeodetic(&g));
    if (!r || !std::isfinite(r->easting()) || !std::isfinite(r->northing())) return false;
    *E = r->easting();
    *N = r->northing();
    return true;
}

// The inverse of ToGrid, under the same rules.
template <class Module>
bool ToGeodetic(Module& m, double E, double N, double* lat, double* lon) {
    MapProjectionCoordinates c(CoordinateType::geodetic, E, N);
    std::unique_ptr<GeodeticCoordinates> r(m.convertToGeodetic(&c));
    if (!r || !std::isfinite(r->latitude()) || !std::isfinite(r->longitude())) return false;
    *lat = r->latitude();
    *lon = r->longitude();
    return true;
}

// A module of the usual constructor (a, f, projection parameters..., false easting, false northing),
// built with the false origin 0, 0: the wrappers apply it themselves (the library's Van der Grinten
// module drops its false northing on the equator and its false easting on the central meridian, and
// turns the false northing round south of the equator).
template <class Module, class... Params>
auto AtZeroOrigin(double a, Params... params) {
    return [=](double f) { return new Module(a, f, params..., 0.0, 0.0); };
}

// Inverse refinement for the modules whose own inverse is a truncated series while their forward is
// closed-form (polyconic, Bonne, cylindrical equal area, sinusoidal): the series leaves up to 1.5 mm
// (cylindrical equal area at 60 deg), and forward and inverse disagree by up to 0.8 mm. Newton steps on the
// module's own forward, with a finite-difference Jacobian, bring the inverse onto the forward.
constexpr double kRefineStepRad = 1e-7;
constexpr double kRefineTolM = 1e-6;
constexpr int kRefineMaxPasses = 4;

template <class Module>
bool ModuleForward(Module& m, double lat, double lon, double* E, double* N) {
    try {
        return ToGrid(m, lat, lon, E, N);
    } catch (...) {
        return false;
    }
}

// forward(lat, lon, &E, &N) -> false when the forward gives no point. Returns the distance [m] of the
// point's image from (E, N) when it is known, else infinity.
template <class Forward>
double RefineInverseBy(const Forward& forward, double E, double N, double* lat, double* lon) {
    // The module's pole is exact; next to it the forward's change with latitude vanishes and the
    // steps would only wander off the pole.
    if (std::fabs(*lat) >= kLibHalfPi) return HUGE_VAL;
    double la = *lat, lo = *lon, e, n;
    if (!forward(la, lo, &e, &n)) return HUGE_VAL;
    double best = std::hypot(e - E, n - N);
    for (int pass = 0; pass < kRefineMaxPasses && best > kRefineTolM; ++pass) {
        const double hLat = la > 0 ? -kRefineStepRad : kRefineStepRad;
        double e1, n1, e2, n2;
        if (!forward(la + hLat, lo, &e1, &n1) || !forward(la, lo + kRefineStepRad, &e2, &n2)) return best;
        const double a11 = (e1 - e) / hLat, a21 = (n1 - n) / hLat;
        const double a12 = (e2 - e) / kRefineStepRad, a22 = (n2 - n) / kRefineStepRad;
        const double det = a11 * a22 - a12 * a21;
        if (!(std::fabs(det) > 1e-6)) return best;  // no usable Jacobian (a pole)
        const double re = E - e, rn = N - n;
        const double nla = la + (a22 * re - a12 * rn) / det;
        const double nlo = lo + (a11 * rn - a21 * re) / det;
        double ne, nn;
        if (!forward(nla, nlo, &ne, &nn)) return best;
        const double res = std::hypot(ne - E, nn - N);
        if (!(res < best)) return best;
        la = nla;
        lo = nlo;
        e = ne;
        n = nn;
        best = res;
        *lat = la;
        *lon = lo;
    }
    return best;
}

template <class Module>
void RefineInverse(Module& m, double E, double N, double* lat, double* lon) {
    RefineInverseBy([&m](double la, double lo, double* e, double* n) { return ModuleForward(m, la, lo, e, n); }, E, N,
                    lat, lon);
}

// ---- rigorous transverse cylindrical equal area ------------------------------------------------------
constexpr double kAuthalicTol = 1e-15;
constexpr int kAuthalicMaxPasses = 10;

struct Ellipse {
    double a, e, e2, qP;
    double n, A, c[5], d[5];  // third flattening, rectifying radius, arc and footpoint series in n
};

Ellipse MakeEllipse(double a, double b) {
    Ellipse el{};
    el.a = a;
    el.e2 = (a * a - b * b) / (a * a);
    el.e = std::sqrt(el.e2);
    el.qP = 1 - (1 - el.e2) / (2 * el.e) * std::log((1 - el.e) / (1 + el.e));
    const double n = (a - b) / (a + b), n2 = n * n, n3 = n2 * n, n4 = n3 * n;
    el.n = n;
    el.A = a / (1 + n) * (1 + n2 / 4 + n4 / 64);
    // rectifying latitude mu = phi + sum c_k sin(2k phi) and back (Helmert's series; the terms in n^5
    // stay below 1e-13 rad)
    el.c[1] = -3 * n / 2 + 9 * n3 / 16;
    el.c[2] = 15 * n2 / 16 - 15 * n4 / 32;
    el.c[3] = -35 * n3 / 48;
    el.c[4] = 315 * n4 / 512;
    el.d[1] = 3 * n / 2 - 27 * n3 / 32;
    el.d[2] = 21 * n2 / 16 - 55 * n4 / 32;
    el.d[3] = 151 * n3 / 96;
    el.d[4] = 1097 * n4 / 512;
    return el;
}

double Authalic(double phi, const Ellipse& el) {
    return std::asin(std::fmax(-1.0, std::fmin(1.0, AuthalicQ(phi, el.e, el.e2) / el.qP)));
}

// Geodetic latitude of the authalic latitude beta: Newton on q(phi) = qP sin(beta).
double FromAuthalic(double beta, const Ellipse& el) {
    const double q = el.qP * std::sin(beta);
    double phi = beta + (el.e2 / 3) * std::sin(2 * beta);
    for (int pass = 0; pass < kAuthalicMaxPasses; ++pass) {
        const double s = std::sin(phi), c = std::cos(phi);
        if (std::fabs(c) < 1e-12) break;
        const double w = 1 - el.e2 * s * s;
        const double step =
            w * w / (2 * c) * (q / (1 - el.e2) - s / w + 1 / (2 * el.e) * std::log((1 - el.e * s) / (1 + el.e * s)));
        phi += step;
        if (std::fabs(step) < kAuthalicTol) break;
    }
    return phi;
}

double MeridianArc(double phi, const Ellipse& el) {
    double mu = phi;
    for (int k = 1; k <= 4; ++k) mu += el.c[k] * std::sin(2 * k * phi);
    return el.A * mu;
}

double Footpoint(double arc, const Ellipse& el) {
    const double mu = arc / el.A;
    double phi = mu;
    for (int k = 1; k <= 4; ++k) phi += el.d[k] * std::sin(2 * k * mu);
    return phi;
}

// The rigorous transverse cylindrical equal area of one system: the ellipse and the meridian arc of
// the origin computed once.
class TcRigorous {
public:
    TcRigorous(double lam0, double phi0, double k0, double fe, double fn, double a, double b)
        : ok_(b > 0 && a > b && k0 > 0), lam0_(lam0), k0_(k0), fe_(fe), fn_(fn) {
        if (!ok_) return;
        el_ = MakeEllipse(a, b);
        arc0_ = MeridianArc(phi0, el_);
    }
    bool FromGeodetic(double lat, double lon, double* E, double* N) const {
        if (!ok_) return false;
        const Ellipse& el = el_;
        const double k0 = k0_;
        const double dl = lon - lam0_;
        const double beta = Authalic(lat, el);
        const double betac = std::atan2(std::tan(beta), std::cos(dl));
        const double phic = FromAuthalic(betac, el);
        const double sc = std::sin(phic);
        const double x = el.a * std::cos(beta) * std::cos(phic) * std::sin(dl) /
                         (k0 * std::cos(betac) * std::sqrt(1 - el.e2 * sc * sc));
        const double y = k0 * (MeridianArc(phic, el) - arc0_);
        *E = fe_ + x;
        *N = fn_ + y;
        return std::isfinite(*E) && std::isfinite(*N);
    }
    bool ToGeodetic(double E, double N, double* lat, double* lon) const {
        if (!ok_) return false;
        const Ellipse& el = el_;
        const double k0 = k0_;
        const double x = E - fe_, y = N - fn_;
        const double phic = Footpoint(arc0_ + y / k0, el);
        const double betac = Authalic(phic, el);
        const double sc = std::sin(phic);
        const double s = k0 * x * std::cos(betac) * std::sqrt(1 - el.e2 * sc * sc) / (el.a * std::cos(phic));
        if (!(std::fabs(s) <= 1)) return false;
        const double betaP = -std::asin(s);
        const double beta = std::asin(std::cos(betaP) * std::sin(betac));
        *lat = FromAuthalic(beta, el);
        *lon = lam0_ - std::atan2(std::tan(betaP), std::cos(betac));
        return std::isfinite(*lat) && std::isfinite(*lon);
    }

private:
    bool ok_;
    Ellipse el_{};
    double lam0_, k0_, fe_, fn_, arc0_ = 0;
};

bool IsInternational1924(double a, double b) {
    return std::fabs(a - kIntlA) <= kNzmgAxisTolM && std::fabs(b - kIntlB) <= kNzmgAxisTolM;
}

double TrueScaleLatitude(double phi) {
    if (phi > kPsLatLimit) return kPsPole;
    if (phi < -kPsLatLimit) return -kPsPole;
    return phi;
}


// ---- the frame of every wrapper ---------------------------------------------------------------------
enum class LibInverse { Plain, Refined };

// One set-up module with the system's false origin. The module is built from make(f) with
// f = (a - b) / a when the axis allows; a module the library refuses stays empty. Per point: both
// outputs are 0.0 first; the axis and the point are checked before the library sees them; every
// refusal of the library becomes a result code, with both outputs 0.0.
template <class Module>
class LibraryFormula {
public:
    template <class Make>
    LibraryFormula(double a, double b, double fe, double fn, LibInverse inverse, Make make)
        : fe_(fe), fn_(fn), axisOk_(a > kMinAxisM), refine_(inverse == LibInverse::Refined) {
        if (!axisOk_) return;
        try {
            module_.reset(make((a - b) / a));
        } catch (CoordinateConversionException&) {
            module_.reset();
        } catch (...) {
            module_.reset();
        }
    }
    int Forward(double latIn, double lonIn, double* E, double* N) const {
        *E = 0.0;
        *N = 0.0;
        if (!axisOk_) return kLibAxisRejected;
        const double lat = LibraryLatitude(latIn), lon = LibraryLongitude(lonIn);
        if (!std::isfinite(lat) || !std::isfinite(lon)) return kLibPointError;
        if (!module_) return kLibParameterError;
        try {
            double e, n;
            if (!ToGrid(*module_, lat, lon, &e, &n)) return Reject(E, N, kLibPointError);
            *E = e + fe_;
            *N = n + fn_;
        } catch (CoordinateConversionException&) {
            return Reject(E, N, kLibPointError);
        } catch (...) {
            return Reject(E, N, kLibPointError);
        }
        return kProjOk;
    }
    // The library's inverse, for the refined modules followed by the refinement on the same module.
    int Inverse(double E, double N, double* lat, double* lon) const {
        *lat = 0.0;
        *lon = 0.0;
        if (!axisOk_) return kLibAxisRejected;
        if (!std::isfinite(E) || !std::isfinite(N)) return kLibPointError;
        if (!module_) return kLibParameterError;
        try {
            if (!ToGeodetic(*module_, E - fe_, N - fn_, lat, lon)) return Reject(lat, lon, kLibPointError);
            if (refine_) RefineInverse(*module_, E - fe_, N - fn_, lat, lon);
        } catch (CoordinateConversionException&) {
            return Reject(lat, lon, kLibPointError);
        } catch (...) {
            return Reject(lat, lon, kLibPointError);
        }
        return kProjOk;
    }

private:
    std::unique_ptr<Module> module_;
    double fe_, fn_;
    bool axisOk_, refine_;
};

// A module of the usual constructor, built at the zero false origin (see AtZeroOrigin).
template <class Module, class... Params>
LibraryFormula<Module> Library(double a, double b, double fe, double fn, LibInverse inverse, Params... params) {
    return LibraryFormula<Module>(a, b, fe, fn, inverse, AtZeroOrigin<Module>(a, params...));
}

// ---- the library's formulas computed here ----------------------------------------------------------
// Polyconic, cylindrical equal area and the New Zealand Map Grid: the module is built once to check
// the system as the library does, and the per-point work is the library's own formula, written out
// here with its constants, its checks and its order of operations, so that the results are the
// module's bit for bit; what each adds is said where it is done. (The module's conversions cost
// two allocations and, for a refused point, an exception each; its polyconic inverse takes hundreds
// to thousands of passes, and the New Zealand grid's complex arithmetic goes through functions that
// spill to memory.)

// Polyconic: the forward as the module computes it; the inverse is the module's iteration with
// Snyder's Newton step (Map Projections: A Working Manual, 18-17 to 18-21), its multiple angles from
// one sine-cosine pair, at most kPolyMaxPasses passes, then brought onto the forward by the
// refinement as before (its step alone leaves up to 0.08 mm low and far from the central meridian);
// a point it does not reach goes through the module as before. The module's range of grid coordinates is
// computed as its constructor computes it.
constexpr int kPolyMaxPasses = 60;
constexpr double kPolyTol = 1e-12;
constexpr double kPolyResidualM = 1e-4;
constexpr double kFortyOne = 41.0 * kLibPi / 180;

class PolyconicFormula {
public:
    PolyconicFormula(double lam0, double phi0, double fe, double fn, double a, double b)
        : fe_(fe), fn_(fn), a_(a), axisOk_(a > kMinAxisM) {
        if (!axisOk_) return;
        const double f = (a - b) / a;
        try {
            module_ = std::make_unique<MSP::CCS::Polyconic>(a, f, lam0, phi0, 0.0, 0.0);
            moduleOk_ = true;
        } catch (...) {
            return;
        }
        es2_ = 2 * f - f * f;
        const double es4 = es2_ * es2_, es6 = es4 * es2_;
        const double j = 45.0 * es6 / 1024.0, three_es4 = 3.0 * es4;
        c0_ = 1.0 - es2_ / 4.0 - three_es4 / 64.0 - 5.0 * es6 / 256.0;
        c1_ = 3.0 * es2_ / 8.0 + three_es4 / 32.0 + j;
        c2_ = 15.0 * es4 / 256.0 + j;
        c3_ = 35.0 * es6 / 3072.0;
        M0_ = Arc(phi0);
        lam0_ = lam0 > kLibPi ? lam0 - 2 * kLibPi : lam0;
        double e, nMax = 0, nMin = 0;
        const double edge = lam0_ > 0 ? lam0_ - kLibPi : (lam0_ < 0 ? lam0_ + kLibPi : kLibPi);
        Grid(kFortyOne, edge, &e, &nMax);
        Grid(-kFortyOne, edge, &e, &nMin);
        maxN_ = nMax;
        minN_ = nMin;
        maxE_ = lam0_ > 0 ? 19926189.0 : 20037509.0;
        minE_ = lam0_ < 0 ? -19926189.0 : -20037509.0;
    }
    int Forward(double latIn, double lonIn, double* E, double* N) const {
        *E = 0.0;
        *N = 0.0;
        const int rc = Usable(latIn, lonIn);
        if (rc != kProjOk) return rc;
        const double lat = LibraryLatitude(latIn), lon = LibraryLongitude(lonIn);
        if (lat < -kLibHalfPi || lat > kLibHalfPi || lon < -kLibPi || lon > 2 * kLibPi) return kLibPointError;
        double e, n;
        Grid(lat, lon, &e, &n);
        if (!std::isfinite(e) || !std::isfinite(n)) return Reject(E, N, kLibPointError);
        *E = e + fe_;
        *N = n + fn_;
        return kProjOk;
    }
    int Inverse(double E, double N, double* lat, double* lon) const {
        *lat = 0.0;
        *lon = 0.0;
        const int rc = Usable(E, N);
        if (rc != kProjOk) return rc;
        const double dx = E - fe_, dy = N - fn_;
        if (dx < minE_ || dx > maxE_ || dy < minN_ || dy > maxN_) return kLibPointError;
        const double a = a_;
        const double dxa = dx / a;
        double la, lo;
        if ((-M0_ - 1) < dy && dy < (-M0_ + 1)) {  // within a metre of the equator: the module's shortcut
            la = 0.0;
            lo = dxa + lam0_;
        } else {
            const double AA = (M0_ + dy) / a;
            const double BB = dxa * dxa + AA * AA;
            double phi = AA, CC = 0.0;
            for (int pass = 0; pass < kPolyMaxPasses; ++pass) {
                const double sp = std::sin(phi), cp = std::cos(phi);
                CC = std::sqrt(1.0 - es2_ * sp * sp) * (sp / cp);
                const double s2 = 2 * sp * cp, c2 = (cp - sp) * (cp + sp);
                const double s4 = 2 * s2 * c2, c4 = (c2 - s2) * (c2 + s2);
                const double s6 = s4 * c2 + c4 * s2, c6 = c4 * c2 - s4 * s2;
                const double Mn = a * (c0_ * phi - c1_ * s2 + c2_ * s4 - c3_ * s6);
                const double MnPrime = c0_ - 2.0 * c1_ * c2 + 4.0 * c2_ * c4 - 6.0 * c3_ * c6;
                const double Ma = Mn / a;
                const double AAMa = AA * Ma, Ma2BB = Ma * Ma + BB, AAminusMa = AA - Ma;
                // Snyder's derivative takes sin 2 phi where the module takes c1 sin 2 phi (the same
                // root, but the module's step shrinks only linearly, some thousand passes)
                const double delta = (AAMa * CC + AAminusMa - 0.5 * Ma2BB * CC) /
                                     (es2_ * s2 * (Ma2BB - 2.0 * AAMa) / 4.0 * CC +
                                      AAminusMa * (CC * MnPrime - 2.0 / s2) - MnPrime);
                phi -= delta;
                if (!(std::fabs(delta) > kPolyTol)) break;
            }
            la = std::fmax(-kLibHalfPi, std::fmin(kLibHalfPi, phi));
            const bool pole = (kLibHalfPi - 0.00001) < std::fabs(la) && std::fabs(la) < (kLibHalfPi + 0.00001);
            lo = pole || la == 0 ? lam0_ : std::asin(dxa * CC) / std::sin(la) + lam0_;
        }
        if (lo > kLibPi) lo -= 2 * kLibPi;
        if (lo < -kLibPi) lo += 2 * kLibPi;
        lo = std::fmax(-kLibPi, std::fmin(kLibPi, lo));
        if (!std::isfinite(la) || !std::isfinite(lo)) return Reject(lat, lon, kLibPointError);
        const double residual = RefineInverseBy(
            [this](double pla, double plo, double* e, double* n) {
                if (pla < -kLibHalfPi || pla > kLibHalfPi || plo < -kLibPi || plo > 2 * kLibPi) return false;
                Grid(pla, plo, e, n);
                return std::isfinite(*e) && std::isfinite(*n);
            },
            dx, dy, &la, &lo);
        // Far from the central meridian towards a pole Newton's step can run to another root, where
        // the module's slow step found the point: that point is the module's, as before.
        if (!(residual <= kPolyResidualM)) return ModuleInverse(dx, dy, lat, lon);
        *lat = la;
        *lon = lo;
        return kProjOk;
    }

private:
    int Usable(double in1, double in2) const {
        if (!axisOk_) return kLibAxisRejected;
        if (!std::isfinite(in1) || !std::isfinite(in2)) return kLibPointError;
        if (!moduleOk_) return kLibParameterError;
        return kProjOk;
    }
    // The module's own inverse and the refinement on its forward.
    int ModuleInverse(double dx, double dy, double* lat, double* lon) const {
        try {
            if (!ToGeodetic(*module_, dx, dy, lat, lon)) return Reject(lat, lon, kLibPointError);
            RefineInverse(*module_, dx, dy, lat, lon);
        } catch (...) {
            return Reject(lat, lon, kLibPointError);
        }
        return kProjOk;
    }
    double Arc(double phi) const {
        return a_ * (c0_ * phi - c1_ * std::sin(2.0 * phi) + c2_ * std::sin(4.0 * phi) - c3_ * std::sin(6.0 * phi));
    }
    // The module's forward without its false origin (lat, lon in its range).
    void Grid(double lat, double lon, double* E, double* N) const {
        double dlam = lon - lam0_;
        if (dlam > kLibPi) dlam -= 2 * kLibPi;
        if (dlam < -kLibPi) dlam += 2 * kLibPi;
        if (lat == 0.0) {
            *E = a_ * dlam;
            *N = -M0_;
            return;
        }
        const double slat = std::sin(lat);
        const double NN = a_ / std::sqrt(1.0 - es2_ * (slat * slat));
        const double NNoverT = NN / std::tan(lat);
        const double EE = dlam * slat;
        *E = NNoverT * std::sin(EE);
        *N = Arc(lat) - M0_ + NNoverT * (1.0 - std::cos(EE));
    }

    double fe_, fn_, a_;
    bool axisOk_, moduleOk_ = false;
    std::unique_ptr<MSP::CCS::Polyconic> module_;
    double es2_ = 0, c0_ = 0, c1_ = 0, c2_ = 0, c3_ = 0, M0_ = 0, lam0_ = 0;
    double minE_ = 0, maxE_ = 0, minN_ = 0, maxN_ = 0;
};

// Cylindrical equal area: the module's forward and inverse series; the inverse latitude then by
// Newton's method on q (where the refinement on the module's forward stood before: the series leaves
// up to 1.5 mm at 60 degrees); the module's image of the antimeridian taken on the way back.
class CylEqualAreaFormula {
public:
    CylEqualAreaFormula(double lam0, double phi1, double fe, double fn, double a, double b)
        : lam0In_(lam0), fe_(fe), fn_(fn), a_(a), axisOk_(a > kMinAxisM) {
        if (!axisOk_) return;
        const double f = (a - b) / a;
        try {
            MSP::CCS::CylindricalEqualArea check(a, f, lam0, phi1, 0.0, 0.0);
            moduleOk_ = true;
        } catch (...) {
            return;
        }
        es2_ = 2 * f - f * f;
        const double es4 = es2_ * es2_, es6 = es4 * es2_;
        es_ = std::sqrt(es2_);
        c0_ = es2_ / 3.0 + 31.0 * es4 / 180.0 + 517.0 * es6 / 5040.0;
        c1_ = 23.0 * es4 / 360.0 + 251.0 * es6 / 3780.0;
        c2_ = 761.0 * es6 / 45360.0;
        const double s1 = std::sin(phi1);
        k0_ = std::cos(phi1) / std::sqrt(1.0 - es2_ * s1 * s1);
        aK0_ = a * k0_;
        twoK0_ = 2.0 * k0_;
        lam0_ = lam0 > kLibPi ? lam0 - 2 * kLibPi : lam0;
        qp_ = Q(std::sin(kLibHalfPi));
        edge_ = aK0_ * kLibPi;
        // the module's range of grid coordinates, as its constructor finds it
        double e, n;
        if (lam0_ > 0) {
            Grid(kLibHalfPi, lam0_ - kLibPi - kLibPi / 180, &maxE_, &n);
            Grid(kLibHalfPi, lam0_ - kLibPi, &minE_, &n);
        } else if (lam0_ < 0) {
            Grid(kLibHalfPi, lam0_ + kLibPi, &maxE_, &n);
            Grid(kLibHalfPi, lam0_ + kLibPi + kLibPi / 180, &minE_, &n);
        } else {
            Grid(kLibHalfPi, kLibPi, &maxE_, &n);
            minE_ = -maxE_;
        }
        Grid(kLibHalfPi, kLibPi, &e, &deltaN_);
        deltaN_ = std::fabs(deltaN_);
    }
    int Forward(double latIn, double lonIn, double* E, double* N) const {
        *E = 0.0;
        *N = 0.0;
        const int rc = Usable(latIn, lonIn);
        if (rc != kProjOk) return rc;
        const double lat = LibraryLatitude(latIn), lon = LibraryLongitude(lonIn);
        if (lat < -kLibHalfPi || lat > kLibHalfPi || lon < -kLibPi || lon > 2 * kLibPi) return kLibPointError;
        double e, n;
        Grid(lat, lon, &e, &n);
        if (!std::isfinite(e) || !std::isfinite(n)) return Reject(E, N, kLibPointError);
        *E = e + fe_;
        *N = n + fn_;
        return kProjOk;
    }
    int Inverse(double E, double N, double* lat, double* lon) const {
        *lat = 0.0;
        *lon = 0.0;
        const int rc = Usable(E, N);
        if (rc != kProjOk) return rc;
        const double dx = E - fe_, dy = N - fn_;
        // The map is cylindrical: the latitude comes from the northing alone, the longitude from the
        // easting alone. From a metre inside to a millimetre beyond the antimeridian's image the
        // longitude is taken straight from the easting, on its side.
        const bool edge = std::fabs(dx) >= edge_ - kCeaEdgeBandM && std::fabs(dx) <= edge_ + kCeaEdgeSlackM;
        if ((!edge && (dx < minE_ || dx > maxE_)) || dy < -deltaN_ || dy > deltaN_) return kLibPointError;
        double la = Latitude(dy), lo;
        if (edge) {
            lo = lam0In_ + std::clamp(dx, -edge_, edge_) / aK0_;
        } else {
            lo = lam0_ + dx / aK0_;
            if (lo > kLibPi) lo -= 2 * kLibPi;
            if (lo < -kLibPi) lo += 2 * kLibPi;
            lo = std::fmax(-kLibPi, std::fmin(kLibPi, lo));
        }
        if (!std::isfinite(la) || !std::isfinite(lo)) return Reject(lat, lon, kLibPointError);
        *lat = la;
        *lon = lo;
        return kProjOk;
    }

private:
    int Usable(double in1, double in2) const {
        if (!axisOk_) return kLibAxisRejected;
        if (!std::isfinite(in1) || !std::isfinite(in2)) return kLibPointError;
        if (!moduleOk_) return kLibParameterError;
        return kProjOk;
    }
    double Q(double slat) const {
        const double x = es_ * slat;
        return (1.0 - es2_) * (slat / (1.0 - x * x) - (1.0 / (2.0 * es_)) * std::log((1.0 - x) / (1.0 + x)));
    }
    void Grid(double lat, double lon, double* E, double* N) const {
        double dlam = lon - lam0_;
        if (dlam > kLibPi) dlam -= 2 * kLibPi;
        if (dlam < -kLibPi) dlam += 2 * kLibPi;
        *E = aK0_ * dlam;
        *N = a_ * Q(std::sin(lat)) / twoK0_;
    }
    // The module's series from the authalic latitude, then Newton steps on q(phi) = 2 k0 y / a.
    double Latitude(double dy) const {
        double i = twoK0_ * dy / (a_ * qp_);
        i = std::fmax(-1.0, std::fmin(1.0, i));
        const double beta = std::asin(i);
        double s2, s4, s6;
        {
            const double s = std::sin(2 * beta), c = std::cos(2 * beta);
            s2 = s;
            s4 = 2 * s * c;
            s6 = s * (3 - 4 * s * s);
        }
        double phi = beta + c0_ * s2 + c1_ * s4 + c2_ * s6;
        phi = std::fmax(-kLibHalfPi, std::fmin(kLibHalfPi, phi));
        const double q = i * qp_;
        for (int pass = 0; pass < kCeaNewtonPasses; ++pass) {
            const double sp = std::sin(phi), cp = std::cos(phi);
            if (!(cp > kCeaPoleCos)) break;  // at the pole q no longer moves with the latitude
            const double w = 1 - es2_ * sp * sp;
            const double step = (q - Q(sp)) * w * w / (2 * (1 - es2_) * cp);
            phi += step;
            if (!(std::fabs(step) > kCeaTol)) break;
        }
        return phi;
    }

    double lam0In_, fe_, fn_, a_;
    bool axisOk_, moduleOk_ = false;
    double es_ = 0, es2_ = 0, c0_ = 0, c1_ = 0, c2_ = 0, k0_ = 0, aK0_ = 0, twoK0_ = 0, lam0_ = 0, qp_ = 0;
    double edge_ = 0, minE_ = 0, maxE_ = 0, deltaN_ = 0;
};

// New Zealand Map Grid: the module's polynomials (the grid's published coefficients) and its ranges.
constexpr double kNzA = 6378388.0;  // the module's International 1924 axis
constexpr double kNzMaxLat = -33.5 * kLibPi / 180.0, kNzMinLat = -48.5 * kLibPi / 180.0;
constexpr double kNzMaxLon = 180.0 * kLibPi / 180.0, kNzMinLon = 165.5 * kLibPi / 180.0;
constexpr double kNzOriginLat = -41.0;                 // degrees
constexpr double kNzOriginLon = 173.0 * kLibPi / 180.0;
constexpr double kNzFN = 6023150.0, kNzFE = 2510000.0;
constexpr double kNzMaxE = 3170000.0, kNzMaxN = 6900000.0, kNzMinE = 1810000.0, kNzMinN = 5160000.0;
constexpr double kNzA_[10] = {0.6399175073, -0.1358797613, 0.063294409, -0.02526853, 0.0117879,
                              -0.0055161,   0.0026906,     -0.001333,   0.00067,     -0.00034};
constexpr double kNzBr[6] = {0.7557853228, 0.249204646, -0.001541739, -0.10162907, -0.26623489, -0.6870983};
constexpr double kNzBi[6] = {0.0, 0.003371507, 0.041058560, 0.01727609, -0.36249218, -1.1651967};
constexpr double kNzCr[6] = {1.3231270439, -0.577245789, 0.508307513, -0.15094762, 1.01418179, 1.9660549};
constexpr double kNzCi[6] = {0.0, -0.007809598, -0.112208952, 0.18200602, 1.64497696, 2.5127645};
constexpr double kNzD[9] = {1.5627014243, 0.5185406398, -0.03333098, -0.1052906, -0.0368594,
                            0.007317,     0.01220,      0.00394,     -0.0013};

struct Cplx {
    double re, im;
};
inline Cplx Add(Cplx a, Cplx b) { return {a.re + b.re, a.im + b.im}; }
inline Cplx Mul(Cplx a, Cplx b) { return {a.re * b.re - a.im * b.im, a.im * b.re + a.re * b.im}; }
inline Cplx Div(Cplx a, Cplx b) {
    const double d = b.re * b.re + b.im * b.im;
    return {(a.re * b.re + a.im * b.im) / d, (a.im * b.re - a.re * b.im) / d};
}

class NzmgFormula {
public:
    NzmgFormula(double a, double b) : intl_(IsInternational1924(a, b)), axisOk_(a > kMinAxisM) {}
    int Forward(double latIn, double lonIn, double* E, double* N) const {
        if (!intl_) return Reject(E, N, kLibAxisRejected);
        *E = 0.0;
        *N = 0.0;
        if (!axisOk_) return kLibAxisRejected;
        const double lat = LibraryLatitude(latIn), lon = LibraryLongitude(lonIn);
        if (!std::isfinite(lat) || !std::isfinite(lon)) return kLibPointError;
        if (lat < kNzMinLat || lat > kNzMaxLat || lon < kNzMinLon || lon > kNzMaxLon) return kLibPointError;
        const double dphi = (lat * (180.0 / kLibPi) - kNzOriginLat) * 3600.0 * 1.0e-5;
        double du = kNzA_[9];
        for (int n = 8; n >= 0; n--) du = du * dphi + kNzA_[n];
        du *= dphi;
        const Cplx zeta{du, lon - kNzOriginLon};
        Cplx z{kNzBr[5], kNzBi[5]};
        for (int n = 4; n >= 0; n--) z = Add(Cplx{kNzBr[n], kNzBi[n]}, Mul(z, zeta));
        z = Mul(z, zeta);
        const double e = (z.im * kNzA) + kNzFE, nn = (z.re * kNzA) + kNzFN;
        if (e < kNzMinE || e > kNzMaxE || nn < kNzMinN || nn > kNzMaxN) return kLibPointError;
        if (!std::isfinite(e) || !std::isfinite(nn)) return Reject(E, N, kLibPointError);
        *E = e + 0.0;
        *N = nn + 0.0;
        return kProjOk;
    }
    int Inverse(double E, double N, double* lat, double* lon) const {
        if (!intl_) return Reject(lat, lon, kLibAxisRejected);
        *lat = 0.0;
        *lon = 0.0;
        if (!axisOk_) return kLibAxisRejected;
        if (!std::isfinite(E) || !std::isfinite(N)) return kLibPointError;
        const double easting = E - 0.0, northing = N - 0.0;
        if (easting < kNzMinE || easting > kNzMaxE || northing < kNzMinN || northing > kNzMaxN) return kLibPointError;
        const Cplx z{(northing - kNzFN) / kNzA, (easting - kNzFE) / kNzA};
        Cplx zeta{kNzCr[5], kNzCi[5]};
        for (int n = 4; n >= 0; n--) zeta = Add(Cplx{kNzCr[n], kNzCi[n]}, Mul(zeta, z));
        zeta = Mul(zeta, z);
        for (int i = 0; i < 2; i++) {
            Cplx numer{5.0 * kNzBr[5], 5.0 * kNzBi[5]};
            Cplx denom{6.0 * kNzBr[5], 6.0 * kNzBi[5]};
            for (int n = 4; n >= 1; n--) {
                numer = Add(Cplx{n * kNzBr[n], n * kNzBi[n]}, Mul(numer, zeta));
                denom = Add(Cplx{(n + 1) * kNzBr[n], (n + 1) * kNzBi[n]}, Mul(denom, zeta));
            }
            const Cplx sq = Mul(zeta, zeta);
            numer = Add(z, Mul(numer, sq));
            denom = Add(Cplx{kNzBr[0], kNzBi[0]}, Mul(denom, zeta));
            zeta = Div(numer, denom);
        }
        double dphi = kNzD[8];
        for (int n = 7; n >= 0; n--) dphi = dphi * zeta.re + kNzD[n];
        dphi *= zeta.re;
        double la = kNzOriginLat + (dphi * 1.0e5 / 3600.0);
        la *= kLibPi / 180.0;
        double lo = kNzOriginLon + zeta.im;
        if ((lo > kLibPi) && (lo - kLibPi < 1.0e-6)) lo = kLibPi;
        if (la < kNzMinLat || la > kNzMaxLat || lo < kNzMinLon || lo > kNzMaxLon) return kLibPointError;
        if (!std::isfinite(la) || !std::isfinite(lo)) return Reject(lat, lon, kLibPointError);
        *lat = la;
        *lon = lo;
        return kProjOk;
    }

private:
    bool intl_, axisOk_;
};

// Transverse cylindrical equal area: the library module checks the parameters and the point (its
// results and refusals stay), but its meridian arc and latitude series leave up to 1.7 mm along the
// central meridian 10 to 20 deg from the origin. The coordinates themselves come from the rigorous
// formulas (Snyder, Map Projections: A Working Manual, chapter 10) with exact auxiliary latitudes.
class TransCylEqualAreaFormula {
public:
    TransCylEqualAreaFormula(double lam0, double phi0, double k0, double fe, double fn, double a, double b)
        : lib_(a, b, fe, fn, LibInverse::Plain,
               [=](double f) { return new MSP::CCS::TransverseCylindricalEqualArea(a, f, lam0, phi0, 0.0, 0.0, k0); }),
          tc_(lam0, phi0, k0, fe, fn, a, b) {}
    int Forward(double latRad, double lonRad, double* E, double* N) const {
        const int rc = lib_.Forward(latRad, lonRad, E, N);
        if (rc != kProjOk) return rc;
        if (!tc_.FromGeodetic(latRad, lonRad, E, N)) return Reject(E, N, kLibPointError);
        return kProjOk;
    }
    int Inverse(double E, double N, double* lat, double* lon) const {
        const int rc = lib_.Inverse(E, N, lat, lon);
        if (rc != kProjOk) return rc;
        if (!tc_.ToGeodetic(E, N, lat, lon)) return Reject(lat, lon, kLibPointError);
        return kProjOk;
    }

private:
    LibraryFormula<MSP::CCS::TransverseCylindricalEqualArea> lib_;
    TcRigorous tc_;
};

// Universal polar stereographic: the module writes its hemisphere into itself while converting, so
// its conversions are serialised by a lock. The forward also gives the hemisphere letter; the
// inverse takes the letter it was prepared with.
class UpsFormula {
public:
    UpsFormula(char hemisphere, double a, double b) : hemisphere_(hemisphere), axisOk_(a > kMinAxisM) {
        if (!axisOk_) return;
        try {
            module_ = std::make_unique<MSP::CCS::UPS>(a, (a - b) / a);
        } catch (...) {
            module_.reset();
        }
    }
    int Forward(double latRad, double lonRad, double* E, double* N) const {
        return ForwardWithHemisphere(latRad, lonRad, E, N, nullptr);
    }
    int ForwardWithHemisphere(double latIn, double lonIn, double* E, double* N, char* hemisphere) const {
        *E = 0.0;
        *N = 0.0;
        if (!axisOk_) return kLibAxisRejected;
        const double lat = LibraryLatitude(latIn), lon = LibraryLongitude(lonIn);
        if (!std::isfinite(lat) || !std::isfinite(lon)) return kLibPointError;
        if (!module_) return kLibParameterError;
        try {
            GeodeticCoordinates g(CoordinateType::geodetic, lon, lat);
            std::unique_ptr<MSP::CCS::UPSCoordinates> r;
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                r.reset(module_->convertFromGeodetic(&g));
            }
            if (!r || !std::isfinite(r->easting()) || !std::isfinite(r->northing())) return Reject(E, N, kLibPointError);
            *E = r->easting();
            *N = r->northing();
            if (hemisphere) *hemisphere = r->hemisphere();
        } catch (...) {
            return Reject(E, N, kLibPointError);
        }
        return kProjOk;
    }
    int Inverse(double E, double N, double* lat, double* lon) const {
        *lat = 0.0;
        *lon = 0.0;
        if (!axisOk_) return kLibAxisRejected;
        if (!std::isfinite(E) || !std::isfinite(N)) return kLibPointError;
        if (!module_) return kLibParameterError;
        try {
            MSP::CCS::UPSCoordinates u(CoordinateType::universalPolarStereographic, hemisphere_, E, N);
            std::unique_ptr<GeodeticCoordinates> r;
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                r.reset(module_->convertToGeodetic(&u));
            }
            if (!r || !std::isfinite(r->latitude()) || !std::isfinite(r->longitude()))
                return Reject(lat, lon, kLibPointError);
            *lat = r->latitude();
            *lon = r->longitude();
        } catch (...) {
            return Reject(lat, lon, kLibPointError);
        }
        return kProjOk;
    }

private:
    char hemisphere_;
    bool axisOk_;
    std::unique_ptr<MSP::CCS::UPS> module_;
    mutable std::mutex mutex_;
};

}  // namespace

using namespace MSP::CCS;  // the module classes

int EllToPolyconic(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phi0Rad,
                   double falseEastingM, double falseNorthingM, double a, double b) {
    return PolyconicFormula(lam0Rad, phi0Rad, falseEastingM, falseNorthingM, a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int PolyconicToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phi0Rad,
                   double falseEastingM, double falseNorthingM, double a, double b) {
    return PolyconicFormula(lam0Rad, phi0Rad, falseEastingM, falseNorthingM, a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PreparePolyconic(double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a,
                           double b) {
    return MakeKernel<PolyconicFormula>(lam0Rad, phi0Rad, falseEastingM, falseNorthingM, a, b);
}

int EllToAlbers(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phi0Rad, double phi1Rad, double phi2Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<AlbersEqualAreaConic>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad, phi0Rad, phi1Rad, phi2Rad)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int AlbersToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phi0Rad, double phi1Rad, double phi2Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<AlbersEqualAreaConic>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad, phi0Rad, phi1Rad, phi2Rad)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareAlbers(double lam0Rad, double phi0Rad, double phi1Rad, double phi2Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return MakeKernel<LibraryFormula<AlbersEqualAreaConic>>(
        Library<AlbersEqualAreaConic>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad, phi0Rad, phi1Rad, phi2Rad));
}

int EllToBonne(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<Bonne>(a, b, falseEastingM, falseNorthingM, LibInverse::Refined, lam0Rad, phi0Rad)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int BonneToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<Bonne>(a, b, falseEastingM, falseNorthingM, LibInverse::Refined, lam0Rad, phi0Rad)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareBonne(double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return MakeKernel<LibraryFormula<Bonne>>(
        Library<Bonne>(a, b, falseEastingM, falseNorthingM, LibInverse::Refined, lam0Rad, phi0Rad));
}

int EllToCylEqualArea(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                      double phi1Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return CylEqualAreaFormula(lam0Rad, phi1Rad, falseEastingM, falseNorthingM, a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int CylEqualAreaToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                      double phi1Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return CylEqualAreaFormula(lam0Rad, phi1Rad, falseEastingM, falseNorthingM, a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareCylEqualArea(double lam0Rad, double phi1Rad, double falseEastingM, double falseNorthingM, double a,
                              double b) {
    return MakeKernel<CylEqualAreaFormula>(lam0Rad, phi1Rad, falseEastingM, falseNorthingM, a, b);
}

int EllToNeys(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phi0Rad, double phi1Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<Neys>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad, phi0Rad, phi1Rad)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int NeysToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phi0Rad, double phi1Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<Neys>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad, phi0Rad, phi1Rad)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareNeys(double lam0Rad, double phi0Rad, double phi1Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return MakeKernel<LibraryFormula<Neys>>(
        Library<Neys>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad, phi0Rad, phi1Rad));
}

// Sinusoidal: the module's easting and checks; the northing is the meridian arc (Helmert's series,
// below a micrometre), where the module's shorter series missed PROJ by 1 mm at 70 degrees; the
// module's inverse then brought onto this forward by the refinement.
class SinusoidalFormula {
public:
    SinusoidalFormula(double lam0, double fe, double fn, double a, double b)
        : lib_(Library<Sinusoidal>(a, b, fe, fn, LibInverse::Plain, lam0)), fn_(fn), el_(MakeEllipse(a, b)) {}
    int Forward(double latIn, double lonIn, double* E, double* N) const {
        const int rc = lib_.Forward(latIn, lonIn, E, N);
        if (rc != kProjOk) return rc;
        const double n = MeridianArc(LibraryLatitude(latIn), el_) + fn_;
        if (!std::isfinite(n)) return Reject(E, N, kLibPointError);
        *N = n;
        return kProjOk;
    }
    int Inverse(double E, double N, double* lat, double* lon) const {
        const int rc = lib_.Inverse(E, N, lat, lon);
        if (rc != kProjOk) return rc;
        RefineInverseBy([this](double la, double lo, double* e, double* n) { return Forward(la, lo, e, n) == kProjOk; },
                        E, N, lat, lon);
        return kProjOk;
    }

private:
    LibraryFormula<Sinusoidal> lib_;
    double fn_;
    Ellipse el_;
};

int EllToSinusoidal(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return SinusoidalFormula(lam0Rad, falseEastingM, falseNorthingM, a, b).Forward(latRad, lonRad, eastingM, northingM);
}

int SinusoidalToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return SinusoidalFormula(lam0Rad, falseEastingM, falseNorthingM, a, b).Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareSinusoidal(double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return MakeKernel<SinusoidalFormula>(lam0Rad, falseEastingM, falseNorthingM, a, b);
}

int EllToTransCylEqualArea(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                           double phi0Rad, double k0, double falseEastingM, double falseNorthingM, double a, double b) {
    return TransCylEqualAreaFormula(lam0Rad, phi0Rad, k0, falseEastingM, falseNorthingM, a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int TransCylEqualAreaToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                           double phi0Rad, double k0, double falseEastingM, double falseNorthingM, double a, double b) {
    return TransCylEqualAreaFormula(lam0Rad, phi0Rad, k0, falseEastingM, falseNorthingM, a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareTransCylEqualArea(double lam0Rad, double phi0Rad, double k0, double falseEastingM,
                                   double falseNorthingM, double a, double b) {
    return MakeKernel<TransCylEqualAreaFormula>(lam0Rad, phi0Rad, k0, falseEastingM, falseNorthingM, a, b);
}

int EllToAzEquidistant(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<AzimuthalEquidistant>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad, phi0Rad)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int AzEquidistantToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<AzimuthalEquidistant>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad, phi0Rad)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareAzEquidistant(double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return MakeKernel<LibraryFormula<AzimuthalEquidistant>>(
        Library<AzimuthalEquidistant>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad, phi0Rad));
}

int EllToEquidistantCyl(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phi1Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<EquidistantCylindrical>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad, phi1Rad)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int EquidistantCylToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phi1Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<EquidistantCylindrical>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad, phi1Rad)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareEquidistantCyl(double lam0Rad, double phi1Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return MakeKernel<LibraryFormula<EquidistantCylindrical>>(
        Library<EquidistantCylindrical>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad, phi1Rad));
}

int EllToEckertIV(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<Eckert4>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int EckertIVToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<Eckert4>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareEckertIV(double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return MakeKernel<LibraryFormula<Eckert4>>(
        Library<Eckert4>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad));
}

int EllToEckertVI(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<Eckert6>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int EckertVIToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<Eckert6>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareEckertVI(double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return MakeKernel<LibraryFormula<Eckert6>>(
        Library<Eckert6>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad));
}

int EllToGnomonic(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<Gnomonic>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad, phi0Rad)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int GnomonicToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<Gnomonic>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad, phi0Rad)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareGnomonic(double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return MakeKernel<LibraryFormula<Gnomonic>>(
        Library<Gnomonic>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad, phi0Rad));
}

int EllToVanDerGrinten(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<VanDerGrinten>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int VanDerGrintenToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<VanDerGrinten>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareVanDerGrinten(double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return MakeKernel<LibraryFormula<VanDerGrinten>>(
        Library<VanDerGrinten>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad));
}

int EllToMiller(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<MillerCylindrical>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int MillerToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<MillerCylindrical>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareMiller(double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return MakeKernel<LibraryFormula<MillerCylindrical>>(
        Library<MillerCylindrical>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad));
}

int EllToMollweide(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<Mollweide>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int MollweideToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<Mollweide>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareMollweide(double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return MakeKernel<LibraryFormula<Mollweide>>(
        Library<Mollweide>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad));
}

int EllToOrthographic(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<Orthographic>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad, phi0Rad)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int OrthographicToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<Orthographic>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad, phi0Rad)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareOrthographic(double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b) {
    return MakeKernel<LibraryFormula<Orthographic>>(
        Library<Orthographic>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad, phi0Rad));
}

// ---- New Zealand Map Grid --------------------------------------------------------------------------

int EllToNZMG(double latRad, double lonRad, double* eastingM, double* northingM, double a, double b) {
    return NzmgFormula(a, b).Forward(latRad, lonRad, eastingM, northingM);
}

int NZMGToEll(double eastingM, double northingM, double* latRad, double* lonRad, double a, double b) {
    return NzmgFormula(a, b).Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareNZMG(double a, double b) { return MakeKernel<NzmgFormula>(a, b); }

// ---- polar stereographic ---------------------------------------------------------------------------

int EllToPolarStereo(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phiTsRad,
                     double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<PolarStereographic>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad,
                                       TrueScaleLatitude(phiTsRad))
        .Forward(latRad, lonRad, eastingM, northingM);
}

int PolarStereoToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phiTsRad,
                     double falseEastingM, double falseNorthingM, double a, double b) {
    return Library<PolarStereographic>(a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad,
                                       TrueScaleLatitude(phiTsRad))
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PreparePolarStereo(double lam0Rad, double phiTsRad, double falseEastingM, double falseNorthingM, double a,
                             double b) {
    return MakeKernel<LibraryFormula<PolarStereographic>>(Library<PolarStereographic>(
        a, b, falseEastingM, falseNorthingM, LibInverse::Plain, lam0Rad, TrueScaleLatitude(phiTsRad)));
}

// ---- universal polar stereographic -------------------------------------------------------------------

int EllToUPS(double latRad, double lonRad, double* eastingM, double* northingM, char* hemisphere, double a, double b) {
    return UpsFormula('N', a, b).ForwardWithHemisphere(latRad, lonRad, eastingM, northingM, hemisphere);
}

int UPSToEll(double eastingM, double northingM, double* latRad, double* lonRad, char hemisphere, double a, double b) {
    return UpsFormula(hemisphere, a, b).Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareUPS(char hemisphere, double a, double b) { return MakeKernel<UpsFormula>(hemisphere, a, b); }
