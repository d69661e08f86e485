// Gauss-Krueger and UTM against PROJ's tmerc and utm over whole zones (to 4.5 degrees from the central
// meridian, 80 S to 84 N), forward, inverse and round trip; then the zone, angle and bound helpers as
// tables. Each grid prints the largest difference it saw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "geodesy/gauss_kruger.h"
#include "support/proj_ref.h"

namespace {

constexpr double kDeg = M_PI / 180.0;

struct Axes {
    const char* proj;  // PROJ's ellipsoid
    double a, b;
};
const Axes kBessel{"+ellps=bessel", 6377397.155, 6356078.962818189};
const Axes kKrassowsky{"+a=6378245 +rf=298.3", 6378245.0, 6378245.0 * (1.0 - 1.0 / 298.3)};
const Axes kGrs80{"+ellps=GRS80", 6378137.0, 6356752.314140356};
const Axes kHayford{"+ellps=intl", 6378388.0, 6378388.0 * (1.0 - 1.0 / 297.0)};

// Ground distance [m] between two nearby geographic points given in degrees.
double GroundDistance(double lat1, double lon1, double lat2, double lon2) {
    return 6378137.0 * kDeg * std::hypot(lat1 - lat2, (lon1 - lon2) * std::cos(lat1 * kDeg));
}

PointRecord Geo(double lat, double lon, double h = 0.0) {
    PointRecord p{};
    p.x = lat;
    p.y = lon;
    p.z = h;
    return p;
}

PointRecord Plane(double e, double n, double h = 0.0) {
    PointRecord p{};
    p.x = e;
    p.y = n;
    p.z = h;
    return p;
}

// One zone: our pair of conversions (degrees and metres in PointRecords), the PROJ definition that
// should give the same plane coordinates, and the zone's central meridian.
struct ZoneCase {
    std::string name;
    std::function<PointRecord(const PointRecord&)> fwd, inv;
    std::string proj;
    int centralMeridian;
};

struct Worst {
    double fwd = 0, inv = 0, trip = 0;
};

// Grid over the zone: 80 S to 84 N every 2 degrees, 4.5 degrees either side of the meridian every 0.5.
// The classical series (to l^7 in the easting) misses the exact projection by 0.15 mm at 4.5 degrees on
// the equator, and forward and inverse drift apart by 0.11 mm there: the round trip is held to 0.1 mm
// within 4 degrees of the meridian and to 0.15 mm beyond.
void RunZone(const ZoneCase& c) {
    constexpr double kTolM = 1e-3, kTripTolM = 1e-4, kTripTolEdgeM = 1.5e-4, kEdgeDeg = 4.0;
    testref::ProjOp ref(c.proj);
    Worst w;
    for (double lat = -80; lat <= 84 + 1e-9; lat += 2) {
        for (double dl = -4.5; dl <= 4.5 + 1e-9; dl += 0.5) {
            const double lon = c.centralMeridian + dl;
            const auto r = ref.Fwd(lon * kDeg, lat * kDeg);
            const PointRecord ours = c.fwd(Geo(lat, lon, 42.0));
            const double dFwd = std::hypot(ours.x - r[0], ours.y - r[1]);
            w.fwd = std::max(w.fwd, dFwd);
            EXPECT_LT(dFwd, kTolM) << c.name << " forward at " << lat << ", " << lon;
            EXPECT_EQ(double(ours.z), 42.0);

            const PointRecord back = c.inv(Plane(r[0], r[1]));
            const double dInv = GroundDistance(lat, lon, back.x, back.y);
            w.inv = std::max(w.inv, dInv);
            EXPECT_LT(dInv, kTolM) << c.name << " inverse at " << lat << ", " << lon;

            const PointRecord trip = c.inv(ours);
            const double dTrip = GroundDistance(lat, lon, trip.x, trip.y);
            w.trip = std::max(w.trip, dTrip);
            EXPECT_LT(dTrip, std::fabs(dl) <= kEdgeDeg ? kTripTolM : kTripTolEdgeM) << c.name << " round trip at " << lat << ", " << lon;
            EXPECT_EQ(double(trip.z), 42.0);
        }
    }
    std::printf("%-40s fwd %.2e m  inv %.2e m  round trip %.2e m\n", c.name.c_str(), w.fwd, w.inv, w.trip);
}

std::string TmercDef(int lam0, double falseEasting, const Axes& ax) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "+proj=tmerc +lat_0=0 +lon_0=%d +k=1 +x_0=%.1f +y_0=0 ", lam0, falseEasting);
    return buf + std::string(ax.proj);
}

