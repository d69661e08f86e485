// Seven-parameter estimation: known parameters recovered from points that PROJ's helmert produced,
// outlier elimination, fixed parameters, small and degenerate point sets, and one adjustment checked
// against an independent Gauss-Newton solution with Eigen.
#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <cmath>
#include <random>
#include <string>

#include "estimation/adjustment.h"
#include "estimation/protocol.h"
#include "estimation_fixture.h"
#include "geodesy/cartesian.h"
#include "platform/testing/doubles.h"

using namespace estimtest;

namespace {

struct Deviation {
    double transM = 0, rotArcSec = 0, scalePpm = 0;
};

Deviation Compare(const AdjustmentResult& r, const Truth& t) {
    Deviation d;
    d.transM = std::max({std::fabs(r.x[0] - t.dx), std::fabs(r.x[1] - t.dy), std::fabs(r.x[2] - t.dz)});
    d.rotArcSec = std::max({std::fabs(RadToArcSec(r.x[3]) - t.rx), std::fabs(RadToArcSec(r.x[4]) - t.ry),
                            std::fabs(RadToArcSec(r.x[5]) - t.rz)});
    d.scalePpm = std::fabs((r.x[6] - 1.0) * 1e6 - t.ppm);
    return d;
}

// Every reported number of a result is finite.
void ExpectFinite(const AdjustmentResult& r) {
    for (int j = 0; j < kParCount; ++j) {
        EXPECT_TRUE(std::isfinite(r.x[j])) << j;
        EXPECT_TRUE(std::isfinite(r.sigma[j])) << j;
    }
    EXPECT_TRUE(std::isfinite(r.s0));
}

AdjustmentOptions L2(bool outlierTest = false) {
    AdjustmentOptions o;
    o.AdjustmentMethod = 0;
    o.maxIterations = 25;
    o.outlierTest = outlierTest;
    return o;
}

AdjustmentOptions Robust(bool outlierTest = false) {
    AdjustmentOptions o;
    o.AdjustmentMethod = 1;
    o.maxIterations = 100;
    o.ReweightingFactor = 2.0;
    o.ReweightingSigma = -1.0;
    o.outlierTest = outlierTest;
    o.finalL2Run = true;
    return o;
}

TEST(Adjustment, Helmert7PAgreesWithProjHelmert) {
    // The synthetic targets come from PROJ; the program's own transformation must give the same.
    const Truth t;
    testref::ProjOp helmert(HelmertDefinition(t));
    const HelmertParameters hp = MakeHelmertParameters(t.dx, t.dy, t.dz, t.rx, t.ry, t.rz, t.ppm);
    double worst = 0;
    for (double lat : {47.5, 51.0, 54.5})
        for (double lon : {6.0, 10.0, 15.0}) {
            const PointRecord s = BesselXYZ(lat, lon, 250.0);
            PointRecord out{};
            Helmert7P(&out, s, hp, 1.0);
            const auto r = helmert.Fwd(s.x, s.y, s.z);
            worst = std::max(worst, std::hypot(out.x - r[0], out.y - r[1], out.z - r[2]));
        }
    EXPECT_LT(worst, 1e-4);
    std::printf("Helmert7P vs PROJ helmert: max %.3g m\n", worst);
}

struct RecoveryCase {
    const char* name;
    int method;  // 0 L2, 1 robust
    int pairs;
    double halfDeg;
    double noiseM;
};

TEST(Adjustment, RecoversKnownParameters) {
    const RecoveryCase cases[] = {
        {"L2, 12 points, no noise", 0, 12, 1.5, 0.0},
        {"robust, 12 points, no noise", 1, 12, 1.5, 0.0},
        {"L2, 3 points, no noise", 0, 3, 1.5, 0.0},
        {"L2, 8 points in 20 km, no noise", 0, 8, 0.1, 0.0},
        {"L2, 30 points, 1 cm noise", 0, 30, 1.5, 0.01},
        {"robust, 30 points, 1 cm noise", 1, 30, 1.5, 0.01},
    };
    const Truth t;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Net net = MakeNet(c.pairs, c.halfDeg, t, c.noiseM);
        const AdjustmentOptions opt = c.method == 0 ? L2() : Robust();
        const RunOutcome run = RunAdjustment(net, opt);
        ASSERT_EQ(run.ret, net.n());
        ASSERT_TRUE(run.res.hasResult);
        ExpectFinite(run.res);
        EXPECT_EQ(run.res.degreesOfFreedom, net.n() - 7);
        const Deviation d = Compare(run.res, t);
        const double sx = run.res.sigma[0], sr = RadToArcSec(run.res.sigma[3]), sm = run.res.sigma[6] * 1e6;
        if (c.noiseM == 0.0) {
            EXPECT_LT(d.transM, 1e-4);
            EXPECT_LT(d.rotArcSec, 1e-4);
            EXPECT_LT(d.scalePpm, 1e-4);
        } else {
            // within the noise: every parameter within 4 of its own standard deviations, s0 near 1 cm
            EXPECT_GT(sx, 0.0);
            for (int j = 0; j < 3; ++j) {
                EXPECT_LT(std::fabs(run.res.x[j] - (&t.dx)[j]), 4 * run.res.sigma[j]) << j;
                EXPECT_LT(std::fabs(RadToArcSec(run.res.x[3 + j]) - (&t.rx)[j]), 4 * RadToArcSec(run.res.sigma[3 + j]))
                    << j;
            }
            EXPECT_LT(d.scalePpm, 4 * sm);
            EXPECT_GT(run.res.s0, 0.007);
            EXPECT_LT(run.res.s0, 0.013);
            std::printf("%s: sigma dx %.4f m, ex %.6f\", m %.6f ppm\n", c.name, sx, sr, sm);
        }
        std::printf("%s: max deviation %.2e m, %.2e\", %.2e ppm\n", c.name, d.transM, d.rotArcSec, d.scalePpm);
    }
}

