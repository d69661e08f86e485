// The datum-shift step (unit QVTrans): carries the start side's cartesian point to the target datum,
// by the active NTv2 grid, by the user's seven-parameter set (optionally reversed), as a plain copy
// when both sides share area and datum, or through WGS84 with the two systems' own shifts.
// A point the grid cannot shift is marked: name "ERROR", X = Y = Z = 0.0. No messages.
//
// PreparedDatumShift makes the choice between the four ways once for two systems and a choice of
// shift (the branch, the grid's direction, the working forms of the seven parameters) and then shifts
// point after point; DatumShift prepares one for its one point.
#pragma once

#include <string>

#include "geodesy/ntv2.h"
#include "geodesy/records.h"

// What the step reads of the main window, passed in by the caller so that the computation needs no
// form: the active grid object and the two check boxes and datum-list texts.
struct DatumShiftControls {
    CGridTrans* ActiveGrid = nullptr;   // shifts by grid only when its type is 1
    bool CheckBoxUser7Para = false;     // the user's parameter set instead of the systems' shifts
    bool CheckBoxInversePara = false;   // apply the user's set in reverse
    std::string ComboGeoDatum1;         // datum text shown on the start side
    std::string ComboGeoDatum2;         // datum text shown on the target side
};

// Axis tolerance of the grid fit and of the zero-set test [m].
inline constexpr double kGridAxisTolM = 0.001;

// The name of the user's set that holds seven zeros.
inline constexpr const char* kNullParameterSetName = "Null-Parameter";

enum class GridDirection { Forward, Inverse, Mismatch };

// Direction of the grid between the two sides: Forward when its source axes are the start's and its
// target axes the target's (for the Swiss pair CH1903 / CH1903+, which share the Bessel ellipsoid,
// the datum texts decide and must agree with SYSTEM_F and SYSTEM_T), Inverse for the crossed fit,
// Mismatch otherwise.
GridDirection GridFitDirection(const CGridTrans& grid, const Ellipsoid& startEll, const Ellipsoid& targetEll,
                               const std::string& startDatumText, const std::string& targetDatumText);

// How a grid's direction is found. The datum-shift step knows no rule by the grid's list name; the
// single-point transformation directs the grid listed as "Spain (ED50 <-> ETRS89)" by the two
// semi-major axes alone (Forward when the start's fits MAJOR_F and the target's MAJOR_T, otherwise
// Inverse, never Mismatch).
enum class GridFitRule { AxesAndDatums, SpanishGridBySemiMajorAxes };
inline constexpr const char* kSpanishGridListName = "Spain (ED50 <-> ETRS89)";

// How the step went. Every outcome but Shifted marks the target point "ERROR".
enum class DatumShiftOutcome {
    Shifted,
    GridNotLoaded,   // the grid file could not be read
    GridMismatch,    // the grid fits the two sides neither way
    OutsideGrid,     // the point lies in none of the grid's sub-grids
};

// The four ways, in the order in which they are tested.
enum class DatumShiftKind { Grid, UserSet, Copy, ViaWgs84 };

// The form of the start point a shift starts from. Cartesian: start.XYZPoint alone (a grid shift takes
// the geographic point from it). Geographic: start.GeoPoint is the point that start.XYZPoint was made
// from on the start ellipsoid (EllToXYZ), and a grid shift takes it as it stands: the way to the
// cartesian point and back would only add the one Bowring step's error (a few 1e-8 m).
enum class StartPointForm { Cartesian, Geographic };

// The step prepared for two systems and the window's choice of shift. Made from the two side records
// (ellipsoids, the start's Set7P, both Crs area, datum and shift to WGS84) as they stand when it is
// made. An active grid that is not loaded yet is loaded here (its `status` tells a failure); from
// then on the grid is only read. Apply changes nothing in the object: threads may share it, as long
// as the grid object outlives it and nobody changes the grid meanwhile.
class PreparedDatumShift {
public:
    PreparedDatumShift() = default;
    PreparedDatumShift(const SystemState& start, const SystemState& target, const DatumShiftControls& controls,
                       GridFitRule rule = GridFitRule::AxesAndDatums);

    DatumShiftKind Kind() const { return kind_; }
    // The grid the step shifts by (kind Grid), or null.
    const CGridTrans* Grid() const { return grid_; }
    // Grid kind: the direction found for the two sides (Mismatch also for a grid that did not load).
    GridDirection Direction() const { return direction_; }
    bool GridLoaded() const { return gridLoaded_; }
    // User-set kind: the set is the zero set "Null-Parameter" while the two ellipsoids differ by more
    // than kGridAxisTolM in both axes, a choice that is probably a mistake.
    bool ZeroSetOnDifferentEllipsoids() const { return zeroSetWarning_; }

    // Writes target.XYZPoint (in the grid case also start.GeoPoint and target.GeoPoint) from
    // start.XYZPoint, as DatumShift does, or in the grid case from start.GeoPoint (form Geographic).
    // A grid shift that went through writes the target's geographic point and makes its cartesian
    // point from it.
    DatumShiftOutcome Apply(SystemState& start, SystemState& target,
                            StartPointForm form = StartPointForm::Cartesian) const;

private:
    DatumShiftKind kind_ = DatumShiftKind::Copy;
    const CGridTrans* grid_ = nullptr;
    const CGridNTv2Trans* ntv2_ = nullptr;
    GridDirection direction_ = GridDirection::Mismatch;
    bool gridLoaded_ = false;
    bool zeroSetWarning_ = false;
    HelmertParameters user_{};
    double userSign_ = 1.0;
    HelmertParameters startToWgs84_{};
    HelmertParameters targetToWgs84_{};
};

// Writes target.XYZPoint (in the grid case also start.GeoPoint and target.GeoPoint) from
// start.XYZPoint. The branches, first that applies: grid; user set; same area and datum; via WGS84.
DatumShiftOutcome DatumShift(SystemState& start, SystemState& target, const DatumShiftControls& controls);
