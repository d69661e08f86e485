// Height-offset fit: the readers of the control file and of the input file, the weighted mean against
// hand values, the plane, the first-order surface and the hyperbolic paraboloid against an independent
// weighted least-squares solution (Eigen, long double, Householder QR on the same normalised
// coordinates x = E / mean E, y = N / mean N), noise-free surfaces recovered, the sets that give no
// surface, and the whole computation's protocols compared line by line with golden files whose
// figures come from exact rational arithmetic (tools/offset_fit_reference.py).
#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "estimation/offset_fit.h"
#include "estimation/offset_fit_files.h"
#include "geoid/geoid_settings.h"
#include "support/file_bytes.h"

namespace fs = std::filesystem;

namespace {

// Fills a record as the reader of the input file would, so the fits can be called without a file.
// A name too long for its field is cut by snprintf, and the offset (ablage) follows from the three
// heights rather than being passed in, so the two cannot contradict each other.
OffsetFitPoint Point(const char* name, double e, double n, double ellH, double zeta, double nn, double w) {
    OffsetFitPoint p{};
    std::snprintf(p.name, sizeof p.name, "%s", name);
    p.easting = e, p.northing = n, p.ellHeight = ellH, p.zeta = zeta, p.nnSoll = nn, p.weight = w;
    p.ablage = ellH - nn - zeta;
    return p;
}

// A point whose offset is the given value (zeta 40 m, NN_soll = ellH - 40 - offset).
OffsetFitPoint OffsetPoint(int i, double e, double n, double offset, double w = 1.0) {
    // Sixteen bytes hold any int: "S", at most eleven characters of number with the sign, and the
    // closing null.
    char name[16];
    std::snprintf(name, sizeof name, "S%d", i);
    // Each point gets its own height, so a mix-up of points shows in the figures. For i = 4 and
    // offset 5.00 the heights are 304, zeta 40 and NN 259, and Point() gets back 304 - 259 - 40 =
    // 5.
    return Point(name, e, n, 300.0 + i, 40.0, 300.0 + i - 40.0 - offset, w);
}

// ---- independent reference ------------------------------------------------------------------------

using LMatrix = Eigen::Matrix<long double, Eigen::Dynamic, Eigen::Dynamic>;
using LVector = Eigen::Matrix<long double, Eigen::Dynamic, 1>;

// The vectors p and sigma share one order, that of the design columns: the coefficients of the
// coordinates first, the constant term last. v holds one residual per control point, fitted offset
// minus given offset, in the order of the points.
struct Reference {
    std::vector<long double> p, sigma, v;
    long double s0 = 0, meanE = 0, meanN = 0;
};

// Weighted least squares of the surface over the first n points, in long double: the rows scaled by
// the square roots of the weights, solved by Householder QR, cofactors from R^-1 R^-T.
Reference EigenSurface(int kind, const std::vector<OffsetFitPoint>& pts, int n) {
    Reference r;
    // The means as the program forms them (a double sum divided by n): the normalised coordinates are
    // then the same, and only the solution is the reference's own.
    double sumE = 0, sumN = 0;
    for (int i = 0; i < n; ++i) sumE += pts[i].easting, sumN += pts[i].northing;
    r.meanE = sumE / n, r.meanN = sumN / n;
    // Only the surface with the product term has four unknowns. The kind must be one of the three
    // surfaces, since for any other value no branch below fills the rows of A, and n must be at
    // least u for the solution and the rows of R taken from it.
    const int u = kind == kOffsetSurface ? 4 : 3;
    LMatrix A(n, u), Aw(n, u);
    LVector l(n), lw(n);
    for (int i = 0; i < n; ++i) {
        // Over a few kilometres x and y stay close to 1: a point 1 km east of a mean of 3512000
        // has x = 1.000285. The columns are therefore nearly parallel to the constant column,
        // which is why the reference works in long double and avoids forming normal equations,
        // whose condition would be squared.
        const long double x = pts[i].easting / r.meanE, y = pts[i].northing / r.meanN;
        if (kind == kOffsetPlane) A.row(i) << x, y, 1.0L;
        if (kind == kOffsetSurface) A.row(i) << x, y, x * y, 1.0L;
        if (kind == kOffsetParaboloid) A.row(i) << x * x, y * y, 1.0L;
        // The offset is formed anew from the heights instead of taken from ablage. The cast on the
        // first operand makes both subtractions run in long double.
        l(i) = static_cast<long double>(pts[i].ellHeight) - pts[i].nnSoll - pts[i].zeta;
        // Scaling row and observation by sqrt(w) turns the plain problem QR solves into the
        // weighted one, because the square of each scaled residual is w times the square of the
        // unscaled one.
        const long double sw = std::sqrt(static_cast<long double>(pts[i].weight));
        Aw.row(i) = A.row(i) * sw;
        lw(i) = l(i) * sw;
    }
    Eigen::HouseholderQR<LMatrix> qr(Aw);
    const LVector p = qr.solve(lw);
    // matrixQR() packs two things into one matrix: R in the upper triangle and the Householder
    // vectors below it. The triangular view drops the vectors; without it they would enter the
    // inverse.
    const LMatrix R = qr.matrixQR().topRows(u).triangularView<Eigen::Upper>();
    const LMatrix Rinv = R.inverse();
    // With Aw = QR the normal matrix is R'R, so its inverse is Rinv * Rinv'. This decomposition
    // does not exchange columns, so Q(j, j) belongs to parameter j without any reordering.
    const LMatrix Q = Rinv * Rinv.transpose();
    // The unscaled A and l are used here, which gives residuals in metres. The weights come in
    // once, in the sum below; with Aw and lw they would count twice there.
    const LVector v = A * p - l;
    long double vpv = 0;
    for (int i = 0; i < n; ++i) vpv += v(i) * v(i) * pts[i].weight;
    const int redundancy = n - u;
    // With as many points as unknowns the residuals say nothing about the spread. Zero is returned
    // instead of dividing by zero, and the sigmas below become zero with it.
    r.s0 = redundancy > 0 ? std::sqrt(vpv / redundancy) : 0.0L;
    for (int j = 0; j < u; ++j) {
        r.p.push_back(p(j));
        r.sigma.push_back(r.s0 * std::sqrt(Q(j, j)));
    }
    for (int i = 0; i < n; ++i) r.v.push_back(v(i));
    return r;
}

// Control points scattered over a square of the given side around a centre, with offsets from a
// smooth surface and (when noiseM > 0) Gaussian noise, weights between 0.5 and 2, fixed seed.
std::vector<OffsetFitPoint> Scatter(double centreE, double centreN, double sideM, int n, double noiseM, unsigned seed) {
    // A fixed seed gives the same points on every run with the same library. The distributions may
    // differ between standard libraries, so the tests compare with a reference computed from these
    // very points and not with stored figures.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> pos(-sideM / 2, sideM / 2), weight(0.5, 2.0);
    // The distribution requires a spread above zero, so 1.0 takes its place when no noise is
    // wanted; nothing is drawn from it in that case.
    std::normal_distribution<double> noise(0.0, noiseM > 0 ? noiseM : 1.0);
    std::vector<OffsetFitPoint> pts;
    for (int i = 0; i < n; ++i) {
        // Two declarators in one statement are evaluated from left to right, so dE always gets the
        // earlier random number. As arguments of a single call their order would be open.
        const double dE = pos(rng), dN = pos(rng);
        const double km = 1.0 / 1000.0;
        // The slopes are in metres per kilometre. For a point 1 km east and 1 km north of the
        // centre the offset is 0.35 + 0.004 - 0.006 + 0.0002 = 0.3482 m.
        double offset = 0.35 + 0.004 * dE * km - 0.006 * dN * km + 0.0002 * dE * dN * km * km;
        if (noiseM > 0) offset += noise(rng);
        // The offset is carried by NN_soll rounded to 0.1 mm, as a file gives it.
        OffsetFitPoint p = OffsetPoint(i + 1, centreE + dE, centreN + dN, 0.0, weight(rng));
        // OffsetPoint() was called with offset 0, so NN_soll is replaced here and ablage must be
        // formed again after it. With height 301, zeta 40 and offset 0.34823 NN_soll becomes
        // 260.6518, and the offset the fit sees is 0.3482.
        p.nnSoll = std::round((p.ellHeight - p.zeta - offset) * 1e4) / 1e4;
        p.ablage = p.ellHeight - p.nnSoll - p.zeta;
        pts.push_back(p);
    }
    return pts;
}

// Used for trace messages only. Any value that is neither plane nor surface reads as paraboloid.
const char* KindName(int kind) {
    return kind == kOffsetPlane ? "plane" : kind == kOffsetSurface ? "surface" : "paraboloid";
}

// ---- readers --------------------------------------------------------------------------------------

TEST(OffsetFitControlFile, ReadsThreeLabelledValues) {
    // The values are found by position, not by label: "E:" serves as well as "Eingabe:". The table
    // pins down that the second field of each of the first three lines counts, that blanks or tabs
    // may separate fields, and that a missing value or a count that is no int makes the whole read
    // fail.
    struct Case {
        const char* name;
        const char* bytes;
        bool ok;
        const char *input, *output;
        int count;
    };
    const Case cases[] = {
        {"LF lines", "Eingabe: punkte.txt\nAusgabe: lagerung.txt\nAnzahl: 12\n", true, "punkte.txt", "lagerung.txt", 12},
        {"CR LF, tabs, no last line end", "Eingabe:\tp.txt\r\nAusgabe:\tq.txt\r\nAnzahl:\t3", true, "p.txt", "q.txt", 3},
        {"further lines and fields ignored", "E: a.txt x\nA: b.txt\nN: 7 9\nmore\n", true, "a.txt", "b.txt", 7},
        {"negative count taken as it is", "E: a\nA: b\nN: -4\n", true, "a", "b", -4},
        {"two lines only", "E: a\nA: b\n", false, "", "", 0},
        {"a line without value", "E: a\nA:\nN: 5\n", false, "", "", 0},
        {"count not a whole number", "E: a\nA: b\nN: 5.5\n", false, "", "", 0},
        {"count beyond int", "E: a\nA: b\nN: 99999999999\n", false, "", "", 0},
        {"empty file", "", false, "", "", 0},
    };
    for (const Case& c : cases) {
        OffsetFitControl control;
        EXPECT_EQ(ParseOffsetFitControl(c.bytes, &control), c.ok) << c.name;
        // After a failed read the contents of control are not part of what is tested, so the empty
        // strings and zeros in those rows are only fillers.
        if (!c.ok) continue;
        EXPECT_EQ(control.inputName, c.input) << c.name;
        EXPECT_EQ(control.outputName, c.output) << c.name;
        EXPECT_EQ(control.count, c.count) << c.name;
    }
}

// The fields are name, easting, northing, ellipsoidal height, zeta, NN and weight. For P1 the
// offset is 312.4567 - 265.0123 - 47.1234 = 0.3210 m, which would come out differently if zeta and
// the ellipsoidal height, or NN and the ellipsoidal height, were exchanged.
TEST(OffsetFitInputFile, ReadsSevenFieldsAndSkipsShortLines) {
    const std::string bytes =
        "P1 3512345.120 5612345.340 312.4567 47.1234 265.0123 1.0\r\n"
        "\n"
        "kurz 1 2 3\n"            // 10 characters: skipped
        "P2\t100.5 200.25 10 1 8.5 2 Bemerkung\n"  // an eighth field is ignored
        "P3 1 2 3 4 5 6";         // last line without line end
    const OffsetFitPoints r = ParseOffsetFitPoints(bytes);
    // An assertion that ends the test, as does the next one: the points are indexed below, which
    // is only valid when exactly three were read.
    ASSERT_EQ(r.status, OffsetFitPoints::Status::Ok);
    ASSERT_EQ(r.points.size(), 3u);
    EXPECT_STREQ(r.points[0].name, "P1");
    EXPECT_DOUBLE_EQ(r.points[0].easting, 3512345.120);
    EXPECT_DOUBLE_EQ(r.points[0].weight, 1.0);
    EXPECT_NEAR(r.points[0].ablage, 312.4567 - 265.0123 - 47.1234, 1e-12);
    EXPECT_STREQ(r.points[1].name, "P2");
    EXPECT_DOUBLE_EQ(r.points[1].northing, 200.25);
    EXPECT_NEAR(r.points[1].ablage, 10.0 - 8.5 - 1.0, 1e-12);
    EXPECT_STREQ(r.points[2].name, "P3");
    EXPECT_DOUBLE_EQ(r.points[2].weight, 6.0);
}

// One bad line discards the whole file: in the first row P1 is a good line, yet no point is
// returned. Line numbers count from 1. Values that strtod-like parsing would accept, such as nan,
// inf or an overflow, are refused because a single one would spoil every sum of the fit.
TEST(OffsetFitInputFile, RefusesLinesThatAreNoPointLine) {
    struct Case {
        const char* name;
        const char* bytes;
        int badLine;
    };
    const Case cases[] = {
        {"six fields", "P1 1 2 3 4 5 6\nP2 1 2 3 4 5\n", 2},
        {"a word for a number", "PNR Rechtswert Hochwert h zeta NN w\n", 1},
        {"a number with a unit", "P1 1 2 3m 4 5 6\n", 1},
        {"decimal comma", "P1 1,5 2 3 4 5 6\n", 1},
        {"not a number", "P1 1 2 nan 4 5 6\n", 1},
        {"infinite", "P1 1 2 3 4 5 inf\n", 1},
        {"overflowing number", "P1 1 2 3 4 5 1e999\n", 1},
    };
    for (const Case& c : cases) {
        const OffsetFitPoints r = ParseOffsetFitPoints(c.bytes);
        EXPECT_EQ(r.status, OffsetFitPoints::Status::BadLine) << c.name;
        EXPECT_EQ(r.badLine, c.badLine) << c.name;
        EXPECT_TRUE(r.points.empty()) << c.name;
    }
}

// Regression: a name longer than the record's 127 characters overran the name field.
TEST(OffsetFitInputFile, CutsANameLongerThanItsField) {
    const std::string longName(300, 'N');
    const OffsetFitPoints r = ParseOffsetFitPoints(longName + " 1 2 3 4 5 6\nP2 7 8 9 10 11 12\n");
    ASSERT_EQ(r.status, OffsetFitPoints::Status::Ok);
    ASSERT_EQ(r.points.size(), 2u);
    // The name is cut, but the line must not be: the numbers behind the 300 characters still have
    // to land in their fields, and the next line has to start as a new point.
    EXPECT_EQ(std::string(r.points[0].name), longName.substr(0, kFitPointNameMax));
    EXPECT_DOUBLE_EQ(r.points[0].easting, 1.0);
    EXPECT_DOUBLE_EQ(r.points[0].weight, 6.0);
    EXPECT_STREQ(r.points[1].name, "P2");
}

// Both kinds of slash separate folders here, whatever the platform. ".." is refused as a whole
// path component only, so "..punkte" stays a valid name, while "sub/../../x" is refused although
// it begins inside the folder.
TEST(OffsetFitFiles, NamesStayInsideTheFolder) {
    struct Case {
        const char* name;
        bool inside;
    };
    const Case cases[] = {
        {"punkte.txt", true},   {"sub/punkte.txt", true}, {"sub\\punkte.txt", true}, {"..punkte", true},
        {"", false},            {"/etc/passwd", false},   {"\\punkte.txt", false},   {"c:\\punkte.txt", false},
        {"../punkte.txt", false}, {"..\\..\\DATA\\x", false}, {"sub/../../x", false}, {"..", false},
    };
    for (const Case& c : cases) EXPECT_EQ(OffsetFitNameInFolder(c.name), c.inside) << c.name;
}

// ---- the constant ---------------------------------------------------------------------------------

TEST(OffsetFitConstant, WeightedMeanAndSpreadByHand) {
    // Offsets 0.10, 0.20, 0.40 m with weights 1, 2, 1: a = 0.9 / 4 = 0.225 m;
    // sum w (v - a)^2 = 0.015625 + 2 * 0.000625 + 0.030625 = 0.0475, s0 = sqrt(0.0475 / 2) = 0.15411 m.
    // A fourth point is carried along without entering the mean.
    std::vector<OffsetFitPoint> pts = {OffsetPoint(1, 1000, 2000, 0.10, 1.0), OffsetPoint(2, 1100, 2100, 0.20, 2.0),
                                       OffsetPoint(3, 1200, 2050, 0.40, 1.0), OffsetPoint(4, 1300, 2000, 5.00, 1.0)};
    GeoidSettings g{};
    // Values other than zero are put in beforehand so that the test can tell a written zero from a
    // field left alone: entries 1 to 3 must be cleared by the fit and entry 4 must keep its 11.
    g.constBlock[1] = g.constBlock[2] = g.constBlock[3] = 7.0;
    g.constBlock[4] = 11.0;
    std::string protocol;
    std::vector<FitBox> boxes;
    // Only the first three of the four points are control points. If the fourth with its 5 m
    // entered, the mean would be 5.9 / 5 = 1.18 m instead of 0.225 m.
    ASSERT_EQ(FitConstantOffset(pts, 3, &g, true, &protocol, &boxes), FitStatus::Ok);
    EXPECT_NEAR(g.heightShift(), 0.225, 1e-12);
    EXPECT_EQ(g.constBlock[1], 0.0);
    EXPECT_EQ(g.constBlock[2], 0.0);
    EXPECT_EQ(g.constBlock[3], 0.0);
    EXPECT_EQ(g.constBlock[4], 11.0);  // the means are not the constant's
    EXPECT_TRUE(boxes.empty());
    EXPECT_NE(protocol.find("durch 3 Punkte:\n"), std::string::npos) << protocol;
    EXPECT_NE(protocol.find("s0 = 0.1541\n"), std::string::npos) << protocol;
    EXPECT_NE(protocol.find("\nErgebnis: Ablage = 0.2250\n\n"), std::string::npos) << protocol;
    // NN_neu = 304 - 40 - 0.225 = 263.775, d_NN = (304 - 40 - 5) - 263.775 = -4.775 for the fourth point.
    EXPECT_NE(protocol.find("S4      263.7750     -4.7750\n"), std::string::npos) << protocol;
}

// Two edge cases of the same formula. One point leaves no redundancy, and s0 is given as 1 instead
// of coming from 0 / 0. If all weights are zero the mean itself would be 0 / 0, so the fit must
// stop before it stores or prints anything.
TEST(OffsetFitConstant, OnePointHasS0OfOneAndNoWeightStoresNothing) {
    GeoidSettings g{};
    std::string protocol;
    std::vector<FitBox> boxes;
    std::vector<OffsetFitPoint> one = {OffsetPoint(1, 1000, 2000, 0.3, 2.0)};
    ASSERT_EQ(FitConstantOffset(one, 1, &g, true, &protocol, &boxes), FitStatus::Ok);
    EXPECT_NEAR(g.heightShift(), 0.3, 1e-12);
    EXPECT_NE(protocol.find("durch 1 Punkt:\n"), std::string::npos) << protocol;
    EXPECT_NE(protocol.find("s0 = 1.0000\n"), std::string::npos) << protocol;

    // 1.5 lies outside the offsets 0.3 and 0.5 of the points, so neither a plain mean nor a reset
    // to zero could pass for the old value.
    g.setHeightShift(1.5);
    protocol.clear();
    std::vector<OffsetFitPoint> weightless = {OffsetPoint(1, 1000, 2000, 0.3, 0.0), OffsetPoint(2, 1100, 2000, 0.5, 0.0)};
    EXPECT_EQ(FitConstantOffset(weightless, 2, &g, true, &protocol, &boxes), FitStatus::NoWeight);
    EXPECT_EQ(g.heightShift(), 1.5);
    EXPECT_EQ(protocol.find("nan"), std::string::npos) << protocol;
    EXPECT_TRUE(boxes.empty());
}

// ---- the surfaces against the independent solution ------------------------------------------------

TEST(OffsetFitSurfaces, AgreeWithIndependentWeightedLeastSquares) {
    // Parameters agree to relTol of the largest one. In a small area the normalised coordinates of a
    // surface's columns differ in their fifth decimal only, and the reference's own rounding (long
    // double, about the condition of the columns times 1e-19) sets the tolerance there; the surface's
    // values at the points agree to 1e-9 m in every case.
    struct Case {
        const char* name;
        double centreE, centreN, sideM;
        int n;
        double noiseM, relTol;
    };
    const Case cases[] = {
        {"Gauss-Krueger, 20 km, 12 points", 3512000.0, 5612000.0, 20000.0, 12, 0.01, 1e-12},
        {"UTM, 2 km, 8 points", 512000.0, 5612000.0, 2000.0, 8, 0.005, 1e-11},
        {"Gauss-Krueger, 300 m, 6 points", 4590000.0, 5820000.0, 300.0, 6, 0.003, 1e-7},
        {"local system, 500 m, 30 points", 10000.0, 20000.0, 500.0, 30, 0.002, 1e-12},
    };
    unsigned seed = 7;
    for (const Case& c : cases) {
        // The seed moves on with each case, so the cases do not share one pattern of points.
        const std::vector<OffsetFitPoint> pts = Scatter(c.centreE, c.centreN, c.sideM, c.n, c.noiseM, seed++);
        for (int kind : {kOffsetPlane, kOffsetSurface, kOffsetParaboloid}) {
            SCOPED_TRACE(std::string(c.name) + ", " + KindName(kind));
            const SurfaceSolution s = SolveOffsetSurface(kind, pts.data(), c.n);
            ASSERT_EQ(s.status, FitStatus::Ok);
            const Reference r = EigenSurface(kind, pts, c.n);
            EXPECT_DOUBLE_EQ(s.meanE, static_cast<double>(r.meanE));
            EXPECT_DOUBLE_EQ(s.meanN, static_cast<double>(r.meanN));
            // Starting at 1 keeps the tolerance from shrinking below relTol when all parameters
            // are small. With a largest parameter of 1200 and relTol 1e-12 the parameters may
            // differ by 1.2e-9.
            long double scale = 1;
            for (long double p : r.p) scale = std::max(scale, std::fabs(p));
            for (int j = 0; j < s.parameters; ++j) {
                EXPECT_NEAR(s.p[j], static_cast<double>(r.p[j]), c.relTol * static_cast<double>(scale)) << "parameter " << j;
                // The sigmas are compared relative to their own size; the added 1e-12 keeps the
                // tolerance above zero should a sigma vanish.
                EXPECT_NEAR(s.sigma[j], static_cast<double>(r.sigma[j]), 1e-6 * static_cast<double>(r.sigma[j]) + 1e-12)
                    << "sigma " << j;
            }
            EXPECT_NEAR(s.s0, static_cast<double>(r.s0), 1e-9);
            EXPECT_EQ(s.redundancy, c.n - s.parameters);
            ASSERT_EQ(s.v.size(), r.v.size());
            for (std::size_t i = 0; i < s.v.size(); ++i)
                EXPECT_NEAR(s.v[i], static_cast<double>(r.v[i]), 1e-9) << "v " << i;
            // The noise is seen again in s0: the fit neither fails nor absorbs it.
            EXPECT_GT(s.s0, 0.2 * c.noiseM);
            // The upper bound leaves room for what a kind cannot represent. The product term of
            // Scatter() reaches 0.0002 * 10 * 10 = 0.02 m at the corners of the 20 km square, and
            // the plane has no column for it; the bound there is 0.03 m.
            EXPECT_LT(s.s0, 3.0 * c.noiseM);
        }
    }
}

// Here the true parameters are known, so no reference solution is needed. Since the offsets lie on
// the surface, the random weights must have no influence on the result.
TEST(OffsetFitSurfaces, RecoverANoiseFreeSurfaceExactly) {
    struct Case {
        int kind;
        double p[4];  // a, b, c, d of the normalised form
    };
    // The terms are large but cancel near the mean point, where x = y = 1: the surface gives
    // 1200.5 - 800.25 - 399.875 - 0.15 = 0.225 m, the other two 0.35 m. The fourth value of the
    // three-parameter kinds is zero and is not compared.
    const Case cases[] = {
        {kOffsetPlane, {2.5, -1.75, -0.4}},
        {kOffsetSurface, {1200.5, -800.25, -399.875, -0.15}},
        {kOffsetParaboloid, {1.25, -0.8, -0.1}},
    };
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> pos(-4000.0, 4000.0), weight(0.2, 3.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(KindName(c.kind));
        std::vector<OffsetFitPoint> pts;
        // The offset is left at 0 for now, because the surface is defined in coordinates divided
        // by the means, and those are known only when all nine points exist.
        for (int i = 0; i < 9; ++i) pts.push_back(OffsetPoint(i, 3540000.0 + pos(rng), 5805000.0 + pos(rng), 0.0, weight(rng)));
        double meanE = 0, meanN = 0;
        for (const OffsetFitPoint& p : pts) meanE += p.easting / 9, meanN += p.northing / 9;
        for (OffsetFitPoint& p : pts) {
            const double x = p.easting / meanE, y = p.northing / meanN;
            const double z = c.kind == kOffsetPlane     ? c.p[0] * x + c.p[1] * y + c.p[2]
                             : c.kind == kOffsetSurface ? c.p[0] * x + c.p[1] * y + c.p[2] * x * y + c.p[3]
                                                        : c.p[0] * x * x + c.p[1] * y * y + c.p[2];
            // ablage and NN_soll are set together, so the record stays consistent whichever of the
            // two the solver starts from.
            p.ablage = z;
            p.nnSoll = p.ellHeight - p.zeta - z;
        }
        const SurfaceSolution s = SolveOffsetSurface(c.kind, pts.data(), 9);
        ASSERT_EQ(s.status, FitStatus::Ok);
        // The offsets carry the rounding of their doubles (1e-13 m for terms of 1000 m); the normalised
        // parameters of the surface magnify it by about 1e6, so they are compared to 1e-9 of the largest.
        double scale = 1.0;
        for (double p : c.p) scale = std::max(scale, std::fabs(p));
        for (int j = 0; j < s.parameters; ++j) EXPECT_NEAR(s.p[j], c.p[j], 1e-9 * scale) << j;
        for (double v : s.v) EXPECT_NEAR(v, 0.0, 1e-10);
        EXPECT_LT(s.s0, 1e-9);
        // Only one further pass: the first solution leaves nothing to improve.
        EXPECT_LE(s.passes, 2);
    }
}

// ---- sets that give no surface --------------------------------------------------------------------

void FillBlocks(GeoidSettings* g, double value) {
    // Gives every block a value that no fit would leave behind by chance, so that both a stored
    // result and a block reset to zero show up when the settings are compared with their copy.
    for (double* block : {g->constBlock, g->planeBlock, g->surfaceBlock, g->paraboloidBlock})
        for (int j = 0; j < 6; ++j) block[j] = value;
    // The means of the last plane lie outside the four blocks and have to be filled separately.
    g->lastPlaneMeanE = g->lastPlaneMeanN = value;
}

// Gives the three fits one signature for the tables of cases. The protocol is always switched on
// here, so the messages written into it can be checked for each kind.
FitStatus RunKind(int kind, const std::vector<OffsetFitPoint>& pts, int n, GeoidSettings* g, std::string* protocol,
                  std::vector<FitBox>* boxes) {
    if (kind == kOffsetPlane) return FitOffsetPlane(pts, n, g, true, protocol, boxes);
    if (kind == kOffsetSurface) return FitOffsetSurface(pts, n, g, true, protocol, boxes);
    return FitOffsetParaboloid(pts, n, g, true, protocol, boxes);
}

// Regression: Gauss-Jordan elimination without pivot search divided by a vanishing pivot when the
// control points lie on one line, and wrote NaN or runaway parameters into the geoid settings.
TEST(OffsetFitSurfaces, PointsOnOneLineStopWithAMessageAndStoreNothing) {
    struct Line {
        const char* name;
        double dE, dN;  // step between neighbours [m]
    };
    const Line lines[] = {
        {"diagonal line", 123.456, 78.9}, {"along the easting", 250.0, 0.0}, {"along the northing", 0.0, 250.0},
        {"one point six times", 0.0, 0.0},
    };
    // Indexed by the kind constants; slot 0 is an empty filler, as no surface kind in the loop
    // below uses it.
    const char* const names[] = {"", "'Ebene'", "'Fläche'", "'hyper. Paraboloid'"};
    for (const Line& line : lines) {
        std::vector<OffsetFitPoint> pts;
        // Six points are enough for all three kinds, so the stop for too few points cannot hide
        // the singular case. The offsets rise by 0.01 m from point to point, also where all points
        // coincide; what makes the equations singular is the coordinates alone.
        for (int i = 0; i < 6; ++i) pts.push_back(OffsetPoint(i, 3512000.0 + i * line.dE, 5612000.0 + i * line.dN, 0.3 + 0.01 * i));
        for (int kind : {kOffsetPlane, kOffsetSurface, kOffsetParaboloid}) {
            SCOPED_TRACE(std::string(line.name) + ", " + KindName(kind));
            GeoidSettings g{};
            FillBlocks(&g, 42.0);
            GeoidSettings before = g;
            std::string protocol;
            std::vector<FitBox> boxes;
            EXPECT_EQ(RunKind(kind, pts, 6, &g, &protocol, &boxes), FitStatus::Singular);
            // Comparing the bytes of the whole structure catches a change in any field, not only
            // in the block of the kind being fitted.
            EXPECT_EQ(std::memcmp(&g, &before, sizeof g), 0);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, std::string("Problem bei Berechnung ") + names[kind] +
                                         ": Normalgleichungen singulär (Stützpunkte auf einer Linie oder "
                                         "zusammenfallend) -> Abbruch");
            // The protocol holds the umlaut as the single byte E4, while the box text above is
            // compared with a literal in the encoding of this source. The two strings cannot be
            // shared.
            EXPECT_NE(protocol.find("Normalgleichungen singul\xE4r"), std::string::npos) << protocol;
            EXPECT_EQ(protocol.find("nan"), std::string::npos) << protocol;
        }
    }
}

