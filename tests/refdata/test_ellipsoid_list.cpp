// The ellipsoid list qvellips.dat and the length-unit list qvlunit.dat: the byte layout of the
// default files, whole records only, damaged files refused before use, a failed write leaving the
// old file as it was.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "refdata/ellipsoid_list.h"
#include "refdata/length_units.h"

namespace {

namespace fs = std::filesystem;

class ReferenceFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vornex_ell_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ell_ = (dir_ / kEllipsoidFileName).string();
        unit_ = (dir_ / kLengthUnitFileName).string();
    }
    void TearDown() override {
        fs::remove_all(dir_);
    }
    std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    fs::path dir_;
    std::string ell_, unit_;
};

TEST_F(ReferenceFiles, DefaultEllipsoidFileHasTheWgs84RecordAtItsOffsets) {
    ASSERT_TRUE(WriteEllipsoidFile(ell_, DefaultEllipsoidList()));
    const std::string b = Bytes(ell_);
    ASSERT_EQ(b.size(), 13u + 1360u);
    EXPECT_EQ(0, std::memcmp(b.data(), "qvellips\0", 9));
    int32_t n;
    std::memcpy(&n, b.data() + 9, 4);
    EXPECT_EQ(n, 1);
    EXPECT_STREQ(b.data() + 13, "WGS84");
    double a, bb;
    std::memcpy(&a, b.data() + 13 + 64, 8);
    std::memcpy(&bb, b.data() + 13 + 72, 8);
    EXPECT_EQ(a, 6378137.0);
    EXPECT_EQ(bb, 6378137.0 - 6378137.0 / 298.257223563);
    EXPECT_NEAR(bb, 6356752.314245, 1e-6);  // WGS84 semi-minor axis (NIMA TR8350.2)
    EXPECT_STREQ(b.data() + 13 + 80, "Default Ellipsoid.");
    EXPECT_EQ(b[13 + 1104], '\0');

    std::vector<EllipsoidRecord> back;
    ASSERT_EQ(ReadEllipsoidFile(ell_, &back), ReferenceFileResult::Ok);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(std::memcmp(&back[0], b.data() + 13, 1360), 0);
}

TEST_F(ReferenceFiles, DefaultLengthUnitFileHasTheMeterRecordAtItsOffsets) {
    ASSERT_TRUE(WriteLengthUnitFile(unit_, DefaultLengthUnitList()));
    const std::string b = Bytes(unit_);
    ASSERT_EQ(b.size(), 16u + 1352u);
    EXPECT_EQ(0, std::memcmp(b.data(), "__qvlunit__\0", 12));
    int32_t n;
    std::memcpy(&n, b.data() + 12, 4);
    EXPECT_EQ(n, 1);
    EXPECT_STREQ(b.data() + 16, "Meter");
    double f;
    std::memcpy(&f, b.data() + 16 + 64, 8);
    EXPECT_EQ(f, 1.0);
    EXPECT_STREQ(b.data() + 16 + 72, "Default value.");
    std::vector<LengthUnitRecord> back;
    ASSERT_EQ(ReadLengthUnitFile(unit_, &back), ReferenceFileResult::Ok);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(FindLengthUnit(back, "Meter"), 0);
}

TEST_F(ReferenceFiles, RecordsComeBackInOrderAndNamesAreFoundExactly) {
    std::vector<EllipsoidRecord> list = DefaultEllipsoidList();
    list.push_back(MakeEllipsoidRecord("Bessel 1841", 6377397.155, 6356078.962818, "Germany", "DHDN"));
    list.push_back(MakeEllipsoidRecord("Sphere", 6371000.0, 6371000.0, "", ""));
    ASSERT_TRUE(WriteEllipsoidFile(ell_, list));
    std::vector<EllipsoidRecord> back;
    ASSERT_EQ(ReadEllipsoidFile(ell_, &back), ReferenceFileResult::Ok);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(FindEllipsoid(back, "Sphere"), 2);
    EXPECT_EQ(FindEllipsoid(back, "sphere"), -1);
    EXPECT_EQ(FindEllipsoid(back, "Bessel"), -1);
    EXPECT_EQ(RecordText(back[1].information), "DHDN");
    EXPECT_EQ(back[1].a, 6377397.155);
}

TEST_F(ReferenceFiles, LongTextsAreCutToTheirFieldsWithTheTerminatorKept) {
    const EllipsoidRecord r = MakeEllipsoidRecord(std::string(100, 'N'), 1, 1, std::string(2000, 'D'), std::string(300, 'I'));
    EXPECT_EQ(RecordText(r.name).size(), 63u);
    EXPECT_EQ(RecordText(r.description).size(), 1023u);
    EXPECT_EQ(RecordText(r.information).size(), 255u);
}