TEST(Adjustment, ThreePairsGiveTwoDegreesOfFreedom) {
    const Net net = MakeNet(3, 1.0, Truth{}, 0.01, 11);
    const RunOutcome run = RunAdjustment(net, L2());
    ASSERT_TRUE(run.res.hasResult);
    EXPECT_EQ(run.res.degreesOfFreedom, 2);
    EXPECT_NE(run.protocol.find("    Degrees of freedom: 2\n"), std::string::npos);
    // redundancy numbers of all observations add up to the degrees of freedom
    double sum = 0;
    for (double r : run.res.redundancy) sum += r;
    EXPECT_NEAR(sum, 2.0, 1e-6);
}

TEST(Adjustment, AllParametersFixed) {
    const Truth t;
    const Net net = MakeNet(6, 1.0, t, 0.01);
    AdjustmentOptions opt = L2();
    // fixed at a set close to the truth
    const double startArc[7] = {598.0, 73.5, 418.0, -0.2, -0.05, 2.4, 6.5};
    for (int j = 0; j < 7; ++j) opt.estimate[j] = false;
    for (int j = 0; j < 3; ++j) opt.startValues[j] = startArc[j];
    for (int j = 3; j < 6; ++j) opt.startValues[j] = startArc[j] * 4.848136811111111e-06;
    opt.startValues[6] = startArc[6] * 1e-6;
    const RunOutcome run = RunAdjustment(net, opt);
    ASSERT_TRUE(run.res.hasResult);
    EXPECT_EQ(run.res.degreesOfFreedom, net.n());
    for (int j = 0; j < 6; ++j) EXPECT_NEAR(run.res.x[j], opt.startValues[j], 1e-12 * (1 + std::fabs(opt.startValues[j])));
    EXPECT_NEAR(run.res.x[6], 1.0 + 6.5e-6, 1e-15);
    for (double s : run.res.sigma) EXPECT_EQ(s, 0.0);
    // the residuals are those of the fixed transformation
    const HelmertParameters hp = MakeHelmertParameters(startArc[0], startArc[1], startArc[2], startArc[3],
                                                       startArc[4], startArc[5], startArc[6]);
    for (int k = 0; k < net.pairs(); ++k) {
        PointRecord out{};
        Helmert7P(&out, net.startRecords[k], hp, 1.0);
        EXPECT_NEAR(run.res.differences[3 * k], out.x - net.target[3 * k], 1e-6);
        EXPECT_NEAR(run.res.residuals[3 * k + 2], out.z - net.target[3 * k + 2], 1e-6);
    }
    EXPECT_EQ(run.res.fields.Editsx0, "   0.000");
    EXPECT_EQ(run.res.fields.Editsppm, "0.000000");
}

TEST(Adjustment, ScaleFixedAtItsStartValue) {
    const Truth t;
    const Net net = MakeNet(10, 1.5, t);
    AdjustmentOptions opt = L2();
    opt.estimate[kParM] = false;
    opt.startValues[kParM] = t.ppm * 1e-6;
    const RunOutcome run = RunAdjustment(net, opt);
    ASSERT_TRUE(run.res.hasResult);
    EXPECT_EQ(run.res.degreesOfFreedom, net.n() - 6);
    EXPECT_EQ(run.res.sigma[kParM], 0.0);
    const Deviation d = Compare(run.res, t);
    EXPECT_LT(d.transM, 1e-4);
    EXPECT_LT(d.rotArcSec, 1e-4);
    EXPECT_LT(d.scalePpm, 1e-9);
}

// A blunder on one coordinate of one point: the outlier test finds it.
struct BlunderCase {
    const char* name;
    int method;
    bool pointElimination;
    int pairs;
    int expectReturn;      // observations in use at the end, as a difference to n
    bool expectResult;
};

TEST(Adjustment, BlunderIsEliminated) {
    const BlunderCase cases[] = {
        {"L2, observation elimination", 0, false, 12, -1, true},
        {"L2, point elimination", 0, true, 12, -3, true},
        {"robust, observation elimination", 1, false, 12, -1, true},
        {"robust, point elimination", 1, true, 12, -3, true},
    };
    const Truth t;
    constexpr int kBadPair = 4, kBadCoord = 1;  // Y of the fifth point
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Net net = MakeNet(c.pairs, 1.5, t, 0.01, 5);
        net.target[3 * kBadPair + kBadCoord] += 0.5;
        AdjustmentOptions opt = c.method == 0 ? L2(true) : Robust(true);
        opt.pointElimination = c.pointElimination;
        opt.outlierThreshold = 0.10;
        opt.SignificanceLevel = 3;
        const RunOutcome run = RunAdjustment(net, opt);
        EXPECT_EQ(run.ret, net.n() + c.expectReturn);
        ASSERT_EQ(run.res.hasResult, c.expectResult);
        EXPECT_EQ(run.res.eliminations, 1);
        ExpectFinite(run.res);
        const int bad = 3 * kBadPair + kBadCoord;
        EXPECT_GT(run.res.outlierMarkers[bad], OutlierQuantile(3));
        EXPECT_EQ(run.weights[bad], 0.0);
        for (int i = 0; i < net.n(); ++i) {
            if (i == bad) continue;
            const bool samePoint = i / 3 == kBadPair;
            EXPECT_EQ(run.res.outlierMarkers[i], c.pointElimination && samePoint ? 1.0 : 0.0) << i;
            EXPECT_EQ(run.weights[i], c.pointElimination && samePoint ? 0.0 : 1.0) << i;
        }
        // the difference of the blunder shows its size; the parameters stay within the noise
        EXPECT_NEAR(run.res.differences[bad], -0.5, 0.05);
        const Deviation d = Compare(run.res, t);
        EXPECT_LT(d.transM, 4 * run.res.sigma[0] + 0.02);
        EXPECT_LT(run.res.s0, 0.013);
        EXPECT_EQ(run.res.degreesOfFreedom, net.n() - 7 + c.expectReturn);
        EXPECT_NE(run.protocol.find(c.pointElimination ? "    * (Outlier of 2. Order)" : "    *** (Outlier of 1. Order)"),
                  std::string::npos);
    }
}

