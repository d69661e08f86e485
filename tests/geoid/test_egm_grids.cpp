// The two global models against PROJ's vgridshift on the same nodes.
//
// EGM96: Debian's proj-data grid egm96_15.gtx (15', -180..179.75 deg) is rewritten in the published
// ASCII form ww15mgh.grd (rows 90..-90 deg, columns 0..360 deg with both ends), so that the program
// and PROJ interpolate exactly the same nodes.
// EGM2008: a full-size 10' file in the published record layout is made from analytic node values, and
// the same nodes are written as a GTX file for PROJ.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "geoid/egm_grids.h"
#include "geoid/geoid_evaluators.h"
#include "geoid_fixtures.h"
#include "platform/testing/doubles.h"
#include "tools/gtx_to_grd.h"

using namespace geoidtest;

namespace {

constexpr const char* kProjEgm96 = VORNEX_PROJ_DATA "/egm96_15.gtx";
constexpr double kDegToRad = 0.017453292520029296;  // the program's factor, as the height step uses it

std::string Sci(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2e", v);
    return buf;
}

// egm96_15.gtx and its ww15mgh.grd text, as the build's generator makes it for the program directory.
using Gtx = gtxgrd::GtxGrid;

Gtx ReadGtx(const std::string& path) {
    Gtx g;
    std::string error;
    if (!gtxgrd::ReadGtxFile(path, &g, &error) || !gtxgrd::IsGlobalEgm96Grid(g, &error))
        ADD_FAILURE() << path << ": " << error;
    return g;
}

void WriteText(const std::string& path, const std::string& text) { WriteBytes(path, text.data(), text.size()); }

class Egm96Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        gtx = new Gtx(ReadGtx(kProjEgm96));
        text = new std::string(gtxgrd::Egm96GrdText(*gtx));
    }
    static void TearDownTestSuite() {
        delete gtx;
        delete text;
    }
    void SetUp() override { ResetEGM96(); }
    void TearDown() override {
        ResetEGM96();
        EXPECT_EQ(svc.ExpectNoUnexpected(), "");
    }
    // Installs the converted grid and loads it, answering the two notices.
    void Load() {
        WriteText(dir.Geoid("ww15mgh.grd"), *text);
        svc.messages.Expect(platform::IDOK, "Info", "EGM96-Geoidmodel not initialized yet.");
        svc.messages.Expect(platform::IDOK, "Info", "EGM96-Data loaded.");
        ASSERT_EQ(LoadEGM96(platform::ProgramDir), kEgm96Ok);
    }
    static Gtx* gtx;
    static std::string* text;
    platform::testing::TestServices svc;
    ProgramDirFixture dir;
};
Gtx* Egm96Test::gtx = nullptr;
std::string* Egm96Test::text = nullptr;

TEST_F(Egm96Test, TheProjDataGridIsTheExpectedOne) {
    EXPECT_EQ(gtx->rows, 721);
    EXPECT_EQ(gtx->cols, 1440);
    EXPECT_EQ(gtx->south, -90.0);
    EXPECT_EQ(gtx->west, -180.0);
    EXPECT_EQ(gtx->latStep, 0.25);
}

TEST_F(Egm96Test, BilinearMatchesProjVgridshift) {
    platform::UiLanguage = 1;
    Load();
    ExpectEgm96MatchesProj(WithRandomPoints(
        {
            {"north pole", 90.0, 0.0},       {"south pole", -90.0, 123.4},   {"0 deg seam", 12.3, 0.0},
            {"just east of 0", -33.3, 0.01}, {"just west of 0", 47.1, -0.01}, {"180 deg", 51.0, 180.0},
            {"-180 deg", -41.2, -180.0},     {"359.9 deg", 10.0, 359.9},     {"360 deg", 5.55, 360.0},
            {"near north pole", 89.9, 17.0}, {"near south pole", -89.87, -100.0}, {"node", 50.25, 7.5},
            {"Bonn", 50.7374, 7.0982},       {"cell centre", 0.125, 0.125},  {"high value", 5.0, 140.0},
        },
        20261231, 5000));
}

