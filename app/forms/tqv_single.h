// One point typed into the start panel: the readers of the five start panels and the single-point
// transformation with its geoid step.
#pragma once

#include "geodesy/records.h"
#include "geoid/geoid_settings.h"
#include "points/meridian_distance.h"  // MaxMeridianDistanceGK, MaxMeridianDistanceUTM
#include "points/prepared_transformation.h"

class QObject;

// The readers of the visible start panel: every field checked in its order, the values stored in the
// start record as they pass. On the first failing field: its status text (and the error sound), its
// text red, the focus on it, false; the fields read before stay stored.
bool ReadStartGK(SystemState* start);          // easting, northing; zone and meridian tests of the zone system
bool ReadStartUTM(SystemState* start);         // easting, northing; zone test
bool ReadStartXYZ(SystemState* start);         // X, Y, Z (|value| <= 1e12), name
bool ReadStartGeoDecimal(SystemState* start);  // longitude, latitude, name, height
bool ReadStartGeoDMS(SystemState* start);      // longitude and latitude as degrees, minutes, seconds, sign

// The single point's transformation for the two sides' systems, the shift the window shows (active
// grid, the user's set plain or inverse, the datum texts; the grid listed as "Spain (ED50 <-> ETRS89)"
// directed by its semi-major axes) and the geoid settings; a grid that ran out of memory while it was
// loaded is reported here.
PreparedTransformation SinglePointChain();

// Carries the start point (all four forms filled) to the target system and shows the result: datum
// shift (grid, user set, copy or through WGS84), target geographic, projected and UTM forms, heights
// above the geoid when a model is chosen; then the display, the completion report, the lock of the
// start inputs, the target panel and the save. The target record lies directly behind the start.
// The outcomes of the chain become the boxes: the zero set's question, the refused projection, the
// grid that does not fit or does not hold the point, the unknown projection type and the failing
// geoid model. False when nothing was computed: the grid does not fit the systems or does not hold
// the point, the user declined the zero-parameter warning, or a projection refused the point; the
// target record is then unchanged. form Geographic: the start's geographic point is the one its
// cartesian point was made from (a grid then shifts it as it stands).
bool TransformSinglePoint(const PreparedTransformation& chain, SystemState* start, GeoidSettings geoid,
                          QObject* sender, StartPointForm form = StartPointForm::Cartesian);
// The same with the chain of the current choices (SinglePointChain).
bool TransformSinglePoint(SystemState* start, GeoidSettings geoid, QObject* sender,
                          StartPointForm form = StartPointForm::Cartesian);
