// A text file held with its lines: the lines are those the line reader gives (LF, CR LF, a CR at the
// very end, a last line without line end), found in blocks of any size, and the file's bytes stay as
// they were read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/text_files.h"

namespace {

std::string ScratchFile(const std::string& name, const std::string& bytes) {
    auto dir = std::filesystem::temp_directory_path() / ("vornex_text_lines_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto p = dir / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
}

// The reference: the lines platform::ReadLine reads from the same bytes.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::string line;
    while (f && platform::ReadLine(f, line)) lines.push_back(line);
    if (f) std::fclose(f);
    return lines;
}

void ExpectLines(const platform::TextLines& t, const std::vector<std::string>& expected, const std::string& what) {
    ASSERT_EQ(t.LineCount(), expected.size()) << what;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(t.Line(i), expected[i]) << what << ", line " << i;
        longest = std::max(longest, expected[i].size());
    }
    EXPECT_EQ(t.LongestLine(), longest) << what;
}

TEST(TextLines, LinesAsTheLineReaderGivesThem) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"empty file", "", {}},
        {"one line feed", "\n", {""}},
        {"LF", "a\nbb\n", {"a", "bb"}},
        {"CR LF and an empty line", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"last line without line end", "a\nlast", {"a", "last"}},
        {"CR at the very end", "a\nb\r", {"a", "b"}},
        {"a CR inside a line stays", "a\rb\n", {"a\rb"}},
        {"two CRs before the LF: one goes", "a\r\r\n", {"a\r"}},
        {"Windows-1252 bytes and a NUL", std::string("\xE4\x80\x81 x\0y\n", 8), {std::string("\xE4\x80\x81 x\0y", 7)}},
        {"line feeds on both sides of sixteen-byte steps",
         std::string(15, 'x') + "\n" + std::string(16, 'y') + "\n\n" + std::string(31, 'z'),
         {std::string(15, 'x'), std::string(16, 'y'), "", std::string(31, 'z')}},
    };
    for (const Case& c : cases) {
        const std::string path = ScratchFile("case.txt", c.bytes);
        EXPECT_EQ(ReadLines(path), c.lines) << c.name;
        platform::TextLines t;
        ASSERT_TRUE(t.Load(path)) << c.name;
        ExpectLines(t, c.lines, c.name);
        platform::TextLines m;
        ASSERT_TRUE(m.Assign(c.bytes)) << c.name;
        ExpectLines(m, c.lines, std::string(c.name) + " (in memory)");
    }
}

TEST(TextLines, AnyMixOfLineEndsOverSeveralBlocks) {
    unsigned long long x = 11;
    platform::TextLines t;  // one object for every file: the memory of the one before serves again
    for (int file = 0; file < 12; ++file) {
        std::string bytes;
        const std::size_t size = file < 6 ? 3000 : 3000000;  // the large ones span several read blocks
        while (bytes.size() < size) {
            x = x * 6364136223846793005ULL + 1442695040888963407ULL;
            bytes += std::string((x >> 20) % (file % 2 ? 300 : 45), static_cast<char>('a' + (x >> 50) % 26));
            switch ((x >> 40) % 5) {
            case 0: bytes += "\r\n"; break;
            case 1: bytes += "\r"; break;
            case 2: bytes += "\t\n"; break;
            default: bytes += "\n"; break;
            }
        }
        if (file % 3 == 0) bytes.pop_back();
        const std::string path = ScratchFile("mix.txt", bytes);
        ASSERT_TRUE(t.Load(path)) << file;
        ExpectLines(t, ReadLines(path), "file " + std::to_string(file));
        // the stored lines with their line ends are the file
        std::string whole;
        for (std::size_t i = 0; i < t.LineCount(); ++i) whole += t.RawLine(i);
        EXPECT_EQ(whole, bytes) << file;
    }
}

