// The parameter-set file QV7p.dat: whole 156-byte records in file order, rewritten whole; a damaged
// tail never shifts later records; a failed write leaves the file as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <fstream>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/stored_file.h"
#include "refdata/parameter_sets.h"

namespace {

namespace fs = std::filesystem;

class ParameterSetFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vornex_sets_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / kParameterSetFileName).string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }

    std::vector<ParameterSet> Sets(int n) {
        std::vector<ParameterSet> v;
        for (int i = 0; i < n; ++i)
            v.push_back(MakeParameterSet(i == 0 ? "Null-Parameter" : "Set " + std::to_string(i), i * 1.5, -i * 2.25,
                                         i * 100.125, i * 0.1, -i * 0.2, i * 0.3, i * 1e-3));
        if (n > 0) v[0] = MakeParameterSet("Null-Parameter", 0, 0, 0, 0, 0, 0, 0);
        return v;
    }

    std::vector<std::string> Names() {
        std::vector<ParameterSet> v;
        EXPECT_EQ(ReadParameterSets(path_, &v), SetFileResult::Ok);
        std::vector<std::string> names;
        for (const ParameterSet& s : v) names.push_back(ParameterSetName(s));
        return names;
    }

    std::string Bytes() {
        std::ifstream in(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(ParameterSetFile, RecordsRoundTripByteForByte) {
    const auto sets = Sets(3);
    ASSERT_EQ(WriteParameterSets(path_, sets), SetFileResult::Ok);
    EXPECT_EQ(fs::file_size(path_), 3 * 156u);
    const std::string bytes = Bytes();
    // Record 1 starts at byte 156 with its name, directly followed by the seven doubles.
    EXPECT_EQ(std::string(bytes.data() + 156), "Set 1");
    double x0 = 0;
    std::memcpy(&x0, bytes.data() + 156 + 100, 8);
    EXPECT_EQ(x0, 1.5);
    std::vector<ParameterSet> back;
    ASSERT_EQ(ReadParameterSets(path_, &back), SetFileResult::Ok);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(std::memcmp(back.data(), sets.data(), 3 * 156), 0);
}

TEST_F(ParameterSetFile, MissingAndEmptyFiles) {
    std::vector<ParameterSet> v(2);
    EXPECT_EQ(ReadParameterSets(path_, &v), SetFileResult::CannotOpen);
    EXPECT_TRUE(v.empty());
    // Appending creates a missing file.
    ASSERT_EQ(AppendParameterSet(path_, Sets(1)[0]), SetFileResult::Ok);
    EXPECT_EQ(Names(), std::vector<std::string>{"Null-Parameter"});
    std::ofstream(path_, std::ios::trunc).close();
    ASSERT_EQ(ReadParameterSets(path_, &v), SetFileResult::Ok);
    EXPECT_TRUE(v.empty());
}

// A damaged file whose length is no multiple of 156: the part record is not read, and a set appended
// afterwards starts on a record boundary instead of being misread as the tail's continuation.
TEST_F(ParameterSetFile, PartRecordAtTheEndIsDropped) {
    ASSERT_EQ(WriteParameterSets(path_, Sets(2)), SetFileResult::Ok);
    {
        std::ofstream out(path_, std::ios::binary | std::ios::app);
        out << "garbage";
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"Null-Parameter", "Set 1"}));
    ASSERT_EQ(AppendParameterSet(path_, MakeParameterSet("New", 1, 2, 3, 4, 5, 6, 7)), SetFileResult::Ok);
    EXPECT_EQ(fs::file_size(path_), 3 * 156u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Null-Parameter", "Set 1", "New"}));
}

// Regression: a set with X0 = NaN was read as a sound set; chosen from the list it wrote "nan" into
// the target file of a file run, counted as transformed. A set with a value that is not a finite
// number is a damaged record: it is not read, and the next write drops it.
TEST_F(ParameterSetFile, SetWithANonFiniteValueIsADamagedRecord) {
    const double kNaN = std::numeric_limits<double>::quiet_NaN();
    const double kInf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        int value;  // 0 X0, 1 Y0, 2 Z0, 3 ex, 4 ey, 5 ez, 6 m
        double bad;
    } cases[] = {
        {"X0 NaN", 0, kNaN}, {"Y0 infinite", 1, kInf}, {"Z0 minus infinite", 2, -kInf}, {"ex NaN", 3, kNaN},
        {"ey infinite", 4, kInf}, {"ez NaN", 5, -kNaN},  {"scale infinite", 6, kInf},
    };
    for (const auto& c : cases) {
        std::vector<ParameterSet> sets = Sets(3);
        double v[7] = {1, 2, 3, 4, 5, 6, 7};
        v[c.value] = c.bad;
        sets.insert(sets.begin() + 1, MakeParameterSet("Damaged", v[0], v[1], v[2], v[3], v[4], v[5], v[6]));
        ASSERT_EQ(WriteParameterSets(path_, sets), SetFileResult::Ok) << c.what;
        EXPECT_EQ(Names(), (std::vector<std::string>{"Null-Parameter", "Set 1", "Set 2"})) << c.what;
        std::vector<ParameterSet> read;
        ASSERT_EQ(ReadParameterSets(path_, &read), SetFileResult::Ok) << c.what;
        const double x0 = read[2].X0;
        EXPECT_EQ(x0, 3.0) << c.what;  // the sets behind the damaged one keep their values
        ASSERT_EQ(AppendParameterSet(path_, MakeParameterSet("New", 1, 2, 3, 4, 5, 6, 7)), SetFileResult::Ok);
        EXPECT_EQ(fs::file_size(path_), 4 * 156u) << c.what;
        EXPECT_EQ(Names(), (std::vector<std::string>{"Null-Parameter", "Set 1", "Set 2", "New"})) << c.what;
    }
}

