// Sphere projections (codes 1000, 1001, 1003) after Snyder, Map Projections: A Working Manual.
// The rounded constants (pi/4 = 0.7853981634, pi/2 = 1.5707963268, pi = 3.1415926536,
// 2 pi = 6.2831853072) are the program's own, on purpose.
// Arden-Close inverse: latitude by secant steps between the equal-area and the Mercator solutions,
// to 1e-10 rad, at most 102 passes.
// Refused (outputs 0.0, kProjRejected) rather than computed on a stand-in sphere of 1 m: a mean or
// authalic radius of impossible axes (an axis below 1e-10 m, or b > a). Refused as points without an
// image: the antipode of the azimuthal centre, planar points beyond its image circle (2R) and
// northings beyond the poles of the cylindrical equal-area projection.
#include "geodesy/projections_sphere.h"

#include <cmath>

#include "geodesy/formula_common.h"

namespace {

using namespace formula;  // the shared constants and refusal rule

constexpr double kTwoPi = 6.2831853072;
constexpr double kMinAxis = 1e-10;
constexpr long double kThirdL = 1.0L / 3.0L;

constexpr double kLaeaOriginTol = 1e-10;
constexpr double kPoleTol = 1e-8;
constexpr double kPoleOffset = 1e-10;
constexpr double kLatClamp = 1.5707963267;
constexpr double kSecantFlatTol = 1e-15;
constexpr double kSecantStepTol = 1e-10;
constexpr int kSecantMaxPasses = 102;

bool AxesUsable(double a, double b) { return a >= kMinAxis && b >= kMinAxis && a >= b; }

double WrapOnce(double dl) {
    if (dl > kPi) return dl - kTwoPi;
    if (dl < -kPi) return dl + kTwoPi;
    return dl;
}

double ClampLat(double phi) {
    if (phi >= kHalfPi) return kLatClamp;
    if (phi <= -kHalfPi) return -kLatClamp;
    return phi;
}

// Arden-Close: twice the northing on the unit sphere, minus twice the target.
double ArdenG(double phi, double y) { return std::sin(phi) + std::log(std::tan(phi / 2 + kQuarterPi)) - 2 * y; }

}  // namespace

double MeanRadius(double a, double b) {
    if (!AxesUsable(a, b)) return kNoRadius;
    return static_cast<double>((2.0L * a + b) * kThirdL);
}

double AuthalicRadius(double a, double b) {
    if (!AxesUsable(a, b)) return kNoRadius;
    if (a == b) return a;
    // sqrt((a^2 + (a b^2 / c) ln((a + c) / b)) / 2) with c = sqrt(a^2 - b^2); since (a + c)(a - c) = b^2
    // the logarithm is atanh(c / a), which keeps its precision for nearly spherical axes.
    const double c = std::sqrt(a * a - b * b);
    const double ln = std::atanh(c / a);
    return std::sqrt((a * a + (a * b * b / c) * ln) / 2);
}

double SphereRadius(double defaultRadiusM, int radiusChoice, double a, double b) {
    switch (radiusChoice) {
    case 1: return MeanRadius(a, b);
    case 2:
    case 3: return AuthalicRadius(a, b);
    default: return defaultRadiusM;
    }
}

// ==== Lambert azimuthal equal area ======================================================================

