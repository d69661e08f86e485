// The prime-meridian list qvpmer.dat: its byte layout, the default file, the reader's checks of a
// damaged or foreign file, the replacement of the whole file on writing, and the longitude from
// degrees, minutes and seconds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "refdata/prime_meridians.h"

#include "list_file_fixture.h"

namespace {

namespace fs = std::filesystem;
using refdata::ListFileResult;

using listtest::Bytes;
using listtest::PutBytes;

// These tests run the list's reader and writer on real files in a folder of their own and compare
// the results with raw bytes. Most start from the default file, since its single record gives a
// small image with fixed offsets. A test changes a copy of that image, puts it back at path_ and
// reads it, so one altered spot accounts for the outcome. The inherited fixture supplies path_ and
// dir_. The last two suites need no file and call the record builder and the angle conversion
// directly.
class PrimeMeridianFile : public listtest::ListFileTest {
protected:
    PrimeMeridianFile() : ListFileTest("vornex_pmer_", kPrimeMeridianFileName) {}
};

// Offsets inside the record follow from its field widths: name 64 bytes, longitude 8, description
// 1024, info 256, which makes 1352. Adding 11 for the header and count gives the position in the
// file, so the longitude starts at byte 75.
TEST_F(PrimeMeridianFile, DefaultFileIsHeaderCountAndGreenwich) {
    ASSERT_TRUE(WriteDefaultPrimeMeridianFile(path_));
    const std::vector<char> b = Bytes(path_);
    // The size must stop the test when wrong, because the copies and comparisons below read at
    // fixed offsets without checking the length.
    ASSERT_EQ(b.size(), 7u + 4u + 1352u);
    EXPECT_EQ(std::memcmp(b.data(), "qvpmer\0", 7), 0);
    int32_t n = 0;
    std::memcpy(&n, b.data() + 7, 4);
    EXPECT_EQ(n, 1);
    EXPECT_STREQ(b.data() + 11, "Greenwich");
    // Starts at a value other than the expected 0.0, so the check depends on the bytes copied from
    // the file.
    double lon = 1.0;
    std::memcpy(&lon, b.data() + 11 + 64, 8);
    EXPECT_EQ(lon, 0.0);
    EXPECT_STREQ(b.data() + 11 + 72,
                 "Default value.\r\nMost geographical coordinates are given to Prime-Meridian  Greenwich.");
    EXPECT_STREQ(b.data() + 11 + 1096, "");
}

TEST_F(PrimeMeridianFile, RecordsComeBackInFileOrder) {
    const std::vector<PrimeMeridianRecord> in = {DefaultPrimeMeridian(),
                                                 MakePrimeMeridian("Paris", 2.33722917, "Paris \xe9", "IGN"),
                                                 MakePrimeMeridian("Ferro", -17.66666667, "", "")};
    ASSERT_EQ(WritePrimeMeridians(path_, in), ListFileResult::Ok);
    std::vector<PrimeMeridianRecord> out;
    ASSERT_EQ(ReadPrimeMeridians(path_, &out), ListFileResult::Ok);
    ASSERT_EQ(out.size(), 3u);
    // Comparing whole records also covers the bytes behind each text's terminator, and the byte
    // 0xe9, which must pass through without any conversion.
    EXPECT_EQ(std::memcmp(out.data(), in.data(), sizeof(PrimeMeridianRecord) * 3), 0);
    EXPECT_EQ(FindPrimeMeridian(out, "Ferro"), 2);
    EXPECT_EQ(FindPrimeMeridian(out, "ferro"), -1);
    for (const auto& e : fs::directory_iterator(fs::path(path_).parent_path()))  // no temporary file left
        EXPECT_TRUE(e.path() == path_ || e.path() == path_ + ".lock") << e.path();
}

TEST_F(PrimeMeridianFile, DamagedOrForeignFilesAreRefused) {
    ASSERT_TRUE(WriteDefaultPrimeMeridianFile(path_));
    const std::vector<char> good = Bytes(path_);
    // Works on a copy, so good keeps its count of 1 for the following cases. The number of record
    // bytes stays the same; only the claim about them changes.
    auto withCount = [&](int32_t n) {
        std::vector<char> b = good;
        std::memcpy(b.data() + 7, &n, 4);
        return b;
    };
    std::vector<char> foreign = good;
    std::memcpy(foreign.data(), "qvarea\0", 7);
    std::vector<char> nan = good;
    const double q = std::numeric_limits<double>::quiet_NaN();
    std::memcpy(nan.data() + 11 + 64, &q, 8);
    const struct {
        const char* name;
        std::vector<char> bytes;
        ListFileResult expected;
    } cases[] = {
        {"empty file", {}, ListFileResult::BadHeader},
        {"other list's header", foreign, ListFileResult::BadHeader},
        {"header only", std::vector<char>(good.begin(), good.begin() + 7), ListFileResult::Damaged},
        {"count zero", withCount(0), ListFileResult::Damaged},
        {"count negative", withCount(-3), ListFileResult::Damaged},
        {"count beyond the records (truncated)", withCount(2), ListFileResult::Damaged},
        {"huge count takes no memory first", withCount(0x7fffffff), ListFileResult::Damaged},
        {"longitude not a number", nan, ListFileResult::Damaged},
    };
    for (const auto& c : cases) {
        PutBytes(path_, c.bytes);
        // The list starts with one element so that the emptiness check below proves that a refused
        // read clears what the caller passed in.
        std::vector<PrimeMeridianRecord> out(1);
        EXPECT_EQ(ReadPrimeMeridians(path_, &out), c.expected) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
    }
    // With no file the result is Missing, while the empty file above gave BadHeader. Callers can
    // tell the two apart.
    fs::remove(path_);
    std::vector<PrimeMeridianRecord> out;
    EXPECT_EQ(ReadPrimeMeridians(path_, &out), ListFileResult::Missing);
}

TEST_F(PrimeMeridianFile, UnterminatedTextsAreCutAndTrailingBytesIgnored) {
    ASSERT_TRUE(WriteDefaultPrimeMeridianFile(path_));
    std::vector<char> b = Bytes(path_);
    // Fills the name up to the byte before the longitude. The reader has to end the text inside
    // its own field, so 63 of the 64 letters remain.
    std::memset(b.data() + 11, 'X', 64);  // name without its terminator
    b.insert(b.end(), {'t', 'a', 'i', 'l'});
    PutBytes(path_, b);
    std::vector<PrimeMeridianRecord> out;
    ASSERT_EQ(ReadPrimeMeridians(path_, &out), ListFileResult::Ok);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(refdata::FieldText(out[0].name), std::string(63, 'X'));
}

// An unreadable list is not taken for a missing one, which the editor would replace unasked.
TEST_F(PrimeMeridianFile, UnreadableFileIsNotMissing) {
    ASSERT_TRUE(WriteDefaultPrimeMeridianFile(path_));
    // Without read permission the content cannot be examined, and the expected result is the same
    // as for a wrong header.
    fs::permissions(path_, fs::perms::none);
    std::vector<PrimeMeridianRecord> out;
    EXPECT_EQ(ReadPrimeMeridians(path_, &out), ListFileResult::BadHeader);
    fs::permissions(path_, fs::perms::owner_all);
}

TEST_F(PrimeMeridianFile, FailedWriteLeavesTheFileAsItWas) {
    ASSERT_TRUE(WriteDefaultPrimeMeridianFile(path_));
    const std::vector<char> before = Bytes(path_);
    // Without write permission on the folder no new file can be made in it, while the execute bit
    // still lets the old file be opened for the comparison at the end.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(WritePrimeMeridians(path_, {DefaultPrimeMeridian(), MakePrimeMeridian("Paris", 2.3, "", "")}),
              ListFileResult::CannotWrite);
    EXPECT_FALSE(WriteDefaultPrimeMeridianFile((dir_ / "other.dat").string()));
    EXPECT_EQ(Bytes(path_), before);
}

