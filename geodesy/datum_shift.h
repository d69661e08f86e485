// The datum-shift step (unit QVTrans): carries the start side's cartesian point to the target datum,
// by the active NTv2 grid, by the user's seven-parameter set (optionally reversed), as a plain copy
// when both sides share area and datum, or through WGS84 with the two systems' own shifts.
// A point the grid cannot shift is marked: name "ERROR", X = Y = Z = 0.0. No messages.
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

// Axis tolerance of the grid fit [m].
inline constexpr double kGridAxisTolM = 0.001;

enum class GridDirection { Forward, Inverse, Mismatch };

// Direction of the grid between the two sides: Forward when its source axes are the start's and its
// target axes the target's (for the Swiss pair CH1903 / CH1903+, which share the Bessel ellipsoid,
// the datum texts decide and must agree with SYSTEM_F and SYSTEM_T), Inverse for the crossed fit,
// Mismatch otherwise.
GridDirection GridFitDirection(const CGridTrans& grid, const Ellipsoid& startEll, const Ellipsoid& targetEll,
                               const std::string& startDatumText, const std::string& targetDatumText);

// How the step went. Every outcome but Shifted marks the target point "ERROR".
enum class DatumShiftOutcome {
    Shifted,
    GridNotLoaded,   // the grid file could not be read
    GridMismatch,    // the grid fits the two sides neither way
    OutsideGrid,     // the point lies in none of the grid's sub-grids
};

// Writes target.XYZPoint (in the grid case also start.GeoPoint and target.GeoPoint) from
// start.XYZPoint. The branches, first that applies: grid; user set; same area and datum; via WGS84.
DatumShiftOutcome DatumShift(SystemState& start, SystemState& target, const DatumShiftControls& controls);
