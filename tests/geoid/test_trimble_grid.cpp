// Trimble GGF grids: the folder scan (regular *.ggf files in any letter case, by name, at most 20), the
// header table, loading with the north-south orientation rule, bilinear interpolation against PROJ on
// the same nodes, grids across 180 deg, the comparison files, and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geoid/geoid_evaluators.h"
#include "geoid/geoid_settings.h"
#include "geoid/kzq_grid.h"
#include "geoid/trimble_grid.h"
#include "geoid_fixtures.h"
#include "platform/testing/doubles.h"

using namespace geoidtest;

namespace {

const GridFrame kAlps{45.5, 48.0, 5.5, 11.0, 1.0 / 12, 1.0 / 8};

double Smooth(double lat, double lon) { return 48.0 + 2.5 * std::sin(lat * 2.1) * std::cos(lon * 1.7) + 0.3 * lon; }

// Nodes as the program holds them (float), rows from the north.
std::vector<float> Nodes(const GridFrame& g, double (*f)(double, double)) {
    std::vector<float> out;
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) out.push_back(static_cast<float>(f(g.Lat(r), g.Lon(c))));
    return out;
}

class TrimbleGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::UiLanguage = 1;
        GgfGridTable.count = 0;
    }
    void TearDown() override {
        FreeGeoidGrids();
        GgfGridTable = {};
        EXPECT_EQ(svc.ExpectNoUnexpected(), "");
    }
    void Put(const std::string& name, const std::vector<uint8_t>& bytes) {
        WriteBytes(dir.Trimble(name), bytes.data(), bytes.size());
    }
    platform::testing::TestServices svc;
    ProgramDirFixture dir;
};

TEST_F(TrimbleGridTest, ScanListsRegularGgfFilesByName) {
    const auto grid = GgfBytes("Alps", kAlps, Smooth);
    Put("c.Ggf", GgfBytes("Third", kAlps, Smooth));
    Put("A.GGF", GgfBytes("First", kAlps, Smooth));
    Put("b.ggf", GgfBytes("Second", kAlps, Smooth));
    Put("foreign.ggf", GgfBytes("Foreign", kAlps, Smooth, false, "NOT A GRID"));
    Put("short.ggf", std::vector<uint8_t>(grid.begin(), grid.begin() + 40));
    Put("grid.txt", grid);
    Put("grid.ggf.bak", grid);
    std::filesystem::create_directories(dir.Trimble("x.ggf"));

    int32_t& count = GgfGridTable.count;
    const int looked = ScanGgfGeoidFiles(&count);
    EXPECT_EQ(looked, 6);  // the five *.ggf files and the folder x.ggf
    ASSERT_EQ(count, 3);
    EXPECT_STREQ(GgfGridTable.headers[0].modelName, "First");
    EXPECT_STREQ(GgfGridTable.headers[1].modelName, "Second");
    EXPECT_STREQ(GgfGridTable.headers[2].modelName, "Third");
    EXPECT_EQ(std::string(GgfGridTable.paths[1]), dir.Trimble("b.ggf"));
    EXPECT_EQ(GgfGridTable.headers[0].pad[0], 0);
    for (int k = 0; k < kGgfMaxGrids; ++k) EXPECT_EQ(GgfGridTable.loaded[k], 0);
}

TEST_F(TrimbleGridTest, TwentyGridsAtMostAndNamesCutTo31Characters) {
    for (int i = 0; i < 21; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "g%02d.ggf", i);
        const std::string model = i == 3 ? std::string(40, 'N') : "Grid " + std::to_string(i);
        Put(name, GgfBytes(model, kAlps, Smooth));
    }
    int32_t& count = GgfGridTable.count;
    EXPECT_EQ(ScanGgfGeoidFiles(&count), 21);
    ASSERT_EQ(count, 20);
    EXPECT_STREQ(GgfGridTable.headers[0].modelName, "Grid 0");
    EXPECT_STREQ(GgfGridTable.headers[19].modelName, "Grid 19");  // g20.ggf is ignored
    EXPECT_EQ(std::string(GgfGridTable.headers[3].modelName), std::string(31, 'N'));
}