TEST(PrimeMeridianTexts, LongTextsAreCutToTheirFields) {
    // Each text is longer than its field, and one byte is kept for the terminator: 80 letters
    // become 63, 2000 become 1023 and 300 become 255.
    const PrimeMeridianRecord r = MakePrimeMeridian(std::string(80, 'n'), 1.0, std::string(2000, 'd'), std::string(300, 'i'));
    EXPECT_EQ(refdata::FieldText(r.name).size(), 63u);
    EXPECT_EQ(refdata::FieldText(r.description).size(), 1023u);
    EXPECT_EQ(refdata::FieldText(r.info).size(), 255u);
}

TEST(PrimeMeridianLongitude, DegreesMinutesSecondsAndHemisphere) {
    const struct {
        const char* name;
        int d, m;
        double s;
        bool west;
        double expectedDeg;
    } cases[] = {
        {"Paris as 2 20 14.025 W", 2, 20, 14.025, true, -2.3372291666666667},
        {"Paris as 2 20 14.025 E", 2, 20, 14.025, false, 2.3372291666666667},
        {"Ferro 17 40 W", 17, 40, 0.0, true, -17.666666666666668},
        {"zero west is zero", 0, 0, 0.0, true, 0.0},
    };
    // Minutes count as 1/60 and seconds as 1/3600 of a degree, and west negates the whole sum: 2 +
    // 20/60 + 14.025/3600 = 2.33722917, so west gives -2.33722917. The sign is a separate argument
    // because a longitude such as 0 degrees 30 minutes west could not carry it in its degrees.
    for (const auto& c : cases)
        EXPECT_NEAR(PrimeMeridianLongitude(c.d, c.m, c.s, c.west), c.expectedDeg, 1e-12) << c.name;
}

}  // namespace
