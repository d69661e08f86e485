// Seven-parameter estimation from identical points: the three-dimensional similarity transformation
// (Bursa-Wolf model, coordinate-frame rotation convention as Helmert7P with sign +1, EPSG method 1032)
//   X' = dx + m (X + ez Y - ey Z),  Y' = dy + m (Y - ez X + ex Z),  Z' = dz + m (Z + ey X - ex Y)
// adjusted by Gauss-Newton iterations on the linearised model, either as a plain least-squares
// adjustment (L2 norm) or as a robust estimation with iterative re-weighting (weights C s / |v| for
// residuals beyond C s), with an optional outlier test that eliminates, cycle by cycle, the
// observation (or the whole point) with the largest test value |v| sqrt(p) / (s0 sqrt(r)) and
// restarts from the start values.
//
// The normal equations are formed with the geocentric coordinates as they are (no reduction to the
// centroid) and inverted by MatInvert; the iteration refines the solution, so the printed digits come
// from this order of computation. A cycle has converged when no residual changed by more than 0.01 mm
// since the previous iteration; the first iteration from the start values never counts, because the
// model linearised there omits scale times rotation (up to millimetres at the points). A point geometry that cannot determine the estimated parameters
// (points on a line, coincident points, fewer observations than unknowns; see kMinGeometryPivot)
// gives no result instead of parameters fitted to rounding noise.
//
// Plain C++: the dialog passes what it reads from its controls, the protocol file is opened through
// the caller's opener (OpenFileRetry in the program), progress goes through AdjustmentProgress, and
// the texts of the dialog's result fields come back in AdjustmentResult.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "geodesy/records.h"

// Parameter order of the estimation (flags, start values, rows and columns of the normal matrix).
enum EstimationParameter { kParDx = 0, kParDy, kParDz, kParEx, kParEy, kParEz, kParM, kParCount };

// The options of one computation, as the dialog fills them.
struct AdjustmentOptions {
    int AdjustmentMethod = 0;         // 0 standard least squares (L2 norm), 1 robust estimation
    int maxIterations = 25;           // at least 3
    double ReweightingFactor = 1.0;   // C: 1, 2 or 3 (robust only)
    double ReweightingSigma = 0.01;   // [m]; negative: the adjustment's own s0, recomputed each time
    bool outlierTest = true;
    double outlierThreshold = 0.10;   // [m]: only residuals beyond it can be outliers
    int SignificanceLevel = 1;        // 0 90 %, 1 95 %, 2 99 %, 3 99.9 %
    bool pointElimination = true;     // an outlier removes its whole point (three observations)
    bool finalL2Run = true;           // robust only: one more plain L2 adjustment at the end
    bool estimate[kParCount] = {true, true, true, true, true, true, true};  // false: held fixed
    // Start values: dx, dy, dz [m], ex, ey, ez [rad], and the scale minus one (ppm * 1e-6).
    double startValues[kParCount] = {0, 0, 0, 0, 0, 0, 0};
};

// Quantile of the outlier test for a SignificanceLevel (single-precision values, as the protocol
// names them 90.0, 95.0, 99.0 and 99.9 %; the 99.9 % value is 3.0292).
double OutlierQuantile(int significanceLevel);
// The level in per cent as the protocol prints it.
double SignificancePercent(int significanceLevel);

// The progress form as the adjustment drives it (bar range 0..100). Texts are UTF-8.
class AdjustmentProgress {
public:
    virtual ~AdjustmentProgress() = default;
    // Bar step of one pass (100 / maximum iterations, a fraction below 1 beyond 100 iterations),
    // position 0, show without blocking.
    virtual void Begin(double step) = 0;
    virtual void Pass(const std::string& caption) = 0;   // new caption, advance the bar by one step
    virtual void End() = 0;                              // hide
};

// Opens the protocol file; returns nullptr when the user gave up (OpenFileRetry in the program).
using ProtocolOpener = std::function<std::FILE*(const std::string& path, const char* mode)>;

// What the computation reads beside its arguments.
struct EstimationEnvironment {
    std::string protocolPath;         // file system path of the protocol (proto7p.txt)
    std::string startFilePath;        // the two point files, as the protocol names them
    std::string targetFilePath;
    ProtocolOpener openFile;          // empty: plain fopen
    AdjustmentProgress* progress = nullptr;
    std::function<double()> clockSeconds;          // empty: a monotonic clock [s]
    std::function<std::string()> localTimeText;    // empty: now, "Www Mmm dd hh:mm:ss yyyy\n"
};

// Texts of the dialog's result fields (UTF-8; "N/A" without a result, also when the computation
// returns -1).
struct ResultFieldTexts {
    std::string Labels0;
    std::string Editx0, Edity0, Editz0, Editex, Editey, Editez, Editppm;
    std::string Editsx0, Editsy0, Editsz0, Editsex, Editsey, Editsez, Editsppm;
};

// Everything a computation reports besides the protocol.
struct AdjustmentResult {
    bool hasResult = false;      // parameters exist and the protocol holds them; only then may they be saved
    bool degenerate = false;     // refused: the normal equations are singular in practice
    std::string message;         // UTF-8 reason when degenerate (already shown to the user)
    double x[kParCount] = {0, 0, 0, 0, 0, 0, 1};   // dx, dy, dz [m], ex, ey, ez [rad], m (factor)
    double sigma[kParCount] = {0, 0, 0, 0, 0, 0, 0};
    double s0 = 0.0;                 // a-posteriori standard deviation of the weight unit [m]
    int degreesOfFreedom = 0;        // n - u - k_el * eliminations
    int eliminations = 0;
    int observationsInUse = 0;       // n - k_el * eliminations
    int passes = 0;
    double reweightingSigma = 0.0;   // the re-weighting s0 last used (robust)
    // Per observation (target X, Y, Z of each pair in pair order):
    std::vector<double> residuals;         // v of the last iteration
    std::vector<double> redundancy;        // r
    std::vector<double> robustWeights;     // w (1.0 in the L2 method)
    std::vector<double> outlierMarkers;    // 0 in use, the eliminating test value, 1.0 second order
    std::vector<double> differences;       // start point transformed with x minus target
    ResultFieldTexts fields;
};

// Estimates the seven parameters from n = 3k observations. start, target: X, Y, Z per pair; u: the
// number of estimated parameters; startRecords, targetRecords: the k pairs (names and coordinates for
// the protocol); weights: the a-priori weight of each observation (the pair's weight three times),
// set to 0.0 in place for eliminated observations. Writes the protocol.
// Returns the number of observations still in use (n - k_el * eliminations), with or without a
// result; -1 when the protocol cannot be opened, memory runs out or n is no positive multiple of 3.
int Compute7Parameters(const double* start, const double* target, int n, int u, const AdjustmentOptions& options,
                       const PointRecord* startRecords, const PointRecord* targetRecords, double* weights,
                       const EstimationEnvironment& env, AdjustmentResult* result);

// The point geometry is refused when the smallest pivot of the unit-scaled normal matrix about the
// centroid falls to this (points within about 1e-5 of their extent from a line count as a line),
// whatever parameters are held; with a translation held it is refused only when the matrix of the
// points as they lie falls to it as well (the held origin can fix what the net's shape cannot).
// The test depends on the net's shape, not on its distance from the geocentre.
inline constexpr double kMinGeometryPivot = 1e-10;