// The limits are tested from both sides: 100 points are accepted and 101 refused, and the surface
// stops at 3 points but is solved at 4, where redundancy is zero. The paraboloid words both of its
// messages differently from the other two kinds, so each row carries its own text.
TEST(OffsetFitSurfaces, StopsOfTheDesign) {
    // More parameters than observations, and more than 100 observations.
    struct Case {
        int kind, n;
        FitStatus status;
        const char* box;
        const char* protocolPart;
    };
    const Case cases[] = {
        {kOffsetPlane, 2, FitStatus::TooFewPoints,
         "Problem bei Berechnung 'Ebene': Anzahl der Unbekannten groesser als Beobachtungen -> Abbruch",
         "\nProblem: Anzahl der Unbekannten groesser als Beobachtungen -> Abbruch\n\n"},
        {kOffsetSurface, 3, FitStatus::TooFewPoints,
         "Problem bei Berechnung 'Fläche': Anzahl der Unbekannten groesser als Beobachtungen -> Abbruch",
         "\nProblem: Anzahl der Unbekannten groesser als Beobachtungen -> Abbruch\n\n"},
        {kOffsetParaboloid, 2, FitStatus::TooFewPoints,
         "Problem 'hyper. Paraboloid': Anzahl der Unbekannten groesser als Beobachtungen -> Abbruch",
         "\nProblem: Anzahl der Unbekannten groesser als Beobachtungen -> Abbruch\n\n"},
        {kOffsetPlane, 101, FitStatus::TooManyPoints, "Anzahl der Messungen zu gross !!", "Anzahl der Messungen zu gross !!"},
        {kOffsetSurface, 101, FitStatus::TooManyPoints, "Anzahl der Messungen zu gross !!",
         "Anzahl der Messungen zu gross !!"},
        {kOffsetParaboloid, 101, FitStatus::TooManyPoints, "Anzahl der Beobachtungen zu gross !!",
         "Anzahl der Beobachtungen zu gross !!"},
        {kOffsetPlane, 100, FitStatus::Ok, nullptr, nullptr},
        {kOffsetSurface, 100, FitStatus::Ok, nullptr, nullptr},
        {kOffsetParaboloid, 100, FitStatus::Ok, nullptr, nullptr},
        {kOffsetSurface, 4, FitStatus::Ok, nullptr, nullptr},
    };
    // 120 points are handed over in every case, more than any n in the table, so it is n and not
    // the size of the vector that decides about the stops.
    const std::vector<OffsetFitPoint> pts = Scatter(3512000.0, 5612000.0, 5000.0, 120, 0.01, 11);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + " with " + std::to_string(c.n) + " points");
        GeoidSettings g{};
        FillBlocks(&g, 42.0);
        const GeoidSettings before = g;
        std::string protocol;
        std::vector<FitBox> boxes;
        // Every point read is listed in the final values; the first n are the control points.
        EXPECT_EQ(RunKind(c.kind, pts, c.n, &g, &protocol, &boxes), c.status);
        if (c.status == FitStatus::Ok) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_NE(std::memcmp(&g, &before, sizeof g), 0);
            // Leaves before the comparisons below, because the rows that succeed have null
            // pointers in place of message texts.
            continue;
        }
        EXPECT_EQ(std::memcmp(&g, &before, sizeof g), 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Info");
        EXPECT_EQ(boxes[0].text, c.box);
        EXPECT_NE(protocol.find(c.protocolPart), std::string::npos) << protocol;
    }
}

