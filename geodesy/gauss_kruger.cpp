// Gauss-Krueger and UTM by the classical transverse Mercator series in powers of the longitude
// difference: northing to l^8 and easting to l^7; inverse from the footpoint latitude (10 fixed-point
// steps of Helmert's meridian-arc series in n) with the series to y^8 and y^7. Within 4.5 degrees of
// the central meridian this agrees with the exact transverse Mercator to a fraction of a millimetre;
// further out it loses accuracy without notice (the callers warn beyond 4.5 degrees).
//
// Degrees enter as value / 57.29577951289617 and leave as value * 57.29577951289617: the program's
// rounded factor, on purpose.
#include "geodesy/gauss_kruger.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double kRho = 57.29577951289617;  // degrees per radian, the program's rounded value
constexpr double kUtmScale = 0.9996;
constexpr double kUtmFalseEasting = 500000.0;
constexpr double kUtmFalseNorthingSouth = 10000000.0;
constexpr long double kFootpointStartFactor = 1.0L / 6381000.0L;
constexpr int kFootpointSteps = 10;
constexpr double kUnwrappedLimitDeg = 1000000.0;
constexpr double kHalfTurnRad = 180.0 / kRho;

double Sq(double x) { return x * x; }

// Helmert's meridian-arc series in n: G(phi) = alpha (phi + beta sin 2phi + gamma sin 4phi + ...).
struct MeridianArc {
    double alpha, beta, gamma, delta, epsilon;
};

MeridianArc MakeArc(double a, double b) {
    const double n = (a - b) / (a + b);
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n;
    MeridianArc m{};
    m.alpha = (a + b) / 2.0 * (1.0 + n2 / 4.0 + n4 / 64.0);
    m.beta = -3.0 / 2.0 * n + 9.0 / 16.0 * n3 - 3.0 / 32.0 * n5;
    m.gamma = 15.0 / 16.0 * n2 - 15.0 / 32.0 * n4;
    m.delta = -35.0 / 48.0 * n3 + 105.0 / 256.0 * n5;
    m.epsilon = 315.0 / 512.0 * n4;
    return m;
}

double ArcLength(const MeridianArc& m, double phi) {
    return m.alpha * (phi + m.beta * std::sin(2 * phi) + m.gamma * std::sin(4 * phi) + m.delta * std::sin(6 * phi) +
                      m.epsilon * std::sin(8 * phi));
}

struct EllipsoidTerms {
    double n, e2, ep2;
};

EllipsoidTerms Terms(double a, double b) {
    EllipsoidTerms t{};
    t.n = (a - b) / (a + b);
    t.e2 = (a * a - b * b) / (a * a);
    t.ep2 = t.e2 / (1.0 - t.e2);
    return t;
}

void ClearName(PointRecord* p) { std::memset(p->name, 0, sizeof p->name); }

// Easting and northing from the central meridian, scale k, for a point in degrees.
void ForwardSeries(const PointRecord& geo, double a, double b, int centralMeridianDeg, double k, double* y,
                   double* x) {
    const EllipsoidTerms et = Terms(a, b);
    const double phi = geo.x / kRho;
    const double lam = geo.y / kRho;
    // A longitude and a meridian that differ by whole turns (359 against -3, or -1 against 357) are
    // the same meridian: the difference is taken into (-180, 180] degrees.
    double l = lam - centralMeridianDeg / kRho;
    if (std::fabs(l) > kHalfTurnRad && std::isfinite(l)) l = std::remainder(l, 2.0 * kHalfTurnRad);
    const double eta2 = et.ep2 * Sq(std::cos(phi));
    const double N = a / std::sqrt(1.0 - et.e2 * Sq(std::sin(phi)));
    *x = GKHochwert(phi, a, b, et.n, et.e2, eta2, N, l, k);
    *y = GKRechtswert(phi, et.n, et.e2, eta2, N, l, k);
}

