// Point lines: the exact layouts the writers produce per coordinate type, data format and axis
// order, and what the parsers read back from them and from hand-written lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/testing/doubles.h"
#include "points/point_lines.h"

using platform::testing::TestServices;

namespace {

// What one writer call puts into a stream.
template <typename Writer>
std::string Written(Writer writer, const SystemState& s, char* name, const char* annotation = "") {
    char* buf = nullptr;
    std::size_t size = 0;
    std::FILE* f = open_memstream(&buf, &size);
    writer(f, s, name, annotation);
    std::fclose(f);
    std::string out(buf, size);
    std::free(buf);
    return out;
}

SystemState State() {
    SystemState s{};
    s.GKFormat = s.GeoFormat = s.UTMFormat = 3;
    s.XYZFormat = 1;
    s.GeoDecimal = 1;
    return s;
}

void SetPoint(PointRecord& p, const char* name, double x, double y, double z) {
    CopyField(p.name, name);
    p.x = x;
    p.y = y;
    p.z = z;
}

struct ProjectedCase {
    int format, order;
    const char* expected;
};

TEST(WritePointLineGK, EveryFormatAndOrder) {
    const ProjectedCase cases[] = {
        {0, 0, "3500000.1250    5800000.5000\n"},
        {0, 1, "5800000.5000    3500000.1250\n"},
        {1, 0, "3500000.1250    5800000.5000     123.4560\n"},
        {1, 1, "5800000.5000    3500000.1250     123.4560\n"},
        {2, 0, "P1                      3500000.1250    5800000.5000\n"},
        {2, 1, "P1                      5800000.5000    3500000.1250\n"},
        {3, 0, "P1                      3500000.1250    5800000.5000     123.4560\n"},
        {3, 1, "P1                      5800000.5000    3500000.1250     123.4560\n"},
        {5, 0, "P1                      3500000.1250    5800000.5000     123.4560\n"},   // 5 is 3
        {-1, 0, "P1                      3500000.1250    5800000.5000     123.4560\n"},  // so is -1
    };
    for (const auto& c : cases) {
        SystemState s = State();
        SetPoint(s.GKPoint, "P1", 3500000.125, 5800000.5, 123.456);
        s.GKFormat = c.format;
        s.GKOrder = c.order;
        EXPECT_EQ(Written(WritePointLineGK, s, s.GKPoint.name), c.expected) << c.format << "/" << c.order;
        // UTM lines have the same layout, from UTMPoint by UTMFormat and UTMOrder
        SystemState u = State();
        SetPoint(u.UTMPoint, "P1", 3500000.125, 5800000.5, 123.456);
        u.UTMFormat = c.format;
        u.UTMOrder = c.order;
        EXPECT_EQ(Written(WritePointLineUTM, u, u.UTMPoint.name), c.expected) << c.format << "/" << c.order;
    }
}

TEST(WritePointLineGeo, DecimalDegreesEveryFormatAndOrder) {
    const ProjectedCase cases[] = {
        {0, 0, " 52.500000000     13.250000000\n"},
        {0, 1, " 13.250000000     52.500000000\n"},
        {1, 0, " 52.500000000     13.250000000      34.5000\n"},
        {2, 1, "Berlin                   13.250000000     52.500000000\n"},
        {3, 0, "Berlin                   52.500000000     13.250000000      34.5000\n"},
    };
    for (const auto& c : cases) {
        SystemState s = State();
        SetPoint(s.GeoPoint, "Berlin", 52.5, 13.25, 34.5);
        s.GeoFormat = c.format;
        s.GeoOrder = c.order;
        EXPECT_EQ(Written(WritePointLineGeo, s, s.GeoPoint.name), c.expected) << c.format << "/" << c.order;
    }
}

TEST(WritePointLineGeo, DegreesMinutesSecondsCarrySignOfSmallAngles) {
    struct Case {
        int format, order;
        double lat, lon;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, -0.5, -7.5, "-0  30  00.00000    -7  30  00.00000\n"},
        {1, 0, 52.5, 13.25, " 52  30  00.00000    13  15  00.00000      12.0000\n"},
        {2, 1, 52.5, 13.25, "P                       13  15  00.00000    52  30  00.00000\n"},
        {3, 0, 10.9999999999, 10.99999999,
         "P                       11  00  00.00000    10  59  59.99996      12.0000\n"},
        // a longitude of -0 (a point on the prime meridian reached from the west) is zero: no minus
        // is left on its seconds; a tiny negative angle carries its minus before the degrees
        {0, 0, 52.5, -0.0, " 52  30  00.00000    0  00  00.00000\n"},
        {0, 0, 52.5, -1e-12, " 52  30  00.00000   -0  00  00.00000\n"},
    };
    for (const auto& c : cases) {
        SystemState s = State();
        s.GeoDecimal = 0;
        SetPoint(s.GeoPoint, "P", c.lat, c.lon, 12.0);
        s.GeoFormat = c.format;
        s.GeoOrder = c.order;
        EXPECT_EQ(Written(WritePointLineGeo, s, s.GeoPoint.name), c.expected) << c.lat << " " << c.lon;
    }
}

