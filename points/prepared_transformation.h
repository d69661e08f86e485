// One transformation prepared once and applied point after point: the road of every point from the
// start system to the target system, for the single point of the main window, the file
// transformation (every line type and NMEA), the Google Earth export and whatever else carries a
// point between the two sides.
//
// Made from the start and the target side record (ellipsoid, system row, UTM options, the start's
// parameter set), the window's choice of shift (the active grid, the user's set plain or inverse, the
// datum texts) and the geoid settings. What depends only on these is done when it is made: each side's
// map projection with its constants (PreparedProjection), the datum-shift branch with its working
// parameters and the grid's direction (PreparedDatumShift), the evaluator of the geoid model
// (GeoidModelEvaluator), the quadrant length and the shift to WGS84 of each side. The per-point calls
// only do per-point work, change nothing in the object and report an outcome instead of showing a
// message: the caller turns the outcome into its box, its error-list line or its note. One object
// may be shared read-only by any number of threads (the grid it shifts by must outlive it unchanged).
//
// The point itself travels in the side records (SystemState: GKPoint, GeoPoint, XYZPoint, UTMPoint),
// so each caller keeps the forms, names and heights it shows or writes.
#pragma once

#include <cstdint>
#include <string>

#include "geodesy/datum_shift.h"
#include "geodesy/prepared_projection.h"
#include "geodesy/records.h"
#include "geoid/geoid_evaluators.h"
#include "geoid/geoid_settings.h"

// WGS84 axes of the height step and of the positions for Google Earth and the map [m].
inline constexpr double kWgs84A = 6378137.0;
inline constexpr double kWgs84B = 6356752.314;

// The box of a projection code that the dispatch does not know (caption "Error", error icon).
inline constexpr const char* kUnknownProjectionMessage = "Could not find projection type";
void ShowUnknownProjection();
// The box of a grid that could not get its memory (kGridMemoryMessage, caption "Error", OK).
void ShowGridMemoryMessage();

// How one point went.
enum class ChainOutcome {
    Done,
    GridMismatch,                  // the grid fits the two systems neither way, or could not be read
    OutsideGrid,                   // the point lies in none of the grid's sub-grids
    ProjectionRefused,             // a projection cannot map the point: no true image, or none that returns
    UnknownProjection,             // a side's projection code is not known to the dispatch
    ZeroSetOnDifferentEllipsoids,  // the user's zero set between two ellipsoids: nothing shifted yet
    GeoidFailed,                   // the target point is complete; the geoid model gave no undulation
};

// One side's system prepared for its points: its map projection, its ellipsoid, its UTM options, its
// quadrant length and its shift to WGS84.
class PreparedSide {
public:
    PreparedSide() = default;
    explicit PreparedSide(const SystemState& side);

    int32_t ProjectionType() const { return type_; }
    // The Gauss-Krueger zone system (ProjectionType 0), which goes through EllToGK / GKToEll.
    bool ZoneSystem() const { return type_ == 0; }
    // The zone system, or a code the dispatch knows.
    bool ProjectionKnown() const { return type_ == 0 || projection_.Known(); }
    const PreparedProjection& Projection() const { return projection_; }
    // MeridianQuadrantLength of the side's ellipsoid.
    double QuadrantLength() const { return quadrantM_; }

    // The side's projection (not the zone system) checked by the way back. The outputs hold the
    // caller's values on entry, as the dispatch takes them.
    // Easting, northing [m] to latitude, longitude [deg]: the geographic point is finite and its
    // forward projection returns to the input within kInverseRoundTripTolM (projection_round_trip.h).
    ChainOutcome Inverse(double eastingM, double northingM, double* latDeg, double* lonDeg) const;
    // Latitude, longitude [deg] to easting, northing [m]: the projected point is finite and its
    // inverse returns to the input within kInverseRoundTripTolM on the ground.
    ChainOutcome Forward(double latDeg, double lonDeg, double* eastingM, double* northingM) const;

