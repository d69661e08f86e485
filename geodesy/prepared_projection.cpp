// The projection dispatch by ProjectionType: one case per code, each preparing the formula pair of
// its system row with the parameter slots in the order the formula takes them. Angle slots are
// converted to radians here, once; false eastings and northings (metres) and scale factors pass as
// stored. Every formula that works on the system's ellipsoid gets the row's a and b.
#include "geodesy/prepared_projection.h"

#include <cstring>

#include "geodesy/projection_dispatch.h"
#include "geodesy/projections_azimuthal.h"
#include "geodesy/projections_library.h"
#include "geodesy/projections_oblique.h"
#include "geodesy/projections_sphere.h"

namespace {

constexpr long double kDegToRadL = 0.017453292520029295L;

double Rad(double deg) { return static_cast<double>(deg * kDegToRadL); }

// A switch or radius choice stored in a double slot, truncated towards zero like a C cast; values
// beyond the int range (a damaged row) count as the largest int of their sign.
int Trunc(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

KernelPtr Prepare(int32_t type, const double* p, int32_t i0, double a, double b) {
    switch (type) {
    case 1: return PrepareTM(Rad(p[0]), Rad(p[1]), p[2], p[3], p[4], a, b);
    case 2: return PrepareMercatorA(Rad(p[0]), p[1], p[2], p[3], a, b);
    case 3: return PrepareMercatorB(Rad(p[0]), Rad(p[1]), p[2], p[3], a, b);
    case 4: return PrepareCassini(Rad(p[0]), Rad(p[1]), p[2], p[3], a, b);
    case 5: return PrepareLCC1SP(Rad(p[0]), Rad(p[1]), p[2], p[3], p[4], a, b);
    case 6: return PrepareLCC2SP(Rad(p[0]), Rad(p[1]), Rad(p[2]), Rad(p[3]), p[4], p[5], a, b);
    case 7: return PrepareBelgium72(Rad(p[0]), p[1], p[2], a, b);
    case 8:
    case 9:
        return PrepareObliqueMercator(Rad(p[0]), Rad(p[1]), p[2], Rad(p[3]), Rad(p[4]), p[5], p[6], type == 9 ? 1 : 0,
                                      a, b);
    case 10: return PrepareEOV(Rad(p[0]), p[1], p[2], p[3], a, b);
    case 11: return PrepareSwiss(p[0], p[1]);
    case 12: return PrepareRD(p[0], p[1]);
    case 13: return PrepareKrovak();
    case 15: return PrepareObliqueStereographic(Rad(p[0]), Rad(p[1]), p[2], p[3], p[4], a, b);
    case 16: return PrepareTunisiaMining();
    case 17: return PreparePolyconic(Rad(p[0]), Rad(p[1]), p[2], p[3], a, b);
    case 18: return PrepareAlbers(Rad(p[0]), Rad(p[1]), Rad(p[2]), Rad(p[3]), p[4], p[5], a, b);
    case 20: return PrepareBonne(Rad(p[0]), Rad(p[1]), p[2], p[3], a, b);
    case 21: return PrepareCylEqualArea(Rad(p[0]), Rad(p[1]), p[2], p[3], a, b);
    case 29: return PrepareNeys(Rad(p[0]), Rad(p[1]), Rad(p[2]), p[3], p[4], a, b);
    case 30: return PrepareNZMG(a, b);
    case 32: return PreparePolarStereo(Rad(p[0]), Rad(p[1]), p[2], p[3], a, b);
    case 33: return PrepareSinusoidal(Rad(p[0]), p[1], p[2], a, b);
    case 34: return PrepareTransCylEqualArea(Rad(p[0]), Rad(p[1]), p[2], p[3], p[4], a, b);
    // the forward's hemisphere letter is not kept; the inverse takes it from the sign of p0
    case 35: return PrepareUPS(p[0] < 0 ? 'S' : 'N', a, b);
    case 36: return PrepareLAEA(Rad(p[0]), Rad(p[1]), p[2], p[3], a, b);
    case 37: return PreparePolarStereoA(Rad(p[0]), p[1], p[2], p[3], p[4], a, b);
    // the inverse receives the latitude of origin truncated to an integer
    case 38: return PreparePolarStereoB(Rad(p[0]), Rad(p[1]), p[2], p[3], p[4], Trunc(p[4]), a, b);
    case 39: return PreparePolarStereoC(Rad(p[0]), Rad(p[1]), p[2], p[3], p[4], a, b);
    case 40: return PrepareLaborde(Rad(p[0]), Rad(p[1]), p[2], Rad(p[3]), p[4], p[5], a, b);
    case 41:
        return PrepareHotineB(Rad(p[0]), Rad(p[1]), p[2], Rad(p[3]), Rad(p[4]), p[5], p[6], Trunc(p[7]), i0 != 0, a,
                              b);
    case 42:
        return PrepareHotineTwoPoint(Rad(p[0]), Rad(p[1]), Rad(p[2]), Rad(p[3]), Rad(p[4]), p[5], p[6], p[7], i0, a,
                                     b);
    case 43: return PrepareLCCNearConformal(Rad(p[0]), Rad(p[1]), p[2], p[3], p[4], a, b);
    case 44: return PrepareLCCWest(Rad(p[0]), Rad(p[1]), p[2], p[3], p[4], a, b);
    case 45: return PrepareGuam(Rad(p[0]), Rad(p[1]), p[2], p[3], a, b);
    case 46: return PrepareModAzEquidistant(Rad(p[0]), Rad(p[1]), p[2], p[3], a, b);
    case 1000: return PrepareLAEASphere(Rad(p[0]), Rad(p[1]), p[2], p[3], a, Trunc(p[4]), a, b);
    case 1001: return PrepareCEASphere(Rad(p[0]), Rad(p[1]), p[2], p[3], a, Trunc(p[4]), a, b);
    case 1003: return PrepareArdenClose(Rad(p[0]), p[1], p[2], a, Trunc(p[3]), a, b);
    case 2000: return PrepareAzEquidistant(Rad(p[0]), Rad(p[1]), p[2], p[3], a, b);
    case 2001: return PrepareEquidistantCyl(Rad(p[0]), Rad(p[1]), p[2], p[3], a, b);
    case 2002: return PrepareEckertIV(Rad(p[0]), p[1], p[2], a, b);
    case 2003: return PrepareEckertVI(Rad(p[0]), p[1], p[2], a, b);
    case 2004: return PrepareGnomonic(Rad(p[0]), Rad(p[1]), p[2], p[3], a, b);
    case 2005: return PrepareVanDerGrinten(Rad(p[0]), p[1], p[2], a, b);
    case 2006: return PrepareMiller(Rad(p[0]), p[1], p[2], a, b);
    case 2007: return PrepareMollweide(Rad(p[0]), p[1], p[2], a, b);
    case 2008: return PrepareOrthographic(Rad(p[0]), Rad(p[1]), p[2], p[3], a, b);
    default: return nullptr;
    }
}

}  // namespace

PreparedProjection::PreparedProjection(int32_t type, const double (&p)[8], int32_t i0, double a, double b)
    : type_(type), kernel_(Prepare(type, p, i0, a, b)) {}

PreparedProjection::PreparedProjection(const CrsRecord& crs) : type_(crs.type) {
    double p[8];
    std::memcpy(p, crs.p, sizeof p);
    const int32_t i0 = crs.i0;
    const double a = crs.a, b = crs.b;
    kernel_ = Prepare(type_, p, i0, a, b);
}

int PreparedProjection::Forward(double latDeg, double lonDeg, double* eastingM, double* northingM) const {
    if (!kernel_) return kProjUnknownType;
    return kernel_->Forward(Rad(latDeg), Rad(lonDeg), eastingM, northingM);
}

int PreparedProjection::Inverse(double eastingM, double northingM, double* latDeg, double* lonDeg) const {
    if (!kernel_) return kProjUnknownType;
    double lat = *latDeg, lon = *lonDeg;
    const int rc = kernel_->Inverse(eastingM, northingM, &lat, &lon);
    *latDeg = lat * kDispatchRadToDeg;
    *lonDeg = lon * kDispatchRadToDeg;
    return rc;
}
