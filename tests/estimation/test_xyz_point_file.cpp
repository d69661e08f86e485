// Files of identical points: one record per line of any length, names cut as the point files cut
// them; a line with a coordinate missing or not a number is no point and is reported.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "estimation/xyz_point_file.h"

namespace {

std::vector<PointRecord> Read(const std::string& bytes, XyzReadReport* report = nullptr) {
    std::FILE* f = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r");
    std::vector<PointRecord> pts;
    EXPECT_TRUE(ReadXyzPointFile(f, &pts, report));
    std::fclose(f);
    return pts;
}

std::string NameOf(const PointRecord& p) { return std::string(p.name, ::strnlen(p.name, sizeof p.name)); }

void ExpectPoint(const PointRecord& p, const std::string& name, double x, double y, double z) {
    EXPECT_EQ(NameOf(p), name);
    EXPECT_EQ(double(p.x), x) << name;
    EXPECT_EQ(double(p.y), y) << name;
    EXPECT_EQ(double(p.z), z) << name;
}

TEST(XyzPointFile, ReadingRules) {
    // The last line has no line end; "P2" with its line end is too short, white space alone and a
    // comment are no data: all three are skipped without a word.
    XyzReadReport report;
    const auto pts = Read("P1 1 2 3\r\nP2\n\n      \r\n# X Y Z\nP3 4.5 5.5 6.5 extra", &report);
    ASSERT_EQ(pts.size(), 2u);
    ExpectPoint(pts[0], "P1", 1, 2, 3);
    ExpectPoint(pts[1], "P3", 4.5, 5.5, 6.5);
    EXPECT_EQ(report.refusedCount, 0);
}

// Regression: a line whose Y or Z could not be read took them from the previous record, and a name
// alone repeated the previous coordinates, so a damaged line became a wrong identical point. Such a
// line makes no record and is reported with its number and text.
TEST(XyzPointFile, LineWithoutThreeCoordinatesIsRefused) {
    const struct {
        const char* line;
        bool missing;  // fewer than three coordinates (else a field that is not a number)
    } cases[] = {
        {"PT22\r\n", true},          {"PT22 \n", true},          {"Q 10 20\n", true},
        {"Q 10\r\n", true},          {"Q 10 2O 30\n", false},    {"Q 10 20 3,5\n", false},
        {"Q nan 20 30\n", false},     {"Q 10 inf 30\n", false},   {"Q 10 20 -infinity\n", false},
        {"Q 0x1p3 20 30\n", false},   {"Q 10 20 0X10\n", false},  {"Q 1e999 20 30\n", false},
        {"Q 10 20 NAN(1)\n", false},
    };
    for (const auto& c : cases) {
        XyzReadReport report;
        const auto pts = Read(std::string("P1 1 2 3\n") + c.line + "P2 4 5 6\n", &report);
        ASSERT_EQ(pts.size(), 2u) << c.line;
        ExpectPoint(pts[0], "P1", 1, 2, 3);
        ExpectPoint(pts[1], "P2", 4, 5, 6);
        ASSERT_EQ(report.refusedCount, 1) << c.line;
        ASSERT_EQ(report.refused.size(), 1u);
        EXPECT_EQ(report.refused[0].lineNumber, 2);
        std::string text = c.line;
        while (text.back() == '\n' || text.back() == '\r') text.pop_back();
        EXPECT_EQ(report.refused[0].text, text);
        EXPECT_EQ(report.refused[0].missing, c.missing) << c.line;
    }
    // Numbers in every accepted form.
    const auto pts = Read("Q 1.5e3 -2E-1 +30.\n");
    ASSERT_EQ(pts.size(), 1u);
    ExpectPoint(pts[0], "Q", 1500, -0.2, 30);
}

// Many damaged lines: all are counted, the first ten kept with their text cut at 200 bytes.
TEST(XyzPointFile, RefusedLinesAreCountedAndCut) {
    std::string bytes;
    for (int i = 0; i < 25; ++i) bytes += "BAD" + std::to_string(i) + " 1 2 " + std::string(300, 'x') + "\n";
    XyzReadReport report;
    EXPECT_TRUE(Read(bytes + "OK 1 2 3\n", &report).size() == 1);
    EXPECT_EQ(report.refusedCount, 25);
    ASSERT_EQ(report.refused.size(), kXyzRefusalsKept);
    EXPECT_EQ(report.refused[9].lineNumber, 10);
    EXPECT_EQ(report.refused[9].text.size(), kXyzRefusedTextMax);
    EXPECT_EQ(report.refused[9].text.substr(0, 10), "BAD9 1 2 x");
}

// Regression: a line longer than 199 characters was split into a phantom point and a point with
// another point's coordinates.
TEST(XyzPointFile, LongLineIsOneRecord) {
    const std::string wide = "P9" + std::string(150, ' ') + "3987654.321" + std::string(60, ' ') + "987654.321 " +
                             std::string(40, '\t') + "4876543.210\n";
    ASSERT_GT(wide.size(), 199u);
    const auto pts = Read("P1 1 2 3\n" + wide + "P2 4 5 6\n");
    ASSERT_EQ(pts.size(), 3u);
    ExpectPoint(pts[1], "P9", 3987654.321, 987654.321, 4876543.210);
    ExpectPoint(pts[2], "P2", 4, 5, 6);
}

// Regression: a name longer than 99 characters took the previous record's coordinates (the rest of
// the name was read as the first number). The name is cut at 99 characters, as in the point files.
TEST(XyzPointFile, OverlongNameIsCut) {
    const std::string name(120, 'N');
    const auto pts = Read("P1 1 2 3\n" + name + " 7 8 9\n" + std::string(260, 'M') + " 10 11 12\n");
    ASSERT_EQ(pts.size(), 3u);
    ExpectPoint(pts[1], name.substr(0, 99), 7, 8, 9);
    ExpectPoint(pts[2], std::string(99, 'M'), 10, 11, 12);
}

}  // namespace
