// The file transformation core: hand-written start files of every coordinate type run through the
// core and compared byte for byte with the committed target files and error lists (golden/); the
// numbers of the main cases against PROJ; the run's rules (comments, short lines, rejections, notes,
// counting, progress, geoid failures, file refusals).
//
// Set VORNEX_UPDATE_GOLDEN=1 to rewrite the expected files after a deliberate change; then check the
// differences by hand before committing them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "points/file_transformation.h"
#include "geoid/egm_grids.h"
#include "geoid/kzq_grid.h"
#include "points/nmea.h"
#include "geodesy/gauss_kruger.h"
#include "geodesy/cartesian.h"
#include "refdata/crs_table.h"
#include "support/file_bytes.h"
#include "support/geoid_grid_files.h"
#include "support/proj_ref.h"
#include "faults/stdio_faults.h"

namespace fs = std::filesystem;
using platform::testing::TestServices;

namespace {

const fs::path kGolden = fs::path(__FILE__).parent_path() / "golden";
const std::string kBeta2007 = testref::ProjData("BETA2007.gsb");

// Bessel 1841 with the DHDN shift to WGS84 (coordinate frame), Gauss-Krueger 3-degree zones.
SystemState Dhdn() {
    SystemState s{};
    s.Ellipsoid.a = 6377397.15508;
    s.Ellipsoid.b = 6356078.9629;
    s.Ellipsoid.f = (s.Ellipsoid.a - s.Ellipsoid.b) / s.Ellipsoid.a;
    CopyField(s.Ellipsoid.name, "Germany, DHDN,Bessel 1841");
    CopyField(s.Crs.area, "Germany");
    CopyField(s.Crs.datum, "DHDN (Bessel 1841)");
    s.Crs.a = s.Ellipsoid.a;
    s.Crs.b = s.Ellipsoid.b;
    s.Crs.dx = 598.1;
    s.Crs.dy = 73.7;
    s.Crs.dz = 418.2;
    s.Crs.rx = -0.202;
    s.Crs.ry = -0.045;
    s.Crs.rz = 2.455;
    s.Crs.ds = 6.7;
    s.Crs.type = 0;
    s.Crs.i0 = 3;
    s.Crs.i1 = 9;
    s.GKFormat = s.GeoFormat = s.UTMFormat = 3;
    s.XYZFormat = 1;
    s.GeoDecimal = 1;
    s.UtmMeridianPreset = -1;
    s.UtmZoneInEasting = 1;
    return s;
}

// GRS 80, no shift to WGS84.
SystemState Etrs89() {
    SystemState s = Dhdn();
    s.Ellipsoid.a = 6378137.0;
    s.Ellipsoid.b = 6356752.31414;
    s.Ellipsoid.f = (s.Ellipsoid.a - s.Ellipsoid.b) / s.Ellipsoid.a;
    CopyField(s.Ellipsoid.name, "User1, GRS80-Ellipsoid");
    CopyField(s.Crs.datum, "ETRS89 (GRS 80)");
    s.Crs.a = s.Ellipsoid.a;
    s.Crs.b = s.Ellipsoid.b;
    s.Crs.dx = s.Crs.dy = s.Crs.dz = s.Crs.rx = s.Crs.ry = s.Crs.rz = s.Crs.ds = 0.0;
    return s;
}

fs::path Scratch(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("vornex_file_transformation_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir / name;
}

struct RunOutput {
    FileTransformResult result;
    std::string target, errors;
};

// Runs the core on a copy of the start file into an empty target file and a fresh error list;
// beforeRun is called once the files are laid out.
RunOutput RunOn(FileTransformJob job, const std::string& startBytes, const std::string& tag = "run",
                const std::function<void()>& beforeRun = {}) {
    const fs::path start = Scratch(tag + ".ein"), target = Scratch(tag + ".aus"), dir = Scratch(tag + "_lst");
    testfiles::WriteAll(start, startBytes);
    fs::remove(target);
    fs::create_directories(dir);
    CopyField(job.start.PointFile, start.c_str());
    CopyField(job.target.PointFile, target.c_str());
    RunOutput r;
    if (beforeRun) beforeRun();
    r.result = TransformFileCore(job, dir.string());
    r.target = testfiles::ReadAll(target);
    r.errors = testfiles::ReadAll(dir / "error.lst");
    return r;
}

std::shared_ptr<CGridTrans> Beta2007() {
    auto g = std::make_shared<CGridNTv2Trans>();
    g->filePath = kBeta2007;
    g->listName = "Germany (DHDN <--> ETRS89)";
    EXPECT_TRUE(g->Load());
    return g;
}

// A job from the start system, read as the start type, to the target system, written as the target type.
FileTransformJob Job(const SystemState& start, CoordType startType, const SystemState& target,
                     std::optional<CoordType> targetType) {
    FileTransformJob j;
    j.start = start;
    j.target = target;
    j.choices.startType = startType;
    j.choices.targetType = targetType;
    return j;
}

// ---- golden files --------------------------------------------------------------------------------

struct GoldenCase {
    const char* input;
    const char* expected;  // <expected>.aus and <expected>.lst
    FileTransformJob (*job)();
    int64_t counted;
};

FileTransformJob GkToUtmViaShifts() {
    FileTransformJob j = Job(Dhdn(), CoordType::GK, Etrs89(), CoordType::UTM);
    j.target.UtmMeridianPreset = 9;
    j.choices.startDatumText = "DHDN (Bessel 1841)";
    j.choices.targetDatumText = "ETRS89 (GRS 80)";
    return j;
}

FileTransformJob GkToUtmByBeta2007() {
    FileTransformJob j = GkToUtmViaShifts();
    j.grid = Beta2007();
    j.choices.language = 1;
    return j;
}

FileTransformJob DmsToGk() {
    FileTransformJob j = Job(Etrs89(), CoordType::EllDMS, Dhdn(), CoordType::GK);
    j.start.GeoDecimal = 0;
    j.start.GeoOrder = 1;
    j.target.GKOrder = 1;
    return j;
}

FileTransformJob DecimalToXyz() {
    FileTransformJob j = Job(Etrs89(), CoordType::EllDez, Dhdn(), CoordType::XYZ);
    j.start.GeoFormat = 1;
    j.target.XYZFormat = 0;
    j.choices.language = 1;
    return j;
}

FileTransformJob XyzToDms() {
    FileTransformJob j = Job(Etrs89(), CoordType::XYZ, Dhdn(), CoordType::EllDMS);
    j.target.GeoDecimal = 0;
    return j;
}

FileTransformJob UtmToUtmFixedZone() {
    FileTransformJob j = Job(Etrs89(), CoordType::UTM, Dhdn(), CoordType::UTM);
    j.target.UtmMeridianPreset = 9;
    return j;
}

FileTransformJob NmeaToUtm() {
    FileTransformJob j = Job(Etrs89(), CoordType::InputFormat, Etrs89(), CoordType::UTM);
    CopyField(j.target.Crs.area, "Europe");  // another system: shifts through WGS84 (both zero)
    j.target.UTMFormat = 2;
    j.choices.language = 1;
    return j;
}

// Layouts: formats without name or height and the second axis order on both sides.
FileTransformJob GkNorthFirstToDecimalLonFirst() {
    FileTransformJob j = GkToUtmViaShifts();
    j.start.GKFormat = 0;
    j.start.GKOrder = 1;
    j.target.GeoFormat = 2;
    j.target.GeoOrder = 1;
    j.choices.targetType = CoordType::EllDez;
    return j;
}

FileTransformJob UtmNorthFirstToXyzNamed() {
    FileTransformJob j = UtmToUtmFixedZone();
    j.start.UTMFormat = 1;
    j.start.UTMOrder = 1;
    j.choices.targetType = CoordType::XYZ;
    return j;
}

FileTransformJob DecimalLonFirstToUtmNorthFirst() {
    FileTransformJob j = Job(Etrs89(), CoordType::EllDez, Etrs89(), CoordType::UTM);
    j.start.GeoFormat = 2;
    j.start.GeoOrder = 1;
    j.target.UTMFormat = 0;
    j.target.UTMOrder = 1;
    return j;
}

FileTransformJob DmsFormat0ToGkFormat1() {
    FileTransformJob j = DmsToGk();
    j.start.GeoFormat = 0;
    j.start.GeoOrder = 0;
    j.target.GKFormat = 1;
    j.target.GKOrder = 0;
    j.choices.language = 1;
    return j;
}

const GoldenCase kGoldenCases[] = {
    {"gk_dhdn.ein", "gk_dhdn_utm", GkToUtmViaShifts, 6},  // "3512345.5abc": rejected, not read as 3512345.5
    {"gk_dhdn.ein", "gk_dhdn_beta2007", GkToUtmByBeta2007, 5},  // "3501000.0" lies outside the grid: not counted
    {"geo_dms.ein", "geo_dms_gk", DmsToGk, 4},  // "ab" without line end is too short
    {"geo_dec.ein", "geo_dec_xyz", DecimalToXyz, 4},
    {"xyz.ein", "xyz_dms", XyzToDms, 3},
    {"utm.ein", "utm_utm32", UtmToUtmFixedZone, 5},
    {"nmea.ein", "nmea_utm", NmeaToUtm, 4},
    {"gk_f0_north_first.ein", "gk_f0_north_first_dec", GkNorthFirstToDecimalLonFirst, 3},
    {"utm_f1_north_first.ein", "utm_f1_north_first_xyz", UtmNorthFirstToXyzNamed, 2},
    {"geo_dec_f2_lon_first.ein", "geo_dec_f2_utm_north_first", DecimalLonFirstToUtmNorthFirst, 3},
    {"geo_dms_f0.ein", "geo_dms_f0_gk_f1", DmsFormat0ToGkFormat1, 2},
};

TEST(FileTransformationGolden, TargetFilesAndErrorListsByteForByte) {
    const bool update = std::getenv("VORNEX_UPDATE_GOLDEN") != nullptr;
    for (const auto& c : kGoldenCases) {
        TestServices svc;
        const RunOutput r = RunOn(c.job(), testfiles::ReadAll(kGolden / c.input), c.expected);
        EXPECT_EQ(r.result.outcome, FileTransformOutcome::Done) << c.expected;
        EXPECT_EQ(r.result.counted, c.counted) << c.expected;
        const fs::path aus = kGolden / (std::string(c.expected) + ".aus");
        const fs::path lst = kGolden / (std::string(c.expected) + ".lst");
        if (update) {
            testfiles::WriteAll(aus, r.target);
            testfiles::WriteAll(lst, r.errors);
        }
        EXPECT_EQ(r.target, testfiles::ReadAll(aus)) << c.expected;
        EXPECT_EQ(r.errors, testfiles::ReadAll(lst)) << c.expected;
        EXPECT_EQ(svc.ExpectNoUnexpected(), "") << c.expected;
    }
}

// ---- numbers against PROJ ------------------------------------------------------------------------

struct InputPoint {
    std::string name;
    double e, n, h;
};

std::vector<InputPoint> GoldenGkPoints() {
    // the data lines of gk_dhdn.ein that the run accepts, as a person reads them
    return {{"Mühle_1", 3500000.000, 5800000.000, 100.000}, {"Straße-7", 3487654.321, 5412345.678, 512.3},
            {"P3", 3567890.12, 6012345.67, 55.5},          {"FarEast", 3900000.0, 5800000.0, 10.0},
            {"3501000.0", 5801000.0, 1.0, 0.0},           {"NoHeight", 3502000.0, 5802000.0, 0.0}};
}

// name -> easting, northing, height of a UTM point line (format 3, zone in front of the easting).
struct OutputPoint {
    double e, n, h;
};
std::map<std::string, OutputPoint> ParseUtmLines(const std::string& text) {
    std::map<std::string, OutputPoint> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        char name[128];
        OutputPoint p{};
        if (std::sscanf(line.c_str(), "%127s %lf %lf %lf", name, &p.e, &p.n, &p.h) == 4) out[name] = p;
    }
    return out;
}

std::string Latin1(const std::string& utf8) { return platform::Utf8ToCp1252(utf8); }

void CheckAgainstProj(const std::string& expectedFile, const std::string& pipeline, bool heights) {
    const testref::ProjOp op(pipeline);
    const auto out = ParseUtmLines(testfiles::ReadAll(kGolden / expectedFile));
    double worst = 0.0;
    for (const auto& p : GoldenGkPoints()) {
        if (p.name == "3501000.0") continue;  // read as a name: not a coordinate pair of its own
        const auto it = out.find(Latin1(p.name));
        ASSERT_NE(it, out.end()) << p.name;
        const auto ref = op.Fwd(p.e, p.n, p.h);
        const double de = std::fabs(it->second.e - 32000000.0 - ref[0]);
        const double dn = std::fabs(it->second.n - ref[1]);
        EXPECT_LT(de, 0.001) << p.name;
        EXPECT_LT(dn, 0.001) << p.name;
        if (heights) {
            EXPECT_LT(std::fabs(it->second.h - ref[2]), 0.001) << p.name;
        }
        worst = std::max({worst, de, dn});
    }
    ::testing::Test::RecordProperty("max_deviation_m", std::to_string(worst));
    std::printf("%s: max deviation from PROJ %.6f m\n", expectedFile.c_str(), worst);
}

TEST(FileTransformationVsProj, DhdnGaussKruegerToEtrs89UtmThroughTheSystemsShifts) {
    CheckAgainstProj("gk_dhdn_utm.aus",
                     "+proj=pipeline +step +inv +proj=tmerc +lon_0=9 +k=1 +x_0=3500000 +a=6377397.15508 "
                     "+b=6356078.9629 +step +proj=cart +a=6377397.15508 +b=6356078.9629 +step +proj=helmert "
                     "+x=598.1 +y=73.7 +z=418.2 +rx=-0.202 +ry=-0.045 +rz=2.455 +s=6.7 +convention=coordinate_frame "
                     "+step +inv +proj=cart +a=6378137 +b=6356752.31414 +step +proj=utm +zone=32 +a=6378137 "
                     "+b=6356752.31414",
                     true);
}

TEST(FileTransformationVsProj, DhdnGaussKruegerToEtrs89UtmByBeta2007) {
    CheckAgainstProj("gk_dhdn_beta2007.aus",
                     "+proj=pipeline +step +inv +proj=tmerc +lon_0=9 +k=1 +x_0=3500000 +a=6377397.15508 "
                     "+b=6356078.9629 +step +proj=hgridshift +grids=" + kBeta2007 +
                         " +step +proj=utm +zone=32 +a=6378137 +b=6356752.31414",
                     true);
}

const char* kGrs80 = " +a=6378137 +b=6356752.31414";
const char* kBessel = " +a=6377397.15508 +b=6356078.9629";
const char* kDhdnInverseShift =
    " +step +inv +proj=helmert +x=598.1 +y=73.7 +z=418.2 +rx=-0.202 +ry=-0.045 +rz=2.455 +s=6.7 "
    "+convention=coordinate_frame";

// The numbers of an output line: the first `count` numeric fields after the name (when it has one).
std::vector<double> LineNumbers(const std::string& line, bool named, int count) {
    std::istringstream in(line);
    std::string tok;
    if (named) in >> tok;
    std::vector<double> v;
    while (static_cast<int>(v.size()) < count && in >> tok) v.push_back(std::stod(tok));
    return v;
}

std::vector<std::string> DataLines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] != '#') out.push_back(l);
    return out;
}

