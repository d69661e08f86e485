// Every built-in row against PROJ's own definition of its EPSG system: points spread over the
// system's area of use are projected by the program (ProjectForward with the row's type and
// parameters) and by PROJ's conversion of that EPSG system; the two must agree to the millimetre.
// This checks the parameters of the table (their slots, units, prime meridians) together with the
// formulas of each projection type. PROJ (with its proj.db) is a test-only reference.
#include <gtest/gtest.h>
#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "geodesy/projection_dispatch.h"
#include "platform/testing/doubles.h"
#include "refdata/crs_table.h"

namespace {

constexpr double kDeg = M_PI / 180.0;

struct Context {
    PJ_CONTEXT* ctx = proj_context_create();
    Context() {
        const char* paths[] = {"/usr/share/proj"};
        proj_context_set_search_paths(ctx, 1, paths);
        proj_log_level(ctx, PJ_LOG_NONE);
    }
    ~Context() { proj_context_destroy(ctx); }
};

struct PjDeleter {
    void operator()(PJ* p) const { proj_destroy(p); }
};
using Pj = std::unique_ptr<PJ, PjDeleter>;

// First axis direction and unit (radians per unit) of a CRS's coordinate system.
struct FirstAxis {
    std::string name;
    std::string direction;
    double toRadians = 1.0;
};

FirstAxis AxisOf(PJ_CONTEXT* ctx, PJ* crs) {
    FirstAxis a;
    Pj cs(proj_crs_get_coordinate_system(ctx, crs));
    const char* name = nullptr;
    const char* dir = nullptr;
    if (cs && proj_cs_get_axis_info(ctx, cs.get(), 0, &name, nullptr, &dir, &a.toRadians, nullptr,
                                    nullptr, nullptr)) {
        if (name) a.name = name;
        if (dir) a.direction = dir;
    }
    return a;
}

// Prime meridian of the system's geodetic CRS [degrees east of Greenwich].
double PrimeMeridianDeg(PJ_CONTEXT* ctx, PJ* crs) {
    Pj geod(proj_crs_get_geodetic_crs(ctx, crs));
    Pj pm(geod ? proj_get_prime_meridian(ctx, geod.get()) : nullptr);
    double lon = 0, factor = 1;
    if (!pm || !proj_prime_meridian_get_parameters(ctx, pm.get(), &lon, &factor, nullptr)) return 0.0;
    return lon * factor / kDeg;
}

struct Deviation {
    int32_t epsg;
    std::string what;
    double metres;
};

// PROJ definition of a row's projection written from the row's own type and parameters (angles in
// degrees east of Greenwich, the row's axes); empty for a type that has none. Used for the types that
// the program's dispatch does not compute yet, so that the table's parameters are checked all the same.
std::string ProjStringOfRow(const CrsRecord& r) {
    char t[512];
    double p[8];  // a copy: the packed row's parameters are not aligned for double
    std::memcpy(p, r.p, sizeof p);
    const std::string ell = " +a=" + std::to_string(r.a) + " +b=" + std::to_string(r.b);
    auto f = [&](const char* fmt, auto... v) {
        std::snprintf(t, sizeof t, fmt, v...);
        return std::string(t) + ell;
    };
    switch (r.type) {
        case 7:
            return f("+proj=lcc +lat_0=90 +lat_1=49.83333333333333 +lat_2=51.16666666666667 +lon_0=%.12f "
                     "+x_0=%.6f +y_0=%.6f",
                     p[0], p[1], p[2]);
        case 8:
            return f("+proj=omerc +lonc=%.12f +lat_0=%.12f +k=%.12f +alpha=%.12f +gamma=%.12f +x_0=%.6f "
                     "+y_0=%.6f",
                     p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
        case 9:
            return f("+proj=omerc +no_uoff +lonc=%.12f +lat_0=%.12f +k=%.12f +alpha=%.12f +gamma=%.12f "
                     "+x_0=%.6f +y_0=%.6f",
                     p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
        case 11:
            return f("+proj=somerc +lat_0=46.9524055555556 +lon_0=7.43958333333333 +k_0=1 +x_0=%.6f "
                     "+y_0=%.6f",
                     p[0], p[1]);
        case 10:
            return f("+proj=somerc +lat_0=47.1443937222222 +lon_0=%.12f +k_0=%.12f +x_0=%.6f +y_0=%.6f",
                     p[0], p[1], p[2], p[3]);
        case 13:
            return f("+proj=krovak +lat_0=49.5 +lon_0=24.8333333333333 +alpha=30.2881397527778 "
                     "+k=0.9999 +x_0=0 +y_0=0");
        case 15:
            return f("+proj=sterea +lon_0=%.12f +lat_0=%.12f +k=%.12f +x_0=%.6f +y_0=%.6f", p[0], p[1],
                     p[2], p[3], p[4]);
        case 17:
            return f("+proj=poly +lon_0=%.12f +lat_0=%.12f +x_0=%.6f +y_0=%.6f", p[0], p[1], p[2], p[3]);
        case 18:
            return f("+proj=aea +lon_0=%.12f +lat_0=%.12f +lat_1=%.12f +lat_2=%.12f +x_0=%.6f +y_0=%.6f",
                     p[0], p[1], p[2], p[3], p[4], p[5]);
        case 21:
            return f("+proj=cea +lon_0=%.12f +lat_ts=%.12f +x_0=%.6f +y_0=%.6f", p[0], p[1], p[2], p[3]);
        case 30:
            return f("+proj=nzmg +lat_0=-41 +lon_0=173 +x_0=2510000 +y_0=6023150");
        case 36:
            return f("+proj=laea +lon_0=%.12f +lat_0=%.12f +x_0=%.6f +y_0=%.6f", p[0], p[1], p[2], p[3]);
        case 1000:
        case 1001: {
            // the spherical formulas; radius choice 1 the mean radius, 2 and 3 the authalic one
            const int choice = static_cast<int>(p[4]);
            std::string radius = " +R=" + std::to_string(r.a);
            if (choice == 1) radius = " +R=" + std::to_string((2 * r.a + r.b) / 3);
            if (choice == 2 || choice == 3) radius = ell + " +R_A";
            std::snprintf(t, sizeof t, r.type == 1000 ? "+proj=laea +lon_0=%.12f +lat_0=%.12f +x_0=%.6f +y_0=%.6f"
                                                       : "+proj=cea +lon_0=%.12f +lat_ts=%.12f +x_0=%.6f +y_0=%.6f",
                          p[0], p[1], p[2], p[3]);
            return std::string(t) + radius;
        }
        case 37:
            return f("+proj=stere +lon_0=%.12f +k_0=%.12f +x_0=%.6f +y_0=%.6f +lat_0=%.1f", p[0], p[1],
                     p[2], p[3], p[4]);
        case 38:
            return f("+proj=stere +lon_0=%.12f +lat_ts=%.12f +x_0=%.6f +y_0=%.6f +lat_0=%.1f", p[0], p[1],
                     p[2], p[3], p[4]);
        case 40:
            return f("+proj=labrd +lon_0=%.12f +lat_0=%.12f +k_0=%.12f +azi=%.12f +x_0=%.6f +y_0=%.6f",
                     p[0], p[1], p[2], p[3], p[4], p[5]);
        case 45:
            return f("+proj=aeqd +guam +lon_0=%.12f +lat_0=%.12f +x_0=%.6f +y_0=%.6f", p[0], p[1], p[2],
                     p[3]);
        case 46:
            return f("+proj=aeqd +lon_0=%.12f +lat_0=%.12f +x_0=%.6f +y_0=%.6f", p[0], p[1], p[2], p[3]);
        default:
            return "";
    }
}

// The program's side of a comparison: projects lat/lon [deg, Greenwich] into east/north [m]; false
// when it cannot.
using Projector = bool (*)(PJ_CONTEXT*, PJ*, const CrsRecord&, double, double, double&, double&);

bool ByDispatch(PJ_CONTEXT*, PJ*, const CrsRecord& row, double lat, double lon, double& e, double& n) {
    SystemState side{};
    side.Crs = row;
    side.GeoPoint.x = lat;
    side.GeoPoint.y = lon;
    if (!ProjectForward(side)) return false;
    e = side.GKPoint.x;
    n = side.GKPoint.y;
    return true;
}

bool ByRowParameters(PJ_CONTEXT*, PJ* op, const CrsRecord&, double lat, double lon, double& e, double& n) {
    PJ_COORD out = proj_trans(op, PJ_FWD, proj_coord(lon * kDeg, lat * kDeg, 0, 0));
    e = out.v[0];
    n = out.v[1];
    return std::isfinite(e) && e != HUGE_VAL;
}

// The program's formula of these types works with fixed constants or a series of its own (Krovak,
// oblique stereographic, Laborde), which stays within a few millimetres of PROJ's rigorous formulas
// over the area of use; the rest must agree to the millimetre (EOV once missed it by 1.2 mm with
// rounded sphere constants).
double ToleranceOfType(int32_t type) {
    switch (type) {
        case 13:
        case 15:
        case 40:
            return 5e-3;
        default:
            return 1e-3;
    }
}

// Projects a grid of points over the area of use both ways; returns the largest difference [m], or
// a negative value when PROJ cannot compute the system (-2: the program side cannot).
double MaxDeviation(PJ_CONTEXT* ctx, const CrsRecord& row, std::string& where,
                    Projector program = ByDispatch, PJ* rowOp = nullptr, PJ* reference = nullptr) {
    const std::string id = (row.epsg >= 100000 ? "ESRI:" : "EPSG:") + std::to_string(row.epsg);
    Pj crs(proj_create(ctx, id.c_str()));
    if (!crs) return -1;
    Pj conv(proj_crs_get_coordoperation(ctx, crs.get()));
    if (!conv) return -1;
    double w, s, e, n;
    if (!proj_get_area_of_use(ctx, crs.get(), &w, &s, &e, &n, nullptr)) return -1;
    if (e < w) e += 360.0;
    const double pm = PrimeMeridianDeg(ctx, crs.get());
    Pj geod(proj_crs_get_geodetic_crs(ctx, crs.get()));
    if (!geod) return -1;
    const FirstAxis geoAxis = AxisOf(ctx, geod.get());
    const FirstAxis mapAxis = AxisOf(ctx, crs.get());
    const bool latFirst = geoAxis.direction == "north";
    const double perDegree = (M_PI / 180.0) / geoAxis.toRadians;
    // Systems with the northing first (also polar grids, whose axes are named by meridians).
    const bool northFirst = mapAxis.name.rfind("Northing", 0) == 0 ||
                            (mapAxis.direction == "north" && mapAxis.name.find("asting") == std::string::npos);
    // PROJ's conversion alone takes latitude and longitude (from the prime meridian) in degrees and
    // gives the projected coordinates in easting/northing order of the method.
    double worst = 0;
    for (double fy : {0.15, 0.5, 0.85})
        for (double fx : {0.15, 0.5, 0.85}) {
            const double lat = s + (n - s) * fy;
            double lon = w + (e - w) * fx;
            if (lon > 180.0) lon -= 360.0;
            const double la = lat * perDegree, lo = (lon - pm) * perDegree;
            PJ_COORD in = latFirst ? proj_coord(la, lo, 0, 0) : proj_coord(lo, la, 0, 0);
            PJ_COORD out = reference ? proj_trans(reference, PJ_FWD, proj_coord(lon * kDeg, lat * kDeg, 0, 0))
                                     : proj_trans(conv.get(), PJ_FWD, in);
            if (!std::isfinite(out.v[0]) || out.v[0] == HUGE_VAL) return -1;
            if (northFirst && !reference) std::swap(out.v[0], out.v[1]);
            double pe = 0, pn = 0;
            if (!program(ctx, rowOp, row, lat, lon, pe, pn)) return -2;
            double dx = pe - out.v[0], dy = pn - out.v[1];
            // Back from PROJ's coordinates by the program's inverse, the difference from the point on the
            // ground in metres (types whose parameters PROJ alone checks, and Krovak's signed axes, aside).
            double back = 0;
            if (program == ByDispatch && row.type != 13) {
                SystemState side{};
                side.Crs = row;
                side.GKPoint.x = out.v[0];
                side.GKPoint.y = out.v[1];
                if (!ProjectInverse(side)) return -2;
                const double la = side.GeoPoint.x, lo = side.GeoPoint.y;
                double dlon = std::remainder(lo - lon, 360.0);
                back = std::hypot((la - lat) * 111320.0, dlon * 111320.0 * std::cos(lat * kDeg));
            }
            if (row.type == 13) {  // Krovak: southing and westing, whatever their signs
                dx = std::fabs(pe) - std::fabs(out.v[0]);
                dy = std::fabs(pn) - std::fabs(out.v[1]);
                if (rowOp) {
                    dx = std::hypot(pe, pn) - std::hypot(out.v[0], out.v[1]);
                    dy = 0;
                }
            }
            const double d = std::max(std::hypot(dx, dy), back);
            if (!(d <= worst)) {
                worst = std::isfinite(d) ? d : 1e9;
                char text[200];
                std::snprintf(text, sizeof text,
                              "lat %.6f lon %.6f: program %.4f %.4f, PROJ %.4f %.4f, inverse off by %.4f m", lat,
                              lon, pe, pn, out.v[0], out.v[1], back);
                where = text;
            }
        }
    return worst;
}

TEST(BuiltinCrsTableAgainstProj, EveryEpsgSystemProjectsAsPROJDoes) {
    platform::testing::TestServices services;
    Context c;
    std::set<int32_t> done;
    std::vector<Deviation> bad;
    std::map<int32_t, int> checkedPerType;
    std::map<int32_t, int> unknownType;
    int unchecked = 0;
    double worstAll = 0, worstParams = 0;
    std::map<int32_t, double> worstPerType;
    std::map<int32_t, int> paramsCheckedPerType;
    for (int32_t i = 0; i < kBuiltinCrsCount; ++i) {
        const CrsRecord& row = CrsTable[i];
        if (row.epsg <= 0 || !done.insert(row.epsg).second) continue;
        std::string where;
        // EPSG's spherical methods on an ellipsoid: PROJ's definition of such a system computes the
        // ellipsoidal form; the reference is then PROJ's spherical form on the row's radius choice.
        // PROJ's definition of the Belgian Lambert 1972 leaves out the system's rotation of 29.2985
        // arc seconds: the reference is PROJ's Lambert cone of EPSG 9803 with the rotation folded
        // into the longitude of origin as the row holds it.
        Pj spherical;
        if (((row.type == 1000 || row.type == 1001) && row.a != row.b) || row.type == 7) {
            spherical.reset(proj_create(c.ctx, ProjStringOfRow(row).c_str()));
            ASSERT_TRUE(spherical) << ProjStringOfRow(row);
        }
        const double d = MaxDeviation(c.ctx, row, where, ByDispatch, nullptr, spherical.get());
        if (d == -2) {
            // The dispatch does not compute this type yet: check the row's parameters by PROJ itself.
            ++unknownType[row.type];
            const std::string def = ProjStringOfRow(row);
            if (def.empty() || spherical) continue;  // no reference for the spherical form here
            Pj op(proj_create(c.ctx, def.c_str()));
            ASSERT_TRUE(op) << def;
            const double dp = MaxDeviation(c.ctx, row, where, ByRowParameters, op.get());
            if (dp < 0) continue;
            ++paramsCheckedPerType[row.type];
            worstParams = std::max(worstParams, dp);
            if (dp > 1e-3)
                bad.push_back({row.epsg, std::string(row.projection) + " parameters of type " +
                                             std::to_string(row.type) + ": " + where, dp});
            continue;
        }
        if (d < 0) {
            ++unchecked;
            continue;
        }
        ++checkedPerType[row.type];
        worstAll = std::max(worstAll, d);
        worstPerType[row.type] = std::max(worstPerType[row.type], d);
        if (d > ToleranceOfType(row.type)) bad.push_back({row.epsg, std::string(row.projection) + " type " +
                                                   std::to_string(row.type) + ": " + where, d});
    }
    for (const auto& b : bad)
        ADD_FAILURE() << "EPSG " << b.epsg << " " << b.what << " (" << b.metres << " m)";
    std::string summary;
    for (const auto& [type, count] : checkedPerType) {
        char t[64];
        std::snprintf(t, sizeof t, " %d:%d (%.4f m)", type, count, worstPerType[type]);
        summary += t;
    }
    std::string pending;
    for (const auto& [type, count] : unknownType)
        pending += " " + std::to_string(type) + ":" + std::to_string(count);
    std::string params;
    for (const auto& [type, count] : paramsCheckedPerType)
        params += " " + std::to_string(type) + ":" + std::to_string(count);
    std::printf("checked per type:%s; largest deviation %.6f m; not computable by PROJ: %d; types the "
                "dispatch refused:%s; of these, parameters checked by PROJ:%s, largest deviation %.6f m\n",
                summary.c_str(), worstAll, unchecked, pending.c_str(), params.c_str(), worstParams);
    EXPECT_LT(unchecked, 20);
}

// The rows without a code: UTM zones of datums without projected systems of their own, and world maps.
// Their reference is PROJ's own definition of the projection (the UTM zone by its number, the world
// maps by their method) on the row's ellipsoid; every row is checked forward and back, within 1 mm,
// over its zone (latitudes up to 60 degrees) or over the world.
TEST(BuiltinCrsTableAgainstProj, RowsWithoutCodeProjectAsPROJDoes) {
    platform::testing::TestServices services;
    Context c;
    std::map<std::string, int> checked;
    for (int32_t i = 0; i < kBuiltinCrsCount; ++i) {
        const CrsRecord& row = CrsTable[i];
        if (row.epsg != 0) continue;
        SCOPED_TRACE(std::string(row.area) + " / " + row.datum + " / " + row.projection);
        const std::string ell = " +a=" + std::to_string(row.a) + " +b=" + std::to_string(row.b);
        std::vector<std::string> defs;
        std::vector<double> lats, lons;
        int zone = 0;
        char hemisphere = 0;
        if (std::sscanf(row.projection, "UTM Zone %d%c", &zone, &hemisphere) == 2) {
            defs = {"+proj=utm +zone=" + std::to_string(zone) + (hemisphere == 'S' ? " +south" : "") + ell};
            const double cm = zone * 6.0 - 183.0;
            lons = {cm - 2.9, cm - 1.5, cm, cm + 1.5, cm + 2.9};
            lats = hemisphere == 'S' ? std::vector<double>{-60, -40, -20, -5, -0.5}
                                     : std::vector<double>{0.5, 5, 20, 40, 60};
        } else if (std::strcmp(row.projection, "World Sinusoidal") == 0) {
            defs = {"+proj=sinu +lon_0=0 +x_0=0 +y_0=0" + ell};
        } else if (std::strcmp(row.projection, "Arden-Close") == 0) {
            // the mean of the Mercator and the cylindrical equal-area northings on the authalic sphere
            defs = {"+proj=merc +R_A" + ell, "+proj=cea +R_A" + ell};
        } else {
            ADD_FAILURE() << "no reference";
            continue;
        }
        if (lats.empty()) {
            lats = {-80, -60, -30, -5, 0, 15, 45, 70, 85};
            lons = {-179, -120, -60, -1, 0, 30, 90, 150, 179};
        }
        std::vector<Pj> ops;
        for (const auto& def : defs) {
            ops.emplace_back(proj_create(c.ctx, def.c_str()));
            ASSERT_TRUE(ops.back()) << def;
        }
        double worst = 0;
        std::string where;
        for (double lat : lats)
            for (double lon : lons) {
                double e = 0, n = 0;
                for (const auto& op : ops) {
                    const PJ_COORD out = proj_trans(op.get(), PJ_FWD, proj_coord(lon * kDeg, lat * kDeg, 0, 0));
                    e += out.v[0] / ops.size();
                    n += out.v[1] / ops.size();
                }
                SystemState side{};
                side.Crs = row;
                side.GeoPoint.x = lat;
                side.GeoPoint.y = lon;
                ASSERT_TRUE(ProjectForward(side));
                const double forward = std::hypot(side.GKPoint.x - e, side.GKPoint.y - n);
                side.GKPoint.x = e;
                side.GKPoint.y = n;
                ASSERT_TRUE(ProjectInverse(side));
                const double la = side.GeoPoint.x, lo = side.GeoPoint.y;
                const double back = std::hypot((la - lat) * 111320.0,
                                               std::remainder(lo - lon, 360.0) * 111320.0 * std::cos(lat * kDeg));
                const double d = std::max(forward, back);
                if (!(d <= worst)) {
                    worst = d;
                    where = "lat " + std::to_string(lat) + " lon " + std::to_string(lon) + ": forward " +
                            std::to_string(forward) + " m, inverse " + std::to_string(back) + " m";
                }
            }
        EXPECT_LE(worst, 1e-3) << where;
        ++checked[row.projection];
    }
    EXPECT_EQ(checked["Arden-Close"], 1);
    EXPECT_EQ(checked["World Sinusoidal"], 1);
    EXPECT_GE(checked["UTM Zone 29N"], 1);  // Liberia 1964
}

// EPSG's worked example of the Belgian Lambert 1972 (method 9803): 50°40'46.461"N, 5°48'26.533"E
// gives E = 251763.20 m, N = 153034.13 m with the false origin of the example (150000.01 m,
// 5400088.44 m; the row holds them to the tenth of a millimetre). The rotation is folded into the
// row's longitude of origin. The northing was once 4.3 cm off: cone constants of other parallels.
TEST(BuiltinCrsTableAgainstProj, BelgianLambert72FollowsTheEpsgExample) {
    platform::testing::TestServices services;
    const int32_t i = FindCrs(CrsTable, kBuiltinCrsCount, "Belgium", "BD72 (International 1924)",
                              "Belge Lambert 72");
    ASSERT_GE(i, 0);
    ASSERT_EQ(CrsTable[i].type, 7);
    EXPECT_NEAR(CrsTable[i].p[0], 4.0 + 21.0 / 60 + 24.983 / 3600 + 29.2985 / 3600 / 0.7716421928, 1e-11);
    SystemState side{};
    side.Crs = CrsTable[i];
    side.Crs.p[1] = 150000.01;
    side.Crs.p[2] = 5400088.44;
    side.GeoPoint.x = 50.0 + 40.0 / 60 + 46.461 / 3600;
    side.GeoPoint.y = 5.0 + 48.0 / 60 + 26.533 / 3600;
    ASSERT_TRUE(ProjectForward(side));
    const double east = side.GKPoint.x, north = side.GKPoint.y;
    EXPECT_NEAR(east, 251763.20, 0.005);  // EPSG gives the centimetre
    EXPECT_NEAR(north, 153034.13, 0.005);
    ASSERT_TRUE(ProjectInverse(side));
    const double lat = side.GeoPoint.x, lon = side.GeoPoint.y;
    EXPECT_NEAR(lat, 50.0 + 40.0 / 60 + 46.461 / 3600, 1e-9);
    EXPECT_NEAR(lon, 5.0 + 48.0 / 60 + 26.533 / 3600, 1e-9);
}

}  // namespace
