// NTv2 grid shift: the real grids of Debian's proj-data against PROJ's hgridshift, a nested
// two-level file, the cell rules at the borders, the units of GS_TYPE, damaged files, copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "geodesy/ntv2.h"
#include "ntv2_fixture.h"
#include "support/proj_ref.h"

namespace {

using ntv2fixture::Build;
using ntv2fixture::FileSpec;
using ntv2fixture::WriteFile;

constexpr double kMetresPerDeg = 111320.0;

using testref::ProjData;

std::unique_ptr<testref::ProjOp> HGridShift(const std::string& path) {
    return std::make_unique<testref::ProjOp>(
        "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=hgridshift +grids=" + path +
        " +step +proj=unitconvert +xy_in=rad +xy_out=deg");
}

bool LoadGrid(CGridNTv2Trans* g, const std::string& path) {
    g->filePath = path;
    return g->Load();
}

// Horizontal distance of two points [m], from degrees.
double DistM(double lat1, double lon1, double lat2, double lon2) {
    const double dn = (lat1 - lat2) * kMetresPerDeg;
    const double de = (lon1 - lon2) * kMetresPerDeg * std::cos(lat1 * M_PI / 180.0);
    return std::hypot(dn, de);
}

struct Sample {
    double lat, lon;  // degrees, east positive
};

// Points across a sub-grid (east-positive longitudes): an interior lattice off the nodes, and rows of
// points 1e-7 degrees inside every edge, with the southern and western edges themselves (which
// belong to the sub-grid).
std::vector<Sample> SamplesAcross(const CSubGridTrans& s) {
    const double south = s.S_LAT, north = s.N_LAT, west = -s.W_LON, east = -s.E_LON;
    std::vector<Sample> out;
    const int n = 29;
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            out.push_back({south + (north - south) * (a + 0.37) / n, west + (east - west) * (b + 0.61) / n});
    const double in = 1e-7;
    for (int k = 0; k <= 12; ++k) {
        const double f = (k + 0.5) / 13.0;
        const double lat = south + (north - south) * f, lon = west + (east - west) * f;
        out.push_back({south, lon});
        out.push_back({south + in, lon});
        out.push_back({north - in, lon});
        out.push_back({lat, west});
        out.push_back({lat, west + in});
        out.push_back({lat, east - in});
    }
    out.push_back({south, west});
    out.push_back({north - in, east - in});
    return out;
}

struct Deviation {
    double maxDeg = 0, maxMm = 0;
    int points = 0;
    void Add(double lat, double lon, double refLat, double refLon) {
        maxDeg = std::max({maxDeg, std::fabs(lat - refLat), std::fabs(lon - refLon)});
        maxMm = std::max(maxMm, 1000.0 * DistM(lat, lon, refLat, refLon));
        ++points;
    }
};

// ---- real files against PROJ ---------------------------------------------------------------------

struct RealGrid {
    const char* file;
    const char* systemF;
    const char* systemT;
};

const RealGrid kRealGrids[] = {
    {"BETA2007.gsb", "DHDN90  ", "ETRS89  "},
    {"ntf_r93.gsb", "NTF     ", "RGF93   "},
    {"nzgd2kgrid0005.gsb", "NZGD49  ", "NZGD2000"},
    {"CHENYX06a.gsb", "CH1903  ", "CH1903+ "},
};

TEST(NTv2RealFiles, ForwardAndInverseAgreeWithProjHgridshift) {
    for (const auto& rg : kRealGrids) {
        SCOPED_TRACE(rg.file);
        CGridNTv2Trans grid;
        ASSERT_TRUE(LoadGrid(&grid, ProjData(rg.file)));
        EXPECT_STREQ(grid.SYSTEM_F, rg.systemF);
        EXPECT_STREQ(grid.SYSTEM_T, rg.systemT);
        EXPECT_EQ(grid.units, 3600.0);
        ASSERT_GE(grid.count, 1);
        auto proj = HGridShift(ProjData(rg.file));

        Deviation fwd, inv, border;
        for (const auto& sub : grid.subgrids)
            for (const Sample& p : SamplesAcross(sub)) {
                double lat = 0, lon = 0;
                ASSERT_TRUE(grid.Forward(p.lat, p.lon, &lat, &lon)) << p.lat << " " << p.lon;
                auto r = proj->Fwd(p.lon, p.lat);
                ASSERT_TRUE(std::isfinite(r[0])) << p.lat << " " << p.lon;
                fwd.Add(lat, lon, r[1], r[0]);
                EXPECT_NEAR(lat, r[1], 1e-9) << p.lat << " " << p.lon;
                EXPECT_NEAR(lon, r[0], 1e-9) << p.lat << " " << p.lon;

                ASSERT_TRUE(grid.Inverse(p.lat, p.lon, &lat, &lon)) << p.lat << " " << p.lon;
                auto q = proj->Inv(p.lon, p.lat);
                ASSERT_TRUE(std::isfinite(q[0])) << p.lat << " " << p.lon;
                if (grid.FindSubGrid(lat, lon) < 0) {
                    // The source point lies beyond the border: there is no grid to invert. PROJ then
                    // gives its first-order value, we the iteration on the border nodes.
                    border.Add(lat, lon, q[1], q[0]);
                    continue;
                }
                inv.Add(lat, lon, q[1], q[0]);
                EXPECT_NEAR(lat, q[1], 1e-9) << p.lat << " " << p.lon;
                EXPECT_NEAR(lon, q[0], 1e-9) << p.lat << " " << p.lon;
            }
        std::printf("%-20s forward: %d points, max %.2e deg = %.4f mm; inverse: %d points, max %.2e deg = %.4f mm"
                    "; source beyond the border: %d points, max %.4f mm\n",
                    rg.file, fwd.points, fwd.maxDeg, fwd.maxMm, inv.points, inv.maxDeg, inv.maxMm, border.points,
                    border.maxMm);
        EXPECT_LT(fwd.maxMm, 1.0);
        EXPECT_LT(inv.maxMm, 1.0);
    }
}

TEST(NTv2RealFiles, InverseUndoesForward) {
    for (const auto& rg : kRealGrids) {
        SCOPED_TRACE(rg.file);
        CGridNTv2Trans grid;
        ASSERT_TRUE(LoadGrid(&grid, ProjData(rg.file)));
        double worstMm = 0;
        for (const Sample& p : SamplesAcross(grid.subgrids[0])) {
            double lat = 0, lon = 0, back_lat = 0, back_lon = 0;
            ASSERT_TRUE(grid.Forward(p.lat, p.lon, &lat, &lon));
            if (grid.FindSubGrid(lat, lon) < 0) continue;  // shifted across the border
            ASSERT_TRUE(grid.Inverse(lat, lon, &back_lat, &back_lon));
            worstMm = std::max(worstMm, 1000.0 * DistM(p.lat, p.lon, back_lat, back_lon));
            EXPECT_NEAR(back_lat, p.lat, 1e-10);
            EXPECT_NEAR(back_lon, p.lon, 1e-10);
        }
        std::printf("%-20s forward then inverse: max %.2e mm\n", rg.file, worstMm);
    }
}

TEST(NTv2RealFiles, PointsOutsideEveryGridFail) {
    CGridNTv2Trans grid;
    ASSERT_TRUE(LoadGrid(&grid, ProjData("BETA2007.gsb")));
    const Sample outside[] = {{40.0, 10.0}, {52.0, 20.0}, {55.3, 10.0}, {50.0, 5.0}, {NAN, 10.0}, {50.0, INFINITY}};
    for (const auto& p : outside) {
        double lat = 7, lon = 7;
        EXPECT_FALSE(grid.Forward(p.lat, p.lon, &lat, &lon)) << p.lat << " " << p.lon;
        EXPECT_EQ(lat, 0.0);
        EXPECT_EQ(lon, 0.0);
        lat = lon = 7;
        EXPECT_FALSE(grid.Inverse(p.lat, p.lon, &lat, &lon)) << p.lat << " " << p.lon;
        EXPECT_EQ(lat, 0.0);
        EXPECT_EQ(lon, 0.0);
    }
}

// ---- nested sub-grids ----------------------------------------------------------------------------

TEST(NTv2Nested, DenserChildIsUsedWhereItHoldsThePoint) {
    const std::string path = WriteFile("two_level.gsb", Build(ntv2fixture::TwoLevel()));
    CGridNTv2Trans grid;
    ASSERT_TRUE(LoadGrid(&grid, path));
    ASSERT_EQ(grid.count, 2);
    EXPECT_EQ(grid.subgrids[0].depth, 0);
    EXPECT_EQ(grid.subgrids[1].depth, 1);

    // At a child node the shift is the child's node value, not the parent's interpolation:
    // node (row 5, column 5) of the child lies at 50.75 N, 9.25 E; its shifts are 1.65625" and -1.421875" (west).
    double lat = 0, lon = 0;
    ASSERT_TRUE(grid.Forward(50.75, 9.25, &lat, &lon));
    EXPECT_EQ(grid.current, 1);
    EXPECT_NEAR(lat, 50.75 + 1.65625 / 3600.0, 1e-13);
    EXPECT_NEAR(lon, 9.25 + 1.421875 / 3600.0, 1e-13);
    // Outside the child the parent serves: node (row 6, column 2) at 51.5 N... 9.5 E lies on the child's
    // excluded north edge, so the parent's node value 1.75", -1.875" applies.
    ASSERT_TRUE(grid.Forward(51.5, 9.5, &lat, &lon));
    EXPECT_EQ(grid.current, 0);
    EXPECT_NEAR(lat, 51.5 + 1.75 / 3600.0, 1e-13);
    EXPECT_NEAR(lon, 9.5 + 1.875 / 3600.0, 1e-13);

    // The whole file against PROJ, which descends into child grids as well.
    auto proj = HGridShift(path);
    Deviation fwd, inv;
    for (double la = 50.013; la < 52.0; la += 0.0371)
        for (double lo = 8.007; lo < 10.0; lo += 0.0433) {
            ASSERT_TRUE(grid.Forward(la, lo, &lat, &lon));
            auto r = proj->Fwd(lo, la);
            fwd.Add(lat, lon, r[1], r[0]);
            EXPECT_NEAR(lat, r[1], 1e-9) << la << " " << lo;
            EXPECT_NEAR(lon, r[0], 1e-9) << la << " " << lo;
            ASSERT_TRUE(grid.Inverse(la, lo, &lat, &lon));
            auto q = proj->Inv(lo, la);
            if (!std::isfinite(q[0])) continue;
            inv.Add(lat, lon, q[1], q[0]);
        }
    std::printf("two-level file vs PROJ: forward %d points max %.4f mm, inverse %d points max %.4f mm\n", fwd.points,
                fwd.maxMm, inv.points, inv.maxMm);
    EXPECT_LT(inv.maxMm, 1.0);
}

// ---- cell rules ----------------------------------------------------------------------------------

struct EdgeCase {
    const char* name;
    double lat, lon;  // east positive
    bool inside;
};

TEST(NTv2Cells, HalfOpenBordersOfTheSubGrid) {
    FileSpec f = ntv2fixture::TwoLevel();
    f.subgrids.resize(1);  // the parent alone: 50..52 N, 8..10 E
    CGridNTv2Trans grid;
    ASSERT_TRUE(LoadGrid(&grid, WriteFile("parent_only.gsb", Build(f))));
    const EdgeCase cases[] = {
        {"southern edge belongs", 50.0, 9.0, true},   {"northern edge does not", 52.0, 9.0, false},
        {"western edge belongs", 51.0, 8.0, true},    {"eastern edge does not", 51.0, 10.0, false},
        {"south-western corner", 50.0, 8.0, true},    {"just below the north edge", 52.0 - 1e-9, 9.0, true},
        {"just inside the east edge", 51.0, 10.0 - 1e-9, true},
    };
    for (const auto& c : cases) {
        double lat = 0, lon = 0;
        EXPECT_EQ(grid.Forward(c.lat, c.lon, &lat, &lon), c.inside) << c.name;
    }
}

TEST(NTv2Cells, WesternEdgeColumnUsesItsOwnValuesOnly) {
    FileSpec f = ntv2fixture::TwoLevel();
    f.subgrids.resize(1);
    CGridNTv2Trans grid;
    ASSERT_TRUE(LoadGrid(&grid, WriteFile("parent_west.gsb", Build(f))));
    const CSubGridTrans& s = grid.subgrids[0];
    // Western edge 8 E is column 8 (the last); halfway between rows 2 and 3: lat shift 1.3125".
    double dLat = 0, dLon = 0;
    ASSERT_TRUE(s.Interpolate(50.625, -8.0, &dLat, &dLon));
    EXPECT_DOUBLE_EQ(dLat, 1.0 + 0.125 * 2.5);
    EXPECT_DOUBLE_EQ(dLon, -2.0 + 0.0625 * 8);
    // Far outside (as inverse passes may step): clamped to the nearest border node, no read outside.
    ASSERT_TRUE(s.Interpolate(60.0, 20.0, &dLat, &dLon));  // north and west of the grid
    EXPECT_DOUBLE_EQ(dLat, 1.0 + 0.125 * 8);
    EXPECT_DOUBLE_EQ(dLon, -2.0 + 0.0625 * 8);
    ASSERT_TRUE(s.Interpolate(40.0, -30.0, &dLat, &dLon));  // south and east of it
    EXPECT_DOUBLE_EQ(dLat, 1.0);
    EXPECT_DOUBLE_EQ(dLon, -2.0);
}

TEST(NTv2Cells, InverseNearTheBorderStaysInItsSubGrid) {
    // A large northward shift carries the inverse passes from just inside the southern edge out of
    // the grid; the clamped interpolation keeps them on the border values.
    FileSpec f = ntv2fixture::TwoLevel();
    f.subgrids.resize(1);
    f.subgrids[0].shift = [](int j, int i) { return std::pair{36.0f + 0.5f * i, 0.0f}; };
    CGridNTv2Trans grid;
    ASSERT_TRUE(LoadGrid(&grid, WriteFile("parent_big.gsb", Build(f))));
    double lat = 0, lon = 0;
    ASSERT_TRUE(grid.Inverse(50.001, 9.0, &lat, &lon));
    EXPECT_NEAR(lat, 50.001 - (36.0 + 0.5 * 4) / 3600.0, 1e-12);
    EXPECT_NEAR(lon, 9.0, 1e-12);
}

// ---- units of GS_TYPE ----------------------------------------------------------------------------

TEST(NTv2Units, SecondsInAnyCaseAndMinutes) {
    FileSpec sec = ntv2fixture::TwoLevel();
    FileSpec lower = sec;
    lower.gsType = "seconds ";
    FileSpec min = sec;
    min.gsType = "MINUTES ";
    for (auto& s : min.subgrids) {
        for (double* v : {&s.sLat, &s.nLat, &s.eLon, &s.wLon, &s.latInc, &s.lonInc}) *v /= 60.0;
        auto old = s.shift;
        s.shift = [old](int j, int i) {
            auto [a, b] = old(j, i);
            return std::pair{a / 60.0f, b / 60.0f};
        };
    }
    CGridNTv2Trans gs, gl, gm;
    ASSERT_TRUE(LoadGrid(&gs, WriteFile("u_sec.gsb", Build(sec))));
    ASSERT_TRUE(LoadGrid(&gl, WriteFile("u_lower.gsb", Build(lower))));
    ASSERT_TRUE(LoadGrid(&gm, WriteFile("u_min.gsb", Build(min))));
    EXPECT_EQ(gl.units, 3600.0);
    EXPECT_EQ(gm.units, 60.0);
    EXPECT_DOUBLE_EQ(gm.subgrids[0].S_LAT, 50.0);
    EXPECT_DOUBLE_EQ(gm.subgrids[0].LAT_INC, 0.25);
    for (auto [la, lo] : {std::pair{50.3, 8.2}, std::pair{50.8, 9.1}, std::pair{51.9, 9.9}}) {
        double a1, o1, a2, o2, a3, o3;
        ASSERT_TRUE(gs.Forward(la, lo, &a1, &o1));
        ASSERT_TRUE(gl.Forward(la, lo, &a2, &o2));
        ASSERT_TRUE(gm.Forward(la, lo, &a3, &o3));
        EXPECT_EQ(a1, a2);
        EXPECT_EQ(o1, o2);
        EXPECT_NEAR(a1, a3, 1e-10);  // the minute values carry their own float rounding
        EXPECT_NEAR(o1, o3, 1e-10);
    }
}

// ---- damaged files -------------------------------------------------------------------------------

std::vector<unsigned char> Valid() { return Build(ntv2fixture::TwoLevel()); }

std::vector<unsigned char> ValidCut(std::size_t bytesCut) {
    auto b = Valid();
    b.resize(b.size() > bytesCut ? b.size() - bytesCut : 0);
    return b;
}

struct DamagedCase {
    const char* name;
    std::function<std::vector<unsigned char>()> bytes;
};

const DamagedCase kDamaged[] = {
    {"empty file", [] { return std::vector<unsigned char>{}; }},
    {"truncated overview header", [] { auto b = Valid(); b.resize(100); return b; }},
    {"overview header only", [] { auto b = Valid(); b.resize(176); return b; }},
    {"truncated sub-grid header", [] { auto b = Valid(); b.resize(176 + 90); return b; }},
    {"truncated records (END and 8 bytes cut)", [] { return ValidCut(24); }},
    {"second sub-grid missing", [] { auto b = Valid(); b.resize(176 + 176 + 81 * 16); return b; }},
    {"GS_COUNT too large", [] { auto f = ntv2fixture::TwoLevel(); f.subgrids[0].gsCountOverride = 100000; return Build(f); }},
    {"GS_COUNT too small", [] { auto f = ntv2fixture::TwoLevel(); f.subgrids[0].gsCountOverride = 80; return Build(f); }},
    {"GS_COUNT huge", [] { auto f = ntv2fixture::TwoLevel(); f.subgrids[1].gsCountOverride = 0x7fffffff; return Build(f); }},
    {"zero latitude increment", [] { auto f = ntv2fixture::TwoLevel(); f.subgrids[0].latInc = 0; return Build(f); }},
    {"negative longitude increment", [] { auto f = ntv2fixture::TwoLevel(); f.subgrids[1].lonInc = -180; return Build(f); }},
    {"NaN increment", [] { auto f = ntv2fixture::TwoLevel(); f.subgrids[1].lonInc = NAN; return Build(f); }},
    {"south above north", [] { auto f = ntv2fixture::TwoLevel(); std::swap(f.subgrids[0].sLat, f.subgrids[0].nLat); f.subgrids[0].latInc = 900; f.subgrids[0].gsCountOverride = 81; return Build(f); }},
    {"latitude beyond the pole", [] { auto f = ntv2fixture::TwoLevel(); f.subgrids[0].nLat = 100 * 3600.0; f.subgrids[0].latInc = 50 * 3600.0; return Build(f); }},
    {"wrong NUM_OREC", [] { auto f = ntv2fixture::TwoLevel(); f.numORec = 12; return Build(f); }},
    {"wrong NUM_SREC", [] { auto f = ntv2fixture::TwoLevel(); f.numSRec = 0; return Build(f); }},
    {"NUM_FILE zero", [] { auto f = ntv2fixture::TwoLevel(); f.numFileOverride = 0; return Build(f); }},
    {"NUM_FILE far beyond the file", [] { auto f = ntv2fixture::TwoLevel(); f.numFileOverride = 1000000; return Build(f); }},
    {"NUM_FILE one more than present", [] { auto f = ntv2fixture::TwoLevel(); f.numFileOverride = 3; return Build(f); }},
    {"zero axis", [] { auto f = ntv2fixture::TwoLevel(); f.majorT = 0; return Build(f); }},
    {"big-endian file", [] {
         // the counts of a big-endian file read byte-swapped
         auto b = Valid();
         for (int rec : {0, 1, 2}) std::reverse(b.begin() + rec * 16 + 8, b.begin() + rec * 16 + 12);
         return b;
     }},
    {"text file", [] { std::string t = "This is not a grid file\r\n"; return std::vector<unsigned char>(t.begin(), t.end()); }},
};

TEST(NTv2DamagedFiles, FailCleanlyAndKeepTheGridLoadedBefore) {
    const std::string good = WriteFile("good.gsb", Valid());
    for (const auto& c : kDamaged) {
        SCOPED_TRACE(c.name);
        const std::string path = WriteFile("damaged.gsb", c.bytes());
        // A fresh grid: load fails, shifts fail with zeros.
        CGridNTv2Trans fresh;
        fresh.filePath = path;
        EXPECT_FALSE(fresh.Load());
        EXPECT_FALSE(fresh.loaded);
        EXPECT_EQ(fresh.count, 0);
        double lat = 7, lon = 7;
        EXPECT_FALSE(fresh.Forward(50.8, 9.1, &lat, &lon));
        EXPECT_EQ(lat, 0.0);
        EXPECT_EQ(lon, 0.0);
        // A loaded grid keeps its contents when the next file fails.
        CGridNTv2Trans held;
        ASSERT_TRUE(LoadGrid(&held, good));
        double refLat = 0, refLon = 0;
        ASSERT_TRUE(held.Forward(50.8, 9.1, &refLat, &refLon));
        held.filePath = path;
        EXPECT_FALSE(held.Load());
        EXPECT_TRUE(held.loaded);
        EXPECT_EQ(held.count, 2);
        ASSERT_TRUE(held.Forward(50.8, 9.1, &lat, &lon));
        EXPECT_EQ(lat, refLat);
        EXPECT_EQ(lon, refLon);
    }
}

TEST(NTv2DamagedFiles, MissingFileAndEmptyPath) {
    for (const std::string& path : {std::string(), ::testing::TempDir() + "/no_such_grid.gsb", ::testing::TempDir()}) {
        CGridNTv2Trans g;
        g.filePath = path;
        double lat = 7, lon = 7;
        EXPECT_FALSE(g.Inverse(50.8, 9.1, &lat, &lon)) << path;  // loads on first use and fails
        EXPECT_EQ(lat, 0.0);
        EXPECT_EQ(lon, 0.0);
        EXPECT_FALSE(g.loaded);
    }
}

// ---- objects -------------------------------------------------------------------------------------

TEST(NTv2Objects, NoGridObject) {
    CGridKeineTrans none;
    EXPECT_EQ(none.type, kGridTypeNone);
    EXPECT_TRUE(none.Load());
    double lat = 7, lon = 7;
    EXPECT_TRUE(none.Forward(50, 9, &lat, &lon));
    EXPECT_EQ(lat, 0.0);
    EXPECT_EQ(lon, 0.0);
    lat = lon = 7;
    EXPECT_TRUE(none.Inverse(50, 9, &lat, &lon));
    EXPECT_EQ(lat, 0.0);
    EXPECT_EQ(lon, 0.0);
    CGridNTv2Trans empty;
    EXPECT_EQ(empty.type, kGridTypeNTv2);
    EXPECT_FALSE(empty.loaded);
    EXPECT_EQ(empty.MAJOR_F, 1.0);
    EXPECT_EQ(empty.units, 1.0);
}

TEST(NTv2Objects, ForwardLoadsOnFirstUse) {
    CGridNTv2Trans g;
    g.filePath = ProjData("BETA2007.gsb");
    double lat = 0, lon = 0;
    ASSERT_TRUE(g.Forward(52.5, 13.4, &lat, &lon));
    EXPECT_TRUE(g.loaded);
    auto proj = HGridShift(g.filePath);
    auto r = proj->Fwd(13.4, 52.5);
    EXPECT_NEAR(lat, r[1], 1e-9);
    EXPECT_NEAR(lon, r[0], 1e-9);
}

TEST(NTv2Objects, CopyIsDeepAndOutlivesItsSource) {
    CGridNTv2Trans copy;
    copy.filePath = "stale";
    double refLat = 0, refLon = 0;
    {
        auto source = std::make_unique<CGridNTv2Trans>();
        source->listName = "Germany BeTA2007 (DHDN <--> ETRS89)";
        ASSERT_TRUE(LoadGrid(source.get(), ProjData("BETA2007.gsb")));
        ASSERT_TRUE(source->Forward(50.1, 8.7, &refLat, &refLon));
        copy = *source;
        source->subgrids[0].records.assign(source->subgrids[0].records.size(), GridShiftRecord{});
        EXPECT_EQ(0, std::memcmp(copy.overviewHeader, source->overviewHeader, kNTv2HeaderBytes));
    }
    EXPECT_TRUE(copy.loaded);
    EXPECT_EQ(copy.type, kGridTypeNTv2);
    EXPECT_EQ(copy.listName, "Germany BeTA2007 (DHDN <--> ETRS89)");
    EXPECT_EQ(copy.filePath, ProjData("BETA2007.gsb"));
    EXPECT_STREQ(copy.SYSTEM_F, "DHDN90  ");
    double lat = 0, lon = 0;
    ASSERT_TRUE(copy.Forward(50.1, 8.7, &lat, &lon));
    EXPECT_EQ(lat, refLat);
    EXPECT_EQ(lon, refLon);
    CGridNTv2Trans second(copy);
    ASSERT_TRUE(second.Inverse(lat, lon, &lat, &lon));
    EXPECT_NEAR(lat, 50.1, 1e-10);
    EXPECT_NEAR(lon, 8.7, 1e-10);
}

}  // namespace
