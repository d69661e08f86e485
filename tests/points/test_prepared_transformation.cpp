// The prepared transformation: the whole road of a point between systems chosen from the built-in
// table (through the rows' shifts, by NTv2 grids in both directions, with a geoid model) against
// PROJ; every outcome it reports; one object shared by several threads; and the target side's
// geographic, Gauss-Krueger and UTM forms from the target's cartesian point, with zone choice, fixed
// UTM meridians, names, heights and the geoid step's failure value.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "geodesy/cartesian.h"
#include "geoid/geoid_fixtures.h"
#include "platform/testing/doubles.h"
#include "points/prepared_transformation.h"
#include "refdata/crs_table.h"
#include "support/proj_ref.h"

namespace {

constexpr double kA = 6377397.15508, kB = 6356078.9629;  // Bessel 1841 as the system table has it

SystemState BesselTarget() {
    SystemState t{};
    t.Ellipsoid.a = kA;
    t.Ellipsoid.b = kB;
    t.Crs.type = 0;
    t.Crs.i0 = 3;
    t.UtmMeridianPreset = -1;
    t.UtmZoneInEasting = 1;
    return t;
}

std::string Ellps() { return " +a=6377397.15508 +b=6356078.9629"; }

TEST(DeriveTargetForms, GeographicGaussKruegerAndUtmAgainstProj) {
    struct Case {
        double lat, lon, h;
        int gkMeridian, utmMeridian;
    };
    const Case cases[] = {{52.5, 13.4, 35.0, 12, 15}, {47.4, 10.98, 2962.0, 12, 9}, {54.1, 7.6, -20.0, 9, 9},
                          {50.0, 9.0, 0.0, 9, 9},     {48.0, -1.6, 100.0, -3, -3}};
    const testref::ProjOp cart("+proj=cart" + Ellps());
    for (const auto& c : cases) {
        SystemState t = BesselTarget();
        const auto xyz = cart.Fwd(c.lon * M_PI / 180.0, c.lat * M_PI / 180.0, c.h);
        CopyField(t.XYZPoint.name, "Name with blanks");
        t.XYZPoint.x = xyz[0];
        t.XYZPoint.y = xyz[1];
        t.XYZPoint.z = xyz[2];
        const PreparedTransformation chain(t, t, ShiftChoice{}, GeoidSettings{});
        chain.DeriveTargetGeo(t, ChainOutcome::Done);  // a copy: from the cartesian point
        ASSERT_EQ(chain.DeriveTargetProjected(t), ChainOutcome::Done);
        chain.DeriveTargetUTM(t);

        EXPECT_NEAR(t.GeoPoint.x, c.lat, 1e-8) << c.lat;
        EXPECT_NEAR(t.GeoPoint.y, c.lon, 1e-8) << c.lon;
        EXPECT_NEAR(t.GeoPoint.z, c.h, 0.001) << c.lat;
        EXPECT_EQ(t.Crs.i1, c.gkMeridian) << c.lon;
        EXPECT_EQ(t.UtmMeridian, c.utmMeridian) << c.lon;

        // Gauss-Krueger: the zone number in front of the easting; western zones are not checked here
        if (c.gkMeridian >= 0) {
            const testref::ProjOp gk("+proj=tmerc +k=1 +lon_0=" + std::to_string(c.gkMeridian) +
                                     " +x_0=" + std::to_string(c.gkMeridian / 3 * 1000000 + 500000) + Ellps());
            const auto ref = gk.Fwd(c.lon * M_PI / 180.0, c.lat * M_PI / 180.0);
            EXPECT_NEAR(t.GKPoint.x, ref[0], 0.001) << c.lon;
            EXPECT_NEAR(t.GKPoint.y, ref[1], 0.001) << c.lat;
        }
        const int zone = (c.utmMeridian + 183) / 6;
        const testref::ProjOp utm("+proj=utm +zone=" + std::to_string(zone) + Ellps());
        const auto ref = utm.Fwd(c.lon * M_PI / 180.0, c.lat * M_PI / 180.0);
        EXPECT_NEAR(t.UTMPoint.x - zone * 1000000.0, ref[0], 0.001) << c.lon;
        EXPECT_NEAR(t.UTMPoint.y, ref[1], 0.001) << c.lat;

        // heights are the ellipsoidal height, names those of the cartesian point
        EXPECT_DOUBLE_EQ(t.GKPoint.z, t.GeoPoint.z);
        EXPECT_DOUBLE_EQ(t.UTMPoint.z, t.GeoPoint.z);
        for (const PointRecord* p : {&t.GeoPoint, &t.GKPoint, &t.UTMPoint}) EXPECT_STREQ(p->name, "Name with blanks");
    }
}

TEST(DeriveTargetUTM, FixedMeridianAndSouthernHemisphere) {
    SystemState t = BesselTarget();
    t.UtmMeridianPreset = 9;
    t.UtmSouth = 1;
    t.UtmZoneInEasting = 0;
    t.GeoPoint.x = -30.0;
    t.GeoPoint.y = 15.0;
    t.GeoPoint.z = 5.0;
    const PreparedTransformation chain(t, t, ShiftChoice{}, GeoidSettings{});
    chain.DeriveTargetUTM(t);
    EXPECT_EQ(t.UtmMeridian, 9);
    const testref::ProjOp utm("+proj=utm +zone=32 +south" + Ellps());
    const auto ref = utm.Fwd(15.0 * M_PI / 180.0, -30.0 * M_PI / 180.0);
    EXPECT_NEAR(t.UTMPoint.x, ref[0], 0.002);  // 6 degrees from the meridian
    EXPECT_NEAR(t.UTMPoint.y, ref[1], 0.002);
    EXPECT_EQ(chain.Target().UtmMeridianFor(t.GeoPoint.y), 9);
}

// Regression: a failing model left the heights h(WGS84) - N - shift with N = 0 (or the failure value
// 10000 m), shown under the caption of heights above the geoid. Without an undulation the projected and
// UTM heights are the target's ellipsoidal height; a code with no model behind it fails as well.
TEST(ApplyGeoidToTargetHeights, FailingModelLeavesTheEllipsoidalHeights) {
    platform::testing::TestServices svc;
    SystemState s = BesselTarget();
    s.Crs.dx = 598.1;
    s.Crs.dy = 73.7;
    s.Crs.dz = 418.2;
    PointRecord geo{};
    geo.x = 50.0;
    geo.y = 9.0;
    geo.z = 200.0;
    EllToXYZ(&s.XYZPoint, geo, kA, kB);
    for (const int code : {8, 9, 77, 27, 46, -1, 500}) {  // no data; no model; Trimble codes beyond the grids found
        SystemState t{};
        t.GeoPoint.z = 123.0;
        t.GKPoint.z = t.UTMPoint.z = -1.0;
        GeoidSettings g{};
        g.model = code;
        g.setHeightShift(2.0);
        const PreparedTransformation chain(s, t, ShiftChoice{}, g);
        EXPECT_EQ(chain.ApplyGeoidToTargetHeights(s, t), ChainOutcome::GeoidFailed) << code;
        EXPECT_DOUBLE_EQ(t.GKPoint.z, 123.0) << code;
        EXPECT_DOUBLE_EQ(t.UTMPoint.z, 123.0) << code;
        EXPECT_DOUBLE_EQ(t.GeoPoint.z, 123.0) << code;
    }
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

// ---- the whole road between table rows ------------------------------------------------------------

using testref::ProjData;

// A side as the window holds it once its three lists name the row.
SystemState Row(const char* area, const char* datum, const char* projection) {
    const int32_t i = FindCrs(area, datum, projection);
    EXPECT_GE(i, 0) << area << " / " << datum << " / " << projection;
    SystemState s{};
    if (i >= 0) TakeSystemRow(&s, CrsRow(i));
    s.UtmMeridianPreset = -1;
    s.UtmZoneInEasting = 1;
    return s;
}

const char* const kDhdn = "DHDN (Bessel 1841)";
const char* const kEtrs = "ETRS89 (GRS 80)";
const char* const kCh1903 = "CH1903, Granit87(Bessel 1841)";
const char* const kCh1903p = "CH1903+ (Bessel 1841)";

const std::string kGk3 = "+proj=tmerc +lon_0=9 +k=1 +x_0=3500000 +ellps=bessel";
const std::string kUtm32 = "+proj=utm +zone=32 +ellps=GRS80";
const std::string kLv03 = "+proj=somerc +lat_0=46.9524055555556 +lon_0=7.43958333333333 +k_0=1 +x_0=600000 "
                          "+y_0=200000 +ellps=bessel";
const std::string kLv95 = "+proj=somerc +lat_0=46.9524055555556 +lon_0=7.43958333333333 +k_0=1 +x_0=2600000 "
                          "+y_0=1200000 +ellps=bessel";

// A start point given as the projected coordinates of its row: the start side's inverse (checked),
// then its cartesian point, as the file transformation and the single point take it.
void SetProjectedStart(const PreparedTransformation& chain, SystemState& s, double e, double n, double h) {
    double lat = 0.0, lon = 0.0;
    ASSERT_EQ(chain.Start().Inverse(e, n, &lat, &lon), ChainOutcome::Done);
    s.GKPoint.x = e;
    s.GKPoint.y = n;
    s.GeoPoint.x = lat;
    s.GeoPoint.y = lon;
    s.GeoPoint.z = h;
    CopyField(s.GeoPoint.name, "P1");
    EllToXYZ(&s.XYZPoint, s.GeoPoint, s.Ellipsoid);
    CopyField(s.XYZPoint.name, "P1");
}

TEST(PreparedTransformation, TableRowsAgainstProj) {
    CGridNTv2Trans beta, chenyx;
    beta.filePath = ProjData("BETA2007.gsb");
    chenyx.filePath = ProjData("CHENYX06a.gsb");
    struct Case {
        const char* name;
        SystemState start, target;
        CGridTrans* grid;
        const char* startDatum;
        const char* targetDatum;
        std::string pipeline;  // projected start (E, N, h) to projected target
        double e, n, h;
    };
    const std::string viaShifts = " +step +proj=cart +ellps=bessel +step +proj=helmert +x=598.1 +y=73.7 +z=418.2 "
                                  "+rx=-0.202 +ry=-0.045 +rz=2.455 +s=6.7 +convention=coordinate_frame "
                                  "+step +inv +proj=cart +ellps=GRS80";
    const Case cases[] = {
        {"DHDN GK zone 3 to ETRS89 UTM 32N through the rows' shifts", Row("Germany", kDhdn, "GK Zone 3 (CM 9E)"),
         Row("Germany", kEtrs, "UTM Zone 32N"), nullptr, kDhdn, kEtrs,
         "+proj=pipeline +step +inv " + kGk3 + viaShifts + " +step " + kUtm32, 3512345.678, 5567890.123, 250.0},
        {"DHDN GK zone 3 to ETRS89 UTM 32N by BETA2007", Row("Germany", kDhdn, "GK Zone 3 (CM 9E)"),
         Row("Germany", kEtrs, "UTM Zone 32N"), &beta, kDhdn, kEtrs,
         "+proj=pipeline +step +inv " + kGk3 + " +step +proj=hgridshift +grids=" + ProjData("BETA2007.gsb") +
             " +step " + kUtm32,
         3468000.0, 5901000.0, 12.0},
        {"ETRS89 UTM 32N to DHDN GK zone 3 by BETA2007 (inverse)", Row("Germany", kEtrs, "UTM Zone 32N"),
         Row("Germany", kDhdn, "GK Zone 3 (CM 9E)"), &beta, kEtrs, kDhdn,
         "+proj=pipeline +step +inv " + kUtm32 + " +step +inv +proj=hgridshift +grids=" +
             ProjData("BETA2007.gsb") + " +step " + kGk3,
         512000.0, 5345000.0, 480.0},
        {"LV03 to LV95 by CHENYX06a", Row("Switzerland", kCh1903, "LV03"), Row("Switzerland", kCh1903p, "LV95"),
         &chenyx, kCh1903, kCh1903p,
         "+proj=pipeline +step +inv " + kLv03 + " +step +proj=hgridshift +grids=" + ProjData("CHENYX06a.gsb") +
             " +step " + kLv95,
         683000.0, 248000.0, 560.0},
        {"LV95 to LV03 by CHENYX06a (inverse by the datum texts)", Row("Switzerland", kCh1903p, "LV95"),
         Row("Switzerland", kCh1903, "LV03"), &chenyx, kCh1903p, kCh1903,
         "+proj=pipeline +step +inv " + kLv95 + " +step +inv +proj=hgridshift +grids=" +
             ProjData("CHENYX06a.gsb") + " +step " + kLv03,
         2600500.0, 1199500.0, 540.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::testing::TestServices svc;
        SystemState s = c.start, t = c.target;
        ShiftChoice shift;
        shift.grid = c.grid;
        shift.startDatumText = c.startDatum;
        shift.targetDatumText = c.targetDatum;
        const PreparedTransformation chain(s, t, shift, GeoidSettings{});
        EXPECT_FALSE(chain.GridOutOfMemory());
        SetProjectedStart(chain, s, c.e, c.n, c.h);
        ASSERT_EQ(chain.Apply(s, t, false), ChainOutcome::Done);
        const testref::ProjOp ref(c.pipeline);
        const auto r = ref.Fwd(c.e, c.n, c.h);
        EXPECT_NEAR(t.GKPoint.x, r[0], 0.001);
        EXPECT_NEAR(t.GKPoint.y, r[1], 0.001);
        EXPECT_NEAR(t.GKPoint.z, r[2], 0.001);
        EXPECT_STREQ(t.GKPoint.name, "P1");
        EXPECT_EQ(svc.ExpectNoUnexpected(), "");
    }
}

// Heights above the geoid: the start point on WGS84 by the start row's own shift, minus the
// undulation of an own-format grid (here RAF98's file with a sloping surface), minus the height
// shift; against PROJ's helmert and vgridshift on the same nodes.
TEST(PreparedTransformation, GeoidHeightsAgainstProjVgridshift) {
    platform::testing::TestServices svc;
    geoidtest::ProgramDirFixture dir;
    const geoidtest::GridFrame frame{47.0, 55.0, 5.0, 15.0, 0.5, 0.5};
    const auto kzq = geoidtest::MakeKzq("Brelmond-RAF98Binary", frame,
                                        [](double lat, double lon) { return 40.0 + 0.8 * (lat - 47.0) + 0.3 * (lon - 5.0); });
    geoidtest::WriteKzq(dir.Geoid("raf98.kzq"), kzq);
    geoidtest::WriteGtx(dir.Geoid("raf98.gtx"), frame, kzq.nodes);
    FreeGeoidGrids();

    SystemState s = Row("Germany", kDhdn, "GK Zone 3 (CM 9E)"), t = Row("Germany", kEtrs, "UTM Zone 32N");
    GeoidSettings g{};
    g.model = 6;
    g.setHeightShift(1.25);
    const PreparedTransformation chain(s, t, ShiftChoice{}, g);
    const testref::ProjOp ref("+proj=pipeline +step +inv " + kGk3 +
                              " +step +proj=cart +ellps=bessel +step +proj=helmert +x=598.1 +y=73.7 +z=418.2 "
                              "+rx=-0.202 +ry=-0.045 +rz=2.455 +s=6.7 +convention=coordinate_frame "
                              "+step +inv +proj=cart +a=6378137 +b=6356752.314 +step +proj=vgridshift +grids=" +
                              dir.Geoid("raf98.gtx"));
    for (const double n : {5300000.0, 5650000.0, 5990000.0}) {
        SetProjectedStart(chain, s, 3460000.0, n, 300.0);
        ASSERT_EQ(chain.Apply(s, t, false), ChainOutcome::Done);
        const auto r = ref.Fwd(3460000.0, n, 300.0);
        EXPECT_NEAR(t.GKPoint.z, r[2] - 1.25, 0.002) << n;
        EXPECT_NEAR(t.UTMPoint.z, r[2] - 1.25, 0.002) << n;
        EXPECT_GT(std::fabs(t.GeoPoint.z - t.GKPoint.z), 30.0);  // the geographic height stays ellipsoidal
    }
    FreeGeoidGrids();
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

TEST(PreparedTransformation, EveryOutcome) {
    CGridNTv2Trans beta, missing;
    beta.filePath = ProjData("BETA2007.gsb");
    missing.filePath = ProjData("no-such-grid.gsb");
    const SystemState dhdn = Row("Germany", kDhdn, "GK Zone 3 (CM 9E)"), utm = Row("Germany", kEtrs, "UTM Zone 32N");
    SystemState unknown = utm;
    unknown.Crs.type = 14;  // a code the dispatch does not know
    SystemState zeroSet = dhdn;
    CopyField(zeroSet.Set7P.name, kNullParameterSetName);
    SystemState besselB = zeroSet;  // same semi-major axis, another semi-minor one: no question
    SystemState utmOnBesselA = utm;
    utmOnBesselA.Ellipsoid.a = dhdn.Ellipsoid.a;
    struct Case {
        const char* name;
        SystemState start, target;
        CGridTrans* grid;
        bool user7Para;
        int geoidModel;
        double lat, lon;
        ChainOutcome first, accepted;  // without and with the zero set accepted
    };
    const Case cases[] = {
        {"through the shifts", dhdn, utm, nullptr, false, 0, 50.0, 9.0, ChainOutcome::Done, ChainOutcome::Done},
        {"grid between other systems", Row("Switzerland", kCh1903, "LV03"), Row("Switzerland", kCh1903p, "LV95"),
         &beta, false, 0, 46.9, 7.4, ChainOutcome::GridMismatch, ChainOutcome::GridMismatch},
        {"grid that cannot be read", dhdn, utm, &missing, false, 0, 50.0, 9.0, ChainOutcome::GridMismatch,
         ChainOutcome::GridMismatch},
        {"point outside the grid", dhdn, utm, &beta, false, 0, 30.0, 9.0, ChainOutcome::OutsideGrid,
         ChainOutcome::OutsideGrid},
        {"zero set between two ellipsoids", zeroSet, utm, nullptr, true, 0, 50.0, 9.0,
         ChainOutcome::ZeroSetOnDifferentEllipsoids, ChainOutcome::Done},
        {"zero set, equal semi-major axes", besselB, utmOnBesselA, nullptr, true, 0, 50.0, 9.0, ChainOutcome::Done,
         ChainOutcome::Done},
        {"grid before the zero set", zeroSet, utm, &beta, true, 0, 50.0, 9.0, ChainOutcome::Done, ChainOutcome::Done},
        {"unknown target projection", dhdn, unknown, nullptr, false, 0, 50.0, 9.0, ChainOutcome::UnknownProjection,
         ChainOutcome::UnknownProjection},
        {"no true image 100 degrees from the meridian", dhdn, utm, nullptr, false, 0, 10.0, 109.0,
         ChainOutcome::ProjectionRefused, ChainOutcome::ProjectionRefused},
        {"geoid model without data", dhdn, utm, nullptr, false, 8, 50.0, 9.0, ChainOutcome::GeoidFailed,
         ChainOutcome::GeoidFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::testing::TestServices svc;
        SystemState s = c.start, t = c.target;
        ShiftChoice shift;
        shift.grid = c.grid;
        shift.user7Para = c.user7Para;
        GeoidSettings g{};
        g.model = c.geoidModel;
        const PreparedTransformation chain(s, t, shift, g);
        s.GeoPoint.x = c.lat;
        s.GeoPoint.y = c.lon;
        s.GeoPoint.z = 100.0;
        EllToXYZ(&s.XYZPoint, s.GeoPoint, s.Ellipsoid);
        const SystemState before = t;
        EXPECT_EQ(chain.Apply(s, t, false), c.first);
        if (c.first == ChainOutcome::ZeroSetOnDifferentEllipsoids) {
            EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0);  // asked before anything is shifted
        }
        EXPECT_EQ(chain.Apply(s, t, true), c.accepted);
        if (c.accepted == ChainOutcome::Done && c.user7Para && !c.grid) {
            // the zero set leaves the cartesian point where it is
            EXPECT_EQ(double(t.XYZPoint.x), double(s.XYZPoint.x));
            EXPECT_EQ(double(t.XYZPoint.z), double(s.XYZPoint.z));
        }
        if (c.accepted == ChainOutcome::OutsideGrid || c.accepted == ChainOutcome::GridMismatch) {
            EXPECT_STREQ(t.XYZPoint.name, "ERROR");
            EXPECT_EQ(double(t.XYZPoint.x), 0.0);
        }
        EXPECT_EQ(svc.ExpectNoUnexpected(), "");  // outcomes, never boxes
    }
    // A start point that is no position goes nowhere.
    SystemState s = dhdn, t = utm;
    const PreparedTransformation chain(s, t, ShiftChoice{}, GeoidSettings{});
    s.XYZPoint.x = NAN;
    EXPECT_EQ(chain.Apply(s, t, true), ChainOutcome::ProjectionRefused);
    EXPECT_FALSE(PreparedSide(unknown).ProjectionKnown());
    EXPECT_TRUE(PreparedSide(BesselTarget()).ProjectionKnown());  // the zone system
}

// One prepared transformation shared by several threads gives every point the bits it gets on one
// thread: grid, transverse Mercator on both sides and a geoid grid loaded by the first point.
TEST(PreparedTransformation, SharedByThreadsAsOnOne) {
    platform::testing::TestServices svc;
    geoidtest::ProgramDirFixture dir;
    const geoidtest::GridFrame frame{47.0, 55.0, 5.0, 15.0, 0.5, 0.5};
    geoidtest::WriteKzq(dir.Geoid("raf98.kzq"),
                        geoidtest::MakeKzq("Brelmond-RAF98Binary", frame, [](double lat, double lon) { return 45.0 + lat * 0.1 - lon * 0.05; }));
    FreeGeoidGrids();
    CGridNTv2Trans beta;
    beta.filePath = ProjData("BETA2007.gsb");
    const SystemState start = Row("Germany", kDhdn, "GK Zone 3 (CM 9E)"), target = Row("Germany", kEtrs, "UTM Zone 32N");
    ShiftChoice shift;
    shift.grid = &beta;
    GeoidSettings g{};
    g.model = 6;
    const PreparedTransformation chain(start, target, shift, g);

    constexpr int kPoints = 4000;
    auto run = [&](int from, int to, std::vector<SystemState>* out) {
        SystemState s = start, t = target;
        for (int i = from; i < to; ++i) {
            double lat = 0, lon = 0;
            const double e = 3400000.0 + (i % 97) * 2000.0, n = 5300000.0 + (i / 97) * 15000.0;
            s.GeoPoint = PointRecord{};
            if (chain.Start().Inverse(e, n, &lat, &lon) != ChainOutcome::Done) continue;
            s.GeoPoint.x = lat;
            s.GeoPoint.y = lon;
            s.GeoPoint.z = i * 0.25;
            EllToXYZ(&s.XYZPoint, s.GeoPoint, s.Ellipsoid);
            chain.Apply(s, t, true);
            (*out)[i] = t;
        }
    };
    std::vector<SystemState> many(kPoints), one(kPoints);
    std::vector<std::thread> threads;
    for (int k = 0; k < 8; ++k) threads.emplace_back(run, k * kPoints / 8, (k + 1) * kPoints / 8, &many);
    for (auto& th : threads) th.join();
    run(0, kPoints, &one);
    for (int i = 0; i < kPoints; ++i) ASSERT_EQ(std::memcmp(&many[i], &one[i], sizeof(SystemState)), 0) << i;
    EXPECT_NE(double(one[kPoints / 2].GKPoint.z), double(one[kPoints / 2].GeoPoint.z));  // the geoid step took part
    FreeGeoidGrids();
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

}  // namespace
