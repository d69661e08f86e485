// Projection dispatch for one side's current point: a PreparedProjection of the side's row for the
// one point (the table of formulas per ProjectionType lives in prepared_projection.cpp).
//
// The records are packed, so their doubles may lie at any address: the point is copied into local
// doubles, the formulas write local doubles, and the results are copied back into the record. No
// pointer into a record reaches a formula.
#include "geodesy/projection_dispatch.h"

#include "geodesy/prepared_projection.h"

bool ProjectForward(SystemState& side) {
    const PreparedProjection projection(side.Crs);
    // Start from the record's values: a formula that leaves an output alone leaves the record alone.
    double eastM = side.GKPoint.x;
    double northM = side.GKPoint.y;
    if (projection.Forward(side.GeoPoint.x, side.GeoPoint.y, &eastM, &northM) == kProjUnknownType) return false;
    side.GKPoint.x = eastM;
    side.GKPoint.y = northM;
    return true;
}

bool ProjectInverse(SystemState& side) {
    const PreparedProjection projection(side.Crs);
    double latDeg = side.GeoPoint.x;
    double lonDeg = side.GeoPoint.y;
    if (projection.Inverse(side.GKPoint.x, side.GKPoint.y, &latDeg, &lonDeg) == kProjUnknownType) return false;
    side.GeoPoint.x = latDeg;
    side.GeoPoint.y = lonDeg;
    return true;
}
