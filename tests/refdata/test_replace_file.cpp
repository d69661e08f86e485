// Replacing a stored file whole: the lists and the parameter sets are written through a fresh
// temporary file beside the target. Where the temporary file cannot take the target's place, the old
// file stays as it was, the write is reported as failed and nothing is left behind; a read-only file
// or folder is never replaced, also when the program runs as root. Links planted where a temporary
// file used to be made are never followed, and a stored file that is a link stays a link.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "refdata/area_list.h"
#include "refdata/ellipsoid_list.h"
#include "refdata/length_units.h"
#include "refdata/parameter_sets.h"
#include "refdata/prime_meridians.h"
#include "platform/stored_file.h"

#include "list_file_fixture.h"

namespace {

namespace fs = std::filesystem;

struct Writer {
    const char* what;
    std::function<bool(const std::string&)> write;  // true when the write was reported as done
};

const std::vector<Writer>& Writers() {
    static const std::vector<Writer> writers = {
        {"bytes", [](const std::string& p) { return platform::ReplaceWhole(p, "new contents") == platform::WriteOutcome::Ok; }},
        {"prime meridians",
         [](const std::string& p) {
             return WritePrimeMeridians(p, {DefaultPrimeMeridian(), MakePrimeMeridian("Paris", 2.3, "", "")}) ==
                    refdata::ListFileResult::Ok;
         }},
        {"parameter sets",
         [](const std::string& p) {
             return WriteParameterSets(p, {MakeParameterSet("Set", 1, 2, 3, 0, 0, 0, 0)}) == SetFileResult::Ok;
         }},
    };
    return writers;
}

class ReplaceFile : public listtest::ListFileTest {
protected:
    ReplaceFile() : ListFileTest("vornex_replace_", "stored.dat") {}
};

// Regression: the temporary file had a fixed name, and a link planted there was followed: the file
// it pointed to was overwritten with the records. A folder there made every write fail.
TEST_F(ReplaceFile, LinksAndFoldersAtTemporaryNamesAreNotFollowed) {
    const std::string victim = (dir_ / "victim").string();
    for (const Writer& w : Writers()) {
        listtest::PutBytes(path_, {'o', 'l', 'd'});
        listtest::PutBytes(victim, {'v'});
        fs::create_symlink(victim, path_ + ".new");
        fs::create_symlink(victim, path_ + ".tmp");
        fs::create_directory(dir_ / ".stored.dat.new");
        EXPECT_TRUE(w.write(path_)) << w.what;
        EXPECT_NE(listtest::Bytes(path_), (std::vector<char>{'o', 'l', 'd'})) << w.what;
        EXPECT_EQ(listtest::Bytes(victim), (std::vector<char>{'v'})) << w.what;
        EXPECT_TRUE(fs::is_symlink(path_ + ".new")) << w.what;
        fs::remove(path_ + ".new");
        fs::remove(path_ + ".tmp");
        fs::remove(dir_ / ".stored.dat.new");
        fs::remove(path_ + ".lock");
        fs::remove(victim);
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(dir_)) left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"stored.dat"}) << w.what;
    }
}

