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

// Regression: the clipboard reader took "nan", "inf", hexadecimal forms and overflowing exponents
// through the C library, unlike the point-file readers. A field that is not a number is not read,
// and neither are the fields after it (they keep their values).
TEST(ClipboardLine, NonNumbersAreNotRead) {
    const struct {
        ClipboardPanel panel;
        const char* line;
        double first, second, height;  // XYZ: X Y Z; geographic: longitude, latitude, height
    } cases[] = {
        {ClipboardPanel::XYZ, "P nan 20 30", 1, 2, 3},
        {ClipboardPanel::XYZ, "P 10 INF 30", 10, 2, 3},
        {ClipboardPanel::XYZ, "P 10 20 -infinity", 10, 20, 3},
        {ClipboardPanel::XYZ, "P 0x1p3 20 30", 1, 2, 3},
        {ClipboardPanel::XYZ, "P 1e999 20 30", 1, 2, 3},
        {ClipboardPanel::XYZ, "P 10 20 30x", 10, 20, 3},
        {ClipboardPanel::XYZ, "P 1.5e3 -2E-1 +30.", 1500, -0.2, 30},
        {ClipboardPanel::EllDez, "P nan(0) 52.5 40", 10.25, 50.5, 100},
        {ClipboardPanel::EllDez, "P 13.25 52.5 0x28", 13.25, 52.5, 100},
        // an angle takes the parts read over its own; the seconds of 10.25 and 50.5 are 0
        {ClipboardPanel::EllDMS, "P 13 15 inf  52 30 0.0  40", 13.25, 50.5, 100},
        {ClipboardPanel::EllDMS, "P 13 15 0.0  52 30 0x0  40", 13.25, 52.5, 100},
        {ClipboardPanel::EllDMS, "P 13 20.5 0.0  52 30 0.0  40", 13.25, 50.5, 100},  // minutes: whole
        {ClipboardPanel::EllDMS, "P 13 15 0.0  52 30 0.0  40", 13.25, 52.5, 40},
    };
    for (const auto& c : cases) {
        SystemState s = Start();
        ReadClipboardLine(c.line, c.panel, &s);
        const bool geo = c.panel != ClipboardPanel::XYZ;
        const PointRecord p = geo ? s.GeoPoint : s.XYZPoint;
        EXPECT_STREQ(p.name, "P") << c.line;
        EXPECT_DOUBLE_EQ(geo ? p.y : p.x, c.first) << c.line;
        EXPECT_DOUBLE_EQ(geo ? p.x : p.y, c.second) << c.line;
        EXPECT_DOUBLE_EQ(p.z, c.height) << c.line;
    }
}

}  // namespace