TEST(Adjustment, ResidualBelowThresholdIsNoOutlier) {
    // 5 cm blunder: far beyond the quantile with 1 mm noise, but not beyond a 10 cm threshold
    Net net = MakeNet(10, 1.5, Truth{}, 0.001, 3);
    net.target[7] += 0.05;
    AdjustmentOptions opt = L2(true);
    opt.outlierThreshold = 0.10;
    RunOutcome run = RunAdjustment(net, opt);
    EXPECT_EQ(run.res.eliminations, 0);
    EXPECT_EQ(run.ret, net.n());
    opt.outlierThreshold = 0.01;
    run = RunAdjustment(net, opt);
    EXPECT_EQ(run.res.eliminations, 1);
    EXPECT_EQ(run.weights[7], 0.0);
}

TEST(Adjustment, TooFewPairsAfterElimination) {
    // Three pairs, one of them bad: its elimination leaves 6 observations and the loop ends. With all
    // seven parameters estimated f = 2 bounds every test value by sqrt(2) < 1.6449, so no outlier can
    // be found at all; with rotations and scale held at their true values f = 6 and the blunder shows.
    const Truth t;
    Net net = MakeNet(3, 1.5, t, 0.0, 9);
    net.target[2 * 3 + 0] += 0.8;
    for (int method : {0, 1}) {
        SCOPED_TRACE(method == 0 ? "L2" : "robust");
        AdjustmentOptions opt = method == 0 ? L2(true) : Robust(true);
        const double rot[3] = {t.rx, t.ry, t.rz};
        for (int j = 0; j < 3; ++j) {
            opt.estimate[kParEx + j] = false;
            opt.startValues[kParEx + j] = rot[j] * 4.848136811111111e-06;
        }
        opt.estimate[kParM] = false;
        opt.startValues[kParM] = t.ppm * 1e-6;
        opt.pointElimination = true;
        opt.outlierThreshold = 0.1;
        opt.SignificanceLevel = 0;
        const RunOutcome run = RunAdjustment(net, opt);
        EXPECT_EQ(run.ret, 6);
        EXPECT_EQ(run.res.eliminations, 1);
        if (method == 0) {
            // L2 reports the adjustment that still contained the point, with its outlier markers
            ASSERT_TRUE(run.res.hasResult);
            ExpectFinite(run.res);
            EXPECT_NE(run.protocol.find("*** (Outlier of 1. Order)"), std::string::npos);
            EXPECT_NE(run.protocol.find("* (Outlier of 2. Order)"), std::string::npos);
            EXPECT_NE(run.res.fields.Editx0, "N/A");
        } else {
            EXPECT_FALSE(run.res.hasResult);
            EXPECT_FALSE(run.res.degenerate);
            EXPECT_EQ(run.protocol, "    No result in adjustment!!\n");
            EXPECT_EQ(run.res.fields.Editx0, "N/A");
            EXPECT_EQ(run.res.fields.Labels0, "s0 of weighting unit:  N/A");
        }
    }
}

TEST(Adjustment, RobustWithoutConvergenceGivesNoResult) {
    Net net = MakeNet(10, 1.5, Truth{}, 0.01, 4);
    net.target[4] += 0.3;
    AdjustmentOptions opt = Robust(false);
    opt.maxIterations = 3;  // a robust run cannot settle in three passes from the zero start values
    opt.ReweightingSigma = 0.0001;
    const RunOutcome run = RunAdjustment(net, opt);
    EXPECT_EQ(run.ret, net.n());
    EXPECT_FALSE(run.res.hasResult);
    EXPECT_EQ(run.protocol, "    No result in adjustment!!\n");
    EXPECT_EQ(run.res.fields.Editppm, "N/A");
}

// Point sets that cannot determine the parameters: no result, a message, never NaN or absurd values.
struct DegenerateCase {
    const char* name;
    int kind;  // 0 on a straight line, 1 coincident, 2 two pairs, 3 on a line within 1 micrometre
};

Net DegenerateNet(int kind) {
    const Truth t;
    testref::ProjOp helmert(HelmertDefinition(t));
    Net net;
    const PointRecord a = BesselXYZ(50.5, 9.5, 200.0), b = BesselXYZ(51.5, 11.0, 400.0);
    const int count = kind == 2 ? 2 : 6;
    for (int i = 0; i < count; ++i) {
        double s = i / 5.0;
        PointRecord p{};
        if (kind == 1) s = 0.0;
        if (kind == 2) {
            p = i == 0 ? a : b;
        } else {
            p.x = a.x + s * (b.x - a.x);
            p.y = a.y + s * (b.y - a.y);
            p.z = a.z + s * (b.z - a.z);
        }
        if (kind == 3) p.z += (i % 2) * 1e-6;
        const auto r = helmert.Fwd(p.x, p.y, p.z);
        char name[16];
        std::snprintf(name, sizeof name, "L%d", i);
        net.Add(name, p.x, p.y, p.z, r[0], r[1], r[2]);
    }
    return net;
}