TEST(OffsetFitSurfaces, PlaneStoresItsMeansAndTheLargeEastingFlag) {
    struct Case {
        double centreE;
        uint8_t flag;
    };
    // The two centres lie far apart on either side of the flag's limit; the limit itself is not
    // fixed by this test. The same seed gives both sets the same scatter around their centre.
    for (const Case& c : {Case{3512000.0, 0}, Case{2.5e8, 1}}) {
        const std::vector<OffsetFitPoint> pts = Scatter(c.centreE, 5612000.0, 3000.0, 7, 0.005, 5);
        GeoidSettings g{};
        std::string protocol;
        std::vector<FitBox> boxes;
        ASSERT_EQ(FitOffsetPlane(pts, 7, &g, false, &protocol, &boxes), FitStatus::Ok);
        EXPECT_TRUE(protocol.empty());  // not the selected kind: no protocol part
        const Reference r = EigenSurface(kOffsetPlane, pts, 7);
        EXPECT_DOUBLE_EQ(g.planeBlock[4], static_cast<double>(r.meanE));
        EXPECT_DOUBLE_EQ(g.planeBlock[5], static_cast<double>(r.meanN));
        // Exact equality is right here: the same mean is stored in two places, not computed twice.
        EXPECT_EQ(g.lastPlaneMeanE, g.planeBlock[4]);
        EXPECT_EQ(g.lastPlaneMeanN, g.planeBlock[5]);
        EXPECT_EQ(g.largeEastingFlag, c.flag);
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(g.planeBlock[j], static_cast<double>(r.p[j]), 1e-6) << j;
    }
}