TEST_F(Egm96Test, EdgesUseTheLastRowAndColumn) {
    Load();
    const Gtx& g = *gtx;
    double N = 0.0;
    // -90 deg: rows 719 and 720, i.e. the southernmost GTX row; at 10 deg the node itself.
    ASSERT_EQ(InterpolateEGM96(-90.0 * kDegToRad, 10.0 * kDegToRad, &N), 0);
    EXPECT_NEAR(N, g.At(0, (40 + 720) % 1440), 1e-6);
    // 360 deg: columns 1439 and 1440, the latter being 0 deg again.
    ASSERT_EQ(InterpolateEGM96(30.0 * kDegToRad, 360.0 * kDegToRad, &N), 0);
    EXPECT_NEAR(N, g.At(480, 720), 1e-6);
    // A negative longitude in radians, down to -pi, is taken plus 360 deg.
    double west = 0.0, east = 0.0;
    ASSERT_EQ(InterpolateEGM96(-20.0 * kDegToRad, -3.1415926536, &west), 0);
    ASSERT_EQ(InterpolateEGM96(-20.0 * kDegToRad, 3.1415926536, &east), 0);
    EXPECT_NEAR(west, east, 1e-6);
    ASSERT_EQ(InterpolateEGM96(-20.0 * kDegToRad, -90.0 * kDegToRad, &west), 0);
    ASSERT_EQ(InterpolateEGM96(-20.0 * kDegToRad, 270.0 * kDegToRad, &east), 0);
    EXPECT_NEAR(west, east, 1e-6);
}

TEST_F(Egm96Test, RangeCodesAndNotLoaded) {
    double N = 7.0;
    EXPECT_EQ(InterpolateEGM96(0.0, 0.0, &N), 4);
    Load();
    const struct {
        double lat, lon;
        int code;
    } cases[] = {{1.6, 0.0, 8}, {-1.6, 0.0, 8}, {0.0, 6.3, 16}, {0.0, -3.2, 16}, {1.6, 6.3, 24}, {NAN, 0.0, 8}};
    for (const auto& c : cases) {
        N = 7.0;
        EXPECT_EQ(InterpolateEGM96(c.lat, c.lon, &N), c.code) << c.lat << " " << c.lon;
        EXPECT_EQ(N, 7.0);  // written only on success
    }
}

TEST_F(Egm96Test, LoadsOncePerRunWithItsNotices) {
    platform::UiLanguage = 0;
    WriteText(dir.Geoid("ww15mgh.grd"), *text);
    svc.messages.Expect(platform::IDOK, "Hinweis",
                        "EGM96-Geoidmodell ist noch nicht initialisiert. Dies kann einige Sekunden dauern.\nJetzt "
                        "bitte weiter mit ok.");
    svc.messages.Expect(platform::IDOK, "Hinweis", "EGM96-Daten sind geladen.");
    EXPECT_EQ(LoadEGM96(platform::ProgramDir), kEgm96Ok);
    EXPECT_EQ(svc.messages.Shown().size(), 2u);
    EXPECT_EQ(svc.messages.Shown()[0].icon, platform::Icon::Information);
    EXPECT_EQ(svc.cursor.shape, platform::testing::RecordingCursor::Shape::Default);
    // Later calls and the evaluator use the grid in memory without a word.
    EXPECT_EQ(LoadEGM96(platform::ProgramDir), kEgm96Ok);
    double N = 0.0;
    EXPECT_TRUE(GeoidUndulationEGM96(50.0 * kDegToRad, 7.0 * kDegToRad, &N));
    EXPECT_EQ(svc.messages.Shown().size(), 2u);
    EXPECT_NEAR(N, ProjGeoid(kProjEgm96).N(50.0, 7.0), 1e-6);
    platform::UiLanguage = 1;
}

TEST_F(Egm96Test, MissingOrDamagedFilesFailAndAreTriedAgainOnceChanged) {
    EXPECT_EQ(LoadEGM96(platform::ProgramDir), kEgm96NoFile);
    EXPECT_EQ(LoadEGM96(nullptr), kEgm96BadFile);
    const struct {
        const char* what;
        std::string text;
        int valuesRead;  // -1: the header failed, quietly; otherwise the values read before the damage
    } cases[] = {
        {"step 0.5 in the header", "-90 90 0 360 0.5 0.25\n1 2 3\n", -1},
        {"five header numbers", "-90 90 0 360 0.25", -1},
        {"text in the header", "-90 90 zero 360 0.25 0.25 1 2 3", -1},
        {"empty file", "", -1},
        {"values cut off", "-90 90 0 360 0.25 0.25\n1.5 2.5 -3.5\n", 3},
        {"a word among the values", "-90 90 0 360 0.25 0.25 1 2 abc 4", 2},
        {"a value not a number", "-90 90 0 360 0.25 0.25 1 nan 3", 1},
    };
    for (const auto& c : cases) {
        WriteText(dir.Geoid("ww15mgh.grd"), c.text);
        svc.messages.Clear();
        if (c.valuesRead >= 0) {
            // the header passed, so the reading began with its notice; the damage is reported with the
            // file and how far it could be read
            svc.messages.Expect(platform::IDOK, "Info", "EGM96-Geoidmodel not initialized yet.");
            svc.messages.Expect(platform::IDOK, "Error",
                                "Error! The EGM96 file is damaged:\n" + dir.Geoid("ww15mgh.grd") + "\n" +
                                    std::to_string(c.valuesRead) + " of 1038961 values read.");
        }
        EXPECT_EQ(LoadEGM96(platform::ProgramDir), kEgm96BadFile) << c.what;
        EXPECT_EQ(EGM96Loaded, 0) << c.what;
        EXPECT_EQ(svc.messages.ExpectNoUnexpected(), "") << c.what;
        EXPECT_EQ(svc.cursor.shape, platform::testing::RecordingCursor::Shape::Default) << c.what;
        double N = 3.0;
        EXPECT_EQ(InterpolateEGM96(0.5, 0.5, &N), 4);
        EXPECT_EQ(N, 3.0);
    }
    svc.messages.Clear();
    // Once the file is good the next call loads it.
    double N = 0.0;
    Load();
    EXPECT_TRUE(GeoidUndulationEGM96(0.5, 0.5, &N));
}

