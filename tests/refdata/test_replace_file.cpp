// Replacing a stored file whole: the lists and the parameter sets are written through a temporary
// file beside the target. Where the temporary file cannot be made or cannot take the target's
// place, the old file stays as it was, the write is reported as failed and nothing is left behind.
// A folder standing in the way makes both happen, whatever rights the tests run with; a read-only
// file or folder is never replaced, also when the program runs as root.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "refdata/parameter_sets.h"
#include "refdata/prime_meridians.h"
#include "refdata/replace_file.h"

#include "list_file_fixture.h"

namespace {

namespace fs = std::filesystem;

struct Writer {
    const char* what;
    std::function<bool(const std::string&)> write;  // true when the write was reported as done
};

const std::vector<Writer>& Writers() {
    static const std::vector<Writer> writers = {
        {"bytes", [](const std::string& p) { return ReplaceFileContents(p, "new contents"); }},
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

TEST_F(ReplaceFile, FolderInPlaceOfTheTemporaryFileLeavesTheOldFile) {
    for (const Writer& w : Writers()) {
        listtest::PutBytes(path_, {'o', 'l', 'd'});
        fs::create_directory(path_ + ".new");
        EXPECT_FALSE(w.write(path_)) << w.what;
        EXPECT_EQ(listtest::Bytes(path_), (std::vector<char>{'o', 'l', 'd'})) << w.what;
        fs::remove(path_ + ".new");
        EXPECT_TRUE(w.write(path_)) << w.what;
        EXPECT_NE(listtest::Bytes(path_), (std::vector<char>{'o', 'l', 'd'})) << w.what;
        EXPECT_FALSE(fs::exists(path_ + ".new")) << w.what;
    }
}

TEST_F(ReplaceFile, TargetThatIsAFolderIsNotReplacedAndNoTemporaryFileStays) {
    fs::create_directory(path_);
    for (const Writer& w : Writers()) {
        EXPECT_FALSE(w.write(path_)) << w.what;
        EXPECT_TRUE(fs::is_directory(path_)) << w.what;
        EXPECT_FALSE(fs::exists(path_ + ".new")) << w.what;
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
            EXPECT_FALSE(fs::exists(path_ + ".new")) << c.what << ", " << w.what;
        }
    }
    // Writable again, the file is replaced.
    EXPECT_TRUE(ReplaceFileContents(path_, "new"));
    EXPECT_EQ(listtest::Bytes(path_), (std::vector<char>{'n', 'e', 'w'}));
}

TEST_F(ReplaceFile, BytesAreWrittenExactly) {
    const std::string bytes("a\0b\r\n", 5);
    ASSERT_TRUE(ReplaceFileContents(path_, bytes));
    EXPECT_EQ(listtest::Bytes(path_), std::vector<char>(bytes.begin(), bytes.end()));
    ASSERT_TRUE(ReplaceFileContents(path_, ""));
    EXPECT_TRUE(listtest::Bytes(path_).empty());
}

}  // namespace
