#include "estimation/adjustment.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <ctime>
#include <memory>
#include <new>

#include "estimation/matrix_ops.h"
#include "estimation/protocol.h"
#include "geodesy/cartesian.h"
#include "platform/services.h"
#include "platform/text_files.h"
#include "points/input_checks.h"

using platform::Tr;

namespace {

constexpr int kU = kParCount;            // columns of the design matrix
constexpr double kFixedDiagonal = 1e33;  // replaces N[j][j] of a fixed parameter
constexpr double kConvergedM = 1e-5;     // change of every residual between iterations [m]
constexpr double kZeroWeight = 1e-16;    // weights below this are eliminated observations
constexpr double kInUseWeight = 1e-12;   // markers are cleared for weights above this

std::string Fmt(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    char buf[256];
    const int len = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return len < 0 ? std::string() : std::string(buf, std::min<std::size_t>(static_cast<std::size_t>(len), sizeof buf - 1));
}

double MonotonicSeconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() / 1000.0;
}

bool AllFinite(const double* v, int count) {
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// The working arrays of one computation.
struct Work {
    int n = 0;
    std::vector<double> l, v, vPrev, r, T, w, e, P;
    std::vector<double> A, AtP, QAtP;  // n x 7, 7 x n, 7 x n
    double N[kU * kU] = {}, Q[kU * kU] = {}, AtPl[kU] = {}, dx[kU] = {}, sigma[kU] = {};
    explicit Work(int count)
        : n(count), l(count), v(count), vPrev(count), r(count), T(count), w(count, 1.0), e(count), P(count),
          A(static_cast<std::size_t>(count) * kU), AtP(static_cast<std::size_t>(count) * kU),
          QAtP(static_cast<std::size_t>(count) * kU) {}
};

void ModelValue(const double* x, double X, double Y, double Z, double out[3]) {
    const double m = x[kParM], ex = x[kParEx], ey = x[kParEy], ez = x[kParEz];
    out[0] = x[kParDx] + m * (X + ez * Y - ey * Z);
    out[1] = x[kParDy] + m * (Y - ez * X + ex * Z);
    out[2] = x[kParDz] + m * (Z + ey * X - ex * Y);
}

// Smallest pivot of the weighted normal matrix of the estimated parameters, formed with unit-scaled
// columns, with the start points taken about their weighted centroid (centred) or as they are. About
// 0 when the points cannot determine the parameters; of the order of 0.01 to 1 for a spread net.
double GeometryPivotRatio(const double* start, int pairs, const double* P, const double* x, const bool* estimate,
                          bool centred) {
    int cols[kU];
    int ue = 0;
    for (int j = 0; j < kU; ++j)
        if (estimate[j]) cols[ue++] = j;
    if (ue == 0) return 1.0;
    long double c[3] = {0, 0, 0};
    if (centred) {
        long double sw[3] = {0, 0, 0};
        for (int k = 0; k < pairs; ++k)
            for (int i = 0; i < 3; ++i) {
                sw[i] += P[3 * k + i];
                c[i] += static_cast<long double>(P[3 * k + i]) * start[3 * k + i];
            }
        for (int i = 0; i < 3; ++i) c[i] = sw[i] > 0 ? c[i] / sw[i] : 0;
    }
    const long double m = x[kParM], ex = x[kParEx], ey = x[kParEy], ez = x[kParEz];
    long double S[kU][kU] = {};
    for (int k = 0; k < pairs; ++k) {
        const long double X = start[3 * k] - c[0], Y = start[3 * k + 1] - c[1], Z = start[3 * k + 2] - c[2];
        const long double rows[3][kU] = {{1, 0, 0, 0, -m * Z, m * Y, X + ez * Y - ey * Z},
                                         {0, 1, 0, m * Z, 0, -m * X, Y - ez * X + ex * Z},
                                         {0, 0, 1, -m * Y, m * X, 0, Z + ey * X - ex * Y}};
        for (int r = 0; r < 3; ++r) {
            const long double pw = P[3 * k + r];
            if (!(pw > 0)) continue;
            for (int a = 0; a < ue; ++a)
                for (int b = 0; b < ue; ++b) S[a][b] += pw * rows[r][cols[a]] * rows[r][cols[b]];
        }
    }
    long double d[kU];
    for (int a = 0; a < ue; ++a) {
        if (!(S[a][a] > 0)) return 0.0;
        d[a] = std::sqrt(S[a][a]);
    }
    for (int a = 0; a < ue; ++a)
        for (int b = 0; b < ue; ++b) S[a][b] /= d[a] * d[b];
    long double minPivot = 1.0;
    for (int i = 0; i < ue; ++i) {
        const long double piv = S[i][i];
        if (!(piv > 0)) return 0.0;
        if (piv < minPivot) minPivot = piv;
        for (int j = i + 1; j < ue; ++j)
            for (int k = i + 1; k < ue; ++k) S[j][k] -= S[j][i] * S[i][k] / piv;
    }
    return static_cast<double>(minPivot);
}

// Whether the point geometry determines the estimated parameters. About the centroid the test sees
// the net's shape alone, whatever its distance from the geocentre: the geocentric offset would make
// the unit-scaled matrix of a net of 100 m look singular (its pivots fall with the square of extent
// over earth radius). With all three translations estimated the centred columns span the same space
// as the columns as formed, so that test decides. With a translation held fixed the centred test is
// sufficient but not necessary: the fixed origin can determine what the shape cannot (a rotation
// about the axis of a straight traverse, the scale of coincident points), so the matrix as formed is
// asked as well, and either test passing admits the geometry.
bool GeometryDeterminesParameters(const double* start, int pairs, const double* P, const double* x,
                                  const bool* estimate) {
    if (GeometryPivotRatio(start, pairs, P, x, estimate, true) > kMinGeometryPivot) return true;
    if (estimate[kParDx] && estimate[kParDy] && estimate[kParDz]) return false;
    return GeometryPivotRatio(start, pairs, P, x, estimate, false) > kMinGeometryPivot;
}

void SetNA(ResultFieldTexts* f) {
    f->Labels0 = "s0 of weighting unit:  N/A";
    for (std::string* s : {&f->Editx0, &f->Edity0, &f->Editz0, &f->Editex, &f->Editey, &f->Editez, &f->Editppm,
                           &f->Editsx0, &f->Editsy0, &f->Editsz0, &f->Editsex, &f->Editsey, &f->Editsez,
                           &f->Editsppm})
        *s = "N/A";
}

void SetFields(ResultFieldTexts* f, const double* x, const double* sigma, double s0) {
    f->Labels0 = Fmt("s0 of weighting unit: %6.3lf", s0);
    f->Editx0 = Fmt("%8.3lf", x[0]);
    f->Edity0 = Fmt("%8.3lf", x[1]);
    f->Editz0 = Fmt("%8.3lf", x[2]);
    f->Editex = Fmt("%8.6lf", RadToArcSec(x[3]));
    f->Editey = Fmt("%8.6lf", RadToArcSec(x[4]));
    f->Editez = Fmt("%8.6lf", RadToArcSec(x[5]));
    f->Editppm = Fmt("%8.6lf", (x[6] - 1.0) * 1e6);
    f->Editsx0 = Fmt("%8.3lf", sigma[0]);
    f->Editsy0 = Fmt("%8.3lf", sigma[1]);
    f->Editsz0 = Fmt("%8.3lf", sigma[2]);
    f->Editsex = Fmt("%8.6lf", RadToArcSec(sigma[3]));
    f->Editsey = Fmt("%8.6lf", RadToArcSec(sigma[4]));
    f->Editsez = Fmt("%8.6lf", RadToArcSec(sigma[5]));
    f->Editsppm = Fmt("%8.6lf", sigma[6] * 1e6);
}

bool WriteAll(std::FILE* f, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), f) == text.size();
}

}  // namespace