TEST(Adjustment, DegeneratePointSetsAreRefused) {
    const DegenerateCase cases[] = {
        {"points on a straight line", 0}, {"coincident points", 1}, {"two pairs", 2}, {"line within 1 um", 3}};
    for (const auto& c : cases) {
        for (int method : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (method ? ", robust" : ", L2"));
            platform::testing::TestServices svc;
            svc.messages.Expect(platform::IDOK, "Error", "singular");
            const Net net = DegenerateNet(c.kind);
            const RunOutcome run = RunAdjustment(net, method == 0 ? L2(true) : Robust(true));
            EXPECT_EQ(run.ret, net.n());
            EXPECT_FALSE(run.res.hasResult);
            EXPECT_TRUE(run.res.degenerate);
            EXPECT_EQ(run.res.fields.Editx0, "N/A");
            EXPECT_EQ(run.protocol, "    No result in adjustment!!\n");
            EXPECT_EQ(svc.ExpectNoUnexpected(), "");
        }
    }
}

TEST(Adjustment, LineWithRotationAboutItFixedIsSolvable) {
    // Points on a line parallel to the Z axis: a rotation about Z moves them like a translation, so
    // with all seven parameters the set is refused; with ez held at its value the other six follow.
    const Truth t;
    testref::ProjOp helmert(HelmertDefinition(t));
    Net net;
    for (int i = 0; i < 5; ++i) {
        const double X = 3.9e6, Y = 0.7e6, Z = 4.9e6 + 20000.0 * i;
        const auto r = helmert.Fwd(X, Y, Z);
        net.Add(("Z" + std::to_string(i)).c_str(), X, Y, Z, r[0], r[1], r[2]);
    }
    {
        platform::testing::TestServices svc;
        svc.messages.Expect(platform::IDOK, "Error", "singular");
        const RunOutcome run = RunAdjustment(net, L2());
        EXPECT_TRUE(run.res.degenerate);
        EXPECT_EQ(svc.ExpectNoUnexpected(), "");
    }
    AdjustmentOptions opt = L2();
    opt.estimate[kParEz] = false;
    opt.startValues[kParEz] = t.rz * 4.848136811111111e-06;
    const RunOutcome run = RunAdjustment(net, opt);
    ASSERT_TRUE(run.res.hasResult);
    EXPECT_FALSE(run.res.degenerate);
    EXPECT_EQ(run.res.degreesOfFreedom, 15 - 6);
    double worst = 0;
    for (double d : run.res.differences) worst = std::max(worst, std::fabs(d));
    EXPECT_LT(worst, 1e-4);
}

TEST(Adjustment, ProtocolCannotBeOpened) {
    const Net net = MakeNet(4, 1.0, Truth{});
    const AdjustmentOptions opt = L2();
    EstimationEnvironment env;
    env.protocolPath = "/nonexistent-dir/proto7p.txt";
    AdjustmentResult res;
    auto run = [&]() {
        std::vector<double> w = net.weights;
        return Compute7Parameters(net.start.data(), net.target.data(), net.n(), 7, opt, net.startRecords.data(),
                                  net.targetRecords.data(), w.data(), env, &res);
    };
    {
        // the program's opener asks Retry / Cancel; Retry tries again, Cancel gives up: -1, no result
        platform::testing::TestServices svc;
        svc.messages.Expect(platform::IDRETRY, "", "/nonexistent-dir/proto7p.txt");
        svc.messages.Expect(platform::IDCANCEL);
        EXPECT_EQ(run(), -1);
        EXPECT_FALSE(res.hasResult);
        EXPECT_EQ(res.fields.Editppm, "N/A");
        EXPECT_EQ(svc.ExpectNoUnexpected(), "");
    }
    {
        // the header was written, the results cannot be appended: -1, the file keeps its header
        const std::string path = TempPath("append.txt");
        int opens = 0;
        env.protocolPath = path;
        env.openFile = [&opens](const std::string& p, const char* mode) -> std::FILE* {
            ++opens;
            return opens == 1 ? std::fopen(p.c_str(), mode) : nullptr;
        };
        EXPECT_EQ(run(), -1);
        EXPECT_EQ(opens, 2);
        // the parameters the protocol does not hold are neither shown nor savable
        EXPECT_FALSE(res.hasResult);
        EXPECT_EQ(res.fields.Editx0, "N/A");
        EXPECT_EQ(res.fields.Labels0, "s0 of weighting unit:  N/A");
        const std::string text = ReadFileBytes(path);
        EXPECT_NE(text.find("    Type of adjustment: L2-Adjustment (Default)\n"), std::string::npos);
        EXPECT_EQ(text.find("Adjusted parameter"), std::string::npos);
        std::remove(path.c_str());
    }
    {
        // Regression: the results' append opened but did not reach the disk (a full disk): the
        // parameters were shown and savable although the protocol did not hold them.
        const std::string path = TempPath("full.txt");
        int opens = 0;
        env.protocolPath = path;
        env.openFile = [&opens](const std::string& p, const char* mode) -> std::FILE* {
            ++opens;
            return std::fopen(opens == 1 ? p.c_str() : "/dev/full", mode);
        };
        EXPECT_EQ(run(), -1);
        EXPECT_EQ(opens, 2);
        EXPECT_FALSE(res.hasResult);
        EXPECT_EQ(res.fields.Editppm, "N/A");
        std::remove(path.c_str());
    }
}

// A regression guard: from zero start values the first iteration solves the model linearised at
// m = 1 and zero rotations, whose residuals vanish for error-free points although the estimated
// rotations still carry scale times rotation (2 mm at the points for 10" and 15 ppm). That iteration
// must not end the adjustment.
TEST(Adjustment, LargeRotationsAndScaleAreRecoveredExactly) {
    Truth t;
    t.rx = 3.0, t.ry = -5.0, t.rz = 10.0, t.ppm = 15.0;
    const Net net = MakeNet(12, 1.5, t);
    for (int method : {0, 1}) {
        SCOPED_TRACE(method == 0 ? "L2" : "robust");
        const RunOutcome run = RunAdjustment(net, method == 0 ? L2() : Robust());
        ASSERT_TRUE(run.res.hasResult);
        double worst = 0;
        for (double d : run.res.differences) worst = std::max(worst, std::fabs(d));
        EXPECT_LT(worst, 1e-5);
        const Deviation d = Compare(run.res, t);
        EXPECT_LT(d.rotArcSec, 1e-6);
        EXPECT_EQ(run.res.fields.Editez, "10.000000");
        EXPECT_EQ(run.res.fields.Editppm, "15.000000");
        EXPECT_GE(run.res.passes, 3);
    }
}

