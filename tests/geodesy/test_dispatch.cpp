// Projection dispatch: parameter slots, degree/radian handling, refused points and unknown codes.
// Each known code is checked on one system row against PROJ (or the EPSG worked example where PROJ
// has no such method) and by a round trip through ProjectInverse.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "geodesy/projection_dispatch.h"
#include "platform/testing/doubles.h"
#include "support/proj_ref.h"

namespace {

constexpr double kGrsA = 6378137.0, kGrsB = 6356752.314140356;
constexpr double kBesselA = 6377397.155, kBesselB = 6356078.962818189;
constexpr double kAiryA = 6377563.396, kAiryB = 6356256.909237285;
constexpr double kClarke66A = 6378206.4, kClarke66B = 6356583.8;
constexpr double kKrassA = 6378245.0, kKrassB = 6356863.018773047;
constexpr double kClarkeIgnA = 6378249.2, kClarkeIgnB = 6378249.2 * (1.0 - 1.0 / 293.4660213);

struct DispatchCase {
    const char* name;
    int type;
    double p[8];
    double a, b;
    double lat, lon;            // degrees
    const char* proj;           // PROJ definition taking degrees, or nullptr
    double expectE, expectN;    // when proj is nullptr: published result
    double tolM;
};

const DispatchCase kCases[] = {
    {"TM, UTM-like strip on GRS80", 1, {9, 0, 0.9996, 500000, 0}, kGrsA, kGrsB, 51.3, 11.9,
     "+proj=tmerc +lat_0=0 +lon_0=9 +k=0.9996 +x_0=500000 +y_0=0 +ellps=GRS80", 0, 0, 1e-3},
    {"TM, British National Grid", 1, {-2, 49, 0.9996012717, 400000, -100000}, kAiryA, kAiryB, 50.5, 0.5,
     "+proj=tmerc +lat_0=49 +lon_0=-2 +k=0.9996012717 +x_0=400000 +y_0=-100000 +ellps=airy", 0, 0, 1e-3},
    {"Mercator A, Makassar", 2, {110, 0.997, 3900000, 900000}, kBesselA, kBesselB, -3.0, 120.0,
     "+proj=merc +lon_0=110 +k_0=0.997 +x_0=3900000 +y_0=900000 +ellps=bessel", 0, 0, 1e-3},
    {"Mercator B, Pulkovo Caspian Sea", 3, {51, 42, 0, 0}, kKrassA, kKrassB, 53.0, 53.0,
     "+proj=merc +lat_ts=42 +lon_0=51 +x_0=0 +y_0=0 +ellps=krass", 0, 0, 1e-3},
    {"Cassini, Soldner Berlin", 4, {13.62720366666667, 52.41864827777778, 40000, 10000}, kBesselA, kBesselB,
     52.52, 13.40,
     "+proj=cass +lat_0=52.41864827777778 +lon_0=13.62720366666667 +x_0=40000 +y_0=10000 +ellps=bessel", 0, 0,
     1e-3},
    {"LCC 1SP, Jamaica", 5, {-77, 18, 1, 250000, 150000}, kClarke66A, kClarke66B, 17.9321666667, -76.9436833333,
     "+proj=lcc +lat_1=18 +lat_0=18 +lon_0=-77 +k_0=1 +x_0=250000 +y_0=150000 +a=6378206.4 +b=6356583.8", 0, 0,
     1e-3},
    {"LCC 2SP, Lambert 93", 6, {3, 46.5, 49, 44, 700000, 6600000}, kGrsA, kGrsB, 43.3, 5.4,
     "+proj=lcc +lat_0=46.5 +lon_0=3 +lat_1=49 +lat_2=44 +x_0=700000 +y_0=6600000 +ellps=GRS80", 0, 0, 1e-3},
    // EPSG Guidance Note 7-2, method 9817 (Levant zone): published to the centimetre.
    {"LCC near-conformal, EPSG example", 43, {37.35, 34.65, 0.9996256, 300000, 300000}, kClarkeIgnA, kClarkeIgnB,
     37.0 + 31.0 / 60 + 17.625 / 3600, 34.0 + 8.0 / 60 + 11.291 / 3600, nullptr, 15707.96, 623165.96, 0.006},
    // West orientated: the mirror of the 1SP cone about the false easting.
    {"LCC west orientated, Jamaica cone", 44, {-77, 18, 1, 250000, 150000}, kClarke66A, kClarke66B, 17.9321666667,
     -76.9436833333,
     "+proj=lcc +lat_1=18 +lat_0=18 +lon_0=-77 +k_0=1 +x_0=-250000 +y_0=150000 +a=6378206.4 +b=6356583.8 "
     "+axis=wnu",
     0, 0, 1e-3},
};

SystemState SideFor(const DispatchCase& c) {
    SystemState s{};
    s.Crs.type = c.type;
    for (int i = 0; i < 8; ++i) s.Crs.p[i] = c.p[i];
    s.Crs.a = c.a;
    s.Crs.b = c.b;
    CopyField(s.GeoPoint.name, "P1");
    s.GeoPoint.x = c.lat;
    s.GeoPoint.y = c.lon;
    s.GeoPoint.z = 123.4;
    CopyField(s.GKPoint.name, "unchanged");
    s.GKPoint.z = 55.5;
    return s;
}

TEST(ProjectionDispatch, KnownCodesMatchReferenceAndReturn) {
    platform::testing::TestServices svc;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SystemState s = SideFor(c);
        ASSERT_TRUE(ProjectForward(s));
        double e = c.expectE, n = c.expectN;
        if (c.proj) {
            testref::ProjOp op(std::string("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step ") +
                               c.proj);
            auto r = op.Fwd(c.lon, c.lat);
            e = r[0];
            n = r[1];
        }
        EXPECT_NEAR(s.GKPoint.x, e, c.tolM);
        EXPECT_NEAR(s.GKPoint.y, n, c.tolM);
        std::printf("%-36s dE %.2e m  dN %.2e m\n", c.name, s.GKPoint.x - e, s.GKPoint.y - n);
        // heights and names are the callers' business
        EXPECT_EQ(double(s.GKPoint.z), 55.5);
        EXPECT_STREQ(s.GKPoint.name, "unchanged");

        s.GeoPoint.x = s.GeoPoint.y = 0.0;
        ASSERT_TRUE(ProjectInverse(s));
        EXPECT_NEAR(s.GeoPoint.x, c.lat, 1e-9);
        EXPECT_NEAR(s.GeoPoint.y, c.lon, 1e-9);
        EXPECT_EQ(double(s.GeoPoint.z), 123.4);
        EXPECT_STREQ(s.GeoPoint.name, "P1");
    }
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

TEST(ProjectionDispatch, UnknownCodeReportsFalseWritesNothingAndShowsNothing) {
    // 0 is the Gauss-Krueger zone system, which the callers convert themselves. The box "Could not
    // find projection type" is the callers' (single point, file run, Google Earth export), once.
    for (int type : {0, 14, 19, 22, 31, -1, 999, 100000}) {
        SCOPED_TRACE(type);
        platform::testing::TestServices svc;
        SystemState s = SideFor(kCases[0]);
        s.Crs.type = type;
        s.GKPoint.x = 4500000.25;
        s.GKPoint.y = 5700000.5;
        const SystemState before = s;
        EXPECT_FALSE(ProjectForward(s));
        EXPECT_FALSE(ProjectInverse(s));
        EXPECT_EQ(std::memcmp(&s, &before, sizeof s), 0);
        EXPECT_TRUE(svc.messages.Shown().empty());
        EXPECT_EQ(svc.ExpectNoUnexpected(), "");
    }
}

TEST(ProjectionDispatch, RefusedPointReadsZeroButCodeIsKnown) {
    platform::testing::TestServices svc;
    struct Refusal {
        const char* why;
        int type;
        double p[8];
        double a, b, lat, lon;
    } const refusals[] = {
        {"Mercator A on a sphere", 2, {0, 1, 0, 0}, 6371000.0, 6371000.0, 45.0, 10.0},
        {"Mercator A at the pole (90 deg enters as slightly more than pi/2)", 2, {0, 1, 0, 0}, kGrsA, kGrsB, 90.0,
         10.0},
        {"Mercator B at the south pole", 3, {0, 30, 0, 0}, kGrsA, kGrsB, -90.0, 10.0},
        {"LCC 1SP on the equator: no cone", 5, {0, 0, 1, 0, 0}, kGrsA, kGrsB, 10.0, 1.0},
        {"LCC 2SP with cancelling parallels", 6, {0, 0, 30, -30, 0, 0}, kGrsA, kGrsB, 10.0, 1.0},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.why);
        SystemState s{};
        s.Crs.type = r.type;
        for (int i = 0; i < 8; ++i) s.Crs.p[i] = r.p[i];
        s.Crs.a = r.a;
        s.Crs.b = r.b;
        s.GeoPoint.x = r.lat;
        s.GeoPoint.y = r.lon;
        s.GKPoint.x = s.GKPoint.y = 777.0;
        EXPECT_TRUE(ProjectForward(s));
        EXPECT_EQ(double(s.GKPoint.x), 0.0);
        EXPECT_EQ(double(s.GKPoint.y), 0.0);
    }
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

TEST(ProjectionDispatch, NinetyDegreesOnTransverseMercatorIsThePole) {
    // 90 deg passes the rounded factor as 1.5707963268026 rad, a hair beyond pi/2: still the north pole.
    SystemState s = SideFor(kCases[0]);
    s.GeoPoint.x = 90.0;
    ASSERT_TRUE(ProjectForward(s));
    testref::ProjOp op("+proj=tmerc +lat_0=0 +lon_0=9 +k=0.9996 +x_0=500000 +y_0=0 +ellps=GRS80");
    auto r = op.Fwd(11.9 * M_PI / 180, M_PI / 2);
    EXPECT_NEAR(s.GKPoint.x, r[0], 1e-3);
    EXPECT_NEAR(s.GKPoint.y, r[1], 1e-3);
}

}  // namespace
