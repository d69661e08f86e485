// Clipboard lines read into the start point: numbers are read by the point lines' number reader,
// so that what a point file refuses is not taken from the clipboard either.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "points/clipboard_line.h"

namespace {

SystemState Start() {
    SystemState s{};
    std::strcpy(s.XYZPoint.name, "OLD");
    s.XYZPoint.x = 1, s.XYZPoint.y = 2, s.XYZPoint.z = 3;
    std::strcpy(s.GeoPoint.name, "OLD");
    s.GeoPoint.x = 50.5, s.GeoPoint.y = 10.25, s.GeoPoint.z = 100;  // latitude, longitude, height
    return s;
}

// A line is taken whole or not at all. Regressions: the reader took "nan", "inf", hexadecimal forms
// and overflowing exponents through the C library, unlike the point-file readers; and it stopped at
// the first field it could not read, so that "PASTE2 3477300,5 5553800,25 151,5" gave the name PASTE2
// with the previous point's coordinates. Decimal commas are read as every numeric field reads them;
// any other text leaves the point exactly as it was.
TEST(ClipboardLine, WholePointOrNothing) {
    const struct {
        ClipboardPanel panel;
        const char* line;
        bool taken;
        double first, second, height;  // XYZ, GK: x y z; geographic: longitude, latitude, height
    } cases[] = {
        {ClipboardPanel::GK, "PASTE2 3477300,5 5553800,25 151,5", true, 3477300.5, 5553800.25, 151.5},
        {ClipboardPanel::UTM, "U1\t32512345.6785 5712345.6785 -1.5\r\n", true, 32512345.6785, 5712345.6785, -1.5},
        {ClipboardPanel::XYZ, "P 1.5e3 -2E-1 +30.", true, 1500, -0.2, 30},
        {ClipboardPanel::XYZ, "P 1,5e3 -0,25 30", true, 1500, -0.25, 30},
        {ClipboardPanel::EllDez, "P 13,25 52,5 40", true, 13.25, 52.5, 40},
        {ClipboardPanel::EllDMS, "P 13 15 0.0  52 30 0.0  40", true, 13.25, 52.5, 40},
        {ClipboardPanel::EllDMS, "P -0 30 0,0  52 30 59,5  40", true, -0.5, 52.5 + 59.5 / 3600, 40},
        {ClipboardPanel::GK, "Garbage text: the same", false, 0, 0, 0},
        {ClipboardPanel::GK, "PASTE2 3477300,5,1 5553800,25 151,5", false, 0, 0, 0},  // two decimal signs
        {ClipboardPanel::GK, "P 3477300.5 5553800.25", false, 0, 0, 0},                // no height
        {ClipboardPanel::GK, "P 3477300.5 5553800.25 1 2", false, 0, 0, 0},            // more than a point
        {ClipboardPanel::GK, "Punkt 7 3512345 5712345 10", false, 0, 0, 0},           // a name with a blank
        {ClipboardPanel::GK, "P", false, 0, 0, 0},
        {ClipboardPanel::XYZ, "P nan 20 30", false, 0, 0, 0},
        {ClipboardPanel::XYZ, "P 10 INF 30", false, 0, 0, 0},
        {ClipboardPanel::XYZ, "P 10 20 -infinity", false, 0, 0, 0},
        {ClipboardPanel::XYZ, "P 0x1p3 20 30", false, 0, 0, 0},
        {ClipboardPanel::XYZ, "P 1e999 20 30", false, 0, 0, 0},
        {ClipboardPanel::XYZ, "P 10 20 30x", false, 0, 0, 0},
        {ClipboardPanel::EllDez, "P nan(0) 52.5 40", false, 0, 0, 0},
        {ClipboardPanel::EllDez, "P 13.25 52.5 0x28", false, 0, 0, 0},
        {ClipboardPanel::EllDMS, "P 13 15 inf  52 30 0.0  40", false, 0, 0, 0},
        {ClipboardPanel::EllDMS, "P 13 15 0.0  52 30 0x0  40", false, 0, 0, 0},
        {ClipboardPanel::EllDMS, "P 13 20.5 0.0  52 30 0.0  40", false, 0, 0, 0},  // minutes: whole
        {ClipboardPanel::EllDMS, "P 8 75 99.5  52 30 0.0  40", false, 0, 0, 0},    // no 9 16 39.5
        {ClipboardPanel::EllDMS, "P 8 15 60  52 30 0.0  40", false, 0, 0, 0},
        {ClipboardPanel::EllDMS, "P 8 -15 0  52 30 0.0  40", false, 0, 0, 0},
        {ClipboardPanel::EllDMS, "P 8 15 -0,5  52 30 0.0  40", false, 0, 0, 0},
        {ClipboardPanel::EllDMS, "D -9 15", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SystemState s = Start();
        std::strcpy(s.GKPoint.name, "OLD");
        s.GKPoint.x = 7, s.GKPoint.y = 8, s.GKPoint.z = 9;
        s.UTMPoint = s.GKPoint;
        const SystemState before = s;
        EXPECT_EQ(ReadClipboardLine(c.line, c.panel, &s), c.taken) << c.line;
        if (!c.taken) {
            EXPECT_EQ(std::memcmp(&before, &s, sizeof s), 0) << c.line;
            continue;
        }
        const bool geo = c.panel == ClipboardPanel::EllDez || c.panel == ClipboardPanel::EllDMS;
        const PointRecord p = geo ? s.GeoPoint : c.panel == ClipboardPanel::XYZ ? s.XYZPoint
                                              : c.panel == ClipboardPanel::GK   ? s.GKPoint
                                                                                : s.UTMPoint;
        EXPECT_STRNE(p.name, "OLD") << c.line;
        EXPECT_NEAR(geo ? p.y : p.x, c.first, 1e-12) << c.line;
        EXPECT_NEAR(geo ? p.x : p.y, c.second, 1e-12) << c.line;
        EXPECT_DOUBLE_EQ(p.z, c.height) << c.line;
    }
}

// What the target side copies reads back as the same point, -0 degrees included.
TEST(ClipboardLine, CopiedLinesReadBack) {
    SystemState t{};
    std::strcpy(t.GeoPoint.name, "T");
    for (const double lon : {-7.5, -0.5, -0.0, 0.5, 151.2152967}) {
        t.GeoPoint.x = -33.8567844, t.GeoPoint.y = lon, t.GeoPoint.z = 58.1234;
        const std::string line = ClipboardLine(t, ClipboardPanel::EllDMS);
        EXPECT_EQ(line.find("-0.0"), std::string::npos) << line;  // no minus on the seconds
        SystemState s = Start();
        ASSERT_TRUE(ReadClipboardLine(line, ClipboardPanel::EllDMS, &s)) << line;
        EXPECT_NEAR(s.GeoPoint.y, lon, 1e-8) << line;
        EXPECT_NEAR(s.GeoPoint.x, -33.8567844, 1e-8) << line;
        EXPECT_NEAR(s.GeoPoint.z, 58.1234, 1e-12) << line;
    }
}

}  // namespace