// Independent Gauss-Newton with Eigen on the same model and weights. The normal equations of
// geocentric coordinates are badly scaled (columns of 1 and of 5e6 m), so they are equilibrated by
// the column norms before Eigen's LDLT solves them; the solution is that of the same equations.
struct EigenSolution {
    Eigen::Matrix<double, 7, 1> x;
    Eigen::Matrix<double, 7, 1> sigma;
    double s0;
};

EigenSolution SolveWithEigen(const Net& net) {
    const int n = net.n();
    Eigen::Matrix<double, 7, 1> x;
    x << 0, 0, 0, 0, 0, 0, 1;
    Eigen::MatrixXd A(n, 7);
    Eigen::VectorXd l(n), p(n);
    for (int i = 0; i < n; ++i) p[i] = net.weights[i];
    auto linearise = [&]() {
        for (int k = 0; k < net.pairs(); ++k) {
            const double X = net.start[3 * k], Y = net.start[3 * k + 1], Z = net.start[3 * k + 2];
            const double m = x[6], ex = x[3], ey = x[4], ez = x[5];
            A.row(3 * k) << 1, 0, 0, 0, -m * Z, m * Y, X + ez * Y - ey * Z;
            A.row(3 * k + 1) << 0, 1, 0, m * Z, 0, -m * X, Y - ez * X + ex * Z;
            A.row(3 * k + 2) << 0, 0, 1, -m * Y, m * X, 0, Z + ey * X - ex * Y;
            l[3 * k] = net.target[3 * k] - (x[0] + m * (X + ez * Y - ey * Z));
            l[3 * k + 1] = net.target[3 * k + 1] - (x[1] + m * (Y - ez * X + ex * Z));
            l[3 * k + 2] = net.target[3 * k + 2] - (x[2] + m * (Z + ey * X - ex * Y));
        }
    };
    Eigen::Matrix<double, 7, 7> N, D, Ns;
    Eigen::Matrix<double, 7, 1> b;
    for (int it = 0; it < 10; ++it) {
        linearise();
        N = A.transpose() * p.asDiagonal() * A;
        b = A.transpose() * p.asDiagonal() * l;
        D = N.diagonal().cwiseSqrt().cwiseInverse().asDiagonal();
        Ns = D * N * D;
        x += D * Ns.ldlt().solve(D * b);
    }
    linearise();
    N = A.transpose() * p.asDiagonal() * A;
    D = N.diagonal().cwiseSqrt().cwiseInverse().asDiagonal();
    Ns = D * N * D;
    const Eigen::VectorXd v = -l;  // at the solution the correction vanishes: v = A dx - l = -l
    EigenSolution s;
    s.x = x;
    s.s0 = std::sqrt(v.dot(p.asDiagonal() * v) / (n - 7));
    const Eigen::Matrix<double, 7, 7> Q = D * Ns.ldlt().solve(Eigen::Matrix<double, 7, 7>::Identity()) * D;
    for (int j = 0; j < 7; ++j) s.sigma[j] = s.s0 * std::sqrt(Q(j, j));
    return s;
}

TEST(Adjustment, AgreesWithEigenSolution) {
    struct Case {
        const char* name;
        int pairs;
        double halfDeg;
        double noiseM;
    };
    const Case cases[] = {{"300 km net, 2 cm noise", 15, 1.5, 0.02},
                          {"300 km net, 2 mm noise", 15, 1.5, 0.002},
                          {"2 km net, 5 mm noise", 8, 0.01, 0.005}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Net net = MakeNet(c.pairs, c.halfDeg, Truth{}, c.noiseM, 21);
        for (int k = 0; k < net.pairs(); ++k)
            for (int i = 0; i < 3; ++i) net.weights[3 * k + i] = 0.5 + (k % 4) * 0.75;  // unequal weights
        const RunOutcome run = RunAdjustment(net, L2());
        ASSERT_TRUE(run.res.hasResult);
        const EigenSolution e = SolveWithEigen(net);
        double dt = 0, dr = 0;
        for (int j = 0; j < 3; ++j) {
            dt = std::max(dt, std::fabs(run.res.x[j] - e.x[j]));
            dr = std::max(dr, std::fabs(RadToArcSec(run.res.x[3 + j]) - RadToArcSec(e.x[3 + j])));
        }
        const double dm = std::fabs(run.res.x[6] - e.x[6]) * 1e6;
        EXPECT_LT(dt, 1e-4);
        EXPECT_LT(dr, 1e-5);
        EXPECT_LT(dm, 1e-5);
        EXPECT_NEAR(run.res.s0, e.s0, 1e-6);
        for (int j = 0; j < 7; ++j) EXPECT_NEAR(run.res.sigma[j], e.sigma[j], 1e-3 * e.sigma[j]) << j;
        std::printf("%s against Eigen: %.2e m, %.2e\", %.2e ppm; s0 %.6f / %.6f\n", c.name, dt, dr, dm, run.res.s0,
                    e.s0);
    }
}