TEST(WritePointLineXYZ, WithAndWithoutName) {
    SystemState s = State();
    SetPoint(s.XYZPoint, "X1", 3900000.0, 900000.25, 4900000.5);
    EXPECT_EQ(Written(WritePointLineXYZ, s, s.XYZPoint.name),
              "X1                      3900000.0000     900000.2500    4900000.5000\n");
    s.XYZFormat = 0;
    EXPECT_EQ(Written(WritePointLineXYZ, s, s.XYZPoint.name),
              "3900000.0000     900000.2500    4900000.5000\n");
}

TEST(PointLineWriters, EmptyNameIsNoNameExceptCartesian) {
    SystemState s = State();
    SetPoint(s.GKPoint, "", 1.0, 2.0, 3.0);
    EXPECT_EQ(Written(WritePointLineGK, s, s.GKPoint.name),
              "NoName                        1.0000          2.0000       3.0000\n");
    // the record's own name was passed, so the record keeps "NoName"
    EXPECT_STREQ(s.GKPoint.name, "NoName");

    SetPoint(s.XYZPoint, "", 1.0, 2.0, 3.0);
    EXPECT_EQ(Written(WritePointLineXYZ, s, s.XYZPoint.name),
              "                              1.0000          2.0000          3.0000\n");
    EXPECT_STREQ(s.XYZPoint.name, "");
}

TEST(PointLineWriters, AnnotationBeforeLineEndAndLongNamesWhole) {
    SystemState s = State();
    const std::string longName(60, 'N');
    SetPoint(s.UTMPoint, longName.c_str(), 32500000.0, 5500000.0, 0.0);
    s.UTMFormat = 2;
    EXPECT_EQ(Written(WritePointLineUTM, s, s.UTMPoint.name, "   ***Z*** Distance to CM > 6.0\xB0 !!"),
              longName + "    32500000.0000    5500000.0000   ***Z*** Distance to CM > 6.0\xB0 !!\n");
}

