// Projections computed by the GEOTRANS library (codes 17 to 35 and 2000 to 2008), unit Geotrans: one
// pair of thin wrappers per library module. Each call sets the module up with the system's
// semi-major axis, its flattening (a - b) / a and the projection parameters, and converts the one
// point at once.
//
// Calling convention of the projection dispatch (see projections_conformal.h): angles in radians,
// lengths in metres, the ellipsoid as its semi-axes a and b. Both outputs are 0.0 after any failure.
// Results:
//   kProjOk             the point is converted
//   kLibAxisRejected    a <= 0.00001 m, or (New Zealand Map Grid) not the International 1924 axes;
//                       the library is not called
//   kLibParameterError  the module refused the ellipsoid or the projection parameters
//   kLibPointError      the module refused the point (outside its range, or no finite result)
// The modules of codes 2000 to 2008 compute on a sphere that the library derives from a and f.
#pragma once

#include "geodesy/projections_conformal.h"

inline constexpr int kLibAxisRejected = 1;
inline constexpr int kLibParameterError = 2;
inline constexpr int kLibPointError = 4;

// ---- code 17 polyconic ---------------------------------------------------------------------------------
int EllToPolyconic(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                   double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b);
int PolyconicToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                   double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b);
// ---- code 18 Albers equal-area conic -------------------------------------------------------------------
int EllToAlbers(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phi0Rad,
                double phi1Rad, double phi2Rad, double falseEastingM, double falseNorthingM, double a, double b);
int AlbersToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phi0Rad,
                double phi1Rad, double phi2Rad, double falseEastingM, double falseNorthingM, double a, double b);
// ---- code 20 Bonne ------------------------------------------------------------------------------------
int EllToBonne(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phi0Rad,
               double falseEastingM, double falseNorthingM, double a, double b);
int BonneToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phi0Rad,
               double falseEastingM, double falseNorthingM, double a, double b);
// ---- code 21 cylindrical equal area (standard parallel phi1) ---------------------------------------------
int EllToCylEqualArea(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                      double phi1Rad, double falseEastingM, double falseNorthingM, double a, double b);
int CylEqualAreaToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                      double phi1Rad, double falseEastingM, double falseNorthingM, double a, double b);
// ---- code 29 Ney's modified Lambert conic (standard parallel phi1) --------------------------------------
int EllToNeys(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad, double phi0Rad,
              double phi1Rad, double falseEastingM, double falseNorthingM, double a, double b);
int NeysToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad, double phi0Rad,
              double phi1Rad, double falseEastingM, double falseNorthingM, double a, double b);
// ---- code 30 New Zealand Map Grid (International 1924 only) -----------------------------------------------
int EllToNZMG(double latRad, double lonRad, double* eastingM, double* northingM, double a, double b);
int NZMGToEll(double eastingM, double northingM, double* latRad, double* lonRad, double a, double b);
// ---- code 32 polar stereographic (lam0: longitude down from the pole; phiTs: latitude of true scale) --------
int EllToPolarStereo(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                     double phiTsRad, double falseEastingM, double falseNorthingM, double a, double b);
int PolarStereoToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                     double phiTsRad, double falseEastingM, double falseNorthingM, double a, double b);
// ---- code 33 sinusoidal --------------------------------------------------------------------------------------
int EllToSinusoidal(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                    double falseEastingM, double falseNorthingM, double a, double b);
int SinusoidalToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                    double falseEastingM, double falseNorthingM, double a, double b);
// ---- code 34 transverse cylindrical equal area --------------------------------------------------------------
int EllToTransCylEqualArea(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                           double phi0Rad, double k0, double falseEastingM, double falseNorthingM, double a,
                           double b);
int TransCylEqualAreaToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                           double phi0Rad, double k0, double falseEastingM, double falseNorthingM, double a,
                           double b);
// ---- code 35 universal polar stereographic ---------------------------------------------------------------
// The forward writes the hemisphere letter ('N' or 'S') when hemisphere is not null; the inverse takes it.
int EllToUPS(double latRad, double lonRad, double* eastingM, double* northingM, char* hemisphere, double a,
             double b);