namespace {

class LaeaSphereFormula {
public:
    LaeaSphereFormula(double lam0, double phi1, double fe, double fn, double defaultRadius, int choice, double a,
                      double b)
        : lam0_(lam0), phi1_(phi1), fe_(fe), fn_(fn), R_(SphereRadius(defaultRadius, choice, a, b)),
          sinPhi1_(std::sin(phi1)), cosPhi1_(std::cos(phi1)) {}
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        const double R = R_;
        if (!(R > 0.0)) return Reject(eastingM, northingM);
        const double dl = lonRad - lam0_;
        const double denom = 1 + sinPhi1_ * std::sin(latRad) + cosPhi1_ * std::cos(latRad) * std::cos(dl);
        // the antipode of the centre has no image
        if (!(denom > 1e-15)) return Reject(eastingM, northingM);
        const double k = std::sqrt(2 / denom);
        *eastingM = fe_ + R * k * std::cos(latRad) * std::sin(dl);
        *northingM = fn_ + R * k * (cosPhi1_ * std::sin(latRad) - sinPhi1_ * std::cos(latRad) * std::cos(dl));
        return Finite(eastingM, northingM);
    }
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        const double R = R_;
        if (!(R > 0.0)) return Reject(latRad, lonRad);
        const double x = eastingM - fe_, y = northingM - fn_;
        const double rho = std::sqrt(x * x + y * y);
        if (rho < kLaeaOriginTol) {
            *latRad = phi1_;
            *lonRad = lam0_;
            return Finite(latRad, lonRad);
        }
        // beyond 2R lies nothing of the sphere
        if (rho > 2 * R * (1 + 1e-12)) return Reject(latRad, lonRad);
        const double c = 2 * std::asin(Clamp1(rho / (2 * R)));
        const double sc = std::sin(c), cc = std::cos(c);
        *latRad = std::asin(Clamp1(cc * sinPhi1_ + y * sc * cosPhi1_ / rho));
        *lonRad = lam0_ + std::atan2(x * sc, rho * cosPhi1_ * cc - y * sinPhi1_ * sc);
        return Finite(latRad, lonRad);
    }

private:
    double lam0_, phi1_, fe_, fn_, R_, sinPhi1_, cosPhi1_;
};

class CeaSphereFormula {
public:
    CeaSphereFormula(double lam0, double phi1, double fe, double fn, double defaultRadius, int choice, double a,
                     double b)
        : lam0_(lam0), fe_(fe), fn_(fn), R_(SphereRadius(defaultRadius, choice, a, b)), cosPhi1_(std::cos(phi1)) {}
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        const double R = R_;
        if (!(R > 0.0)) return Reject(eastingM, northingM);
        const double dl = WrapOnce(lonRad - lam0_);
        *eastingM = fe_ + R * cosPhi1_ * dl;
        *northingM = fn_ + R * std::sin(latRad) / cosPhi1_;
        return Finite(eastingM, northingM);
    }
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        const double R = R_;
        if (!(R > 0.0)) return Reject(latRad, lonRad);
        const double s = cosPhi1_ * (northingM - fn_) / R;
        // a northing beyond the pole's
        if (std::fabs(s) > 1 + 1e-12) return Reject(latRad, lonRad);
        *latRad = std::asin(Clamp1(s));
        *lonRad = lam0_ + (eastingM - fe_) / (R * cosPhi1_);
        return Finite(latRad, lonRad);
    }

private:
    double lam0_, fe_, fn_, R_, cosPhi1_;
};

class ArdenCloseFormula {
public:
    ArdenCloseFormula(double lam0, double fe, double fn, double defaultRadius, int choice, double a, double b)
        : lam0_(lam0), fe_(fe), fn_(fn), R_(SphereRadius(defaultRadius, choice, a, b)) {}
    int Forward(double latRad, double lonRad, double* eastingM, double* northingM) const {
        const double R = R_;
        if (!(R > 0.0)) return Reject(eastingM, northingM);
        const double dl = WrapOnce(lonRad - lam0_);
        double arg = latRad / 2 + kQuarterPi;
        if (std::fabs(latRad - kHalfPi) < kPoleTol) arg -= kPoleOffset;
        if (std::fabs(latRad + kHalfPi) < kPoleTol) arg += kPoleOffset;
        const double m = std::log(std::tan(arg));
        *eastingM = fe_ + R * dl;
        *northingM = fn_ + R * (m + std::sin(latRad)) / 2;
        return Finite(eastingM, northingM);
    }
    int Inverse(double eastingM, double northingM, double* latRad, double* lonRad) const {
        const double R = R_;
        if (!(R > 0.0)) return Reject(latRad, lonRad);
        const double y = (northingM - fn_) / R;
        const double lam = lam0_ + (eastingM - fe_) / R;
        double pa = y > 1 ? kHalfPi : (y < -1 ? -kHalfPi : std::asin(y));  // equal-area solution
        double pb = 2 * (std::atan(std::exp(y)) - kQuarterPi);              // Mercator solution
        if (pa > pb) std::swap(pa, pb);
        pa = ClampLat(pa);
        pb = ClampLat(pb);
        double ga = ArdenG(pa, y), gb = ArdenG(pb, y);
        double phi = pb;
        if ((ga < 0) == (gb < 0)) {
            phi = pb;
        } else {
            for (int pass = 0; pass < kSecantMaxPasses; ++pass) {
                if (std::fabs(gb - ga) < kSecantFlatTol) {
                    phi = pb;
                    break;
                }
                const double pn = ClampLat((gb * pa - ga * pb) / (gb - ga));
                if (std::fabs(pn - pb) < kSecantStepTol) {
                    phi = pn;
                    break;
                }
                pa = pb;
                ga = gb;
                pb = pn;
                gb = ArdenG(pb, y);
                phi = pb;
            }
        }
        *latRad = phi;
        *lonRad = lam;
        return Finite(latRad, lonRad);
    }

private:
    double lam0_, fe_, fn_, R_;
};

}  // namespace

