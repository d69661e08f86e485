// Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/ from real files: cut-outs
// of Debian's proj-data grids (BETA2007.gsb, ntf_r93.gsb, egm96_15.gtx) in each grid format, the
// project's test fixtures and shipped files, and the files the program's own writers make.
// Run from the repository's root after a build with VORNEX_FUZZ on:
//   build-fuzz/fuzz/make_seeds fuzz/corpus
// The seeds are committed; the fuzz run copies them and needs neither this program nor proj-data.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "geodesy/ntv2.h"
#include "geoid/geoid_database.h"
#include "geoid/kzq_grid.h"
#include "geoid/trimble_grid.h"
#include "platform/registry_file.h"
#include "points/profile_file.h"
#include "points/stored_records.h"
#include "refdata/area_list.h"
#include "refdata/crs_table.h"
#include "refdata/ellipsoid_list.h"
#include "refdata/length_units.h"
#include "refdata/parameter_sets.h"
#include "refdata/prime_meridians.h"
#include "tools/gtx_to_grd.h"

namespace fs = std::filesystem;

namespace {

fs::path gOut;

using Bytes = std::vector<uint8_t>;

void Seed(const std::string& target, const std::string& name, const Bytes& b) {
    fs::create_directories(gOut / target);
    std::ofstream(gOut / target / name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
}
void SeedText(const std::string& target, const std::string& name, const std::string& s) {
    Seed(target, name, Bytes(s.begin(), s.end()));
}
Bytes FileBytes(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    const std::string t = s.str();
    return Bytes(t.begin(), t.end());
}
template <class T>
void Put(Bytes& b, const T& v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    b.insert(b.end(), p, p + sizeof v);
}
void Fail(const std::string& what) {
    std::fprintf(stderr, "make_seeds: %s\n", what.c_str());
    std::exit(1);
}

// An NTv2 file cut to the south-east 3 x 3 nodes of the first sub-grid of a real grid.
Bytes CutNTv2(const fs::path& path) {
    const Bytes all = FileBytes(path);
    if (all.size() < 2 * kNTv2HeaderBytes) Fail("cannot read " + path.string());
    Bytes b(all.begin(), all.begin() + kNTv2HeaderBytes);
    const int32_t one = 1;
    std::memcpy(&b[2 * 16 + 8], &one, 4);  // NUM_FILE
    Bytes sub(all.begin() + kNTv2HeaderBytes, all.begin() + 2 * kNTv2HeaderBytes);
    auto real = [&](int rec) {
        double v;
        std::memcpy(&v, &sub[rec * 16 + 8], 8);
        return v;
    };
    const double s = real(4), e = real(6), w = real(7), latInc = real(8), lonInc = real(9);
    const int cols = static_cast<int>(std::lround((w - e) / lonInc)) + 1;
    const double n = s + 2 * latInc, w3 = e + 2 * lonInc;
    std::memcpy(&sub[5 * 16 + 8], &n, 8);
    std::memcpy(&sub[7 * 16 + 8], &w3, 8);
    const int32_t count = 9;
    std::memcpy(&sub[10 * 16 + 8], &count, 4);
    b.insert(b.end(), sub.begin(), sub.end());
    const std::size_t nodes = 2 * kNTv2HeaderBytes;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const std::size_t at = nodes + 16 * (static_cast<std::size_t>(r) * cols + c);
            b.insert(b.end(), all.begin() + at, all.begin() + at + 16);
        }
    const char end[16] = {'E', 'N', 'D', ' ', ' ', ' ', ' ', ' '};
    b.insert(b.end(), end, end + 16);
    return b;
}

// EGM96 nodes [m] around a point, rows from the north, 0.25 deg apart.
struct Patch {
    double north, west;
    int rows, cols;
    std::vector<float> v;  // row from the north, column from the west
};
Patch Egm96Patch(const gtxgrd::GtxGrid& g, double north, double west, int rows, int cols) {
    Patch p{north, west, rows, cols, {}};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int gr = static_cast<int>(std::lround((north - 0.25 * r - g.south) / g.latStep));
            int gc = static_cast<int>(std::lround((west + 0.25 * c - g.west) / g.lonStep));
            gc = ((gc % g.cols) + g.cols) % g.cols;
            p.v.push_back(g.At(gr, gc));
        }
    return p;
}