// A name field without its terminator is read as its 100 bytes, never beyond.
TEST_F(ParameterSetFile, UnterminatedNameStaysInsideItsField) {
    ParameterSet s = MakeParameterSet("", 7, 0, 0, 0, 0, 0, 0);
    std::memset(s.name, 'A', sizeof s.name);
    ASSERT_EQ(WriteParameterSets(path_, {s, s}), SetFileResult::Ok);
    std::vector<ParameterSet> v;
    ASSERT_EQ(ReadParameterSets(path_, &v), SetFileResult::Ok);
    EXPECT_EQ(ParameterSetName(v[0]), std::string(100, 'A'));
    EXPECT_EQ(v[1].X0, 7.0);
}

TEST_F(ParameterSetFile, DeleteAndSwap) {
    ASSERT_EQ(WriteParameterSets(path_, Sets(5)), SetFileResult::Ok);
    ASSERT_EQ(DeleteParameterSet(path_, 3), SetFileResult::Ok);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Null-Parameter", "Set 1", "Set 2", "Set 4"}));
    ASSERT_EQ(SwapParameterSets(path_, 1, 2), SetFileResult::Ok);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Null-Parameter", "Set 2", "Set 1", "Set 4"}));
    // Indices that name no record change nothing.
    const std::string before = Bytes();
    EXPECT_EQ(DeleteParameterSet(path_, 4), SetFileResult::Ok);
    EXPECT_EQ(DeleteParameterSet(path_, -1), SetFileResult::Ok);
    EXPECT_EQ(SwapParameterSets(path_, 3, 4), SetFileResult::Ok);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(DeleteParameterSet((dir_ / "none.dat").string(), 1), SetFileResult::CannotOpen);
    // Keeping the first records: more than there are changes nothing.
    EXPECT_EQ(KeepFirstParameterSets(path_, 4), SetFileResult::Ok);
    EXPECT_EQ(Bytes(), before);
    ASSERT_EQ(KeepFirstParameterSets(path_, 1), SetFileResult::Ok);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Null-Parameter"}));
}

TEST_F(ParameterSetFile, NameIsCutTo99Bytes) {
    const ParameterSet s = MakeParameterSet(std::string(150, 'n'), 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(ParameterSetName(s), std::string(99, 'n'));
    EXPECT_EQ(s.name[99], '\0');
}

// A write-protected file is not replaced, and no temporary file is left behind; also for root (the
// test ran nowhere before: the machines run as root and the guard let root write every file).
TEST_F(ParameterSetFile, WriteProtectedFileStaysAsItWas) {
    ASSERT_EQ(WriteParameterSets(path_, Sets(3)), SetFileResult::Ok);
    const std::string before = Bytes();
    fs::permissions(path_, fs::perms::owner_read);
    EXPECT_EQ(DeleteParameterSet(path_, 1), SetFileResult::CannotWrite);
    EXPECT_EQ(AppendParameterSet(path_, Sets(1)[0]), SetFileResult::CannotWrite);
    EXPECT_EQ(Bytes(), before);
    for (const auto& e : fs::directory_iterator(fs::path(path_).parent_path()))  // no temporary file left
        EXPECT_TRUE(e.path() == path_ || e.path() == path_ + ".lock") << e.path();
}

// The first creation with the zero set: made only where nothing is, and the check and the write are
// one step under the file's lock, so that a file another program is making at that moment is waited
// for and then kept.
TEST_F(ParameterSetFile, CreationWithTheZeroSetKeepsAFileThatIsThere) {
    const ParameterSet zero = Sets(1)[0];
    bool created = false;
    ASSERT_EQ(CreateParameterSetFile(path_, zero, &created), SetFileResult::Ok);
    EXPECT_TRUE(created);
    EXPECT_EQ(Names(), std::vector<std::string>{"Null-Parameter"});

    ASSERT_EQ(WriteParameterSets(path_, Sets(3)), SetFileResult::Ok);
    const std::string before = Bytes();
    ASSERT_EQ(CreateParameterSetFile(path_, zero, &created), SetFileResult::Ok);
    EXPECT_FALSE(created);
    EXPECT_EQ(Bytes(), before);

    // An empty file is a file: it stays empty.
    { std::ofstream(path_, std::ios::trunc); }
    ASSERT_EQ(CreateParameterSetFile(path_, zero, &created), SetFileResult::Ok);
    EXPECT_FALSE(created);
    EXPECT_EQ(Bytes(), "");
}

TEST_F(ParameterSetFile, CreationWaitsForAnotherProgramsChange) {
    fs::remove(path_);
    bool created = true;
    SetFileResult result = SetFileResult::CannotOpen;
    std::thread creator;
    {
        const platform::StoredFileLock other(path_);
        ASSERT_TRUE(other.Held());
        creator = std::thread([&] { result = CreateParameterSetFile(path_, Sets(1)[0], &created); });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(fs::exists(path_));  // still waiting for the lock
        // The other program stores its sets while it holds the lock.
        const std::vector<ParameterSet> theirs = Sets(2);
        ASSERT_EQ(platform::ReplaceWhole(path_, std::string_view(reinterpret_cast<const char*>(theirs.data()),
                                                                 theirs.size() * sizeof(ParameterSet))),
                  platform::WriteOutcome::Ok);
    }
    creator.join();
    EXPECT_EQ(result, SetFileResult::Ok);
    EXPECT_FALSE(created);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Null-Parameter", "Set 1"}));
}

}  // namespace