TEST(ParsePointLineGK, FormatsOrdersAndDecimalComma) {
    struct Case {
        int format, order;
        const char* line;
        const char* name;
        double x, y, z;
    };
    const Case cases[] = {
        {0, 0, "3500000.5 5800000.25\n", "NoName", 3500000.5, 5800000.25, 0.0},
        {0, 1, "5800000.25\t3500000.5\r\n", "NoName", 3500000.5, 5800000.25, 0.0},
        {1, 0, "  3500000,5   5800000,25   99,5", "NoName", 3500000.5, 5800000.25, 99.5},
        {2, 0, "P7 3500000.5 5800000.25 77.0\n", "P7", 3500000.5, 5800000.25, 0.0},
        {3, 1, "P7 5800000.25 3500000.5 77.0\n", "P7", 3500000.5, 5800000.25, 77.0},
        {5, 0, "P7 3500000.5 5800000.25 77.0\n", "P7", 3500000.5, 5800000.25, 77.0},
        // a height field with format 0 is ignored
        {0, 0, "3500000.5 5800000.25 77.0\n", "NoName", 3500000.5, 5800000.25, 0.0},
        // a line without a name read with format 2 takes its first coordinate as the name
        {2, 0, "3500000.5 5800000.25\n", "3500000.5", 5800000.25, 0.0, 0.0},
        // the longest leading number: exponent read, garbage after it dropped
        {1, 0, "1.5e3xyz 2abc 3\n", "NoName", 1500.0, 2.0, 3.0},
        // missing tokens count as empty
        {3, 0, "P9 12\n", "P9", 12.0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        TestServices svc;
        SystemState s = State();
        s.GKPoint.z = -1.0;
        s.GKFormat = c.format;
        s.GKOrder = c.order;
        ParsePointLineGK(c.line, &s);
        EXPECT_STREQ(s.GKPoint.name, c.name) << c.line;
        EXPECT_DOUBLE_EQ(s.GKPoint.x, c.x) << c.line;
        EXPECT_DOUBLE_EQ(s.GKPoint.y, c.y) << c.line;
        EXPECT_DOUBLE_EQ(s.GKPoint.z, c.z) << c.line;
    }
}

TEST(ParsePointLineGK, BadTokenEmptiesStatusAndSoundsButIsRead) {
    TestServices svc;
    svc.status.soundOn = true;
    svc.status.current = "Status: ok | before";
    SystemState s = State();
    s.GKFormat = 0;
    EXPECT_FALSE(ParsePointLineGK("12.5x 7\n", &s));  // not read as what it says
    EXPECT_DOUBLE_EQ(s.GKPoint.x, 12.5);
    EXPECT_DOUBLE_EQ(s.GKPoint.y, 7.0);
    EXPECT_EQ(svc.status.current, "");
    ASSERT_EQ(svc.sound.played.size(), 1u);
    EXPECT_EQ(svc.sound.played[0], platform::Sound::ID_WAVE_FEHLER2);
}

// Whether every number token of a line reads as what it says: what the file transformation rejects.
TEST(ParsePointLines, TellWhetherEveryNumberWasReadAsItStands) {
    TestServices svc;
    struct Case {
        const char* line;
        bool readable;
    } projected[] = {
        {"P 3500000.5 5800000 100\n", true},  {"P 3500000,5 5800000 100,25\r\n", true},
        {"P 3500000 5800000\n", true},         // missing height: 0
        {"P 3500000 5800000 1.5e3\n", true},  // an exponent form is one number
        {"P 3500000 5800000 -\n", true},      // a lone sign passes the check (0)
        {"P 35x0000 5800000 1\n", false},     {"P 3500000 5.800.000 1\n", false},
        {"P 3500000 5800000 1e\n", false},    {"P 3500000 5800000 nan\n", false},
        {"P 3500000 58OOOOO 1\n", false},
    };
    for (const Case& c : projected) {
        SystemState s = State();
        s.GKFormat = 3;
        s.UTMFormat = 3;
        EXPECT_EQ(ParsePointLineGK(c.line, &s), c.readable) << c.line;
        EXPECT_EQ(ParsePointLineUTM(c.line, &s), c.readable) << c.line;
    }
    SystemState g = State();
    g.GeoFormat = 3;
    g.GeoDecimal = 1;
    EXPECT_TRUE(ParsePointLineGeo("D 52,5 13.25 10\n", &g));
    EXPECT_FALSE(ParsePointLineGeo("D 52.5x 13.25 10\n", &g));
    g.GeoDecimal = 0;
    EXPECT_TRUE(ParsePointLineGeo("M 52 30 0.0 -9 15 0,5 10\n", &g));
    EXPECT_FALSE(ParsePointLineGeo("M 52 30 0.0 9a 15 0.0 10\n", &g));
    EXPECT_FALSE(ParsePointLineGeo("M 52 30 0.0 9 15 0.0 1O\n", &g));
    // minutes and seconds of 60 or more (or below 0) are no part of an angle: 8 75 99.5 is not 9 16 39.5
    for (const char* line : {"M 52 30 0.0 8 75 99.5 10\n", "M 52 30 0.0 8 60 0 10\n", "M 52 30 0.0 8 15 60 10\n",
                             "M 52 60 0.0 8 15 0 10\n", "M 52 30 60.0 8 15 0 10\n", "M 52 -5 0 8 15 0 10\n",
                             "M 52 30 -0,5 8 15 0 10\n"})
        EXPECT_FALSE(ParsePointLineGeo(line, &g)) << line;
    EXPECT_TRUE(ParsePointLineGeo("M 52 59.9 59.99999 8 0 0 10\n", &g));
    SystemState x = State();
    x.XYZFormat = 1;
    EXPECT_TRUE(ParsePointLineXYZ("K 3900000 600000 5000000\n", &x));
    EXPECT_FALSE(ParsePointLineXYZ("K 3900000 600000 5000000-1\n", &x));
}

TEST(ParsePointLineGeo, DecimalWithCommasNoRange) {
    TestServices svc;
    SystemState s = State();
    s.GeoFormat = 0;
    ParsePointLineGeo("52,5 13,25\n", &s);
    EXPECT_DOUBLE_EQ(s.GeoPoint.x, 52.5);
    EXPECT_DOUBLE_EQ(s.GeoPoint.y, 13.25);
    s.GeoOrder = 1;
    ParsePointLineGeo("-190.5 95\n", &s);  // no range for decimal degrees
    EXPECT_DOUBLE_EQ(s.GeoPoint.x, 95.0);
    EXPECT_DOUBLE_EQ(s.GeoPoint.y, -190.5);
}

TEST(ParsePointLineGeo, DegreesMinutesSeconds) {
    struct Case {
        int format, order;
        const char* line;
        double lat, lon, h;
    };
    const Case cases[] = {
        // written for -0.5 / -7.25: the negative longitude is moved by 360
        {0, 0, "-0  30  00.00000    -7  15  00.00000\n", -0.5, 352.75, 0.0},
        {0, 0, "90 0 0 10 0 0\n", 90.0 - 1e-10, 10.0, 0.0},
        // degrees 7.9 count as 7, minutes 30.5 as 30
        {1, 0, "7.9 30.5 36 13 15 0 45.5\n", 7.51, 13.25, 45.5},
        {3, 1, "P 13 15 0 52 30 0 45.5\n", 52.5, 13.25, 45.5},
        {2, 0, "P 52 30 0,5 13 15 0 45.5\n", 52.5 + 0.5 / 3600.0, 13.25, 0.0},
    };
    for (const auto& c : cases) {
        TestServices svc;
        SystemState s = State();
        s.GeoDecimal = 0;
        s.GeoFormat = c.format;
        s.GeoOrder = c.order;
        ParsePointLineGeo(c.line, &s);
        EXPECT_NEAR(s.GeoPoint.x, c.lat, 1e-12) << c.line;
        EXPECT_NEAR(s.GeoPoint.y, c.lon, 1e-12) << c.line;
        EXPECT_DOUBLE_EQ(s.GeoPoint.z, c.h) << c.line;
    }
}

TEST(PointLines, WrittenLinesReadBack) {
    TestServices svc;
    for (int decimal = 0; decimal <= 1; ++decimal)
        for (int format = 0; format <= 3; ++format)
            for (int order = 0; order <= 1; ++order) {
                SystemState s = State();
                s.GeoDecimal = static_cast<uint8_t>(decimal);
                s.GeoFormat = format;
                s.GeoOrder = order;
                SetPoint(s.GeoPoint, "Pt_1", -33.8567844, 151.2152967, 58.1234);
                const std::string line = Written(WritePointLineGeo, s, s.GeoPoint.name);
                SystemState r = State();
                r.GeoDecimal = s.GeoDecimal;
                r.GeoFormat = format;
                r.GeoOrder = order;
                ParsePointLineGeo(line.c_str(), &r);
                EXPECT_NEAR(r.GeoPoint.x, -33.8567844, decimal ? 1e-9 : 1e-8) << line;
                EXPECT_NEAR(r.GeoPoint.y, 151.2152967, decimal ? 1e-9 : 1e-8) << line;
                EXPECT_NEAR(r.GeoPoint.z, (format == 1 || format == 3) ? 58.1234 : 0.0, 1e-12) << line;
                EXPECT_STREQ(r.GeoPoint.name, format >= 2 ? "Pt_1" : "NoName") << line;
            }
}

TEST(ParsePointLineXYZ, NameAndValues) {
    TestServices svc;
    SystemState s = State();
    ParsePointLineXYZ("K1 3900000,5 900000.25 4900000\r\n", &s);
    EXPECT_STREQ(s.XYZPoint.name, "K1");
    EXPECT_DOUBLE_EQ(s.XYZPoint.x, 3900000.5);
    EXPECT_DOUBLE_EQ(s.XYZPoint.y, 900000.25);
    EXPECT_DOUBLE_EQ(s.XYZPoint.z, 4900000.0);
    s.XYZFormat = 0;
    ParsePointLineXYZ("1 2 3\n", &s);
    EXPECT_STREQ(s.XYZPoint.name, "NoName");
    EXPECT_DOUBLE_EQ(s.XYZPoint.z, 3.0);
}

TEST(PointLineParsers, LongTokensAreCutNotOverflowing) {
    TestServices svc;
    SystemState s = State();
    std::memset(&s.GKPoint, 0x55, sizeof s.GKPoint);
    s.GKFormat = 3;
    const std::string longName(5000, 'A');
    const std::string longNumber = "1" + std::string(4000, '0');
    ParsePointLineGK((longName + " " + longNumber + " 2 3\n").c_str(), &s);
    EXPECT_EQ(std::string(s.GKPoint.name), std::string(99, 'A'));
    EXPECT_DOUBLE_EQ(s.GKPoint.x, 1e98);  // the number is cut at 99 characters
    EXPECT_DOUBLE_EQ(s.GKPoint.y, 2.0);
    EXPECT_DOUBLE_EQ(s.GKPoint.z, 3.0);
}

TEST(PointLineWriters, NumbersExactlyAsPrintfFormatsThem) {
    // the writers format in memory; every digit must be the one printf gives
    std::vector<double> values = {0.0, -0.0, 0.00005, -0.00005, 0.00015, 2.5e-5, 1234567.12345, -999.99995,
                                  1e20, -1e300, 123456789012.34567, 0.1, 5e-324, std::nan(""), -HUGE_VAL, HUGE_VAL};
    unsigned long long x = 12345;
    for (int i = 0; i < 20000; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        const double mant = static_cast<double>(x >> 11) / 9007199254740992.0;
        values.push_back((x & 1 ? -1 : 1) * mant * std::pow(10.0, static_cast<int>((x >> 3) % 24) - 8));
        // next to a half in the last written digit, for 4 and for 9 decimals, and on either side of it
        const double n = static_cast<double>((x >> 20) % 100000000000ULL) + 0.5;
        for (double half : {n / 1e4, n / 1e9, static_cast<double>((x >> 30) % 1000) + 0.5})
            for (double v : {half, std::nextafter(half, 0.0), std::nextafter(half, HUGE_VAL)}) values.push_back(v);
    }
    char expected[2048];
    for (double v : values) {
        SystemState s = State();
        SetPoint(s.GKPoint, "N", v, -v, v / 3.0);
        std::snprintf(expected, sizeof expected, "%-20s    %12.4lf    %12.4lf    %9.4lf%s\n", "N", v, -v, v / 3.0, "");
        ASSERT_EQ(Written(WritePointLineGK, s, s.GKPoint.name), expected) << v;
        SetPoint(s.GeoPoint, "N", v, -v, v / 3.0);
        std::snprintf(expected, sizeof expected, "%-20s    %13.9lf    %13.9lf    %9.4lf%s\n", "N", v, -v, v / 3.0, "");
        ASSERT_EQ(Written(WritePointLineGeo, s, s.GeoPoint.name), expected) << v;
        SetPoint(s.XYZPoint, "N", v, -v, v / 3.0);
        std::snprintf(expected, sizeof expected, "%-20s    %12.4lf    %12.4lf    %12.4lf%s\n", "N", v, -v, v / 3.0, "");
        ASSERT_EQ(Written(WritePointLineXYZ, s, s.XYZPoint.name), expected) << v;
    }
}

}  // namespace

