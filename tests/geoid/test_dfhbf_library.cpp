// The binding of the height reference surface library (code 1000): loading it from the program
// directory, looking up its functions, opening a database, the database listing and the evaluator.
// The library is a stand-in built by the tests (stand_ins/dfhbfman_stand_in.h) that records what it
// received; each test has a program directory of its own, so each loads a fresh copy.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "geoid/dfhbf_library.h"
#include "geoid/geoid_evaluators.h"
#include "geoid_fixtures.h"
#include "platform/services.h"
#include "platform/shared_library.h"
#include "platform/testing/doubles.h"
#include "stand_ins/dfhbfman_stand_in.h"
#include "stand_ins/dfhbfman_stand_in_log.h"

using namespace geoidtest;

namespace {

enum class Library { None, Full, Partial };

const char* const kLibraryMessage[2] = {"Fehler beim Laden DFHBF-DLL!", "Error when loading DFHBF-DLL!"};
const char* const kDatabaseMessage[2] = {"Fehler beim Laden der DFHBF-Datenbank!",
                                         "Error when loading DFHBF-Database!"};

class DfhbfLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::UiLanguage = 1;
        DfhbfReady = 0;
        svc.messages.ThrowOnUnexpected(false);
    }
    void TearDown() override {
        platform::UiLanguage = 1;
        EXPECT_EQ(svc.ExpectNoUnexpected(), "");
    }

    std::string LibraryPath() const { return dir->dir + "/" + kDfhbfLibraryFile; }

    // A fresh program directory (so a fresh copy of the library) holding the library asked for.
    void NewProgramDir(Library which) {
        dir.reset();
        dir = std::make_unique<ProgramDirFixture>();
        if (which == Library::None) return;
        std::filesystem::copy_file(which == Library::Full ? VORNEX_DFHBF_STAND_IN : VORNEX_DFHBF_STAND_IN_PARTIAL,
                                   LibraryPath());
    }

    // The log of the copy in this test's program directory (loading it once more keeps it in memory).
    const DfhbfStandInLog* Log() { return StandInLog(LibraryPath()); }

    // Whether the library of this test's program directory is in memory now.
    bool Loaded() const {
        void* h = ::dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (h) ::dlclose(h);
        return h != nullptr;
    }

    void ExpectErrorBox(const char* const texts[2], int language) {
        svc.messages.Expect(platform::IDOK, "Error", texts[language]);
    }
    void CheckLastBoxIsAnError() {
        ASSERT_FALSE(svc.messages.Shown().empty());
        EXPECT_EQ(svc.messages.Shown().back().icon, platform::Icon::Error);
        EXPECT_EQ(svc.messages.Shown().back().buttons, platform::Buttons::Ok);
    }

    platform::testing::TestServices svc;
    std::unique_ptr<ProgramDirFixture> dir;
};

TEST_F(DfhbfLibraryTest, OpeningADatabase) {
    const struct {
        const char* what;
        Library library;
        const char* openingArgument;
        int language;
        const char* const* message;  // nullptr: no box
        bool ready;
        int initCalls;               // calls of InitDfhbfDB the stand-in saw; -1: no stand-in to ask
    } cases[] = {
        {"no library in the program directory (German)", Library::None, "/hbf/bayern.hbf", 0, kLibraryMessage, false, -1},
        {"no library in the program directory (English)", Library::None, "/hbf/bayern.hbf", 1, kLibraryMessage, false, -1},
        {"a library lacking a function: silent, the database is not opened", Library::Partial, "/hbf/bayern.hbf", 1,
         nullptr, false, 0},
        {"the library refuses the database (German)", Library::Full, kStandInBrokenDatabase, 0, kDatabaseMessage, false, 1},
        {"the library refuses the database (English)", Library::Full, kStandInBrokenDatabase, 1, kDatabaseMessage, false, 1},
        {"the database is opened", Library::Full, "/hbf/sachsen.hbf", 1, nullptr, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewProgramDir(c.library);
        platform::UiLanguage = c.language;
        DfhbfReady = 1;  // cleared at the start of every call
        if (c.message) ExpectErrorBox(c.message, c.language);
        EXPECT_FALSE(InitDfhbf(c.openingArgument));  // the result says nothing: DfhbfReady does
        EXPECT_EQ(DfhbfReady, c.ready ? 1 : 0);
        if (c.message) CheckLastBoxIsAnError();
        EXPECT_EQ(svc.messages.Shown().size(), c.message ? 1u : 0u);
        svc.messages.Clear();
        if (c.initCalls < 0) continue;
        const DfhbfStandInLog* log = Log();
        ASSERT_NE(log, nullptr);
        EXPECT_EQ(log->initCalls, c.initCalls);
        if (c.initCalls > 0) {
            EXPECT_STREQ(log->lastOpeningArgument, c.openingArgument);
            EXPECT_EQ(log->lastInitMode, 0);
            EXPECT_EQ(log->unusedOutputGiven, 1);
        }
        // InitDfhbf keeps the library loaded, also when a function is missing.
        EXPECT_TRUE(Loaded());
    }
}

TEST_F(DfhbfLibraryTest, EvaluatorAsksTheLibraryOnlyWhenReady) {
    NewProgramDir(Library::Full);
    double N = -99.0;
    EXPECT_FALSE(GeoidUndulationDFHBF(52.5, 13.4, &N));  // never initialised
    InitDfhbf("/hbf/bayern.hbf");
    ASSERT_EQ(DfhbfReady, 1);
    const DfhbfStandInLog* log = Log();
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->queryCalls, 0);

    const struct {
        const char* what;
        double lat, lon;
        bool ok;
    } cases[] = {
        {"Berlin", 52.5, 13.4, true},
        {"Freiburg", 47.99, 7.85, true},
        {"the library's own failure outside its area", 45.0, 13.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int viaDispatch : {0, 1}) {
            N = -99.0;
            const int before = log->queryCalls;
            const bool ok = viaDispatch ? EvaluateGeoidModel(1000, "", c.lat, c.lon, &N)
                                        : GeoidUndulationDFHBF(c.lat, c.lon, &N);
            EXPECT_EQ(ok, c.ok);
            EXPECT_EQ(log->queryCalls, before + 1);
            EXPECT_EQ(log->lastLat, c.lat);
            EXPECT_EQ(log->lastLon, c.lon);
            EXPECT_EQ(log->lastThird, 0.0);
            EXPECT_EQ(log->lastFourth, 0.0);
            EXPECT_EQ(log->queryOutputsGiven, 1);
            if (c.ok) {
                EXPECT_NEAR(N, StandInUndulation(c.lat, c.lon), 1e-12);
            }
        }
    }

    // A failing InitDfhbf clears the ready state: the library is not asked any more.
    ExpectErrorBox(kDatabaseMessage, 1);
    InitDfhbf(kStandInBrokenDatabase);
    EXPECT_EQ(DfhbfReady, 0);
    const int before = log->queryCalls;
    N = -99.0;
    EXPECT_FALSE(EvaluateGeoidModel(1000, "", 52.5, 13.4, &N));
    EXPECT_EQ(N, -99.0);
    EXPECT_EQ(log->queryCalls, before);
}

