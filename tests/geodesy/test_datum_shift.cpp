// The datum-shift step: every branch against PROJ (cart + hgridshift, helmert pipelines), the
// direction rules of the grid, the marked "ERROR" point, the order of the branches.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "geodesy/cartesian.h"
#include "geodesy/datum_shift.h"
#include "support/proj_ref.h"

namespace {

// Semi-axes in metres, a the equatorial and b the polar one. DHDN, CH1903 and CH1903+ below all
// use the Bessel pair, so on the Swiss grid the axes alone cannot tell a start from a target.
constexpr double kBesselA = 6377397.155, kBesselB = 6356078.962818;
constexpr double kGrsA = 6378137.0, kGrsB = 6356752.314140356;
constexpr double kHayfordA = 6378388.0, kHayfordB = 6356911.946128;

using testref::ProjData;

// One system as the tests need it. The order of shift is binding: MakeSide copies it in sequence
// from Crs.dx on, and HelmertDef reads the same seven positions as x, y, z, rx, ry, rz, s.
struct Side {
    double a, b;
    const char* area;
    const char* datum;
    double shift[7];  // to WGS84: dx, dy, dz [m], rx, ry, rz [arc seconds], ds [ppm]
};

// Writes the axes twice, to Ellipsoid and to Crs, so both describe the same body. The flattening
// is derived: for Bessel 21318.192182 / 6377397.155 gives about 0.0033428, or 1/299.15. Whatever
// is not set here, Set7P and the points included, stays zero.
SystemState MakeSide(const Side& s) {
    SystemState st{};
    st.Ellipsoid.a = s.a;
    st.Ellipsoid.b = s.b;
    st.Ellipsoid.f = (s.a - s.b) / s.a;
    st.Crs.a = s.a;
    st.Crs.b = s.b;
    CopyField(st.Crs.area, s.area);
    CopyField(st.Crs.datum, s.datum);
    // The seven values go in through one pointer, so dx and the six doubles behind it in Crs have
    // to keep the order of Side::shift.
    double* d = &st.Crs.dx;
    for (int k = 0; k < 7; ++k) d[k] = s.shift[k];
    return st;
}

// The start point: geographic on the start ellipsoid, taken to X, Y, Z by PROJ.
void SetStartPoint(SystemState* st, double lat, double lon, double h, const char* name) {
    // std::to_string writes six decimals, which cuts the GRS 80 b to 6356752.314140, a change far
    // below a micrometre.
    testref::ProjOp cart("+proj=cart +a=" + std::to_string(st->Ellipsoid.a) + " +b=" +
                         std::to_string(st->Ellipsoid.b));
    // PROJ's cart takes longitude before latitude, and in radians: 8.6821 degrees goes in as about
    // 0.15153. Swapping the two would still give a valid point, only in the wrong place.
    auto r = cart.Fwd(lon * M_PI / 180.0, lat * M_PI / 180.0, h);
    st->XYZPoint = PointRecord{};
    CopyField(st->XYZPoint.name, name);
    st->XYZPoint.x = r[0];
    st->XYZPoint.y = r[1];
    st->XYZPoint.z = r[2];
}

// Six decimals, as in SetStartPoint, so that the reference pipeline and the start point rest on
// the same axes.
std::string Ell(double a, double b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "+a=%.6f +b=%.6f", a, b);
    return buf;
}

// X, Y, Z through the grid as PROJ does it: geographic on the start ellipsoid, shift, cartesian on the target.
std::unique_ptr<testref::ProjOp> GridPipeline(const std::string& grid, bool inverse, const std::string& startEll,
                                              const std::string& targetEll) {
    // The inverted first cart step yields longitude, latitude and height; hgridshift changes the
    // first two only, so the start's height reaches the last step unchanged. startEll and
    // targetEll follow the direction of travel, not that of the grid file: inverse turns only the
    // middle step round.
    return std::make_unique<testref::ProjOp>("+proj=pipeline +step +inv +proj=cart " + startEll + " +step " +
                                             (inverse ? "+inv " : "") + "+proj=hgridshift +grids=" + grid +
                                             " +step +proj=cart " + targetEll);
}

// Takes metres, arc seconds and ppm, the units PROJ's helmert expects, so nothing is converted.
// The convention must stay coordinate_frame: under position_vector the same three rotations would
// act with the opposite sign.
std::string HelmertDef(const double* p) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "+proj=helmert +x=%.10g +y=%.10g +z=%.10g +rx=%.10g +ry=%.10g +rz=%.10g +s=%.10g "
                  "+convention=coordinate_frame",
                  p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
    return buf;
}