double OutlierQuantile(int level) {
    switch (level) {
    case 0: return static_cast<double>(1.6449f);
    case 1: return static_cast<double>(1.96f);
    case 2: return static_cast<double>(2.5758f);
    default: return static_cast<double>(3.0292f);  // 3 and any larger value
    }
}

double SignificancePercent(int level) {
    switch (level) {
    case 0: return 90.0;
    case 1: return 95.0;
    case 2: return 99.0;
    default: return 99.9;
    }
}

int Compute7Parameters(const double* start, const double* target, int n, int u, const AdjustmentOptions& opt,
                       const PointRecord* startRecords, const PointRecord* targetRecords, double* p,
                       const EstimationEnvironment& env, AdjustmentResult* result) {
    AdjustmentResult local;
    AdjustmentResult& res = result ? *result : local;
    res = AdjustmentResult{};
    SetNA(&res.fields);  // until parameters exist and the protocol holds them
    if (n <= 0 || n % 3 != 0 || !start || !target || !p || !startRecords || !targetRecords) return -1;
    const int pairs = n / 3;

    const ProtocolOpener open = env.openFile ? env.openFile : [](const std::string& path, const char* mode) {
        std::FILE* f = nullptr;
        return OpenFileRetry(&f, path, mode) ? f : nullptr;
    };
    auto clock = env.clockSeconds ? env.clockSeconds : MonotonicSeconds;

    // 1. start time; 2. protocol header
    const double t0 = clock();
    {
        ProtocolHeaderData h;
        h.timeText = env.localTimeText ? env.localTimeText() : FormatProtocolTime(std::time(nullptr));
        h.startFilePath = env.startFilePath;
        h.targetFilePath = env.targetFilePath;
        h.pairCount = pairs;
        h.startRecords = startRecords;
        h.targetRecords = targetRecords;
        h.weights = p;
        h.method = opt.AdjustmentMethod;
        h.finalL2Run = opt.finalL2Run;
        std::FILE* f = open(env.protocolPath, "w");
        if (!f) return -1;
        WriteAll(f, FormatProtocolHeader(h));
        std::fclose(f);
    }

    // 3. work arrays
    Work* wk = nullptr;
    try {
        wk = new Work(n);
    } catch (const std::bad_alloc&) {
        delete wk;
        return -1;
    }
    std::unique_ptr<Work> hold(wk);
    Work& W = *wk;

    // 4.-6.
    double x[kU] = {0, 0, 0, 0, 0, 0, 1};
    const bool robust = opt.AdjustmentMethod == 1;
    double srw = opt.ReweightingSigma;
    const bool adaptive = opt.ReweightingSigma < 0.0;
    const double C = opt.ReweightingFactor;
    const double q = OutlierQuantile(opt.SignificanceLevel);
    const int maxIter = opt.maxIterations;
    const int kel = opt.pointElimination ? 3 : 1;

    // 7. progress
    if (env.progress) env.progress->Begin(maxIter > 0 ? 100.0 / maxIter : 100.0);
    const char* title = Tr("BRELMOND: Berechnung ...", "BRELMOND: Computation ...");

    int iter = 0, passes = 1, elim = 0;
    bool converged = false, finalRun = false, hasResult = !robust, degenerate = false;
    double s0sq = 0.0;

    // One Gauss-Newton iteration at the current x.
    auto iterate = [&]() {
        // An iteration from the start values solves the model linearised there: its residuals can
        // be tiny although the product terms (scale times rotations, 2 mm at 10" and 15 ppm) are not
        // yet in x. Compared with the zero residuals before it, it would end the cycle with that
        // error, so such an iteration never counts as converged by the residual comparison.
        bool fromStartValues = false;
        if (iter == 0) {
            if (!(robust && finalRun)) {
                fromStartValues = true;
                for (int j = 0; j < kU; ++j) x[j] = opt.startValues[j];
                x[kParM] = opt.startValues[kParM] + 1.0;
            }
            if (robust) std::fill(W.w.begin(), W.w.end(), 1.0);
        }
        const double m = x[kParM], ex = x[kParEx], ey = x[kParEy], ez = x[kParEz];
        for (int k = 0; k < pairs; ++k) {
            const double X = start[3 * k], Y = start[3 * k + 1], Z = start[3 * k + 2];
            double* a = &W.A[static_cast<std::size_t>(3 * k) * kU];
            const double rows[3][kU] = {{1, 0, 0, 0, -m * Z, m * Y, X + ez * Y - ey * Z},
                                        {0, 1, 0, m * Z, 0, -m * X, Y - ez * X + ex * Z},
                                        {0, 0, 1, -m * Y, m * X, 0, Z + ey * X - ex * Y}};
            for (int c = 0; c < 3; ++c)
                for (int j = 0; j < kU; ++j) a[c * kU + j] = rows[c][j];
            double model[3];
            ModelValue(x, X, Y, Z, model);
            for (int c = 0; c < 3; ++c) W.l[3 * k + c] = target[3 * k + c] - model[c];
        }
        const bool plainWeights = !robust || finalRun;
        for (int i = 0; i < n; ++i) W.P[i] = plainWeights ? p[i] : p[i] * W.w[i];
        MatTranspose(W.A.data(), W.AtP.data(), n, kU);
        for (int j = 0; j < kU; ++j)
            for (int i = 0; i < n; ++i) W.AtP[static_cast<std::size_t>(j) * n + i] *= W.P[i];
        MatMultiply(W.AtP.data(), W.A.data(), W.N, kU, n, kU);
        MatMultiply(W.AtP.data(), W.l.data(), W.AtPl, kU, n, 1);
        for (int j = 0; j < kU; ++j)
            if (!opt.estimate[j]) W.N[j * kU + j] = kFixedDiagonal;
        MatTranspose(W.N, W.Q, kU, kU);
        MatInvert(W.Q, kU);
        MatMultiply(W.Q, W.AtPl, W.dx, kU, kU, 1);
        // Parameters the points cannot determine (points on a line, coincident points, fewer
        // observations than unknowns): MatInvert keeps the numbers finite, but they mean nothing.
        bool singular = !GeometryDeterminesParameters(start, pairs, W.P.data(), x, opt.estimate) ||
                        !AllFinite(W.Q, kU * kU) || !AllFinite(W.dx, kU);
        for (int j = 0; j < kU && !singular; ++j)
            if (opt.estimate[j] && !(W.Q[j * kU + j] > 0.0)) singular = true;
        if (singular) degenerate = true;

        MatMultiply(W.A.data(), W.dx, W.v.data(), n, kU, 1);
        converged = !fromStartValues;
        for (int i = 0; i < n; ++i) {
            W.v[i] -= W.l[i];
            if (!(std::fabs(W.v[i] - W.vPrev[i]) <= kConvergedM)) converged = false;
        }
        W.vPrev = W.v;
        if (robust && converged && !opt.outlierTest) finalRun = hasResult = true;

        const int f = n - u - kel * elim;
        if (f > 0) {
            double sum = 0.0;
            for (int i = 0; i < n; ++i) sum += W.v[i] * W.v[i] * p[i] * W.w[i];
            s0sq = sum / f;
        }
        MatMultiply(W.Q, W.AtP.data(), W.QAtP.data(), kU, kU, n);
        for (int i = 0; i < n; ++i) {
            double s = 0.0;
            for (int j = 0; j < kU; ++j) s += W.A[static_cast<std::size_t>(i) * kU + j] * W.QAtP[static_cast<std::size_t>(j) * n + i];
            W.r[i] = 1.0 - s;
        }
        if (robust && !finalRun) {
            if (adaptive) srw = std::sqrt(s0sq + 1e-20);
            for (int i = 0; i < n; ++i) {
                const double av = std::fabs(W.v[i]);
                W.w[i] = (av <= C * srw) ? 1.0 : C * srw / (av + 1e-16);
            }
        }
        MatScale(s0sq, W.Q, kU, kU);
        // Only a fixed parameter has sigma 0: the variance of an estimated one can be far below 1e-16
        // (rotations of 0.001" are 5e-9 rad) and is shown as it is.
        for (int j = 0; j < kU; ++j) {
            const double qq = W.Q[j * kU + j];
            W.sigma[j] = (opt.estimate[j] && qq > 0.0) ? std::sqrt(qq) : 0.0;
        }
        ++iter;
        if (iter >= maxIter) converged = true;
    };

    // Outlier test after a converged iteration; true when an observation was eliminated.
    auto outlierStep = [&]() -> bool {
        int chosen = -1;
        double best = 0.0;
        for (int i = 0; i < n; ++i) {
            if (p[i] < kZeroWeight) continue;
            W.T[i] = std::fabs(W.v[i]) * std::sqrt(p[i]) / std::sqrt(s0sq * W.r[i] + 1e-16);
            if (W.T[i] > q && std::fabs(W.v[i]) > opt.outlierThreshold) {
                if (chosen < 0 || W.T[i] > best) {
                    chosen = i;
                    best = W.T[i];
                }
            }
        }
        if (chosen < 0) return false;
        if (opt.pointElimination) {
            const int first = chosen / 3 * 3;
            for (int c = 0; c < 3; ++c) {
                p[first + c] = 0.0;
                W.e[first + c] = 1.0;
            }
        } else {
            p[chosen] = 0.0;
        }
        W.e[chosen] = W.T[chosen];
        ++elim;
        iter = 0;
        converged = false;
        for (int i = 0; i < n; ++i)
            if (p[i] > kInUseWeight) W.e[i] = 0.0;
        return true;
    };

    if (!robust) {
        do {
            iterate();
            if (degenerate) break;
            if (opt.outlierTest && converged) outlierStep();
            for (int j = 0; j < kU; ++j) x[j] += W.dx[j];
            if (n - kel * elim < 7) break;
            ++passes;
            if (env.progress) env.progress->Pass(Fmt("%s (Iteration %d)", title, iter));
        } while (!converged);
    } else {
        do {
            const bool finalBegun = finalRun;
            iterate();
            if (degenerate) break;
            if (opt.outlierTest && converged && !finalBegun) {
                if (!outlierStep()) {
                    iter = 0;
                    finalRun = hasResult = true;
                    if (opt.finalL2Run) converged = false;
                }
                if (iter >= maxIter) converged = true;
            }
            for (int j = 0; j < kU; ++j) x[j] += W.dx[j];
            if (n - kel * elim < 7) break;
            ++passes;
            if (env.progress) env.progress->Pass(Fmt("%s (Iteration %d / %d)", title, iter, passes));
        } while (!converged);
    }

    if (env.progress) env.progress->End();
    const double t1 = clock();

    if (!degenerate && hasResult && (!AllFinite(x, kU) || !AllFinite(W.sigma, kU) || !std::isfinite(s0sq))) {
        degenerate = true;
    }
    if (degenerate) hasResult = false;

    res.hasResult = hasResult;
    res.degenerate = degenerate;
    res.eliminations = elim;
    res.observationsInUse = n - kel * elim;
    res.degreesOfFreedom = n - u - kel * elim;
    res.passes = passes;
    res.reweightingSigma = srw;
    res.residuals = W.v;
    res.redundancy = W.r;
    res.robustWeights = W.w;
    res.outlierMarkers = W.e;

    if (!hasResult) {
        SetNA(&res.fields);
        if (degenerate) {
            res.message = Tr("Keine Lösung: Die Normalgleichungen sind singulär. Die Stützpunkte liegen auf einer "
                             "Geraden, fallen zusammen oder reichen für die geschätzten Parameter nicht aus.",
                             "No solution: the normal equations are singular. The identical points lie on a line, "
                             "coincide or do not suffice for the estimated parameters.");
        }
        std::FILE* f = open(env.protocolPath, "w");
        if (f) {
            WriteAll(f, FormatProtocolNoResult());
            std::fclose(f);
        }
        if (degenerate)
            platform::ShowMessage(Tr("Fehler", "Error"), res.message, platform::Icon::Error);
        if (!f) return -1;
        return n - kel * elim;
    }

    const double s0 = std::sqrt(s0sq);
    for (int j = 0; j < kU; ++j) {
        res.x[j] = x[j];
        res.sigma[j] = W.sigma[j];
    }
    res.s0 = s0;
    SetFields(&res.fields, x, W.sigma, s0);

    // Final differences: the start point transformed with the final parameters minus the target.
    HelmertParameters hp{};
    hp.X0 = x[kParDx];
    hp.Y0 = x[kParDy];
    hp.Z0 = x[kParDz];
    hp.ex = x[kParEx];
    hp.ey = x[kParEy];
    hp.ez = x[kParEz];
    hp.m = x[kParM];
    res.differences.assign(n, 0.0);
    for (int k = 0; k < pairs; ++k) {
        PointRecord in{}, out{};
        in.x = start[3 * k];
        in.y = start[3 * k + 1];
        in.z = start[3 * k + 2];
        Helmert7P(&out, in, hp, 1.0);
        res.differences[3 * k] = out.x - target[3 * k];
        res.differences[3 * k + 1] = out.y - target[3 * k + 1];
        res.differences[3 * k + 2] = out.z - target[3 * k + 2];
    }

    ProtocolResultData d;
    d.seconds = t1 - t0;
    d.degreesOfFreedom = res.degreesOfFreedom;
    d.outlierTest = opt.outlierTest;
    d.significanceLevel = opt.SignificanceLevel;
    d.x = res.x;
    d.sigma = res.sigma;
    d.s0 = s0;
    d.eliminations = elim;
    d.eliminationSize = kel;
    d.outlierThreshold = opt.outlierThreshold;
    d.method = opt.AdjustmentMethod;
    d.reweightingFactor = C;
    d.reweightingSigma = srw;
    d.pairCount = pairs;
    d.startRecords = startRecords;
    d.differences = res.differences.data();
    d.redundancy = W.r.data();
    d.weights = p;
    d.robustWeights = W.w.data();
    d.outlierMarkers = W.e.data();
    std::FILE* f = open(env.protocolPath, "a+");
    if (!f) {
        // The protocol holds no result: the parameters are not shown and cannot be saved.
        res.hasResult = false;
        SetNA(&res.fields);
        return -1;
    }
    const bool written = WriteAll(f, FormatProtocolResults(d));
    if (!(std::fclose(f) == 0 && written)) {
        // A full disk or a lost drive: the protocol does not hold the results, so neither does the form.
        res.hasResult = false;
        SetNA(&res.fields);
        return -1;
    }
    return n - kel * elim;
}
