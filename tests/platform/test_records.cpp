// Stored records: images built from the layout tables of the stored formats read as the named fields;
// the pair is one image.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "geodesy/records.h"
#include "geoid/geoid_settings.h"

namespace {

// A stored image written byte by byte after the file format's layout table: little-endian values at
// the documented offsets, text fields zero-terminated, every other byte a filler.
class StoredImage {
public:
    explicit StoredImage(std::size_t size) : bytes_(size, 0xA5) {}
    template <typename T>
    void Put(std::size_t offset, T value) {
        unsigned char le[sizeof(T)];
        std::memcpy(le, &value, sizeof le);  // the test machine is little-endian, as the format
        for (std::size_t i = 0; i < sizeof le; ++i) bytes_.at(offset + i) = le[i];
    }
    void Text(std::size_t offset, const std::string& text) {
        for (std::size_t i = 0; i < text.size(); ++i) bytes_.at(offset + i) = static_cast<unsigned char>(text[i]);
        bytes_.at(offset + text.size()) = 0;
    }
    template <typename R>
    R As() const {
        R r;
        EXPECT_EQ(bytes_.size(), sizeof r);
        std::memcpy(&r, bytes_.data(), sizeof r);
        return r;
    }
    const std::vector<unsigned char>& bytes() const { return bytes_; }

private:
    std::vector<unsigned char> bytes_;
};

// A point record's fields at their offsets within the record at base.
void PutPoint(StoredImage& img, std::size_t base, const char* name, double a, double b, double c) {
    img.Text(base, name);
    img.Put(base + 100, a);
    img.Put(base + 108, b);
    img.Put(base + 116, c);
}

void ExpectPoint(const PointRecord& p, const char* name, double a, double b, double c) {
    EXPECT_STREQ(p.name, name);
    EXPECT_EQ(double(p.x), a) << name;
    EXPECT_EQ(double(p.y), b) << name;
    EXPECT_EQ(double(p.z), c) << name;
}

// The registry's and the profiles' image of one side, built from the layout table of the system
// record, reads as the named fields.
TEST(Records, SystemStateImageReadsAsItsFields) {
    StoredImage img(1648);
    img.Put<double>(16, 6377397.155);
    img.Put<double>(24, 6356078.963);
    img.Put<double>(32, 0.0033427731821748);
    img.Text(40, "Bessel 1841");
    PutPoint(img, 240, "GK", 3500000.25, 5800000.5, 101.25);
    PutPoint(img, 364, "Geo", 52.5, 13.25, 34.5);
    PutPoint(img, 488, "XYZ", 3782994.154, 902393.504, 5038215.031);
    PutPoint(img, 612, "UTM", 32500000.125, 5799999.875, -12.5);
    img.Put<int32_t>(736, 70000);
    img.Put<int32_t>(740, -1);
    img.Put<int32_t>(744, 9);
    img.Put<uint8_t>(748, 1);
    img.Put<uint8_t>(749, 0);
    img.Put<double>(752, 10000000.0);
    img.Put<double>(760, 500000.0);
    img.Text(768, "/home/u/DATA/NoName.ein");
    img.Put<int32_t>(1024, 3);
    img.Put<int32_t>(1028, 1);
    img.Put<int32_t>(1032, 2);
    img.Put<int32_t>(1036, 1);
    img.Put<uint8_t>(1040, 0);
    img.Put<int32_t>(1044, 1);
    img.Put<int32_t>(1048, 2);
    img.Put<int32_t>(1052, 1);
    img.Text(1056, "DHDN to ETRS89");
    const double set[7] = {598.1, 73.7, 418.2, -0.202, -0.045, 2.455, 6.7};
    for (int i = 0; i < 7; ++i) img.Put<double>(1056 + 100 + 8 * i, set[i]);
    img.Put<int32_t>(1212, 0x12345678);
    const std::size_t crs = 1216;
    img.Text(crs + 0, "Germany");
    img.Text(crs + 64, "DHDN (Bessel 1841)");
    img.Text(crs + 144, "Bessel 1841");
    img.Put<double>(crs + 208, 6377397.155);
    img.Put<double>(crs + 216, 6356078.963);
    for (int i = 0; i < 7; ++i) img.Put<double>(crs + 224 + 8 * i, set[i] + 1.0);
    img.Text(crs + 280, "GK Zone 3 (CM 9E)");
    img.Put<int32_t>(crs + 344, 1);
    for (int i = 0; i < 8; ++i) img.Put<double>(crs + 348 + 8 * i, 0.5 * i + 9.0);
    img.Put<int32_t>(crs + 412, 3);
    img.Put<int32_t>(crs + 416, 9);
    img.Text(crs + 420, "de.bmp");
    img.Put<int32_t>(crs + 428, 31467);

    const SystemState s = img.As<SystemState>();
    EXPECT_EQ(s.reserved0[0], 0xA5);
    EXPECT_EQ(double(s.Ellipsoid.a), 6377397.155);
    EXPECT_EQ(double(s.Ellipsoid.b), 6356078.963);
    EXPECT_EQ(double(s.Ellipsoid.f), 0.0033427731821748);
    EXPECT_STREQ(s.Ellipsoid.name, "Bessel 1841");
    ExpectPoint(s.GKPoint, "GK", 3500000.25, 5800000.5, 101.25);
    ExpectPoint(s.GeoPoint, "Geo", 52.5, 13.25, 34.5);
    ExpectPoint(s.XYZPoint, "XYZ", 3782994.154, 902393.504, 5038215.031);
    ExpectPoint(s.UTMPoint, "UTM", 32500000.125, 5799999.875, -12.5);
    EXPECT_EQ(int32_t(s.PointCount), 70000);
    EXPECT_EQ(int32_t(s.UtmMeridianPreset), -1);
    EXPECT_EQ(int32_t(s.UtmMeridian), 9);
    EXPECT_EQ(s.UtmSouth, 1);
    EXPECT_EQ(s.UtmZoneInEasting, 0);
    EXPECT_EQ(double(s.UtmFalseNorthing), 10000000.0);
    EXPECT_EQ(double(s.UtmFalseEasting), 500000.0);
    EXPECT_STREQ(s.PointFile, "/home/u/DATA/NoName.ein");
    EXPECT_EQ(int32_t(s.GKFormat), 3);
    EXPECT_EQ(int32_t(s.GKOrder), 1);
    EXPECT_EQ(int32_t(s.GeoFormat), 2);
    EXPECT_EQ(int32_t(s.GeoOrder), 1);
    EXPECT_EQ(s.GeoDecimal, 0);
    EXPECT_EQ(int32_t(s.XYZFormat), 1);
    EXPECT_EQ(int32_t(s.UTMFormat), 2);
    EXPECT_EQ(int32_t(s.UTMOrder), 1);
    EXPECT_STREQ(s.Set7P.name, "DHDN to ETRS89");
    const double read[7] = {s.Set7P.X0, s.Set7P.Y0, s.Set7P.Z0, s.Set7P.ex, s.Set7P.ey, s.Set7P.ez, s.Set7P.m};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(read[i], set[i]) << i;
    EXPECT_EQ(int32_t(s.reserved1212), 0x12345678);
    EXPECT_STREQ(s.Crs.area, "Germany");
    EXPECT_STREQ(s.Crs.datum, "DHDN (Bessel 1841)");
    EXPECT_STREQ(s.Crs.ellipsoid, "Bessel 1841");
    EXPECT_EQ(double(s.Crs.a), 6377397.155);
    EXPECT_EQ(double(s.Crs.b), 6356078.963);
    const double shift[7] = {s.Crs.dx, s.Crs.dy, s.Crs.dz, s.Crs.rx, s.Crs.ry, s.Crs.rz, s.Crs.ds};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(shift[i], set[i] + 1.0) << i;
    EXPECT_STREQ(s.Crs.projection, "GK Zone 3 (CM 9E)");
    EXPECT_EQ(int32_t(s.Crs.type), 1);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(double(s.Crs.p[i]), 0.5 * i + 9.0) << i;
    EXPECT_EQ(int32_t(s.Crs.i0), 3);
    EXPECT_EQ(int32_t(s.Crs.i1), 9);
    EXPECT_STREQ(s.Crs.flag, "de.bmp");
    EXPECT_EQ(int32_t(s.Crs.epsg), 31467);
}

// The image of the geoid record, built from its layout table, reads as the named fields.
TEST(Records, GeoidSettingsImageReadsAsItsFields) {
    StoredImage img(476);
    img.Put<int32_t>(0, 1000);
    img.Put<int32_t>(4, 2);
    for (int i = 0; i < 24; ++i) img.Put<double>(8 + 8 * i, 1.5 + i);  // the four blocks of six
    img.Put<double>(200, 3500000.5);
    img.Put<double>(208, 5600000.25);
    img.Put<uint8_t>(216, 1);
    img.Put<uint8_t>(217, 0);
    img.Text(218, "/data/GCG05.bin");
    const GeoidSettings g = img.As<GeoidSettings>();
    EXPECT_EQ(int32_t(g.model), 1000);
    EXPECT_EQ(int32_t(g.offsetSurfaceKind), 2);
    EXPECT_EQ(g.heightShift(), 1.5);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(double(g.constBlock[i]), 1.5 + i);
        EXPECT_EQ(double(g.planeBlock[i]), 7.5 + i);
        EXPECT_EQ(double(g.surfaceBlock[i]), 13.5 + i);
        EXPECT_EQ(double(g.paraboloidBlock[i]), 19.5 + i);
    }
    EXPECT_EQ(double(g.lastPlaneMeanE), 3500000.5);
    EXPECT_EQ(double(g.lastPlaneMeanN), 5600000.25);
    EXPECT_EQ(g.largeEastingFlag, 1);
    EXPECT_EQ(g.geoidHeightLabels, 0);
    EXPECT_STREQ(g.databasePath, "/data/GCG05.bin");
}