// Latitude and longitude [deg] from the reduced coordinates: x northing, y easting from the meridian.
void InverseSeries(double x, double y, double a, double b, int centralMeridianDeg, double* latDeg, double* lonDeg) {
    const MeridianArc m = MakeArc(a, b);
    const EllipsoidTerms et = Terms(a, b);
    double phi = static_cast<double>(x * kFootpointStartFactor);
    for (int i = 0; i < kFootpointSteps; ++i)
        phi = x / m.alpha - m.beta * std::sin(2 * phi) - m.gamma * std::sin(4 * phi) - m.delta * std::sin(6 * phi) -
              m.epsilon * std::sin(8 * phi);
    const double t = std::tan(phi), t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
    const double eta2 = et.ep2 * Sq(std::cos(phi)), eta4 = eta2 * eta2;
    const double N = a / std::sqrt(1.0 - et.e2 * Sq(std::sin(phi)));
    const double q = y / N, q2 = q * q, q4 = q2 * q2, q6 = q4 * q2, q8 = q4 * q4;
    *latDeg = phi * kRho - t * (1 + eta2) * q2 * kRho / 2.0 +
              t * (5 + 3 * t2 + 6 * eta2 - 6 * t2 * eta2 - 3 * eta4 - 9 * t2 * eta4) * q4 * kRho / 24.0 -
              t * (61 + 90 * t2 + 45 * t4 + 107 * eta2 - 162 * t2 * eta2 - 45 * t4 * eta2) * q6 * kRho / 720.0 +
              t * (1385 + 3633 * t2 + 4095 * t4 + 1575 * t6) * q8 * kRho / 40320.0;
    *lonDeg = centralMeridianDeg + (q - (1 + 2 * t2 + eta2) * q * q2 / 6.0 +
                                    (5 + 28 * t2 + 24 * t4 + 6 * eta2 + 8 * t2 * eta2) * q * q4 / 120.0 -
                                    (61 + 662 * t2 + 1320 * t4 + 720 * t6) * q * q6 / 5040.0) *
                                       kRho / std::cos(phi);
}

// Zone number times 1000000 plus 500000 for a Gauss-Krueger central meridian. A western meridian whose
// zone number would come out negative is counted from 360 degrees instead (3-degree zone 119 for
// -3 degrees), so that the zone in front of the easting stays a zone number.
double GKFalseEasting(int centralMeridianDeg, double zoneWidthDeg) {
    auto fe = [zoneWidthDeg](double lam0) {
        if (zoneWidthDeg == 6) return ((lam0 + 3.0) / 6.0 + 0.5) * 1000000.0;
        return (lam0 / zoneWidthDeg + 0.5) * 1000000.0;
    };
    const double v = fe(centralMeridianDeg);
    return v < 0.0 ? fe(centralMeridianDeg + 360.0) : v;
}

// The false easting for reading an easting back: the zone in front of the easting when that zone has
// the given meridian (modulo 360 degrees: 6-degree zone 0 and zone 60 are one strip), else the false
// easting of the meridian.
double GKFalseEastingForEasting(double easting, int centralMeridianDeg, double zoneWidthDeg) {
    const double own = GKFalseEasting(centralMeridianDeg, zoneWidthDeg);
    const double zone = std::trunc(easting * 1e-6);
    if (!(std::fabs(zone) < 1000.0)) return own;
    const double meridian = zoneWidthDeg == 6 ? zone * 6.0 - 3.0 : zone * zoneWidthDeg;
    const double diff = std::fmod(meridian - centralMeridianDeg, 360.0);
    if (diff == 0.0 && zone * 1000000.0 + 500000.0 != own) return zone * 1000000.0 + 500000.0;
    return own;
}

}  // namespace

double GKHochwert(double phi, double a, double b, double n, double e2, double eta2, double N, double l, double k) {
    const MeridianArc m = MakeArc(a, b);
    const double t = std::tan(phi), t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
    const double c = std::cos(phi), c2 = c * c, c4 = c2 * c2, c6 = c4 * c2, c8 = c4 * c4;
    const double eta4 = eta2 * eta2;
    const double l2 = l * l, l4 = l2 * l2, l6 = l4 * l2, l8 = l4 * l4;
    return k * (ArcLength(m, phi) + t * N * c2 * l2 / 2.0 + t * N * c4 * (5 - t2 + 9 * eta2 + 4 * eta4) * l4 / 24.0 +
                t * N * c6 * (61 - 58 * t2 + t4 + 270 * eta2 - 330 * t2 * eta2) * l6 / 720.0 +
                t * N * c8 * (1385 - 3111 * t2 + 543 * t4 - t6) * l8 / 40320.0);
}

double GKRechtswert(double phi, double n, double e2, double eta2, double N, double l, double k) {
    const double t = std::tan(phi), t2 = t * t, t4 = t2 * t2, t6 = t4 * t2;
    const double c = std::cos(phi), c3 = c * c * c, c5 = c3 * c * c, c7 = c5 * c * c;
    const double l3 = l * l * l, l5 = l3 * l * l, l7 = l5 * l * l;
    return k * (N * c * l + N * c3 * (1 - t2 + eta2) * l3 / 6.0 +
                N * c5 * (5 - 18 * t2 + t4 + 14 * eta2 - 58 * t2 * eta2) * l5 / 120.0 +
                N * c7 * (61 - 479 * t2 + 179 * t4 - t6) * l7 / 5040.0);
}