// Regression: a damaged grid was read again for every point, each time with the notice that the
// model is not initialized yet, and its damage was never named. It is reported once and remembered
// while the file is unchanged on disk.
TEST_F(Egm96Test, ADamagedFileIsReportedOnceAndNotReadAgainWhileUnchanged) {
    const std::string path = dir.Geoid("ww15mgh.grd");
    // a few bytes short: the last value is cut off
    std::string shortText = *text;
    while (!shortText.empty() && std::isspace(static_cast<unsigned char>(shortText.back()))) shortText.pop_back();
    shortText.resize(shortText.find_last_of(" \n") + 1);
    ASSERT_LT(text->size() - shortText.size(), 20u);
    WriteText(path, shortText);
    svc.messages.Expect(platform::IDOK, "Info", "EGM96-Geoidmodel not initialized yet.");
    svc.messages.Expect(platform::IDOK, "Error", "1038960 of 1038961 values read.");
    double N = 7.0;
    EXPECT_FALSE(GeoidUndulationEGM96(0.5, 0.5, &N));
    ASSERT_EQ(svc.messages.ExpectNoUnexpected(), "");
    for (int point = 0; point < 3; ++point) {
        EXPECT_FALSE(GeoidUndulationEGM96(0.5, 0.5, &N));
        EXPECT_EQ(LoadEGM96(platform::ProgramDir), kEgm96BadFile);
    }
    EXPECT_EQ(svc.messages.Shown().size(), 2u);  // no further notice, no further report
    EXPECT_EQ(N, 7.0);

    // The same damaged bytes written anew are a changed file: read again and reported again.
    svc.messages.Clear();
    WriteText(path, shortText + " ");
    svc.messages.Expect(platform::IDOK, "Info", "EGM96-Geoidmodel not initialized yet.");
    svc.messages.Expect(platform::IDOK, "Error", "1038960 of 1038961 values read.");
    EXPECT_EQ(LoadEGM96(platform::ProgramDir), kEgm96BadFile);
    EXPECT_EQ(svc.messages.ExpectNoUnexpected(), "");
    // A header that does not fit is remembered too, quietly.
    svc.messages.Clear();
    WriteText(path, "-90 90 0 360 0.5 0.25\n1 2 3\n");
    EXPECT_EQ(LoadEGM96(platform::ProgramDir), kEgm96BadFile);
    EXPECT_EQ(LoadEGM96(platform::ProgramDir), kEgm96BadFile);
    EXPECT_TRUE(svc.messages.Shown().empty());
    // The repaired file loads.
    Load();
    EXPECT_TRUE(GeoidUndulationEGM96(0.5, 0.5, &N));
    EXPECT_NEAR(N, ProjGeoid(kProjEgm96).N(0.5 / kDegToRad, 0.5 / kDegToRad), 1e-6);
}

// ---- EGM2008 -------------------------------------------------------------------------------------

constexpr double kStep = 1.0 / 6.0;

// Analytic undulation with structure on all scales that a 10' grid resolves.
double Egm2008Node(double lat, double lon) {
    const double p = lat * kDegToRad, l = lon * kDegToRad;
    return 20.0 * std::sin(2 * p) * std::cos(l) + 15.0 * std::cos(p) * std::sin(3 * l) + 4.0 * std::sin(17 * p + 5 * l) -
           10.0;
}