ZoneCase GKZone(int lam0, int width, double falseEasting, const Axes& ax, const char* what) {
    ZoneCase c;
    c.name = what;
    c.fwd = [=](const PointRecord& g) {
        PointRecord out{};
        EllToGK(&out, g, ax.a, ax.b, lam0, width);
        return out;
    };
    c.inv = [=](const PointRecord& p) {
        PointRecord out{};
        GKToEll(&out, p, ax.a, ax.b, lam0, width);
        return out;
    };
    c.proj = TmercDef(lam0, falseEasting, ax);
    c.centralMeridian = lam0;
    return c;
}

TEST(GaussKrueger, AgreesWithProjOverWholeZones) {
    const ZoneCase cases[] = {
        GKZone(9, 3, 3500000, kBessel, "GK 3-degree zone 3, Bessel"),
        GKZone(12, 3, 4500000, kBessel, "GK 3-degree zone 4, Bessel"),
        GKZone(15, 6, 3500000, kKrassowsky, "GK 6-degree zone 3, Krassowsky"),
        GKZone(21, 6, 4500000, kKrassowsky, "GK 6-degree zone 4, Krassowsky"),
        GKZone(177, 6, 30500000, kHayford, "GK 6-degree zone 30, Hayford"),
    };
    for (const auto& c : cases) RunZone(c);
}

ZoneCase UtmZone(int zone, bool south, bool zoneInEasting, const Axes& ax) {
    const int lam0 = zone * 6 - 183;
    ZoneCase c;
    c.name = "UTM zone " + std::to_string(zone) + (south ? " south" : "") +
             (zoneInEasting ? ", zone in easting" : "") + ", " + ax.proj;
    c.fwd = [=](const PointRecord& g) {
        PointRecord out{};
        EllToUTM(&out, g, ax.a, ax.b, lam0, south, zoneInEasting);
        return out;
    };
    c.inv = [=](const PointRecord& p) {
        PointRecord out{};
        UTMToEll(&out, p, ax.a, ax.b, lam0, south, zoneInEasting);
        return out;
    };
    c.proj = "+proj=utm +zone=" + std::to_string(zone) + (south ? " +south " : " ") + ax.proj;
    if (zoneInEasting)
        c.proj = "+proj=pipeline +step +proj=utm +zone=" + std::to_string(zone) + (south ? " +south " : " ") +
                 ax.proj + " +step +proj=affine +xoff=" + std::to_string(zone * 1000000);
    c.centralMeridian = lam0;
    return c;
}

TEST(Utm, AgreesWithProjOverWholeZones) {
    const ZoneCase cases[] = {
        UtmZone(32, false, false, kGrs80),
        UtmZone(33, false, true, kGrs80),
        UtmZone(23, true, false, kHayford),  // a southern false northing, also on the northern rows
        UtmZone(1, false, false, kGrs80),    // the western edge of the numbering
        UtmZone(60, true, true, kGrs80),
    };
    for (const auto& c : cases) RunZone(c);
}

TEST(GaussKrueger, CentralMeridianGivesFalseEastingAndMeridianArc) {
    testref::ProjOp ref(TmercDef(9, 0, kBessel));
    for (double lat : {-60.0, -10.0, 0.0, 30.0, 47.5, 52.0, 54.9, 80.0}) {
        SCOPED_TRACE(lat);
        PointRecord gk{};
        EllToGK(&gk, Geo(lat, 9.0, 100.0), kBessel.a, kBessel.b, 9, 3);
        EXPECT_EQ(double(gk.x), 3500000.0);
        EXPECT_NEAR(gk.y, ref.Fwd(9 * kDeg, lat * kDeg)[1], 1e-4);  // the meridian arc G(phi)
        EXPECT_EQ(double(gk.z), 100.0);
        EXPECT_EQ(gk.name[0], '\0');
        PointRecord back{};
        GKToEll(&back, gk, kBessel.a, kBessel.b, 9, 3);
        EXPECT_NEAR(back.x, lat, 1e-9);
        EXPECT_NEAR(back.y, 9.0, 1e-12);
    }
}

