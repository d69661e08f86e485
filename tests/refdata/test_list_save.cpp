// Saving a list a form read when it opened: the form's list replaces the file only while the file
// still holds what the form read. A list another program saved meanwhile stays as it is, and the
// save says so; a file removed meanwhile takes the form's list.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "refdata/area_list.h"
#include "refdata/ellipsoid_list.h"
#include "refdata/length_units.h"
#include "refdata/prime_meridians.h"

#include "list_file_fixture.h"

namespace {

namespace fs = std::filesystem;
using refdata::ListSaveResult;

// One list kind: write(path, n) stores a list of n records; save(path, loaded n, new n) saves a list
// of `new n` records over a file read as `loaded n` records; count(path) reads the number back.
struct Kind {
    const char* what;
    std::function<void(const std::string&, int)> write;
    std::function<ListSaveResult(const std::string&, int, int)> save;
    std::function<int(const std::string&)> count;
};

template <class Record>
std::vector<Record> Many(int n, std::function<Record(int)> make) {
    std::vector<Record> v;
    for (int i = 0; i < n; ++i) v.push_back(make(i));
    return v;
}

const std::vector<Kind>& Kinds() {
    static const auto ell = [](int n) {
        return Many<EllipsoidRecord>(n, [](int i) { return MakeEllipsoidRecord("E" + std::to_string(i), 6378137.0 + i, 6356752.0, "", ""); });
    };
    static const auto unit = [](int n) {
        return Many<LengthUnitRecord>(n, [](int i) { return MakeLengthUnitRecord("U" + std::to_string(i), 1.0 + i, "", ""); });
    };
    static const auto pm = [](int n) {
        return Many<PrimeMeridianRecord>(n, [](int i) { return MakePrimeMeridian("P" + std::to_string(i), i, "", ""); });
    };
    static const auto area = [](int n) {
        return Many<AreaRecord>(n, [](int i) { return MakeArea("A" + std::to_string(i), "C", "", ""); });
    };
    static const std::vector<Kind> kinds = {
        {"ellipsoids", [](const std::string& p, int n) { ASSERT_TRUE(WriteEllipsoidFile(p, ell(n))); },
         [](const std::string& p, int l, int n) { return SaveEllipsoidFile(p, ell(l), ell(n)); },
         [](const std::string& p) {
             std::vector<EllipsoidRecord> r;
             return ReadEllipsoidFile(p, &r) == ReferenceFileResult::Ok ? static_cast<int>(r.size()) : -1;
         }},
        {"length units", [](const std::string& p, int n) { ASSERT_TRUE(WriteLengthUnitFile(p, unit(n))); },
         [](const std::string& p, int l, int n) { return SaveLengthUnitFile(p, unit(l), unit(n)); },
         [](const std::string& p) {
             std::vector<LengthUnitRecord> r;
             return ReadLengthUnitFile(p, &r) == ReferenceFileResult::Ok ? static_cast<int>(r.size()) : -1;
         }},
        {"prime meridians",
         [](const std::string& p, int n) { ASSERT_EQ(WritePrimeMeridians(p, pm(n)), refdata::ListFileResult::Ok); },
         [](const std::string& p, int l, int n) { return SavePrimeMeridians(p, pm(l), pm(n)); },
         [](const std::string& p) {
             std::vector<PrimeMeridianRecord> r;
             return ReadPrimeMeridians(p, &r) == refdata::ListFileResult::Ok ? static_cast<int>(r.size()) : -1;
         }},
        {"areas", [](const std::string& p, int n) { ASSERT_EQ(WriteAreas(p, area(n)), refdata::ListFileResult::Ok); },
         [](const std::string& p, int l, int n) { return SaveAreas(p, area(l), area(n)); },
         [](const std::string& p) {
             std::vector<AreaRecord> r;
             return ReadAreas(p, &r) == refdata::ListFileResult::Ok ? static_cast<int>(r.size()) : -1;
         }},
    };
    return kinds;
}

class ListSave : public listtest::ListFileTest {
protected:
    ListSave() : ListFileTest("vornex_list_save_", "list.dat") {}
};

TEST_F(ListSave, UnchangedFileTakesTheFormsList) {
    for (const Kind& k : Kinds()) {
        k.write(path_, 2);
        EXPECT_EQ(k.save(path_, 2, 3), ListSaveResult::Ok) << k.what;
        EXPECT_EQ(k.count(path_), 3) << k.what;
    }
}

// Regression: the form wrote its list over the file at OK, so the records another program had saved
// since the form opened were lost without a word.
TEST_F(ListSave, ListSavedByAnotherProgramMeanwhileStays) {
    for (const Kind& k : Kinds()) {
        k.write(path_, 4);  // the other program's save; the form had read 2
        const std::vector<char> before = listtest::Bytes(path_);
        EXPECT_EQ(k.save(path_, 2, 3), ListSaveResult::Changed) << k.what;
        EXPECT_EQ(listtest::Bytes(path_), before) << k.what;
    }
}

TEST_F(ListSave, RemovedFileTakesTheFormsListAndADamagedOneIsNotWrittenOver) {
    for (const Kind& k : Kinds()) {
        fs::remove(path_);
        EXPECT_EQ(k.save(path_, 2, 3), ListSaveResult::Ok) << k.what;
        EXPECT_EQ(k.count(path_), 3) << k.what;
        listtest::PutBytes(path_, {'x'});
        EXPECT_EQ(k.save(path_, 2, 3), ListSaveResult::CannotWrite) << k.what;
        EXPECT_EQ(listtest::Bytes(path_), std::vector<char>{'x'}) << k.what;
    }
}

}  // namespace