// Straight-line distance in metres; the fourth PROJ coordinate takes no part.
double Dist(const PointRecord& p, const std::array<double, 4>& r) {
    return std::hypot(p.x - r[0], p.y - r[1], p.z - r[2]);
}

// The three values by value: the packed record's doubles may sit unaligned, so the test macros,
// which bind references, get copies.
std::array<double, 3> Values(const PointRecord& p) { return {p.x, p.y, p.z}; }

// The mark is the name and three exact zeros together. A point that is merely named "ERROR" but
// keeps coordinates does not count, so no tolerance is used.
bool IsMarked(const PointRecord& p) { return std::strcmp(p.name, "ERROR") == 0 && p.x == 0 && p.y == 0 && p.z == 0; }

// System table rows (shifts as the table gives them, coordinate frame).
const Side kDhdn = {kBesselA, kBesselB, "Germany", "DHDN (Bessel 1841)", {598.1, 73.7, 418.2, 0.202, 0.045, -2.455, 6.7}};
// Zero shifts make this system coincide with WGS84, so the step between the two is the identity.
const Side kEtrsDe = {kGrsA, kGrsB, "Germany", "ETRS89 (GRS 1980)", {0, 0, 0, 0, 0, 0, 0}};
const Side kNtf = {6378249.2, 6356515.0, "France", "NTF (Clarke 1880 IGN)", {-168, -60, 320, 0, 0, 0, 0}};
const Side kRgf = {kGrsA, kGrsB, "France", "RGF93 (GRS 1980)", {0, 0, 0, 0, 0, 0, 0}};
const Side kNzgd49 = {kHayfordA, kHayfordB, "New Zealand", "NZGD49 (International 1924)",
                      {59.47, -5.04, 187.44, 0.47, -0.1, 1.024, -4.5993}};
const Side kNzgd2000 = {kGrsA, kGrsB, "New Zealand", "NZGD2000 (GRS 1980)", {0, 0, 0, 0, 0, 0, 0}};
const Side kCh1903 = {kBesselA, kBesselB, "Switzerland", "CH1903, Granit87(Bessel 1841)",
                      {674.374, 15.056, 405.346, 0, 0, 0, 0}};
// Same axes and same shifts as kCh1903; only the datum text differs, so the direction has to come
// from the text.
const Side kCh1903p = {kBesselA, kBesselB, "Switzerland", "CH1903+ (Bessel 1841)", {674.374, 15.056, 405.346, 0, 0, 0, 0}};

// start and target are given in the direction of travel. lat and lon are in degrees, north and
// east positive, h in metres above the start ellipsoid.
struct GridCase {
    const char* name;
    const char* file;
    Side start, target;
    bool inverse;  // expected direction
    double lat, lon, h;
};

// Each grid file appears twice, once per direction, with the two systems swapped. The New Zealand
// rows also cover negative latitudes and longitudes near 175 degrees.
const GridCase kGridCases[] = {
    {"BeTA2007 DHDN to ETRS89 (forward)", "BETA2007.gsb", kDhdn, kEtrsDe, false, 50.1109, 8.6821, 112.0},
    {"BeTA2007 ETRS89 to DHDN (crossed fit, inverse)", "BETA2007.gsb", kEtrsDe, kDhdn, true, 52.5200, 13.4050, 34.0},
    {"NTF to RGF93 (forward)", "ntf_r93.gsb", kNtf, kRgf, false, 48.8566, 2.3522, 35.0},
    {"RGF93 to NTF (inverse)", "ntf_r93.gsb", kRgf, kNtf, true, 43.2965, 5.3698, 12.0},
    {"NZGD49 to NZGD2000 (forward)", "nzgd2kgrid0005.gsb", kNzgd49, kNzgd2000, false, -41.2865, 174.7762, 20.0},
    {"NZGD2000 to NZGD49 (inverse)", "nzgd2kgrid0005.gsb", kNzgd2000, kNzgd49, true, -36.8485, 174.7633, 5.0},
    {"CH1903 to CH1903+ (forward by the datum texts)", "CHENYX06a.gsb", kCh1903, kCh1903p, false, 46.9480, 7.4474, 540.0},
    {"CH1903+ to CH1903 (inverse by the datum texts)", "CHENYX06a.gsb", kCh1903p, kCh1903, true, 47.3769, 8.5417, 408.0},
};

