// A projection prepared once per system: unknown codes report their own status and write nothing
// (no box), copies share the prepared system, and one prepared system shared by several threads gives
// every thread the single-thread results bit for bit, for a system of every code.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "geodesy/prepared_projection.h"
#include "geodesy/projection_dispatch.h"
#include "platform/testing/doubles.h"

namespace {

constexpr double kGrsA = 6378137.0, kGrsB = 6356752.314140356;
constexpr double kWgsA = 6378137.0, kWgsB = 6378137.0 * (1 - 1 / 298.257223563);
constexpr double kBesselA = 6377397.155, kBesselB = 6356078.962818189;
constexpr double kIntlA = 6378388.0, kIntlB = 6356911.94613;
constexpr double kClk66A = 6378206.4, kClk66B = 6356583.8;
constexpr double kKrassA = 6378245.0, kKrassB = 6378245.0 * (1 - 1 / 298.3);
constexpr double kGrs67A = 6378160.0, kGrs67B = 6378160.0 * (1 - 1 / 298.247167427);
constexpr double kEv67A = 6377298.556, kEv67B = 6377298.556 * (1 - 1 / 300.8017);
constexpr double kSa69A = 6378160.0, kSa69B = 6378160.0 * (1 - 1 / 298.25);
constexpr double kClarkeIgnA = 6378249.2, kClarkeIgnB = 6378249.2 * (1.0 - 1.0 / 293.4660213);

struct Row {
    int type;
    double p[8];
    int i0;
    double a, b;
    double lat, lon;  // a point of the system's area [degrees]
};

// One system of every code the dispatch knows.
const Row kRows[] = {
    {1, {9, 0, 0.9996, 500000, 0}, 0, kGrsA, kGrsB, 51.3, 11.9},
    {2, {110, 0.997, 3900000, 900000}, 0, kBesselA, kBesselB, -3.0, 120.0},
    {3, {51, 42, 0, 0}, 0, kKrassA, kKrassB, 53.0, 53.0},
    {4, {13.62720366666667, 52.41864827777778, 40000, 10000}, 0, kBesselA, kBesselB, 52.52, 13.40},
    {5, {-77, 18, 1, 250000, 150000}, 0, kClk66A, kClk66B, 17.93, -76.94},
    {6, {3, 46.5, 49, 44, 700000, 6600000}, 0, kGrsA, kGrsB, 43.3, 5.4},
    {7, {4.367486672996, 150000.01256, 5400088.4378}, 0, kIntlA, kIntlB, 50.8, 4.4},
    {8, {115, 4, 0.99984, 53.31582047222222, 53.13010236111111, 590476.87, 442857.65}, 0, kEv67A, kEv67B, 5.4, 116.8},
    {9, {102.25, 4, 0.99984, 323.0257964666666, 323.1301023611111, 804671, 0}, 0, kGrsA, kGrsB, 3.1, 101.5},
    {10, {19.04857177777778, 0.99993, 650000, 200000}, 0, kGrs67A, kGrs67B, 47.5, 19.05},
    {11, {600000, 200000}, 0, 0, 0, 46.5, 8.0},
    {12, {155000, 463000}, 0, 0, 0, 52.4, 4.9},
    {13, {}, 0, 0, 0, 50.1, 14.4},
    {15, {25, 46, 0.99975, 500000, 500000}, 0, kKrassA, kKrassB, 44.4, 26.1},
    {16, {}, 0, 0, 0, 36.5964 * 0.9, (7.83445 + 2.5969213) * 0.9},
    {17, {-54, 0, 5000000, 10000000}, 0, kSa69A, kSa69B, -15.8, -47.9},
    {18, {-96, 23, 29.5, 45.5, 0, 0}, 0, kGrsA, kGrsB, 39.0, -105.0},
    {20, {10, 45, 100000, 200000}, 0, kWgsA, kWgsB, 50.0, 14.0},
    {21, {0, 30, 1000, 2000}, 0, kWgsA, kWgsB, 61.0, 40.0},
    {29, {30, -80, 71, 0, 0}, 0, kWgsA, kWgsB, -75.0, 10.0},
    {30, {}, 0, kIntlA, kIntlB, -41.3, 174.8},
    {32, {-45, 70, 0, 0}, 0, kWgsA, kWgsB, 75.0, -30.0},
    {33, {20, 1000000, 0}, 0, kWgsA, kWgsB, 30.0, 40.0},
    {34, {-75, 40, 1.0, 500000, 100000}, 0, kWgsA, kWgsB, 40.0, -75.0},
    {35, {-1}, 0, kWgsA, kWgsB, -85.0, 30.0},
    {35, {1}, 0, kWgsA, kWgsB, 87.0, -120.0},
    {36, {10, 52, 4321000, 3210000}, 0, kGrsA, kGrsB, 50.0, 5.0},
    {37, {0, 0.994, 2000000, 2000000, -90}, 0, kWgsA, kWgsB, -80.0, 60.0},
    {38, {0, -71, 0, 0, -90}, 0, kWgsA, kWgsB, -75.0, 120.0},
    {39, {140, -67, 300000, 200000, -90}, 0, kIntlA, kIntlB, -66.6, 140.07},
    {40, {46.43722917, -18.9, 0.9995, 18.9, 400000, 800000}, 0, kIntlA, kIntlB, -19.5, 47.0},
    {41, {-86, 45.30916666666666, 0.9996, 337.25556, 337.25556, 2546731.496, -4354009.816, 0}, 0, kGrsA, kGrsB, 44.0,
     -85.0},
    {42, {-88, 41, -80, 47, 44, 0.9996, 100000, 200000}, 1, kGrsA, kGrsB, 45.0, -83.0},
    {43, {37.35, 34.65, 0.9996256, 300000, 300000}, 0, kClarkeIgnA, kClarkeIgnB, 37.52, 34.14},
    {44, {-77, 18, 1, 250000, 150000}, 0, kClk66A, kClk66B, 17.93, -76.94},
    {45, {144.7487507055556, 13.47246635277778, 50000, 50000}, 0, kClk66A, kClk66B, 13.34, 144.64},
    {46, {138.1687444500492, 9.546708325068591, 40000, 60000}, 0, kClk66A, kClk66B, 9.6, 138.2},
    {1000, {10, 52, 1000, 2000, 2.9}, 0, kWgsA, kWgsB, 40.0, 20.0},
    {1001, {-20, 30, 0, 0, 1}, 0, kWgsA, kWgsB, 40.0, 20.0},
    {1003, {15, 300000, -200000, 0}, 0, kWgsA, kWgsB, 0.5, 15.5},
    {2000, {10, 50, 1000, 2000}, 0, kWgsA, kWgsB, 40.0, 20.0},
    {2001, {-20, 40, 0, 0}, 0, kWgsA, kWgsB, 40.0, 20.0},
    {2002, {15, 0, 0}, 0, kWgsA, kWgsB, 40.0, 20.0},
    {2003, {15, 0, 0}, 0, kWgsA, kWgsB, 40.0, 20.0},
    {2004, {-100, 45, 0, 0}, 0, kWgsA, kWgsB, 40.0, -90.0},
    {2005, {0, 0, 0}, 0, kWgsA, kWgsB, 40.0, 20.0},
    {2006, {0, 0, 0}, 0, kWgsA, kWgsB, 40.0, 20.0},
    {2007, {0, 0, 0}, 0, kWgsA, kWgsB, 40.0, 20.0},
    {2008, {60, 30, 0, 0}, 0, kWgsA, kWgsB, 40.0, 70.0},
};

PreparedProjection Prepared(const Row& r) { return PreparedProjection(r.type, r.p, r.i0, r.a, r.b); }

// One forward and inverse of a point: the codes and the four doubles, compared bit for bit.
struct Outcome {
    int forwardCode, inverseCode;
    double e, n, lat, lon;
    bool operator==(const Outcome& o) const {
        return forwardCode == o.forwardCode && inverseCode == o.inverseCode && std::memcmp(&e, &o.e, sizeof e) == 0 &&
               std::memcmp(&n, &o.n, sizeof n) == 0 && std::memcmp(&lat, &o.lat, sizeof lat) == 0 &&
               std::memcmp(&lon, &o.lon, sizeof lon) == 0;
    }
};

Outcome ProjectBothWays(const PreparedProjection& p, double lat, double lon) {
    Outcome o{};
    o.forwardCode = p.Forward(lat, lon, &o.e, &o.n);
    o.inverseCode = p.Inverse(o.e, o.n, &o.lat, &o.lon);
    return o;
}

TEST(PreparedProjection, UnknownCodesReportTheirOwnStatusAndWriteNothing) {
    platform::testing::TestServices svc;  // an unscripted box would be reported below
    const double p[8] = {9, 0, 0.9996, 500000, 0, 0, 0, 0};
    for (int type : {0, 14, 19, 22, 31, 47, 999, -1}) {
        const PreparedProjection prepared(type, p, 0, kGrsA, kGrsB);
        EXPECT_FALSE(prepared.Known()) << type;
        EXPECT_EQ(prepared.Type(), type);
        double e = 7, n = 8, lat = 9, lon = 10;
        EXPECT_EQ(prepared.Forward(51.0, 10.0, &e, &n), kProjUnknownType) << type;
        EXPECT_EQ(prepared.Inverse(500000, 5600000, &lat, &lon), kProjUnknownType) << type;
        EXPECT_EQ(e, 7.0);
        EXPECT_EQ(n, 8.0);
        EXPECT_EQ(lat, 9.0);
        EXPECT_EQ(lon, 10.0);
    }
    const PreparedProjection empty;
    double e = 1, n = 2;
    EXPECT_EQ(empty.Forward(0, 0, &e, &n), kProjUnknownType);
    EXPECT_NE(kProjUnknownType, kProjOk);
    EXPECT_NE(kProjUnknownType, kProjRejected);
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

TEST(PreparedProjection, TheRowAndItsValuesPrepareTheSameSystemAndCopiesShareIt) {
    platform::testing::TestServices svc;
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.type);
        CrsRecord crs{};
        crs.type = r.type;
        for (int i = 0; i < 8; ++i) crs.p[i] = r.p[i];
        crs.i0 = r.i0;
        crs.a = r.a;
        crs.b = r.b;
        const PreparedProjection fromRow(crs);
        const PreparedProjection fromValues = Prepared(r);
        const PreparedProjection copy = fromRow;
        ASSERT_TRUE(fromRow.Known());
        const Outcome expected = ProjectBothWays(fromValues, r.lat, r.lon);
        EXPECT_EQ(expected.forwardCode, kProjOk);
        EXPECT_EQ(expected.inverseCode, kProjOk);
        EXPECT_TRUE(ProjectBothWays(fromRow, r.lat, r.lon) == expected);
        EXPECT_TRUE(ProjectBothWays(copy, r.lat, r.lon) == expected);
        // the per-point dispatch of the same row agrees
        SystemState side{};
        side.Crs = crs;
        side.GeoPoint.x = r.lat;
        side.GeoPoint.y = r.lon;
        ASSERT_TRUE(ProjectForward(side));
        const double e = side.GKPoint.x, n = side.GKPoint.y;
        EXPECT_EQ(e, expected.e);
        EXPECT_EQ(n, expected.n);
    }
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

// One prepared system per row, shared by eight threads that project its points at the same time
// (the library's UPS module writes its hemisphere while converting; its conversions are locked).
TEST(PreparedProjection, ThreadsSharingOnePreparedSystemGetTheSingleThreadResults) {
    struct Case {
        PreparedProjection prepared;
        std::vector<std::pair<double, double>> points;
        std::vector<Outcome> expected;
    };
    std::vector<Case> cases;
    for (const Row& r : kRows) {
        Case c{Prepared(r), {}, {}};
        for (int i = -2; i <= 2; ++i)
            for (int j = -2; j <= 2; ++j) {
                const double lat = std::fmax(-90.0, std::fmin(90.0, r.lat + 0.4 * i)), lon = r.lon + 0.4 * j;
                c.points.push_back({lat, lon});
                c.expected.push_back(ProjectBothWays(c.prepared, lat, lon));
            }
        cases.push_back(std::move(c));
    }
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int pass = 0; pass < 20; ++pass)
                for (std::size_t k = 0; k < cases.size(); ++k) {
                    const Case& c = cases[(k + t) % cases.size()];  // the threads meet on every system
                    for (std::size_t i = 0; i < c.points.size(); ++i)
                        if (!(ProjectBothWays(c.prepared, c.points[i].first, c.points[i].second) == c.expected[i])) ++mismatches;
                }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