class Egm2008Test : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Record layout: per row a marker, 2160 floats (0 .. 359 deg 50'), a marker; rows from 90 deg.
        bytes = new std::vector<uint8_t>(4ull * kEgm2008Rows * kEgm2008RecordWords);
        nodes = new std::vector<float>(static_cast<std::size_t>(kEgm2008Rows) * (kEgm2008Columns));
        const uint32_t marker = 4 * kEgm2008Columns;
        for (int r = 0; r < kEgm2008Rows; ++r) {
            uint8_t* rec = bytes->data() + 4ull * r * kEgm2008RecordWords;
            std::memcpy(rec, &marker, 4);
            std::memcpy(rec + 4 * (kEgm2008Columns + 1), &marker, 4);
            for (int c = 0; c < kEgm2008Columns; ++c) {
                const float v = static_cast<float>(Egm2008Node(90.0 - r * kStep, c * kStep));
                (*nodes)[static_cast<std::size_t>(r) * kEgm2008Columns + c] = v;
                std::memcpy(rec + 4 * (c + 1), &v, 4);
            }
        }
    }
    static void TearDownTestSuite() {
        delete bytes;
        delete nodes;
    }
    void SetUp() override {
        WriteBytes(dir.Geoid("Und_min10x10_egm2008_isw=82_WGS84_TideFree_SE"), bytes->data(), bytes->size());
    }
    void TearDown() override { EXPECT_EQ(svc.ExpectNoUnexpected(), ""); }
    static std::vector<uint8_t>* bytes;
    static std::vector<float>* nodes;
    platform::testing::TestServices svc;
    ProgramDirFixture dir;
};
std::vector<uint8_t>* Egm2008Test::bytes = nullptr;
std::vector<float>* Egm2008Test::nodes = nullptr;

TEST_F(Egm2008Test, BilinearMatchesProjOnTheSameNodes) {
    // The same nodes as a global GTX (rows from the south, 2160 columns from 0 deg; PROJ wraps it).
    const GridFrame g{-90.0, 90.0, 0.0, 359.0 + 5.0 / 6.0, kStep, kStep};
    WriteGtx(dir.Geoid("egm08.gtx"), g, *nodes);
    ProjGeoid proj(dir.Geoid("egm08.gtx"));
    const std::vector<NamedPoint> points =
        WithRandomPoints({{"north pole", 90.0, 10.0},
                          {"south pole", -90.0, 200.0},
                          {"0 deg", 33.0, 0.0},
                          {"359.9 deg", -12.0, 359.9},
                          {"-0.5 deg", 45.0, -0.5},
                          {"360 deg", 1.0, 360.0},
                          {"node", 50.0 + kStep, 7.0 + 2 * kStep}},
                         8, 3000);
    double maxDev = 0.0;
    for (const NamedPoint& p : points) {
        double N = 0.0, xi = 0.0, eta = 0.0;
        ASSERT_EQ(ReadEGM2008(p.lat, p.lon, &N, &xi, &eta), 0) << p.where;
        double lonRef = p.lon < 0 ? p.lon + 360.0 : p.lon;
        if (lonRef > 180.0) lonRef -= 360.0;
        const double ref = proj.N(p.lat, lonRef);
        maxDev = std::max(maxDev, std::fabs(N - ref));
        EXPECT_NEAR(N, ref, 1e-6) << p.where << " " << p.lat << " " << p.lon;
    }
    RecordProperty("max_deviation_vs_proj_m", Sci(maxDev));
    // The evaluator returns the same and drops the deflections.
    double N = 0.0, Ne = 0.0, xi, eta;
    ASSERT_EQ(ReadEGM2008(47.3, 11.4, &N, &xi, &eta), 0);
    EXPECT_TRUE(GeoidUndulationEGM2008(47.3, 11.4, &Ne));
    EXPECT_EQ(N, Ne);
}

TEST_F(Egm2008Test, WrapAtTheZeroMeridian) {
    // 359.9 deg lies between column 2159 and column 0 of the same row.
    double N = 0.0, xi, eta;
    ASSERT_EQ(ReadEGM2008(20.0, 359.9, &N, &xi, &eta), 0);
    const int row = static_cast<int>((90.0 - 20.0) / kStep + 0.5);
    const double w = (*nodes)[static_cast<std::size_t>(row) * kEgm2008Columns + 2159];
    const double e = (*nodes)[static_cast<std::size_t>(row) * kEgm2008Columns + 0];
    const double u = (359.9 - 2159 * kStep) / kStep;
    EXPECT_NEAR(N, w + (e - w) * u, 1e-5);
    double a = 0.0, b = 0.0;
    ASSERT_EQ(ReadEGM2008(45.0, -0.5, &a, &xi, &eta), 0);
    ASSERT_EQ(ReadEGM2008(45.0, 359.5, &b, &xi, &eta), 0);
    EXPECT_EQ(a, b);
}