Bytes Kzq(const Patch& p) {
    GeoidGridHeader h{};
    std::snprintf(h.magic, sizeof h.magic, "%s", "Brelmond-RAF98Binary");
    h.valueOffset = -10000;  // raw = N [mm] + 10000 fits 16 bits for these nodes
    h.scaleDivisor = 1000.0;
    h.lonMin = p.west;
    h.lonMax = p.west + 0.25 * (p.cols - 1);
    h.latMax = p.north;
    h.latMin = p.north - 0.25 * (p.rows - 1);
    h.lonStep = h.latStep = 0.25;
    std::vector<uint16_t> raw;
    uint32_t sum = 0;
    for (float v : p.v) {
        raw.push_back(static_cast<uint16_t>(std::lround(v * 1000.0 - h.valueOffset)));
        sum += raw.back();
    }
    h.valueCount = static_cast<int32_t>(raw.size());
    h.checksum = static_cast<int32_t>(sum);
    Bytes b;
    Put(b, h);
    for (uint16_t r : raw) Put(b, r);
    return b;
}

Bytes Ggf(const Patch& p) {
    GgfHeader h{};
    std::snprintf(h.magic, sizeof h.magic, "%s", "TNL GRID FILE");
    std::snprintf(h.modelName, sizeof h.modelName, "%s", "EGM96 Rhineland");
    h.latMin = p.north - 0.25 * (p.rows - 1);
    h.latMax = p.north;
    h.lonMin = p.west;
    h.lonMax = p.west + 0.25 * (p.cols - 1);
    h.latStep = h.lonStep = 0.25;
    h.rows = p.rows;
    h.columns = p.cols;
    Bytes b(kGgfHeaderBytes);
    std::memcpy(b.data(), &h, kGgfHeaderBytes);
    for (int r = p.rows - 1; r >= 0; --r)  // the file holds the rows from the south
        for (int c = 0; c < p.cols; ++c) Put(b, p.v[static_cast<std::size_t>(r) * p.cols + c]);
    return b;
}

// An EGG97 database (model byte 1, window 2, a point inside) of the patch, nodes in mm.
Bytes Database(const Patch& p, double lat, double lon) {
    Bytes b{1, 2};
    Put(b, lat);
    Put(b, lon);
    auto dms = [&](double deg) {
        const int d = static_cast<int>(deg);
        const int m = static_cast<int>((deg - d) * 60);
        const int s = static_cast<int>(std::lround(((deg - d) * 60 - m) * 60 * 1e4));  // 1e-4 s
        Put(b, int32_t{d});
        Put(b, int32_t{m});
        Put(b, int32_t{s});
    };
    dms(p.north - 0.25 * (p.rows - 1));
    dms(p.north);
    dms(p.west);
    dms(p.west + 0.25 * (p.cols - 1));
    dms(0.25);
    dms(0.25);
    for (float v : p.v) Put(b, static_cast<int32_t>(std::lround(v * 1000.0)));
    return b;
}

int FindRow(const char* area, const char* datum, const char* projection) {
    const int32_t i = FindCrs(area, datum, projection);
    if (i >= 0) return i;
    Fail(std::string("no system row ") + area + " / " + datum);
    return -1;
}