// Regression: a stored file that was a link to a shared copy was replaced by a plain file; now the
// link stays and the copy it points to is replaced, with its permission bits.
TEST_F(ReplaceFile, StoredFileThatIsALinkKeepsItsLink) {
    const fs::path shared = dir_ / "shared";
    fs::create_directory(shared);
    const std::string copy = (shared / "copy.dat").string();
    for (const Writer& w : Writers()) {
        fs::remove(path_);
        listtest::PutBytes(copy, {'o', 'l', 'd'});
        fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        fs::create_symlink("shared/copy.dat", path_);  // a relative link, taken from the link's folder
        EXPECT_TRUE(w.write(path_)) << w.what;
        EXPECT_TRUE(fs::is_symlink(path_)) << w.what;
        EXPECT_EQ(fs::read_symlink(path_), fs::path("shared/copy.dat")) << w.what;
        EXPECT_NE(listtest::Bytes(copy), (std::vector<char>{'o', 'l', 'd'})) << w.what;
        EXPECT_EQ(fs::status(copy).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
            << w.what;
    }
}

TEST_F(ReplaceFile, TargetThatIsAFolderIsNotReplacedAndNoTemporaryFileStays) {
    fs::create_directory(path_);
    for (const Writer& w : Writers()) {
        EXPECT_FALSE(w.write(path_)) << w.what;
        EXPECT_TRUE(fs::is_directory(path_)) << w.what;
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
        EXPECT_LE(entries, 2u) << w.what;  // the folder and, at most, its lock file
    }
}

// Regression: the guard asked the system only, which lets root write every file, so a read-only
// list or parameter file (or one in a read-only folder) was replaced when the program ran as root.
TEST_F(ReplaceFile, ReadOnlyFileOrFolderIsNotReplaced) {
    const struct {
        const char* what;
        fs::path protect;
        fs::perms perms;
    } cases[] = {
        {"file readable by everyone, writable by nobody", path_, fs::perms::owner_read | fs::perms::group_read |
                                                                      fs::perms::others_read},
        {"file without any permission", path_, fs::perms::none},
        {"folder without write permission", dir_, fs::perms::owner_read | fs::perms::owner_exec},
    };
    for (const auto& c : cases) {
        for (const Writer& w : Writers()) {
            listtest::PutBytes(path_, {'o', 'l', 'd'});
            fs::permissions(c.protect, c.perms);
            EXPECT_FALSE(w.write(path_)) << c.what << ", " << w.what;
            fs::permissions(c.protect, fs::perms::owner_all);
            EXPECT_EQ(listtest::Bytes(path_), (std::vector<char>{'o', 'l', 'd'})) << c.what << ", " << w.what;
            std::size_t entries = 0;
            for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
            EXPECT_LE(entries, 2u) << c.what << ", " << w.what;  // the file and, at most, its lock file
        }
    }
    // Writable again, the file is replaced.
    EXPECT_EQ(platform::ReplaceWhole(path_, "new"), platform::WriteOutcome::Ok);
    EXPECT_EQ(listtest::Bytes(path_), (std::vector<char>{'n', 'e', 'w'}));
}

TEST_F(ReplaceFile, BytesAreWrittenExactly) {
    const std::string bytes("a\0b\r\n", 5);
    ASSERT_EQ(platform::ReplaceWhole(path_, bytes), platform::WriteOutcome::Ok);
    EXPECT_EQ(listtest::Bytes(path_), std::vector<char>(bytes.begin(), bytes.end()));
    ASSERT_EQ(platform::ReplaceWhole(path_, ""), platform::WriteOutcome::Ok);
    EXPECT_TRUE(listtest::Bytes(path_).empty());
}

// The built-in list written where the file is missing: made where nothing is, and a file that is
// there when the lock is held (another program made it meanwhile) is kept byte for byte; a dangling
// link gets its target made.
TEST_F(ReplaceFile, DefaultListForAMissingFileKeepsAFileThatIsThere) {
    const std::vector<Writer> creators = {
        {"ellipsoids", [](const std::string& p) { return WriteEllipsoidFile(p, DefaultEllipsoidList(), true); }},
        {"length units", [](const std::string& p) { return WriteLengthUnitFile(p, DefaultLengthUnitList(), true); }},
        {"prime meridians", [](const std::string& p) { return WriteDefaultPrimeMeridianFile(p, true); }},
        {"areas", [](const std::string& p) { return WriteDefaultAreaFile(p, true); }},
    };
    const std::string target = (dir_ / "shared.dat").string();
    for (const Writer& w : creators) {
        fs::remove(path_);
        fs::remove(target);
        EXPECT_TRUE(w.write(path_)) << w.what;
        const std::vector<char> made = listtest::Bytes(path_);
        EXPECT_GT(made.size(), 8u) << w.what;

        listtest::PutBytes(path_, {'t', 'h', 'e', 'i', 'r', 's'});
        EXPECT_TRUE(w.write(path_)) << w.what;
        EXPECT_EQ(listtest::Bytes(path_), (std::vector<char>{'t', 'h', 'e', 'i', 'r', 's'})) << w.what;

        fs::remove(path_);
        fs::create_symlink(target, path_);
        EXPECT_TRUE(w.write(path_)) << w.what;
        EXPECT_TRUE(fs::is_symlink(path_)) << w.what;
        EXPECT_EQ(listtest::Bytes(target), made) << w.what;
        fs::remove(path_);
    }
}

}  // namespace