// Independent Gauss-Newton with Eigen in long double for a set with held parameters: the held ones
// stay at their start values, the normal equations of the estimated ones are equilibrated by their
// column norms and solved by LDLT with pivoting.
EigenSolution SolveWithEigenHeld(const Net& net, const AdjustmentOptions& opt) {
    using Mat = Eigen::Matrix<long double, Eigen::Dynamic, Eigen::Dynamic>;
    using Vec = Eigen::Matrix<long double, Eigen::Dynamic, 1>;
    const int n = net.n();
    std::vector<int> cols;
    for (int j = 0; j < 7; ++j)
        if (opt.estimate[j]) cols.push_back(j);
    const int ue = static_cast<int>(cols.size());
    long double x[7];
    for (int j = 0; j < 7; ++j) x[j] = opt.startValues[j];
    x[6] += 1.0L;
    Mat A(n, ue);
    Vec l(n), p(n);
    for (int i = 0; i < n; ++i) p[i] = net.weights[i];
    auto linearise = [&]() {
        for (int k = 0; k < net.pairs(); ++k) {
            const long double X = net.start[3 * k], Y = net.start[3 * k + 1], Z = net.start[3 * k + 2];
            const long double m = x[6], ex = x[3], ey = x[4], ez = x[5];
            const long double rows[3][7] = {{1, 0, 0, 0, -m * Z, m * Y, X + ez * Y - ey * Z},
                                            {0, 1, 0, m * Z, 0, -m * X, Y - ez * X + ex * Z},
                                            {0, 0, 1, -m * Y, m * X, 0, Z + ey * X - ex * Y}};
            for (int r = 0; r < 3; ++r)
                for (int a = 0; a < ue; ++a) A(3 * k + r, a) = rows[r][cols[a]];
            l[3 * k] = net.target[3 * k] - (x[0] + m * (X + ez * Y - ey * Z));
            l[3 * k + 1] = net.target[3 * k + 1] - (x[1] + m * (Y - ez * X + ex * Z));
            l[3 * k + 2] = net.target[3 * k + 2] - (x[2] + m * (Z + ey * X - ex * Y));
        }
    };
    Mat N, D, Ns;
    for (int it = 0; it < 12; ++it) {
        linearise();
        N = A.transpose() * p.asDiagonal() * A;
        const Vec b = A.transpose() * p.asDiagonal() * l;
        D = N.diagonal().cwiseSqrt().cwiseInverse().asDiagonal();
        Ns = D * N * D;
        const Vec dx = D * Ns.ldlt().solve(D * b);
        for (int a = 0; a < ue; ++a) x[cols[a]] += dx[a];
    }
    linearise();
    N = A.transpose() * p.asDiagonal() * A;
    D = N.diagonal().cwiseSqrt().cwiseInverse().asDiagonal();
    Ns = D * N * D;
    const Mat Q = D * Ns.ldlt().solve(Mat::Identity(ue, ue)) * D;
    const long double vPv = l.dot(p.asDiagonal() * l);  // at the solution v = -l
    EigenSolution s;
    s.s0 = static_cast<double>(std::sqrt(vPv / (n - ue)));
    for (int j = 0; j < 7; ++j) {
        s.x[j] = static_cast<double>(x[j]);
        s.sigma[j] = 0.0;
    }
    for (int a = 0; a < ue; ++a) s.sigma[cols[a]] = s.s0 * static_cast<double>(std::sqrt(Q(a, a)));
    return s;
}

// The eight corners of a box around 51 N, 10 E on the Bessel ellipsoid: horizontal side sideM, height
// side heightM; targets by PROJ's helmert plus 1 mm noise.
Net BoxNet(double sideM, double heightM, const Truth& truth, unsigned seed) {
    testref::ProjOp helmert(HelmertDefinition(truth));
    std::mt19937 gen(seed);
    std::normal_distribution<double> noise(0.0, 0.001);
    constexpr double kMPerDeg = 111200.0;
    Net net;
    for (int i = 0; i < 8; ++i) {
        const double e = (i & 1 ? 0.5 : -0.5) * sideM, nn = (i & 2 ? 0.5 : -0.5) * sideM;
        const double u = (i & 4 ? 0.5 : -0.5) * heightM;
        const PointRecord s =
            BesselXYZ(51.0 + nn / kMPerDeg, 10.0 + e / (kMPerDeg * std::cos(51.0 * M_PI / 180.0)), 300.0 + u);
        auto t = helmert.Fwd(s.x, s.y, s.z);
        for (int c = 0; c < 3; ++c) t[c] += noise(gen);
        net.Add(("B" + std::to_string(i + 1)).c_str(), s.x, s.y, s.z, t[0], t[1], t[2]);
    }
    return net;
}

