// The map projection of one coordinate reference system, prepared once: everything that depends only
// on the system (series coefficients, cone and sphere constants, the set-up GEOTRANS module) is
// computed when the object is made, and Forward / Inverse do the per-point work only.
//
// Made from the system's row (CrsRecord: ProjectionType, p0..p7, i0 and the axes a, b) exactly as
// the projection dispatch reads it: the same formula per ProjectionType, the same parameter slots and
// angle conversions, the same results bit for bit and the same result codes. ProjectForward and
// ProjectInverse (projection_dispatch.h) prepare one for their one point; a caller that projects many
// points of one system prepares it once and keeps it.
//
// Intended use: one PreparedProjection per side of a transformation, made when the side's system is
// chosen (or when its row changes) and kept as long as the row stays the same. Forward and Inverse
// are const and change nothing; the object may be shared read-only by any number of threads at once.
// (Every formula and every set-up library module only reads its constants; the UPS module, which
// writes its hemisphere while converting, takes a lock inside.) Copies are cheap and share the
// prepared constants.
//
// Code 0 (the Gauss-Krueger zone system) is not a projection of this kind: its callers use EllToGK /
// GKToEll themselves, and a PreparedProjection of code 0 reports kProjUnknownType like any code the
// dispatch does not know. Nothing here shows a message; the caller turns kProjUnknownType into the
// "Could not find projection type" box where the program shows it.
#pragma once

#include <cstdint>

#include "geodesy/projection_kernel.h"
#include "geodesy/projections_conformal.h"
#include "geodesy/records.h"

// Result of Forward and Inverse for a ProjectionType the dispatch does not know: nothing is written.
// Distinct from every formula's own code (kProjOk, kProjRejected, the library codes).
inline constexpr int kProjUnknownType = -2;

class PreparedProjection {
public:
    // An empty projection: every call reports kProjUnknownType.
    PreparedProjection() = default;
    // The projection of a system row (the row is packed: its values are copied out).
    explicit PreparedProjection(const CrsRecord& crs);
    // The same from the values: p are the row's eight parameter slots as stored (degrees where the
    // slot holds an angle).
    PreparedProjection(int32_t type, const double (&p)[8], int32_t i0, double a, double b);

    int32_t Type() const { return type_; }
    // False for an unknown ProjectionType (and code 0).
    bool Known() const { return kernel_ != nullptr; }

    // Latitude, longitude [degrees] to easting, northing [m]. The outputs hold the caller's values on
    // entry; a formula writes both (0.0, 0.0 when it refuses the point or its parameters). Returns
    // kProjOk, the formula's refusal code, or kProjUnknownType (outputs untouched).
    int Forward(double latDeg, double lonDeg, double* eastingM, double* northingM) const;
    // Easting, northing [m] to latitude, longitude [degrees], likewise.
    int Inverse(double eastingM, double northingM, double* latDeg, double* lonDeg) const;

private:
    int32_t type_ = 0;
    KernelPtr kernel_;
};