// Runs each case twice, first from the cartesian point through DatumShift, then from the
// geographic point through PreparedDatumShift, and holds both results against the same PROJ
// pipeline.
TEST(DatumShiftGrid, AgreesWithProjThroughCartAndHgridshift) {
    double worstMm = 0;
    for (const auto& c : kGridCases) {
        SCOPED_TRACE(c.name);
        CGridNTv2Trans grid;
        grid.filePath = ProjData(c.file);
        SystemState start = MakeSide(c.start), target = MakeSide(c.target);
        SetStartPoint(&start, c.lat, c.lon, c.h, "P17");
        DatumShiftControls ctl;
        ctl.ActiveGrid = &grid;
        // Set7P is still all zero, so if the user's set were applied instead, the grid's shift
        // would be absent and the comparison with PROJ would fail.
        ctl.CheckBoxUser7Para = true;  // the grid takes precedence
        ctl.ComboGeoDatum1 = c.start.datum;
        ctl.ComboGeoDatum2 = c.target.datum;
        DatumShift(start, target, ctl);  // loads the grid on first use, before its axes are compared
        // An assertion, not an expectation, because GridFitDirection below compares the axes read
        // from the file. A failure here ends the whole test, not just this case.
        ASSERT_TRUE(grid.loaded);
        EXPECT_EQ(GridFitDirection(grid, start.Ellipsoid, target.Ellipsoid, ctl.ComboGeoDatum1, ctl.ComboGeoDatum2),
                  c.inverse ? GridDirection::Inverse : GridDirection::Forward);

        auto ref = GridPipeline(ProjData(c.file), c.inverse, Ell(c.start.a, c.start.b), Ell(c.target.a, c.target.b));
        auto r = ref->Fwd(start.XYZPoint.x, start.XYZPoint.y, start.XYZPoint.z);
        const double d = Dist(target.XYZPoint, r);
        worstMm = std::max(worstMm, d * 1000);
        // The limit is 1 mm, while worstMm collects the same distance in millimetres for the
        // printout.
        EXPECT_LT(d, 0.001);
        EXPECT_STREQ(target.XYZPoint.name, "P17");
        // The start's geographic point is recomputed from its cartesian point, named like it; the
        // target's carries the shifted position and the start's height.
        EXPECT_STREQ(start.GeoPoint.name, "P17");
        // 1e-9 degrees is about 0.1 mm on the ground. Some tolerance is needed because latitude
        // and longitude come back from X, Y, Z and are not the numbers put in.
        EXPECT_NEAR(start.GeoPoint.x, c.lat, 1e-9);
        EXPECT_NEAR(start.GeoPoint.y, c.lon, 1e-9);
        EXPECT_NEAR(start.GeoPoint.z, c.h, 1e-6);
        EXPECT_STREQ(target.GeoPoint.name, "P17");
        // Exact equality holds because the height is carried over rather than computed again.
        EXPECT_EQ(Values(target.GeoPoint)[2], Values(start.GeoPoint)[2]);

        // From the geographic point the cartesian one was made from: that point is shifted as it
        // stands, and the target's cartesian point is made from the shifted one.
        SystemState s2 = MakeSide(c.start), t2 = MakeSide(c.target);
        s2.GeoPoint = PointRecord{};
        CopyField(s2.GeoPoint.name, "P18");
        s2.GeoPoint.x = c.lat;
        s2.GeoPoint.y = c.lon;
        s2.GeoPoint.z = c.h;
        // Both forms of the start must describe one point: the geographic one is what gets
        // shifted, while the cartesian one feeds the PROJ reference further down.
        EllToXYZ(&s2.XYZPoint, s2.GeoPoint, s2.Ellipsoid);
        CopyField(s2.XYZPoint.name, "P18");
        // The shift is prepared from the same two states it is then applied to. The grid in ctl
        // has already been loaded by the first run.
        ASSERT_EQ(PreparedDatumShift(s2, t2, ctl).Apply(s2, t2, StartPointForm::Geographic), DatumShiftOutcome::Shifted);
        // Compared exactly, unlike the first run: a start given in geographic form must not be
        // recomputed from its cartesian point.
        EXPECT_EQ(Values(s2.GeoPoint), (std::array<double, 3>{c.lat, c.lon, c.h}));
        PointRecord made{};
        EllToXYZ(&made, t2.GeoPoint, t2.Ellipsoid);
        // Bit-equal, since the same function is given the same shifted point and ellipsoid.
        EXPECT_EQ(Values(t2.XYZPoint), Values(made));
        EXPECT_EQ(Values(t2.GeoPoint)[2], c.h);
        EXPECT_STREQ(t2.XYZPoint.name, "P18");
        // The reference is computed afresh from this run's cartesian point, because r belongs to
        // the point that PROJ made.
        EXPECT_LT(Dist(t2.XYZPoint, ref->Fwd(s2.XYZPoint.x, s2.XYZPoint.y, s2.XYZPoint.z)), 0.001);
    }
    std::printf("grid branch vs PROJ cart+hgridshift: max %.4f mm\n", worstMm);
}

