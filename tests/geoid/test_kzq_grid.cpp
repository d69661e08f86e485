// Own-format geoid grids: loading with its checks and messages, bilinear interpolation against PROJ's
// vgridshift on the same nodes, the biquadratic kernel on a quadratic surface, the edges, and damaged
// files that must fail cleanly.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "geoid/geoid_settings.h"
#include "geoid/kzq_grid.h"
#include "geoid_fixtures.h"
#include "platform/testing/doubles.h"

using namespace geoidtest;

namespace {

constexpr const char* kMagic = "Brelmond-RAF98Binary";
const GridFrame kFrance{41.0, 51.5, -5.5, 8.5, 1.0 / 12, 1.0 / 8};  // steps 5' x 7.5'

// A smooth, not bilinear surface of a few tens of metres.
double Wavy(double lat, double lon) { return 45.0 + 3.0 * std::sin(lat * 1.3) * std::cos(lon * 0.9) + 0.2 * lon; }

struct Loaded {
    uint8_t flag = 0;
};

class KzqGridTest : public ::testing::Test {
protected:
    void TearDown() override {
        FreeGeoidGrids();
        EXPECT_EQ(svc.ExpectNoUnexpected(), "");
    }
    platform::testing::TestServices svc;
    ProgramDirFixture dir;
};

TEST_F(KzqGridTest, BilinearMatchesProjOnTheSameNodes) {
    const KzqGrid k = MakeKzq(kMagic, kFrance, Wavy);
    WriteKzq(dir.Geoid("raf98.kzq"), k);
    WriteGtx(dir.Geoid("raf98.gtx"), kFrance, k.nodes);
    ProjGeoid proj(dir.Geoid("raf98.gtx"));

    uint8_t loaded = 0;
    LoadGeoidGrid("raf98.kzq", &loaded, kMagic);
    ASSERT_EQ(loaded, 1);
    double maxDev = 0.0;
    int n = 0;
    for (double lat = 41.0; lat <= 51.5; lat += 0.0371)
        for (double lon = -5.5; lon <= 8.5; lon += 0.0437) {
            double N = 0.0;
            ASSERT_EQ(InterpolateGeoidGrid(lat, lon, &N, 0), 0) << lat << " " << lon;
            maxDev = std::max(maxDev, std::fabs(N - proj.N(lat, lon)));
            ++n;
        }
    // The result is rounded to single precision (about 4e-6 m at 50 m).
    EXPECT_LT(maxDev, 1e-5) << n << " points";
    // Nodes and the four edges, exactly.
    const struct {
        const char* where;
        double lat, lon;
    } edges[] = {{"north-west corner", 51.5, -5.5}, {"south-east corner", 41.0, 8.5}, {"south edge", 41.0, 1.3},
                 {"east edge", 47.2, 8.5},          {"north edge", 51.5, 2.2},       {"west edge", 44.4, -5.5}};
    for (const auto& e : edges) {
        double N = 0.0;
        ASSERT_EQ(InterpolateGeoidGrid(e.lat, e.lon, &N, 0), 0) << e.where;
        EXPECT_NEAR(N, proj.N(e.lat, e.lon), 1e-5) << e.where;
    }
}

TEST_F(KzqGridTest, BiquadraticReproducesAQuadraticSurface) {
    auto quad = [](double lat, double lon) {
        const double y = lat - 46.0, x = lon - 1.0;
        return 40.0 + 0.8 * y - 0.5 * x + 0.3 * y * y + 0.2 * x * x + 0.15 * x * y + 0.01 * x * x * y * y;
    };
    // the x^2 y^2 term is in the tensor-product space too; divisor 1e4 keeps raw rounding below 5e-5 m
    const GridFrame g{44.0, 48.0, -1.0, 3.0, 0.25, 0.25};
    const KzqGrid k = MakeKzq(kMagic, g, quad, 0, 1000.0);
    WriteKzq(dir.Geoid("q.kzq"), k);
    uint8_t loaded = 0;
    LoadGeoidGrid("q.kzq", &loaded, kMagic);
    ASSERT_EQ(loaded, 1);
    double maxDev = 0.0;
    for (double lat = 44.2; lat <= 47.8; lat += 0.0573)
        for (double lon = -0.8; lon <= 2.8; lon += 0.0611) {
            double N = 0.0;
            ASSERT_EQ(InterpolateGeoidGrid(lat, lon, &N, 1), 0);
            // Against the surface itself: only the raw rounding (0.5 mm) and float rounding remain.
            maxDev = std::max(maxDev, std::fabs(N - quad(lat, lon)));
        }
    EXPECT_LT(maxDev, 6e-4);
    // Bilinear misses the curvature by centimetres at cell centres: the methods differ there.
    double nb = 0.0, nq = 0.0;
    InterpolateGeoidGrid(46.125, 1.125, &nb, 0);
    InterpolateGeoidGrid(46.125, 1.125, &nq, 1);
    EXPECT_GT(std::fabs(nb - nq), 5e-3);
    EXPECT_NEAR(nq, quad(46.125, 1.125), 6e-4);
}

TEST_F(KzqGridTest, BiquadraticFallsBackToBilinearNearTheEdge) {
    const KzqGrid k = MakeKzq(kMagic, kFrance, Wavy);
    WriteKzq(dir.Geoid("raf98.kzq"), k);
    uint8_t loaded = 0;
    LoadGeoidGrid("raf98.kzq", &loaded, kMagic);
    ASSERT_EQ(loaded, 1);
    const double step = kFrance.latStep;
    const struct {
        const char* where;
        double lat, lon;
        bool bilinear;
    } cases[] = {
        {"0.5 step inside the south edge", 41.0 + 0.5 * step, 2.0, true},
        {"on the east edge", 45.0, 8.5, true},
        {"0.55 step inside the south edge", 41.0 + 0.55 * step, 2.03, false},
        {"inside", 45.01, 2.03, false},
    };
    for (const auto& c : cases) {
        double nb = 0.0, nq = 0.0;
        ASSERT_EQ(InterpolateGeoidGrid(c.lat, c.lon, &nb, 0), 0) << c.where;
        ASSERT_EQ(InterpolateGeoidGrid(c.lat, c.lon, &nq, 1), 0) << c.where;
        if (c.bilinear)
            EXPECT_EQ(nb, nq) << c.where;
        else
            EXPECT_NE(nb, nq) << c.where;
    }
}

TEST_F(KzqGridTest, OutsideAndNoDataGiveTheFailureValue) {
    // a node of 1500 m (raw value) marks the south-west cell as unusable
    KzqGrid k = MakeKzq(kMagic, kFrance, Wavy, 0, 10.0);
    const int rows = kFrance.Rows(), cols = kFrance.Cols();
    k.header.checksum -= k.raw[(rows - 1) * cols];
    k.raw[(rows - 1) * cols] = 15000;  // 1500 m
    k.header.checksum += 15000;
    WriteKzq(dir.Geoid("raf98.kzq"), k);
    uint8_t loaded = 0;
    LoadGeoidGrid("raf98.kzq", &loaded, kMagic);
    ASSERT_EQ(loaded, 1);
    const struct {
        double lat, lon;
        int method, code;
    } cases[] = {{40.99, 0.0, 0, 1}, {51.51, 0.0, 0, 1}, {45.0, -5.51, 1, 1}, {45.0, 8.51, 1, 1},
                 {41.01, -5.49, 0, 1}, {NAN, 0.0, 0, 1}};
    for (const auto& c : cases) {
        double N = 1.0;
        EXPECT_EQ(InterpolateGeoidGrid(c.lat, c.lon, &N, c.method), c.code) << c.lat << " " << c.lon;
        EXPECT_EQ(N, kNoUndulation);
    }
}

TEST_F(KzqGridTest, TheValuesAreRoundedToSinglePrecision) {
    const KzqGrid k = MakeKzq(kMagic, kFrance, Wavy, 10000, 1000.0);
    WriteKzq(dir.Geoid("raf98.kzq"), k);
    uint8_t loaded = 0;
    LoadGeoidGrid("raf98.kzq", &loaded, kMagic);
    double N = 0.0;
    ASSERT_EQ(InterpolateGeoidGrid(47.123456, 3.210987, &N, 0), 0);
    EXPECT_EQ(N, static_cast<double>(static_cast<float>(N)));
}

TEST_F(KzqGridTest, MagicFollowedByOtherBytesIsAccepted) {
    KzqGrid k = MakeKzq(kMagic, kFrance, Wavy);
    const std::size_t len = std::strlen(kMagic);
    std::memset(k.header.magic + len + 1, 'x', sizeof k.header.magic - len - 1);
    WriteKzq(dir.Geoid("raf98.kzq"), k);
    uint8_t loaded = 0;
    LoadGeoidGrid("raf98.kzq", &loaded, kMagic);
    EXPECT_EQ(loaded, 1);
}

// Damaged and foreign files: each shows its message once per attempt and leaves the model unloaded.
TEST_F(KzqGridTest, DamagedFilesAreRefusedWithTheirMessage) {
    platform::UiLanguage = 1;
    const KzqGrid good = MakeKzq(kMagic, kFrance, Wavy);
    const auto goodBytes = KzqBytes(good);
    auto withHeader = [&](const std::function<void(GeoidGridHeader&)>& change) {
        KzqGrid k = good;
        change(k.header);
        return KzqBytes(k);
    };
    const std::string wrong = "Error! Wrong file for geoid database!";
    const std::string checksum = "Error in checksum of database file!";
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string message;
    } cases[] = {
        {"checksum off by one", withHeader([](GeoidGridHeader& h) { h.checksum += 1; }), checksum},
        {"wrong magic", withHeader([](GeoidGridHeader& h) { std::snprintf(h.magic, 28, "Brelmond-RAF09Bin"); }), wrong},
        {"shorter than a header", std::vector<uint8_t>(goodBytes.begin(), goodBytes.begin() + 60), wrong},
        {"values cut off", std::vector<uint8_t>(goodBytes.begin(), goodBytes.end() - 10), checksum},
        {"count larger than the file", withHeader([](GeoidGridHeader& h) { h.valueCount = 0x7fffffff; }), checksum},
        {"count zero", withHeader([](GeoidGridHeader& h) { h.valueCount = 0; }), wrong},
        {"count negative", withHeader([](GeoidGridHeader& h) { h.valueCount = -5; }), wrong},
        {"count below rows x columns", withHeader([](GeoidGridHeader& h) { h.valueCount -= 200; }), wrong},
        {"latitude step zero", withHeader([](GeoidGridHeader& h) { h.latStep = 0.0; }), wrong},
        {"longitude step negative", withHeader([](GeoidGridHeader& h) { h.lonStep = -0.1; }), wrong},
        {"bounds swapped", withHeader([](GeoidGridHeader& h) { std::swap(h.latMin, h.latMax); }), wrong},
        {"bound not a number", withHeader([](GeoidGridHeader& h) { h.lonMax = NAN; }), wrong},
        {"divisor zero", withHeader([](GeoidGridHeader& h) { h.scaleDivisor = 0.0; }), wrong},
        {"absurd step count", withHeader([](GeoidGridHeader& h) { h.lonStep = 1e-300; }), wrong},
        // Regression: a subnormal or tiny step over a span of its own size passed the count checks;
        // the edge nudge then moved a point out and the cell index overflowed its integer.
        {"subnormal latitude step", withHeader([](GeoidGridHeader& h) {
             h.latMin = 0.0;
             h.latMax = h.latStep = 5e-324;
         }),
         wrong},
        {"tiny longitude step", withHeader([](GeoidGridHeader& h) {
             h.lonMin = 2.0;
             h.lonMax = 2.0 + 1e-12;
             h.lonStep = 1e-12;
         }),
         wrong},
        {"step infinite", withHeader([](GeoidGridHeader& h) { h.latStep = INFINITY; }), wrong},
    };
    for (const auto& c : cases) {
        WriteBytes(dir.Geoid("raf98.kzq"), c.bytes.data(), c.bytes.size());
        svc.messages.Clear();
        svc.messages.Expect(platform::IDOK, "Error", c.message);
        uint8_t loaded = 7;
        EXPECT_TRUE(LoadGeoidGrid("raf98.kzq", &loaded, kMagic));
        EXPECT_EQ(loaded, 0) << c.what;
        EXPECT_EQ(GeoidGridValues, nullptr) << c.what;
        EXPECT_EQ(svc.messages.ExpectNoUnexpected(), "") << c.what;
        ASSERT_EQ(svc.messages.Shown().size(), 1u) << c.what;
        EXPECT_EQ(svc.messages.Shown()[0].icon, platform::Icon::Error);
        double N = 0.0;
        EXPECT_NE(InterpolateGeoidGrid(45.0, 2.0, &N, 0), 0) << c.what;
        EXPECT_EQ(N, kNoUndulation);
    }
    svc.messages.Clear();
}