// Regression: with a translation held fixed the geometry test took the points as they lie, 6400 km
// from the geocentre, and refused nets of 100 m and less as "points on a line or coincident", although
// they determine the parameters. Small and large nets, with each kind of held parameter (held at the
// true values), against the independent solution.
TEST(Adjustment, HeldParametersOnSmallAndLargeNetsAgreeWithEigen) {
    struct Net_ {
        const char* name;
        double side, height;
    };
    const Net_ nets[] = {{"30 m cube", 30.0, 30.0}, {"100 m cube", 100.0, 100.0}, {"300 km box", 300000.0, 500.0}};
    struct Held {
        const char* name;
        bool held[7];
    };
    const Held kinds[] = {
        {"nothing held", {false, false, false, false, false, false, false}},
        {"translations held", {true, true, true, false, false, false, false}},
        {"dz held", {false, false, true, false, false, false, false}},
        {"dx, dy held", {true, true, false, false, false, false, false}},
        {"rotations held", {false, false, false, true, true, true, false}},
        {"scale held", {false, false, false, false, false, false, true}},
        {"translations and scale held", {true, true, true, false, false, false, true}},
        {"translations and rotations held", {true, true, true, true, true, true, false}},
        {"ez held", {false, false, false, false, false, true, false}},
    };
    const Truth t;
    const double truth[7] = {t.dx, t.dy, t.dz, t.rx * 4.848136811111111e-06, t.ry * 4.848136811111111e-06,
                             t.rz * 4.848136811111111e-06, t.ppm * 1e-6};
    for (const auto& nt : nets) {
        const Net net = BoxNet(nt.side, nt.height, t, 31);
        for (const auto& k : kinds) {
            SCOPED_TRACE(std::string(nt.name) + ", " + k.name);
            AdjustmentOptions opt = L2();
            for (int j = 0; j < 7; ++j) {
                opt.estimate[j] = !k.held[j];
                if (k.held[j]) opt.startValues[j] = truth[j];
            }
            const RunOutcome run = RunAdjustment(net, opt);
            ASSERT_TRUE(run.res.hasResult);
            EXPECT_FALSE(run.res.degenerate);
            const EigenSolution e = SolveWithEigenHeld(net, opt);
            double worst = 0;  // largest difference in units of the parameter's standard deviation
            for (int j = 0; j < 7; ++j) {
                if (!opt.estimate[j]) {
                    EXPECT_EQ(run.res.sigma[j], 0.0) << j;
                    EXPECT_NEAR(run.res.x[j], j == 6 ? 1.0 + truth[j] : truth[j], 1e-12 * (1 + std::fabs(truth[j])));
                    continue;
                }
                ASSERT_GT(e.sigma[j], 0.0) << j;
                const double dev = std::fabs(run.res.x[j] - e.x[j]) / e.sigma[j];
                worst = std::max(worst, dev);
                EXPECT_LT(dev, 1e-4) << j;
                EXPECT_NEAR(run.res.sigma[j], e.sigma[j], 1e-3 * e.sigma[j]) << j;
            }
            EXPECT_NEAR(run.res.s0, e.s0, 1e-3 * e.s0);
            std::printf("%s, %s: worst %.1e sigma; sigma ex %.4f\", m %.6f ppm; s0 %.5f m\n", nt.name, k.name, worst,
                        RadToArcSec(e.sigma[3]), e.sigma[6] * 1e6, e.s0);
        }
    }
}

// With the translations held, coincident points still cannot give rotations (a rotation about the
// axis through the point moves nothing), but they give the scale from the held origin.
TEST(Adjustment, CoincidentPointsWithTranslationsHeld) {
    const Net net = DegenerateNet(1);
    const Truth t;
    AdjustmentOptions opt = L2();
    const double held[3] = {t.dx, t.dy, t.dz};
    for (int j = 0; j < 3; ++j) {
        opt.estimate[j] = false;
        opt.startValues[j] = held[j];
    }
    {
        platform::testing::TestServices svc;
        svc.messages.Expect(platform::IDOK, "Error", "singular");
        const RunOutcome run = RunAdjustment(net, opt);
        EXPECT_TRUE(run.res.degenerate);
        EXPECT_FALSE(run.res.hasResult);
        EXPECT_EQ(svc.ExpectNoUnexpected(), "");
    }
    for (int j = 3; j < 6; ++j) {
        opt.estimate[j] = false;
        opt.startValues[j] = (&t.rx)[j - 3] * 4.848136811111111e-06;
    }
    const RunOutcome run = RunAdjustment(net, opt);
    ASSERT_TRUE(run.res.hasResult);
    EXPECT_NEAR((run.res.x[kParM] - 1.0) * 1e6, t.ppm, 1e-4);
}

// Regression: a standard deviation whose variance was below 1e-16 was shown as 0, which hid every
// rotation sigma below 0.0021" and scale sigma below 0.01 ppm. Only a fixed parameter has sigma 0;
// the shown texts are Eigen's sigmas in the dialog's formats.
TEST(Adjustment, SmallStandardDeviationsAreShown) {
    const Net net = MakeNet(15, 1.5, Truth{}, 0.002, 21);
    const EigenSolution e = SolveWithEigen(net);
    const RunOutcome run = RunAdjustment(net, L2());
    ASSERT_TRUE(run.res.hasResult);
    auto fmt = [](const char* f, double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, f, v);
        return std::string(buf);
    };
    const ResultFieldTexts& t = run.res.fields;
    const std::string* rot[3] = {&t.Editsex, &t.Editsey, &t.Editsez};
    for (int j = 0; j < 3; ++j) {
        EXPECT_GT(run.res.sigma[3 + j], 0.0) << j;
        EXPECT_LT(RadToArcSec(e.sigma[3 + j]), 0.002) << "the case needs a rotation sigma below 0.002\"";
        EXPECT_EQ(*rot[j], fmt("%8.6lf", RadToArcSec(e.sigma[3 + j]))) << j;
    }
    EXPECT_LT(e.sigma[6] * 1e6, 0.01);
    EXPECT_EQ(t.Editsppm, fmt("%8.6lf", e.sigma[6] * 1e6));
    EXPECT_NE(t.Editsppm, fmt("%8.6lf", 0.0));
    EXPECT_EQ(t.Editsx0, fmt("%8.3lf", e.sigma[0]));

    // A fixed parameter alone reports 0.
    AdjustmentOptions fixed = L2();
    fixed.estimate[kParEz] = false;
    const RunOutcome held = RunAdjustment(net, fixed, "fixed");
    ASSERT_TRUE(held.res.hasResult);
    EXPECT_EQ(held.res.sigma[kParEz], 0.0);
    EXPECT_EQ(held.res.fields.Editsez, fmt("%8.6lf", 0.0));
    EXPECT_GT(held.res.sigma[kParEx], 0.0);
    EXPECT_GT(held.res.sigma[kParM], 0.0);
}

TEST(Adjustment, QuantilesOfTheOutlierTest) {
    EXPECT_DOUBLE_EQ(OutlierQuantile(0), static_cast<double>(1.6449f));
    EXPECT_DOUBLE_EQ(OutlierQuantile(1), static_cast<double>(1.96f));
    EXPECT_DOUBLE_EQ(OutlierQuantile(2), static_cast<double>(2.5758f));
    EXPECT_DOUBLE_EQ(OutlierQuantile(3), static_cast<double>(3.0292f));
    EXPECT_DOUBLE_EQ(OutlierQuantile(7), static_cast<double>(3.0292f));
}