    // The two checks on their own: the inverse's geographic point (lat, lon) of (e, n) taken forward
    // again, the forward's projected point (e, n) of (lat, lon) taken back.
    bool InverseReturns(double eastingM, double northingM, double latDeg, double lonDeg) const;
    bool ForwardReturns(double latDeg, double lonDeg, double eastingM, double northingM) const;

    // Where the way back cannot fail, Forward and Inverse do not take it:
    // - transverse Mercator (ProjectionType 1) on an earth-like ellipsoid: its sixth-order Krueger
    //   series are exact to nanometres within 3900 km of the central meridian (Karney 2011), a million
    //   times below kInverseRoundTripTolM, and map the hemisphere about the meridian one to one.
    //   Trusted are a longitude within kTrustedTMDeltaLonDeg of the meridian (at most 3340 km from
    //   it), and a projected point within kTrustedTMEastingM of the false easting and
    //   kTrustedTMNorthingM of the equator's northing (ground distances, times the scale factor);
    // - the Swiss oblique Mercator (ProjectionType 11): closed formulas through the Gauss sphere,
    //   whose inverse iterates to 1e-13 rad, one to one within a quarter of the sphere about Bern.
    //   Trusted are points within kTrustedSwissDeg of the projection's origin in latitude and
    //   longitude, and within kTrustedSwissGridM of the false easting and northing.
    // Every row of the table with these types shows the way back within a millimetre over its region.
    bool TrustsForward(double latDeg, double lonDeg) const;
    bool TrustsInverse(double eastingM, double northingM) const;
    static constexpr double kTrustedTMDeltaLonDeg = 30.0;
    static constexpr double kTrustedTMEastingM = 3000000.0;
    static constexpr double kTrustedTMNorthingM = 9000000.0;
    static constexpr double kTrustedSwissDeg = 15.0;
    static constexpr double kTrustedSwissGridM = 1000000.0;
    static constexpr double kSwissOriginLatDeg = 46.9524055555556;
    static constexpr double kSwissOriginLonDeg = 7.43958333333333;

    // s.GKPoint (easting and northing) from s.GeoPoint: the zone system with Crs.i1 := the zone of
    // the longitude (zone width Crs.i0) through EllToGK, any other projection by Forward. The caller
    // sets the height and the name.
    ChainOutcome DeriveProjected(SystemState& s) const;
    // The UTM central meridian for a longitude: UtmMeridianPreset, or the zone's when it is -1.
    int UtmMeridianFor(double lonDeg) const;
    // s.UTMPoint from s.GeoPoint: UtmMeridian := UtmMeridianFor, EllToUTM with UtmSouth and
    // UtmZoneInEasting. The caller sets the height and the name.
    void DeriveUTM(SystemState& s) const;
    // A cartesian point of this side carried to WGS84 by the side's own shift (Crs dx .. ds, sign +1)
    // and taken to geographic coordinates on kWgs84A, kWgs84B.
    PointRecord Wgs84Geographic(const PointRecord& xyz) const;

private:
    int32_t type_ = 0;
    PreparedProjection projection_;
    double crsA_ = 6378137.0;  // the row's semi-major axis: the scale of the round trip's distances
    ::Ellipsoid ellipsoid_{};
    int32_t zoneWidth_ = 3;
    int32_t utmPreset_ = -1;
    bool utmSouth_ = false;
    bool utmZoneInEasting_ = false;
    double quadrantM_ = 10000000.0;
    HelmertParameters toWgs84_{};
    // the trusted region: transverse Mercator's meridian, false easting, scale and the equator's
    // northing; the Swiss grid's false easting and northing
    enum class Trusted { None, TransverseMercator, Swiss } trusted_ = Trusted::None;
    double tmLon0Deg_ = 0.0, tmFalseEastingM_ = 0.0, tmScale_ = 1.0, tmEquatorNorthingM_ = 0.0;
    double swissFalseEastingM_ = 0.0, swissFalseNorthingM_ = 0.0;
};

