// Azimuthal, polar stereographic and special projections: Lambert azimuthal equal area (code 36),
// polar stereographic variants A, B, C (37, 38, 39), Laborde oblique Mercator (40), Hotine oblique
// Mercator with variant and rotation switches (41) and through two points (42), Guam (45) and the
// modified azimuthal equidistant projection (46).
//
// Calling convention of the projection dispatch (see projections_conformal.h). Each returns kProjOk,
// or kProjRejected with both outputs 0.0 when it refuses its parameters or the point.
#pragma once

#include "geodesy/projections_conformal.h"

// ---- Lambert azimuthal equal area, code 36 (EPSG 9820) --------------------------------------------
// On a sphere (|a - b| < 1e-10) the spherical formulas with the radius a.
int EllToLAEA(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phi0Rad,
              double falseEastingM, double falseNorthingM, double a, double b);
int LAEAToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phi0Rad,
              double falseEastingM, double falseNorthingM, double a, double b);

// ---- polar stereographic, codes 37 to 39 (EPSG 9810, 9829, 9830) ------------------------------------
// originLat: +90 north pole, -90 south pole (only the sign counts); 0 is refused.
int EllToPolarStereoA(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                      double k0, double falseEastingM, double falseNorthingM, double originLat, double a, double b);
int PolarStereoAToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                      double k0, double falseEastingM, double falseNorthingM, double originLat, double a, double b);
int EllToPolarStereoB(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                      double phiFRad, double falseEastingM, double falseNorthingM, double originLat, double a,
                      double b);
int PolarStereoBToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                      double phiFRad, double falseEastingM, double falseNorthingM, double originLat, double a,
                      double b);
// Variant C: eastingFM / northingFM are the coordinates of the false origin (phiF, lam0).
int EllToPolarStereoC(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                      double phiFRad, double eastingFM, double northingFM, double originLat, double a, double b);
int PolarStereoCToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                      double phiFRad, double eastingFM, double northingFM, double originLat, double a, double b);

// ---- Laborde oblique Mercator, code 40 (EPSG 9813) ------------------------------------------------
int EllToLaborde(double latRad, double lonRad, double* eastingM, double* northingM, double lamcRad,
                 double phicRad, double kc, double alphacRad, double falseEastingM, double falseNorthingM, double a,
                 double b);
int LabordeToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lamcRad,
                 double phicRad, double kc, double alphacRad, double falseEastingM, double falseNorthingM, double a,
                 double b);

// ---- Hotine oblique Mercator with switches, code 41 (EPSG 9812 / 9815) -----------------------------
// unrotated != 0: the output is the unrotated (u, v) plus the false origin.
// variantA != 0: u from the natural origin (variant A); 0: from the projection centre (variant B).
int EllToHotineB(double latRad, double lonRad, double* eastingM, double* northingM, double lamcRad, double phicRad,
                 double kc, double alphacRad, double gammacRad, double falseEastingM, double falseNorthingM,
                 int unrotated, int variantA, double a, double b);
int HotineBToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lamcRad, double phicRad,
                 double kc, double alphacRad, double gammacRad, double falseEastingM, double falseNorthingM,
                 int unrotated, int variantA, double a, double b);

// ---- Hotine oblique Mercator, centre line through two points, code 42 --------------------------------
// unrotated != 0: the unrotated (u, v); 0: rotated through gamma0 with u from the centre.
int EllToHotineTwoPoint(double latRad, double lonRad, double* eastingM, double* northingM, double lam1Rad,
                        double phi1Rad, double lam2Rad, double phi2Rad, double phicRad, double kc,
                        double falseEastingM, double falseNorthingM, int unrotated, double a, double b);
int HotineTwoPointToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam1Rad,
                        double phi1Rad, double lam2Rad, double phi2Rad, double phicRad, double kc,
                        double falseEastingM, double falseNorthingM, int unrotated, double a, double b);

// ---- Guam projection, code 45 (EPSG 9831) ----------------------------------------------------------
int EllToGuam(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phi0Rad,
              double falseEastingM, double falseNorthingM, double a, double b);
int GuamToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phi0Rad,
              double falseEastingM, double falseNorthingM, double a, double b);

// ---- modified azimuthal equidistant, code 46 (EPSG 9832) --------------------------------------------
int EllToModAzEquidistant(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                          double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b);
int ModAzEquidistantToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                          double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b);

// ---- prepared forms (see projection_kernel.h): same parameters as the formulas after the point ----
// Polar stereographic B takes the latitude of origin of each direction (the dispatch truncates the
// inverse's to an integer).
KernelPtr PrepareLAEA(double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a,
                      double b);
KernelPtr PreparePolarStereoA(double lam0Rad, double k0, double falseEastingM, double falseNorthingM,
                              double originLat, double a, double b);
KernelPtr PreparePolarStereoB(double lam0Rad, double phiFRad, double falseEastingM, double falseNorthingM,
                              double originLatForward, double originLatInverse, double a, double b);
KernelPtr PreparePolarStereoC(double lam0Rad, double phiFRad, double eastingFM, double northingFM, double originLat,
                              double a, double b);
KernelPtr PrepareLaborde(double lamcRad, double phicRad, double kc, double alphacRad, double falseEastingM,
                         double falseNorthingM, double a, double b);
KernelPtr PrepareHotineB(double lamcRad, double phicRad, double kc, double alphacRad, double gammacRad,
                         double falseEastingM, double falseNorthingM, int unrotated, int variantA, double a, double b);
KernelPtr PrepareHotineTwoPoint(double lam1Rad, double phi1Rad, double lam2Rad, double phi2Rad, double phicRad,
                                double kc, double falseEastingM, double falseNorthingM, int unrotated, double a,
                                double b);
KernelPtr PrepareGuam(double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a,
                      double b);
KernelPtr PrepareModAzEquidistant(double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM,
                                  double a, double b);