TEST_F(Egm2008Test, DeflectionsAreTheSlopesOfTheInterpolatedSurface) {
    // Inside one cell the bilinear surface is linear along each axis: a central difference of the
    // interpolated N gives the slope exactly. xi = -dN/(R dphi), eta = -dN/(R cos(phi) dlambda) [arc sec].
    constexpr double kRho = 0.01745329251994332, kR = 6371000.0, kArcSec = 3600.0 / kRho;
    const struct {
        double lat, lon;
    } cases[] = {{50.07, 8.07}, {-33.93, 151.21}, {0.05, 0.05}, {75.4, 300.1}};
    for (const auto& c : cases) {
        double N, xi, eta, n1, n2, x1, e1;
        ASSERT_EQ(ReadEGM2008(c.lat, c.lon, &N, &xi, &eta), 0);
        const double h = 1e-4;  // well inside the cell
        ASSERT_EQ(ReadEGM2008(c.lat + h, c.lon, &n1, &x1, &e1), 0);
        ASSERT_EQ(ReadEGM2008(c.lat - h, c.lon, &n2, &x1, &e1), 0);
        const double xiRef = -(n1 - n2) / (2 * h * kRho * kR) * kArcSec;
        ASSERT_EQ(ReadEGM2008(c.lat, c.lon + h, &n1, &x1, &e1), 0);
        ASSERT_EQ(ReadEGM2008(c.lat, c.lon - h, &n2, &x1, &e1), 0);
        const double etaRef = -(n1 - n2) / (2 * h * kRho * kR * std::cos(c.lat * kRho)) * kArcSec;
        EXPECT_NEAR(xi, xiRef, 1e-6 * std::max(1.0, std::fabs(xiRef))) << c.lat << " " << c.lon;
        EXPECT_NEAR(eta, etaRef, 1e-6 * std::max(1.0, std::fabs(etaRef))) << c.lat << " " << c.lon;
        EXPECT_GT(std::fabs(xi) + std::fabs(eta), 0.01);  // the surface is not flat there
    }
}

TEST_F(Egm2008Test, OutsideBadNodesAndMissingFile) {
    double N = 5.0, xi = 5.0, eta = 5.0;
    for (auto [lat, lon] : {std::pair{90.01, 0.0}, {-90.01, 0.0}, {0.0, 360.01}, {0.0, -360.5}, {NAN, 1.0}}) {
        EXPECT_EQ(ReadEGM2008(lat, lon, &N, &xi, &eta), 1) << lat << " " << lon;
        EXPECT_EQ(N, 5.0);
    }
    // A node beyond +-1000 m makes its four cells unusable.
    std::vector<uint8_t> b = *bytes;
    const float bad = 5000.0f;
    std::memcpy(b.data() + 4 * (100 * kEgm2008RecordWords + 50 + 1), &bad, 4);
    WriteBytes(dir.Geoid("Und_min10x10_egm2008_isw=82_WGS84_TideFree_SE"), b.data(), b.size());
    EXPECT_EQ(ReadEGM2008(90.0 - 100 * kStep + 0.01, 50 * kStep + 0.01, &N, &xi, &eta), 1);
    EXPECT_EQ(N, 5.0);
    // A file cut short cannot be read: no node is taken from beyond its end.
    WriteBytes(dir.Geoid("Und_min10x10_egm2008_isw=82_WGS84_TideFree_SE"), b.data(), b.size() / 2);
    EXPECT_EQ(ReadEGM2008(-60.0, 10.0, &N, &xi, &eta), 2);
    // Missing: the message with the path, in English in both languages, for every evaluation.
    std::filesystem::remove(dir.Geoid("Und_min10x10_egm2008_isw=82_WGS84_TideFree_SE"));
    platform::UiLanguage = 0;
    const std::string path = dir.Geoid("Und_min10x10_egm2008_isw=82_WGS84_TideFree_SE");
    svc.messages.Expect(platform::IDOK, "Info", "\nGeoidfile \"" + path + "\" could not be opened!\n");
    svc.messages.Expect(platform::IDOK, "Info", "could not be opened!");
    EXPECT_EQ(ReadEGM2008(10.0, 10.0, &N, &xi, &eta), 2);
    EXPECT_FALSE(GeoidUndulationEGM2008(10.0, 10.0, &N));
    EXPECT_EQ(N, 5.0);
    ASSERT_EQ(svc.messages.Shown().size(), 2u);
    EXPECT_EQ(svc.messages.Shown()[0].icon, platform::Icon::None);
    platform::UiLanguage = 1;
}

}  // namespace
