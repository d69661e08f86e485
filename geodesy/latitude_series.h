// Series and small exact forms for the auxiliary latitudes, shared by the projection formulas: the
// conformal latitude's Fourier series in the third flattening n (to n^6, Karney 2011), their
// Clenshaw summation, tan(phi/2 + pi/4) with the program's rounded pi/4 without a tangent, and the
// latitude of an isometric latitude taken with that rounded pi/4.
#pragma once

#include <cmath>

#include "geodesy/formula_common.h"

namespace formula {

// ln(2.71828182845): the program's rounded e raised by a power is the exponential of this multiple.
inline const double kLnEuler = std::log(kEuler);

// Coefficients of the series phi = chi + sum c[k] sin(2 (k+1) chi), conformal to geodetic latitude.
inline void ConformalToGeodeticSeries(double n, double (&c)[6]) {
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n, n6 = n5 * n;
    c[0] = 2 * n - 2 * n2 / 3 - 2 * n3 + 116 * n4 / 45 + 26 * n5 / 45 - 2854 * n6 / 675;
    c[1] = 7 * n2 / 3 - 8 * n3 / 5 - 227 * n4 / 45 + 2704 * n5 / 315 + 2323 * n6 / 945;
    c[2] = 56 * n3 / 15 - 136 * n4 / 35 - 1262 * n5 / 105 + 73814 * n6 / 2835;
    c[3] = 4279 * n4 / 630 - 332 * n5 / 35 - 399572 * n6 / 14175;
    c[4] = 4174 * n5 / 315 - 144838 * n6 / 6237;
    c[5] = 601676 * n6 / 22275;
}

// sum c[k] sin(2 (k+1) x) from sin 2x and cos 2x (Clenshaw).
inline double ClenshawSin(const double (&c)[6], double sin2x, double cos2x) {
    const double t = 2 * cos2x;
    double b1 = 0, b2 = 0;
    for (int k = 5; k >= 0; --k) {
        const double b = t * b1 - b2 + c[k];
        b2 = b1;
        b1 = b;
    }
    return b1 * sin2x;
}

// The rounded pi/4's excess over pi/4 (2.05e-11 rad): tan(x + kQuarterPi) is tan(x + pi/4) turned
// by it, which the addition theorem gives without a tangent (tan of the excess equals it to 1e-33).
constexpr double kQuarterPiExcess = kQuarterPi - 0.78539816339744830962;

// tan(phi/2 + kQuarterPi) from sin phi and cos phi: tan(phi/2 + pi/4) = (1 + sin)/cos = cos/(1 - sin).
inline double TanHalfPlusQuarter(double s, double c) {
    const double t = s >= 0 ? (1 + s) / c : c / (1 - s);
    return (t + kQuarterPiExcess) / (1 - t * kQuarterPiExcess);
}

// The latitude of an isometric latitude: the phi with Isometric(phi) = psi, for one ellipsoid. The
// conformal latitude gd(psi) and its series in the third flattening give the latitude of the exact
// pi/4; the rounded pi/4 turns it by twice its excess, and by the ellipsoid's share of that turn
// (2 delta e'^2 cos^2, below 3e-13 rad). Exact to 1e-15 rad, where the fixed-point iteration it
// replaces needed five to eight passes of a power and two circular functions.
class IsometricInverse {
public:
    IsometricInverse() = default;
    explicit IsometricInverse(double e) : e2_(e * e) {
        const double r = std::sqrt(1 - e2_);
        ConformalToGeodeticSeries((1 - r) / (1 + r), cgb_);
        ep2_ = e2_ / (1 - e2_);
    }
    double Latitude(double psi) const {
        // the poles, as the iteration left them
        if (psi == HUGE_VAL) return 2.0 * std::atan(HUGE_VAL) - kHalfPi;
        if (psi == -HUGE_VAL) return -kHalfPi;
        const double E = std::exp(psi), iE = 1 / E;
        const double sh = 0.5 * (E - iE), ch = 0.5 * (E + iE);
        const double ich2 = 1 / (ch * ch);
        const double chi = std::atan(sh);
        const double sin2 = 2 * sh * ich2, cos2 = (1 - sh * sh) * ich2;
        const double d = ClenshawSin(cgb_, sin2, cos2);
        const double cos2u = ich2 - sin2 * d;  // cos^2 of chi + d to first order
        return chi + d - 2 * kQuarterPiExcess * (1 + ep2_ * cos2u);
    }

private:
    double e2_ = 0, ep2_ = 0;
    double cgb_[6] = {};
};

// sin and cos of 2 (atan X - kQuarterPi), the program's form of the latitude gd(ln X) on a sphere:
// gd(ln X) less twice the rounded pi/4's excess, by algebra (X > 0).
inline void SinCosOfRoundedGd(double X, double* s, double* c) {
    double su, cu;
    if (X > 1) {  // the reciprocal keeps X^2 from overflowing
        const double i = 1 / X, i2 = i * i, d = 1 / (1 + i2);
        su = (1 - i2) * d;
        cu = 2 * i * d;
    } else {
        const double X2 = X * X, d = 1 / (X2 + 1);
        su = (X2 - 1) * d;
        cu = 2 * X * d;
    }
    *s = su - 2 * kQuarterPiExcess * cu;
    *c = cu + 2 * kQuarterPiExcess * su;
}

}  // namespace formula
