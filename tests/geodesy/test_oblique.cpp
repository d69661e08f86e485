// Oblique and national grids (codes 7 to 16) against PROJ over the areas of use of their systems.
#include <gtest/gtest.h>

#include <cmath>

#include "geodesy/projections_oblique.h"
#include "projection_check.h"

using projcheck::Area;
using projcheck::Compare;
using projcheck::Rad;

namespace {

constexpr double kIntlA = 6378388.0, kIntlB = 6378388.0 * (1 - 1 / 297.0);
constexpr double kEv67A = 6377298.556, kEv67B = 6377298.556 * (1 - 1 / 300.8017);
constexpr double kClk66A = 6378206.4, kClk66B = 6356583.8;
constexpr double kGrsA = 6378137.0, kGrsB = 6378137.0 * (1 - 1 / 298.257222101);
constexpr double kGrs67A = 6378160.0, kGrs67B = 6378160.0 * (1 - 1 / 298.247167427);
constexpr double kBesselA = 6377397.155, kBesselB = 6377397.155 * (1 - 1 / 299.1528128);
constexpr double kKrassA = 6378245.0, kKrassB = 6378245.0 * (1 - 1 / 298.3);

constexpr double kMm = 1e-3;

TEST(Oblique, BelgianLambert72AgainstProjLcc) {
    // Belge 1972 / Belgian Lambert 72 (EPSG 31300, method 9803): the Lambert cone of the parallels
    // 49 50' and 51 10' with the false origin at the pole, and the 29.2985" rotation folded into the
    // longitude of origin (4 21'24.983" + 29.2985"/n). Its northings were once 4.3 cm off: the cone
    // constants were those of the parallels 49 50'00.00204" and 51 10'00.00204" of EPSG 31370.
    const double lam0 = Rad(4.367486672996), FE = 150000.01256, FN = 5400088.4378;
    Compare("Belgian Lambert 72 (7)",
            "+proj=lcc +lat_1=49.83333333333333 +lat_2=51.16666666666667 +lat_0=90 +lon_0=4.367486672996 "
            "+x_0=150000.01256 +y_0=5400088.4378 +ellps=intl",
            Area{49.5, 51.5, 2.5, 6.4},
            [&](double la, double lo, double* E, double* N) {
                return EllToBelgium72(la, lo, E, N, lam0, FE, FN, kIntlA, kIntlB);
            },
            [&](double E, double N, double* la, double* lo) {
                return Belgium72ToEll(E, N, la, lo, lam0, FE, FN, kIntlA, kIntlB);
            },
            1 * kMm, 1 * kMm, 0.1 * kMm);
}

struct HotineCase {
    const char* name;
    const char* proj;
    double lonc, latc, kc, alpha, gamma, FE, FN;
    int variant;
    double a, b;
    Area area;
};

const HotineCase kHotineCases[] = {
    {"Timbalai 1948 / RSO Borneo (8, variant B)",
     "+proj=omerc +lat_0=4 +lonc=115 +alpha=53.31582047222222 +gamma=53.13010236111111 +k=0.99984 "
     "+x_0=590476.87 +y_0=442857.65 +a=6377298.556 +rf=300.8017",
     115, 4, 0.99984, 53.31582047222222, 53.13010236111111, 590476.87, 442857.65, 0, kEv67A, kEv67B,
     Area{0.8, 7.4, 109.5, 119.3}},
    {"NAD27 / Alaska zone 1 (8, variant B)",
     "+proj=omerc +lat_0=57 +lonc=-133.6666666666667 +alpha=-36.86989764583333 +gamma=-36.86989764583333 "
     "+k=0.9999 +x_0=5000000 +y_0=-5000000 +ellps=clrk66",
     -133.6666666666667, 57, 0.9999, -36.86989764583333, -36.86989764583333, 5000000, -5000000, 0, kClk66A,
     kClk66B, Area{54.5, 60.5, -141, -129.5}},
    {"GDM2000 / Peninsula RSO (9, variant A)",
     "+proj=omerc +no_uoff +lat_0=4 +lonc=102.25 +alpha=323.0257964666666 +gamma=323.1301023611111 "
     "+k=0.99984 +x_0=804671 +y_0=0 +ellps=GRS80",
     102.25, 4, 0.99984, 323.0257964666666, 323.1301023611111, 804671, 0, 1, kGrsA, kGrsB,
     Area{1.2, 6.8, 99.6, 104.6}},
};

TEST(Oblique, HotineObliqueMercatorAgainstProjOmerc) {
    for (const auto& c : kHotineCases) {
        auto fwd = [&](double la, double lo, double* E, double* N) {
            return EllToObliqueMercator(la, lo, E, N, Rad(c.lonc), Rad(c.latc), c.kc, Rad(c.alpha), Rad(c.gamma),
                                        c.FE, c.FN, c.variant, c.a, c.b);
        };
        auto inv = [&](double E, double N, double* la, double* lo) {
            return ObliqueMercatorToEll(E, N, la, lo, Rad(c.lonc), Rad(c.latc), c.kc, Rad(c.alpha), Rad(c.gamma),
                                        c.FE, c.FN, c.variant, c.a, c.b);
        };
        Compare(c.name, c.proj, c.area, fwd, inv, 1 * kMm, 1 * kMm, 0.1 * kMm);
    }
}

TEST(Oblique, HotineVariantsDifferByTheRotatedCentreOffset) {
    // The same system once with u from the centre (0), once from the natural origin (1): the grid
    // coordinates differ by uc rotated through gamma_c, the same vector at every point.
    const auto& c = kHotineCases[0];
    double E0, N0, E1, N1, dE = 0, dN = 0;
    for (int i = 0; i < 3; ++i) {
        const double la = Rad(2.0 + 2 * i), lo = Rad(112.0 + 2 * i);
        ASSERT_EQ(EllToObliqueMercator(la, lo, &E0, &N0, Rad(c.lonc), Rad(c.latc), c.kc, Rad(c.alpha), Rad(c.gamma),
                                       c.FE, c.FN, 0, c.a, c.b), 0);
        ASSERT_EQ(EllToObliqueMercator(la, lo, &E1, &N1, Rad(c.lonc), Rad(c.latc), c.kc, Rad(c.alpha), Rad(c.gamma),
                                       c.FE, c.FN, 1, c.a, c.b), 0);
        if (i == 0) {
            dE = E1 - E0;
            dN = N1 - N0;
            // uc lies along the centre line: its direction in the grid is the rotation gamma_c
            EXPECT_NEAR(std::atan2(dE, dN), Rad(c.gamma), 1e-9);
            EXPECT_GT(std::hypot(dE, dN), 1000.0);
        } else {
            EXPECT_NEAR(E1 - E0, dE, 1e-6);
            EXPECT_NEAR(N1 - N0, dN, 1e-6);
        }
    }
}

TEST(Oblique, EOVAgainstProjSomerc) {
    // HD72 / EOV (EPSG 23700): the Gauss sphere touches the ellipsoid at the latitude of the
    // projection centre 47 08'39.8174", which maps to the false origin. Rounded sphere constants of
    // the national definition once left 1.2 mm at the south-east corner.
    const double lam0 = Rad(19.04857177777778), k0 = 0.99993;
    double lat0 = 0, lon0 = 0;
    ASSERT_EQ(EOVToEll(650000, 200000, &lat0, &lon0, lam0, k0, 650000, 200000, kGrs67A, kGrs67B), 0);
    const double lat0Deg = lat0 * 180 / projcheck::kPi;
    EXPECT_NEAR(lat0Deg, 47 + 8 / 60.0 + 39.8174 / 3600, 1e-9);
    EXPECT_NEAR(lon0, lam0, 1e-12);
    const char* def =
        "+proj=somerc +lat_0=47.14439372222222 +lon_0=19.04857177777778 +k_0=0.99993 +x_0=650000 +y_0=200000 "
        "+a=6378160 +rf=298.247167427";
    Compare("HD72 / EOV (10)", def, Area{45.7, 48.6, 16.1, 22.9},
            [&](double la, double lo, double* E, double* N) {
                return EllToEOV(la, lo, E, N, lam0, k0, 650000, 200000, kGrs67A, kGrs67B);
            },
            [&](double E, double N, double* la, double* lo) {
                return EOVToEll(E, N, la, lo, lam0, k0, 650000, 200000, kGrs67A, kGrs67B);
            },
            1 * kMm, 1 * kMm, 0.1 * kMm);
}

TEST(Oblique, SwissGridAgainstProjSomerc) {
    Compare("CH1903 / LV03 (11)",
            "+proj=somerc +lat_0=46.95240555555556 +lon_0=7.439583333333333 +k_0=1 +x_0=600000 +y_0=200000 "
            "+ellps=bessel",
            Area{45.8, 47.8, 5.96, 10.5},
            [](double la, double lo, double* E, double* N) { return EllToSwiss(la, lo, E, N, 600000, 200000); },
            [](double E, double N, double* la, double* lo) { return SwissToEll(E, N, la, lo, 600000, 200000); },
            1 * kMm, 1 * kMm, 0.1 * kMm);
}

TEST(Oblique, SwissLV03AndLV95DifferByTheFalseOrigin) {
    const double la = Rad(46.5), lo = Rad(8.9);
    double E3, N3, E95, N95;
    EllToSwiss(la, lo, &E3, &N3, 600000, 200000);
    EllToSwiss(la, lo, &E95, &N95, 2600000, 1200000);
    EXPECT_NEAR(E95 - E3, 2000000.0, 1e-6);
    EXPECT_NEAR(N95 - N3, 1000000.0, 1e-6);
    double la3, lo3, la95, lo95;
    SwissToEll(E3, N3, &la3, &lo3, 600000, 200000);
    SwissToEll(E95, N95, &la95, &lo95, 2600000, 1200000);
    EXPECT_NEAR(la3, la95, 1e-12);
    EXPECT_NEAR(lo3, lo95, 1e-12);
}

const char* kRdProj =
    "+proj=sterea +lat_0=52.15616055555555 +lon_0=5.38763888888889 +k=0.9999079 +x_0=155000 +y_0=463000 "
    "+ellps=bessel";

TEST(Oblique, RDAgainstProjSterea) {
    // The forward is the published approximation polynomial, the inverse the rigorous double
    // projection: both stay within a millimetre of the rigorous stereographic form over the country.
    Compare("Amersfoort / RD New (12)", kRdProj, Area{50.75, 53.7, 3.2, 7.2},
            [](double la, double lo, double* E, double* N) { return EllToRD(la, lo, E, N, 155000, 463000); },
            [](double E, double N, double* la, double* lo) { return RDToEll(E, N, la, lo, 155000, 463000); },
            1 * kMm, 1 * kMm, 1 * kMm);
}

TEST(Oblique, RDOriginInverse) {
    testref::ProjOp op(kRdProj);
    // The false origin itself is a point of the grid (Amersfoort), not an error.
    double la = 0, lo = 0;
    EXPECT_EQ(RDToEll(155000, 463000, &la, &lo, 155000, 463000), 0);
    auto g = op.Inv(155000, 463000);
    EXPECT_NEAR(la, g[1], 1e-10);
    EXPECT_NEAR(lo, g[0], 1e-10);
    // one metre north: next to the origin
    EXPECT_EQ(RDToEll(155000, 463001, &la, &lo, 155000, 463000), 0);
    EXPECT_NEAR(la, g[1] + 1.0 / 6381000, 2e-8);
    EXPECT_NEAR(lo, g[0], 1e-9);
}

TEST(Oblique, KrovakAgainstProj) {
    // PROJ's +czech form gives x = westing, y = southing; the formula writes the southing to the
    // easting field.
    Compare("S-JTSK / Krovak (13)", "+proj=krovak +czech +ellps=bessel", Area{47.7, 51.1, 12.1, 22.6},
            [](double la, double lo, double* E, double* N) { return EllToKrovak(la, lo, E, N); },
            [](double E, double N, double* la, double* lo) { return KrovakToEll(E, N, la, lo); }, 1 * kMm, 1 * kMm,
            0.1 * kMm, 9, /*swapXY=*/true);
}

TEST(Oblique, KrovakOriginGivesTheConeApex) {
    double la, lo;
    EXPECT_EQ(KrovakToEll(0, 0, &la, &lo), 0);
    EXPECT_DOUBLE_EQ(la, 1.0429668479813599);
    EXPECT_DOUBLE_EQ(lo, 0.43342343091347907);
}

struct StereoCase {
    const char* name;
    const char* proj;
    double lon0, lat0, k0, FE, FN, a, b;
    Area area;
};

const StereoCase kStereoCases[] = {
    // corners some 330 km from the origin
    {"Pulkovo 1942(58) / Stereo70 (15)",
     "+proj=sterea +lat_0=46 +lon_0=25 +k=0.99975 +x_0=500000 +y_0=500000 +ellps=krass", 25, 46, 0.99975, 500000,
     500000, kKrassA, kKrassB, Area{43.6, 48.3, 20.2, 29.7}},
    {"NAD83(CSRS) / New Brunswick Stereographic (15)",
     "+proj=sterea +lat_0=46.5 +lon_0=-66.5 +k=0.999912 +x_0=2500000 +y_0=7500000 +ellps=GRS80", -66.5, 46.5,
     0.999912, 2500000, 7500000, kGrsA, kGrsB, Area{44.5, 48.1, -69.1, -63.7}},
    {"Amersfoort / RD New as a stereographic (15)", kRdProj, 5.38763888888889, 52.15616055555555, 0.9999079,
     155000, 463000, kBesselA, kBesselB, Area{50.75, 53.7, 3.2, 7.2}},
};

TEST(Oblique, ObliqueStereographicAgainstProjSterea) {
    for (const auto& c : kStereoCases) {
        auto fwd = [&](double la, double lo, double* E, double* N) {
            return EllToObliqueStereographic(la, lo, E, N, Rad(c.lon0), Rad(c.lat0), c.k0, c.FE, c.FN, c.a, c.b);
        };
        auto inv = [&](double E, double N, double* la, double* lo) {
            return ObliqueStereographicToEll(E, N, la, lo, Rad(c.lon0), Rad(c.lat0), c.k0, c.FE, c.FN, c.a, c.b);
        };
        Compare(c.name, c.proj, c.area, fwd, inv, 1 * kMm, 1 * kMm, 0.1 * kMm);
    }
}

TEST(Oblique, ObliqueStereographicOriginAndRejections) {
    const auto& c = kStereoCases[0];
    double E, N, la, lo;
    EXPECT_EQ(EllToObliqueStereographic(Rad(46), Rad(25), &E, &N, Rad(25), Rad(46), c.k0, c.FE, c.FN, c.a, c.b), 0);
    EXPECT_NEAR(E, c.FE, 1e-6);
    EXPECT_NEAR(N, c.FN, 1e-6);
    EXPECT_EQ(ObliqueStereographicToEll(c.FE, c.FN, &la, &lo, Rad(25), Rad(46), c.k0, c.FE, c.FN, c.a, c.b), 0);
    EXPECT_NEAR(la, Rad(46), 1e-12);
    EXPECT_NEAR(lo, Rad(25), 1e-12);
    la = lo = 7;
    EXPECT_NE(ObliqueStereographicToEll(c.FE, c.FN, &la, &lo, Rad(25), Rad(46), 0.0005, c.FE, c.FN, c.a, c.b), 0);
    EXPECT_EQ(la, 0.0);
    EXPECT_EQ(lo, 0.0);
}

TEST(Oblique, TunisiaMiningGridWorkedValues) {
    // Values worked out by hand from the grid's definition (grads, km): the origin 36.5964 gr,
    // 7.83445 gr east of Paris (2.5969213 gr east of Greenwich) is 270 km, 360 km; 0.012185 gr per km
    // eastwards, 0.010015 gr per km north of the origin latitude and 0.01002 south of it.
    const double g = projcheck::kPi / 200.0;  // radians per grad
    struct Row {
        double latGr, lonGr, E, N;
    } rows[] = {
        {36.5964, 7.83445 + 2.5969213, 270000.0, 360000.0},
        {36.5964 + 0.10015, 7.83445 + 2.5969213 + 0.12185, 280000.0, 370000.0},
        {36.5964 - 0.1002, 7.83445 + 2.5969213 - 0.12185, 260000.0, 350000.0},
        {36.5964 + 1.0015, 7.83445 + 2.5969213 + 1.2185, 370000.0, 460000.0},
        {36.5964 - 4.008, 7.83445 + 2.5969213 - 1.2185, 170000.0, -40000.0},
    };
    for (const auto& r : rows) {
        double E, N, la, lo;
        EXPECT_EQ(EllToTunisiaMining(r.latGr * g, r.lonGr * g, &E, &N), 0);
        EXPECT_NEAR(E, r.E, 1e-3);
        EXPECT_NEAR(N, r.N, 1e-3);
        EXPECT_EQ(TunisiaMiningToEll(r.E, r.N, &la, &lo), 0);
        EXPECT_NEAR(la / g, r.latGr, 1e-9);
        EXPECT_NEAR(lo / g, r.lonGr, 1e-9);
    }
    // the kink at 360 km: the step per grad changes across the origin latitude
    double E, Nabove, Nbelow;
    EllToTunisiaMining((36.5964 + 1e-6) * g, 10 * g, &E, &Nabove);
    EllToTunisiaMining((36.5964 - 1e-6) * g, 10 * g, &E, &Nbelow);
    EXPECT_NEAR(Nabove - 360000.0, 1e-6 / 0.010015 * 1000, 1e-4);
    EXPECT_NEAR(360000.0 - Nbelow, 1e-6 / 0.01002 * 1000, 1e-4);
}

TEST(Oblique, NonFinitePointsAreRefused) {
    // a NaN from a damaged record never leaves as a result: both outputs 0.0 and a refusal
    const double nan = std::nan("");
    double E = 5, N = 5, la = 5, lo = 5;
    EXPECT_EQ(EllToSwiss(nan, 0.14, &E, &N, 600000, 200000), kProjRejected);
    EXPECT_EQ(E, 0.0);
    EXPECT_EQ(N, 0.0);
    EXPECT_EQ(KrovakToEll(nan, 1000000, &la, &lo), kProjRejected);
    EXPECT_EQ(la, 0.0);
    EXPECT_EQ(lo, 0.0);
    EXPECT_EQ(EllToObliqueStereographic(0.8, nan, &E, &N, 0.4, 0.8, 0.9999, 0, 0, kKrassA, kKrassB), kProjRejected);
    EXPECT_EQ(RDToEll(nan, 463000, &la, &lo, 155000, 463000), kProjRejected);
    EXPECT_EQ(EllToTunisiaMining(nan, 0.17, &E, &N), kProjRejected);
}

TEST(Oblique, RejectedEllipsoids) {
    // b > a: Belgian Lambert and EOV refuse, with both outputs 0.0
    double E = 5, N = 5, la = 5, lo = 5;
    EXPECT_NE(EllToBelgium72(Rad(50.8), Rad(4.4), &E, &N, Rad(4.36), 150000, 5400000, kIntlB, kIntlA), 0);
    EXPECT_EQ(E, 0.0);
    EXPECT_EQ(N, 0.0);
    EXPECT_NE(Belgium72ToEll(150000, 170000, &la, &lo, Rad(4.36), 150000, 5400000, kIntlB, kIntlA), 0);
    EXPECT_EQ(la, 0.0);
    EXPECT_EQ(lo, 0.0);
    E = N = la = lo = 5;
    EXPECT_NE(EllToEOV(Rad(47), Rad(19), &E, &N, Rad(19.05), 0.99993, 650000, 200000, kGrs67B, kGrs67A), 0);
    EXPECT_EQ(E, 0.0);
    EXPECT_EQ(N, 0.0);
    EXPECT_NE(EOVToEll(650000, 200000, &la, &lo, Rad(19.05), 0.99993, 650000, 200000, kGrs67B, kGrs67A), 0);
    EXPECT_EQ(la, 0.0);
    EXPECT_EQ(lo, 0.0);
}

}  // namespace
