// Files of identical points: one record per line of any length, names cut as the point files cut
// them, fields that are not numbers keep the previous record's values.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "estimation/xyz_point_file.h"

namespace {

std::vector<PointRecord> Read(const std::string& bytes) {
    std::FILE* f = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r");
    std::vector<PointRecord> pts;
    EXPECT_TRUE(ReadXyzPointFile(f, &pts));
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
    // The last line has no line end; "P2" with its line end is too short and skipped.
    const auto pts = Read("P1 1 2 3\r\nPT22\nP2\n\nP3 4.5 5.5 6.5");
    ASSERT_EQ(pts.size(), 3u);
    ExpectPoint(pts[0], "P1", 1, 2, 3);
    ExpectPoint(pts[1], "PT22", 1, 2, 3);  // a name alone repeats the previous coordinates
    ExpectPoint(pts[2], "P3", 4.5, 5.5, 6.5);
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

// Regression: "nan", "inf" and hexadecimal forms were taken as numbers. A field that is not a
// number cannot be read: it and the fields after it keep the previous record's values.
TEST(XyzPointFile, NonNumbersAreNotRead) {
    const struct {
        const char* line;
        double x, y, z;
    } cases[] = {
        {"Q nan 20 30", 1, 2, 3},      {"Q 10 inf 30", 10, 2, 3},  {"Q 10 20 -infinity", 10, 20, 3},
        {"Q 0x1p3 20 30", 1, 2, 3},    {"Q 10 20 0X10", 10, 20, 3}, {"Q 1e999 20 30", 1, 2, 3},
        {"Q 10 20 NAN(1)", 10, 20, 3}, {"Q 1.5e3 -2E-1 +30.", 1500, -0.2, 30},
    };
    for (const auto& c : cases) {
        const auto pts = Read(std::string("P1 1 2 3\n") + c.line + "\n");
        ASSERT_EQ(pts.size(), 2u) << c.line;
        ExpectPoint(pts[1], "Q", c.x, c.y, c.z);
    }
}

}  // namespace