TEST(FileTransformationVsProj, Etrs89UtmWithZonesToDhdnUtm32) {
    struct In {
        int zone;
        double e, n, h;
    };
    const In in[] = {{32, 500000, 5800000, 100}, {33, 400000, 5500000, 200}, {30, 500000, 5400000, 0},
                     {31, 500000, 5400000, 0},   {32, 900000, 5400000, 0}};
    const auto lines = DataLines(testfiles::ReadAll(kGolden / "utm_utm32.aus"));
    ASSERT_EQ(lines.size(), std::size(in));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // 12 degrees from the fixed meridian (zone 30 into zone 32) the projection series are some
        // millimetres off; that line carries its distance note and is left out here
        if (in[i].zone == 30) {
            EXPECT_NE(lines[i].find("***Z***"), std::string::npos);
            continue;
        }
        const testref::ProjOp op("+proj=pipeline +step +inv +proj=utm +zone=" + std::to_string(in[i].zone) + kGrs80 +
                                 " +step +proj=cart" + kGrs80 + kDhdnInverseShift + " +step +inv +proj=cart" +
                                 kBessel + " +step +proj=utm +zone=32" + kBessel);
        const auto ref = op.Fwd(in[i].e, in[i].n, in[i].h);
        const auto v = LineNumbers(lines[i], true, 3);
        EXPECT_NEAR(v[0] - 32000000.0, ref[0], 0.001) << lines[i];
        EXPECT_NEAR(v[1], ref[1], 0.001) << lines[i];
        EXPECT_NEAR(v[2], ref[2], 0.001) << lines[i];
    }
}

TEST(FileTransformationVsProj, Etrs89GeographicToDhdnCartesian) {
    const double in[][3] = {{52.5, 13.25, 34.5}, {48.137154, 11.576124, 519.0}, {-33.8567844, 151.2152967, 58.0},
                            {0.0, 0.0, 0.0}};
    const testref::ProjOp op(std::string("+proj=pipeline +step +proj=cart") + kGrs80 + kDhdnInverseShift);
    const auto lines = DataLines(testfiles::ReadAll(kGolden / "geo_dec_xyz.aus"));
    ASSERT_EQ(lines.size(), std::size(in));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto ref = op.Fwd(in[i][1] * M_PI / 180.0, in[i][0] * M_PI / 180.0, in[i][2]);
        const auto v = LineNumbers(lines[i], false, 3);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(v[k], ref[k], 0.001) << lines[i];
    }
}

TEST(FileTransformationVsProj, Etrs89DegreesMinutesSecondsToDhdnGaussKruegerZones) {
    struct In {
        double lat, lon, h;
        int cm;
    };
    // K\xF6ln, Zugspitze, Near0 of geo_dms.ein (longitude first in the file)
    const In in[] = {{50 + 56 / 60.0 + 33.2 / 3600, 6 + 57 / 60.0 + 30.5 / 3600, 53.0, 6},
                     {47 + 25 / 60.0 + 16.9 / 3600, 10 + 59 / 60.0 + 7.8 / 3600, 2962.0, 12},
                     {48.0, -0.5, 0.0, 0}};
    const auto lines = DataLines(testfiles::ReadAll(kGolden / "geo_dms_gk.aus"));
    ASSERT_GE(lines.size(), std::size(in));
    for (std::size_t i = 0; i < std::size(in); ++i) {
        const testref::ProjOp op(std::string("+proj=pipeline +step +proj=cart") + kGrs80 + kDhdnInverseShift +
                                 " +step +inv +proj=cart" + kBessel + " +step +proj=tmerc +k=1 +lon_0=" +
                                 std::to_string(in[i].cm) + " +x_0=" + std::to_string(in[i].cm / 3 * 1000000 + 500000) +
                                 kBessel);
        const auto ref = op.Fwd(in[i].lon * M_PI / 180.0, in[i].lat * M_PI / 180.0, in[i].h);
        const auto v = LineNumbers(lines[i], true, 3);  // northing first (GKOrder 1)
        EXPECT_NEAR(v[1], ref[0], 0.001) << lines[i];
        EXPECT_NEAR(v[0], ref[1], 0.001) << lines[i];
        EXPECT_NEAR(v[2], ref[2], 0.001) << lines[i];
    }
}

TEST(FileTransformationVsProj, NmeaPositionsToUtm) {
    struct In {
        double lat, lon;
        int zone;
    };
    const In in[] = {{48 + 7.038 / 60, 11 + 31.0 / 60, 32},
                     {48 + 7.04 / 60, 11 + 31.01 / 60, 32},
                     {48 + 7.042 / 60, 11 + 31.02 / 60, 32},
                     {-(33 + 51.407 / 60), -(151 + 12.918 / 60), 5}};
    const auto lines = DataLines(testfiles::ReadAll(kGolden / "nmea_utm.aus"));
    ASSERT_EQ(lines.size(), std::size(in));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // northern false northing also in the south: the target's UTM options say north
        const testref::ProjOp op("+proj=pipeline +step +proj=utm +zone=" + std::to_string(in[i].zone) + kGrs80);
        const auto ref = op.Fwd(in[i].lon * M_PI / 180.0, in[i].lat * M_PI / 180.0, 0.0);
        const auto v = LineNumbers(lines[i], true, 2);
        EXPECT_NEAR(v[0] - in[i].zone * 1000000.0, ref[0], 0.001) << lines[i];
        EXPECT_NEAR(v[1], ref[1], 0.001) << lines[i];
    }
}

// Degrees, minutes and seconds of an output line as decimal degrees; a value between -1 and 0 keeps
// its sign on the degrees ("-0  00  13.57116").
double DmsDegrees(const std::string& d, const std::string& m, const std::string& s) {
    const double v = std::fabs(std::stod(d)) + std::stod(m) / 60.0 + std::stod(s) / 3600.0;
    return d[0] == '-' ? -v : v;
}

// Distance on the ground of a difference in latitude and longitude [m], on a sphere of 6378 km.
double GroundDistanceM(double dLatDeg, double dLonDeg, double latDeg) {
    const double r = 6378137.0 * M_PI / 180.0;
    return std::hypot(dLatDeg * r, dLonDeg * r * std::cos(latDeg * M_PI / 180.0));
}