TEST(Records, PairIsOneImage) {
    SystemPair pair{};
    auto* start = reinterpret_cast<unsigned char*>(&pair.side[0]);
    auto* target = reinterpret_cast<unsigned char*>(&pair.side[1]);
    EXPECT_EQ(target - start, 1648);
    std::vector<unsigned char> image(3296, 0xAB);
    std::memcpy(&pair, image.data(), image.size());
    EXPECT_EQ(pair.side[1].reserved0[0], 0xAB);
}

TEST(Records, LittleEndianDoublesAtDocumentedOffsets) {
    SystemState s{};
    s.Crs.a = 6377397.155;
    s.Set7P.m = 6.7;
    const unsigned char* raw = reinterpret_cast<const unsigned char*>(&s);
    double a, m;
    std::memcpy(&a, raw + 1216 + 208, 8);
    std::memcpy(&m, raw + 1056 + 148, 8);
    EXPECT_EQ(a, 6377397.155);
    EXPECT_EQ(m, 6.7);
}

TEST(Records, CopyFieldTerminatesAndCuts) {
    char f[8];
    CopyField(f, "abcdefghijk");
    EXPECT_STREQ(f, "abcdefg");
    EXPECT_TRUE(FieldTerminated(f));
    char g[4] = {'a', 'b', 'c', 'd'};
    EXPECT_FALSE(FieldTerminated(g));
}

}  // namespace