// What the main window says about the shift between the two datums.
struct ShiftChoice {
    CGridTrans* grid = nullptr;         // ActiveGrid: shifts by grid when its type is 1; loaded here if need be
    bool user7Para = false;             // CheckBoxUser7Para
    bool inversePara = false;           // CheckBoxInversePara
    std::string startDatumText;         // ComboGeoDatum1
    std::string targetDatumText;        // ComboGeoDatum2
    GridFitRule gridRule = GridFitRule::AxesAndDatums;
};

class PreparedTransformation {
public:
    PreparedTransformation() = default;
    PreparedTransformation(const SystemState& start, const SystemState& target, const ShiftChoice& shift,
                           const GeoidSettings& geoid);

    const PreparedSide& Start() const { return start_; }
    const PreparedSide& Target() const { return target_; }
    const PreparedDatumShift& Shift() const { return shift_; }
    const GeoidModelEvaluator& Geoid() const { return geoid_; }
    // The chosen grid was loaded here and could not get its memory: the caller shows
    // ShowGridMemoryMessage once.
    bool GridOutOfMemory() const { return gridOutOfMemory_; }

    // The datum shift of the start point: target.XYZPoint from start.XYZPoint (the grid also writes
    // start.GeoPoint and target.GeoPoint; a point it cannot shift is marked "ERROR" with zeros). With
    // form Geographic the grid shifts start.GeoPoint, the point start.XYZPoint was made from.
    // ZeroSetOnDifferentEllipsoids before anything is shifted unless zeroSetAccepted; otherwise Done,
    // GridMismatch or OutsideGrid.
    ChainOutcome ShiftPoint(SystemState& start, SystemState& target, bool zeroSetAccepted,
                            StartPointForm form = StartPointForm::Cartesian) const;

    // The target's forms from its cartesian point. Names are those of the target XYZPoint; the
    // projected and UTM heights the geographic height.
    // GeoPoint := XYZToEll of XYZPoint. After a grid shift that went through (shifted Done), the
    // geographic point the grid wrote stands: its cartesian point was made from it.
    void DeriveTargetGeo(SystemState& target, ChainOutcome shifted) const;
    // GKPoint from GeoPoint (Crs.i1 follows the longitude in the zone system): Done, ProjectionRefused
    // or UnknownProjection; the point is written in every case.
    ChainOutcome DeriveTargetProjected(SystemState& target) const;
    // GKPoint in the zone system with a central meridian the caller has chosen.
    void DeriveTargetGK(SystemState& target, int centralMeridianDeg) const;
    void DeriveTargetUTM(SystemState& target) const;

    // The height step: target GKPoint and UTMPoint heights := h - N - heightShift, h being the start
    // point's ellipsoidal height on WGS84 by the start system's own shift and N the model's
    // undulation at that position. GeoidFailed when the model gave no undulation (also a code with no
    // model behind it): the two heights are then the target's ellipsoidal height (its GeoPoint's), as
    // without a model. Done also without a model.
    ChainOutcome ApplyGeoidToTargetHeights(const SystemState& start, SystemState& target,
                                           double* undulation = nullptr) const;

    // The single point's whole road from its cartesian start point (and with form Geographic from
    // the geographic point it was made from): ShiftPoint, the target's geographic, projected and UTM
    // forms, and with a geoid model the height step. A start point that is not finite gives
    // ProjectionRefused before anything else. Any outcome but Done and GeoidFailed leaves the target
    // forms incomplete (the caller keeps its record).
    ChainOutcome Apply(SystemState& start, SystemState& target, bool zeroSetAccepted,
                       StartPointForm form = StartPointForm::Cartesian) const;

private:
    PreparedSide start_;
    PreparedSide target_;
    PreparedDatumShift shift_;
    GeoidModelEvaluator geoid_;
    double heightShiftM_ = 0.0;
    bool gridOutOfMemory_ = false;
};