const char* kDhdnShift =
    " +step +proj=helmert +x=598.1 +y=73.7 +z=418.2 +rx=-0.202 +ry=-0.045 +rz=2.455 +s=6.7 "
    "+convention=coordinate_frame";

TEST(FileTransformationVsProj, Etrs89CartesianToDhdnDegreesMinutesSeconds) {
    struct In {
        const char* name;
        double x, y, z;
    };
    // xyz.ein
    const In in[] = {{"K1", 3782994.1540, 902393.5040, 5038215.0310},
                     {"K2", 4157222.5430, 664789.3070, 4774952.0990},
                     {"\xC4rger", 6378137.0, 0.0, 0.0}};
    const testref::ProjOp op(std::string("+proj=pipeline") + kDhdnInverseShift + " +step +inv +proj=cart" + kBessel);
    const auto lines = DataLines(testfiles::ReadAll(kGolden / "xyz_dms.aus"));
    ASSERT_EQ(lines.size(), std::size(in));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::istringstream f(lines[i]);
        std::string name, d1, m1, s1, d2, m2, s2;
        double h = 0.0;
        f >> name >> d1 >> m1 >> s1 >> d2 >> m2 >> s2 >> h;  // name, latitude, longitude, height
        ASSERT_TRUE(f) << lines[i];
        EXPECT_EQ(name, in[i].name);
        const auto ref = op.Fwd(in[i].x, in[i].y, in[i].z);
        const double lat = ref[1] * 180.0 / M_PI, lon = ref[0] * 180.0 / M_PI;
        EXPECT_LT(GroundDistanceM(DmsDegrees(d1, m1, s1) - lat, DmsDegrees(d2, m2, s2) - lon, lat), 0.001) << lines[i];
        EXPECT_NEAR(h, ref[2], 0.001) << lines[i];
    }
}

TEST(FileTransformationVsProj, DhdnGaussKruegerNorthingFirstToEtrs89DecimalLongitudeFirst) {
    // gk_f0_north_first.ein: northing, easting, no height (0)
    const double in[][2] = {{5800000.000, 3500000.000}, {5412345.678, 3487654.321}, {6012345.67, 3567890.12}};
    const testref::ProjOp op(std::string("+proj=pipeline +step +inv +proj=tmerc +lon_0=9 +k=1 +x_0=3500000") + kBessel +
                             " +step +proj=cart" + kBessel + kDhdnShift + " +step +inv +proj=cart" + kGrs80);
    const auto lines = DataLines(testfiles::ReadAll(kGolden / "gk_f0_north_first_dec.aus"));
    ASSERT_EQ(lines.size(), std::size(in));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].substr(0, 7), "NoName ");
        const auto ref = op.Fwd(in[i][1], in[i][0], 0.0);
        const double lat = ref[1] * 180.0 / M_PI, lon = ref[0] * 180.0 / M_PI;
        const auto v = LineNumbers(lines[i], true, 2);  // longitude first
        ASSERT_EQ(v.size(), 2u) << lines[i];
        EXPECT_LT(GroundDistanceM(v[1] - lat, v[0] - lon, lat), 0.001) << lines[i];
    }
}

TEST(FileTransformationVsProj, Etrs89UtmNorthingFirstToDhdnCartesian) {
    struct In {
        double n, e, h;
        int zone;
    };
    // utm_f1_north_first.ein: northing, easting with the zone in front, height
    const In in[] = {{5800000.0, 500000.0, 100.0, 32}, {5500000.0, 400000.0, 200.0, 33}};
    const auto lines = DataLines(testfiles::ReadAll(kGolden / "utm_f1_north_first_xyz.aus"));
    ASSERT_EQ(lines.size(), std::size(in));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const testref::ProjOp op("+proj=pipeline +step +inv +proj=utm +zone=" + std::to_string(in[i].zone) + kGrs80 +
                                 " +step +proj=cart" + kGrs80 + kDhdnInverseShift);
        const auto ref = op.Fwd(in[i].e, in[i].n, in[i].h);
        const auto v = LineNumbers(lines[i], true, 3);
        ASSERT_EQ(v.size(), 3u) << lines[i];
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(v[k], ref[k], 0.001) << lines[i];
    }
}

TEST(FileTransformationVsProj, Etrs89DecimalLongitudeFirstToUtmNorthingFirst) {
    struct In {
        double lon, lat;
        int zone;
    };
    // geo_dec_f2_lon_first.ein; the zone from the longitude, no false northing in the south
    const In in[] = {{9.4797, 51.3127, 32}, {0.0, 0.0, 31}, {-58.3816, -34.6037, 21}};
    const auto lines = DataLines(testfiles::ReadAll(kGolden / "geo_dec_f2_utm_north_first.aus"));
    ASSERT_EQ(lines.size(), std::size(in));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const testref::ProjOp op("+proj=utm +zone=" + std::to_string(in[i].zone) + kGrs80);
        const auto ref = op.Fwd(in[i].lon * M_PI / 180.0, in[i].lat * M_PI / 180.0);
        const auto v = LineNumbers(lines[i], false, 2);  // northing first
        ASSERT_EQ(v.size(), 2u) << lines[i];
        EXPECT_NEAR(v[0], ref[1], 0.001) << lines[i];
        EXPECT_NEAR(v[1] - in[i].zone * 1000000.0, ref[0], 0.001) << lines[i];
    }
}

TEST(FileTransformationVsProj, Etrs89DegreesMinutesSecondsWithoutHeightToDhdnGaussKrueger) {
    struct In {
        double lat, lon;
        int cm, zone;  // central meridian and the zone number in front of the easting
    };
    // geo_dms_f0.ein: latitude first, no height (0); west of Greenwich the meridian -6 counts as 354
    const In in[] = {{50 + 56 / 60.0 + 33.2 / 3600, 6 + 57 / 60.0 + 30.5 / 3600, 6, 2},
                     {-0.5, -(7 + 15 / 60.0), -6, 118}};
    const auto lines = DataLines(testfiles::ReadAll(kGolden / "geo_dms_f0_gk_f1.aus"));
    ASSERT_EQ(lines.size(), std::size(in));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const testref::ProjOp op(std::string("+proj=pipeline +step +proj=cart") + kGrs80 + kDhdnInverseShift +
                                 " +step +inv +proj=cart" + kBessel + " +step +proj=tmerc +k=1 +x_0=0 +lon_0=" +
                                 std::to_string(in[i].cm) + kBessel);
        const auto ref = op.Fwd(in[i].lon * M_PI / 180.0, in[i].lat * M_PI / 180.0, 0.0);
        const auto v = LineNumbers(lines[i], false, 3);  // easting first, with height
        ASSERT_EQ(v.size(), 3u) << lines[i];
        EXPECT_NEAR(v[0] - in[i].zone * 1000000.0 - 500000.0, ref[0], 0.001) << lines[i];
        EXPECT_NEAR(v[1], ref[1], 0.001) << lines[i];
        EXPECT_NEAR(v[2], ref[2], 0.001) << lines[i];
    }
}

// The distance notes of the error lists against PROJ: a "***Z***" note for exactly the points whose
// target longitude (PROJ) lies more than 4.5 degrees from the target's central meridian 9, with that
// distance to 0.1 degree; a "***S***" note for exactly the start points farther from their own
// central meridian than 4.5 degrees of longitude at the latitude PROJ gives for their northing
// (radius 6381 km), with that distance in whole kilometres.
struct NotePoint {
    std::string name;
    double e, n, h;
};

using NoteLines = std::map<std::string, std::string>;  // "name: kind" -> number as written

NoteLines ReadNotes(const std::string& list) {
    NoteLines notes;
    std::istringstream in(list);
    for (std::string l; std::getline(in, l);) {
        const std::size_t colon = l.find(":    ***");
        if (colon == std::string::npos) continue;
        const std::string kind = l.substr(colon + 5, 7);  // ***S*** or ***Z***
        const std::size_t gt = l.find("> ", colon);
        const std::size_t end = l.find_first_of(" \xB0", gt + 2);
        notes[l.substr(0, colon) + ": " + kind] = l.substr(gt + 2, end - gt - 2);
    }
    return notes;
}

std::string Fixed(double v, int decimals) {
    char t[32];
    std::snprintf(t, sizeof t, "%.*f", decimals, v);
    return t;
}

// targetLongitude: the point's target longitude from PROJ [deg], NaN when PROJ cannot carry it.
// startLatitude: PROJ's latitude of the start's northing on its central meridian [deg].
template <typename TargetLon, typename StartLat>
NoteLines ExpectedNotes(const std::vector<NotePoint>& points, double startFalseEastingOf(double), TargetLon targetLon,
                        StartLat startLat) {
    NoteLines notes;
    const double limitDeg = 4.5;
    for (const auto& p : points) {
        const double d = std::fabs(p.e - startFalseEastingOf(p.e));
        const double limit = std::cos(startLat(p) * M_PI / 180.0) * 6381000.0 * limitDeg * M_PI / 180.0;
        if (d > limit) notes[p.name + ": ***S***"] = Fixed(d * 0.001, 0);
        const double lon = targetLon(p);
        if (std::isfinite(lon) && std::fabs(lon - 9.0) > limitDeg) notes[p.name + ": ***Z***"] = Fixed(std::fabs(lon - 9.0), 1);
    }
    return notes;
}

// the zone's false easting of a 3-degree Gauss-Krueger easting with the zone number in front
double GkFalseEasting(double e) { return std::trunc(e * 1e-6) * 1000000.0 + 500000.0; }
double GkCentralMeridian(double e) { return std::trunc(e * 1e-6) * 3.0; }

std::string GkInverse(double e) {
    return "+proj=pipeline +step +inv +proj=tmerc +k=1 +lon_0=" + Fixed(GkCentralMeridian(e), 0) +
           " +x_0=" + Fixed(GkFalseEasting(e), 0) + kBessel;
}

double GkStartLatitude(const NotePoint& p) {
    const testref::ProjOp op(std::string("+proj=tmerc +k=1 +lon_0=0 +x_0=0") + kBessel);
    return op.Inv(0.0, p.n)[1] * 180.0 / M_PI;
}