namespace {

TEST(ReadLeadingNumber, EveryDecimalTextAsTheStandardConversionReadsIt) {
    // short and long digit strings, with and without decimals and sign: the value is the correctly
    // rounded one, as strtod gives it in the C locale
    std::vector<std::string> texts = {"0", "-0", "+0.0", "5512345.6789", "3500123.4567", "0.1", "9007199254740993",
                                      "9007199254740992.5", "123456789012345678901234567890", "1.5e3", "-2E-2",
                                      "0.0000000000000000000000001", "17976931348623157e292"};
    unsigned long long x = 99;
    for (int i = 0; i < 50000; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        std::string t = (x & 1) ? "-" : "";
        const int whole = static_cast<int>((x >> 4) % 12), decimals = static_cast<int>((x >> 9) % 24);
        unsigned long long y = x;
        for (int k = 0; k < whole + 1; ++k, y = y * 2862933555777941757ULL + 3037000493ULL)
            t += static_cast<char>('0' + (y >> 33) % 10);
        if (decimals) t += '.';
        for (int k = 0; k < decimals; ++k, y = y * 2862933555777941757ULL + 3037000493ULL)
            t += static_cast<char>('0' + (y >> 33) % 10);
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        const double expected = std::strtod(t.c_str(), nullptr);
        const double got = ReadLeadingNumber(t);
        ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << t;  // bit for bit, the sign of zero too
    }
}

}  // namespace