TEST(OffsetFitSurfaces, AMeanOfZeroCannotNormalise) {
    // The eastings add up to exactly zero, with no rounding, since -100 + 100 - 50 + 50 are whole
    // numbers. The northings have the mean 65, so a single zero mean is enough for the stop; x = E
    // / mean E would otherwise divide by zero.
    std::vector<OffsetFitPoint> pts = {OffsetPoint(1, -100, 50, 0.3), OffsetPoint(2, 100, 80, 0.31),
                                       OffsetPoint(3, -50, 120, 0.32), OffsetPoint(4, 50, 10, 0.29)};
    GeoidSettings g{};
    std::string protocol;
    std::vector<FitBox> boxes;
    EXPECT_EQ(FitOffsetPlane(pts, 4, &g, true, &protocol, &boxes), FitStatus::ZeroMean);
    EXPECT_EQ(g.planeBlock[0], 0.0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("Mittelwert"), std::string::npos);
}

// ---- the whole computation ------------------------------------------------------------------------

std::string GoldenDir() {
    // The golden files are found beside this source through the path the compiler was given. If
    // that path is relative, the tests must be started from the directory it refers to.
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/')) + "/golden/";
}

// Builds a program directory of its own for each test, with the folder the computation expects,
// and removes it afterwards. Tests write their files into folder_ first, then Control(), then
// Run(), which reads everything from disk.
class OffsetFitRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the new zone, so that local times no longer depend on the
        // machine. The setting stays in force for tests that run later in the same process.
        tzset();
        // The process id keeps test programs running side by side apart. Tests in one process use
        // the same path one after the other, so anything left by an aborted run is removed first.
        program_ = fs::temp_directory_path() / ("vornex_offset_fit_" + std::to_string(::getpid()));
        fs::remove_all(program_);
        folder_ = program_ / "Geoid" / "lagerung";
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(program_); }

    // The count is passed as text so that it reaches the control file exactly as the test wrote
    // it.
    void Control(const std::string& input, const std::string& output, const std::string& count) {
        testfiles::WriteAll(folder_ / "flaeche.ini", "Inputdatei: " + input + "\nOutputdatei: " + output + "\nAnzahl: " + count + "\n");
    }
    OffsetFitRun Run(GeoidSettings* g) { return RunOffsetFit(program_.string(), g, 0); }

    fs::path program_, folder_;
};