void EllToGK(PointRecord* out, const PointRecord& geo, double a, double b, int centralMeridianDeg,
             double zoneWidthDeg) {
    double y = 0, x = 0;
    ForwardSeries(geo, a, b, centralMeridianDeg, 1.0, &y, &x);
    PointRecord r{};
    r.x = y + GKFalseEasting(centralMeridianDeg, zoneWidthDeg);
    r.y = x;
    r.z = geo.z;
    ClearName(&r);
    *out = r;
}

void EllToGK(PointRecord* out, const PointRecord& geo, const Ellipsoid& ell, int centralMeridianDeg,
             double zoneWidthDeg) {
    EllToGK(out, geo, ell.a, ell.b, centralMeridianDeg, zoneWidthDeg);
}

void GKToEll(PointRecord* out, const PointRecord& gk, double a, double b, int centralMeridianDeg,
             double zoneWidthDeg) {
    const double y = gk.x - GKFalseEastingForEasting(gk.x, centralMeridianDeg, zoneWidthDeg);
    double latDeg = 0, lonDeg = 0;  // the record is packed: the series writes aligned locals
    InverseSeries(gk.y, y, a, b, centralMeridianDeg, &latDeg, &lonDeg);
    PointRecord r{};
    r.x = latDeg;
    r.y = lonDeg;
    r.z = gk.z;
    ClearName(&r);
    *out = r;
}

void GKToEll(PointRecord* out, const PointRecord& gk, const Ellipsoid& ell, int centralMeridianDeg,
             double zoneWidthDeg) {
    GKToEll(out, gk, ell.a, ell.b, centralMeridianDeg, zoneWidthDeg);
}

namespace {
double UtmFalseEasting(int centralMeridianDeg, bool zoneInEasting) {
    if (!zoneInEasting) return kUtmFalseEasting;
    return static_cast<double>(((centralMeridianDeg + 183) * (1.0L / 6.0L) + 0.5L) * 1000000.0L);
}
}  // namespace

void EllToUTM(PointRecord* out, const PointRecord& geo, double a, double b, int centralMeridianDeg, bool south,
              bool zoneInEasting) {
    double y = 0, x = 0;
    ForwardSeries(geo, a, b, centralMeridianDeg, kUtmScale, &y, &x);
    PointRecord r{};
    r.x = y + UtmFalseEasting(centralMeridianDeg, zoneInEasting);
    r.y = south ? x + kUtmFalseNorthingSouth : x;
    r.z = geo.z;
    ClearName(&r);
    *out = r;
}

void EllToUTM(PointRecord* out, const PointRecord& geo, const Ellipsoid& ell, int centralMeridianDeg, bool south,
              bool zoneInEasting) {
    EllToUTM(out, geo, ell.a, ell.b, centralMeridianDeg, south, zoneInEasting);
}

void UTMToEll(PointRecord* out, const PointRecord& utm, double a, double b, int centralMeridianDeg, bool south,
              bool zoneInEasting) {
    const double northing = south ? utm.y - kUtmFalseNorthingSouth : utm.y;
    const double y = (utm.x - UtmFalseEasting(centralMeridianDeg, zoneInEasting)) / kUtmScale;
    const double x = northing / kUtmScale;
    double latDeg = 0, lonDeg = 0;  // the record is packed: the series writes aligned locals
    InverseSeries(x, y, a, b, centralMeridianDeg, &latDeg, &lonDeg);
    PointRecord r{};
    r.x = latDeg;
    r.y = lonDeg;
    r.z = utm.z;
    ClearName(&r);
    *out = r;
}

void UTMToEll(PointRecord* out, const PointRecord& utm, const Ellipsoid& ell, int centralMeridianDeg, bool south,
              bool zoneInEasting) {
    UTMToEll(out, utm, ell.a, ell.b, centralMeridianDeg, south, zoneInEasting);
}

