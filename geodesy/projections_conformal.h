// The conformal and near-conformal projections of the program's own formula unit ProjectionsEllipsoid:
// transverse Mercator (code 1), Mercator variants A and B (2, 3), Cassini-Soldner (4) and the Lambert
// conic family (5, 6, 43, 44).
//
// Calling convention shared by every formula of the projection dispatch:
//   forward  (latRad, lonRad, out eastingM, out northingM, parameters..., a, b)
//   inverse  (eastingM, northingM, out latRad, out lonRad, parameters..., a, b)
// Angles in radians, lengths in metres, the ellipsoid as its semi-axes a and b. Each returns
// kProjOk, or kProjRejected when it refuses its parameters or the point; a refusal sets both
// outputs to 0.0.
#pragma once

#include "geodesy/projection_kernel.h"

inline constexpr int kProjOk = 0;
inline constexpr int kProjRejected = -1;

// ---- transverse Mercator, code 1 -----------------------------------------------------------------
int EllToTM(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phi0Rad,
            double k0, double falseEastingM, double falseNorthingM, double a, double b);
int TMToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phi0Rad,
            double k0, double falseEastingM, double falseNorthingM, double a, double b);

// ---- Mercator variant A (code 2, scale factor) and variant B (code 3, standard parallel) ---------
int EllToMercatorA(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double k0,
                   double falseEastingM, double falseNorthingM, double a, double b);
int MercatorAToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double k0,
                   double falseEastingM, double falseNorthingM, double a, double b);
int EllToMercatorB(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                   double phi1Rad, double falseEastingM, double falseNorthingM, double a, double b);
int MercatorBToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                   double phi1Rad, double falseEastingM, double falseNorthingM, double a, double b);

// ---- Cassini-Soldner, code 4 ---------------------------------------------------------------------
int EllToCassini(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                 double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b);
int CassiniToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                 double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b);
// Meridian arc from the equator [m] (series in e'^2 to the eighth power) and its inverse.
double CassiniMeridianArc(double latRad, double a, double b);
double CassiniFootpointLatitude(double arcM, double a, double b);

// ---- Lambert conic conformal: 1SP (code 5), 2SP (6), near-conformal (43), west orientated (44) ---
int EllToLCC1SP(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phi0Rad,
                double k0, double falseEastingM, double falseNorthingM, double a, double b);
int LCC1SPToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phi0Rad,
                double k0, double falseEastingM, double falseNorthingM, double a, double b);
int EllToLCC2SP(double latRad, double lonRad, double* eastingM, double* northingM, double lamFRad, double phiFRad,
                double phi1Rad, double phi2Rad, double eastingFM, double northingFM, double a, double b);
int LCC2SPToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lamFRad, double phiFRad,
                double phi1Rad, double phi2Rad, double eastingFM, double northingFM, double a, double b);
int EllToLCCNearConformal(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                          double phi0Rad, double k0, double falseEastingM, double falseNorthingM, double a,
                          double b);
int LCCNearConformalToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                          double phi0Rad, double k0, double falseEastingM, double falseNorthingM, double a,
                          double b);
int EllToLCCWest(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phi0Rad,
                 double k0, double falseEastingM, double falseNorthingM, double a, double b);
int LCCWestToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phi0Rad,
                 double k0, double falseEastingM, double falseNorthingM, double a, double b);
// Geodetic latitude [rad] of an isometric latitude psi on the ellipsoid (a, b).
double LatitudeFromIsometric(double psi, double a, double b);

// ---- prepared forms: the constants of one system computed once, the per-point work left (see
// projection_kernel.h); same parameters as the formulas after the point, same results ----------
KernelPtr PrepareTM(double lam0Rad, double phi0Rad, double k0, double falseEastingM, double falseNorthingM, double a,
                    double b);
KernelPtr PrepareMercatorA(double lam0Rad, double k0, double falseEastingM, double falseNorthingM, double a, double b);
KernelPtr PrepareMercatorB(double lam0Rad, double phi1Rad, double falseEastingM, double falseNorthingM, double a,
                           double b);
KernelPtr PrepareCassini(double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a,
                         double b);
KernelPtr PrepareLCC1SP(double lam0Rad, double phi0Rad, double k0, double falseEastingM, double falseNorthingM,
                        double a, double b);
KernelPtr PrepareLCC2SP(double lamFRad, double phiFRad, double phi1Rad, double phi2Rad, double eastingFM,
                        double northingFM, double a, double b);
KernelPtr PrepareLCCNearConformal(double lam0Rad, double phi0Rad, double k0, double falseEastingM,
                                  double falseNorthingM, double a, double b);
KernelPtr PrepareLCCWest(double lam0Rad, double phi0Rad, double k0, double falseEastingM, double falseNorthingM,
                         double a, double b);
