// The way back of a projected start point: genuine points of every projected system of the table
// return to themselves, points beyond a projection's reach (which PROJ refuses as well) do not.
#include <gtest/gtest.h>
#include <proj.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "geodesy/projection_dispatch.h"
#include "platform/testing/doubles.h"
#include "points/file_transformation.h"
#include "points/prepared_transformation.h"
#include "points/projection_round_trip.h"
#include "refdata/crs_table.h"
#include "support/file_bytes.h"
#include "support/proj_ref.h"

namespace {

SystemState Side(const CrsRecord& r) {
    SystemState s{};
    s.Crs = r;
    s.Ellipsoid.a = r.a;
    s.Ellipsoid.b = r.b;
    s.Ellipsoid.f = (r.a - r.b) / r.a;
    return s;
}

SystemState Side(const char* area, const char* datum, const char* projection) {
    const int32_t i = FindCrs(area, datum, projection);
    EXPECT_GE(i, 0) << projection;
    return Side(CrsRow(std::max(i, 0)));
}

// The start point's inverse as the single point and the file transformation compute it.
bool Accepted(SystemState s, double eastingM, double northingM) {
    s.GKPoint.x = eastingM;
    s.GKPoint.y = northingM;
    return ProjectInverse(s) && InverseRoundTrips(s);
}

// Transverse Mercator skips the way back inside its trusted region (PreparedSide::TrustsForward,
// TrustsInverse). Over that region of every transverse Mercator row of the table, edges included,
// the way back returns to well within a millimetre, so skipping it never changes an outcome.
TEST(TrustedTransverseMercator, WayBackNeverFailsInsideTheRegion) {
    double worstM = 0.0;
    int rows = 0;
    std::set<std::vector<double>> seen;  // rows with the same ellipsoid and parameters once
    for (int32_t i = 0; i < kBuiltinCrsCount; ++i) {
        const CrsRecord& r = CrsRow(i);
        if (r.type != 1) continue;
        std::vector<double> key(r.p, r.p + 8);
        key.push_back(r.a);
        key.push_back(r.b);
        if (!seen.insert(key).second) continue;
        const SystemState s = Side(r);
        const PreparedSide side(s);
        double p[8];
        std::memcpy(p, r.p, sizeof p);
        ASSERT_TRUE(side.TrustsForward(0.0, p[0])) << r.projection;
        ++rows;
        constexpr double kDeg = M_PI / 180.0;
        const double a = r.a;
        for (double lat = -90.0; lat <= 90.0; lat += 7.5)
            for (double dl = -PreparedSide::kTrustedTMDeltaLonDeg; dl <= PreparedSide::kTrustedTMDeltaLonDeg; dl += 5.0) {
                const double lon = p[0] + dl * (1.0 - 1e-12);  // the edge, within rounding
                ASSERT_TRUE(side.TrustsForward(lat, lon));
                double e = 0, n = 0, latBack = lat, lonBack = lon;
                ASSERT_EQ(side.Projection().Forward(lat, lon, &e, &n), 0);
                ASSERT_EQ(side.Projection().Inverse(e, n, &latBack, &lonBack), 0);
                const double dn = (latBack - lat) * kDeg * a;
                const double de = std::remainder(lonBack - lon, 360.0) * kDeg * a * std::cos(lat * kDeg);
                worstM = std::max({worstM, std::fabs(dn), std::fabs(de)});
            }
        double e0 = 0, nEq = 0;
        ASSERT_EQ(side.Projection().Forward(0.0, p[0], &e0, &nEq), 0);
        const double k0 = p[2];
        for (double de = -PreparedSide::kTrustedTMEastingM; de <= PreparedSide::kTrustedTMEastingM; de += 500000.0)
            for (double dn = -PreparedSide::kTrustedTMNorthingM; dn <= PreparedSide::kTrustedTMNorthingM; dn += 750000.0) {
                const double e = p[3] + k0 * de * (1.0 - 1e-12), n = nEq + k0 * dn * (1.0 - 1e-12);
                ASSERT_TRUE(side.TrustsInverse(e, n));
                double lat = 0, lon = 0, eBack = e, nBack = n;
                ASSERT_EQ(side.Projection().Inverse(e, n, &lat, &lon), 0);
                ASSERT_EQ(side.Projection().Forward(lat, lon, &eBack, &nBack), 0);
                worstM = std::max({worstM, std::fabs(eBack - e), std::fabs(nBack - n)});
            }
        // just outside the region the way back is taken again
        EXPECT_FALSE(side.TrustsForward(10.0, p[0] + PreparedSide::kTrustedTMDeltaLonDeg + 0.01));
        EXPECT_FALSE(side.TrustsInverse(p[3] + k0 * (PreparedSide::kTrustedTMEastingM + 1.0), nEq));
    }
    EXPECT_GT(rows, 100);
    EXPECT_LT(worstM, 0.001);
    std::printf("transverse Mercator, %d distinct rows: worst way back in the trusted region %.3g m\n", rows, worstM);
}

// The Swiss grid likewise (PreparedSide::kTrustedSwissDeg, kTrustedSwissGridM): over the region of
// every Swiss row of the table, the way back returns to well within a millimetre.
TEST(TrustedSwissGrid, WayBackNeverFailsInsideTheRegion) {
    double worstM = 0.0;
    int rows = 0;
    constexpr double kDeg = M_PI / 180.0;
    for (int32_t i = 0; i < kBuiltinCrsCount; ++i) {
        const CrsRecord& r = CrsRow(i);
        if (r.type != 11) continue;
        ++rows;
        const PreparedSide side(Side(r));
        const double L = PreparedSide::kTrustedSwissDeg * (1.0 - 1e-12), G = PreparedSide::kTrustedSwissGridM * (1.0 - 1e-12);
        for (double dlat = -L; dlat <= L; dlat += L / 6)
            for (double dlon = -L; dlon <= L; dlon += L / 6) {
                const double lat = PreparedSide::kSwissOriginLatDeg + dlat, lon = PreparedSide::kSwissOriginLonDeg + dlon;
                ASSERT_TRUE(side.TrustsForward(lat, lon));
                double e = 0, n = 0, latBack = lat, lonBack = lon;
                ASSERT_EQ(side.Projection().Forward(lat, lon, &e, &n), 0);
                ASSERT_EQ(side.Projection().Inverse(e, n, &latBack, &lonBack), 0);
                worstM = std::max({worstM, std::fabs(latBack - lat) * kDeg * r.a,
                                   std::fabs(lonBack - lon) * kDeg * r.a * std::cos(lat * kDeg)});
            }
        double p[8];
        std::memcpy(p, r.p, sizeof p);
        for (double de = -G; de <= G; de += G / 6)
            for (double dn = -G; dn <= G; dn += G / 6) {
                const double e = p[0] + de, n = p[1] + dn;
                ASSERT_TRUE(side.TrustsInverse(e, n));
                double lat = 0, lon = 0, eBack = e, nBack = n;
                ASSERT_EQ(side.Projection().Inverse(e, n, &lat, &lon), 0);
                ASSERT_EQ(side.Projection().Forward(lat, lon, &eBack, &nBack), 0);
                worstM = std::max({worstM, std::fabs(eBack - e), std::fabs(nBack - n)});
            }
        EXPECT_FALSE(side.TrustsInverse(p[0] + PreparedSide::kTrustedSwissGridM + 1.0, p[1]));
        EXPECT_FALSE(side.TrustsForward(PreparedSide::kSwissOriginLatDeg + PreparedSide::kTrustedSwissDeg + 0.01, 7.0));
    }
    EXPECT_GE(rows, 2);
    EXPECT_LT(worstM, 0.001);
    std::printf("Swiss grid, %d rows: worst way back in the trusted region %.3g m\n", rows, worstM);
}

// Every projected row of the table, a 5 x 5 grid over its EPSG area of use: a point the inverse
// formula answers is never refused by the way back. (A point the formula itself refuses, 0, 0, is
// refused before any way back and is not this check's concern.)
TEST(InverseRoundTrip, NoGenuinePointOfAnyTableSystemIsRefused) {
    platform::testing::TestServices svc;
    PJ_CONTEXT* ctx = proj_context_create();
    proj_log_level(ctx, PJ_LOG_NONE);
    int rows = 0, points = 0;
    double worst = 0.0;
    for (int32_t i = 0; i < kBuiltinCrsCount; ++i) {
        const CrsRecord& r = CrsRow(i);
        if (r.type == 0 || r.epsg <= 0) continue;
        const std::string code = (r.epsg >= 100000 ? "ESRI:" : "EPSG:") + std::to_string(r.epsg);
        PJ* crs = proj_create(ctx, code.c_str());
        double w = 0, s = 0, e = 0, n = 0;
        const bool area = crs && proj_get_area_of_use(ctx, crs, &w, &s, &e, &n, nullptr) && w > -1000.0;
        if (crs) proj_destroy(crs);
        if (!area) continue;
        if (e < w) e += 360.0;
        ++rows;
        for (int a = 0; a <= 4; ++a)
            for (int b = 0; b <= 4; ++b) {
                SystemState side = Side(r);
                side.GeoPoint.x = s + (n - s) * a / 4.0;
                double lon = w + (e - w) * b / 4.0;
                side.GeoPoint.y = lon > 180.0 ? lon - 360.0 : lon;
                ProjectForward(side);
                SystemState inv = side;
                ProjectInverse(inv);
                if (inv.GeoPoint.x == 0.0 && inv.GeoPoint.y == 0.0) continue;  // refused by the formula
                ++points;
                SystemState back = inv;
                ProjectForward(back);
                worst = std::max({worst, std::fabs(back.GKPoint.x - inv.GKPoint.x),
                                  std::fabs(back.GKPoint.y - inv.GKPoint.y)});
                EXPECT_TRUE(InverseRoundTrips(inv)) << r.area << " / " << r.datum << " / " << r.projection << " at "
                                                    << side.GeoPoint.x << ", " << side.GeoPoint.y;
            }
    }
    proj_context_destroy(ctx);
    EXPECT_GT(rows, 1000);
    std::printf("%d systems, %d points: worst way back %.2e m\n", rows, points, worst);
    EXPECT_LT(worst, kInverseRoundTripTolM / 50.0);
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

// The target side's check: every projected row of the table, a 9 x 9 grid over its EPSG area of use
// widened by a quarter on every side; a point the forward formula maps is never refused by the way
// back, and the worst way back stays far below the tolerance.
TEST(ForwardRoundTrip, NoGenuinePointOfAnyTableSystemIsRefused) {
    platform::testing::TestServices svc;
    PJ_CONTEXT* ctx = proj_context_create();
    proj_log_level(ctx, PJ_LOG_NONE);
    int rows = 0, points = 0, refusedOutside = 0;
    double worst = 0.0;
    for (int32_t i = 0; i < kBuiltinCrsCount; ++i) {
        const CrsRecord& r = CrsRow(i);
        if (r.type == 0 || r.epsg <= 0) continue;
        const std::string code = (r.epsg >= 100000 ? "ESRI:" : "EPSG:") + std::to_string(r.epsg);
        PJ* crs = proj_create(ctx, code.c_str());
        double w = 0, s = 0, e = 0, n = 0;
        const bool area = crs && proj_get_area_of_use(ctx, crs, &w, &s, &e, &n, nullptr) && w > -1000.0;
        if (crs) proj_destroy(crs);
        if (!area) continue;
        if (e < w) e += 360.0;
        const double dLat = (n - s) / 4.0, dLon = (e - w) / 4.0;
        s = std::max(s - dLat, -90.0);
        n = std::min(n + dLat, 90.0);
        w -= dLon;
        e += dLon;
        ++rows;
        for (int a = 0; a <= 8; ++a)
            for (int b = 0; b <= 8; ++b) {
                SystemState side = Side(r);
                side.GeoPoint.x = s + (n - s) * a / 8.0;
                double lon = w + (e - w) * b / 8.0;
                side.GeoPoint.y = std::remainder(lon, 360.0);
                side.GKPoint.x = side.GKPoint.y = 12345.0;
                ASSERT_TRUE(ProjectForward(side));
                if (side.GKPoint.x == 0.0 && side.GKPoint.y == 0.0) continue;  // refused by the formula
                ++points;
                SystemState back = side;
                ProjectInverse(back);
                const double k = M_PI / 180.0;
                const double dn = (back.GeoPoint.x - side.GeoPoint.x) * k * r.a;
                const double de = std::remainder(back.GeoPoint.y - side.GeoPoint.y, 360.0) * k * r.a *
                                  std::cos(side.GeoPoint.x * k);
                const bool inArea = a >= 2 && a <= 6 && b >= 2 && b <= 6;
                if (!inArea && !ForwardRoundTrips(side)) ++refusedOutside;
                if (inArea || ForwardRoundTrips(side)) worst = std::max({worst, std::fabs(dn), std::fabs(de)});
                if (inArea)
                    EXPECT_TRUE(ForwardRoundTrips(side)) << r.area << " / " << r.datum << " / " << r.projection
                                                         << " at " << side.GeoPoint.x << ", " << side.GeoPoint.y
                                                         << ": " << dn << ", " << de;
            }
    }
    proj_context_destroy(ctx);
    EXPECT_GT(rows, 1000);
    std::printf("%d systems, %d points: worst way back of an accepted point %.2e m; %d refused outside the area\n",
                rows, points, worst, refusedOutside);
    EXPECT_LT(worst, kInverseRoundTripTolM / 10.0);
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

// Regression: geographic lon 98.99 / lat 0.004 into UTM 32N gave an easting of -1.7e13 m as a
// result; PROJ refuses it. Points far out but still mapped stay accepted and agree with PROJ.
TEST(ForwardRoundTrip, RunawayTargetPointsAreRefusedAsByProj) {
    platform::testing::TestServices svc;
    const SystemState utm = Side("Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
    ASSERT_EQ(utm.Crs.type, 1);
    const testref::ProjOp proj("+proj=utm +zone=32 +ellps=GRS80");
    struct Case {
        const char* what;
        double lat, lon;
        bool accepted;
    } cases[] = {
        {"on the meridian", 52.0, 9.0, true},
        {"21 degrees east", 50.0, 30.0, true},
        {"60 degrees west at 10 N", 10.0, -51.0, true},
        {"90 degrees east on the equator", 0.004, 98.99, false},
        {"90 degrees west on the equator", -0.01, -81.0, false},
    };
    for (const Case& c : cases) {
        SystemState s = utm;
        s.GeoPoint.x = c.lat;
        s.GeoPoint.y = c.lon;
        ASSERT_TRUE(ProjectForward(s));
        EXPECT_EQ(ForwardRoundTrips(s), c.accepted) << c.what << ": " << s.GKPoint.x << ", " << s.GKPoint.y;
        const auto ref = proj.Fwd(c.lon * M_PI / 180.0, c.lat * M_PI / 180.0);
        if (c.accepted) {
            EXPECT_NEAR(s.GKPoint.x, ref[0], 1e-3) << c.what;
            EXPECT_NEAR(s.GKPoint.y, ref[1], 1e-3) << c.what;
        } else {
            EXPECT_FALSE(std::isfinite(ref[0]) && std::fabs(ref[0]) < 1e10) << c.what << ": PROJ refuses it too";
        }
    }
    // The true origin of a projection is a point like any other.
    SystemState m = Side("World", "WGS 84 (WGS84)", "World Mercator");
    ASSERT_TRUE(ProjectForward(m));
    EXPECT_TRUE(ForwardRoundTrips(m));
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

// Regression: a transverse Mercator easting of 130000 km was taken to a false position and
// transformed; PROJ refuses it. Points far out but still mapped stay accepted.
TEST(InverseRoundTrip, PointsBeyondTheProjectionAreRefusedAsByProj) {
    platform::testing::TestServices svc;
    const SystemState gk3 = Side("Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
    ASSERT_EQ(gk3.Crs.type, 1);
    const testref::ProjOp proj("+proj=tmerc +lon_0=9 +k=1 +x_0=3500000 +y_0=0 +a=6377397.15508 +b=6356078.9629");
    struct Case {
        const char* what;
        double e, n;
        bool accepted;
    } cases[] = {
        {"on the meridian", 3500000.0, 5800000.0, true},
        {"1000 km east", 4500000.0, 5800000.0, true},
        {"3000 km west", 500000.0, 5800000.0, true},
        {"130000 km east", 130000000.0, 5800000.0, false},
        {"126500 km west", -123000000.0, 5800000.0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Accepted(gk3, c.e, c.n), c.accepted) << c.what;
        const auto ref = proj.Inv(c.e, c.n);
        if (c.accepted) {
            SystemState s = gk3;
            s.GKPoint.x = c.e;
            s.GKPoint.y = c.n;
            ProjectInverse(s);
            EXPECT_NEAR(s.GeoPoint.y, ref[0] * 180.0 / M_PI, 1e-8) << c.what;
            EXPECT_NEAR(s.GeoPoint.x, ref[1] * 180.0 / M_PI, 1e-8) << c.what;
        } else {
            EXPECT_FALSE(std::isfinite(ref[0]) && std::fabs(ref[0]) < 1e10) << c.what << ": PROJ refuses it too";
        }
    }
    // The true origin of a projection, 0, 0 both ways, is a point like any other.
    EXPECT_TRUE(Accepted(Side("World", "WGS 84 (WGS84)", "World Mercator"), 0.0, 0.0));
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

// The file transformation takes the same way back: a line beyond the start projection's reach goes
// to the error list instead of into the target file as a false point.
TEST(InverseRoundTrip, FileLineBeyondTheProjectionGoesToTheErrorList) {
    namespace fs = std::filesystem;
    platform::testing::TestServices svc;
    const fs::path dir = fs::temp_directory_path() / ("vornex_round_trip_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path start = dir / "far.ein", target = dir / "far.aus";
    std::ofstream(start, std::ios::binary) << "P1 3500000 5800000 100\r\nFAR 130000000 5800000 100\r\nP2 4500000 5800000 1\n";
    fs::remove(target);
    for (int language : {0, 1}) {
        FileTransformJob j;
        j.start = Side("Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
        j.start.GKFormat = 3;
        j.target = Side("Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
        j.target.UTMFormat = 3;
        j.target.UtmMeridianPreset = -1;
        j.choices.startType = CoordType::GK;
        j.choices.targetType = CoordType::UTM;
        j.choices.language = language;
        CopyField(j.start.PointFile, start.c_str());
        CopyField(j.target.PointFile, target.c_str());
        const FileTransformResult r = TransformFileCore(j, dir.string());
        EXPECT_EQ(r.outcome, FileTransformOutcome::Done);
        EXPECT_EQ(r.counted, 2);
        const std::string errors = testfiles::ReadAll(dir / "error.lst");
        EXPECT_EQ(errors, language == 0 ? "falsche Eingabe: FAR 130000000 5800000 100\n Punkt au\xDF"
                                          "erhalb des Definitionsbereichs der Abbildung !\n"
                                        : "Wrong input: FAR 130000000 5800000 100\n Point outside the domain of "
                                          "the projection !\n");
    }
    const std::string out = testfiles::ReadAll(target);
    EXPECT_EQ(out.find("FAR"), std::string::npos);
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 4);  // P1 and P2 of both runs
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
    fs::remove_all(dir);
}

// Regression: with an unknown projection code (a user row with a misspelled keyword) the run showed
// the dispatch's box once and then wrote every line as 0, 0 (unknown start code) or as one stale point
// (unknown target code), reported as done with an empty error list. Now the run stops before it
// opens any file; a code the lines do not need stops nothing.
TEST(UnknownProjectionCode, FileRunStopsBeforeAnyFileIsTouched) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vornex_unknown_code_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path start = dir / "typo.ein", target = dir / "typo.aus", errorList = dir / "error.lst";
    struct Case {
        const char* what;
        int unknownSide;  // 1 start, 2 target
        CoordType startType;
        CoordType targetType;
        bool stops;
    } cases[] = {
        {"unknown start code, projected start", 1, CoordType::GK, CoordType::UTM, true},
        {"unknown target code, projected target", 2, CoordType::GK, CoordType::GK, true},
        {"unknown start code, geographic start", 1, CoordType::EllDez, CoordType::UTM, false},
        {"unknown target code, UTM target", 2, CoordType::GK, CoordType::UTM, false},
    };
    for (const Case& c : cases) {
        platform::testing::TestServices svc;
        std::ofstream(start, std::ios::binary) << (c.startType == CoordType::GK
                                                       ? "A1 3500000 5800000 10\nA2 3510000 5810000 20\n"
                                                       : "A1 9.0 52.3 10\nA2 9.1 52.4 20\n");
        std::ofstream(target, std::ios::binary) << "OLD 1 2 3\n";
        std::ofstream(errorList, std::ios::binary) << "earlier list\n";
        FileTransformJob j;
        j.start = Side("Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
        j.start.GKFormat = j.start.GeoFormat = 3;
        j.start.GeoDecimal = 1;
        j.target = Side("Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
        j.target.UTMFormat = j.target.GKFormat = 3;
        j.target.UtmMeridianPreset = -1;
        j.target.UtmZoneInEasting = 1;
        (c.unknownSide == 1 ? j.start : j.target).Crs.type = -1;
        j.choices.startType = c.startType;
        j.choices.targetType = c.targetType;
        CopyField(j.start.PointFile, start.c_str());
        CopyField(j.target.PointFile, target.c_str());
        if (c.stops) svc.messages.Expect(platform::IDOK, "Error", "Could not find projection type");
        const FileTransformResult r = TransformFileCore(j, dir.string());
        EXPECT_EQ(svc.ExpectNoUnexpected(), "") << c.what << ": the box once, no other";
        if (c.stops) {
            EXPECT_EQ(r.outcome, FileTransformOutcome::UnknownProjection) << c.what;
            EXPECT_EQ(r.counted, 0) << c.what;
            EXPECT_EQ(testfiles::ReadAll(target), "OLD 1 2 3\n") << c.what;
            EXPECT_EQ(testfiles::ReadAll(errorList), "earlier list\n") << c.what;

            // The core on open streams stops as well, before reading a line.
            platform::testing::TestServices svc2;
            svc2.messages.Expect(platform::IDOK, "Error", "Could not find projection type");
            FileTransformation run(j);
            std::FILE* in = std::fopen(start.c_str(), "rb");
            std::FILE* out = std::tmpfile();
            std::FILE* err = std::tmpfile();
            EXPECT_EQ(run.Run(in, out, err), 0) << c.what;
            EXPECT_TRUE(run.Stopped()) << c.what;
            EXPECT_EQ(std::ftell(out), 0L) << c.what;
            EXPECT_EQ(std::ftell(err), 0L) << c.what;
            EXPECT_EQ(std::ftell(in), 0L) << c.what;
            std::fclose(in);
            std::fclose(out);
            std::fclose(err);
            EXPECT_EQ(svc2.ExpectNoUnexpected(), "") << c.what;
        } else {
            EXPECT_EQ(r.outcome, FileTransformOutcome::Done) << c.what;
            EXPECT_EQ(r.counted, 2) << c.what;
            EXPECT_EQ(testfiles::ReadAll(errorList), "") << c.what;
        }
    }
    fs::remove_all(dir);
}

// The file transformation takes the target's way back too: a line whose target point the target
// projection cannot map goes to the error list instead of into the target file with runaway values.
TEST(ForwardRoundTrip, FileLineBeyondTheTargetProjectionGoesToTheErrorList) {
    namespace fs = std::filesystem;
    platform::testing::TestServices svc;
    const fs::path dir = fs::temp_directory_path() / ("vornex_forward_trip_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path start = dir / "far.ein", target = dir / "far.aus";
    std::ofstream(start, std::ios::binary) << "NEAR 52.0 9.0 10\r\nFAR 0.004 98.99 10\r\nMID 50 30 10\n";
    fs::remove(target);
    FileTransformJob j;
    j.start = Side("Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
    j.start.GeoFormat = 3;
    j.start.GeoDecimal = 1;
    j.target = Side("Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
    j.target.GKFormat = 3;
    ASSERT_EQ(j.target.Crs.type, 1);
    j.choices.startType = CoordType::EllDez;
    j.choices.targetType = CoordType::GK;
    j.choices.language = 0;
    CopyField(j.start.PointFile, start.c_str());
    CopyField(j.target.PointFile, target.c_str());
    const FileTransformResult r = TransformFileCore(j, dir.string());
    EXPECT_EQ(r.outcome, FileTransformOutcome::Done);
    EXPECT_EQ(r.counted, 2);
    EXPECT_EQ(testfiles::ReadAll(dir / "error.lst"), "falsche Eingabe: FAR 0.004 98.99 10\n Punkt au\xDF"
                                            "erhalb des Definitionsbereichs der Abbildung !\n");
    std::istringstream out(testfiles::ReadAll(target));
    const testref::ProjOp proj("+proj=utm +zone=32 +ellps=GRS80");
    std::string name;
    double e = 0, n = 0, h = 0;
    int lines = 0;
    const std::pair<const char*, std::pair<double, double>> expected[] = {{"NEAR", {9.0, 52.0}}, {"MID", {30.0, 50.0}}};
    while (out >> name >> e >> n >> h) {
        ASSERT_LT(lines, 2);
        EXPECT_EQ(name, expected[lines].first);
        const auto ref = proj.Fwd(expected[lines].second.first * M_PI / 180.0, expected[lines].second.second * M_PI / 180.0);
        EXPECT_NEAR(e, ref[0], 1e-3) << name;
        EXPECT_NEAR(n, ref[1], 1e-3) << name;
        ++lines;
    }
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
    fs::remove_all(dir);
}

}  // namespace