// Regression: the kernels took any positive step; on a grid of subnormal steps the edge nudge moved
// the point out of the grid and the cell index overflowed. Such steps are refused as bad steps.
TEST_F(KzqGridTest, KernelsRefuseStepsThatDescribeNoGrid) {
    const uint16_t values[4] = {100, 200, 300, 400};
    const double d = 5e-324;
    using Kernel = int (*)(double, double, double, double, double, double, int32_t, double, const uint16_t*, int64_t,
                           double, double, float*);
    for (Kernel k : {InterpolateBilinear, InterpolateBiquadratic, InterpolateBicubicLagrange, InterpolateBicubic,
                     InterpolateCubicConvolution}) {
        float r = -1.0f;
        EXPECT_EQ(k(0.0, d, 0.0, d, d, d, 0, 100.0, values, 4, 0.0, 0.0, &r), kGridBadStep);
        EXPECT_EQ(k(0.0, 1e-9, 0.0, 1.0, 1e-9, 1.0, 0, 100.0, values, 4, 0.0, 0.0, &r), kGridBadStep);
        EXPECT_EQ(r, -1.0f);
    }
    float r = -1.0f;
    const float fv[4] = {1, 2, 3, 4};
    EXPECT_EQ(InterpolateTrimbleBilinear(0.0, d, 0.0, d, d, d, fv, 2, 2, 0.0, 0.0, &r), 2);
    EXPECT_EQ(InterpolateTrimbleBilinear(0.0, 1.0, 0.0, 1e-12, 1.0, 1e-12, fv, 2, 2, 0.0, 0.0, &r), 2);
    EXPECT_EQ(r, -1.0f);
}