// Zone number in front of the easting; the southern flag of UTM adds 10000000 m whatever the latitude.
TEST(Zones, FalseEastingsAndNorthings) {
    struct Row {
        const char* what;
        bool utm;
        int lam0, width;
        bool south, zoneInEasting;
        double lat;
        double expectEasting, expectNorthingOffset;  // at the central meridian; northing minus the arc
    } const rows[] = {
        {"GK 3-degree, meridian 9", false, 9, 3, false, false, 50, 3500000, 0},
        {"GK 6-degree, meridian 9", false, 9, 6, false, false, 50, 2500000, 0},
        {"GK 6-degree, meridian 15", false, 15, 6, false, false, 50, 3500000, 0},
        {"GK 3-degree, meridian 0", false, 0, 3, false, false, 50, 500000, 0},
        {"GK 6-degree, meridian -3 (zone 0, one strip with zone 60)", false, -3, 6, false, false, 50, 500000, 0},
        {"GK 3-degree, meridian -3 counted from 360 (zone 119)", false, -3, 3, false, false, 50, 119500000, 0},
        {"UTM, meridian 9", true, 9, 0, false, false, 50, 500000, 0},
        {"UTM, meridian 9, zone in easting", true, 9, 0, false, true, 50, 32500000, 0},
        {"UTM, meridian -177, zone in easting", true, -177, 0, false, true, 50, 1500000, 0},
        {"UTM, southern flag north of the equator", true, 9, 0, true, false, 50, 500000, 10000000},
        {"UTM, southern flag south of the equator", true, 9, 0, true, true, -30, 32500000, 10000000},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        PointRecord p{}, ref{};
        if (r.utm) {
            EllToUTM(&p, Geo(r.lat, r.lam0), kGrs80.a, kGrs80.b, r.lam0, r.south, r.zoneInEasting);
            EllToUTM(&ref, Geo(r.lat, r.lam0), kGrs80.a, kGrs80.b, r.lam0, false, false);
        } else {
            EllToGK(&p, Geo(r.lat, r.lam0), kGrs80.a, kGrs80.b, r.lam0, r.width);
            EllToGK(&ref, Geo(r.lat, r.lam0), kGrs80.a, kGrs80.b, r.lam0, 3);
            ref.x = 0;
        }
        EXPECT_DOUBLE_EQ(p.x, r.expectEasting);
        EXPECT_NEAR(p.y - ref.y, r.expectNorthingOffset, 1e-9);
        // and back to the point
        PointRecord back{};
        if (r.utm)
            UTMToEll(&back, p, kGrs80.a, kGrs80.b, r.lam0, r.south, r.zoneInEasting);
        else
            GKToEll(&back, p, kGrs80.a, kGrs80.b, r.lam0, r.width);
        EXPECT_NEAR(back.x, r.lat, 1e-9);
        EXPECT_NEAR(back.y, r.lam0, 1e-9);
    }
}

TEST(Zones, CentralMeridianFromZoneEasting) {
    struct Row {
        double easting;
        int width, expect;
    } const rows[] = {
        {3512345.6, 3, 9},   {3512345.6, 6, 15},  {1512345.6, 6, 3},   {812345.6, 6, 357},
        {4499999.9, 3, 12},  {5500000.0, 3, 15},  {119512345.6, 3, 357}, {60512345.6, 6, 357},
        {32500000.0, 6, 189}, {-2500000.0, 3, 354},
    };
    for (const auto& r : rows)
        EXPECT_EQ(CentralMeridianFromZoneEasting(r.easting, r.width), r.expect) << r.easting << " width " << r.width;
}

TEST(Zones, CentralMeridianForLongitude) {
    struct Row {
        double lon;
        int width, expect;
    } const rows[] = {
        // the design's cases
        {10.0, 3, 9}, {10.6, 3, 12}, {10.0, 6, 9},
        // zone edges: 3-degree zones run from meridian - 1.5 to meridian + 1.5
        {7.5, 3, 9}, {7.4999, 3, 6}, {13.5, 3, 15}, {0.0, 3, 0}, {0.0, 6, 3}, {6.0, 6, 9}, {179.9, 6, 177},
        {179.9, 3, 180},
        // regression: a western longitude once got the zone east of Greenwich (-1 gave 3 instead of -3)
        {-1.0, 6, -3}, {-1.0, 3, 0}, {-2.0, 3, -3}, {-6.5, 6, -9}, {-180.0, 6, -177}, {-180.0, 3, -180},
        // a full turn east is the same meridian
        {357.5, 6, 357}, {359.9, 6, 357}, {360.0, 6, 3}, {358.4, 3, 357}, {359.9, 3, 0}, {360.0, 3, 0},
    };
    for (const auto& r : rows)
        EXPECT_EQ(CentralMeridianForLongitude(r.lon, r.width), r.expect) << r.lon << " width " << r.width;
}

TEST(Zones, UtmCentralMeridianForLongitude) {
    struct Row {
        double lon;
        int expect;
    } const rows[] = {
        {6.0, 9}, {9.5, 9}, {-0.5, -3}, {-6.0, -9}, {179.9, 177}, {0.0, 3}, {-179.9, -177},
        // regression: 180 once gave meridian 183, a zone 61 that does not exist
        {180.0, 177}, {-180.0, -177},
        // beyond the antimeridian: the zone of the same meridian counted westwards
        {190.0, -171}, {359.0, -3}, {360.0, 3}, {-190.0, 171},
    };
    for (const auto& r : rows) EXPECT_EQ(UtmCentralMeridianForLongitude(r.lon), r.expect) << r.lon;
}

