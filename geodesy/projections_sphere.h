// Projections computed on a sphere whose radius is chosen from the system's ellipsoid (unit
// Projectionssphere): Lambert azimuthal equal area (code 1000, and code 36 on a sphere), Lambert
// cylindrical equal area in the normal aspect (code 1001) and the Arden-Close projection (code 1003).
//
// Calling convention of the projection dispatch (see projections_conformal.h). Each returns kProjOk,
// or kProjRejected with both outputs 0.0 when no sphere radius can be formed (a radius choice of 1 to
// 3 on impossible axes, or a default radius that is not positive).
#pragma once

#include "geodesy/projections_conformal.h"

// Radius choice: 1 mean radius, 2 and 3 authalic radius, anything else the caller's default.
inline constexpr int kRadiusDefault = 0;
inline constexpr int kRadiusMean = 1;
inline constexpr int kRadiusAuthalic = 2;

// Returned by the radius functions when the axes allow no radius (an axis below 1e-10 m, or b > a).
inline constexpr double kNoRadius = 0.0;

// (2a + b) / 3 [m]; kNoRadius for impossible axes.
double MeanRadius(double a, double b);
// Radius of the sphere with the ellipsoid's surface area [m]; a when a = b; kNoRadius for impossible axes.
double AuthalicRadius(double a, double b);
// The radius of a call: by choice, else defaultRadiusM.
double SphereRadius(double defaultRadiusM, int radiusChoice, double a, double b);

// ---- Lambert azimuthal equal area on a sphere (Snyder) ----------------------------------------------
int EllToLAEASphere(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                    double phi1Rad, double falseEastingM, double falseNorthingM, double defaultRadiusM,
                    int radiusChoice, double a, double b);
int LAEASphereToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                    double phi1Rad, double falseEastingM, double falseNorthingM, double defaultRadiusM,
                    int radiusChoice, double a, double b);

// ---- Lambert cylindrical equal area on a sphere, normal aspect -------------------------------------
int EllToCEASphere(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                   double phi1Rad, double falseEastingM, double falseNorthingM, double defaultRadiusM,
                   int radiusChoice, double a, double b);
int CEASphereToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                   double phi1Rad, double falseEastingM, double falseNorthingM, double defaultRadiusM,
                   int radiusChoice, double a, double b);

// ---- Arden-Close: the mean of the Mercator and the cylindrical equal-area northings -----------------
int EllToArdenClose(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                    double falseEastingM, double falseNorthingM, double defaultRadiusM, int radiusChoice,
                    double a, double b);
int ArdenCloseToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                    double falseEastingM, double falseNorthingM, double defaultRadiusM, int radiusChoice,
                    double a, double b);

// ---- prepared forms (see projection_kernel.h): same parameters as the formulas after the point ----
KernelPtr PrepareLAEASphere(double lam0Rad, double phi1Rad, double falseEastingM, double falseNorthingM,
                            double defaultRadiusM, int radiusChoice, double a, double b);
KernelPtr PrepareCEASphere(double lam0Rad, double phi1Rad, double falseEastingM, double falseNorthingM,
                           double defaultRadiusM, int radiusChoice, double a, double b);
KernelPtr PrepareArdenClose(double lam0Rad, double falseEastingM, double falseNorthingM, double defaultRadiusM,
                            int radiusChoice, double a, double b);