int UPSToEll(double eastingM, double northingM, double* latRad, double* lonRad, char hemisphere, double a, double b);

// ---- codes 2000 to 2008: the library's sphere projections ---------------------------------------------------
int EllToAzEquidistant(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                       double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b);
int AzEquidistantToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                       double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b);
int EllToEquidistantCyl(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                        double phi1Rad, double falseEastingM, double falseNorthingM, double a, double b);
int EquidistantCylToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                        double phi1Rad, double falseEastingM, double falseNorthingM, double a, double b);
int EllToEckertIV(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                  double falseEastingM, double falseNorthingM, double a, double b);
int EckertIVToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                  double falseEastingM, double falseNorthingM, double a, double b);
int EllToEckertVI(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                  double falseEastingM, double falseNorthingM, double a, double b);
int EckertVIToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                  double falseEastingM, double falseNorthingM, double a, double b);
int EllToGnomonic(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                  double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b);
int GnomonicToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                  double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b);
int EllToVanDerGrinten(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                       double falseEastingM, double falseNorthingM, double a, double b);
int VanDerGrintenToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                       double falseEastingM, double falseNorthingM, double a, double b);
int EllToMiller(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                double falseEastingM, double falseNorthingM, double a, double b);
int MillerToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                double falseEastingM, double falseNorthingM, double a, double b);
int EllToMollweide(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                   double falseEastingM, double falseNorthingM, double a, double b);
int MollweideToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                   double falseEastingM, double falseNorthingM, double a, double b);
int EllToOrthographic(double latRad, double lonRad, double* eastingM, double* northingM, double lam0Rad,
                      double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b);
int OrthographicToEll(double eastingM, double northingM, double* latRad, double* lonRad, double lam0Rad,
                      double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b);

// ---- prepared forms (see projection_kernel.h): the module built once; same parameters as the
// formulas after the point. UPS: the hemisphere letter of the inverse ('N' or 'S').
KernelPtr PreparePolyconic(double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a,
                           double b);
KernelPtr PrepareAlbers(double lam0Rad, double phi0Rad, double phi1Rad, double phi2Rad, double falseEastingM,
                        double falseNorthingM, double a, double b);
KernelPtr PrepareBonne(double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a, double b);
KernelPtr PrepareCylEqualArea(double lam0Rad, double phi1Rad, double falseEastingM, double falseNorthingM, double a,
                              double b);
KernelPtr PrepareNeys(double lam0Rad, double phi0Rad, double phi1Rad, double falseEastingM, double falseNorthingM,
                      double a, double b);
KernelPtr PrepareNZMG(double a, double b);
KernelPtr PreparePolarStereo(double lam0Rad, double phiTsRad, double falseEastingM, double falseNorthingM, double a,
                             double b);
KernelPtr PrepareSinusoidal(double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b);
KernelPtr PrepareTransCylEqualArea(double lam0Rad, double phi0Rad, double k0, double falseEastingM,
                                   double falseNorthingM, double a, double b);
KernelPtr PrepareUPS(char hemisphere, double a, double b);
KernelPtr PrepareAzEquidistant(double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a,
                               double b);
KernelPtr PrepareEquidistantCyl(double lam0Rad, double phi1Rad, double falseEastingM, double falseNorthingM, double a,
                                double b);
KernelPtr PrepareEckertIV(double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b);
KernelPtr PrepareEckertVI(double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b);
KernelPtr PrepareGnomonic(double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a,
                          double b);
KernelPtr PrepareVanDerGrinten(double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b);
KernelPtr PrepareMiller(double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b);
KernelPtr PrepareMollweide(double lam0Rad, double falseEastingM, double falseNorthingM, double a, double b);
KernelPtr PrepareOrthographic(double lam0Rad, double phi0Rad, double falseEastingM, double falseNorthingM, double a,
                              double b);