TEST_F(OffsetFitRunTest, FolderIsTheGeoidFolderOfTheProgramDirectory) {
    EXPECT_EQ(OffsetFitFolder("/opt/vornex"), "/opt/vornex/Geoid/lagerung");
}

TEST_F(OffsetFitRunTest, ProtocolsMatchTheIndependentFiguresLineByLine) {
    testfiles::WriteAll(folder_ / "punkte.txt", testfiles::ReadAll(GoldenDir() + "offset_fit_points.txt"));
    Control("punkte.txt", "lagerung.txt", "5");
    const char* const kinds[] = {"constant", "plane", "surface", "paraboloid"};
    for (int kind = 0; kind < 4; ++kind) {
        SCOPED_TRACE(kinds[kind]);
        GeoidSettings g{};
        // The kind selects whose protocol is written. All four runs write to the same output file,
        // so remains of an earlier protocol would show as differing lines.
        g.offsetSurfaceKind = kind;
        const OffsetFitRun run = Run(&g);
        ASSERT_EQ(run.boxes.size(), 1u) << run.boxes[0].text;
        EXPECT_EQ(run.boxes[0].text, "Ok: Berechnung durchgeführt.");
        EXPECT_FALSE(run.boxes[0].error);
        EXPECT_TRUE(run.computed);
        EXPECT_EQ(fs::path(run.protocolPath), folder_ / "lagerung.txt");
        const std::vector<std::string> got = testfiles::Lines(testfiles::ReadAll(folder_ / "lagerung.txt"));
        const std::vector<std::string> want = testfiles::Lines(testfiles::ReadAll(GoldenDir() + "offset_fit_" + kinds[kind] + ".txt"));
        // An empty golden file would otherwise agree with an empty protocol and the comparison
        // would prove nothing.
        ASSERT_FALSE(want.empty());
        // Runs to the longer of the two lists, so missing and surplus lines are both reported with
        // their number instead of ending the comparison early.
        for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i)
            EXPECT_EQ(i < got.size() ? got[i] : "<missing>", i < want.size() ? want[i] : "<none>") << "line " << i + 1;
        // Every fit stores its block, whichever kind writes the protocol.
        for (const double* block : {g.planeBlock, g.surfaceBlock, g.paraboloidBlock}) EXPECT_NE(block[0], 0.0);
        EXPECT_NE(g.heightShift(), 0.0);
        EXPECT_EQ(g.lastPlaneMeanE, g.planeBlock[4]);
    }
}