int EllToLAEASphere(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                    double phi1Rad, double falseEastingM, double falseNorthingM, double defaultRadiusM,
                    int radiusChoice, double a, double b) {
    return LaeaSphereFormula(lam0Rad, phi1Rad, falseEastingM, falseNorthingM, defaultRadiusM, radiusChoice, a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int LAEASphereToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                    double phi1Rad, double falseEastingM, double falseNorthingM, double defaultRadiusM,
                    int radiusChoice, double a, double b) {
    return LaeaSphereFormula(lam0Rad, phi1Rad, falseEastingM, falseNorthingM, defaultRadiusM, radiusChoice, a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

int EllToCEASphere(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                   double phi1Rad, double falseEastingM, double falseNorthingM, double defaultRadiusM,
                   int radiusChoice, double a, double b) {
    return CeaSphereFormula(lam0Rad, phi1Rad, falseEastingM, falseNorthingM, defaultRadiusM, radiusChoice, a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int CEASphereToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                   double phi1Rad, double falseEastingM, double falseNorthingM, double defaultRadiusM,
                   int radiusChoice, double a, double b) {
    return CeaSphereFormula(lam0Rad, phi1Rad, falseEastingM, falseNorthingM, defaultRadiusM, radiusChoice, a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

int EllToArdenClose(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                    double falseEastingM, double falseNorthingM, double defaultRadiusM, int radiusChoice,
                    double a, double b) {
    return ArdenCloseFormula(lam0Rad, falseEastingM, falseNorthingM, defaultRadiusM, radiusChoice, a, b)
        .Forward(latRad, lonRad, eastingM, northingM);
}

int ArdenCloseToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                    double falseEastingM, double falseNorthingM, double defaultRadiusM, int radiusChoice,
                    double a, double b) {
    return ArdenCloseFormula(lam0Rad, falseEastingM, falseNorthingM, defaultRadiusM, radiusChoice, a, b)
        .Inverse(eastingM, northingM, latRad, lonRad);
}

KernelPtr PrepareLAEASphere(double lam0Rad, double phi1Rad, double falseEastingM, double falseNorthingM,
                            double defaultRadiusM, int radiusChoice, double a, double b) {
    return MakeKernel<LaeaSphereFormula>(lam0Rad, phi1Rad, falseEastingM, falseNorthingM, defaultRadiusM,
                                         radiusChoice, a, b);
}

KernelPtr PrepareCEASphere(double lam0Rad, double phi1Rad, double falseEastingM, double falseNorthingM,
                           double defaultRadiusM, int radiusChoice, double a, double b) {
    return MakeKernel<CeaSphereFormula>(lam0Rad, phi1Rad, falseEastingM, falseNorthingM, defaultRadiusM,
                                        radiusChoice, a, b);
}

KernelPtr PrepareArdenClose(double lam0Rad, double falseEastingM, double falseNorthingM, double defaultRadiusM,
                            int radiusChoice, double a, double b) {
    return MakeKernel<ArdenCloseFormula>(lam0Rad, falseEastingM, falseNorthingM, defaultRadiusM, radiusChoice, a, b);
}