TEST(FileTransformationVsProj, DistanceNotesOfTheGaussKruegerErrorLists) {
    std::vector<NotePoint> points;
    for (const auto& p : GoldenGkPoints()) points.push_back({Latin1(p.name), p.e, p.n, p.h});
    {
        SCOPED_TRACE("through the systems' shifts");
        const NoteLines expected = ExpectedNotes(
            points, GkFalseEasting,
            [](const NotePoint& p) {
                const testref::ProjOp op(GkInverse(p.e) + " +step +proj=cart" + kBessel + kDhdnShift +
                                         " +step +inv +proj=cart" + kGrs80);
                return op.Fwd(p.e, p.n, p.h)[0] * 180.0 / M_PI;
            },
            GkStartLatitude);
        EXPECT_EQ(ReadNotes(testfiles::ReadAll(kGolden / "gk_dhdn_utm.lst")), expected);
        EXPECT_EQ(expected.size(), 3u);  // FarEast twice, the point read from its name's numbers once
    }
    {
        SCOPED_TRACE("through BETA2007");
        std::vector<std::string> outside;
        const NoteLines expected = ExpectedNotes(
            points, GkFalseEasting,
            [&](const NotePoint& p) {
                const testref::ProjOp op(GkInverse(p.e) + " +step +proj=hgridshift +grids=" + kBeta2007);
                const double lon = op.Fwd(p.e, p.n, p.h)[0];
                if (!std::isfinite(lon) || std::fabs(lon) > 1e6) {
                    outside.push_back(p.name);
                    return std::nan("");
                }
                return lon * 180.0 / M_PI;
            },
            GkStartLatitude);
        const std::string list = testfiles::ReadAll(kGolden / "gk_dhdn_beta2007.lst");
        EXPECT_EQ(ReadNotes(list), expected);
        // the points PROJ cannot shift by the grid are those the list names as outside of it
        std::vector<std::string> listed;
        std::istringstream in(list);
        const std::string reason = ": Point outside of grid !";
        for (std::string l; std::getline(in, l);)
            if (const std::size_t at = l.find(reason); at != std::string::npos && at + reason.size() == l.size())
                listed.push_back(l.substr(0, at));
        EXPECT_EQ(listed, outside);
        EXPECT_EQ(outside.size(), 1u);
    }
}

TEST(FileTransformationVsProj, DistanceNotesOfTheUtmErrorList) {
    struct In {
        const char* name;
        int zone;
        double e, n, h;
    };
    // the lines of utm.ein that the run takes (no zone and the too-large northing are refused)
    const In in[] = {{"U1", 32, 500000, 5800000, 100}, {"U2", 33, 400000, 5500000, 200},
                     {"OnCM30", 30, 500000, 5400000, 0}, {"OnCM31", 31, 500000, 5400000, 0},
                     {"FarOut", 32, 900000, 5400000, 0}};
    std::vector<NotePoint> points;
    std::map<std::string, int> zones;
    for (const In& p : in) {
        points.push_back({p.name, p.zone * 1000000.0 + p.e, p.n, p.h});
        zones[p.name] = p.zone;
    }
    const NoteLines expected = ExpectedNotes(
        points, [](double e) { return std::trunc(e * 1e-6) * 1000000.0 + 500000.0; },
        [&](const NotePoint& p) {
            const int zone = zones[p.name];
            const testref::ProjOp op("+proj=pipeline +step +inv +proj=utm +zone=" + std::to_string(zone) + kGrs80 +
                                     " +step +proj=cart" + kGrs80 + kDhdnInverseShift + " +step +inv +proj=cart" +
                                     kBessel);
            return op.Fwd(p.e - zone * 1000000.0, p.n, p.h)[0] * 180.0 / M_PI;
        },
        [](const NotePoint& p) {
            const testref::ProjOp op(std::string("+proj=utm +zone=31") + kGrs80);
            return op.Inv(500000.0, p.n)[1] * 180.0 / M_PI;
        });
    EXPECT_EQ(ReadNotes(testfiles::ReadAll(kGolden / "utm_utm32.lst")), expected);
    EXPECT_EQ(expected.size(), 5u);
}

// ---- rules of the run ----------------------------------------------------------------------------

FileTransformJob GeoToUtm() {
    FileTransformJob j = Job(Etrs89(), CoordType::EllDez, Etrs89(), CoordType::UTM);
    j.start.GeoFormat = 3;
    return j;
}

TEST(FileTransformation, CommentsCopiedInPlaceShortLinesSkippedAndCounted) {
    TestServices svc;
    const RunOutput r = RunOn(GeoToUtm(), "A 50 9 0\n# first comment\nB 51 9 0\nx\nab\n\nC 52 9 0\n#last");
    // "x" is skipped; "ab" goes to the line routine, which finds a name and no coordinates in it (it
    // used to be written and counted as the point 0, 0)
    EXPECT_EQ(r.result.counted, 3);
    EXPECT_EQ(r.errors, "falsche Eingabe: ab\n Koordinaten fehlen !\n");
    std::istringstream in(r.target);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].substr(0, 2), "A ");
    EXPECT_EQ(lines[1], "# first comment");
    EXPECT_EQ(lines[2].substr(0, 2), "B ");
    EXPECT_EQ(lines[3].substr(0, 2), "C ");
    EXPECT_EQ(lines[4], "#last");
    EXPECT_EQ(r.target.back(), '\n');  // a later append cannot run into the comment
}

TEST(FileTransformation, LongLinesAreReadWhole) {
    // a comment of 1000 characters: its tail must not become a data line
    TestServices svc;
    const std::string comment = "#" + std::string(600, 'c') + " 50 9 0 " + std::string(400, 'd');
    const RunOutput r = RunOn(GeoToUtm(), comment + "\nA 50 9 0\n");
    EXPECT_EQ(r.result.counted, 1);
    EXPECT_EQ(r.target.substr(0, comment.size() + 1), comment + "\n");
    // and a data line with a 5000-character name is one point
    const RunOutput r2 = RunOn(GeoToUtm(), std::string(5000, 'N') + " 50 9 0\n");
    EXPECT_EQ(r2.result.counted, 1);
    EXPECT_EQ(r2.target.substr(0, 100), std::string(99, 'N') + " ");
}

TEST(FileTransformation, RejectedGaussKruegerLineTakesTwoTextLinesAndIsNotCounted) {
    TestServices svc;
    FileTransformJob j = GkToUtmViaShifts();
    CopyField(j.start.Ellipsoid.name, "unlisted");  // quadrant length 10000000
    const RunOutput r = RunOn(j, "P 3500000 12000000 0\nQ 3500000 5800000 0\n");
    EXPECT_EQ(r.result.counted, 1);
    EXPECT_EQ(r.errors, "falsche Eingabe: P 3500000 12000000 0\n Betrag Hochwert zu gro\xDF !\n");
}

TEST(FileTransformation, StartDistanceNoteAt400KmNotAt200Km) {
    TestServices svc;
    FileTransformJob j = GkToUtmViaShifts();
    j.target.UtmMeridianPreset = -1;  // no target note
    j.choices.language = 1;
    // latitude 50 degrees on the central meridian 9: northing about 5540000 on Bessel
    const RunOutput r = RunOn(j, "Near 3700000 5540000 0\nFar 3900000 5540000 0\n");
    EXPECT_EQ(r.result.counted, 2);
    EXPECT_EQ(r.errors, "Far:    ***S*** Distance to CM > 400 km !!\n");
    EXPECT_NE(r.target.find("Far  "), std::string::npos);
    EXPECT_NE(r.target.find("   ***S*** Distance to CM > 400 km !!\n"), std::string::npos);
    EXPECT_EQ(r.target.find("Near                    32") , 0u);
}

TEST(FileTransformation, UtmTargetNoteWithFixedMeridian) {
    TestServices svc;
    FileTransformJob j = GeoToUtm();
    j.target.UtmMeridianPreset = 9;
    const RunOutput r = RunOn(j, "P15 50 15 0\n");
    EXPECT_NE(r.target.find("   *** Z*** Abstand zum HM > 6.0\xB0 !!\n"), std::string::npos) << r.target;
    EXPECT_EQ(r.errors, "");  // geographic input keeps no error list
}

TEST(FileTransformation, UtmTargetNoteMeasuresAcrossTheAntimeridian) {
    TestServices svc;
    FileTransformJob j = GeoToUtm();
    j.target.UtmMeridianPreset = 177;  // zone 60; -179 lies 4 degrees east of it, not 356
    const RunOutput r = RunOn(j, "P16 50 -179 0\n");
    EXPECT_EQ(r.target.find("HM >"), std::string::npos) << r.target;
    j.target.UtmMeridianPreset = 171;  // zone 59: 10 degrees
    const RunOutput far = RunOn(j, "P17 50 -179 0\n", "far");
    EXPECT_NE(far.target.find("   *** Z*** Abstand zum HM > 10.0\xB0 !!\n"), std::string::npos) << far.target;
}

TEST(FileTransformation, UtmWithoutZoneAndAutomaticMeridianIsRejected) {
    TestServices svc;
    FileTransformJob j = Job(Etrs89(), CoordType::UTM, Etrs89(), CoordType::UTM);
    const RunOutput r = RunOn(j, "NoZone 500000 5400000 0\n");
    EXPECT_EQ(r.result.counted, 0);
    EXPECT_EQ(r.errors, "falsche Eingabe: NoZone 500000 5400000 0\n -> keine korrekte Kennziffer f\xFCr den "
                        "Meridianstreifen !\n");
    EXPECT_EQ(r.target, "");
}

TEST(FileTransformation, NoTargetTypeCountsButWritesNothing) {
    TestServices svc;
    FileTransformJob j = GeoToUtm();
    j.choices.targetType.reset();
    const RunOutput r = RunOn(j, "A 50 9 0\nB 51 9 0\n");
    EXPECT_EQ(r.result.counted, 2);
    EXPECT_EQ(r.target, "");
}