SystemState State(int row) {
    SystemState s{};
    const CrsRecord r = CrsRow(row);
    s.Crs = r;
    s.Ellipsoid.a = r.a;
    s.Ellipsoid.b = r.b;
    s.Ellipsoid.f = (r.a - r.b) / r.a;
    std::snprintf(s.Ellipsoid.name, sizeof s.Ellipsoid.name, "%s", r.ellipsoid);
    s.GKFormat = s.GeoFormat = s.UTMFormat = 3;
    s.XYZFormat = 1;
    s.GeoDecimal = 1;
    s.UtmMeridianPreset = -1;
    std::snprintf(s.GKPoint.name, sizeof s.GKPoint.name, "%s", "P1");
    s.GKPoint.x = 3500000.0;
    s.GKPoint.y = 5800000.0;
    s.GeoPoint.x = 52.3;
    s.GeoPoint.y = 9.0;
    std::snprintf(s.PointFile, sizeof s.PointFile, "%s", "DATA/NoName.ein");
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) Fail("usage: make_seeds <corpus folder>");
    gOut = argv[1];
    const fs::path repo = fs::current_path();
    const fs::path proj = "/usr/share/proj";

    // grids
    Seed("fuzz_ntv2", "beta2007_3x3.gsb", CutNTv2(proj / "BETA2007.gsb"));
    Seed("fuzz_ntv2", "ntf_r93_3x3.gsb", CutNTv2(proj / "ntf_r93.gsb"));
    gtxgrd::GtxGrid g;
    std::string error;
    if (!gtxgrd::ReadGtxFile((proj / "egm96_15.gtx").string(), &g, &error)) Fail(error);
    const Patch rhine = Egm96Patch(g, 51.0, 6.0, 5, 6);
    Seed("fuzz_kzq_grid", "egm96_rhineland.kzq", Kzq(rhine));
    Seed("fuzz_trimble_grid", "egm96_rhineland.ggf", Ggf(rhine));
    {
        // the same grids with a latitude span and step far below any real grid's, which the loaders
        // must refuse (the edge nudge would leave such a grid)
        Patch tiny = Egm96Patch(g, 51.0, 6.0, 2, 6);
        Bytes k = Kzq(tiny);
        GeoidGridHeader h;
        std::memcpy(&h, k.data(), sizeof h);
        h.latMin = 0.0;
        h.latMax = h.latStep = 1e-300;
        std::memcpy(k.data(), &h, sizeof h);
        Seed("fuzz_kzq_grid", "tiny_latitude_step.kzq", k);
        Bytes t = Ggf(tiny);
        GgfHeader gh{};
        std::memcpy(&gh, t.data(), kGgfHeaderBytes);
        gh.latMin = 0.0;
        gh.latMax = gh.latStep = 1e-300;
        std::memcpy(t.data(), &gh, kGgfHeaderBytes);
        Seed("fuzz_trimble_grid", "tiny_latitude_step.ggf", t);
    }
    Seed("fuzz_geoid_database", "egm96_rhineland_egg97", Database(rhine, 50.5, 6.6));
    const std::string grd = gtxgrd::Egm96GrdText(g);
    SeedText("fuzz_egm96", "ww15mgh_head.grd", grd.substr(0, 3000));
    {
        Bytes b;
        Put(b, 50.7374);
        Put(b, 7.0982);
        for (float v : Egm96Patch(g, 51.0, 7.0, 1, 12).v) Put(b, v);
        Seed("fuzz_egm2008", "bonn_nodes", b);
    }

    // reference lists and parameter sets, as the program writes them
    const std::string tmp = (fs::temp_directory_path() / "vornex_make_seeds.tmp").string();
    auto written = [&](const std::string& target, const std::string& name, bool ok) {
        if (!ok) Fail("cannot write " + name);
        Seed(target, name, FileBytes(tmp));
    };
    written("fuzz_parameter_sets", "QV7p.dat",
            WriteParameterSets(tmp, {MakeParameterSet("DHDN-ETRS89", 598.1, 73.7, 418.2, -0.202, -0.045, 2.455, 6.7),
                                     MakeParameterSet("Null-Parameter", 0, 0, 0, 0, 0, 0, 0)}) == SetFileResult::Ok);
    std::vector<EllipsoidRecord> ellipsoids = DefaultEllipsoidList();
    ellipsoids.push_back(MakeEllipsoidRecord("Bessel 1841", 6377397.155, 6356078.962818, "Germany", ""));
    written("fuzz_ellipsoid_list", "qvellips.dat", WriteEllipsoidFile(tmp, ellipsoids));
    written("fuzz_length_units", "qvlunit.dat", WriteLengthUnitFile(tmp, DefaultLengthUnitList()));
    written("fuzz_prime_meridians", "qvpmer.dat", WriteDefaultPrimeMeridianFile(tmp));
    written("fuzz_area_list", "qvarea.dat", WriteDefaultAreaFile(tmp));
    fs::remove(tmp);
    Bytes def = FileBytes(repo / "data/program/Brelmond.def");
    Seed("fuzz_user_systems", "Brelmond.def", def);
    // the shipped file with its example system taken in
    std::string withExample(def.begin(), def.end());
    const std::size_t example = withExample.find("#{");
    if (example == std::string::npos) Fail("Brelmond.def has no example line");
    withExample.erase(example, 1);
    SeedText("fuzz_user_systems", "Brelmond_example.def", withExample);

    // stored records, profile and registry
    SystemPair pair{};
    pair.side[0] = State(FindRow("Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)"));
    pair.side[1] = State(FindRow("Germany", "ETRS89 (GRS 80)", "UTM Zone 32N (zE-N)"));
    GeoidSettings geoid{};
    if (!StoredSystemStateValid(pair.side[0]) || !StoredSystemStateValid(pair.side[1]) ||
        !StoredGeoidSettingsValid(geoid))
        Fail("the seed records do not pass their checks");
    Bytes records;
    Put(records, pair);
    Put(records, geoid);
    Seed("fuzz_stored_records", "dhdn_etrs89", records);
    ProfileFile profile;
    profile.systems = pair;
    profile.geoid = geoid;
    profile.user7Para = true;
    Seed("fuzz_profile", "dhdn_etrs89.pro", EncodeProfile(profile));
    platform::RegistryValues values;
    values["Language"].integer = 1;
    values["Fenster\\Main\\Top"].integer = 120;
    values["Geoid-Werte"].binary = true;
    values["Geoid-Werte"].bytes = Bytes(reinterpret_cast<const uint8_t*>(&geoid),
                                        reinterpret_cast<const uint8_t*>(&geoid) + 40);
    SeedText("fuzz_registry_file", "registry.txt", platform::FormatRegistryFile(values));

    // point lines, NMEA, clipboard, identical points and the file run, from the test fixtures
    const fs::path golden = repo / "tests/points/golden";
    struct Lines {
        const char* file;
        uint8_t kind, layout;  // fuzz_point_lines: type 0 GK, 1 UTM, 2 geographic, 3 XYZ; layout bits
    } lines[] = {{"gk_dhdn.ein", 0, 3},  {"utm.ein", 1, 3},         {"geo_dms.ein", 2, 3 | 8},
                 {"geo_dec.ein", 2, 3 | 16}, {"xyz.ein", 3, 32},   {"gk_f0_north_first.ein", 0, 8}};
    for (const Lines& l : lines) {
        std::ifstream f(golden / l.file, std::ios::binary);
        std::string line;
        for (int k = 0; k < 2 && std::getline(f, line);)
            if (!line.empty() && line[0] != '#') {
                std::string s = {static_cast<char>(l.kind), static_cast<char>(l.layout)};
                SeedText("fuzz_point_lines", std::string(l.file) + "_" + std::to_string(k++), s + line + "\n");
            }
    }
    // the file views: a point file, and one with CR LF, an empty line, Windows-1252 bytes, a tab and
    // a last line without line end
    Seed("fuzz_text_lines", "gk_dhdn.ein", FileBytes(golden / "gk_dhdn.ein"));
    SeedText("fuzz_text_lines", "crlf_open_end.txt", "# Kopf\r\nP1 1 2\r\n\r\nH\xF6he \x80\tx\r");
    {
        std::ifstream f(golden / "nmea.ein", std::ios::binary);
        std::string line;
        for (int k = 0; std::getline(f, line); ++k) SeedText("fuzz_nmea", "nmea_" + std::to_string(k), line + "\n");
    }
    const struct {
        uint8_t panel;
        const char* text;
    } clips[] = {{0, "K1  3782994.1540  902393.5040  5038215.0310"},
                 {1, "P1  13.25000000  52.50000000  40.0000"},
                 {2, "P1   13 15  0.00000   52 30  0.00000  40.0000"},
                 {2, "W  -0 30  0.00000   51 28 38.00000  0.0000"},
                 {3, "M1  3500000.0000  5800000.0000  100.0000"},
                 {4, "U1  32500000.0000  5800000.0000  100.0000"}};
    for (const auto& c : clips)
        SeedText("fuzz_clipboard_line", "panel" + std::to_string(c.panel) + "_" + std::string(c.text).substr(0, 2),
                 std::string(1, static_cast<char>(c.panel)) + c.text);
    Seed("fuzz_xyz_point_file", "xyz.ein", FileBytes(golden / "xyz.ein"));
    {
        const Bytes points = FileBytes(repo / "tests/estimation/golden/offset_fit_points.txt");
        Bytes b{1, 3};
        b.insert(b.end(), points.begin(), points.end());
        Seed("fuzz_offset_fit", "offset_fit_points", b);
        SeedText("fuzz_offset_fit", "flaeche.ini", std::string(1, '\0') +
                                                      "Eingabe:  punkte.txt\r\nAusgabe:  lagerung.txt\r\nAnzahl:   5\r\n");
    }
    const int dhdnGk = FindRow("Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
    const int etrsUtm = FindRow("Germany", "ETRS89 (GRS 80)", "UTM Zone 32N (zE-N)");
    const struct {
        const char* file;
        uint8_t startType, targetType;  // 0 GK, 1 DMS, 2 decimal, 3 XYZ, 4 UTM, 5 NMEA / none
        int startRow, targetRow;
        uint8_t startLayout, targetLayout, options;
    } runs[] = {{"gk_dhdn.ein", 0, 4, dhdnGk, etrsUtm, 3, 3, 0},
                {"gk_dhdn.ein", 0, 4, dhdnGk, etrsUtm, 3, 3, 4 | 8},  // with BETA2007
                {"geo_dms.ein", 1, 0, etrsUtm, dhdnGk, 3 | 4, 3, 0},
                {"xyz.ein", 3, 1, etrsUtm, dhdnGk, 16, 3, 0},
                {"utm.ein", 4, 4, etrsUtm, dhdnGk, 3, 3 | 32, 0},
                {"nmea.ein", 5, 4, etrsUtm, etrsUtm, 0, 2, 8}};
    for (const auto& r : runs) {
        Bytes b{r.startType, r.targetType};
        Put(b, static_cast<uint16_t>(r.startRow));
        Put(b, static_cast<uint16_t>(r.targetRow));
        b.push_back(r.startLayout);
        b.push_back(r.targetLayout);
        b.push_back(r.options);
        const Bytes file = FileBytes(golden / r.file);
        b.insert(b.end(), file.begin(), file.end());
        Seed("fuzz_file_run", std::string(r.file) + "_" + std::to_string(r.options), b);
    }
    return 0;
}
