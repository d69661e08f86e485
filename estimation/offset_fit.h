// Height-offset fit: the offset between GPS heights and known heights ("Lagerung") on control points,
// fitted as a constant, a plane, a first-order surface or a hyperbolic paraboloid, with a German
// protocol, the fitted parameters stored in the four blocks of GeoidSettings.
//
// Offset of a point: v = ellipsoidal height - NN_soll - zeta (geoid height).
// Constant: the weighted mean of v, s0 from the weighted spread.
// Surfaces: coordinates normalised by the control points' arithmetic means (x = easting / mean
// easting, y = northing / mean northing); weighted least squares through the normal equations,
// inverted by Gauss-Jordan elimination in diagonal order without pivot search (the normal matrix of
// positive weights is symmetric positive definite), and the solution repeated on the remaining
// offsets while every increment exceeds kFitIncrementLimitM, at most kFitRepetitions times. The
// normal equations are formed in centred, scaled coordinates of the same surface and the parameters
// converted to the normalised form exactly (see CentredBasis in the source): in x and y alone a few
// kilometres of area leave the surface's cross term below the rounding of the normal matrix.
//   plane       z = a x + b y + c
//   surface     z = a x + b y + c x y + d
//   paraboloid  z = a x^2 + b y^2 + c
// A set whose normal matrix is singular for practical purposes (all points on one line, equal
// coordinates, a mean of 0) stops its fit with a message and stores nothing: a pivot that is not
// larger than kFitPivotLimit times its diagonal element before elimination counts as zero (the
// parameter's function is then explained by the others to ten decimals).
// At most kFitMaxObservations control points enter a surface fit.
//
// Protocol texts are Windows-1252 bytes (point names and file names are the files' own bytes);
// message box texts are UTF-8.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

#include "geoid/geoid_settings.h"

// One line of the input file: name, easting, northing, ellipsoidal height, geoid height zeta, target
// height NN_soll, weight, and the offset derived from them.
struct OffsetFitPoint {
    char name[128];       // zero-terminated; a longer name is cut to 127 characters
    double easting;       // [m]
    double northing;      // [m]
    double ellHeight;     // [m]
    double zeta;          // [m]
    double nnSoll;        // [m]
    double weight;
    double ablage;        // ellHeight - nnSoll - zeta [m]
};
static_assert(sizeof(OffsetFitPoint) == 184);
static_assert(offsetof(OffsetFitPoint, easting) == 128 && offsetof(OffsetFitPoint, ablage) == 176);

inline constexpr std::size_t kFitPointNameMax = sizeof(OffsetFitPoint::name) - 1;  // 127
inline constexpr int kFitMaxObservations = 100;
inline constexpr int kFitRepetitions = 4;
inline constexpr double kFitIncrementLimitM = 0.00001;
inline constexpr double kFitPivotLimit = 1e-10;
inline constexpr double kFitMinWeightSum = 1e-12;
inline constexpr double kLargeEastingM = 1e8;

// The kinds of the fit, the values of GeoidSettings::offsetSurfaceKind.
enum OffsetSurfaceKind : int { kOffsetConstant = 0, kOffsetPlane = 1, kOffsetSurface = 2, kOffsetParaboloid = 3 };

enum class FitStatus {
    Ok,
    NoWeight,         // constant: the weights add up to (nearly) 0
    TooFewPoints,     // more parameters than observations
    TooManyPoints,    // more than kFitMaxObservations
    ZeroMean,         // a mean coordinate of 0: the coordinates cannot be normalised
    Singular,         // singular normal equations
};

// A solved surface on the normalised coordinates of the control points.
struct SurfaceSolution {
    FitStatus status = FitStatus::Ok;
    int parameters = 0;        // 3 or 4
    double p[4] = {};          // a, b, c, d
    double sigma[4] = {};      // standard deviations (0 when there is no redundancy)
    double s0 = 0.0;           // 0 when there is no redundancy
    int redundancy = 0;
    double meanE = 0.0, meanN = 0.0;
    std::vector<double> v;     // corrections per observation: surface - offset [m]
    int passes = 0;
};

// The weighted least-squares solution of one surface kind (plane, surface, paraboloid) over the first
// n points. Reports the status instead of a solution when the set cannot give one.
SurfaceSolution SolveOffsetSurface(int kind, const OffsetFitPoint* points, int n);

// The surface of a solution at a point, in its normalised coordinates.
double SurfaceValue(int kind, const SurfaceSolution& s, double easting, double northing);

// One message box of the fit, in the order it is to be shown.
struct FitBox {
    std::string caption;
    std::string text;   // UTF-8
    bool error = false; // error icon, else the information icon
};

// The four fits. points holds every point read; its first controlCount are the control points. Each
// fit stores its parameters in its block of *g when it succeeds; when writeProtocol is set its part
// of the protocol is appended to *protocol. A stop appends its message box to *boxes.
FitStatus FitConstantOffset(const std::vector<OffsetFitPoint>& points, int controlCount, GeoidSettings* g,
                            bool writeProtocol, std::string* protocol, std::vector<FitBox>* boxes);
FitStatus FitOffsetPlane(const std::vector<OffsetFitPoint>& points, int controlCount, GeoidSettings* g,
                         bool writeProtocol, std::string* protocol, std::vector<FitBox>* boxes);
FitStatus FitOffsetSurface(const std::vector<OffsetFitPoint>& points, int controlCount, GeoidSettings* g,
                           bool writeProtocol, std::string* protocol, std::vector<FitBox>* boxes);
FitStatus FitOffsetParaboloid(const std::vector<OffsetFitPoint>& points, int controlCount, GeoidSettings* g,
                              bool writeProtocol, std::string* protocol, std::vector<FitBox>* boxes);

// ---- the protocol's head and point table -------------------------------------------------------

// Title, the two file names (as the control file gives them), the number of control points the
// control file gives and the time text (FormatProtocolTime, with its line end).
std::string FormatOffsetFitHead(const std::string& inputName, const std::string& outputName, int givenCount,
                                const std::string& timeText);
// "Werte der Stützpunkte:", one line per point (control points marked), the separator.
std::string FormatOffsetFitPoints(const std::vector<OffsetFitPoint>& points, int controlCount);

// ---- the whole computation ---------------------------------------------------------------------

// The folder of the control file and of its input and output files, below the program directory.
std::string OffsetFitFolder(const std::string& programDir);
inline constexpr const char* kOffsetFitControlFile = "flaeche.ini";

struct OffsetFitRun {
    bool computed = false;          // the fits ran ("Ok: Berechnung durchgeführt.")
    std::vector<FitBox> boxes;      // to be shown in this order
    std::string protocolPath;       // the output file, once it was opened
};

// Reads the control file flaeche.ini of OffsetFitFolder(programDir), the input file it names, writes
// the protocol to the output file it names and runs the four fits on *g; kind of the protocol's fit:
// g->offsetSurfaceKind. now: the time the protocol gives.
OffsetFitRun RunOffsetFit(const std::string& programDir, GeoidSettings* g, std::time_t now);
