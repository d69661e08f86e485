// The projection dispatch for the oblique, azimuthal, library and sphere codes: one system row per
// code through ProjectForward and ProjectInverse, so that every parameter slot reaches its formula
// in the right place and unit. Reference: PROJ on the same row, or a point whose image the
// projection fixes (its origin) where PROJ has no such method.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "geodesy/projection_dispatch.h"
#include "platform/testing/doubles.h"
#include "support/proj_ref.h"

namespace {

constexpr double kGrsA = 6378137.0, kGrsB = 6356752.314140356;
constexpr double kWgsA = 6378137.0, kWgsB = 6378137.0 * (1 - 1 / 298.257223563);
constexpr double kBesselA = 6377397.155, kBesselB = 6377397.155 * (1 - 1 / 299.1528128);
constexpr double kIntlA = 6378388.0, kIntlB = 6356911.94613;
constexpr double kClk66A = 6378206.4, kClk66B = 6356583.8;
constexpr double kKrassA = 6378245.0, kKrassB = 6378245.0 * (1 - 1 / 298.3);
constexpr double kGrs67A = 6378160.0, kGrs67B = 6378160.0 * (1 - 1 / 298.247167427);
constexpr double kEv67A = 6377298.556, kEv67B = 6377298.556 * (1 - 1 / 300.8017);
constexpr double kSa69A = 6378160.0, kSa69B = 6378160.0 * (1 - 1 / 298.25);

struct Row {
    const char* name;
    int type;
    double p[8];
    int i0;
    double a, b;
    double lat, lon;      // degrees
    const char* proj;     // PROJ definition (angles in degrees are converted), or nullptr
    double expectE, expectN;  // when proj is nullptr
    double tolM;
    bool swapXY = false;  // PROJ's x is the northing field (Krovak)
};

const Row kRows[] = {
    {"Belgian Lambert 72", 7, {4.367486672996, 150000.01256, 5400088.4378}, 0, kIntlA, kIntlB, 50.8, 4.4,
     "+proj=lcc +lat_1=49.83333333333333 +lat_2=51.16666666666667 +lat_0=90 +lon_0=4.367486672996 "
     "+x_0=150000.01256 +y_0=5400088.4378 +ellps=intl",
     0, 0, 1e-3},
    {"Hotine, RSO Borneo", 8, {115, 4, 0.99984, 53.31582047222222, 53.13010236111111, 590476.87, 442857.65}, 0,
     kEv67A, kEv67B, 5.4, 116.8,
     "+proj=omerc +lat_0=4 +lonc=115 +alpha=53.31582047222222 +gamma=53.13010236111111 +k=0.99984 +x_0=590476.87 "
     "+y_0=442857.65 +a=6377298.556 +rf=300.8017",
     0, 0, 1e-3},
    {"Hotine, Peninsula RSO", 9, {102.25, 4, 0.99984, 323.0257964666666, 323.1301023611111, 804671, 0}, 0, kGrsA,
     kGrsB, 3.1, 101.5,
     "+proj=omerc +no_uoff +lat_0=4 +lonc=102.25 +alpha=323.0257964666666 +gamma=323.1301023611111 +k=0.99984 "
     "+x_0=804671 +y_0=0 +ellps=GRS80",
     0, 0, 1e-3},
    {"EOV", 10, {19.04857177777778, 0.99993, 650000, 200000}, 0, kGrs67A, kGrs67B, 47.5, 19.05,
     "+proj=somerc +lat_0=47.14439372222222 +lon_0=19.04857177777778 +k_0=0.99993 +x_0=650000 +y_0=200000 "
     "+a=6378160 +rf=298.247167427",
     0, 0, 1e-3},
    {"Swiss LV03", 11, {600000, 200000}, 0, 0, 0, 46.5, 8.0,
     "+proj=somerc +lat_0=46.95240555555556 +lon_0=7.439583333333333 +k_0=1 +x_0=600000 +y_0=200000 +ellps=bessel",
     0, 0, 1e-3},
    {"RD New", 12, {155000, 463000}, 0, 0, 0, 52.4, 4.9,
     "+proj=sterea +lat_0=52.15616055555555 +lon_0=5.38763888888889 +k=0.9999079 +x_0=155000 +y_0=463000 "
     "+ellps=bessel",
     0, 0, 1e-3},
    {"Krovak", 13, {}, 0, 0, 0, 50.1, 14.4, "+proj=krovak +czech +ellps=bessel", 0, 0, 1e-3, true},
    {"Stereo70", 15, {25, 46, 0.99975, 500000, 500000}, 0, kKrassA, kKrassB, 44.4, 26.1,
     "+proj=sterea +lat_0=46 +lon_0=25 +k=0.99975 +x_0=500000 +y_0=500000 +ellps=krass", 0, 0, 1e-3},
    // origin 36.5964 gr, 7.83445 gr east of Paris (2.5969213 gr east of Greenwich)
    {"Tunisia Mining Grid origin", 16, {}, 0, 0, 0, 36.5964 * 0.9, (7.83445 + 2.5969213) * 0.9, nullptr, 270000,
     360000, 1e-3},
    {"Polyconic Brazil", 17, {-54, 0, 5000000, 10000000}, 0, kSa69A, kSa69B, -15.8, -47.9,
     "+proj=poly +lat_0=0 +lon_0=-54 +x_0=5000000 +y_0=10000000 +a=6378160 +rf=298.25", 0, 0, 1e-3},
    {"Albers Conus", 18, {-96, 23, 29.5, 45.5, 0, 0}, 0, kGrsA, kGrsB, 39.0, -105.0,
     "+proj=aea +lat_0=23 +lon_0=-96 +lat_1=29.5 +lat_2=45.5 +x_0=0 +y_0=0 +ellps=GRS80", 0, 0, 1e-3},
    {"Bonne", 20, {10, 45, 100000, 200000}, 0, kWgsA, kWgsB, 50.0, 14.0,
     "+proj=bonne +lat_1=45 +lon_0=10 +x_0=100000 +y_0=200000 +ellps=WGS84", 0, 0, 1e-3},
    {"Cylindrical equal area", 21, {0, 30, 1000, 2000}, 0, kWgsA, kWgsB, 61.0, 40.0,
     "+proj=cea +lat_ts=30 +lon_0=0 +x_0=1000 +y_0=2000 +ellps=WGS84", 0, 0, 1e-3},
    {"Ney's 71 S", 29, {30, -80, 71, 0, 0}, 0, kWgsA, kWgsB, -75.0, 10.0,
     "+proj=lcc +lat_0=-80 +lat_1=-71 +lat_2=-89.99944444444444 +lon_0=30 +x_0=0 +y_0=0 +ellps=WGS84", 0, 0, 1e-3},
    {"NZMG", 30, {}, 0, kIntlA, kIntlB, -41.3, 174.8,
     "+proj=nzmg +lat_0=-41 +lon_0=173 +x_0=2510000 +y_0=6023150 +ellps=intl", 0, 0, 1e-3},
    {"Polar stereographic 70 N", 32, {-45, 70, 0, 0}, 0, kWgsA, kWgsB, 75.0, -30.0,
     "+proj=stere +lat_0=90 +lat_ts=70 +lon_0=-45 +x_0=0 +y_0=0 +ellps=WGS84", 0, 0, 1e-3},
    {"Sinusoidal", 33, {20, 1000000, 0}, 0, kWgsA, kWgsB, 30.0, 40.0,
     "+proj=sinu +lon_0=20 +x_0=1000000 +y_0=0 +ellps=WGS84", 0, 0, 1e-3},
    // the origin maps to the false origin
    {"Transverse cyl. equal area origin", 34, {-75, 40, 1.0, 500000, 100000}, 0, kWgsA, kWgsB, 40.0, -75.0,
     nullptr, 500000, 100000, 1e-6},
    {"UPS South", 35, {-1}, 0, kWgsA, kWgsB, -85.0, 30.0, "+proj=ups +south +ellps=WGS84", 0, 0, 1e-3},
    {"UPS North", 35, {1}, 0, kWgsA, kWgsB, 87.0, -120.0, "+proj=ups +ellps=WGS84", 0, 0, 1e-3},
    {"LAEA Europe", 36, {10, 52, 4321000, 3210000}, 0, kGrsA, kGrsB, 50.0, 5.0,
     "+proj=laea +lat_0=52 +lon_0=10 +x_0=4321000 +y_0=3210000 +ellps=GRS80", 0, 0, 1e-3},
    {"Polar stereographic A south", 37, {0, 0.994, 2000000, 2000000, -90}, 0, kWgsA, kWgsB, -80.0, 60.0,
     "+proj=stere +lat_0=-90 +lon_0=0 +k=0.994 +x_0=2000000 +y_0=2000000 +ellps=WGS84", 0, 0, 1e-3},
    {"Polar stereographic B Antarctic", 38, {0, -71, 0, 0, -90}, 0, kWgsA, kWgsB, -75.0, 120.0,
     "+proj=stere +lat_0=-90 +lat_ts=-71 +lon_0=0 +x_0=0 +y_0=0 +ellps=WGS84", 0, 0, 1e-3},
    {"Polar stereographic C Terre Adelie", 39, {140, -67, 300000, 200000, -90}, 0, kIntlA, kIntlB, -66.6, 140.07,
     "+proj=stere +lat_0=-90 +lat_ts=-67 +lon_0=140 +x_0=300000 +y_0=-2299363.4878306 +ellps=intl", 0, 0, 1e-3},
    {"Laborde Madagascar", 40, {46.43722917, -18.9, 0.9995, 18.9, 400000, 800000}, 0, kIntlA, kIntlB, -19.5, 47.0,
     "+proj=labrd +lat_0=-18.9 +lon_0=46.43722917 +azi=18.9 +k_0=0.9995 +x_0=400000 +y_0=800000 +ellps=intl", 0, 0,
     1e-3},
    {"Hotine switches, variant B rotated", 41,
     {-86, 45.30916666666666, 0.9996, 337.25556, 337.25556, 2546731.496, -4354009.816, 0}, 0, kGrsA, kGrsB, 44.0,
     -85.0,
     "+proj=omerc +lat_0=45.30916666666666 +lonc=-86 +alpha=337.25556 +gamma=337.25556 +k=0.9996 "
     "+x_0=2546731.496 +y_0=-4354009.816 +ellps=GRS80",
     0, 0, 1e-3},
    {"Hotine switches, variant A unrotated", 41,
     {102.25, 4, 0.99984, 323.0257964666666, 323.1301023611111, 804671, 0, 1.7}, 1, kGrsA, kGrsB, 3.1, 101.5,
     "+proj=omerc +no_rot +lat_0=4 +lonc=102.25 +alpha=323.0257964666666 +k=0.99984 +x_0=804671 +y_0=0 "
     "+ellps=GRS80",
     0, 0, 1e-3},
    {"Hotine through two points, unrotated", 42, {-88, 41, -80, 47, 44, 0.9996, 100000, 200000}, 1, kGrsA, kGrsB,
     45.0, -83.0,
     "+proj=omerc +no_rot +lat_0=44 +lat_1=41 +lon_1=-88 +lat_2=47 +lon_2=-80 +k=0.9996 +x_0=100000 +y_0=200000 "
     "+ellps=GRS80",
     0, 0, 1e-3},
    {"Guam", 45, {144.7487507055556, 13.47246635277778, 50000, 50000}, 0, kClk66A, kClk66B, 13.34, 144.64,
     "+proj=aeqd +guam +lat_0=13.47246635277778 +lon_0=144.7487507055556 +x_0=50000 +y_0=50000 +ellps=clrk66", 0, 0,
     1e-3},
    {"Yap modified azimuthal equidistant", 46, {138.1687444500492, 9.546708325068591, 40000, 60000}, 0, kClk66A,
     kClk66B, 9.6, 138.2,
     "+proj=aeqd +lat_0=9.546708325068591 +lon_0=138.1687444500492 +x_0=40000 +y_0=60000 +ellps=clrk66", 0, 0, 1e-3},
    {"LAEA sphere, authalic radius", 1000, {10, 52, 1000, 2000, 2.9}, 0, kWgsA, kWgsB, 40.0, 20.0,
     "+proj=laea +lat_0=52 +lon_0=10 +x_0=1000 +y_0=2000 +R=6371007.180918475", 0, 0, 1e-3},
    {"CEA sphere, mean radius", 1001, {-20, 30, 0, 0, 1}, 0, kWgsA, kWgsB, 40.0, 20.0,
     "+proj=cea +lat_ts=30 +lon_0=-20 +R=6371008.771415059", 0, 0, 1e-3},
    // Arden-Close: the equator on the central meridian is the false origin
    {"Arden-Close", 1003, {15, 300000, -200000, 0}, 0, kWgsA, kWgsB, 0.0, 15.0, nullptr, 300000, -200000, 1e-3},
    {"Azimuthal equidistant sphere", 2000, {10, 50, 1000, 2000}, 0, kWgsA, kWgsB, 40.0, 20.0,
     "+proj=aeqd +lat_0=50 +lon_0=10 +x_0=1000 +y_0=2000 +ellps=WGS84 +R_A", 0, 0, 1e-3},
    {"Equidistant cylindrical sphere", 2001, {-20, 40, 0, 0}, 0, kWgsA, kWgsB, 40.0, 20.0,
     "+proj=eqc +lat_ts=40 +lon_0=-20 +ellps=WGS84 +R_A", 0, 0, 1e-3},
    {"Eckert IV", 2002, {15, 0, 0}, 0, kWgsA, kWgsB, 40.0, 20.0, "+proj=eck4 +lon_0=15 +ellps=WGS84 +R_A", 0, 0,
     0.2},  // the library's rounded constants
    {"Eckert VI", 2003, {15, 0, 0}, 0, kWgsA, kWgsB, 40.0, 20.0, "+proj=eck6 +lon_0=15 +ellps=WGS84 +R_A", 0, 0,
     1e-3},
    {"Gnomonic", 2004, {-100, 45, 0, 0}, 0, kWgsA, kWgsB, 40.0, -90.0,
     "+proj=gnom +lat_0=45 +lon_0=-100 +ellps=WGS84 +R_A", 0, 0, 1e-3},
    {"Van der Grinten", 2005, {0, 0, 0}, 0, kWgsA, kWgsB, 40.0, 20.0, "+proj=vandg +lon_0=0 +ellps=WGS84 +R_A", 0, 0,
     1e-3},
    {"Miller", 2006, {0, 0, 0}, 0, kWgsA, kWgsB, 40.0, 20.0, "+proj=mill +lon_0=0 +ellps=WGS84 +R_A", 0, 0, 1e-3},
    {"Mollweide", 2007, {0, 0, 0}, 0, kWgsA, kWgsB, 40.0, 20.0, "+proj=moll +lon_0=0 +ellps=WGS84 +R_A", 0, 0, 1e-3},
    {"Orthographic", 2008, {60, 30, 0, 0}, 0, kWgsA, kWgsB, 40.0, 70.0,
     "+proj=ortho +lat_0=30 +lon_0=60 +ellps=WGS84 +R_A", 0, 0, 1e-3},
};

TEST(ProjectionDispatchFamilies, EveryCodeReachesItsFormula) {
    platform::testing::TestServices svc;
    for (const auto& r : kRows) {
        SCOPED_TRACE(r.name);
        SystemState s{};
        s.Crs.type = r.type;
        for (int i = 0; i < 8; ++i) s.Crs.p[i] = r.p[i];
        s.Crs.i0 = r.i0;
        s.Crs.a = r.a;
        s.Crs.b = r.b;
        s.GeoPoint.x = r.lat;
        s.GeoPoint.y = r.lon;
        ASSERT_TRUE(ProjectForward(s));
        double e = r.expectE, n = r.expectN;
        if (r.proj) {
            testref::ProjOp op(std::string("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step ") +
                               r.proj);
            auto g = op.Fwd(r.lon, r.lat);
            e = r.swapXY ? g[1] : g[0];
            n = r.swapXY ? g[0] : g[1];
        }
        EXPECT_NEAR(s.GKPoint.x, e, r.tolM);
        EXPECT_NEAR(s.GKPoint.y, n, r.tolM);
        std::printf("%-4d %-40s dE %.2e m  dN %.2e m\n", r.type, r.name, s.GKPoint.x - e, s.GKPoint.y - n);
        s.GeoPoint.x = s.GeoPoint.y = 0.0;
        ASSERT_TRUE(ProjectInverse(s));
        // RD's forward is an approximation polynomial; the others return the point
        const double tolDeg = r.type == 12 ? 1e-8 : 1e-9;
        EXPECT_NEAR(s.GeoPoint.x, r.lat, tolDeg);
        EXPECT_NEAR(s.GeoPoint.y, r.lon, tolDeg);
    }
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

TEST(ProjectionDispatchFamilies, RefusedRowsReadZero) {
    // A row the formula or the library refuses leaves 0, 0 (and no box): a = 0, NZMG on another
    // ellipsoid, polar stereographic with no pole named.
    platform::testing::TestServices svc;
    struct Refused {
        int type;
        double p[8];
        double a, b;
    } rows[] = {{17, {-54, 0, 0, 0}, 0, 0}, {30, {}, kWgsA, kWgsB}, {38, {0, 71, 0, 0, 0}, kWgsA, kWgsB},
                {2007, {0, 0, 0}, 0, 0}};
    for (const auto& r : rows) {
        SystemState s{};
        s.Crs.type = r.type;
        for (int i = 0; i < 8; ++i) s.Crs.p[i] = r.p[i];
        s.Crs.a = r.a;
        s.Crs.b = r.b;
        s.GeoPoint.x = 80.0;
        s.GeoPoint.y = 10.0;
        s.GKPoint.x = s.GKPoint.y = 7.0;
        EXPECT_TRUE(ProjectForward(s)) << r.type;
        EXPECT_EQ(double(s.GKPoint.x), 0.0) << r.type;
        EXPECT_EQ(double(s.GKPoint.y), 0.0) << r.type;
    }
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

// The degree factor puts -180 and +-90 degrees a hair beyond -pi and +-pi/2, which the library's
// modules once refused (0, 0): the EASE-Grid 2.0 row (EPSG 6933) refused the antimeridian at -180
// and its own image of it, E = +-17367530.4452, on the way back; UPS refused the poles.
TEST(ProjectionDispatchFamilies, TheLibraryTakesTheAntimeridianAndThePoles) {
    platform::testing::TestServices svc;
    struct Edge {
        const char* name;
        int type;
        double p[8];
        double lat, lon;  // degrees
        const char* proj;
    } edges[] = {
        {"EASE-Grid 2.0 at -180", 21, {0, 30, 0, 0}, 40.0, -180.0, "+proj=cea +lat_ts=30 +lon_0=0"},
        {"UPS at the north pole", 35, {1}, 90.0, 0.0, "+proj=ups"},
        {"UPS at the south pole, -180", 35, {-1}, -90.0, -180.0, "+proj=ups +south"},
    };
    for (const auto& c : edges) {
        SCOPED_TRACE(c.name);
        SystemState s{};
        s.Crs.type = c.type;
        for (int i = 0; i < 8; ++i) s.Crs.p[i] = c.p[i];
        s.Crs.a = 6378137.0;
        s.Crs.b = 6356752.31425;
        s.GeoPoint.x = c.lat;
        s.GeoPoint.y = c.lon;
        ASSERT_TRUE(ProjectForward(s));
        testref::ProjOp op(std::string("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step ") +
                           c.proj + " +a=6378137 +b=6356752.31425");
        const auto g = op.Fwd(c.lon, c.lat);
        const double e = s.GKPoint.x, n = s.GKPoint.y;
        EXPECT_NEAR(e, g[0], 1e-3);
        EXPECT_NEAR(n, g[1], 1e-3);
        // back from the grid coordinates as a point file gives them, to the tenth of a millimetre
        s.GKPoint.x = std::round(g[0] * 1e4) / 1e4;
        s.GKPoint.y = std::round(g[1] * 1e4) / 1e4;
        s.GeoPoint.x = s.GeoPoint.y = 0.0;
        ASSERT_TRUE(ProjectInverse(s));
        const double lat = s.GeoPoint.x, lon = s.GeoPoint.y;
        EXPECT_NEAR(lat, c.lat, 1e-8);
        // the antimeridian comes back as +180 or -180; at a pole any longitude names the point
        if (std::fabs(c.lat) < 90.0) EXPECT_NEAR(std::remainder(lon - c.lon, 360.0), 0.0, 1e-8) << lon;
    }
    // EASE-Grid 2.0's own image of the antimeridian, as EPSG 6933 writes it
    for (double east : {17367530.4452, -17367530.4452}) {
        SystemState s{};
        s.Crs.type = 21;
        s.Crs.p[1] = 30.0;
        s.Crs.a = 6378137.0;
        s.Crs.b = 6356752.31425;
        s.GKPoint.x = east;
        s.GKPoint.y = 1234567.0;
        ASSERT_TRUE(ProjectInverse(s));
        const double lat = s.GeoPoint.x, lon = s.GeoPoint.y;
        EXPECT_NEAR(std::fabs(lon), 180.0, 1e-8) << east;
        // PROJ's forward of the latitude found (its own inverse series misses the millimetre here)
        testref::ProjOp op("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=cea "
                           "+lat_ts=30 +lon_0=0 +a=6378137 +b=6356752.31425");
        EXPECT_NEAR(op.Fwd(lon, lat)[1], 1234567.0, 1e-4) << east;
        EXPECT_NEAR(std::fabs(op.Fwd(lon, lat)[0]), std::fabs(east), 1e-3) << east;
    }
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

}  // namespace
