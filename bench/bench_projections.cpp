// Map projections per ProjectionType against PROJ: every row of the built-in table with an EPSG (or
// ESRI) code PROJ knows, and the rows without a code by PROJ's definition of their projection (UTM
// zones, sinusoidal), 65 points spread over the row's area of use (an 8 x 8 grid and the centre),
// each projected forward and back on one thread. Ours: a PreparedProjection made once per row.
// PROJ: the row's code made once with proj_create, its conversion (proj_crs_get_coordoperation) run
// by proj_trans point by point. Also shown: the per-call dispatch (ProjectForward / ProjectInverse,
// which prepare the system for every point) and the largest forward difference from PROJ.
// Times are the best of several passes per row, in nanoseconds per point (forward + inverse).
// Run by hand:
//   bench_projections [passes per row] [ProjectionType: that type only]
#include <proj.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "geodesy/prepared_projection.h"
#include "geodesy/projection_dispatch.h"
#include "refdata/crs_table.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ns(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double, std::nano>(to - from).count(); }

constexpr double kDeg = M_PI / 180.0;
constexpr int kTrials = 5;

struct Totals {
    int rows = 0;
    long points = 0;
    double oursNs = 0, projNs = 0, perCallNs = 0;
    double worstMm = 0;
};

// How PROJ's conversion of a projected CRS takes and gives its coordinates.
struct ProjSystem {
    PJ* conv = nullptr;
    double west = 0, south = 0, east = 0, north = 0;
    bool latFirst = true;     // the geographic base CRS lists latitude first
    double perDegree = 1.0;   // base CRS units per degree
    double primeMeridian = 0; // degrees east of Greenwich
    bool northFirst = false;  // the projected CRS lists the northing first
};

std::string AxisDirection(PJ_CONTEXT* ctx, PJ* crs, int index, std::string* name, double* toRadians) {
    PJ* cs = proj_crs_get_coordinate_system(ctx, crs);
    const char* n = nullptr;
    const char* dir = nullptr;
    double unit = 1.0;
    std::string out;
    if (cs && proj_cs_get_axis_info(ctx, cs, index, &n, nullptr, &dir, &unit, nullptr, nullptr, nullptr)) {
        if (dir) out = dir;
        if (name && n) *name = n;
        if (toRadians) *toRadians = unit;
    }
    if (cs) proj_destroy(cs);
    return out;
}

bool MakeProjSystem(PJ_CONTEXT* ctx, const std::string& code, ProjSystem* s) {
    PJ* crs = proj_create(ctx, code.c_str());
    if (!crs) return false;
    bool ok = proj_get_area_of_use(ctx, crs, &s->west, &s->south, &s->east, &s->north, nullptr) && s->west > -1000.0;
    PJ* geod = ok ? proj_crs_get_geodetic_crs(ctx, crs) : nullptr;
    if (geod) {
        double toRad = kDeg;
        s->latFirst = AxisDirection(ctx, geod, 0, nullptr, &toRad) == "north";
        s->perDegree = kDeg / toRad;
        PJ* pm = proj_get_prime_meridian(ctx, geod);
        double lon = 0, factor = 1;
        if (pm && proj_prime_meridian_get_parameters(ctx, pm, &lon, &factor, nullptr)) s->primeMeridian = lon * factor / kDeg;
        if (pm) proj_destroy(pm);
        proj_destroy(geod);
        std::string name;
        const std::string dir = AxisDirection(ctx, crs, 0, &name, nullptr);
        s->northFirst = name.rfind("Northing", 0) == 0 || (dir == "north" && name.find("asting") == std::string::npos);
        s->conv = proj_crs_get_coordoperation(ctx, crs);
    }
    proj_destroy(crs);
    if (s->east < s->west) s->east += 360.0;
    return s->conv != nullptr;
}