TEST_F(KzqGridTest, MissingFileShowsTheLoadMessageInTheInterfaceLanguage) {
    platform::UiLanguage = 0;
    svc.messages.Expect(platform::IDOK, "Error", "Fehler beim Laden der Geoid-Datenbank!");
    uint8_t loaded = 1;
    LoadGeoidGrid("bsl95a.kzq", &loaded, "Brelmond-BSL95aBinary");
    EXPECT_EQ(loaded, 0);
    platform::UiLanguage = 1;
}

TEST_F(KzqGridTest, AGridUnchangedOnDiskIsNotReadAgainAndAChangedOneIs) {
    const KzqGrid a = MakeKzq(kMagic, kFrance, Wavy);
    WriteKzq(dir.Geoid("raf98.kzq"), a);
    uint8_t loaded = 0;
    LoadGeoidGrid("raf98.kzq", &loaded, kMagic);
    ASSERT_EQ(loaded, 1);
    const uint16_t* first = GeoidGridValues;
    double n1 = 0.0;
    ASSERT_EQ(InterpolateGeoidGrid(45.3, 2.7, &n1, 0), 0);

    LoadGeoidGrid("raf98.kzq", &loaded, kMagic);
    ASSERT_EQ(loaded, 1);
    EXPECT_EQ(GeoidGridValues, first);  // the same buffer: not freed and read again
    double n2 = 0.0;
    ASSERT_EQ(InterpolateGeoidGrid(45.3, 2.7, &n2, 0), 0);
    EXPECT_EQ(n1, n2);

    // The file is replaced by another grid: the next load reads it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const KzqGrid b = MakeKzq(kMagic, kFrance, [](double lat, double lon) { return Wavy(lat, lon) + 1.0; });
    WriteKzq(dir.Geoid("raf98.kzq"), b);
    LoadGeoidGrid("raf98.kzq", &loaded, kMagic);
    ASSERT_EQ(loaded, 1);
    double n3 = 0.0;
    ASSERT_EQ(InterpolateGeoidGrid(45.3, 2.7, &n3, 0), 0);
    EXPECT_NEAR(n3 - n1, 1.0, 2e-3);

    // Removed: the load fails with its message even though the old grid was in memory.
    std::filesystem::remove(dir.Geoid("raf98.kzq"));
    svc.messages.Expect(platform::IDOK, "Error", "Error when loading geoid database!");
    LoadGeoidGrid("raf98.kzq", &loaded, kMagic);
    EXPECT_EQ(loaded, 0);
}