TEST(FileTransformation, FailingGeoidMarksEveryLineAndAsksOnce) {
    // model 8 has no data and always fails; the heights stay ellipsoidal (no undulation, no shift)
    TestServices svc;
    FileTransformJob j = GeoToUtm();
    j.geoid.model = 8;
    j.geoid.setHeightShift(1.5);
    const RunOutput r = RunOn(j, "A 50 9 100\nB 51 9 100\n");
    EXPECT_EQ(r.result.counted, 2);
    EXPECT_EQ(r.result.geoidFailed, 2);  // every counted line: the window says so instead of "ok"
    EXPECT_EQ(r.result.notTransformed, 0);
    EXPECT_NE(r.target.find("  100.0000    *** Fehler beim Berechnen der Geoidundulation!!\nB"), std::string::npos)
        << r.target;

    // an own-grid model whose file is missing: its loader's box comes once per run, not once per line
    const fs::path programDir = Scratch("no_geoid_here");
    fs::create_directories(programDir);
    char saved[256];
    std::memcpy(saved, platform::ProgramDir, sizeof saved);
    CopyField(platform::ProgramDir, programDir.c_str());
    j.geoid.model = 6;
    j.choices.language = 1;
    svc.messages.Expect(platform::IDOK);
    const RunOutput r2 = RunOn(j, "A 50 9 100\nB 51 9 100\nC 52 9 100\n", "kzq");
    std::memcpy(platform::ProgramDir, saved, sizeof saved);
    EXPECT_EQ(r2.result.counted, 3);
    EXPECT_EQ(r2.result.geoidFailed, 3);
    EXPECT_EQ(svc.messages.Shown().size(), 1u);
    std::size_t marks = 0;
    for (std::size_t p = 0; (p = r2.target.find("*** Error when calculate geoid undulation!!", p)) != std::string::npos; ++p)
        ++marks;
    EXPECT_EQ(marks, 3u);
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

// Regression: a damaged EGM96 grid was read again at every point (and so in every run, with its
// notice each time). Its damage is reported in the first run; later runs on the unchanged file say
// nothing more and only mark the lines.
TEST(FileTransformation, DamagedEgm96IsReportedOnceAcrossRuns) {
    TestServices svc;
    ResetEGM96();
    const fs::path programDir = Scratch("damaged_egm96");
    fs::create_directories(programDir / "Geoid");
    testfiles::WriteAll(programDir / "Geoid" / "ww15mgh.grd", "-90 90 0 360 0.25 0.25\n1.5 2.5 3.5\n");
    char saved[256];
    std::memcpy(saved, platform::ProgramDir, sizeof saved);
    CopyField(platform::ProgramDir, programDir.c_str());
    FileTransformJob j = GeoToUtm();
    j.geoid.model = 2;
    j.choices.language = 1;
    svc.messages.Expect(platform::IDOK, "Info", "EGM96-Geoidmodel not initialized yet.");
    svc.messages.Expect(platform::IDOK, "Error", "3 of 1038961 values read.");
    const RunOutput first = RunOn(j, "A 50 9 100\nB 51 9 100\n", "egm96_first");
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
    const RunOutput second = RunOn(j, "A 50 9 100\nB 51 9 100\nC 52 9 100\n", "egm96_second");
    std::memcpy(platform::ProgramDir, saved, sizeof saved);
    ResetEGM96();
    EXPECT_EQ(svc.messages.Shown().size(), 2u);
    for (const RunOutput* r : {&first, &second}) {
        std::size_t marks = 0;
        for (std::size_t p = 0; (p = r->target.find("*** Error when calculate geoid undulation!!", p)) != std::string::npos;
             ++p)
            ++marks;
        EXPECT_EQ(marks, static_cast<std::size_t>(r->result.counted));
    }
    EXPECT_EQ(second.result.counted, 3);
}

TEST(FileTransformation, GeoidHeightsFromTheStartPointOnWgs84) {
    // heights above the geoid: h on WGS84 of the start point carried by the start system's own shift,
    // minus the undulation, minus the height shift; geographic and cartesian targets stay ellipsoidal
    TestServices svc;
    const fs::path programDir = Scratch("with_geoid");
    fs::create_directories(programDir / "Geoid");
    testgeoid::WriteConstantGeoidGrid(programDir / "Geoid" / "raf98.kzq", "Brelmond-RAF98Binary", 45.25);
    char saved[256];
    std::memcpy(saved, platform::ProgramDir, sizeof saved);
    CopyField(platform::ProgramDir, programDir.c_str());

    FileTransformJob j = Job(Dhdn(), CoordType::EllDez, Etrs89(), CoordType::UTM);
    j.geoid.model = 6;
    j.geoid.setHeightShift(1.5);
    const RunOutput r = RunOn(j, "A 50.5 9.5 300\nB 52.25 13.75 40\n", "geoid_ok");
    std::memcpy(platform::ProgramDir, saved, sizeof saved);
    EXPECT_EQ(r.result.counted, 2);
    EXPECT_EQ(r.target.find("***"), std::string::npos) << r.target;

    const testref::ProjOp toWgs84(std::string("+proj=pipeline +step +proj=cart") + kBessel +
                                  " +step +proj=helmert +x=598.1 +y=73.7 +z=418.2 +rx=-0.202 +ry=-0.045 +rz=2.455 "
                                  "+s=6.7 +convention=coordinate_frame +step +inv +proj=cart +a=6378137 +b=6356752.314");
    const double in[2][3] = {{50.5, 9.5, 300.0}, {52.25, 13.75, 40.0}};
    const auto lines = DataLines(r.target);
    ASSERT_EQ(lines.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const auto w = toWgs84.Fwd(in[i][1] * M_PI / 180.0, in[i][0] * M_PI / 180.0, in[i][2]);
        const auto v = LineNumbers(lines[i], true, 3);
        EXPECT_NEAR(v[2], w[2] - 45.25 - 1.5, 0.0001) << lines[i];
    }
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

// A point outside the grid keeps its "ERROR" line in its place, but it was never transformed: the
// error list names it and the final count leaves it out (it used to be counted, with no reason given).
TEST(FileTransformation, PointOutsideTheGridIsWrittenAsErrorListedAndNotCounted) {
    const struct {
        int language;
        const char* listLine;
        const char* mark;
    } cases[] = {
        {0, "Out: Punkt au\xDF" "erhalb des Gitters !\n", "   *** ERROR: Punkt au\xDF" "erhalb des Gitters !!"},
        {1, "Out: Point outside of grid !\n", "   *** ERROR: Point outside of grid !!"},
    };
    for (const auto& c : cases) {
        TestServices svc;
        FileTransformJob j = GkToUtmByBeta2007();
        j.choices.targetType = CoordType::XYZ;
        j.choices.language = c.language;
        // far outside Germany's grid: 3-degree zone 3 easting, northing at latitude ~ 30 degrees;
        // the two others lie inside it (about 49.6 N, 9 E)
        const RunOutput r = RunOn(j, "In1 3500000 5500000 0\nOut 3500000 3320000 0\nIn2 3500000 5500100 0\n");
        EXPECT_EQ(r.result.outcome, FileTransformOutcome::Done);
        EXPECT_EQ(r.result.counted, 2) << c.language;
        EXPECT_EQ(r.result.notTransformed, 1) << c.language;
        const std::vector<std::string> lines = DataLines(r.target);
        ASSERT_EQ(lines.size(), 3u) << r.target;
        EXPECT_EQ(lines[0].rfind("In1 ", 0), 0u) << lines[0];
        EXPECT_EQ(lines[1], std::string("ERROR                         0.0000          0.0000          0.0000") + c.mark);
        EXPECT_EQ(lines[2].rfind("In2 ", 0), 0u) << lines[2];
        EXPECT_EQ(r.errors, c.listLine);
    }
}

// Regression: with a grid that does not fit the two systems (or whose file could not be read) every
// line was written "ERROR", counted as transformed and the error list stayed empty. The "ERROR" line
// stays in its place; the error list names each point and says why; nothing is counted.
TEST(FileTransformation, GridThatDoesNotShiftListsEveryPointWithTheReasonAndCountsNone) {
    SystemState wgs84 = Etrs89();
    wgs84.Ellipsoid.b = 6356752.31425;
    wgs84.Crs.b = wgs84.Ellipsoid.b;
    CopyField(wgs84.Crs.datum, "WGS 84 (WGS84)");
    auto missing = std::make_shared<CGridNTv2Trans>();
    missing->filePath = Scratch("no_such_grid.gsb").string();
    missing->listName = "Germany (DHDN <--> ETRS89)";
    const std::string gga =
        "$GPGGA,123519,5130.000,N,00930.000,E,1,08,0.9,100.0,M,47.0,M,,*47\n"
        "$GPGGA,123520,5130.010,N,00930.010,E,1,08,0.9,100.0,M,47.0,M,,*47\n"
        "$GPGGA,123521,5130.020,N,00930.020,E,1,08,0.9,100.0,M,47.0,M,,*47\n";
    const struct {
        const char* what;
        SystemState start;
        CoordType startType;
        std::shared_ptr<CGridTrans> grid;
        int language;
        std::string input;
        std::vector<std::string> names;
        const char* reason;
    } cases[] = {
        {"WGS 84 NMEA log, BeTA2007 (Bessel to GRS 80)", wgs84, CoordType::InputFormat, Beta2007(), 1, gga,
         {"123519.000", "123520.000", "123521.000"}, ": Grid does not fit the start and target systems !\n"},
        {"same, German", wgs84, CoordType::InputFormat, Beta2007(), 0, gga, {"123519.000", "123520.000", "123521.000"},
         ": Gitter passt nicht zu Start- und Zielsystem !\n"},
        {"DHDN points, grid file missing", Dhdn(), CoordType::GK, missing, 0,
         "P1 3500000 5500000 0\nP2 3500000 5500100 0\n", {"P1", "P2"}, ": Gitter konnte nicht geladen werden !\n"},
        {"same, English", Dhdn(), CoordType::GK, missing, 1, "P1 3500000 5500000 0\nP2 3500000 5500100 0\n",
         {"P1", "P2"}, ": Grid could not be loaded !\n"},
    };
    for (const auto& c : cases) {
        TestServices svc;
        FileTransformJob j = Job(c.start, c.startType, Etrs89(), CoordType::UTM);
        j.grid = c.grid;
        j.choices.language = c.language;
        const RunOutput r = RunOn(j, c.input);
        EXPECT_EQ(r.result.outcome, FileTransformOutcome::Done) << c.what;
        EXPECT_EQ(r.result.counted, 0) << c.what;
        EXPECT_EQ(r.result.notTransformed, static_cast<int64_t>(c.names.size())) << c.what;
        const std::vector<std::string> lines = DataLines(r.target);
        ASSERT_EQ(lines.size(), c.names.size()) << c.what << "\n" << r.target;
        const std::string mark = std::string("   *** ERROR") + c.reason;  // the reason without its line end
        for (const std::string& l : lines) {
            EXPECT_EQ(l.rfind("ERROR ", 0), 0u) << c.what << ": " << l;
            EXPECT_EQ(l.substr(l.find("   *** ERROR")), mark.substr(0, mark.size() - 2) + "!!") << c.what << ": " << l;
        }
        std::string list;
        for (const std::string& n : c.names) list += n + c.reason;
        EXPECT_EQ(r.errors, list) << c.what;
        EXPECT_EQ(svc.ExpectNoUnexpected(), "") << c.what;
    }
}

// Regression: in a line format without a name the "ERROR" line of a point the grid did not shift
// was a bare row of numbers that looked like a point. Every target type and format writes the mark
// at the end of that line (and only of that line); the run counts it among the lines not
// transformed, as it does the lines refused into the error list.
TEST(FileTransformation, ErrorLineCarriesItsMarkInEveryTargetFormat) {
    const struct {
        CoordType type;
        int format;
    } cases[] = {
        {CoordType::XYZ, 0},    {CoordType::XYZ, 1},    {CoordType::EllDez, 0}, {CoordType::EllDez, 3},
        {CoordType::EllDMS, 1}, {CoordType::GK, 0},     {CoordType::GK, 2},     {CoordType::UTM, 1},
        {CoordType::UTM, 3},
    };
    const char* mark = "   *** ERROR: Point outside of grid !!";
    for (const auto& c : cases) {
        TestServices svc;
        FileTransformJob j = GkToUtmByBeta2007();
        j.choices.targetType = c.type;
        j.target.XYZFormat = c.format;
        j.target.GeoFormat = j.target.GKFormat = j.target.UTMFormat = c.format;
        j.target.GeoDecimal = c.type == CoordType::EllDMS ? 0 : 1;
        const RunOutput r =
            RunOn(j, "In1 3500000 5500000 0\nOut 3500000 3320000 0\nshort 3500000\nIn2 3500000 5500100 0\n");
        const std::string what = std::to_string(static_cast<int>(c.type)) + "/" + std::to_string(c.format);
        EXPECT_EQ(r.result.counted, 2) << what;
        EXPECT_EQ(r.result.notTransformed, 2) << what;  // the point outside the grid and the short line
        const std::vector<std::string> lines = DataLines(r.target);
        ASSERT_EQ(lines.size(), 3u) << what << "\n" << r.target;
        ASSERT_GE(lines[1].size(), std::strlen(mark)) << what;
        EXPECT_EQ(lines[1].substr(lines[1].size() - std::strlen(mark)), mark) << what << ": " << lines[1];
        EXPECT_EQ(lines[0].find("ERROR"), std::string::npos) << what << ": " << lines[0];
        EXPECT_EQ(lines[2].find("ERROR"), std::string::npos) << what << ": " << lines[2];
        EXPECT_EQ(svc.ExpectNoUnexpected(), "") << what;
    }
}

// Regression: a line with fewer tokens than its format needs (a name alone, a stray line of a file
// that holds no points) was taken as the point (0, 0) and counted as transformed. Every coordinate
// type and format: the whole line counts; without its last coordinate it goes to the error list as
// a wrong input; without its height alone it counts, with height 0 as in a format without height.
TEST(FileTransformation, LineWithoutItsCoordinatesIsAWrongInputOfEveryTypeAndFormat) {
    struct Layout {
        CoordType type;
        int format;  // PointFormat, or XYZPointFormat for cartesian lines
        bool decimal;
    };
    std::vector<Layout> layouts;
    for (CoordType t : {CoordType::GK, CoordType::UTM, CoordType::EllDez, CoordType::EllDMS})
        for (int f = 0; f <= 3; ++f) layouts.push_back({t, f, t != CoordType::EllDMS});
    layouts.push_back({CoordType::XYZ, 0, false});
    layouts.push_back({CoordType::XYZ, 1, false});

    for (const Layout& l : layouts) {
        SystemState start = l.type == CoordType::GK ? Dhdn() : Etrs89();
        start.GKFormat = start.UTMFormat = start.GeoFormat = l.format;
        start.XYZFormat = l.format;
        start.GeoDecimal = l.decimal ? 1 : 0;
        std::vector<std::string> coords;
        switch (l.type) {
        case CoordType::GK: coords = {"3500000", "5500000"}; break;
        case CoordType::UTM: coords = {"32500000", "5500000"}; break;
        case CoordType::EllDez: coords = {"50.5", "9.5"}; break;
        case CoordType::EllDMS: coords = {"50", "30", "0", "9", "30", "0"}; break;
        default: coords = {"3900000", "600000", "5000000"}; break;
        }
        const bool cartesian = l.type == CoordType::XYZ;
        const bool named = cartesian ? l.format != 0 : l.format >= 2;
        const bool height = !cartesian && (l.format == 1 || l.format == 3);
        auto line = [&](std::size_t coordTokens, bool withHeight) {
            std::string s = named ? "P" : "";
            for (std::size_t i = 0; i < coordTokens; ++i) s += (s.empty() ? "" : " ") + coords[i];
            if (withHeight) s += " 100";
            return s + "\n";
        };
        const std::string what = "type " + std::to_string(static_cast<int>(l.type)) + " format " +
                                 std::to_string(l.format) + (l.decimal ? "" : " DMS");
        const FileTransformJob j = Job(start, l.type, Etrs89(), CoordType::XYZ);

        TestServices svc;
        FileTransformJob en = j;
        en.choices.language = 1;
        const std::string whole = line(coords.size(), height);
        const RunOutput full = RunOn(en, whole);
        EXPECT_EQ(full.result.counted, 1) << what;
        EXPECT_EQ(full.errors, "") << what;

        const std::string shortLine = line(coords.size() - 1, false);
        const RunOutput missing = RunOn(en, shortLine);
        EXPECT_EQ(missing.result.counted, 0) << what;
        EXPECT_EQ(DataLines(missing.target).size(), 0u) << what << "\n" << missing.target;
        EXPECT_EQ(missing.errors, "Wrong input: " + shortLine + " Coordinates missing !\n") << what;
        const RunOutput german = RunOn(j, shortLine);
        EXPECT_EQ(german.errors, "falsche Eingabe: " + shortLine + " Koordinaten fehlen !\n") << what;

        if (height) {
            const RunOutput noHeight = RunOn(en, line(coords.size(), false));
            EXPECT_EQ(noHeight.result.counted, 1) << what;
            EXPECT_EQ(noHeight.errors, "") << what;
            const double startHeight = noHeight.result.start.GeoPoint.z;  // a copy: the record is packed
            EXPECT_EQ(startHeight, 0.0) << what;
        }
        EXPECT_EQ(svc.ExpectNoUnexpected(), "") << what;
    }
}

// Regression: a picture chosen as start file was "transformed", its lines written as points with
// the picture's bytes as names. A small PNG: nothing is counted or written.
TEST(FileTransformation, BinaryFileGivesNoPoints) {
    static const char kPng[] =
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52"
        "\x00\x00\x00\x04\x00\x00\x00\x04\x08\x02\x00\x00\x00\x26\x93\x09"
        "\x29\x00\x00\x00\x29\x49\x44\x41\x54\x78\x9c\x0d\xc7\x31\x01\x00"
        "\x00\x0c\xc2\x30\xee\x2a\x41\x4e\xe5\x20\x7f\xcb\x97\x24\x34\x18"
        "\x16\x92\xd2\x62\x59\x3f\x52\x51\xe6\x67\x74\x38\x36\x0e\xa4\x94"
        "\x08\x21\x15\xb3\xf9\x1c\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42"
        "\x60\x82";
    const std::string bytes(kPng, sizeof kPng - 1);
    for (CoordType type : {CoordType::GK, CoordType::UTM, CoordType::EllDez, CoordType::EllDMS, CoordType::XYZ}) {
        TestServices svc;
        FileTransformJob j = Job(type == CoordType::GK ? Dhdn() : Etrs89(), type, Etrs89(), CoordType::UTM);
        j.start.GeoDecimal = type == CoordType::EllDMS ? 0 : 1;
        const RunOutput r = RunOn(j, bytes);
        EXPECT_EQ(r.result.outcome, FileTransformOutcome::Done);
        EXPECT_EQ(r.result.counted, 0) << static_cast<int>(type);
        EXPECT_EQ(r.target, "") << static_cast<int>(type);
        EXPECT_NE(r.errors, "") << static_cast<int>(type);
    }
}

TEST(FileTransformation, ProgressStepsAndStatusTexts) {
    const std::pair<int64_t, int> steps[] = {{0, 1}, {24, 1}, {25, 10}, {249, 10}, {250, 100}, {2499, 100},
                                             {2500, 1000}, {24999, 1000}, {25000, 5000}, {10000000, 5000}};
    for (const auto& [n, step] : steps) EXPECT_EQ(ProgressStep(n), step) << n;
    EXPECT_EQ(ProgressStatusText(3000000000LL, 0), "Status: ok | Berechne Datensatz 3000000000");
    EXPECT_EQ(ProgressStatusText(7, 1), "Status: ok | Calculate data 7");

    TestServices svc;
    FileTransformJob j = GeoToUtm();
    j.start.PointCount = 30;  // step 10
    std::string text;
    for (int i = 0; i < 30; ++i) text += "P 50 9 0\n";
    const fs::path start = Scratch("progress.ein"), target = Scratch("progress.aus");
    testfiles::WriteAll(start, text);
    fs::remove(target);
    CopyField(j.start.PointFile, start.c_str());
    CopyField(j.target.PointFile, target.c_str());
    std::vector<FileTransformProgress> seen;
    const auto r = TransformFileCore(j, Scratch("").string(), [&](const FileTransformProgress& p) { seen.push_back(p); });
    EXPECT_EQ(r.counted, 30);
    int statusSteps = 0;
    for (const auto& p : seen) statusSteps += p.statusStep;
    EXPECT_EQ(statusSteps, 3);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().percent, 100);
    EXPECT_EQ(seen.back().counter, 30);
}

TEST(FileTransformation, IdenticalFilesAreRefusedAlsoThroughALink) {
    TestServices svc;
    FileTransformJob j = GeoToUtm();
    const fs::path start = Scratch("same.ein"), link = Scratch("same_link.ein");
    testfiles::WriteAll(start, "A 50 9 0\n");
    fs::remove(link);
    fs::create_symlink(start, link);
    const std::string other = (start.parent_path() / "." / "same.ein").string();
    for (const std::string& targetPath : {start.string(), link.string(), other}) {
        CopyField(j.start.PointFile, start.c_str());
        CopyField(j.target.PointFile, targetPath.c_str());
        svc.messages.Expect(platform::IDOK, "Brelmond 3.002", "Fehler: Startdatei und Zieldatei sind identisch!");
        const auto r = TransformFileCore(j, Scratch("").string());
        EXPECT_EQ(r.outcome, FileTransformOutcome::IdenticalFiles) << targetPath;
    }
    EXPECT_EQ(testfiles::ReadAll(start), "A 50 9 0\n");
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

TEST(FileTransformation, ErrorListThatCannotBeCreatedStopsBeforeAnyOutput) {
    TestServices svc;
    FileTransformJob j = GeoToUtm();
    const fs::path start = Scratch("nolist.ein"), target = Scratch("nolist.aus");
    testfiles::WriteAll(start, "A 50 9 0\n");
    testfiles::WriteAll(target, "kept\n");
    CopyField(j.start.PointFile, start.c_str());
    CopyField(j.target.PointFile, target.c_str());
    svc.messages.Expect(platform::IDCANCEL);  // the Retry / Cancel box of the error list
    const auto r = TransformFileCore(j, (Scratch("") / "missing_dir" / "deeper").string());
    EXPECT_EQ(r.outcome, FileTransformOutcome::ErrorListNotOpened);
    EXPECT_EQ(testfiles::ReadAll(target), "kept\n");
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

TEST(FileTransformation, StartFileThatCannotBeReadIsNotAWholeRun) {
    TestServices svc;
    FileTransformJob j = GeoToUtm();
    // named as the user named it: the box shows the name as the file system gives it
    const fs::path folder = Scratch("M\xC3\xBCller.ein"), target = Scratch("folder_target.aus");
    fs::create_directories(folder);
    CopyField(j.start.PointFile, folder.c_str());
    CopyField(j.target.PointFile, target.c_str());
    svc.messages.Expect(platform::IDOK, "Brelmond 3.002", "Fehler beim Lesen der Datei \n" + folder.string() + " !!!");
    const auto r = TransformFileCore(j, Scratch("").string());
    EXPECT_EQ(r.outcome, FileTransformOutcome::StartReadFailed);
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

// A read error in the middle of the start file (EIO: a failing drive, a lost share): the line the
// failed read cut used to be transformed as a point of its own (a northing of "57" taken as 57 m),
// the rest of it became a second line, and the run passed for whole. The run stops at the error: the
// lines before it go through, on one thread as on all, and the box says that the run is incomplete.
TEST(FileTransformation, ReadErrorStopsTheRunBeforeTheLineItCut) {
    std::string text;
    std::vector<std::size_t> starts;
    for (int i = 0; i < 3000; ++i) {
        starts.push_back(text.size());
        char line[96];
        std::snprintf(line, sizeof line, "P%d %.6f %.6f 100.0\n", i, 50.0 + i * 1e-4, 9.0 + (i % 97) * 1e-3);
        text += line;
    }
    FileTransformJob j = GeoToUtm();
    j.start.PointCount = 3000;
    struct Cut {
        std::size_t after;  // bytes read before the error
        int64_t whole;      // lines wholly before it
    };
    // inside the first block read, inside a later one, and at the very first byte
    for (const Cut cut : {Cut{starts[40] + 7, 40}, Cut{starts[2500] + 12, 2500}, Cut{0, 0}}) {
        TestServices plain;
        const RunOutput reference = RunOn(j, text.substr(0, starts[cut.whole]), "cut_reference");
        EXPECT_EQ(reference.result.counted, cut.whole);
        for (const unsigned threads : {1u, 0u}) {
            TestServices svc;
            svc.messages.Expect(platform::IDOK, "Brelmond 3.002",
                                "!!!\nDie Transformation ist unvollst\xC3\xA4ndig: nur die Zeilen vor dem Lesefehler");
            FileTransformJob run = j;
            run.maxThreads = threads;
            const RunOutput r = RunOn(run, text, "cut", [&] {
                StdioFaultArm(Scratch("cut.ein").c_str(), kStdioFaultRead, static_cast<long>(cut.after), EIO);
            });
            StdioFaultDisarm();
            EXPECT_EQ(StdioFaultStreamsOpened(), 1);
            EXPECT_EQ(r.result.outcome, FileTransformOutcome::StartReadFailed);
            EXPECT_EQ(r.result.counted, cut.whole) << "threads " << threads;
            EXPECT_TRUE(r.target == reference.target) << "threads " << threads << ", cut after " << cut.after;
            EXPECT_EQ(r.errors, reference.errors);
            EXPECT_EQ(svc.ExpectNoUnexpected(), "");
        }
    }
}

// A line longer than the limit (a file without line ends, a stray binary file) used to be held whole
// on every thread and, with enough of them, ended the program out of memory; now it is passed over
// and gets its line in the error list with its number. The lines around it go through as ever.
TEST(FileTransformation, LineLongerThanTheLimitIsListedWithoutBeingHeld) {
    const std::size_t limit = kMaxStartLineBytes;
    const std::string fits = std::string(limit - 8 - 9, 'F') + " 52 9 0\r\n";  // CR LF counted: limit - 8 bytes
    ASSERT_LE(fits.size(), limit);
    const std::string text = "A 50 9 0\n" + std::string(limit + 10, 'N') + " 50 9 0\n" + "B 51 9 0\n" + fits + "#" +
                             std::string(limit, 'c') + "\n" + std::string(limit + 1, 'z');
    const std::string expectedErrors = "falsche Eingabe: Zeile 2 ist l\xE4nger als 1 MiB !\n"
                                       "falsche Eingabe: Zeile 5 ist l\xE4nger als 1 MiB !\n"
                                       "falsche Eingabe: Zeile 6 ist l\xE4nger als 1 MiB !\n";
    std::string targets[2];
    for (const unsigned threads : {1u, 0u}) {
        TestServices svc;
        FileTransformJob j = GeoToUtm();
        j.maxThreads = threads;
        const RunOutput r = RunOn(j, text, "too_long");
        EXPECT_EQ(r.result.outcome, FileTransformOutcome::Done);
        EXPECT_EQ(r.result.counted, 3) << "threads " << threads;
        // (compared as truth values: a failure would print the megabytes of the lines)
        EXPECT_TRUE(r.errors == expectedErrors) << r.errors.substr(0, 200);
        targets[threads] = r.target;
    }
    EXPECT_TRUE(targets[0] == targets[1]);
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> v;
        std::istringstream in(targets[1]);
        for (std::string l; std::getline(in, l);) v.push_back(l);
        return v;
    }();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(0, 2), "A ");
    EXPECT_EQ(lines[1].substr(0, 2), "B ");
    EXPECT_EQ(lines[2].substr(0, 3), "FFF");

    // English
    TestServices svc;
    FileTransformJob j = GeoToUtm();
    j.choices.language = 1;
    EXPECT_EQ(RunOn(j, std::string(limit + 1, 'z') + "\nA 50 9 0\n", "too_long_en").errors,
              "Wrong input: line 1 is longer than 1 MiB !\n");
}

TEST(FileTransformation, ErrorListNeverReplacesAPointFile) {
    TestServices svc;
    FileTransformJob j = GeoToUtm();
    const fs::path dir = Scratch("listdir");
    fs::create_directories(dir);
    testfiles::WriteAll(dir / "error.lst", "A 50 9 0\n");
    const fs::path target = Scratch("list_target.aus");
    CopyField(j.start.PointFile, (dir / "error.lst").c_str());
    CopyField(j.target.PointFile, target.c_str());
    svc.messages.Expect(platform::IDOK, "Brelmond 3.002");
    const auto r = TransformFileCore(j, dir.string());
    EXPECT_EQ(r.outcome, FileTransformOutcome::ErrorListIsPointFile);
    EXPECT_EQ(testfiles::ReadAll(dir / "error.lst"), "A 50 9 0\n");
    EXPECT_EQ(svc.ExpectNoUnexpected(), "");
}

TEST(FileTransformation, TargetAppendsToEarlierContents) {
    TestServices svc;
    FileTransformJob j = GeoToUtm();
    const fs::path start = Scratch("append.ein"), target = Scratch("append.aus");
    testfiles::WriteAll(start, "A 50 9 0\n");
    testfiles::WriteAll(target, "earlier line\n");
    CopyField(j.start.PointFile, start.c_str());
    CopyField(j.target.PointFile, target.c_str());
    const auto r = TransformFileCore(j, Scratch("").string());
    EXPECT_EQ(r.counted, 1);
    EXPECT_EQ(testfiles::ReadAll(target).substr(0, 14), "earlier line\nA");
    // the records after the run hold the last line
    EXPECT_STREQ(r.start.GeoPoint.name, "A");
    EXPECT_STREQ(r.target.UTMPoint.name, "A");
    EXPECT_EQ(r.target.UtmMeridian, 9);
}

// Regression: a mistyped number ("35x0000" read as 35) was transformed into a wrong point, written to
// the target file and counted, with an empty error list. Such a line is rejected like the other bad
// lines; a token that is one number as a whole (an exponent form) is still read.
TEST(FileTransformation, LineWithAnUnreadableNumberGoesToTheErrorList) {
    struct Case {
        const char* what;
        CoordType type;
        int geoDecimal;
        const char* good;
        const char* bad;
    } cases[] = {
        {"projected easting", CoordType::GK, 1, "G 3500000 5800000 100\n", "BAD   35x0000   5800000   1\n"},
        {"projected thousands points", CoordType::GK, 1, "G 3500000 5800000 1.5e1\n", "BAD 3500000 5.800.000 1\n"},
        {"projected height", CoordType::GK, 1, "G 3500000 5800000 100\n", "BAD 3500000 5800000 1OO\n"},
        {"UTM northing", CoordType::UTM, 1, "U 32500000 5800000 10\n", "BAD 32500000 58OOOOO 10\n"},
        {"decimal latitude", CoordType::EllDez, 1, "D 52.5 9.25 10\n", "BAD 52.5x 9.25 10\n"},
        {"DMS degrees", CoordType::EllDMS, 0, "M 52 30 0.0 9 15 0.0 10\n", "BAD 52 30 0.0 9a 15 0.0 10\n"},
        {"DMS seconds", CoordType::EllDMS, 0, "M 52 30 0.0 9 15 0.0 10\n", "BAD 52 30 1;5 9 15 0.0 10\n"},
        {"cartesian Z", CoordType::XYZ, 1, "X 3900000 600000 5000000\n", "BAD 3900000 600000 5000000-1\n"},
    };
    for (const Case& c : cases) {
        for (int language : {0, 1}) {
            TestServices svc;
            FileTransformJob j = Job(Etrs89(), c.type, Dhdn(), CoordType::XYZ);
            j.start.GeoDecimal = static_cast<uint8_t>(c.geoDecimal);
            j.choices.language = language;
            const RunOutput r = RunOn(j, std::string(c.good) + c.bad + c.good, "unreadable");
            EXPECT_EQ(r.result.outcome, FileTransformOutcome::Done) << c.what;
            EXPECT_EQ(r.result.counted, 2) << c.what;
            EXPECT_EQ(r.target.find("BAD"), std::string::npos) << c.what;
            EXPECT_EQ(std::count(r.target.begin(), r.target.end(), '\n'), 2) << c.what;
            const std::string expected = std::string(language == 0 ? "falsche Eingabe: " : "Wrong input: ") + c.bad +
                                         (language == 0 ? " ung\xFCltige Zahl !\n" : " Invalid number !\n");
            EXPECT_EQ(r.errors, expected) << c.what;
        }
    }
}

TEST(FileTransformation, LinesComputedSideBySideGiveTheSameFilesAsOneThread) {
    // a long mixed file: good lines, decimal commas, unclean tokens, comments, short and rejected
    // lines, points far from their meridian; through the systems' shifts and through BETA2007
    std::string text;
    unsigned long long x = 7;
    for (int i = 0; i < 70000; ++i) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        const double e = 3300000.0 + static_cast<double>((x >> 20) % 700000);
        const double n = 5300000.0 + static_cast<double>((x >> 8) % 800000) + 0.25;
        char line[160];
        switch ((x >> 40) % 23) {
        case 0: std::snprintf(line, sizeof line, "# comment %d\n", i); break;
        case 1: std::snprintf(line, sizeof line, "x\n"); break;
        case 2: std::snprintf(line, sizeof line, "Far%d 3950000 %.2f 1\n", i, n); break;
        case 3: std::snprintf(line, sizeof line, "Bad%d %.1fq %.2f 2\r\n", i, e, n); break;
        case 4: std::snprintf(line, sizeof line, "North%d %.1f 12000000 0\n", i, e); break;
        case 5: std::snprintf(line, sizeof line, "C%d %.0f,5 %.0f,25 3,5\n", i, e, n); break;
        default: std::snprintf(line, sizeof line, "P%d %.3f %.3f %d\n", i, e, n, i % 900); break;
        }
        text += line;
    }
    for (int grid = 0; grid <= 1; ++grid) {
        FileTransformJob j = grid ? GkToUtmByBeta2007() : GkToUtmViaShifts();
        j.start.PointCount = 70000;
        std::string outputs[2], lists[2];
        int64_t counts[2];
        std::vector<std::string> status[2];
        std::vector<int64_t> seen[2];
        for (int one = 0; one <= 1; ++one) {
            TestServices svc;
            FileTransformJob run = j;
            run.maxThreads = one ? 1 : 0;
            const fs::path start = Scratch("side.ein"), target = Scratch("side.aus");
            testfiles::WriteAll(start, text);
            fs::remove(target);
            CopyField(run.start.PointFile, start.c_str());
            CopyField(run.target.PointFile, target.c_str());
            const auto r = TransformFileCore(run, Scratch("").string(), [&](const FileTransformProgress& p) {
                seen[one].push_back(p.counter * 1000 + p.percent * 2 + p.statusStep);
            });
            counts[one] = r.counted;
            outputs[one] = testfiles::ReadAll(target);
            lists[one] = testfiles::ReadAll(Scratch("error.lst"));
            status[one] = svc.status.history;
            EXPECT_STREQ(r.start.GKPoint.name, "P69999");
            EXPECT_STREQ(r.target.UTMPoint.name, "P69999");
        }
        EXPECT_GT(counts[0], 50000);
        EXPECT_EQ(counts[0], counts[1]);
        EXPECT_TRUE(outputs[0] == outputs[1]) << "grid " << grid;
        EXPECT_TRUE(lists[0] == lists[1]) << "grid " << grid;
        EXPECT_EQ(status[0].size(), status[1].size());
        EXPECT_GT(status[0].size(), 1000u);  // every unclean token reported
        EXPECT_EQ(seen[0], seen[1]);
    }
}

// Every start line type, rows of several projection families on the projected sides, and a geoid
// model whose grid the first line needing it loads: the files are the same on all threads as on one.
TEST(FileTransformation, EveryLineTypeAndProjectionWithAGeoidOnThreadsAsOnOne) {
    const fs::path programDir = Scratch("threads_geoid");
    fs::create_directories(programDir / "Geoid");
    {
        // a sloping undulation over Germany (47..55 N, 5..15 E, 0.25 degree steps) in RAF98's file
        const int cols = 41, rows = 33;
        std::vector<uint16_t> values;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) values.push_back(static_cast<uint16_t>(36000 + 350 * r + 170 * c + (r * c) % 97));
        testgeoid::WriteGermanyGeoidGrid(programDir / "Geoid" / "raf98.kzq", "Brelmond-RAF98Binary", 0.25, 1000.0, values);
    }
    char saved[256];
    std::memcpy(saved, platform::ProgramDir, sizeof saved);
    CopyField(platform::ProgramDir, programDir.c_str());
    FreeGeoidGrids();

    auto row = [](const char* area, const char* datum, const char* projection) {
        SystemState s = Dhdn();
        const int32_t i = FindCrs(area, datum, projection);
        EXPECT_GE(i, 0) << projection;
        if (i >= 0) TakeSystemRow(&s, CrsRow(i));
        return s;
    };
    const SystemState gk3 = row("Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
    const SystemState lcc = row("Germany", "ETRS89 (GRS 80)", "ETRS89-LCC");
    const SystemState laea = row("Germany", "ETRS89 (GRS 80)", "ETRS89-LAEA");
    const SystemState utm32 = row("Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
    const SystemState albers = row("Australia", "GDA94 (GRS 80)", "Australian Albers");  // a library module
    struct Case {
        const char* what;
        SystemState start, target;
        CoordType startType, targetType;
    };
    const Case cases[] = {
        {"projected TM to projected LCC", gk3, lcc, CoordType::GK, CoordType::GK},
        {"projected LAEA to UTM", laea, gk3, CoordType::GK, CoordType::UTM},
        {"decimal to projected library Albers", gk3, albers, CoordType::EllDez, CoordType::GK},
        {"cartesian to projected TM", gk3, utm32, CoordType::XYZ, CoordType::GK},
        {"UTM to projected LAEA", utm32, laea, CoordType::UTM, CoordType::GK},
        {"NMEA GGA to projected TM", utm32, gk3, CoordType::InputFormat, CoordType::GK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // lines of the start type over Germany, with comments, short lines and unclean tokens
        std::string text;
        SystemState side = c.start;
        const PreparedSide prepared(side);
        unsigned long long x = 11;
        for (int i = 0; i < 9000; ++i) {
            x = x * 6364136223846793005ULL + 1442695040888963407ULL;
            const double lat = 47.3 + static_cast<double>((x >> 20) % 7000) / 1000.0;
            const double lon = 6.0 + static_cast<double>((x >> 35) % 8000) / 1000.0;
            const double h = static_cast<double>((x >> 8) % 900);
            if ((x >> 50) % 29 == 0) {
                text += "# comment\n";
                continue;
            }
            if ((x >> 50) % 31 == 1) {
                text += "x\n";
                continue;
            }
            char line[200];
            side.GeoPoint.x = lat;
            side.GeoPoint.y = lon;
            side.GeoPoint.z = h;
            switch (c.startType) {
            case CoordType::GK: {
                double e = 0, n = 0;
                prepared.Forward(lat, lon, &e, &n);
                std::snprintf(line, sizeof line, "P%d %.3f %.3f %.2f\n", i, e, n, h);
                break;
            }
            case CoordType::UTM: {
                PointRecord u{};
                EllToUTM(&u, side.GeoPoint, side.Ellipsoid, 9, false, true);
                std::snprintf(line, sizeof line, "P%d %.3f %.3f %.2f\n", i, u.x, u.y, h);
                break;
            }
            case CoordType::XYZ: {
                PointRecord p{};
                EllToXYZ(&p, side.GeoPoint, side.Ellipsoid);
                std::snprintf(line, sizeof line, "P%d %.3f %.3f %.3f\n", i, p.x, p.y, p.z);
                break;
            }
            case CoordType::InputFormat:
                std::snprintf(line, sizeof line, "$GPGGA,%06d,%02d%07.4f,N,%03d%07.4f,E,1,08,0.9,%.1f,M,47.5,M,,*47\n", i % 235959,
                              static_cast<int>(lat), (lat - static_cast<int>(lat)) * 60.0, static_cast<int>(lon),
                              (lon - static_cast<int>(lon)) * 60.0, h);
                break;
            default: std::snprintf(line, sizeof line, "P%d %.8f %.8f %.2f\n", i, lat, lon, h); break;
            }
            text += line;
            if (i % 37 == 0) text += "Bad" + std::to_string(i) + " 12x5 3 4\n";
        }
        FileTransformJob j = Job(c.start, c.startType, c.target, c.targetType);
        j.start.GeoDecimal = 1;
        j.start.PointCount = 9000;
        j.geoid.model = 6;
        std::string outputs[2], lists[2];
        int64_t counts[2] = {};
        for (int one = 0; one <= 1; ++one) {
            TestServices svc;
            FileTransformJob run = j;
            run.maxThreads = one ? 1 : 0;
            const RunOutput r = RunOn(run, text, "threads_geoid");
            counts[one] = r.result.counted;
            outputs[one] = r.target;
            lists[one] = r.errors;
            EXPECT_EQ(svc.ExpectNoUnexpected(), "");
        }
        EXPECT_GT(counts[0], 7000);
        EXPECT_EQ(counts[0], counts[1]);
        EXPECT_TRUE(outputs[0] == outputs[1]);
        EXPECT_TRUE(lists[0] == lists[1]);
        EXPECT_EQ(outputs[0].find("Geoidundulation"), std::string::npos);  // the model gave every height
    }
    FreeGeoidGrids();
    std::memcpy(platform::ProgramDir, saved, sizeof saved);
}

// ---- NMEA GGA ------------------------------------------------------------------------------------

TEST(NmeaGGA, ReadsTheTextbookSentence) {
    struct Case {
        const char* line;
        bool ok;
        double lat, lon, h;
        const char* name;
    };
    const Case cases[] = {
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n", true, 48.1173, 11.516666666666667,
         592.3, "123519.000"},
        {"$GPGGA,123519,4807.038,S,01131.000,W,1,08,0.9,545.4,M,46.9,M,,*47\n", true, -48.1173, -11.516666666666667,
         592.3, "123519.000"},
        {"$GNGGA,000001.25,0000.600,n,00000.600,w,1,08,0.9,545.4,m,46.9,M,,*47\n", true, 0.01, -0.01, 592.3,
         "1.250"},
        // empty altitude: 0; no checksum
        {"$GLGGA,123519,4807.038,N,01131.000,E,1,08,0.9,,M,46.9,M,,\n", true, 48.1173, 11.516666666666667, 46.9,
         "123519.000"},
        // empty separation, empty latitude, wrong unit, leading blank, other sentences, too short, cut off
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,,M,,*47\n", false, 0, 0, 0, ""},
        {"$GPGGA,123519,,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\n", false, 0, 0, 0, ""},
        {"$GPGGA,123519,4807.038,N,,E,1,08,0.9,545.4,M,46.9,M,,*47\n", false, 0, 0, 0, ""},
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,F,46.9,M,,*47\n", false, 0, 0, 0, ""},
        {" $GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\n", false, 0, 0, 0, ""},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\n", false, 0, 0, 0, ""},
        {"$GPGGA,1,4807.038,N,01131.0\n", false, 0, 0, 0, ""},  // 29 characters with the line feed
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4\n", false, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        std::string line = c.line;
        PointRecord p{};
        ASSERT_EQ(ReadNmeaGGA(line, &p), c.ok) << c.line;
        if (!c.ok) continue;
        EXPECT_NEAR(p.x, c.lat, 1e-12) << c.line;
        EXPECT_NEAR(p.y, c.lon, 1e-12) << c.line;
        EXPECT_NEAR(p.z, c.h, 1e-9) << c.line;  // summed in double: 592.3, not 592.30005
        EXPECT_STREQ(p.name, c.name) << c.line;
    }
}

TEST(NmeaGGA, PadsEveryEmptyField) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {{"a,,b", "a, ,b"}, {"a,*", "a, *"}, {"a,,,b", "a, , ,b"}, {",,", ", ,"}, {"abc", "abc"}};
    for (const auto& c : cases) {
        std::string s = c.in;
        PadEmptyNmeaFields(s);
        EXPECT_EQ(s, c.out);
    }
    // a long sentence full of empty fields grows as it needs to: no fixed buffer
    std::string s = "$GPGGA" + std::string(5000, ',');
    PadEmptyNmeaFields(s);
    EXPECT_EQ(s.size(), 6u + 5000u + 4999u);
}

}  // namespace
