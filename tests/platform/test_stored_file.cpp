// Reading and replacing a stored file whole: what the routine does with the names it is given (new
// files, missing folders, devices, folders, long files, chains of links). The faults on the way
// (read errors, a full disk, a kill, a second writer) are run in tests/faults.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/stored_file.h"
#include "support/file_bytes.h"

namespace {

namespace fs = std::filesystem;
using platform::ReadOutcome;
using platform::WriteOutcome;

class StoredFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vornex_stored_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, ec);
        fs::remove_all(dir_, ec);
    }
    std::string In(const char* name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

TEST_F(StoredFile, WholeFileComesBackByteForByte) {
    std::string bytes(200000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    ASSERT_EQ(platform::ReplaceWhole(In("f"), bytes), WriteOutcome::Ok);
    std::string got = "stale";
    ASSERT_EQ(platform::ReadWhole(In("f"), &got), ReadOutcome::Ok);
    EXPECT_EQ(got, bytes);
    // A new file gets what the umask leaves of rw-rw-rw-.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st;
    ASSERT_EQ(::stat(In("f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST_F(StoredFile, ReadOutcomes) {
    std::string got = "stale";
    EXPECT_EQ(platform::ReadWhole(In("none"), &got), ReadOutcome::Missing);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(platform::ReadWhole(dir_.string(), &got), ReadOutcome::CannotOpen);  // a folder
    testfiles::WriteAll(In("long"), std::string(101, 'x'));
    EXPECT_EQ(platform::ReadWhole(In("long"), &got, 100), ReadOutcome::TooLarge);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(platform::ReadWhole(In("long"), &got, 101), ReadOutcome::Ok);
    EXPECT_EQ(got.size(), 101u);
    ASSERT_EQ(::mkfifo(In("pipe").c_str(), 0600), 0);
    EXPECT_EQ(platform::ReadWhole(In("pipe"), &got), ReadOutcome::CannotOpen);  // not waited for
    testfiles::WriteAll(In("empty"), "");
    EXPECT_EQ(platform::ReadWhole(In("empty"), &got), ReadOutcome::Ok);
    EXPECT_TRUE(got.empty());
}

TEST_F(StoredFile, WhatCannotBeReplaced) {
    EXPECT_EQ(platform::ReplaceWhole(In("nowhere/f"), "x"), WriteOutcome::NoTemporary);
    EXPECT_FALSE(fs::exists(In("nowhere")));
    fs::create_directory(In("folder"));
    EXPECT_EQ(platform::ReplaceWhole(In("folder"), "x"), WriteOutcome::RenameFailed);
    EXPECT_TRUE(fs::is_directory(In("folder")));
    // A read-only folder, also for root.
    testfiles::WriteAll(In("f"), "old");
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(platform::ReplaceWhole(In("f"), "new"), WriteOutcome::Protected);
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(testfiles::ReadAll(In("f")), "old");
}

// A replaced file keeps its permission bits and, where the program may give it (root), its owner: a
// shared list of another user does not become the program's own.
TEST_F(StoredFile, ReplacedFileKeepsItsBitsAndOwner) {
    testfiles::WriteAll(In("f"), "old");
    // Writable for the program's class whoever owns it (the owner, or as root the file's group, which
    // stays the program's).
    fs::permissions(In("f"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                 fs::perms::group_write | fs::perms::others_read);
    const bool root = ::geteuid() == 0;
    const uid_t owner = root ? 4321 : ::geteuid();
    ASSERT_EQ(::chown(In("f").c_str(), owner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(platform::ReplaceWhole(In("f"), "new"), WriteOutcome::Ok);
    struct stat st;
    ASSERT_EQ(::stat(In("f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(0664));
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(testfiles::ReadAll(In("f")), "new");
}

// A device the user names is written to, not renamed over; a full one is a failed write.
TEST_F(StoredFile, DeviceIsWrittenInPlace) {
    if (!fs::exists("/dev/full") || !fs::exists("/dev/null")) GTEST_SKIP() << "no /dev/full or /dev/null";
    EXPECT_EQ(platform::ReplaceWhole("/dev/full", "x"), WriteOutcome::WriteFailed);
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_EQ(platform::ReplaceWhole("/dev/null", "x"), WriteOutcome::Ok);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// A chain of links is followed to its end; every link stays a link, and a link that points nowhere
// yet gets its file made at its end.
TEST_F(StoredFile, ChainOfLinksKeepsEveryLink) {
    fs::create_directory(In("sub"));
    fs::create_symlink("sub/second", In("first"));
    fs::create_symlink(In("sub/target"), In("sub/second"));
    EXPECT_EQ(platform::ResolvedTarget(In("first")), In("sub/target"));
    ASSERT_EQ(platform::ReplaceWhole(In("first"), "one"), WriteOutcome::Ok);
    ASSERT_EQ(platform::ReplaceWhole(In("first"), "two"), WriteOutcome::Ok);
    EXPECT_TRUE(fs::is_symlink(In("first")));
    EXPECT_TRUE(fs::is_symlink(In("sub/second")));
    EXPECT_EQ(testfiles::ReadAll(In("sub/target")), "two");
}

}  // namespace
