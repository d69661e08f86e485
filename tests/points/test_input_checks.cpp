// Input checks and file routines: numeric and sign texts, white space, open interval, the
// Retry / Cancel box of file opening, counting data lines (of a file and of a file held with its lines).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/doubles.h"
#include "points/input_checks.h"
#include "faults/stdio_faults.h"

using platform::testing::RecordingCursor;
using platform::testing::TestServices;

namespace {

std::string ScratchFile(const std::string& name, const std::string& bytes) {
    // one folder per run: two runs at once never write each other's files
    auto dir = std::filesystem::temp_directory_path() / ("vornex_input_checks_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto p = dir / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
}

struct NumericCase {
    const char* in;
    bool valid;
    const char* out;
};

TEST(CheckNumericInput, TableOfCases) {
    const NumericCase cases[] = {
        {"", true, "0.0"},
        {" \t\r\n", true, "0.0"},
        {" 12,5 ", true, "12.5"},
        {"1 2,5", true, "12.5"},
        {"-0.5", true, "-0.5"},
        {"+3", true, "+3"},
        {"52.5", true, "52.5"},
        {"-", true, "-"},
        {"+", true, "+"},
        {".", true, "."},
        {",", true, "."},
        {"1.2.3", false, "1.2.3"},
        {"1,2,3", false, "1.2,3"},   // the first comma is rewritten, the second stays
        {"3-", false, "3-"},
        {"--1", false, "--1"},
        {"1e5", false, "1e5"},       // no exponent
        {"1E-5", false, "1E-5"},
        {"12a", false, "12a"},
        {"1,5x", false, "1.5x"},     // the rewrite stays when the check fails
        {"\xB0" "12", false, "\xB0" "12"},
        {"12\xA0", false, "12\xA0"}, // a byte above 127 is no white space
    };
    for (const NumericCase& c : cases) {
        TestServices svc;
        svc.status.soundOn = true;
        std::string t = c.in;
        EXPECT_EQ(CheckNumericInput(t, "Status: bad | Rechtswert"), c.valid) << '"' << c.in << '"';
        EXPECT_EQ(t, c.out) << '"' << c.in << '"';
        if (c.valid) {
            EXPECT_TRUE(svc.status.history.empty());
            EXPECT_TRUE(svc.sound.played.empty());
        } else {
            EXPECT_EQ(svc.status.current, "Status: bad | Rechtswert");
            ASSERT_EQ(svc.sound.played.size(), 1u);
            EXPECT_EQ(svc.sound.played[0], platform::Sound::ID_WAVE_FEHLER2);
        }
    }
}

// Regression: an empty coordinate field was computed as 0 (an easting of 0 in zone 0). A field that
// must hold a value refuses a text without digits with its message; a number passes as it would.
TEST(CheckRequiredNumericInput, EmptyAndDigitlessTextsAreInputErrors) {
    const NumericCase cases[] = {
        {"", false, "0.0"},   {" \t", false, "0.0"}, {"-", false, "-"},        {"+", false, "+"},
        {".", false, "."},    {",", false, "."},     {"12a", false, "12a"},    {" 12,5 ", true, "12.5"},
        {"-0", true, "-0"},   {"0", true, "0"},      {",5", true, ".5"},
    };
    for (const NumericCase& c : cases) {
        TestServices svc;
        svc.status.soundOn = true;
        std::string t = c.in;
        EXPECT_EQ(CheckRequiredNumericInput(t, "Status: bad | Input error East !!!"), c.valid) << '"' << c.in << '"';
        EXPECT_EQ(t, c.out) << '"' << c.in << '"';
        if (c.valid) {
            EXPECT_TRUE(svc.status.history.empty());
        } else {
            EXPECT_EQ(svc.status.current, "Status: bad | Input error East !!!");
            EXPECT_EQ(svc.sound.played.size(), 1u) << '"' << c.in << '"';
        }
    }
}

TEST(MinutesOrSecondsInRange, ZeroToBelowSixty) {
    for (const double v : {0.0, -0.0, 59.0, 59.99999}) EXPECT_TRUE(MinutesOrSecondsInRange(v)) << v;
    for (const double v : {60.0, 75.0, 99.5, -0.5, -1.0, double(NAN)}) EXPECT_FALSE(MinutesOrSecondsInRange(v)) << v;
}

TEST(CheckNumericInput, OverlongTextIsRefusedUntouched) {
    TestServices svc;
    std::string longest(kNumericInputMax, '1');
    EXPECT_TRUE(CheckNumericInput(longest, "m"));
    std::string t(kNumericInputMax + 1, '1');
    EXPECT_FALSE(CheckNumericInput(t, "m"));
    EXPECT_EQ(t.size(), kNumericInputMax + 1);
    EXPECT_EQ(svc.status.current, "m");
}

TEST(CheckNumericInput, BufferFormFitsAndSoundFollowsSwitch) {
    TestServices svc;
    svc.status.soundOn = false;
    char small[4] = "";
    EXPECT_TRUE(CheckNumericInput(small, "m"));
    EXPECT_STREQ(small, "0.0");
    char field[16] = " 7,25 ";
    EXPECT_TRUE(CheckNumericInput(field, "m"));
    EXPECT_STREQ(field, "7.25");
    char bad[8] = "1x";
    EXPECT_FALSE(CheckNumericInput(bad, "m"));
    EXPECT_TRUE(svc.sound.played.empty());  // sound switch off
    EXPECT_EQ(svc.status.current, "m");
}

TEST(CheckSignInput, TableOfCases) {
    const NumericCase cases[] = {
        {"", true, "+"}, {" - ", true, "-"}, {"-12", true, "-"}, {"+", true, "+"},
        {"+x", true, "+"}, {"x", false, "x"}, {"5", false, "5"}, {" 5 -", false, "5-"},
    };
    for (const NumericCase& c : cases) {
        TestServices svc;
        std::string t = c.in;
        EXPECT_EQ(CheckSignInput(t, "Status: bad | Vorzeichen"), c.valid) << '"' << c.in << '"';
        EXPECT_EQ(t, c.out) << '"' << c.in << '"';
        EXPECT_EQ(svc.status.current, c.valid ? "" : "Status: bad | Vorzeichen");
    }
    TestServices svc;
    std::string overlong(kSignInputMax + 1, '-');
    EXPECT_FALSE(CheckSignInput(overlong, "m"));
    char buf[2] = "";
    EXPECT_TRUE(CheckSignInput(buf, "m"));
    EXPECT_STREQ(buf, "+");
}

TEST(StripBlanks, RemovesOnlyWhiteSpace) {
    EXPECT_EQ(StripBlanks(" a\tb\nc\vd\fe\rf "), "abcdef");
    EXPECT_EQ(StripBlanks("\xE4 \xFC"), "\xE4\xFC");
    // at most the first 10002 characters are examined
    std::string longText(kStripBlanksMax + 10, 'x');
    EXPECT_EQ(StripBlanks(longText).size(), kStripBlanksMax);
    char dest[4];
    StripBlanks("a b c d e", dest, sizeof dest);
    EXPECT_STREQ(dest, "abc");
}

TEST(ClampOpen, StaysInsideTheOpenInterval) {
    struct Case {
        double x, max, min, expected;
    } const cases[] = {
        {90, 90, -90, 90 - 1e-10}, {-90, 90, -90, -90 + 1e-10}, {45, 90, -90, 45},
        {400, 360, -360, 360 - 1e-10}, {-360, 360, -360, -360 + 1e-10}, {90 - 5e-11, 90, -90, 90 - 1e-10},
    };
    for (const Case& c : cases) EXPECT_EQ(ClampOpen(c.x, c.max, c.min), c.expected) << c.x;
}

TEST(ShowOpenFileError, TextCaptionButtonsAndAnswer) {
    TestServices svc;
    platform::UiLanguage = 0;
    svc.messages.Expect(platform::IDRETRY, "Fehler");
    EXPECT_EQ(ShowOpenFileError("/tmp/x.ein"), platform::IDRETRY);
    platform::UiLanguage = 1;
    svc.messages.Expect(platform::IDCANCEL, "Error");
    EXPECT_EQ(ShowOpenFileError("/tmp/x.ein"), platform::IDCANCEL);
    const auto& shown = svc.messages.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Fehler beim Öffnen der Datei \n/tmp/x.ein !!!\n");
    EXPECT_EQ(shown[1].text, "Error: Cannot open File \n/tmp/x.ein !!!\n");
    EXPECT_EQ(shown[1].icon, platform::Icon::Error);
    EXPECT_EQ(shown[1].buttons, platform::Buttons::RetryCancel);
    // a long path is cut so that the whole text stays within 255 characters
    svc.messages.Expect(platform::IDCANCEL);
    ShowOpenFileError("/" + std::string(400, 'p'));
    const std::string& t = svc.messages.Shown()[2].text;
    EXPECT_EQ(t.size(), 255u);
    EXPECT_EQ(t.substr(t.size() - 5), " !!!\n");
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

TEST(OpenFileRetry, RetryThenCancel) {
    TestServices svc;
    const std::string path = "/nonexistent-dir-vornex/start.ein";
    svc.messages.Expect(platform::IDRETRY, "Error", path);
    svc.messages.Expect(platform::IDCANCEL, "Error", path);
    std::FILE* f = reinterpret_cast<std::FILE*>(&svc);  // any non-null value
    EXPECT_FALSE(OpenFileRetry(&f, path, "r"));
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(svc.messages.Shown().size(), 2u);  // Retry tried again, Cancel ended
    EXPECT_EQ(svc.cursor.shape, RecordingCursor::Shape::Arrow);
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

TEST(OpenFileRetry, OpensWithoutBox) {
    TestServices svc;
    const std::string path = ScratchFile("there.ein", "x\n");
    for (const char* mode : {"r", "rb", "a", "a+"}) {
        std::FILE* f = nullptr;
        EXPECT_TRUE(OpenFileRetry(&f, path, mode)) << mode;
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    EXPECT_TRUE(svc.messages.Shown().empty());
}

TEST(OpenFileRetry, RetrySucceedsOnceTheFileExists) {
    TestServices svc;
    const std::string path = ScratchFile("appears.ein", "");
    std::filesystem::remove(path);
    // The box answers Retry; while it is "shown" the user restores the file.
    struct RestoringMessages final : platform::MessageBoxes {
        std::string path;
        int boxes = 0;
        int Show(const std::string&, const std::string&, platform::Icon, platform::Buttons) override {
            ++boxes;
            if (boxes == 2) std::ofstream(path) << "p1 1 2 3\n";
            return platform::IDRETRY;
        }
    } restoring;
    restoring.path = path;
    platform::Services s = platform::Current();
    s.messages = &restoring;
    platform::Install(s);
    std::FILE* f = nullptr;
    EXPECT_TRUE(OpenFileRetry(&f, path, "r"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(restoring.boxes, 2);
    std::fclose(f);
}

TEST(OpenFileRetry, LeavesOtherStreamsOpen) {
    // A failed attempt must not close a stream the caller holds (the target file of a running
    // file transformation).
    TestServices svc;
    const std::string held = ScratchFile("held.aus", "");
    std::FILE* out = std::fopen(held.c_str(), "w");
    ASSERT_NE(out, nullptr);
    svc.messages.Expect(platform::IDCANCEL);
    std::FILE* f = nullptr;
    EXPECT_FALSE(OpenFileRetry(&f, "/nonexistent-dir-vornex/x.ein", "r"));
    EXPECT_GT(std::fputs("p1 1 2 3\n", out), 0);
    EXPECT_EQ(std::fclose(out), 0);
    std::ifstream in(held);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "p1 1 2 3");
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

TEST(CountDataLines, LfCrLfLongLinesAndMissingFile) {
    struct Case {
        const char* name;
        std::string bytes;
        int expected;
    };
    const Case cases[] = {
        {"three lines, one empty", "a\n\nb\n", 2},
        {"CR LF", "a\r\n\r\nb\r\n", 2},
        {"comment lines count", "# head\r\np1 1 2\r\n", 2},
        {"last line without line end", "a\nbc", 2},
        {"last line of one character, no line end", "a\nb", 1},
        {"empty file", "", 0},
        {"only line ends", "\n\r\n\n", 0},
        {"line of 300 characters is two pieces", std::string(300, 'x') + "\n", 2},
        {"line of 255 characters: the line feed is a piece of its own", std::string(255, 'x') + "\n", 1},
        {"line of 254 characters", std::string(254, 'x') + "\r\n", 1},
    };
    for (const Case& c : cases) {
        TestServices svc;
        EXPECT_EQ(CountDataLines(ScratchFile("count.txt", c.bytes)), c.expected) << c.name;
        platform::TextLines held;
        ASSERT_TRUE(held.Assign(c.bytes));
        EXPECT_EQ(CountDataLines(held), c.expected) << c.name << " (held)";
        EXPECT_EQ(svc.cursor.history.front(), RecordingCursor::Shape::Hourglass) << c.name;
        EXPECT_EQ(svc.cursor.shape, RecordingCursor::Shape::Default) << c.name;
        EXPECT_EQ(svc.ExpectNoUnexpected(), "") << c.name;
    }
    TestServices svc;
    svc.messages.Expect(platform::IDCANCEL, "Error", "/nonexistent-dir-vornex/none.txt");
    EXPECT_EQ(CountDataLines("/nonexistent-dir-vornex/none.txt"), -1);
    EXPECT_EQ(svc.messages.Shown().size(), 1u);
    EXPECT_EQ(svc.cursor.shape, RecordingCursor::Shape::Default);
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

// A read error in the middle of the file (EIO: a failing drive, a lost share) used to end the count
// quietly, so that the first part of the file passed for all of it.
TEST(CountDataLines, ReadErrorIsNoEndOfTheFile) {
    std::string text;
    for (int i = 0; i < 20000; ++i) text += "P" + std::to_string(i) + " 3512345.678 5712345.678 1\n";
    const std::string path = ScratchFile("eio.txt", text);
    for (const long after : {0L, 70000L, static_cast<long>(text.size()) - 3}) {
        TestServices svc;
        svc.messages.Expect(platform::IDOK, "Error", "Error: Cannot read File \n" + path);
        StdioFaultArm(path.c_str(), kStdioFaultRead, after, EIO);
        EXPECT_EQ(CountDataLines(path), -1) << "after " << after;
        StdioFaultDisarm();
        EXPECT_EQ(StdioFaultStreamsOpened(), 1);
        EXPECT_EQ(svc.cursor.shape, RecordingCursor::Shape::Default);
        EXPECT_EQ(svc.ExpectNoUnexpected(), "");
    }
    TestServices svc;
    EXPECT_EQ(CountDataLines(path), 20000);
}

TEST(CountDataLines, RetryIsHonoured) {
    // The box offers Retry: choosing it after the file has appeared counts the file.
    const std::string path = ScratchFile("later.txt", "");
    std::filesystem::remove(path);
    struct Creating final : platform::MessageBoxes {
        std::string path;
        int Show(const std::string&, const std::string&, platform::Icon, platform::Buttons) override {
            std::ofstream(path) << "a\nb\n";
            return platform::IDRETRY;
        }
    } creating;
    creating.path = path;
    TestServices svc;
    platform::Services s = platform::Current();
    s.messages = &creating;
    platform::Install(s);
    EXPECT_EQ(CountDataLines(path), 2);
}

}  // namespace

namespace {

// The count as a text stream of 255-character pieces gives it, one character at a time: the
// reference for the block-wise count.
int PiecesOneByOne(const std::string& bytes) {
    int count = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::string piece;
        while (piece.size() < 255 && i < bytes.size()) {
            char c = bytes[i++];
            if (c == '\r' && i < bytes.size() && bytes[i] == '\n') c = bytes[i++];
            piece += c;
            if (c == '\n') break;
        }
        if (piece.size() > 1) ++count;
    }
    return count;
}

// The bytes of a case for a failure message: line ends shown, long runs shortened.
std::string Printable(const std::string& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::size_t run = 1;
        while (i + run < bytes.size() && bytes[i + run] == bytes[i]) ++run;
        const std::string c = bytes[i] == '\r' ? "\\r" : bytes[i] == '\n' ? "\\n" : std::string(1, bytes[i]);
        if (run > 3) {
            out += c + "{" + std::to_string(run) + "}";
            i += run - 1;
        } else {
            out += c;
        }
    }
    return '"' + out + '"';
}

TEST(CountDataLines, FilesOfShortLinesAsPiecesOneByOne) {
    // Files whose lines are all shorter than a piece are counted from the lengths of their lines:
    // empty lines of every kind, a last line of one character, lines of 253 characters (the longest
    // counted that way) and of 254 (counted piece by piece).
    const std::string l253(253, 'x'), l254(254, 'y');
    const std::string cases[] = {
        "",        "\n",      "\r\n",     "x",       "\r",         "x\n",      "\r\r\n",      "ab\r",
        "\n\n\r\nx", "a\r\n\nb", "\r\n\r\n", "ab\r\nc\r", l253 + "\r\n" + l253, l253 + "\n\r\n", l254 + "\r\n" + l254,
        l253.substr(1) + "\r\r\n" + "z",
    };
    for (const std::string& bytes : cases) {
        TestServices svc;
        platform::TextLines held;
        ASSERT_TRUE(held.Assign(bytes));
        EXPECT_EQ(CountDataLines(held), PiecesOneByOne(bytes)) << Printable(bytes);
        EXPECT_EQ(CountDataLines(ScratchFile("short.txt", bytes)), PiecesOneByOne(bytes)) << Printable(bytes);
    }
}

TEST(CountDataLines, AnyMixOfLineEndsAndLengthsAsPiecesOneByOne) {
    // lines of every length around the piece size, CR LF, lone CRs, CRs before a block's end
    unsigned long long x = 5;
    for (int file = 0; file < 40; ++file) {
        std::string bytes;
        const std::size_t size = file < 20 ? 1000 : 200000;  // the large ones span several blocks
        while (bytes.size() < size) {
            x = x * 6364136223846793005ULL + 1442695040888963407ULL;
            const int kind = static_cast<int>((x >> 60) % 8);
            const std::size_t len = kind == 0 ? 253 + (x >> 20) % 5 : kind == 1 ? 510 + (x >> 20) % 3 : (x >> 20) % 40;
            bytes += std::string(len, 'x');
            switch ((x >> 40) % 5) {
            case 0: bytes += "\r\n"; break;
            case 1: bytes += "\r"; break;
            case 2: bytes += "\r\r\n"; break;
            default: bytes += "\n"; break;
            }
        }
        if (file % 3 == 0) bytes.pop_back();  // a last line without its line end
        TestServices svc;
        EXPECT_EQ(CountDataLines(ScratchFile("mix.txt", bytes)), PiecesOneByOne(bytes)) << file;
        platform::TextLines held;
        ASSERT_TRUE(held.Assign(bytes));
        EXPECT_EQ(CountDataLines(held), PiecesOneByOne(bytes)) << file << " (held)";
    }
}

}  // namespace
