// Files of identical points of the estimation: the reading, then the pairing of the points read with
// themselves, the point filter and the distance weights.
#include <cstdio>

#include "estimation/identical_points.h"
#include "estimation/xyz_point_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "r");
    if (!f) return 0;
    IdenticalPoints pts;
    XyzReadReport report;
    ReadXyzPointFile(f, &pts.StartPoints, &report);
    std::fclose(f);
    // Refused lines are counted; only the first are kept, each cut to its bound.
    if (report.refused.size() > kXyzRefusalsKept || report.refusedCount < static_cast<int>(report.refused.size()))
        __builtin_trap();
    for (const XyzRefusedLine& line : report.refused)
        if (line.text.size() > kXyzRefusedTextMax || line.lineNumber < 1) __builtin_trap();
    if (pts.StartPoints.size() > 200) return 0;  // the pairing compares every name with every name
    pts.TargetPoints = pts.StartPoints;
    MatchIdenticalPoints(&pts);
    for (int mode = 0; mode <= 3; ++mode) ComputeDistanceWeights(&pts, mode);
    SetPointFilterArea(&pts, 10.0, 51.0, 100.0, 300.0);
    ShowPointRows(pts, 0, pts.PairCount > 2 ? 2 : pts.PairCount - 1);
    return 0;
}
