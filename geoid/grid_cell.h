// Rules that both geoid grid formats (the program's own .kzq grids and Trimble .ggf grids) follow:
// the node count a header's bounds and step describe, the range of a usable node, and bilinear
// interpolation in the cell of a point. Grids are held rows from the north, each row from the west.
#pragma once

#include <cmath>
#include <cstdint>

#include "geoid/kzq_grid.h"

namespace geoidgrid {

inline constexpr double kEdgeNudgeDeg = 1e-10;  // a point on the south or east edge is moved this far inside
inline constexpr double kMaxNodeAbsM = 1000.0;  // nodes outside [-1000, 1000] m are no-data

// The finest step a real geoid grid has is far coarser than this (about 0.1 m on the ground); a
// step below it, subnormal or not finite cannot describe a grid: the edge nudge would leave its cells
// and cell indices would overflow.
inline constexpr double kMinStepDeg = 1e-6;
inline bool UsableStep(double stepDeg) { return std::isfinite(stepDeg) && stepDeg >= kMinStepDeg; }

// False for a no-data node and for NaN.
inline bool NodeInRange(double v) { return v >= -kMaxNodeAbsM && v <= kMaxNodeAbsM; }

// Nodes along a span: trunc(span / step + 0.5) + 1, or -1 when that is not a usable count.
inline int64_t CountFromSpan(double span, double step) {
    const double c = std::trunc(span / step + 0.5) + 1.0;
    if (!(c >= 1.0 && c <= 2147483647.0)) return -1;
    return static_cast<int64_t>(c);
}

// Bilinear interpolation at a point inside the bounds, in a grid of rows x cols nodes that
// node(row, col) reads as float. The cell is the one whose south-west node lies south-west of the
// point; where the steps round the bounds, the last cell serves. kGridOutside when the cell leaves the
// grid or one of its nodes is no-data; the result is rounded to single precision.
template <class Node>
int BilinearInCell(double latMin, double latMax, double lonMin, double lonMax, double latStep, double lonStep,
                   int64_t rows, int64_t cols, double lat, double lon, Node node, float* result) {
    if (lat == latMin) lat += kEdgeNudgeDeg;
    if (lon == lonMax) lon -= kEdgeNudgeDeg;
    int64_t row = static_cast<int64_t>(std::trunc((latMax - lat) / latStep)) + 1;  // node row south of the point
    int64_t col = static_cast<int64_t>(std::trunc((lon - lonMin) / lonStep));
    if (row > rows - 1) row = rows - 1;
    if (col > cols - 2) col = cols - 2;
    if (row < 1 || col < 0) return kGridOutside;
    const float sw = node(row, col);
    const float se = node(row, col + 1);
    const float nw = node(row - 1, col);
    const float ne = node(row - 1, col + 1);
    if (!NodeInRange(sw) || !NodeInRange(se) || !NodeInRange(nw) || !NodeInRange(ne)) return kGridOutside;
    const double t = (lat - (latMax - static_cast<double>(row) * latStep)) / latStep;
    const double u = (lon - (lonMin + static_cast<double>(col) * lonStep)) / lonStep;
    *result = static_cast<float>(sw + (nw - sw) * t + (se - sw) * u + (sw - se - nw + ne) * t * u);
    return kGridOk;
}

}  // namespace geoidgrid
