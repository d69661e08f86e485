#include "points/projection_round_trip.h"

#include "points/prepared_transformation.h"

// The checks themselves belong to the prepared side, which every road of a point goes through.

bool InverseRoundTrips(const SystemState& side) {
    return PreparedSide(side).InverseReturns(side.GKPoint.x, side.GKPoint.y, side.GeoPoint.x, side.GeoPoint.y);
}

bool ForwardRoundTrips(const SystemState& side) {
    return PreparedSide(side).ForwardReturns(side.GeoPoint.x, side.GeoPoint.y, side.GKPoint.x, side.GKPoint.y);
}