TEST_F(ReferenceFiles, MissingWrongAndDamagedFilesAreToldApart) {
    std::vector<EllipsoidRecord> list;
    EXPECT_EQ(ReadEllipsoidFile(ell_, &list), ReferenceFileResult::Missing);

    std::vector<EllipsoidRecord> two = DefaultEllipsoidList();
    two.push_back(MakeEllipsoidRecord("Hayford", 6378388.0, 6356911.946, "", ""));
    ASSERT_TRUE(WriteEllipsoidFile(ell_, two));
    const std::string good = Bytes(ell_);

    struct Case {
        const char* what;
        std::string bytes;
        ReferenceFileResult expected;
        std::size_t records;
    };
    auto patched = [&](std::size_t at, const void* v, std::size_t size) {
        std::string b = good;
        std::memcpy(b.data() + at, v, size);
        return b;
    };
    const int32_t minus = -1, many = 5;
    const double nan = std::numeric_limits<double>::quiet_NaN(), neg = -6378137.0, zero = 0.0;
    const std::string longName(64, 'X');
    const std::vector<Case> cases = {
        {"empty file", "", ReferenceFileResult::BadHeader, 0},
        {"foreign identifier", "qvellipz" + good.substr(8), ReferenceFileResult::BadHeader, 0},
        {"identifier without its zero", patched(8, "X", 1), ReferenceFileResult::BadHeader, 0},
        {"header only, no count", good.substr(0, 11), ReferenceFileResult::BadContent, 0},
        {"negative count", patched(9, &minus, 4), ReferenceFileResult::BadContent, 0},
        {"count beyond the records: the whole ones", patched(9, &many, 4), ReferenceFileResult::Ok, 2},
        {"cut inside record 1: record 0 only", good.substr(0, 13 + 1360 + 500), ReferenceFileResult::Ok, 1},
        {"name without terminator", patched(13 + 1360, longName.data(), 64), ReferenceFileResult::BadContent, 0},
        {"NaN axis", patched(13 + 1360 + 64, &nan, 8), ReferenceFileResult::BadContent, 0},
        {"negative axis", patched(13 + 72, &neg, 8), ReferenceFileResult::BadContent, 0},
        {"zero axis", patched(13 + 64, &zero, 8), ReferenceFileResult::BadContent, 0},
    };
    for (const Case& c : cases) {
        Put(ell_, c.bytes);
        list.assign(3, EllipsoidRecord{});
        EXPECT_EQ(ReadEllipsoidFile(ell_, &list), c.expected) << c.what;
        EXPECT_EQ(list.size(), c.records) << c.what;
    }
}

TEST_F(ReferenceFiles, LengthUnitFileNeedsAtLeastOneUnitAndFiniteFactors) {
    ASSERT_TRUE(WriteLengthUnitFile(unit_, DefaultLengthUnitList()));
    const std::string good = Bytes(unit_);
    const int32_t zero = 0;
    const double inf = std::numeric_limits<double>::infinity(), tiny = 1e-15;
    struct Case {
        const char* what;
        std::string bytes;
        ReferenceFileResult expected;
    };
    auto patched = [&](std::size_t at, const void* v, std::size_t size) {
        std::string b = good;
        std::memcpy(b.data() + at, v, size);
        return b;
    };
    const std::vector<Case> cases = {
        {"count zero", patched(12, &zero, 4), ReferenceFileResult::BadContent},
        {"count one, record cut off", good.substr(0, 100), ReferenceFileResult::BadContent},
        {"foreign identifier", "__qvlunix__" + good.substr(11), ReferenceFileResult::BadHeader},
        {"infinite factor", patched(16 + 64, &inf, 8), ReferenceFileResult::BadContent},
        // A factor too small to use is read; the list form reports it when it is chosen.
        {"tiny factor", patched(16 + 64, &tiny, 8), ReferenceFileResult::Ok},
    };
    for (const Case& c : cases) {
        Put(unit_, c.bytes);
        std::vector<LengthUnitRecord> list;
        EXPECT_EQ(ReadLengthUnitFile(unit_, &list), c.expected) << c.what;
    }
}

TEST_F(ReferenceFiles, FailedWriteLeavesTheOldFile) {
    ASSERT_TRUE(WriteEllipsoidFile(ell_, DefaultEllipsoidList()));
    const std::string before = Bytes(ell_);
    // The temporary file cannot be made (the folder is write-protected): nothing may change.
    const fs::path folder = fs::path(ell_).parent_path();
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    std::vector<EllipsoidRecord> more = DefaultEllipsoidList();
    more.push_back(MakeEllipsoidRecord("Krassowski", 6378245.0, 6356863.019, "", ""));
    EXPECT_FALSE(WriteEllipsoidFile(ell_, more));
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(Bytes(ell_), before);
    ASSERT_TRUE(WriteEllipsoidFile(ell_, more));
    EXPECT_EQ(Bytes(ell_).size(), 13u + 2 * 1360u);
}

}  // namespace
