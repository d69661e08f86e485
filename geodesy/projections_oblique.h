// Oblique and national grid projections: Belgian Lambert 1972 (code 7), Hotine oblique Mercator
// (codes 8 and 9), Hungarian EOV (10), Swiss grid (11), Dutch RD (12), Krovak (13), oblique
// stereographic (15) and the Tunisia Mining Grid (16).
//
// Calling convention of the projection dispatch (see projections_conformal.h): angles in radians,
// lengths in metres, the ellipsoid as its semi-axes a and b where the formula takes one. Each returns
// kProjOk, or kProjRejected with both outputs 0.0 when it refuses its parameters or the point.
// Codes 11, 12, 13 and 16 carry their ellipsoid inside the formula.
#pragma once

#include "geodesy/projections_conformal.h"

// ---- Belgian Lambert 1972, code 7 (EPSG 9803) -----------------------------------------------------
// The cone of the standard parallels 49 deg 50' and 51 deg 10' with the false origin at the pole, its
// constants derived from the ellipsoid (a, b). lam0Rad carries the Belgian 29.2985" rotation folded
// in. Refused: a < b.
int EllToBelgium72(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                   double falseEastingM, double falseNorthingM, double a, double b);
int Belgium72ToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                   double falseEastingM, double falseNorthingM, double a, double b);

// ---- Hotine oblique Mercator, codes 8 and 9 (EPSG 9815 / 9812) ------------------------------------
// variant 0 (code 8): u measured from the projection centre (variant B);
// variant 1 (code 9): u measured from the natural origin (variant A).
int EllToObliqueMercator(double latRad, double lonRad, double* eastingM, double* northingM, double lamcRad,
                         double phicRad, double kc, double alphacRad, double gammacRad, double falseEastingM,
                         double falseNorthingM, int variant, double a, double b);
int ObliqueMercatorToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lamcRad,
                         double phicRad, double kc, double alphacRad, double gammacRad, double falseEastingM,
                         double falseNorthingM, int variant, double a, double b);

// ---- Hungarian EOV, code 10 (oblique Mercator on the Gauss sphere) --------------------------------
// The sphere touches the ellipsoid (a, b) at 47 deg 08'39.8174" (EPSG's latitude of the projection
// centre); its constants follow from the ellipsoid. Refused: a < b.
int EllToEOV(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double k0,
             double falseEastingM, double falseNorthingM, double a, double b);
int EOVToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double k0,
             double falseEastingM, double falseNorthingM, double a, double b);

// ---- Swiss oblique cylindrical, code 11 (EPSG 9814, Bessel 1841 fixed) -----------------------------
int EllToSwiss(double latRad, double lonRad, double* eastingM, double* northingM, double falseEastingM,
               double falseNorthingM);
int SwissToEll(double eastingM, double northingM, double* latRad, double* lonRad, double falseEastingM,
               double falseNorthingM);

// ---- Dutch RD, code 12 (Bessel 1841 fixed) --------------------------------------------------------
// Forward by the published approximation polynomials, inverse by the rigorous double projection.
int EllToRD(double latRad, double lonRad, double* eastingM, double* northingM, double falseEastingM,
            double falseNorthingM);
int RDToEll(double eastingM, double northingM, double* latRad, double* lonRad, double falseEastingM,
            double falseNorthingM);

// ---- Krovak, code 13 (EPSG 9819, all parameters fixed) --------------------------------------------
// The easting field holds the southing Xp, the northing field the westing Yp.
int EllToKrovak(double latRad, double lonRad, double* eastingM, double* northingM);
int KrovakToEll(double eastingM, double northingM, double* latRad, double* lonRad);

// ---- Oblique stereographic, code 15 (EPSG 9809) ---------------------------------------------------
// Refused: k0 < 0.001 (inverse), a point at the antipode of the origin (forward).
int EllToObliqueStereographic(double latRad, double lonRad, double* eastingM, double* northingM,
                              double lam0Rad, double phi0Rad, double k0, double falseEastingM,
                              double falseNorthingM, double a, double b);
int ObliqueStereographicToEll(double eastingM, double northingM, double* latRad, double* lonRad,
                              double lam0Rad, double phi0Rad, double k0, double falseEastingM,
                              double falseNorthingM, double a, double b);

// ---- Tunisia Mining Grid, code 16 (EPSG 9816; kilometre grid in grads) ----------------------------
int EllToTunisiaMining(double latRad, double lonRad, double* eastingM, double* northingM);
int TunisiaMiningToEll(double eastingM, double northingM, double* latRad, double* lonRad);

// ---- prepared forms (see projection_kernel.h): same parameters as the formulas after the point ----
KernelPtr PrepareBelgium72(double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b);
KernelPtr PrepareObliqueMercator(double lamcRad, double phicRad, double kc, double alphacRad, double gammacRad,
                                 double falseEastingM, double falseNorthingM, int variant, double a, double b);
KernelPtr PrepareEOV(double lam0Rad, double k0, double falseEastingM, double falseNorthingM, double a, double b);
KernelPtr PrepareSwiss(double falseEastingM, double falseNorthingM);
KernelPtr PrepareRD(double falseEastingM, double falseNorthingM);
KernelPtr PrepareKrovak();
KernelPtr PrepareObliqueStereographic(double lam0Rad, double phi0Rad, double k0, double falseEastingM,
                                      double falseNorthingM, double a, double b);
KernelPtr PrepareTunisiaMining();