TEST_F(DfhbfLibraryTest, ListingPassesTheCapacityAndReadsNamesAndOpeningArguments) {
    NewProgramDir(Library::Full);
    InitDfhbf("/hbf/bayern.hbf");
    ASSERT_EQ(DfhbfReady, 1);
    const DfhbfStandInLog* log = Log();
    ASSERT_NE(log, nullptr);

    // Whatever a former listing left in the records: the three texts are cleared before the call,
    // the first twelve bytes are left alone.
    std::vector<DfhbfDatabaseInfo> list(kDfhbfMaxDatabases);
    std::memset(list.data(), 0xAB, list.size() * sizeof(DfhbfDatabaseInfo));
    int count = kDfhbfMaxDatabases;
    EXPECT_EQ(ListDfhbfDatabases(&count, list.data()), 0);
    EXPECT_EQ(DfhbfReady, 0);  // the listing clears the ready state
    EXPECT_EQ(log->listCalls, 1);
    EXPECT_EQ(log->capacityReceived, 50);
    EXPECT_EQ(log->textsClearedBeforeListing, 1);
    ASSERT_EQ(count, kStandInDatabaseCount);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(DfhbfDatabaseName(list[i]), kStandInDatabases[i][0]) << i;
        EXPECT_EQ(DfhbfOpeningArgument(list[i]), kStandInDatabases[i][1]) << i;
    }
    const auto* later = reinterpret_cast<const unsigned char*>(&list[kDfhbfMaxDatabases - 1]);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(later[i], 0xAB) << i;
    EXPECT_EQ(DfhbfDatabaseName(list[kDfhbfMaxDatabases - 1]), "");

    // A name that fills its whole field is read up to the field's end, not beyond.
    std::memset(list[0].name, 'n', sizeof list[0].name);
    EXPECT_EQ(DfhbfDatabaseName(list[0]), std::string(256, 'n'));
}

TEST_F(DfhbfLibraryTest, ListingReleasesTheLibrary) {
    NewProgramDir(Library::Full);
    std::vector<DfhbfDatabaseInfo> list(kDfhbfMaxDatabases);
    int count = kDfhbfMaxDatabases;
    EXPECT_EQ(ListDfhbfDatabases(&count, list.data()), 0);
    EXPECT_EQ(count, kStandInDatabaseCount);
    EXPECT_FALSE(Loaded());
}

TEST_F(DfhbfLibraryTest, ListingWithoutLibraryOrLister) {
    const struct {
        const char* what;
        Library library;
        int language;
    } cases[] = {
        {"no library (German)", Library::None, 0},
        {"no library (English)", Library::None, 1},
        {"a library without GetHBFsfromReg", Library::Partial, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewProgramDir(c.library);
        platform::UiLanguage = c.language;
        DfhbfReady = 1;
        std::vector<DfhbfDatabaseInfo> list(kDfhbfMaxDatabases);
        int count = kDfhbfMaxDatabases;
        ExpectErrorBox(kLibraryMessage, c.language);
        EXPECT_NE(ListDfhbfDatabases(&count, list.data()), 0);
        CheckLastBoxIsAnError();
        EXPECT_EQ(DfhbfReady, 0);
        EXPECT_EQ(count, kDfhbfMaxDatabases);
        svc.messages.Clear();
    }
}

TEST(DfhbfLoader, NameWithoutFolderIsNotSearchedOnTheLibraryPath) {
    // A library every process has loaded, by bare name: the system would find it, the loader must not.
    EXPECT_EQ(platform::LoadSharedLibrary("libc.so.6"), nullptr);
    EXPECT_EQ(platform::LoadSharedLibrary(""), nullptr);
    EXPECT_EQ(platform::SharedLibrarySymbol(nullptr, "InitDfhbfDB"), nullptr);
}

}  // namespace