// A row without a code: PROJ's definition of its projection on the row's ellipsoid, over its UTM zone
// (latitudes up to 60 degrees) or the world. False when PROJ has none (Arden-Close).
bool MakeProjSystemOfRow(PJ_CONTEXT* ctx, const CrsRecord& row, ProjSystem* s) {
    char ell[96];
    std::snprintf(ell, sizeof ell, " +a=%.6f +b=%.6f", double(row.a), double(row.b));
    std::string def;
    int zone = 0;
    char hemisphere = 0;
    if (std::sscanf(row.projection, "UTM Zone %d%c", &zone, &hemisphere) == 2) {
        def = "+proj=utm +zone=" + std::to_string(zone) + (hemisphere == 'S' ? " +south" : "");
        s->west = zone * 6.0 - 186.0;
        s->east = s->west + 6.0;
        s->south = hemisphere == 'S' ? -60.0 : 0.0;
        s->north = s->south + 60.0;
    } else if (row.type == 33) {
        char t[64];
        std::snprintf(t, sizeof t, "+proj=sinu +lon_0=%.12f", double(row.p[0]));
        def = t;
        s->west = -180.0, s->east = 180.0, s->south = -85.0, s->north = 85.0;
    } else {
        return false;
    }
    s->conv = proj_create(ctx, (def + ell).c_str());
    s->latFirst = false;
    s->perDegree = kDeg;  // a definition takes radians
    return s->conv != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int onlyType = argc > 2 ? std::atoi(argv[2]) : -1;
    PJ_CONTEXT* ctx = proj_context_create();
    proj_log_level(ctx, PJ_LOG_NONE);
    std::map<int32_t, ProjSystem> systems;  // by code, made once
    std::map<int32_t, Totals> perType;
    Totals all;
    int skipped = 0;
    std::map<int32_t, int> unknownToProj;  // rows of methods PROJ does not compute, per type
    std::map<int32_t, Totals> oursOnly;      // their figures, ours alone

    for (int32_t i = 0; i < kBuiltinCrsCount; ++i) {
        const CrsRecord& row = CrsTable[i];
        const int32_t type = row.type, epsg = row.epsg;
        if (type == 0 || epsg < 0 || (onlyType >= 0 && type != onlyType)) continue;
        const int32_t key = epsg > 0 ? epsg : -1 - i;  // a row without a code is a system of its own
        auto it = systems.find(key);
        if (it == systems.end()) {
            ProjSystem s;
            const std::string code = (epsg >= 100000 ? "ESRI:" : "EPSG:") + std::to_string(epsg);
            if (!(epsg > 0 ? MakeProjSystem(ctx, code, &s) : MakeProjSystemOfRow(ctx, row, &s))) s.conv = nullptr;
            it = systems.emplace(key, s).first;
        }
        const ProjSystem& ps = it->second;
        if (!ps.conv) {
            ++skipped;
            continue;
        }

        // 65 points of the area of use: the centres of an 8 x 8 grid of cells, and the middle
        std::vector<std::pair<double, double>> geo;  // lat, lon [deg, Greenwich]
        for (int a = 0; a < 8; ++a)
            for (int b = 0; b < 8; ++b) geo.push_back({ps.south + (ps.north - ps.south) * (a + 0.5) / 8.0,
                                                         ps.west + (ps.east - ps.west) * (b + 0.5) / 8.0});
        geo.push_back({(ps.south + ps.north) / 2, (ps.west + ps.east) / 2});
        for (auto& g : geo) g.second = std::remainder(g.second, 360.0);

        // the points PROJ computes; a row of a method PROJ lacks has none and is left out
        std::vector<PJ_COORD> projIn, projGrid;
        std::vector<std::pair<double, double>> kept;
        for (const auto& g : geo) {
            const double la = g.first * ps.perDegree, lo = (g.second - ps.primeMeridian) * ps.perDegree;
            const PJ_COORD in = ps.latFirst ? proj_coord(la, lo, 0, 0) : proj_coord(lo, la, 0, 0);
            const PJ_COORD out = proj_trans(ps.conv, PJ_FWD, in);
            if (!std::isfinite(out.v[0]) || out.v[0] == HUGE_VAL || !std::isfinite(out.v[1])) continue;
            projIn.push_back(in);
            projGrid.push_back(out);
            kept.push_back(g);
        }
        // a row of a method PROJ lacks: ours alone, on all its points
        const bool withProj = !kept.empty();
        if (withProj) geo = kept;
        else ++unknownToProj[type];
        const std::size_t n = geo.size();

        const PreparedProjection prepared(row);
        std::vector<std::pair<double, double>> grid(n);
        double worst = 0;
        for (std::size_t k = 0; k < n; ++k) {
            double e = 0, nn = 0;
            prepared.Forward(geo[k].first, geo[k].second, &e, &nn);
            grid[k] = {e, nn};
            if (!withProj) continue;
            double pe = projGrid[k].v[0], pn = projGrid[k].v[1];
            if (ps.northFirst) std::swap(pe, pn);
            double d = std::hypot(e - pe, nn - pn);
            if (type == 13) d = std::fabs(std::hypot(e, nn) - std::hypot(pe, pn));  // southing and westing
            if (std::isfinite(d)) worst = std::max(worst, d);
        }

        double oursBest = HUGE_VAL, projBest = HUGE_VAL, perCallBest = HUGE_VAL;
        volatile double sink = 0;
        for (int trial = 0; trial < kTrials; ++trial) {
            auto t0 = Clock::now();
            for (int r = 0; r < passes; ++r)
                for (std::size_t k = 0; k < n; ++k) {
                    double e = 0, nn = 0, la = 0, lo = 0;
                    prepared.Forward(geo[k].first, geo[k].second, &e, &nn);
                    prepared.Inverse(grid[k].first, grid[k].second, &la, &lo);
                    sink = sink + e + la;
                }
            auto t1 = Clock::now();
            for (int r = 0; withProj && r < passes; ++r)
                for (std::size_t k = 0; k < n; ++k) {
                    const PJ_COORD f = proj_trans(ps.conv, PJ_FWD, projIn[k]);
                    const PJ_COORD b = proj_trans(ps.conv, PJ_INV, projGrid[k]);
                    sink = sink + f.v[0] + b.v[0];
                }
            auto t2 = Clock::now();
            oursBest = std::min(oursBest, Ns(t0, t1));
            projBest = std::min(projBest, Ns(t1, t2));
        }
        for (int trial = 0; trial < 2; ++trial) {
            auto t0 = Clock::now();
            for (std::size_t k = 0; k < n; ++k) {
                SystemState side{};
                side.Crs = row;
                side.GeoPoint.x = geo[k].first;
                side.GeoPoint.y = geo[k].second;
                ProjectForward(side);
                side.GKPoint.x = grid[k].first;
                side.GKPoint.y = grid[k].second;
                ProjectInverse(side);
                const double e = side.GKPoint.x;
                sink = sink + e;
            }
            perCallBest = std::min(perCallBest, Ns(t0, Clock::now()));
        }

        const double points = static_cast<double>(n) * passes;
        if (!withProj) {
            Totals& t = oursOnly[type];
            ++t.rows;
            t.points += static_cast<long>(n);
            t.oursNs += oursBest / points * static_cast<double>(n);
            t.perCallNs += perCallBest;
            continue;
        }
        for (Totals* t : {&perType[type], &all}) {
            ++t->rows;
            t->points += static_cast<long>(n);
            t->oursNs += oursBest / points * static_cast<double>(n);
            t->projNs += projBest / points * static_cast<double>(n);
            t->perCallNs += perCallBest;
            t->worstMm = std::max(t->worstMm, 1000.0 * worst);
        }
    }

    std::printf("cores: %u; one thread; %d passes per row, best of %d\n", std::thread::hardware_concurrency(), passes,
                kTrials);
    std::printf("%6s %6s %8s | %10s %10s %7s | %12s | %14s\n", "type", "rows", "points", "ours ns", "PROJ ns",
                "ratio", "per call ns", "max dev mm");
    auto line = [](const char* name, const Totals& t) {
        const double p = static_cast<double>(t.points);
        std::printf("%6s %6d %8ld | %10.1f %10.1f %7.2f | %12.1f | %14.4f\n", name, t.rows, t.points, t.oursNs / p,
                    t.projNs / p, t.oursNs / t.projNs, t.perCallNs / p, t.worstMm);
    };
    for (const auto& [type, t] : perType) line(std::to_string(type).c_str(), t);
    line("all", all);
    for (const auto& [type, t] : oursOnly) {
        const double p = static_cast<double>(t.points);
        std::printf("%6d %6d %8ld | %10.1f %10s %7s | %12.1f | %14s\n", type, t.rows, t.points, t.oursNs / p,
                    "no PROJ", "", t.perCallNs / p, "");
    }
    std::string none;
    for (const auto& [type, rows] : unknownToProj) none += " " + std::to_string(type) + " (" + std::to_string(rows) + ")";
    std::printf("rows PROJ cannot make: %d; rows whose method PROJ does not compute (ours alone), by type:%s.\n"
                "Deviations of types 7 (PROJ's cone without the rotation) and 1000, 1001 (PROJ's ellipsoidal form)\n"
                "are those of the reference, not of the formulas.\n",
                skipped, none.c_str());
    for (auto& [code, s] : systems)
        if (s.conv) proj_destroy(s.conv);
    proj_context_destroy(ctx);
    return 0;
}