TEST(TextLines, SearchedInPartsAsInOne) {
    // Two to nine parts, whose borders fall anywhere: between CR and LF, on a line feed, inside a long
    // line or a run of empty lines, at the very end.
    auto times = [](const std::string& s, int n) {
        std::string r;
        for (int i = 0; i < n; ++i) r += s;
        return r;
    };
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"a single byte", "x"},
        {"a single line feed", "\n"},
        {"CR LF only", times("\r\n", 40)},
        {"line feeds only", std::string(50, '\n')},
        {"one line without line end", std::string(97, 'x')},
        {"lone CRs, the last at the very end", times("ab\r", 30)},
        {"long and empty lines, CR LF, a last line without line end",
         std::string(40, 'a') + "\r\n\r\n\n" + std::string(3, 'b') + "\r\r\n" + std::string(61, 'c') + "\nend"},
    };
    for (const Case& c : cases) {
        const std::string path = ScratchFile("parts.txt", c.bytes);
        const std::vector<std::string> expected = ReadLines(path);
        for (unsigned parts = 2; parts <= 9; ++parts) {
            const std::string what = std::string(c.name) + ", " + std::to_string(parts) + " parts";
            platform::TextLines held, read;
            ASSERT_TRUE(held.Assign(c.bytes, parts)) << what;
            ExpectLines(held, expected, what + " (in memory)");
            ASSERT_TRUE(read.Load(path, parts)) << what;
            ExpectLines(read, expected, what);
            std::string whole;
            for (std::size_t i = 0; i < read.LineCount(); ++i) whole += read.RawLine(i);
            EXPECT_EQ(whole, c.bytes) << what;
        }
    }

    // a file large enough for the parts its size chooses, and the same in six parts
    unsigned long long x = 3;
    std::string bytes;
    while (bytes.size() < 9000000) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        bytes += std::string((x >> 20) % 70, static_cast<char>('a' + (x >> 50) % 26));
        bytes += (x >> 40) % 3 == 0 ? "\r\n" : (x >> 40) % 3 == 1 ? "\n" : "\r";
    }
    const std::string path = ScratchFile("large.txt", bytes);
    const std::vector<std::string> expected = ReadLines(path);
    platform::TextLines t;
    for (unsigned parts : {0u, 6u}) {
        ASSERT_TRUE(t.Load(path, parts)) << parts;
        ExpectLines(t, expected, "large file, parts " + std::to_string(parts));
        EXPECT_EQ(t.RawLength(t.LineCount() - 1), t.RawLine(t.LineCount() - 1).size());
    }
}

TEST(TextLines, AFileThatCannotBeReadHoldsNothing) {
    platform::TextLines t;
    ASSERT_TRUE(t.Assign("a\nb\n"));
    EXPECT_FALSE(t.Load("/nonexistent-dir-vornex/none.txt"));
    EXPECT_EQ(t.LineCount(), 0u);
    EXPECT_EQ(t.LongestLine(), 0u);
    // a folder opens but does not read
    ASSERT_TRUE(t.Assign("a\n"));
    EXPECT_FALSE(t.Load(std::filesystem::temp_directory_path().string()));
    EXPECT_EQ(t.LineCount(), 0u);
}

TEST(TextLines, TheBytesStayAsTheyWereRead) {
    const std::string path = ScratchFile("kept.txt", "first\nsecond\n");
    platform::TextLines t;
    ASSERT_TRUE(t.Load(path));
    ScratchFile("kept.txt", "other\n");
    ASSERT_EQ(t.LineCount(), 2u);
    EXPECT_EQ(t.Line(1), "second");
}

TEST(Cp1252CodePoint, DefinedAndUndefinedBytes) {
    EXPECT_EQ(platform::Cp1252CodePoint('A'), U'A');
    EXPECT_EQ(platform::Cp1252CodePoint(0x80), U'\u20AC');
    EXPECT_EQ(platform::Cp1252CodePoint(0x81), U'\uFFFD');
    EXPECT_EQ(platform::Cp1252CodePoint(0x9F), U'\u0178');
    EXPECT_EQ(platform::Cp1252CodePoint(0xE4), U'\u00E4');
    // every byte as the text conversion gives it
    for (int c = 0; c < 256; ++c) {
        const char32_t cp = platform::Cp1252CodePoint(static_cast<unsigned char>(c));
        std::string utf8;
        if (cp < 0x80) {
            utf8 += static_cast<char>(cp);
        } else if (cp < 0x800) {
            utf8 += static_cast<char>(0xC0 | (cp >> 6));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (cp >> 12));
            utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (cp & 0x3F));
        }
        EXPECT_EQ(platform::Cp1252ToUtf8(std::string(1, static_cast<char>(c))), utf8) << c;
    }
}

// A path in a message reads as the file system names it: UTF-8 names unchanged (not read again as
// Windows-1252, which showed "Müller.ein" as "MÃ¼ller.ein"), stray bytes as U+FFFD.
TEST(PathForMessage, FileSystemNamesAsTheyAre) {
    const struct {
        const char* name;
        std::string path, shown;
    } cases[] = {
        {"ASCII", "/home/p/NoName.ein", "/home/p/NoName.ein"},
        {"umlaut", "/home/p/M\xC3\xBCller.ein", "/home/p/M\xC3\xBCller.ein"},
        {"euro and CJK", "/d/\xE2\x82\xAC-\xE6\xB8\xAC.txt", "/d/\xE2\x82\xAC-\xE6\xB8\xAC.txt"},
        {"four bytes", "/d/\xF0\x9F\x93\x8D", "/d/\xF0\x9F\x93\x8D"},
        {"Latin-1 byte", "/d/M\xFCller", "/d/M\xEF\xBF\xBDller"},
        {"overlong slash", "/d/\xC0\xAF", "/d/\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate", "/d/\xED\xA0\x80", "/d/\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"cut at the end", "/d/M\xC3", "/d/M\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::PathForMessage(c.path), c.shown) << c.name;
}

}  // namespace