// The kernels that no model selects, on a cubic surface that bicubic Lagrange reproduces.
TEST_F(KzqGridTest, FurtherKernelsInterpolateSmoothSurfaces) {
    auto cubic = [](double lat, double lon) {
        const double y = lat - 46.0, x = lon - 1.0;
        return 40.0 + 0.8 * y - 0.5 * x + 0.1 * y * y * y - 0.07 * x * x * x + 0.05 * x * x * y;
    };
    const GridFrame g{44.0, 48.0, -1.0, 3.0, 0.25, 0.25};
    const KzqGrid k = MakeKzq(kMagic, g, cubic, 0, 1000.0);
    WriteKzq(dir.Geoid("c.kzq"), k);
    uint8_t loaded = 0;
    LoadGeoidGrid("c.kzq", &loaded, kMagic);
    ASSERT_EQ(loaded, 1);
    for (double lat = 44.4; lat <= 47.6; lat += 0.37)
        for (double lon = -0.6; lon <= 2.6; lon += 0.41) {
            double n2 = 0.0, n3 = 0.0, n4 = 0.0;
            ASSERT_EQ(InterpolateGeoidGrid(lat, lon, &n2, 2), 0);
            ASSERT_EQ(InterpolateGeoidGrid(lat, lon, &n3, 3), 0);
            ASSERT_EQ(InterpolateGeoidGrid(lat, lon, &n4, 4), 0);
            EXPECT_NEAR(n2, cubic(lat, lon), 6e-4);
            // bicubic with central differences and cubic convolution are the same interpolant
            EXPECT_NEAR(n3, n4, 1e-5);
            EXPECT_NEAR(n3, cubic(lat, lon), 2e-3);
        }
    // At the edge the 4 x 4 stencil leaves the grid: bilinear instead.
    double nb = 0.0, n2 = 0.0;
    InterpolateGeoidGrid(44.1, 0.0, &nb, 0);
    InterpolateGeoidGrid(44.1, 0.0, &n2, 2);
    EXPECT_EQ(nb, n2);
}

}  // namespace
