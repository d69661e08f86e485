// The Swiss pair of the shipped table through CHENYX06a: LV03 (CH1903) and LV95 (CH1903+) share the
// Bessel ellipsoid, so only their datum texts direct the grid. With the table's own rows, a point typed
// in one grid and carried through the grid to the other must land where PROJ puts it (somerc,
// hgridshift, somerc), to the millimetre, in both directions.
//
// Regression: the old datum's text once read "CH1903 (Bessel 1841)"; without the comma the way from
// LV95 back to LV03 met the mismatch instead of the inverse grid shift.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "geodesy/cartesian.h"
#include "geodesy/datum_shift.h"
#include "geodesy/ntv2.h"
#include "geodesy/projection_dispatch.h"
#include "refdata/crs_table.h"
#include "support/proj_ref.h"

namespace {

constexpr const char* kLv03Datum = "CH1903, Granit87(Bessel 1841)";
constexpr const char* kLv95Datum = "CH1903+ (Bessel 1841)";

using testref::ProjData;

// A side as the selection leaves it: the table row copied, the ellipsoid block from its axes.
SystemState SideOf(const char* datum, const char* projection) {
    SystemState st{};
    const int32_t i = FindCrs(CrsTable, kBuiltinCrsCount, "Switzerland", datum, projection);
    EXPECT_GE(i, 0) << datum << " / " << projection;
    if (i < 0) return st;
    st.Crs = CrsTable[i];
    st.Ellipsoid.a = st.Crs.a;
    st.Ellipsoid.b = st.Crs.b;
    st.Ellipsoid.f = (st.Crs.a - st.Crs.b) / st.Crs.a;
    return st;
}

std::string Somerc(const CrsRecord& r) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  " +proj=somerc +lat_0=46.9524055555556 +lon_0=7.43958333333333 +k_0=1 +x_0=%.3f +y_0=%.3f "
                  "+a=%.5f +b=%.5f",
                  r.p[0], r.p[1], r.a, r.b);
    return buf;
}

struct Case {
    const char* name;
    const char* startDatum;
    const char* startProjection;
    const char* targetDatum;
    const char* targetProjection;
    GridDirection direction;
    double east, north, h;  // start point in its grid [m]
};

const Case kCases[] = {
    {"LV03 to LV95: Forward", kLv03Datum, "LV03", kLv95Datum, "LV95", GridDirection::Forward, 683123.456,
     247654.321, 500.0},
    {"LV95 to LV03: Inverse", kLv95Datum, "LV95", kLv03Datum, "LV03", GridDirection::Inverse, 2600000.0,
     1200000.0, 549.0},
    {"LV95 to LV03 near Geneva", kLv95Datum, "LV95", kLv03Datum, "LV03", GridDirection::Inverse, 2499975.123,
     1117933.987, 375.0},
};

TEST(SwissGridOfTheTable, Lv03AndLv95ShiftByChenyx06aAsProjDoes) {
    double worstMm = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SystemState start = SideOf(c.startDatum, c.startProjection);
        SystemState target = SideOf(c.targetDatum, c.targetProjection);
        ASSERT_EQ(start.Crs.type, 11);
        ASSERT_EQ(target.Crs.type, 11);

        // Start point: the grid coordinates, to geographic and cartesian on the start ellipsoid.
        start.GKPoint = PointRecord{};
        CopyField(start.GKPoint.name, "P1");
        start.GKPoint.x = c.east;
        start.GKPoint.y = c.north;
        ASSERT_TRUE(ProjectInverse(start));
        start.GeoPoint.z = c.h;
        CopyField(start.GeoPoint.name, "P1");
        EllToXYZ(&start.XYZPoint, start.GeoPoint, start.Ellipsoid);
        CopyField(start.XYZPoint.name, "P1");

        CGridNTv2Trans grid;
        grid.filePath = ProjData("CHENYX06a.gsb");
        DatumShiftControls ctl;
        ctl.ActiveGrid = &grid;
        ctl.ComboGeoDatum1 = start.Crs.datum;
        ctl.ComboGeoDatum2 = target.Crs.datum;
        DatumShift(start, target, ctl);
        ASSERT_TRUE(grid.loaded);
        EXPECT_EQ(GridFitDirection(grid, start.Ellipsoid, target.Ellipsoid, ctl.ComboGeoDatum1, ctl.ComboGeoDatum2),
                  c.direction);
        ASSERT_STREQ(target.XYZPoint.name, "P1");  // not marked "ERROR"

        // Target: geographic, then its grid.
        XYZToEll(&target.GeoPoint, target.XYZPoint, target.Ellipsoid);
        ASSERT_TRUE(ProjectForward(target));

        const bool inverse = c.direction == GridDirection::Inverse;
        testref::ProjOp ref("+proj=pipeline +step +inv" + Somerc(start.Crs) + " +step " + (inverse ? "+inv " : "") +
                            "+proj=hgridshift +grids=" + ProjData("CHENYX06a.gsb") + " +step" + Somerc(target.Crs));
        const auto r = ref.Fwd(c.east, c.north, c.h);
        const double e = target.GKPoint.x, n = target.GKPoint.y;
        const double d = std::hypot(e - r[0], n - r[1]);
        worstMm = std::max(worstMm, d * 1000);
        EXPECT_LT(d, 0.001) << "east " << e << " (PROJ " << r[0] << "), north " << n << " (PROJ " << r[1] << ")";
        // The shift between the two frames is close to the false origin's 2 000 000 / 1 000 000 m.
        EXPECT_NEAR(std::fabs(e - c.east), 2000000.0, 2.0);
        EXPECT_NEAR(std::fabs(n - c.north), 1000000.0, 2.0);
    }
    std::printf("LV03 / LV95 through CHENYX06a vs PROJ: max %.4f mm\n", worstMm);
}

// Both Swiss datums of the table carry the texts that the grid's direction rule reads.
TEST(SwissGridOfTheTable, DatumTextsBeginAsTheDirectionRuleReadsThem) {
    for (const char* area : {"Switzerland", "Liechtenstein"}) {
        SCOPED_TRACE(area);
        EXPECT_GE(FindCrs(CrsTable, kBuiltinCrsCount, area, kLv03Datum, "LV03"), 0);
        EXPECT_GE(FindCrs(CrsTable, kBuiltinCrsCount, area, kLv95Datum, "LV95"), 0);
        EXPECT_LT(FindCrs(CrsTable, kBuiltinCrsCount, area, "CH1903 (Bessel 1841)", "LV03"), 0);
    }
}

}  // namespace
