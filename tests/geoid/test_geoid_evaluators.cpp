// The model evaluators: longitude rules, loading once or for every call, the shared grid buffer, the
// codes without data, the dispatch by GeoidModelIndex; an own-format grid cut from EGM96 against PROJ.
// Also the catalogue's names and the defaults of the geoid settings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "geoid/egm_grids.h"
#include "geoid/geoid_catalogue.h"
#include "geoid/geoid_evaluators.h"
#include "geoid/geoid_settings.h"
#include "geoid/kzq_grid.h"
#include "geoid/trimble_grid.h"
#include "geoid_fixtures.h"
#include "model_texts.h"
#include "platform/testing/doubles.h"

using namespace geoidtest;

namespace {

double Plane(double lat, double lon) { return 20.0 + 0.2 * lat + 0.05 * lon; }  // bilinear: reproduced exactly

class GeoidEvaluatorTest : public ::testing::Test {
protected:
    void SetUp() override { platform::UiLanguage = 1; }
    void TearDown() override {
        FreeGeoidGrids();
        GgfGridTable = {};
        EXPECT_EQ(svc.ExpectNoUnexpected(), "");
    }
    void PutKzq(int code, const GridFrame& g, const std::function<double(double, double)>& f) {
        const GeoidModelEntry* e = FindGeoidModel(code);
        ASSERT_NE(e, nullptr);
        WriteKzq(dir.Geoid(e->file), MakeKzq(e->magic, g, f, 0, 1000.0));
    }
    platform::testing::TestServices svc;
    ProgramDirFixture dir;
};

TEST_F(GeoidEvaluatorTest, LongitudeRulesOfTheAlaskaAndHawaiiGrids) {
    // GEOID96 Alaska is held in negative longitudes, the GEOID09 grids in positive ones.
    PutKzq(12, GridFrame{50.0, 72.0, -194.0, -128.0, 0.5, 0.5}, Plane);
    PutKzq(22, GridFrame{50.0, 72.0, 166.0, 232.0, 0.5, 0.5}, Plane);
    PutKzq(23, GridFrame{18.0, 24.0, 199.0, 206.0, 0.25, 0.25}, Plane);
    const struct {
        const char* what;
        int code;
        double lat, lon, evaluatedAt;  // NAN: outside the grid
    } cases[] = {
        {"GEOID96 Alaska at 175 deg is evaluated at -185 deg", 12, 60.0, 175.0, -185.0},
        {"GEOID96 Alaska at 172 deg is evaluated at -188 deg", 12, 60.0, 172.0, -188.0},
        {"GEOID96 Alaska at 171.5 deg stays", 12, 60.0, 171.5, NAN},
        {"GEOID96 Alaska at -150 deg stays", 12, 60.0, -150.0, -150.0},
        {"GEOID09 Alaska at -150 deg is evaluated at 210 deg", 22, 60.0, -150.0, 210.0},
        {"GEOID09 Alaska at 170 deg stays", 22, 60.0, 170.0, 170.0},
        {"GEOID09 Hawaii at -155.5 deg is evaluated at 204.5 deg", 23, 20.0, -155.5, 204.5},
    };
    for (const auto& c : cases) {
        double N = 0.0;
        const bool ok = EvaluateGeoidModel(c.code, "", c.lat, c.lon, &N);
        if (std::isnan(c.evaluatedAt)) {
            EXPECT_FALSE(ok) << c.what;
            EXPECT_EQ(N, kNoUndulation) << c.what;
        } else {
            ASSERT_TRUE(ok) << c.what;
            EXPECT_NEAR(N, Plane(c.lat, c.evaluatedAt), 1e-5) << c.what;
        }
    }
}

TEST_F(GeoidEvaluatorTest, OnceModelsReloadOnlyAfterAnotherGrid) {
    const GridFrame france{41.0, 51.5, -5.5, 8.5, 0.25, 0.25};
    const GridFrame iberia{35.0, 44.0, -10.0, 5.0, 0.25, 0.25};
    PutKzq(6, france, Plane);
    PutKzq(7, iberia, Plane);
    double N = 0.0;
    ASSERT_TRUE(GeoidUndulationRAF98(46.0, 2.0, &N));
    EXPECT_NEAR(N, Plane(46.0, 2.0), 1e-5);
    // The file changes on disk; model 6 loads once, so it keeps the grid it holds ...
    PutKzq(6, france, [](double lat, double lon) { return Plane(lat, lon) + 1.0; });
    ASSERT_TRUE(GeoidUndulationRAF98(46.0, 2.0, &N));
    EXPECT_NEAR(N, Plane(46.0, 2.0), 1e-5);
    // ... until another grid takes the one buffer.
    ASSERT_TRUE(GeoidUndulationIGG2005(40.0, -3.0, &N));
    EXPECT_EQ(*KzqLoadedFlag(6), 0);
    ASSERT_TRUE(GeoidUndulationRAF98(46.0, 2.0, &N));
    EXPECT_NEAR(N, Plane(46.0, 2.0) + 1.0, 1e-5);
    EXPECT_EQ(*KzqLoadedFlag(7), 0);
    // A Trimble grid takes the buffer as well.
    const auto ggf = GgfBytes("T", france, Plane);
    WriteBytes(dir.Trimble("t.ggf"), ggf.data(), ggf.size());
    GgfGridTable.count = 0;
    ScanGgfGeoidFiles(&GgfGridTable.count);
    ASSERT_TRUE(EvaluateGeoidModel(27, "", 46.0, 2.0, &N));
    EXPECT_EQ(GeoidGridValues, nullptr);
    EXPECT_EQ(*KzqLoadedFlag(6), 0);
    ASSERT_TRUE(EvaluateGeoidModel(6, "", 46.0, 2.0, &N));
    EXPECT_EQ(TrimbleGridValues, nullptr);
    EXPECT_EQ(GgfGridTable.loaded[0], 0);
}

TEST_F(GeoidEvaluatorTest, MissingGridFailsWithTheMessageAtEveryCall) {
    for (int i = 0; i < 2; ++i) {
        svc.messages.Expect(platform::IDOK, "Error", "Error when loading geoid database!");
        double N = 3.0;
        EXPECT_FALSE(GeoidUndulationBSL95a(55.0, 15.0, &N));
        EXPECT_EQ(N, 3.0);  // unchanged: the grid did not load
    }
    // A grid of the wrong model (another magic) is refused.
    const GridFrame baltic{53.0, 66.0, 9.0, 31.0, 0.5, 0.5};
    WriteKzq(dir.Geoid("bsl95a.kzq"), MakeKzq("Brelmond-RAF98Binary", baltic, Plane, 0, 1000.0));
    svc.messages.Expect(platform::IDOK, "Error", "Error! Wrong file for geoid database!");
    double N = 3.0;
    EXPECT_FALSE(EvaluateGeoidModel(10, "", 55.0, 15.0, &N));
}

TEST_F(GeoidEvaluatorTest, EveryCallModelsGiveTheSameResultsFromTheHeldGrid) {
    // A file transformation evaluates an every-call model per line: the grid unchanged on disk is
    // not read again, and the results are those of a fresh load.
    const GridFrame sweden{55.0, 69.0, 10.0, 25.0, 1.0 / 60, 1.0 / 30};
    PutKzq(16, sweden, [](double lat, double lon) { return 20.0 + 3.0 * std::sin(lat) * std::cos(lon); });
    double first = 0.0;
    ASSERT_TRUE(GeoidUndulationSWEN08RH2000(60.1234, 15.4321, &first));
    const uint16_t* held = GeoidGridValues;
    for (int i = 0; i < 100; ++i) {
        double N = 0.0;
        ASSERT_TRUE(GeoidUndulationSWEN08RH2000(60.1234, 15.4321, &N));
        EXPECT_EQ(N, first);
    }
    EXPECT_EQ(GeoidGridValues, held);
    FreeGeoidGrids();
    double fresh = 0.0;
    ASSERT_TRUE(GeoidUndulationSWEN08RH2000(60.1234, 15.4321, &fresh));
    EXPECT_EQ(fresh, first);
}

TEST_F(GeoidEvaluatorTest, OwnGridCutFromEgm96MatchesProj) {
    // EGM96 nodes over Central Europe (all 30 to 55 m) at 1 mm resolution, as the program's own files hold them.
    const std::string gtx = VORNEX_PROJ_DATA "/egm96_15.gtx";
    ProjGeoid proj(gtx);
    const GridFrame europe{45.0, 55.0, 0.0, 15.0, 0.25, 0.25};
    WriteKzq(dir.Geoid("raf98.kzq"), MakeKzq("Brelmond-RAF98Binary", europe,
                                             [&](double lat, double lon) { return proj.N(lat, lon); }, 0, 1000.0));
    double maxDev = 0.0;
    for (double lat = 45.0; lat <= 55.0; lat += 0.0731)
        for (double lon = 0.0; lon <= 15.0; lon += 0.0917) {
            double N = 0.0;
            ASSERT_TRUE(GeoidUndulationRAF98(lat, lon, &N));
            maxDev = std::max(maxDev, std::fabs(N - proj.N(lat, lon)));
        }
    EXPECT_LT(maxDev, 5.1e-4);  // the nodes' rounding to 1 mm and the single-precision result
}

TEST_F(GeoidEvaluatorTest, CodesWithoutDataOrEvaluator) {
    const struct {
        const char* what;
        int code;
        bool ok;
    } cases[] = {
        {"none", 0, true},
        {"NLGeo2004: no model data", 8, false},
        {"De-Min-Geoide: no model data", 9, false},
        // Regression: a code with no model behind it gave N = 0 as a success, so the ellipsoidal
        // height was shown as a height above the geoid.
        {"Trimble code beyond the grids found", 27, false},
        {"last Trimble code", 46, false},
        {"unknown code", 77, false},
        {"code beyond the Trimble codes", 500, false},
        {"negative code", -1, false},
        {"DFHBF before its library is ready", 1000, false},
    };
    for (const auto& c : cases) {
        double N = 0.0;
        EXPECT_EQ(EvaluateGeoidModel(c.code, "", 50.0, 10.0, &N), c.ok) << c.what;
        EXPECT_EQ(N, 0.0) << c.what;
        GeoidSettings g{};
        g.model = c.code;
        EXPECT_EQ(GeoidModelEvaluator(g).Undulation(50.0, 10.0, &N), c.ok) << c.what;
    }
    double N = 1.5, xi = 2.5, eta = 3.5;
    EXPECT_EQ(InterpolateNLGeo2004(0.9, 0.1, &N, &xi, &eta), 4);
    EXPECT_EQ(InterpolateDeMin(0.9, 0.1, &N, &xi, &eta), 4);
    EXPECT_EQ(N, 1.5);
    EXPECT_EQ(xi, 2.5);
    EXPECT_EQ(eta, 3.5);
    EXPECT_FALSE(GeoidUndulationDFHBF(50.0, 10.0, &N));
    EXPECT_FALSE(GeoidUndulationTrimble(0, 50.0, 10.0, &N));
}

// What a model needs is told before it is evaluated, without a loader's box: the missing file with
// its path, the missing library, a code with no model, a model without data.
TEST_F(GeoidEvaluatorTest, MissingDataNamedBeforeEvaluation) {
    ResetEGM96();
    PutKzq(10, GridFrame{50.0, 60.0, 5.0, 15.0, 0.5, 0.5}, Plane);
    const std::string database = dir.Geoid("gcg05.bin");
    WriteBytes(database, "x", 1);
    const struct {
        const char* what;
        int code;
        const char* databasePath;
        GeoidDataMissing missing;
        std::string path;
    } cases[] = {
        {"no model", 0, "", GeoidDataMissing::Nothing, ""},
        {"own grid present", 10, "", GeoidDataMissing::Nothing, ""},
        {"own grid missing", 6, "", GeoidDataMissing::File, dir.Geoid("raf98.kzq")},
        {"EGM96 missing", 2, "", GeoidDataMissing::File, dir.Geoid("ww15mgh.grd")},
        {"EGM2008 missing", 1, "", GeoidDataMissing::File,
         dir.Geoid("Und_min10x10_egm2008_isw=82_WGS84_TideFree_SE")},
        {"database present", 5, database.c_str(), GeoidDataMissing::Nothing, ""},
        {"database missing", 3, "/nowhere/g10m15m.bin", GeoidDataMissing::File, "/nowhere/g10m15m.bin"},
        {"no model data", 8, "", GeoidDataMissing::NoModelData, ""},
        {"stored code without a model", 77, "", GeoidDataMissing::NoModel, ""},
        {"Trimble grid not found at start", 27, "", GeoidDataMissing::NoModel, ""},
        {"DFHBF without its library", 1000, "", GeoidDataMissing::Library, dir.dir + "/libdfhbfman.so"},
    };
    for (const auto& c : cases) {
        const GeoidDataCheck r = CheckGeoidModelData(c.code, c.databasePath);
        EXPECT_EQ(r.missing, c.missing) << c.what;
        EXPECT_EQ(r.path, c.path) << c.what;
    }
    // A Trimble grid found at start and removed since is a missing file.
    GgfGridTable.count = 1;
    std::snprintf(GgfGridTable.paths[0], sizeof GgfGridTable.paths[0], "%s", dir.Trimble("gone.ggf").c_str());
    const GeoidDataCheck trimble = CheckGeoidModelData(27, "");
    EXPECT_EQ(trimble.missing, GeoidDataMissing::File);
    EXPECT_EQ(trimble.path, dir.Trimble("gone.ggf"));
}

TEST_F(GeoidEvaluatorTest, Egm96EvaluatorTakesRadiansAndTheDispatchConvertsDegrees) {
    // Only a file that fails: the dispatch reaches the EGM96 loader (no message, false).
    double N = 2.0;
    ResetEGM96();
    EXPECT_FALSE(EvaluateGeoidModel(2, "", 50.0, 10.0, &N));
    EXPECT_EQ(N, 2.0);
    EXPECT_NEAR(kGeoidDegToRad, 1.0 / 57.2957795128, 1e-18);
}

// ---- catalogue and settings ----------------------------------------------------------------------

TEST(GeoidCatalogue, RowsNamesAndEvaluation) {
    std::set<const uint8_t*> flags;
    std::set<std::string> files;
    for (int code = 0; code < kGeoidBuiltInModels; ++code) {
        const GeoidModelEntry& e = kGeoidModelCatalogue[code];
        EXPECT_EQ(e.code, code);
        const bool own = code == 4 || code == 6 || code == 7 || (code >= 10 && code <= 26);
        EXPECT_EQ(e.kind == GeoidEvaluatorKind::OwnGrid, own) << code;
        EXPECT_EQ(KzqLoadedFlag(code) != nullptr, own) << code;
        if (own) {
            EXPECT_TRUE(flags.insert(KzqLoadedFlag(code)).second) << code;
            EXPECT_TRUE(files.insert(e.file).second) << code;
            EXPECT_EQ(std::string(e.file).substr(std::strlen(e.file) - 4), ".kzq") << code;
            EXPECT_EQ(std::string(e.magic).rfind("Brelmond-", 0), 0u) << code;
            EXPECT_LT(std::strlen(e.magic), 28u) << code;
            const bool biquadratic = code == 7 || code >= 18;
            EXPECT_EQ(e.method, biquadratic ? 1 : 0) << code;
            const bool once = code == 6 || code >= 24;
            EXPECT_EQ(e.loading, once ? GeoidLoading::Once : GeoidLoading::EveryCall) << code;
        }
        EXPECT_EQ(e.radians, code == 2 || code == 8 || code == 9) << code;
        EXPECT_EQ(GeoidModelRowText(code, 0), geoidtest::kModelTexts[code].rowDe) << code;
        EXPECT_EQ(GeoidModelRowText(code, 1), geoidtest::kModelTexts[code].rowEn) << code;
        if (code > 0) {
            EXPECT_EQ(GeoidModelName(code, 0), geoidtest::kModelTexts[code].name) << code;
            EXPECT_EQ(GeoidModelName(code, 1), geoidtest::kModelTexts[code].name) << code;
        }
    }
    EXPECT_EQ(flags.size(), static_cast<std::size_t>(kKzqModelCount));
    EXPECT_EQ(GeoidModelName(0, 0), "Kein Geoidmodell");
    EXPECT_EQ(GeoidModelName(0, 1), "No Geoidmodel");
    EXPECT_EQ(GeoidModelRowText(0, 1), "No geoid model");
    EXPECT_EQ(GeoidModelRowText(3, 0), "EGG97 (Europäisches Geoidmodell)");
    EXPECT_EQ(GeoidModelRowText(14, 1), "MORGEO (Marocco)");
    EXPECT_EQ(GeoidModelName(4, 1), "SE-Asia Geoid");
    EXPECT_STREQ(kGeoidModelCatalogue[15].magic, "Brelmond-MEXICIO97Binary");
    EXPECT_STREQ(kGeoidModelCatalogue[19].rowDe, "Austria-Geoid WGS84 (Österreich)");
    EXPECT_EQ(GeoidModelName(1000, 0), "DFHBF");
    EXPECT_EQ(GeoidModelRowText(1000, 0), "");
    EXPECT_EQ(GeoidModelName(999, 1), "");
    EXPECT_EQ(kGeoidModelCatalogue[3].kind, GeoidEvaluatorKind::Database);
    EXPECT_EQ(kGeoidModelCatalogue[5].kind, GeoidEvaluatorKind::Database);
}

TEST(GeoidCatalogue, TrimbleRowsTakeTheGridNames) {
    GgfGridTable = {};
    std::snprintf(GgfGridTable.headers[0].modelName, 32, "%s", "Geoid \xC4gypten");  // Windows-1252
    std::snprintf(GgfGridTable.headers[1].modelName, 32, "%s", "Second");
    GgfGridTable.count = 2;
    EXPECT_EQ(GeoidModelName(27, 0), "Geoid Ägypten");
    EXPECT_EQ(GeoidModelRowText(28, 1), "Second");
    EXPECT_EQ(GeoidModelName(29, 1), "");  // beyond the grids found
    GgfGridTable = {};
}

TEST(GeoidSettingsRecord, DefaultsKeepThePlaneMeansAndTheDatabasePath) {
    GeoidSettings g;
    std::memset(&g, 0x5a, sizeof g);
    g.lastPlaneMeanE = 3500000.0;
    g.lastPlaneMeanN = 5600000.0;
    std::snprintf(g.databasePath, sizeof g.databasePath, "%s", "/data/GCG05.bin");
    SetGeoidSettingsDefaults(&g);
    EXPECT_EQ(g.model, 0);
    EXPECT_EQ(g.offsetSurfaceKind, 0);
    EXPECT_EQ(g.heightShift(), 0.0);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(g.constBlock[i], 0.0);
        EXPECT_EQ(g.planeBlock[i], 0.0);
        EXPECT_EQ(g.surfaceBlock[i], 0.0);
        EXPECT_EQ(g.paraboloidBlock[i], 0.0);
    }
    EXPECT_EQ(g.largeEastingFlag, 0);
    EXPECT_EQ(g.geoidHeightLabels, 1);
    EXPECT_EQ(g.lastPlaneMeanE, 3500000.0);
    EXPECT_EQ(g.lastPlaneMeanN, 5600000.0);
    EXPECT_STREQ(g.databasePath, "/data/GCG05.bin");
    EXPECT_EQ(GeoidDialogValid, 1);
    // The height shift is the first double of the constant block, at offset 8 of the stored bytes.
    g.setHeightShift(0.125);
    double stored;
    std::memcpy(&stored, reinterpret_cast<const uint8_t*>(&g) + 8, 8);
    EXPECT_EQ(stored, 0.125);
}

}  // namespace