// Covers refusals at different stages: the file does not load, the axes or datum texts fit no
// direction, or the direction fits but the point lies outside the grid. The outcome must be the
// same mark each time.
TEST(DatumShiftGrid, MarksPointsTheGridCannotShift) {
    struct Case {
        const char* name;
        const char* file;
        Side start, target;
        double lat, lon;
    };
    // Has the axes of kEtrsDe, so start and target both match the GRS 80 end of BETA2007 and
    // neither matches its Bessel end.
    const Side kWgsPlain = {kGrsA, kGrsB, "World", "WGS84", {0, 0, 0, 0, 0, 0, 0}};
    // The text still begins with "CH1903+", which puts both ends of the pair on the same side of
    // the Swiss grid.
    const Side kCh1903pOther = {kBesselA, kBesselB, "Switzerland", "CH1903+ LV95 (Bessel 1841)", {0, 0, 0, 0, 0, 0, 0}};
    const Side kChPlainBessel = {kBesselA, kBesselB, "Switzerland", "Bern (Bessel 1841)", {0, 0, 0, 0, 0, 0, 0}};
    const Case cases[] = {
        {"axes fit neither way", "BETA2007.gsb", kNtf, kEtrsDe, 50.0, 9.0},
        {"start and target on the grid's target ellipsoid", "BETA2007.gsb", kWgsPlain, kEtrsDe, 50.0, 9.0},
        {"point outside every sub-grid", "BETA2007.gsb", kDhdn, kEtrsDe, 45.0, 9.0},
        {"both datum texts CH1903+", "CHENYX06a.gsb", kCh1903p, kCh1903pOther, 46.9, 7.4},
        {"CH1903+ to a datum not beginning CH1903,", "CHENYX06a.gsb", kCh1903p, kChPlainBessel, 46.9, 7.4},
        {"grid file missing", "no_such_grid.gsb", kDhdn, kEtrsDe, 50.0, 9.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CGridNTv2Trans grid;
        grid.filePath = ProjData(c.file);
        SystemState start = MakeSide(c.start), target = MakeSide(c.target);
        SetStartPoint(&start, c.lat, c.lon, 100.0, "P1");
        // Values other than the initial zero and empty name, so that any write to the geographic
        // point of a refused target shows up.
        target.GeoPoint.x = 1.5;
        CopyField(target.GeoPoint.name, "before");
        DatumShiftControls ctl;
        ctl.ActiveGrid = &grid;
        ctl.ComboGeoDatum1 = c.start.datum;
        ctl.ComboGeoDatum2 = c.target.datum;
        DatumShift(start, target, ctl);
        EXPECT_TRUE(IsMarked(target.XYZPoint));
        EXPECT_EQ(Values(target.GeoPoint)[0], 1.5);  // left as it was
        EXPECT_STREQ(target.GeoPoint.name, "before");
    }
}

TEST(DatumShiftGrid, SameEllipsoidGridWithOtherDatumTextsFitsForward) {
    CGridNTv2Trans grid;
    grid.filePath = ProjData("CHENYX06a.gsb");
    // GridFitDirection is called directly here, without a DatumShift before it to load the file,
    // so the test loads it itself.
    ASSERT_TRUE(grid.Load());
    Ellipsoid bessel{kBesselA, kBesselB, 0, {}};
    // Neither text begins with CH1903, so the axes decide. Bessel fits both ends of this grid, and
    // forward wins the tie.
    EXPECT_EQ(GridFitDirection(grid, bessel, bessel, "Bern (Bessel 1841)", "LV95 (Bessel 1841)"), GridDirection::Forward);
    // The Swiss texts decide on a shared ellipsoid: CH1903+ start needs SYSTEM_T "CH1903+" and SYSTEM_F "CH1903".
    EXPECT_EQ(GridFitDirection(grid, bessel, bessel, "CH1903+ (Bessel 1841)", "CH1903, Granit87(Bessel 1841)"),
              GridDirection::Inverse);
    EXPECT_EQ(GridFitDirection(grid, bessel, bessel, "CH1903, Granit87(Bessel 1841)", "CH1903+ (Bessel 1841)"),
              GridDirection::Forward);
    // Two CH1903 texts with no CH1903+ among them give no direction, although the axes would fit.
    EXPECT_EQ(GridFitDirection(grid, bessel, bessel, "CH1903, Granit87(Bessel 1841)", "CH1903, other (Bessel 1841)"),
              GridDirection::Mismatch);
    // A grid whose system names do not carry the Swiss names refuses the Swiss pair.
    CGridNTv2Trans other = grid;
    // Changed on a copy, padded to eight characters like an NTv2 header field. The axes still fit,
    // so the mismatch below comes from the system name alone.
    CopyField(other.SYSTEM_F, "MGI     ");
    EXPECT_EQ(GridFitDirection(other, bessel, bessel, "CH1903, Granit87(Bessel 1841)", "CH1903+ (Bessel 1841)"),
              GridDirection::Mismatch);
}

// ---- seven-parameter branches --------------------------------------------------------------------

TEST(DatumShiftParameters, UserSetForwardAndReversedAgainstProjHelmert) {
    // The same numbers as kDhdn.shift, here entered as the user's own set on the start system.
    const double p[7] = {598.1, 73.7, 418.2, 0.202, 0.045, -2.455, 6.7};
    testref::ProjOp helmert(HelmertDef(p));
    for (bool inverse : {false, true}) {
        SystemState start = MakeSide(kDhdn), target = MakeSide(kEtrsDe);
        SetStartPoint(&start, 51.3, 10.2, 250.0, "user");
        CopyField(start.Set7P.name, "DHDN Rauenberg");
        start.Set7P.X0 = p[0];
        start.Set7P.Y0 = p[1];
        start.Set7P.Z0 = p[2];
        start.Set7P.ex = p[3];
        start.Set7P.ey = p[4];
        start.Set7P.ez = p[5];
        start.Set7P.m = p[6];
        // Kept for two uses: PROJ gets its input from it, and the byte comparison at the end shows
        // that the start's cartesian record was not touched.
        const PointRecord before = start.XYZPoint;
        DatumShiftControls ctl;
        // A grid object is present but does no shifting, so the step has to pass over it and go on
        // to the seven parameters.
        CGridKeineTrans none;
        ctl.ActiveGrid = &none;  // type 0: no grid
        ctl.CheckBoxUser7Para = true;
        ctl.CheckBoxInversePara = inverse;
        DatumShift(start, target, ctl);
        // Reversed means the true inverse, not the set with its signs flipped. Flipping would
        // leave 598.1 m times 6.7 ppm, about 4 mm, from scale on the X shift alone, well over the
        // 0.1 mm limit.
        const auto r = inverse ? helmert.Inv(before.x, before.y, before.z) : helmert.Fwd(before.x, before.y, before.z);
        EXPECT_LT(Dist(target.XYZPoint, r), 1e-4) << (inverse ? "reversed" : "forward");
        EXPECT_STREQ(target.XYZPoint.name, "user");
        EXPECT_EQ(0, std::memcmp(&before, &start.XYZPoint, sizeof before));
    }
}

// With all seven values zero the reversed set must return the very same doubles, hence the exact
// comparison without a tolerance.
TEST(DatumShiftParameters, NullSetReversedLeavesThePoint) {
    SystemState start = MakeSide(kDhdn), target = MakeSide(kEtrsDe);
    SetStartPoint(&start, 48.1, 11.6, 520.0, "null");
    CopyField(start.Set7P.name, "Null-Parameter");
    DatumShiftControls ctl;
    ctl.CheckBoxUser7Para = true;
    ctl.CheckBoxInversePara = true;
    DatumShift(start, target, ctl);
    EXPECT_EQ(Values(target.XYZPoint), Values(start.XYZPoint));
}

// The start's shifts are applied forward to reach WGS84, then the target's are undone. For DHDN to
// NTF, X changes by 598.1 + 168 = 766.1 m before rotations and scale.
TEST(DatumShiftParameters, ThroughWgs84WithBothSystemsShifts) {
    struct Case {
        const char* name;
        Side start, target;
        double lat, lon;
    };
    const Case cases[] = {
        {"DHDN to NTF", kDhdn, kNtf, 49.0, 7.5},
        {"NZGD49 to DHDN (far apart, scale and rotations on both sides)", kNzgd49, kDhdn, -40.0, 175.0},
        {"CH1903 to ETRS89", kCh1903, kEtrsDe, 46.8, 8.2},
    };
    double worst = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SystemState start = MakeSide(c.start), target = MakeSide(c.target);
        SetStartPoint(&start, c.lat, c.lon, 300.0, "auto");
        // The second step is inverted because the table gives each system's shifts towards WGS84,
        // never away from it.
        testref::ProjOp ref("+proj=pipeline +step " + HelmertDef(c.start.shift) + " +step +inv " +
                            HelmertDef(c.target.shift));
        DatumShiftControls ctl;  // no grid, user set off
        DatumShift(start, target, ctl);
        const auto r = ref.Fwd(start.XYZPoint.x, start.XYZPoint.y, start.XYZPoint.z);
        worst = std::max(worst, Dist(target.XYZPoint, r));
        EXPECT_LT(Dist(target.XYZPoint, r), 1e-4);
        EXPECT_STREQ(target.XYZPoint.name, "auto");
    }
    std::printf("through WGS84 vs PROJ helmert pipeline: max %.3g mm\n", worst * 1000);
}