// ---- angles and zones ----------------------------------------------------------------------------
void DegToDMS(double valueDeg, int* degrees, int* minutes, double* seconds) {
    constexpr double kCarry = 59.9999949;
    constexpr long double kSixtieth = 1.0L / 60.0L;
    constexpr double kDmsLimitDeg = 2.0e9;
    // The sign bit, so that -0 splits as 0 degrees, 0 minutes and +0 seconds: the sign of an angle
    // belongs to its degrees and is never left on the seconds.
    const bool negative = std::signbit(valueDeg);
    const double v = negative ? -valueDeg : valueDeg;
    if (!(v < kDmsLimitDeg)) {  // not a number, or no angle an int can count: nothing passes as one
        *degrees = 0;
        *minutes = 0;
        *seconds = valueDeg * 3600.0;
        return;
    }
    int d = static_cast<int>(std::trunc(v));
    const double frac = v - d;
    int m = static_cast<int>(std::trunc(frac * 60.0));
    double s = static_cast<double>((frac - m * kSixtieth) * 3600.0L);
    if (s > kCarry) {
        s = 0.0;
        ++m;
    }
    if (m > kCarry) {
        m = 0;
        ++d;
    }
    *degrees = negative ? -d : d;
    *minutes = m;
    *seconds = s;
}

double MeridianQuadrantLength(SystemState side) {
    struct Entry {
        const char* name;
        double lengthM;
    };
    static const Entry kTable[] = {
        {"ETRS89, WGS84-Ellipsoid", 10001965.0},
        {"Germany, DHDN,Bessel 1841", 10000855.7645},
        {"STN42/83, Krassowski-Ellipsoid", 10002137.4977},
        {"ED50, Hayford-Ellipsoid", 10002288.0},
        {"User1, GRS80-Ellipsoid", 10001965.729},
    };
    char name[sizeof side.Ellipsoid.name + 1];
    std::memcpy(name, side.Ellipsoid.name, sizeof side.Ellipsoid.name);
    name[sizeof side.Ellipsoid.name] = '\0';  // a stored record may lack its terminator
    for (const auto& e : kTable)
        if (std::strcmp(name, e.name) == 0) return e.lengthM;
    return 10000000.0;
}

int CentralMeridianFromZoneEasting(double easting, int zoneWidthDeg) {
    const long double zone = std::trunc(easting * 0.000001L);
    if (!(std::fabs(zone) < 1e6L)) return 0;  // not a zone number: no meridian to speak of
    const int k = static_cast<int>(zone);
    int lam0 = zoneWidthDeg == 6 ? 6 * k - 3 : 3 * k;
    if (lam0 < 0) lam0 += 360;
    return lam0;
}

namespace {
// A longitude that no zone rule can hold as a whole number of degrees: whole turns taken off, and a
// value that is not a number at all taken as Greenwich.
double ZoneableLongitude(double longitudeDeg) {
    if (!std::isfinite(longitudeDeg)) return 0.0;
    if (std::fabs(longitudeDeg) > kUnwrappedLimitDeg) return std::remainder(longitudeDeg, 360.0);
    return longitudeDeg;
}
}  // namespace

int CentralMeridianForLongitude(double longitudeDeg, int zoneWidthDeg) {
    longitudeDeg = ZoneableLongitude(longitudeDeg);
    // floor, not truncation: a western longitude belongs to the zone west of the prime meridian
    int lam0 = 0;
    if (zoneWidthDeg == 6)
        lam0 = static_cast<int>(std::floor(static_cast<double>(longitudeDeg * (1.0L / 6.0L)))) * 6 + 3;
    else
        lam0 = static_cast<int>(std::floor(static_cast<double>((longitudeDeg + 1.5) * (1.0L / 3.0L)))) * 3;
    // a full turn east is the same meridian: 360 degrees opens zone 1 (6) or zone 0 (3) again
    if (lam0 >= 360) lam0 -= 360;
    return lam0;
}

int UtmCentralMeridianForLongitude(double longitudeDeg) {
    // longitudes beyond the antimeridian (190, 359) belong to the zones of their western equivalents
    longitudeDeg = ZoneableLongitude(longitudeDeg);
    NormalizeLongitude(&longitudeDeg);
    const int L = static_cast<int>(std::trunc(longitudeDeg));
    int lam0 = longitudeDeg >= 0 ? (L / 6) * 6 + 3 : (L / 6) * 6 - 3;
    // the antimeridian closes zone 60 and opens zone 1; there is no zone 61 or zone 0
    if (L == 180) lam0 = 177;
    if (L == -180) lam0 = -177;
    return lam0;
}

void NormalizeLongitude(double* longitudeDeg) {
    double v = *longitudeDeg;
    if (std::fabs(v) > kUnwrappedLimitDeg) return;
    while (v < -180.0) v += 360.0;
    while (v > 180.0) v -= 360.0;
    *longitudeDeg = v;
}

void NormalizeLatitude(double* latitudeDeg) {
    double v = *latitudeDeg;
    if (std::fabs(v) > kUnwrappedLimitDeg) return;
    while (v < -90.0) v += 180.0;
    while (v > 90.0) v -= 180.0;
    *latitudeDeg = v;
}