TEST(Zones, WesternLongitudeRoundTripThroughTheZoneInTheEasting) {
    // The path of the input code: zone from the longitude, easting, then meridian back from the easting.
    for (int width : {3, 6}) {
        for (double lon : {-1.0, -2.9, -4.4, 358.0}) {
            SCOPED_TRACE(std::to_string(width) + " / " + std::to_string(lon));
            const int lam0 = CentralMeridianForLongitude(lon, width);
            PointRecord gk{};
            EllToGK(&gk, Geo(51.5, lon), kBessel.a, kBessel.b, lam0, width);
            const int lam0Back = CentralMeridianFromZoneEasting(gk.x, width);
            PointRecord back{};
            GKToEll(&back, gk, kBessel.a, kBessel.b, lam0Back, width);
            double lonBack = back.y, lonIn = lon;
            NormalizeLongitude(&lonBack);
            NormalizeLongitude(&lonIn);
            EXPECT_NEAR(back.x, 51.5, 1e-9);
            EXPECT_NEAR(lonBack, lonIn, 1e-9);
            // a meridian given as its equivalent a turn away projects the same point
            PointRecord turned{};
            EllToGK(&turned, Geo(51.5, lon), kBessel.a, kBessel.b, lam0Back, width);
            EXPECT_NEAR(turned.y, gk.y, 1e-6);
        }
    }
}

TEST(Angles, DegToDMS) {
    struct Row {
        double value;
        int d, m;
        double s;
    } const rows[] = {
        {10.5, 10, 30, 0.0},
        {10.99999999, 10, 59, 59.999964},  // below the carry threshold
        {10.9999999999, 11, 0, 0.0},       // seconds carry into the minutes, 60 minutes into the degrees
        {-7.5, -7, 30, 0.0},
        {-0.5, 0, 30, 0.0},  // no sign: callers keep it apart
        {0.0, 0, 0, 0.0},
        {-0.0, 0, 0, 0.0},  // no minus left on the seconds
        {52.25, 52, 15, 0.0},
        {-52.2583333333333, -52, 15, 30.0},
    };
    for (const auto& r : rows) {
        int d = 99, m = 99;
        double s = 99;
        DegToDMS(r.value, &d, &m, &s);
        EXPECT_EQ(d, r.d) << r.value;
        EXPECT_EQ(m, r.m) << r.value;
        EXPECT_NEAR(s, r.s, 1e-5) << r.value;
        EXPECT_GE(m, 0);
        EXPECT_GE(s, 0.0);
        EXPECT_FALSE(std::signbit(s)) << r.value;
    }
    // not an angle: nothing is passed off as one
    int d = 99, m = 99;
    double s = 0;
    DegToDMS(NAN, &d, &m, &s);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(m, 0);
    EXPECT_TRUE(std::isnan(s));
    DegToDMS(1e300, &d, &m, &s);
    EXPECT_EQ(d, 0);
    EXPECT_EQ(m, 0);
    EXPECT_GT(s, 1e9);
}

TEST(Angles, NormalizeLongitudeAndLatitude) {
    struct Row {
        double in, lon, lat;
    } const rows[] = {
        {190, -170, 10},  {-180, -180, 0},    {540, 180, 0},   {2000000, 2000000, 2000000},
        {100, 100, -80},  {-95, -95, 85},     {180, 180, 0},   {-190, 170, -10},
        {90, 90, 90},     {-90, -90, -90},    {725, 5, 5},     {-1000001, -1000001, -1000001},
    };
    for (const auto& r : rows) {
        double lon = r.in, lat = r.in;
        NormalizeLongitude(&lon);
        NormalizeLatitude(&lat);
        EXPECT_DOUBLE_EQ(lon, r.lon) << r.in;
        EXPECT_DOUBLE_EQ(lat, r.lat) << r.in;
    }
}

TEST(Bounds, MeridianQuadrantLengthByEllipsoidName) {
    struct Row {
        const char* name;
        double expect;
    } const rows[] = {
        {"ETRS89, WGS84-Ellipsoid", 10001965.0},
        {"Germany, DHDN,Bessel 1841", 10000855.7645},
        {"STN42/83, Krassowski-Ellipsoid", 10002137.4977},
        {"ED50, Hayford-Ellipsoid", 10002288.0},
        {"User1, GRS80-Ellipsoid", 10001965.729},
        {"Germany, DHDN, Bessel 1841", 10000000.0},  // the defaults' spelling, with a blank: no match
        {"Bessel 1841", 10000000.0},
        {"", 10000000.0},
    };
    for (const auto& r : rows) {
        SystemState s{};
        CopyField(s.Ellipsoid.name, r.name);
        EXPECT_EQ(MeridianQuadrantLength(s), r.expect) << r.name;
    }
    // a stored record whose name fills the field without a terminator is read within the field
    SystemState full{};
    std::memset(full.Ellipsoid.name, 'A', sizeof full.Ellipsoid.name);
    EXPECT_EQ(MeridianQuadrantLength(full), 10000000.0);
}

}  // namespace