// Each row must give exactly one box, leave the settings byte for byte as they were and report
// that nothing was computed. Only the start of the message is compared, since paths may follow it.
TEST_F(OffsetFitRunTest, FailuresAreReportedAndNothingOutsideTheFolderIsTouched) {
    const std::string points = testfiles::ReadAll(GoldenDir() + "offset_fit_points.txt");
    struct Case {
        const char* name;
        bool ini;
        const char *input, *output, *count;
        const char* inputBytes;
        const char* box;  // start of the one box shown
    };
    const Case cases[] = {
        {"no control file", false, "", "", "", nullptr, "Fehler: Ini-Datei "},
        {"incomplete control file", true, "punkte.txt", "", "", nullptr, "Fehler: Ini-Datei "},
        {"missing input file", true, "fehlt.txt", "out.txt", "5", nullptr, "Fehler: Inputdatei "},
        {"input outside the folder", true, "../../geheim.txt", "out.txt", "5", nullptr, "Fehler: Inputdatei "},
        {"output outside the folder", true, "punkte.txt", "../../raus.txt", "5", "", "Fehler: Outputdatei "},
        {"output in a missing folder", true, "punkte.txt", "fehlt/out.txt", "5", "", "Fehler: Outputdatei "},
        {"no control points given", true, "punkte.txt", "out.txt", "0", "", "Stop - keine Daten."},
        {"no points in the file", true, "punkte.txt", "out.txt", "5", "\n\nkurz\n", "Stop - keine Daten."},
        {"a broken line", true, "punkte.txt", "out.txt", "5", "P1 1 2 3 4 5 6\nP2 1 2 drei 4 5 6\n",
         "Fehler: Zeile 2 der Inputdatei "},
    };
    // This file really exists and holds valid points, and "../../geheim.txt" leads to it from the
    // input folder. The refusal therefore has to come from the name and not from a file that
    // cannot be opened.
    testfiles::WriteAll(program_ / "geheim.txt", points);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row left, so that the row without a control file does not find
        // an old one. Removing a file that does not exist is no error.
        fs::remove(folder_ / "flaeche.ini");
        fs::remove(folder_ / "out.txt");
        fs::remove(folder_ / "punkte.txt");
        // An empty output name marks the rows about the control file itself: with ini set, a file
        // of one line is written, too few for the three values.
        if (c.ini && std::string(c.output).empty()) testfiles::WriteAll(folder_ / "flaeche.ini", "Inputdatei: punkte.txt\n");
        else if (c.ini) Control(c.input, c.output, c.count);
        // Both a null pointer and an empty string stand for the good points of the golden file;
        // only rows with bytes of their own replace them.
        testfiles::WriteAll(folder_ / "punkte.txt", c.inputBytes && *c.inputBytes ? c.inputBytes : points);
        GeoidSettings g{};
        FillBlocks(&g, 42.0);
        const GeoidSettings before = g;
        const OffsetFitRun run = Run(&g);
        ASSERT_EQ(run.boxes.size(), 1u);
        EXPECT_EQ(run.boxes[0].text.rfind(c.box, 0), 0u) << run.boxes[0].text;
        EXPECT_EQ(run.boxes[0].caption, "Info");
        EXPECT_FALSE(run.computed);
        EXPECT_EQ(std::memcmp(&g, &before, sizeof g), 0);
        // The place "../../raus.txt" would lead to from the folder, two levels up in the program
        // directory.
        EXPECT_FALSE(fs::exists(program_ / "raus.txt"));
    }
}