TEST_F(TrimbleGridTest, ScanOfAMissingFolderFindsNothing) {
    std::filesystem::remove_all(dir.dir + "/Geoid/Trimble");
    int32_t& count = GgfGridTable.count;
    EXPECT_EQ(ScanGgfGeoidFiles(&count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(ReadGgfHeader(dir.Trimble("none.ggf").c_str(), &count));
}

TEST_F(TrimbleGridTest, BilinearMatchesProjInBothRowOrders) {
    const std::vector<float> nodes = Nodes(kAlps, Smooth);
    WriteGtx(dir.Geoid("alps.gtx"), kAlps, nodes);
    ProjGeoid proj(dir.Geoid("alps.gtx"));
    // The south-to-north file and the one grid stored north to south hold the same nodes.
    Put("alps.ggf", GgfBytes("Alps", kAlps, Smooth));
    Put("nz.ggf", GgfBytes("New Zealand Geoid 2009", kAlps, Smooth, true));
    int32_t& count = GgfGridTable.count;
    ScanGgfGeoidFiles(&count);
    ASSERT_EQ(count, 2);
    for (int k = 0; k < 2; ++k) {
        double maxDev = 0.0;
        for (double lat = 45.5; lat <= 48.0; lat += 0.0377)
            for (double lon = 5.5; lon <= 11.0; lon += 0.0413) {
                double N = 0.0;
                ASSERT_TRUE(GeoidUndulationTrimble(k, lat, lon, &N)) << k << " " << lat << " " << lon;
                maxDev = std::max(maxDev, std::fabs(N - proj.N(lat, lon)));
            }
        EXPECT_LT(maxDev, 1e-5) << GgfGridTable.headers[k].modelName;  // single-precision result
        for (auto [lat, lon] : {std::pair{45.5, 5.5}, {48.0, 11.0}, {45.5, 11.0}, {48.0, 5.5}}) {
            double N = 0.0;
            ASSERT_TRUE(GeoidUndulationTrimble(k, lat, lon, &N));
            EXPECT_NEAR(N, proj.N(lat, lon), 1e-5) << lat << " " << lon;
        }
    }
    // Any other grid turned the other way round is upside down: it no longer matches.
    Put("flip.ggf", GgfBytes("Flipped", kAlps, Smooth, true));
    count = 0;
    ScanGgfGeoidFiles(&count);
    double N = 0.0;
    ASSERT_TRUE(GeoidUndulationTrimble(1, 45.6, 8.0, &N));
    EXPECT_GT(std::fabs(N - proj.N(45.6, 8.0)), 0.1);
}

TEST_F(TrimbleGridTest, GridAcross180DegreesWraps) {
    // 160 .. 190 deg is normalised to 160 .. -170; -175 deg is evaluated at 185 deg.
    const GridFrame g{-50.0, -30.0, 160.0, 190.0, 0.5, 0.5};
    auto f = [](double lat, double lon) { return 10.0 + 0.1 * lat + 0.05 * lon; };  // bilinear: exact
    Put("nz.ggf", GgfBytes("Across", g, f));
    int32_t& count = GgfGridTable.count;
    ScanGgfGeoidFiles(&count);
    double N = 0.0;
    ASSERT_TRUE(GeoidUndulationTrimble(0, -40.2, -175.0, &N));
    EXPECT_EQ(TrimbleGridHeader.lonMin, 160.0);
    EXPECT_EQ(TrimbleGridHeader.lonMax, -170.0);
    EXPECT_NEAR(N, f(-40.2, 185.0), 1e-5);
    ASSERT_TRUE(GeoidUndulationTrimble(0, -40.2, 175.0, &N));
    EXPECT_NEAR(N, f(-40.2, 175.0), 1e-5);
    ASSERT_TRUE(GeoidUndulationTrimble(0, -40.2, -170.0, &N));  // the east edge
    EXPECT_NEAR(N, f(-40.2, 190.0), 1e-5);
    EXPECT_FALSE(GeoidUndulationTrimble(0, -40.2, -169.0, &N));
    EXPECT_EQ(N, kNoUndulation);
    EXPECT_FALSE(GeoidUndulationTrimble(0, -29.0, 170.0, &N));
}

TEST_F(TrimbleGridTest, InterpolationCodes) {
    Put("alps.ggf", GgfBytes("Alps", kAlps, [](double, double) { return 1500.0; }));
    int32_t& count = GgfGridTable.count;
    ScanGgfGeoidFiles(&count);
    double N = 0.0;
    EXPECT_EQ(InterpolateTrimbleGrid(46.0, 7.0, &N, 0), kGridNotLoaded);
    EXPECT_FALSE(GeoidUndulationTrimble(0, 46.0, 7.0, &N));  // loads, but every node is beyond 1000 m
    EXPECT_EQ(GgfGridTable.loaded[0], 1);
    EXPECT_EQ(N, kNoUndulation);
    N = 0.0;
    EXPECT_EQ(InterpolateTrimbleGrid(46.0, 7.0, &N, 1), -1);
    EXPECT_EQ(N, kNoUndulation);
    EXPECT_EQ(InterpolateTrimbleGrid(44.0, 7.0, &N, 0), 1);
    float r = 0.0f;
    const float v[4] = {1, 2, 3, 4};
    EXPECT_EQ(InterpolateTrimbleBilinear(0, 1, 0, 1, 0.0, 1, v, 2, 2, 0.5, 0.5, &r), 2);
    EXPECT_EQ(InterpolateTrimbleBilinear(0, 1, 0, 1, 1, 1, v, 2, 2, 0.5, 0.5, &r), 0);
    EXPECT_FLOAT_EQ(r, 2.5f);
}

TEST_F(TrimbleGridTest, ComparisonFilesGoToTheUserFolder) {
    Put("alps.ggf", GgfBytes("Alps", kAlps, Smooth));
    int32_t& count = GgfGridTable.count;
    ScanGgfGeoidFiles(&count);
    double N = 0.0;
    ASSERT_TRUE(GeoidUndulationTrimble(0, 46.0, 7.0, &N));
    const auto ggf = ReadBytes(dir.dir + "/user/ggf.txt");
    const std::string text(ggf.begin(), ggf.end());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kAlps.Cols());
    char first[64];
    const std::vector<float> nodes = Nodes(kAlps, Smooth);
    // row 9 from the north, and file row rows - 10 (the same row, read from the file's south-first order)
    std::snprintf(first, sizeof first, "%.3f %.3f\n", nodes[9 * kAlps.Cols()], nodes[9 * kAlps.Cols()]);
    EXPECT_EQ(text.substr(0, std::strlen(first)), first);
    EXPECT_TRUE(std::filesystem::exists(dir.dir + "/user/kzq.txt"));
}

TEST_F(TrimbleGridTest, DamagedFilesAreRefusedWithTheirMessage) {
    const auto good = GgfBytes("Alps", kAlps, Smooth);
    auto withHeader = [&](const std::function<void(GgfHeader&)>& change) {
        std::vector<uint8_t> b = good;
        GgfHeader h{};
        std::memcpy(&h, b.data(), kGgfHeaderBytes);
        change(h);
        std::memcpy(b.data(), &h, kGgfHeaderBytes);
        return b;
    };
    const std::string wrong = "Error! Wrong file for geoid database!";
    const std::string load = "Error when loading geoid database!";
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string message;
    } cases[] = {
        {"wrong magic", withHeader([](GgfHeader& h) { std::memcpy(h.magic, "TNL GRID FILX", 13); }), wrong},
        {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 100), wrong},
        {"values cut off", std::vector<uint8_t>(good.begin(), good.end() - 8), load},
        {"rows beyond the bounds", withHeader([](GgfHeader& h) { h.rows += 5; }), wrong},
        {"columns below the bounds", withHeader([](GgfHeader& h) { h.columns -= 1; }), wrong},
        {"rows negative", withHeader([](GgfHeader& h) { h.rows = -3; }), wrong},
        {"huge counts", withHeader([](GgfHeader& h) { h.rows = h.columns = 0x7fffffff; }), wrong},
        {"step zero", withHeader([](GgfHeader& h) { h.latStep = 0.0; }), wrong},
        {"bound not a number", withHeader([](GgfHeader& h) { h.lonMin = NAN; }), wrong},
        {"bounds swapped", withHeader([](GgfHeader& h) { std::swap(h.latMin, h.latMax); }), wrong},
        // Regression: a subnormal or tiny step over a span of its own size passed the count checks;
        // the edge nudge then moved a point out and the cell index overflowed its integer.
        {"subnormal latitude step", withHeader([](GgfHeader& h) {
             h.latMin = 0.0;
             h.latMax = h.latStep = 5e-324;
             h.rows = 2;
         }),
         wrong},
        {"tiny longitude step", withHeader([](GgfHeader& h) {
             h.lonMin = 2.0;
             h.lonMax = 2.0 + 1e-12;
             h.lonStep = 1e-12;
             h.columns = 2;
         }),
         wrong},
        {"step infinite", withHeader([](GgfHeader& h) { h.lonStep = INFINITY; }), wrong},
    };
    for (const auto& c : cases) {
        const std::string path = dir.Trimble("bad.ggf");
        WriteBytes(path, c.bytes.data(), c.bytes.size());
        svc.messages.Clear();
        svc.messages.Expect(platform::IDOK, "Error", c.message);
        uint8_t loaded = 9;
        LoadTrimbleGrid(path.c_str(), &loaded);
        EXPECT_EQ(loaded, 0) << c.what;
        EXPECT_EQ(TrimbleGridValues, nullptr) << c.what;
        EXPECT_EQ(svc.messages.ExpectNoUnexpected(), "") << c.what;
        ASSERT_EQ(svc.messages.Shown().size(), 1u) << c.what;
        EXPECT_EQ(svc.messages.Shown()[0].icon, platform::Icon::Error);
    }
    svc.messages.Clear();
    platform::UiLanguage = 0;
    svc.messages.Expect(platform::IDOK, "Error", "Fehler beim Laden der Geoid-Datenbank!");
    uint8_t loaded = 1;
    LoadTrimbleGrid(dir.Trimble("none.ggf").c_str(), &loaded);
    EXPECT_EQ(loaded, 0);
}

}  // namespace
