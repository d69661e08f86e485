// GEOTRANS wrappers (codes 17 to 35, 2000 to 2008) against PROJ over the areas of use of typical
// systems, their error paths, and the transverse cylindrical equal-area projection (no PROJ
// counterpart on the ellipsoid) by its equal-area property.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "GeodeticCoordinates.h"
#include "MapProjectionCoordinates.h"
#include "TransverseCylindricalEqualArea.h"
#include "geodesy/projections_library.h"
#include "projection_check.h"

using projcheck::Area;
using projcheck::Compare;
using projcheck::Rad;

namespace {

constexpr double kWgsA = 6378137.0, kWgsB = 6378137.0 * (1 - 1 / 298.257223563);
constexpr double kGrsA = 6378137.0, kGrsB = 6378137.0 * (1 - 1 / 298.257222101);
constexpr double kIntlA = 6378388.0, kIntlB = 6356911.94613;
constexpr double kSa69A = 6378160.0, kSa69B = 6378160.0 * (1 - 1 / 298.25);
constexpr double kMm = 1e-3;

using Fwd = projcheck::Fwd;
using Inv = projcheck::Inv;

struct LibCase {
    const char* name;
    const char* proj;
    Area area;
    Fwd fwd;
    Inv inv;
    double tolM = 1 * kMm;
};

// Parameters as the dispatch passes them: angles in radians.
const double cm = Rad(-54), lat0 = Rad(0);

std::vector<LibCase> EllipsoidalCases() {
    return {
        {"SAD69 / Brazil Polyconic (17)",
         "+proj=poly +lat_0=0 +lon_0=-54 +x_0=5000000 +y_0=10000000 +a=6378160 +rf=298.25", Area{-33.8, 5.3, -74, -34.8},
         [](double la, double lo, double* E, double* N) {
             return EllToPolyconic(la, lo, E, N, Rad(-54), 0, 5000000, 10000000, kSa69A, kSa69B);
         },
         [](double E, double N, double* la, double* lo) {
             return PolyconicToEll(E, N, la, lo, Rad(-54), 0, 5000000, 10000000, kSa69A, kSa69B);
         }},
        {"NAD83 / Conus Albers (18)",
         "+proj=aea +lat_0=23 +lon_0=-96 +lat_1=29.5 +lat_2=45.5 +x_0=1000000 +y_0=500000 +ellps=GRS80", Area{24, 49.5, -125, -66},
         [](double la, double lo, double* E, double* N) {
             return EllToAlbers(la, lo, E, N, Rad(-96), Rad(23), Rad(29.5), Rad(45.5), 1000000, 500000, kGrsA, kGrsB);
         },
         [](double E, double N, double* la, double* lo) {
             return AlbersToEll(E, N, la, lo, Rad(-96), Rad(23), Rad(29.5), Rad(45.5), 1000000, 500000, kGrsA, kGrsB);
         }},
        {"Bonne, origin 45 N 10 E (20)", "+proj=bonne +lat_1=45 +lon_0=10 +x_0=100000 +y_0=200000 +ellps=WGS84",
         Area{35, 60, -5, 25},
         [](double la, double lo, double* E, double* N) {
             return EllToBonne(la, lo, E, N, Rad(10), Rad(45), 100000, 200000, kWgsA, kWgsB);
         },
         [](double E, double N, double* la, double* lo) {
             return BonneToEll(E, N, la, lo, Rad(10), Rad(45), 100000, 200000, kWgsA, kWgsB);
         }},
        {"Cylindrical equal area, standard parallel 30 (21)", "+proj=cea +lat_ts=30 +lon_0=0 +x_0=500000 +y_0=-200000 +ellps=WGS84",
         Area{-80, 80, -179, 179},
         [](double la, double lo, double* E, double* N) {
             return EllToCylEqualArea(la, lo, E, N, 0, Rad(30), 500000, -200000, kWgsA, kWgsB);
         },
         [](double E, double N, double* la, double* lo) {
             return CylEqualAreaToEll(E, N, la, lo, 0, Rad(30), 500000, -200000, kWgsA, kWgsB);
         }},
        // Ney's: a Lambert conic with the second standard parallel at 89 59'58" on the side of the
        // origin; the library takes the first standard parallel as 71 or 74, the hemisphere from the origin
        {"Ney's modified Lambert, 71 S (29)",
         "+proj=lcc +lat_0=-80 +lat_1=-71 +lat_2=-89.99944444444444 +lon_0=30 +x_0=200000 +y_0=300000 +ellps=WGS84",
         Area{-84, -62, -20, 80},
         [](double la, double lo, double* E, double* N) {
             return EllToNeys(la, lo, E, N, Rad(30), Rad(-80), Rad(71), 200000, 300000, kWgsA, kWgsB);
         },
         [](double E, double N, double* la, double* lo) {
             return NeysToEll(E, N, la, lo, Rad(30), Rad(-80), Rad(71), 200000, 300000, kWgsA, kWgsB);
         }},
        {"NZGD49 / New Zealand Map Grid (30)",
         "+proj=nzmg +lat_0=-41 +lon_0=173 +x_0=2510000 +y_0=6023150 +ellps=intl", Area{-47.3, -34.4, 166.5, 178.5},
         [](double la, double lo, double* E, double* N) { return EllToNZMG(la, lo, E, N, kIntlA, kIntlB); },
         [](double E, double N, double* la, double* lo) { return NZMGToEll(E, N, la, lo, kIntlA, kIntlB); }},
        {"Polar stereographic, true scale 70 N (32)",
         "+proj=stere +lat_0=90 +lat_ts=70 +lon_0=-45 +x_0=2000000 +y_0=-1000000 +ellps=WGS84", Area{60, 89.9, -180, 180},
         [](double la, double lo, double* E, double* N) {
             return EllToPolarStereo(la, lo, E, N, Rad(-45), Rad(70), 2000000, -1000000, kWgsA, kWgsB);
         },
         [](double E, double N, double* la, double* lo) {
             return PolarStereoToEll(E, N, la, lo, Rad(-45), Rad(70), 2000000, -1000000, kWgsA, kWgsB);
         }},
        {"Polar stereographic, true scale 71 S (32)",
         "+proj=stere +lat_0=-90 +lat_ts=-71 +lon_0=0 +x_0=0 +y_0=0 +ellps=WGS84", Area{-89.9, -60, -180, 180},
         [](double la, double lo, double* E, double* N) {
             return EllToPolarStereo(la, lo, E, N, 0, Rad(-71), 0, 0, kWgsA, kWgsB);
         },
         [](double E, double N, double* la, double* lo) {
             return PolarStereoToEll(E, N, la, lo, 0, Rad(-71), 0, 0, kWgsA, kWgsB);
         }},
        {"Sinusoidal on WGS84 (33)", "+proj=sinu +lon_0=20 +x_0=1000000 +y_0=-300000 +ellps=WGS84", Area{-60, 60, -30, 70},
         [](double la, double lo, double* E, double* N) {
             return EllToSinusoidal(la, lo, E, N, Rad(20), 1000000, -300000, kWgsA, kWgsB);
         },
         [](double E, double N, double* la, double* lo) {
             return SinusoidalToEll(E, N, la, lo, Rad(20), 1000000, -300000, kWgsA, kWgsB);
         }},
        // The sinusoidal map of the world: the library's meridian arc alone missed PROJ by 1 mm at 70
        // degrees and by 3 mm on the ground back from PROJ's coordinates near the map's edge.
        {"World sinusoidal (33)", "+proj=sinu +lon_0=0 +x_0=0 +y_0=0 +ellps=WGS84", Area{-85, 85, -179.5, 179.5},
         [](double la, double lo, double* E, double* N) { return EllToSinusoidal(la, lo, E, N, 0, 0, 0, kWgsA, kWgsB); },
         [](double E, double N, double* la, double* lo) { return SinusoidalToEll(E, N, la, lo, 0, 0, 0, kWgsA, kWgsB); }},
        {"WGS 84 / UPS North (35)", "+proj=ups +ellps=WGS84", Area{84, 90, -180, 180},
         [](double la, double lo, double* E, double* N) { return EllToUPS(la, lo, E, N, nullptr, kWgsA, kWgsB); },
         [](double E, double N, double* la, double* lo) { return UPSToEll(E, N, la, lo, 'N', kWgsA, kWgsB); }},
        {"WGS 84 / UPS South (35)", "+proj=ups +south +ellps=WGS84", Area{-90, -80, -180, 180},
         [](double la, double lo, double* E, double* N) { return EllToUPS(la, lo, E, N, nullptr, kWgsA, kWgsB); },
         [](double E, double N, double* la, double* lo) { return UPSToEll(E, N, la, lo, 'S', kWgsA, kWgsB); }},
    };
}

TEST(Library, EllipsoidalModulesAgainstProj) {
    for (const auto& c : EllipsoidalCases()) Compare(c.name, c.proj, c.area, c.fwd, c.inv, c.tolM, c.tolM, 0.1 * kMm);
}

// The sphere modules: the library's sphere has the authalic radius of the ellipsoid by the same
// series as PROJ's +R_A.
std::vector<LibCase> SphereCases() {
    const char* R = " +ellps=WGS84 +R_A";
    auto P = [&](const char* s) { return std::string(s) + R; };
    static std::vector<std::string> defs;
    defs = {P("+proj=aeqd +lat_0=50 +lon_0=10 +x_0=1000 +y_0=2000"),
            P("+proj=eqc +lat_ts=40 +lon_0=-20 +x_0=300000 +y_0=-200000"),
            P("+proj=eck4 +lon_0=15 +x_0=1000 +y_0=2000"),
            P("+proj=eck6 +lon_0=15 +x_0=1000 +y_0=2000"),
            P("+proj=gnom +lat_0=45 +lon_0=-100 +x_0=1000 +y_0=2000"),
            P("+proj=vandg +lon_0=0 +x_0=1000 +y_0=2000"),
            P("+proj=mill +lon_0=0 +x_0=1000 +y_0=2000"),
            P("+proj=moll +lon_0=0 +x_0=1000 +y_0=2000"),
            P("+proj=ortho +lat_0=30 +lon_0=60 +x_0=1000 +y_0=2000")};
    return {
        {"Azimuthal equidistant (2000)", defs[0].c_str(), Area{20, 80, -40, 60},
         [](double la, double lo, double* E, double* N) {
             return EllToAzEquidistant(la, lo, E, N, Rad(10), Rad(50), 1000, 2000, kWgsA, kWgsB);
         },
         [](double E, double N, double* la, double* lo) {
             return AzEquidistantToEll(E, N, la, lo, Rad(10), Rad(50), 1000, 2000, kWgsA, kWgsB);
         }},
        {"Equidistant cylindrical (2001)", defs[1].c_str(), Area{-80, 80, -170, 150},
         [](double la, double lo, double* E, double* N) {
             return EllToEquidistantCyl(la, lo, E, N, Rad(-20), Rad(40), 300000, -200000, kWgsA, kWgsB);
         },
         [](double E, double N, double* la, double* lo) {
             return EquidistantCylToEll(E, N, la, lo, Rad(-20), Rad(40), 300000, -200000, kWgsA, kWgsB);
         }},
        // The library's Eckert IV constants are rounded: its map is PROJ's scaled by about 1 + 2e-8
        // (0.18 m at the edge of the world map; near the poles, where the northing hardly changes
        // with the latitude, up to 1 m in the inverse). Forward and inverse agree with each other.
        {"Eckert IV (2002)", defs[2].c_str(), Area{-85, 85, -160, 190},
         [](double la, double lo, double* E, double* N) { return EllToEckertIV(la, lo, E, N, Rad(15), 1000, 2000, kWgsA, kWgsB); },
         [](double E, double N, double* la, double* lo) { return EckertIVToEll(E, N, la, lo, Rad(15), 1000, 2000, kWgsA, kWgsB); },
         1.1},
        {"Eckert VI (2003)", defs[3].c_str(), Area{-85, 85, -160, 190},
         [](double la, double lo, double* E, double* N) { return EllToEckertVI(la, lo, E, N, Rad(15), 1000, 2000, kWgsA, kWgsB); },
         [](double E, double N, double* la, double* lo) { return EckertVIToEll(E, N, la, lo, Rad(15), 1000, 2000, kWgsA, kWgsB); }},
        {"Gnomonic (2004)", defs[4].c_str(), Area{25, 65, -130, -70},
         [](double la, double lo, double* E, double* N) {
             return EllToGnomonic(la, lo, E, N, Rad(-100), Rad(45), 1000, 2000, kWgsA, kWgsB);
         },
         [](double E, double N, double* la, double* lo) {
             return GnomonicToEll(E, N, la, lo, Rad(-100), Rad(45), 1000, 2000, kWgsA, kWgsB);
         }},
        {"Van der Grinten (2005)", defs[5].c_str(), Area{-75, 75, -170, 170},
         [](double la, double lo, double* E, double* N) { return EllToVanDerGrinten(la, lo, E, N, 0, 1000, 2000, kWgsA, kWgsB); },
         [](double E, double N, double* la, double* lo) { return VanDerGrintenToEll(E, N, la, lo, 0, 1000, 2000, kWgsA, kWgsB); }},
        {"Miller cylindrical (2006)", defs[6].c_str(), Area{-80, 80, -179, 179},
         [](double la, double lo, double* E, double* N) { return EllToMiller(la, lo, E, N, 0, 1000, 2000, kWgsA, kWgsB); },
         [](double E, double N, double* la, double* lo) { return MillerToEll(E, N, la, lo, 0, 1000, 2000, kWgsA, kWgsB); }},
        {"Mollweide (2007)", defs[7].c_str(), Area{-85, 85, -179, 179},
         [](double la, double lo, double* E, double* N) { return EllToMollweide(la, lo, E, N, 0, 1000, 2000, kWgsA, kWgsB); },
         [](double E, double N, double* la, double* lo) { return MollweideToEll(E, N, la, lo, 0, 1000, 2000, kWgsA, kWgsB); }},
        {"Orthographic (2008)", defs[8].c_str(), Area{0, 60, 30, 90},
         [](double la, double lo, double* E, double* N) {
             return EllToOrthographic(la, lo, E, N, Rad(60), Rad(30), 1000, 2000, kWgsA, kWgsB);
         },
         [](double E, double N, double* la, double* lo) {
             return OrthographicToEll(E, N, la, lo, Rad(60), Rad(30), 1000, 2000, kWgsA, kWgsB);
         }},
    };
}

TEST(Library, SphereModulesAgainstProj) {
    for (const auto& c : SphereCases()) Compare(c.name, c.proj, c.area, c.fwd, c.inv, c.tolM, c.tolM, 0.1 * kMm);
}

TEST(Library, TransverseCylindricalEqualAreaIsEqualArea) {
    // No PROJ method on the ellipsoid. Independent checks: the projection keeps areas (the Jacobian
    // of (E, N) by (lat, lon) equals the ellipsoid's area element M N cos(lat)), the central meridian
    // is a standard line of scale k0 (its northings are PROJ's transverse Mercator northings there),
    // and the round trip closes. Regression: the library's own meridian arc and latitude series left
    // up to 1.7 mm along the central meridian 10 to 20 deg from the origin.
    const double e2 = 1 - kWgsB * kWgsB / (kWgsA * kWgsA);
    for (double k0 : {1.0, 0.9996}) {
        const double lam0 = Rad(-75), phi0 = Rad(40), FE = 500000, FN = 100000;
        auto fwd = [&](double la, double lo, double* E, double* N) {
            return EllToTransCylEqualArea(la, lo, E, N, lam0, phi0, k0, FE, FN, kWgsA, kWgsB);
        };
        double worstArea = 0, worstTrip = 0, worstCm = 0;
        const double h = 1e-5;
        for (double latDeg = 20; latDeg <= 60; latDeg += 5) {
            for (double dLon = -10; dLon <= 10; dLon += 2.5) {
                const double la = Rad(latDeg), lo = lam0 + Rad(dLon);
                double E1, N1, E2, N2, E3, N3, E4, N4;
                ASSERT_EQ(fwd(la + h, lo, &E1, &N1), 0);
                ASSERT_EQ(fwd(la - h, lo, &E2, &N2), 0);
                ASSERT_EQ(fwd(la, lo + h, &E3, &N3), 0);
                ASSERT_EQ(fwd(la, lo - h, &E4, &N4), 0);
                const double dEdPhi = (E1 - E2) / (2 * h), dNdPhi = (N1 - N2) / (2 * h);
                const double dEdLam = (E3 - E4) / (2 * h), dNdLam = (N3 - N4) / (2 * h);
                const double jac = std::fabs(dEdPhi * dNdLam - dEdLam * dNdPhi);
                const double w = 1 - e2 * std::sin(la) * std::sin(la);
                const double element = kWgsA * (1 - e2) / std::pow(w, 1.5) * kWgsA / std::sqrt(w) * std::cos(la);
                worstArea = std::fmax(worstArea, std::fabs(jac / element - 1));
                double E, N, la2, lo2;
                ASSERT_EQ(fwd(la, lo, &E, &N), 0);
                ASSERT_EQ(TransCylEqualAreaToEll(E, N, &la2, &lo2, lam0, phi0, k0, FE, FN, kWgsA, kWgsB), 0);
                worstTrip = std::fmax(worstTrip, projcheck::AngleToMetres(la2 - la, lo2 - lo, la));
            }
        }
        char def[160];
        std::snprintf(def, sizeof def, "+proj=tmerc +lat_0=40 +lon_0=-75 +k_0=%.4f +x_0=500000 +y_0=100000 +ellps=WGS84",
                      k0);
        testref::ProjOp tm(def);
        for (double latDeg = 15; latDeg <= 65; latDeg += 2.5) {
            double E, N;
            ASSERT_EQ(fwd(Rad(latDeg), lam0, &E, &N), 0);
            const auto p = tm.Fwd(lam0, Rad(latDeg));
            EXPECT_NEAR(E, FE, 1e-6);
            worstCm = std::fmax(worstCm, std::fabs(N - p[1]));
        }
        std::printf("Transverse cyl. equal area (34) k0 %.4f: area scale %.2g  central meridian %.3g mm  trip %.3g mm\n",
                    k0, worstArea, worstCm * 1e3, worstTrip * 1e3);
        EXPECT_LT(worstArea, 1e-8);
        EXPECT_LT(worstCm, 0.1 * kMm);
        EXPECT_LT(worstTrip, 0.1 * kMm);
        // an equal-area map is not fixed by its central meridian alone: off the meridian the
        // coordinates stay within the library's few millimetres of the library module's own
        MSP::CCS::TransverseCylindricalEqualArea lib(kWgsA, (kWgsA - kWgsB) / kWgsA, lam0, phi0, FE, FN, k0);
        double worstLib = 0;
        for (double latDeg = 20; latDeg <= 60; latDeg += 10) {
            for (double dLon = -10; dLon <= 10; dLon += 5) {
                double E, N;
                ASSERT_EQ(fwd(Rad(latDeg), lam0 + Rad(dLon), &E, &N), 0);
                MSP::CCS::GeodeticCoordinates g(MSP::CCS::CoordinateType::geodetic, lam0 + Rad(dLon), Rad(latDeg));
                std::unique_ptr<MSP::CCS::MapProjectionCoordinates> r(lib.convertFromGeodetic(&g));
                worstLib = std::fmax(worstLib, std::hypot(E - r->easting(), N - r->northing()));
            }
        }
        EXPECT_LT(worstLib, 3 * kMm);
        std::printf("  against the library module: %.3g mm\n", worstLib * 1e3);
    }
}

TEST(Library, FalseOriginOnTheEquatorAndCentralMeridian) {
    // Regression: the library's Van der Grinten module dropped the false northing on the equator
    // and the false easting on the central meridian, and turned the false northing round south of
    // the equator. Every module now gets its false origin from the wrapper; the points on these
    // lines and either side of them are checked against PROJ for the modules of the whole world.
    testref::ProjOp vg("+proj=vandg +lon_0=10 +x_0=100000 +y_0=200000 +ellps=WGS84 +R_A");
    testref::ProjOp mo("+proj=moll +lon_0=10 +x_0=100000 +y_0=200000 +ellps=WGS84 +R_A");
    testref::ProjOp si("+proj=sinu +lon_0=10 +x_0=100000 +y_0=200000 +ellps=WGS84");
    for (double lat : {0.0, 20.0, -20.0, -60.0}) {
        for (double lon : {10.0, 40.0, -30.0}) {
            double E, N, la, lo;
            ASSERT_EQ(EllToVanDerGrinten(Rad(lat), Rad(lon), &E, &N, Rad(10), 100000, 200000, kWgsA, kWgsB), 0);
            auto p = vg.Fwd(Rad(lon), Rad(lat));
            EXPECT_NEAR(E, p[0], 1 * kMm) << lat << " " << lon;
            EXPECT_NEAR(N, p[1], 1 * kMm) << lat << " " << lon;
            ASSERT_EQ(VanDerGrintenToEll(E, N, &la, &lo, Rad(10), 100000, 200000, kWgsA, kWgsB), 0);
            EXPECT_NEAR(la, Rad(lat), 1e-10);
            EXPECT_NEAR(lo, Rad(lon), 1e-10);
            ASSERT_EQ(EllToMollweide(Rad(lat), Rad(lon), &E, &N, Rad(10), 100000, 200000, kWgsA, kWgsB), 0);
            p = mo.Fwd(Rad(lon), Rad(lat));
            EXPECT_NEAR(E, p[0], 1 * kMm);
            EXPECT_NEAR(N, p[1], 1 * kMm);
            ASSERT_EQ(EllToSinusoidal(Rad(lat), Rad(lon), &E, &N, Rad(10), 100000, 200000, kWgsA, kWgsB), 0);
            p = si.Fwd(Rad(lon), Rad(lat));
            EXPECT_NEAR(E, p[0], 1 * kMm);
            EXPECT_NEAR(N, p[1], 1 * kMm);
        }
    }
}

TEST(Library, RejectionsGiveZeroOutputsAndACode) {
    struct Row {
        const char* name;
        std::function<int(double*, double*)> call;
        int expected;
    } rows[] = {
        {"a = 0: no library call",
         [](double* x, double* y) { return EllToPolyconic(0.5, 0.1, x, y, 0, 0, 0, 0, 0.0, 0.0); }, kLibAxisRejected},
        {"a = 0 inverse", [](double* x, double* y) { return MollweideToEll(1000, 1000, x, y, 0, 0, 0, 0.0, 0.0); },
         kLibAxisRejected},
        {"NZMG on WGS84",
         [](double* x, double* y) { return EllToNZMG(Rad(-41), Rad(174), x, y, kWgsA, kWgsB); }, kLibAxisRejected},
        {"NZMG inverse on WGS84",
         [](double* x, double* y) { return NZMGToEll(2510000, 6023150, x, y, kWgsA, kWgsB); }, kLibAxisRejected},
        {"UPS north of 84 only: 60 N",
         [](double* x, double* y) { return EllToUPS(Rad(60), 0, x, y, nullptr, kWgsA, kWgsB); }, kLibPointError},
        {"sphere: the library wants 250 <= 1/f <= 350",
         [](double* x, double* y) { return EllToSinusoidal(0.5, 0.1, x, y, 0, 0, 0, 6371000, 6371000); },
         kLibParameterError},
        {"Albers with cancelling standard parallels",
         [](double* x, double* y) {
             return EllToAlbers(0.5, 0.1, x, y, 0, 0, Rad(30), Rad(-30), 0, 0, kWgsA, kWgsB);
         },
         kLibParameterError},
        {"not a number", [](double* x, double* y) { return EllToMollweide(std::nan(""), 0.1, x, y, 0, 0, 0, kWgsA, kWgsB); },
         kLibPointError},
        {"not a number, inverse",
         [](double* x, double* y) { return UPSToEll(std::nan(""), 2000000, x, y, 'N', kWgsA, kWgsB); }, kLibPointError},
        {"NZMG outside its latitudes",
         [](double* x, double* y) { return EllToNZMG(Rad(-20), Rad(174), x, y, kIntlA, kIntlB); }, kLibPointError},
    };
    for (const auto& r : rows) {
        double x = 7, y = 7;
        EXPECT_EQ(r.call(&x, &y), r.expected) << r.name;
        EXPECT_EQ(x, 0.0) << r.name;
        EXPECT_EQ(y, 0.0) << r.name;
    }
}

TEST(Library, UpsHemisphereAndPolarTrueScaleAtThePole) {
    char hemi = '?';
    double E, N, E2, N2;
    ASSERT_EQ(EllToUPS(Rad(-85), Rad(30), &E, &N, &hemi, kWgsA, kWgsB), 0);
    EXPECT_EQ(hemi, 'S');
    ASSERT_EQ(EllToUPS(Rad(85), Rad(30), &E, &N, &hemi, kWgsA, kWgsB), 0);
    EXPECT_EQ(hemi, 'N');
    // regression: a latitude of true scale of 90 deg (just beyond pi/2 after the degree factor) was
    // lowered to 90 deg - 1e-10 rad, where the library's scale is a quotient of two vanishing terms
    // and 0.2 to 0.6 m off; it is the pole itself, the stereographic projection with scale 1 there
    const double ninety = 90 * 0.017453292520029295;
    testref::ProjOp pole("+proj=stere +lat_0=90 +lat_ts=90 +lon_0=0 +ellps=WGS84");
    for (double phiTs : {ninety, projcheck::kPi / 2, projcheck::kPi / 2 - 0.5e-10}) {
        ASSERT_EQ(EllToPolarStereo(Rad(80), Rad(20), &E, &N, 0, phiTs, 0, 0, kWgsA, kWgsB), 0);
        const auto p = pole.Fwd(Rad(20), Rad(80));
        EXPECT_NEAR(E, p[0], 1 * kMm);
        EXPECT_NEAR(N, p[1], 1 * kMm);
    }
    ASSERT_EQ(EllToPolarStereo(Rad(-80), Rad(20), &E, &N, 0, -ninety, 0, 0, kWgsA, kWgsB), 0);
    ASSERT_EQ(EllToPolarStereo(Rad(-80), Rad(20), &E2, &N2, 0, -projcheck::kPi / 2, 0, 0, kWgsA, kWgsB), 0);
    EXPECT_NEAR(E, E2, 1e-9);
    EXPECT_NEAR(N, N2, 1e-9);
    // and equals UPS without its scale and false origin
    double Eu, Nu;
    ASSERT_EQ(EllToUPS(Rad(85), Rad(20), &Eu, &Nu, nullptr, kWgsA, kWgsB), 0);
    ASSERT_EQ(EllToPolarStereo(Rad(85), Rad(20), &E, &N, 0, ninety, 0, 0, kWgsA, kWgsB), 0);
    EXPECT_NEAR((Eu - 2000000) / 0.994, E, 1e-3);
    EXPECT_NEAR((Nu - 2000000) / 0.994, N, 1e-3);
}

}  // namespace