TEST(Adjustment, EqualTestValuesEliminateTheLowerIndex) {
    // Pairs 3 and 4 are the same point twice (a name twice in the target file) with the same blunder:
    // their test values are equal to the last bit. The first cycle eliminates the lower index; the
    // second cycle, with the blunder alone, finds the higher one with a larger test value.
    Net base = MakeNet(10, 1.5, Truth{}, 0.005, 13);
    Net net;
    for (int k = 0; k < 10; ++k) {
        const int from = k == 4 ? 3 : k;
        net.Add(base.startRecords[from].name, base.start[3 * from], base.start[3 * from + 1], base.start[3 * from + 2],
                base.target[3 * from], base.target[3 * from + 1] + (k == 3 || k == 4 ? 0.4 : 0.0),
                base.target[3 * from + 2]);
    }
    AdjustmentOptions opt = L2(true);
    opt.pointElimination = false;
    opt.outlierThreshold = 0.05;
    opt.SignificanceLevel = 3;
    const RunOutcome run = RunAdjustment(net, opt);
    ASSERT_EQ(run.res.eliminations, 2);
    const double first = run.res.outlierMarkers[3 * 3 + 1], second = run.res.outlierMarkers[3 * 4 + 1];
    EXPECT_GT(first, OutlierQuantile(3));
    EXPECT_GT(second, first);
}

// The progress form as the adjustment drives it.
struct RecordingProgress final : AdjustmentProgress {
    double step = -1;
    int ends = 0;
    std::vector<std::string> captions;
    void Begin(double s) override { step = s; }
    void Pass(const std::string& caption) override { captions.push_back(caption); }
    void End() override { ++ends; }
};

TEST(Adjustment, ProgressCaptions) {
    const Net net = MakeNet(6, 1.0, Truth{}, 0.01, 8);
    for (int language : {0, 1}) {
        const int saved = platform::UiLanguage;
        platform::UiLanguage = language;
        for (int method : {0, 1}) {
            SCOPED_TRACE(std::to_string(language) + "/" + std::to_string(method));
            RecordingProgress progress;
            std::vector<double> w = net.weights;
            EstimationEnvironment env;
            env.protocolPath = TempPath("progress.txt");
            env.progress = &progress;
            AdjustmentOptions opt = method == 0 ? L2() : Robust();
            opt.maxIterations = 20;
            AdjustmentResult res;
            Compute7Parameters(net.start.data(), net.target.data(), net.n(), 7, opt, net.startRecords.data(),
                               net.targetRecords.data(), w.data(), env, &res);
            std::remove(env.protocolPath.c_str());
            EXPECT_EQ(progress.step, 5);
            EXPECT_EQ(progress.ends, 1);
            ASSERT_GE(progress.captions.size(), 2u);
            EXPECT_EQ(static_cast<int>(progress.captions.size()), res.passes - 1);
            const std::string title = language == 0 ? "BRELMOND: Berechnung ..." : "BRELMOND: Computation ...";
            EXPECT_EQ(progress.captions[0], title + (method == 0 ? " (Iteration 1)" : " (Iteration 1 / 2)"));
            EXPECT_EQ(progress.captions[1], title + (method == 0 ? " (Iteration 2)" : " (Iteration 2 / 3)"));
        }
        platform::UiLanguage = saved;
    }
}

// Regression: the bar step was 100 / maximum iterations in whole numbers, 0 at 250 iterations, so
// the bar never moved.
TEST(Adjustment, ProgressStepBeyondHundredIterations) {
    const Net net = MakeNet(6, 1.0, Truth{}, 0.01, 8);
    for (int maxIter : {100, 250}) {
        RecordingProgress progress;
        std::vector<double> w = net.weights;
        EstimationEnvironment env;
        env.protocolPath = TempPath("progress250.txt");
        env.progress = &progress;
        AdjustmentOptions opt = Robust();
        opt.maxIterations = maxIter;
        AdjustmentResult res;
        Compute7Parameters(net.start.data(), net.target.data(), net.n(), 7, opt, net.startRecords.data(),
                           net.targetRecords.data(), w.data(), env, &res);
        std::remove(env.protocolPath.c_str());
        EXPECT_DOUBLE_EQ(progress.step, 100.0 / maxIter) << maxIter;
    }
}

TEST(Adjustment, RobustReweighting) {
    // fixed re-weighting s0 of 0.1 mm against 1 cm noise: nearly every observation is down-weighted;
    // C = 3 with the adjustment's own s0: only residuals beyond three times s0 are
    Net net = MakeNet(20, 1.5, Truth{}, 0.01, 17);
    net.target[3 * 7 + 2] += 0.25;
    struct Case {
        const char* name;
        double C, sigma;
        int minDown, maxDown;
    };
    const Case cases[] = {{"fixed 0.1 mm", 1.0, 0.0001, 50, 60}, {"C = 3, own s0", 3.0, -1.0, 1, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdjustmentOptions opt = Robust(false);
        opt.ReweightingFactor = c.C;
        opt.ReweightingSigma = c.sigma;
        const RunOutcome run = RunAdjustment(net, opt);
        ASSERT_TRUE(run.res.hasResult);
        int down = 0;
        for (double w : run.res.robustWeights) down += w < 1.0;
        EXPECT_GE(down, c.minDown);
        EXPECT_LE(down, c.maxDown);
        EXPECT_LT(run.res.robustWeights[3 * 7 + 2], 0.3);  // the blunder
        if (c.sigma < 0) {
            EXPECT_NEAR(run.res.reweightingSigma, run.res.s0, 0.2 * run.res.s0);
            EXPECT_NE(run.protocol.find("    s0 of new weighting [m] "), std::string::npos);
        } else {
            EXPECT_EQ(run.res.reweightingSigma, 0.0001);
        }
    }
}

}  // namespace