TEST(DatumShiftParameters, SameAreaAndDatumIsACopy) {
    SystemState start = MakeSide(kDhdn), target = MakeSide(kDhdn);
    SetStartPoint(&start, 52.0, 12.0, 80.0, "copy");
    std::memcpy(start.XYZPoint.name + 50, "tail", 4);  // bytes behind the terminator go along
    DatumShiftControls ctl;
    DatumShift(start, target, ctl);
    // Compares the whole record, so copying only the coordinates and the name up to its terminator
    // would not pass.
    EXPECT_EQ(0, std::memcmp(&target.XYZPoint, &start.XYZPoint, sizeof(PointRecord)));

    // Same area, other datum text with zero shifts on both sides: through WGS84, still exact.
    SystemState s2 = MakeSide(kEtrsDe), t2 = MakeSide(kEtrsDe);
    // The changed text rules out the plain copy, and the zero shifts must then leave each
    // coordinate bit for bit as it was.
    CopyField(t2.Crs.datum, "ETRS89 (GRS 1980) realisation 2");
    SetStartPoint(&s2, 52.0, 12.0, 80.0, "zero");
    DatumShift(s2, t2, ctl);
    EXPECT_EQ(Values(t2.XYZPoint), Values(s2.XYZPoint));

    // Datum texts that differ only in case name two systems: their shifts apply (here 1 m apart in X).
    SystemState s3 = MakeSide(kDhdn), t3 = MakeSide(kDhdn);
    CopyField(t3.Crs.datum, "dhdn (Bessel 1841)");
    t3.Crs.dx += 1.0;
    SetStartPoint(&s3, 52.0, 12.0, 80.0, "case");
    DatumShift(s3, t3, ctl);
    // The sign is negative because the target's shifts are undone: an extra metre in its dx is
    // subtracted. The tolerance absorbs small remainders of rotation and scale; scale alters the
    // metre by only some 7 micrometres.
    EXPECT_NEAR(t3.XYZPoint.x - s3.XYZPoint.x, -1.0, 0.01);
}

// Start and target are the same system, so both the copy and the way through WGS84 would leave X
// about where it was. Only the user's set can move it by 10 m.
TEST(DatumShiftOrder, UserSetBeforeSameSystemBeforeWgs84) {
    SystemState start = MakeSide(kDhdn), target = MakeSide(kDhdn);
    SetStartPoint(&start, 52.0, 12.0, 80.0, "order");
    // The other six values stay zero, so the result is a pure translation. At an X near 3,850,000
    // m neighbouring doubles lie about 5e-10 apart, which is why 1e-9 is a fitting limit.
    start.Set7P.X0 = 10.0;
    DatumShiftControls ctl;
    ctl.CheckBoxUser7Para = true;
    DatumShift(start, target, ctl);
    EXPECT_NEAR(target.XYZPoint.x - start.XYZPoint.x, 10.0, 1e-9);  // the user's set, not the copy
}

}  // namespace
