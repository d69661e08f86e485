// The cut back of a file after a failed append: the file gets its length from before the append
// again, and a length that was not known or a file that did not grow is left as it stands.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/appended_file.h"
#include "support/file_bytes.h"

namespace {

namespace fs = std::filesystem;

TEST(AppendedFile, FailedAppendIsTakenBackToTheLengthBefore) {
    const fs::path dir = fs::temp_directory_path() / ("vornex_appended_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "points.txt").string();
    const std::string before = "P1  3512345.678  5712345.678\r\n";
    const std::string part = "P2  35123";
    const struct {
        const char* what;
        std::string bytes;      // the file after the append
        long long lengthBefore; // as told before the append
        std::string after;
    } cases[] = {
        {"a part of a line appended", before + part, static_cast<long long>(before.size()), before},
        {"an empty file grown", part, 0, ""},
        {"nothing appended", before, static_cast<long long>(before.size()), before},
        {"length not known before", before + part, -1, before + part},
        {"file shorter than before", part, static_cast<long long>(before.size()), part},
    };
    for (const auto& c : cases) {
        testfiles::WriteAll(path, c.bytes);
        EXPECT_EQ(platform::FileLength(path), static_cast<long long>(c.bytes.size())) << c.what;
        EXPECT_TRUE(platform::TakeBackAppend(path, c.lengthBefore)) << c.what;
        EXPECT_EQ(testfiles::ReadAll(path), c.after) << c.what;
    }
    EXPECT_EQ(platform::FileLength((dir / "none.txt").string()), -1);
    EXPECT_TRUE(platform::TakeBackAppend((dir / "none.txt").string(), 0));
    EXPECT_FALSE(fs::exists(dir / "none.txt"));
    fs::remove_all(dir);
}

}  // namespace