// Regression: an output file named like the input file or the control file was emptied by the
// protocol before the points were read, and the user's file was lost.
TEST_F(OffsetFitRunTest, TheProtocolNeverReplacesTheInputOrTheControlFile) {
    const std::string points = testfiles::ReadAll(GoldenDir() + "offset_fit_points.txt");
    // The same two files under different spellings: comparing the names as text would miss
    // "./punkte.txt" and "sub/../punkte.txt". The folder sub is created because the last path
    // resolves only if it exists.
    for (const char* output : {"punkte.txt", "./punkte.txt", "flaeche.ini", "sub/../punkte.txt"}) {
        SCOPED_TRACE(output);
        fs::create_directories(folder_ / "sub");
        testfiles::WriteAll(folder_ / "punkte.txt", points);
        Control("punkte.txt", output, "5");
        // Read back before the run, since its contents change with the output name of each pass.
        const std::string control = testfiles::ReadAll(folder_ / "flaeche.ini");
        GeoidSettings g{};
        const OffsetFitRun run = Run(&g);
        ASSERT_EQ(run.boxes.size(), 1u);
        EXPECT_EQ(run.boxes[0].text.rfind("Fehler: Outputdatei ", 0), 0u) << run.boxes[0].text;
        EXPECT_FALSE(run.computed);
        EXPECT_EQ(testfiles::ReadAll(folder_ / "punkte.txt"), points);
        EXPECT_EQ(testfiles::ReadAll(folder_ / "flaeche.ini"), control);
    }
}

TEST_F(OffsetFitRunTest, StopWithoutDataLeavesTheProtocolHead) {
    // The file can be opened and only its points are missing, so the stop comes after the head has
    // been written. The head repeats the 3 of the control file although no point was read.
    testfiles::WriteAll(folder_ / "punkte.txt", "\n");
    Control("punkte.txt", "out.txt", "3");
    GeoidSettings g{};
    const OffsetFitRun run = Run(&g);
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].text, "Stop - keine Daten.");
    const std::vector<std::string> lines = testfiles::Lines(testfiles::ReadAll(folder_ / "out.txt"));
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "H\xF6henbestimmung mit GPS: Parameterberechnung zur Geoidlagerung");
    EXPECT_EQ(lines[5], "Anzahl der St\xFCtzpunkte:\t3");
}

TEST_F(OffsetFitRunTest, FewerPointsThanGivenTakesThoseReadAndEveryStopIsShown) {
    // Two points read although the control file names ten: both are control points; the constant
    // is fitted, the three surfaces stop, each with its box, and the run still ends with "Ok".
    testfiles::WriteAll(folder_ / "punkte.txt", "A 3512000 5612000 300 40 259.7 1\nB 3513000 5612500 301 40 260.6 1\n");
    Control("punkte.txt", "out.txt", "10");
    GeoidSettings g{};
    g.offsetSurfaceKind = kOffsetSurface;
    const OffsetFitRun run = Run(&g);
    std::vector<std::string> texts;
    for (const FitBox& b : run.boxes) texts.push_back(b.text);
    // Comparing the whole list also fixes the order: plane, surface, paraboloid, then the closing
    // message, although only the surface is selected.
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Problem bei Berechnung 'Ebene': Anzahl der Unbekannten groesser als Beobachtungen -> Abbruch",
                         "Problem bei Berechnung 'Fläche': Anzahl der Unbekannten groesser als Beobachtungen -> Abbruch",
                         "Problem 'hyper. Paraboloid': Anzahl der Unbekannten groesser als Beobachtungen -> Abbruch",
                         "Ok: Berechnung durchgeführt."}));
    EXPECT_NEAR(g.heightShift(), 0.35, 1e-9);
    const std::string protocol = testfiles::ReadAll(folder_ / "out.txt");
    EXPECT_NE(protocol.find("(St\xFCtzpunkt)"), std::string::npos);
    // The literal is split after the byte E4 because a hex escape takes in every hex digit that
    // follows, and the "c" of "che" is one.
    EXPECT_NE(protocol.find("Berechnung der Parameter einer Fl\xE4" "che z=a*x+b*y+c*xy+d durch 2 Punkte:\n"
                            "\nProblem: Anzahl der Unbekannten groesser als Beobachtungen -> Abbruch\n\n"),
              std::string::npos)
        << protocol;
    // Only the selected kind writes into the protocol.
    EXPECT_EQ(protocol.find("Ebene"), std::string::npos);
    EXPECT_EQ(protocol.find("Ergebnis: Ablage"), std::string::npos);
}

}  // namespace
