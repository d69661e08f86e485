#include "estimation/offset_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>

#include "estimation/offset_fit_files.h"
#include "estimation/protocol.h"
#include "platform/paths.h"
#include "platform/text_files.h"

namespace {

// A fixed text of the program (UTF-8 in the source) as Windows-1252 bytes.
std::string Cp(const char* utf8) { return platform::Utf8ToCp1252(utf8); }

const char* PointWord(int n) { return n == 1 ? "Punkt" : "Punkte"; }

struct SurfaceTexts {
    const char* title;    // "... durch %d %s:\n"
    const char* model;    // "\n... durch %d Punkte:\n"
    const char* problem;  // the box of "more parameters than observations"
    const char* tooMany;  // the box of "more than 100 observations"
    const char* name;     // the surface as the singular-set box names it
};

const SurfaceTexts& TextsOf(int kind) {
    static const SurfaceTexts kPlane{
        "Berechnung der Parameter einer vermittelnden Ebene durch %d %s:\n",
        "\nEbene mit z=ax+by+c durch %d Punkte:\n",
        "Problem bei Berechnung 'Ebene': Anzahl der Unbekannten groesser als Beobachtungen -> Abbruch",
        "Anzahl der Messungen zu gross !!",
        "Ebene",
    };
    static const SurfaceTexts kSurface{
        "Berechnung der Parameter einer Fläche z=a*x+b*y+c*xy+d durch %d %s:\n",
        "\nFläche mit z=a*x+b*y+c*xy+d durch %d Punkte:\n",
        "Problem bei Berechnung 'Fläche': Anzahl der Unbekannten groesser als Beobachtungen -> Abbruch",
        "Anzahl der Messungen zu gross !!",
        "Fläche",
    };
    static const SurfaceTexts kParaboloid{
        "Berechnung der Parameter eines hyperbolischen Paraboloids durch %d %s:\n",
        "\nHyperbolisches Paraboloid mit z=a*x^2+b*y^2+c durch %d Punkte:\n",
        "Problem 'hyper. Paraboloid': Anzahl der Unbekannten groesser als Beobachtungen -> Abbruch",
        "Anzahl der Beobachtungen zu gross !!",
        "hyper. Paraboloid",
    };
    return kind == kOffsetSurface ? kSurface : kind == kOffsetParaboloid ? kParaboloid : kPlane;
}

int ParameterCount(int kind) { return kind == kOffsetSurface ? 4 : 3; }

// The row of the design matrix of one point in normalised coordinates.
void DesignRow(int kind, double x, double y, double* row) {
    switch (kind) {
    case kOffsetSurface:
        row[0] = x, row[1] = y, row[2] = x * y, row[3] = 1.0;
        break;
    case kOffsetParaboloid:
        row[0] = x * x, row[1] = y * y, row[2] = 1.0;
        break;
    default:
        row[0] = x, row[1] = y, row[2] = 1.0;
        break;
    }
}

// In-place inversion of the symmetric u x u normal matrix by Gauss-Jordan exchange steps in diagonal
// order, without pivot search. False when a pivot is not larger than kFitPivotLimit times the
// element's value before elimination: the matrix is then singular for practical purposes (for a
// positive definite matrix every pivot is positive and this ratio is the share of that parameter's
// column that the earlier ones do not explain).
bool InvertNormalMatrix(double (&M)[4][4], int u) {
    double diagonal[4];
    for (int k = 0; k < u; ++k) diagonal[k] = M[k][k];
    for (int k = 0; k < u; ++k) {
        const double pivot = M[k][k];
        if (!(diagonal[k] > 0.0) || !(pivot > kFitPivotLimit * diagonal[k])) return false;
        const double inv = 1.0 / pivot;
        for (int i = 0; i < u; ++i) {
            if (i == k) continue;
            const double f = M[i][k] * inv;
            for (int j = 0; j < u; ++j)
                if (j != k) M[i][j] -= f * M[k][j];
        }
        for (int j = 0; j < u; ++j)
            if (j != k) M[k][j] *= inv;
        for (int i = 0; i < u; ++i)
            if (i != k) M[i][k] *= -inv;
        M[k][k] = inv;
    }
    return true;
}

// The same surface in centred, scaled coordinates xi = (E - mean E) / S, eta = (N - mean N) / S, with
// S the largest distance of a control point from the means along either axis:
//   plane       z = alpha xi + beta eta + gamma
//   surface     z = alpha xi + beta eta + delta xi eta + gamma
//   paraboloid  z = alpha f + beta g + gamma,  f = (x^2 - 1) / cx = xi (2 + cx xi), g likewise,
// where x = E / mean E = 1 + cx xi, cx = S / mean E (cy alike). Both forms span the same functions, so
// the least-squares surface is the same; the centred form keeps the normal matrix well conditioned,
// while in x and y alone the columns of a small area differ only in their fifth decimal and the cross
// term of the surface is lost in rounding. The parameters of the normalised form follow exactly.
class CentredBasis {
public:
    CentredBasis(int kind, double meanE, double meanN, double scale)
        : kind_(kind), meanE_(meanE), meanN_(meanN), scale_(scale), cx_(scale / meanE), cy_(scale / meanN) {}

    void Row(double easting, double northing, double* row) const {
        const double xi = (easting - meanE_) / scale_, eta = (northing - meanN_) / scale_;
        switch (kind_) {
        case kOffsetSurface:
            row[0] = xi, row[1] = eta, row[2] = xi * eta, row[3] = 1.0;
            break;
        case kOffsetParaboloid:
            row[0] = xi * (2.0 + cx_ * xi), row[1] = eta * (2.0 + cy_ * eta), row[2] = 1.0;
            break;
        default:
            row[0] = xi, row[1] = eta, row[2] = 1.0;
            break;
        }
    }

    // Parameters (or increments) of the centred form -> those of the normalised form.
    void ToNormalised(const double* q, double* p) const {
        switch (kind_) {
        case kOffsetSurface: {
            // a x + b y + c xy + d with x = 1 + cx xi, y = 1 + cy eta.
            const double c = q[2] / (cx_ * cy_);
            const double a = q[0] / cx_ - c;
            const double b = q[1] / cy_ - c;
            p[0] = a, p[1] = b, p[2] = c, p[3] = q[3] - a - b - c;
            break;
        }
        default: {
            // plane a x + b y + c; paraboloid a x^2 + b y^2 + c with x^2 = 1 + cx f.
            const double a = q[0] / cx_, b = q[1] / cy_;
            p[0] = a, p[1] = b, p[2] = q[2] - a - b, p[3] = 0.0;
            break;
        }
        }
    }

private:
    int kind_;
    double meanE_, meanN_, scale_, cx_, cy_;
};

// "Berechnete Endwerte": for every point NN_neu = ellipsoidal height - zeta - offset and
// d_NN = NN_soll - NN_neu.
template <class Offset>
std::string FinalValues(const std::vector<OffsetFitPoint>& points, Offset offsetAt) {
    std::string out = Cp("\nBerechnete Endwerte:\n");
    out += "PNR              NN_neu        d_NN\n";
    for (const OffsetFitPoint& p : points) {
        const double nnNeu = p.ellHeight - p.zeta - offsetAt(p);
        out += FormatText("%s  %12.4lf  %10.4lf\n", p.name, nnNeu, p.nnSoll - nnNeu);
    }
    out += "\n";
    return out;
}

FitStatus FitSurface(int kind, const std::vector<OffsetFitPoint>& points, int controlCount, GeoidSettings* g,
                     bool writeProtocol, std::string* protocol, std::vector<FitBox>* boxes) {
    const SurfaceTexts& t = TextsOf(kind);
    const int n = std::clamp(controlCount, 0, static_cast<int>(points.size()));
    std::string out = FormatText(Cp(t.title).c_str(), n, PointWord(n));
    auto stop = [&](FitStatus status, const std::string& protocolText, const std::string& boxText) {
        out += Cp(protocolText.c_str());
        if (writeProtocol) *protocol += out;
        boxes->push_back({"Info", boxText, false});
        return status;
    };

    const SurfaceSolution s = SolveOffsetSurface(kind, points.data(), n);
    switch (s.status) {
    case FitStatus::Ok:
        break;
    case FitStatus::TooManyPoints:
        return stop(s.status, std::string("\n") + t.tooMany + "\n\n", t.tooMany);
    case FitStatus::TooFewPoints:
        return stop(s.status, "\nProblem: Anzahl der Unbekannten groesser als Beobachtungen -> Abbruch\n\n", t.problem);
    case FitStatus::ZeroMean:
        return stop(s.status, "\nProblem: Mittelwert der Rechts- oder Hochwerte ist 0 -> Abbruch\n\n",
                    std::string("Problem bei Berechnung '") + t.name +
                        "': Mittelwert der Rechts- oder Hochwerte ist 0 -> Abbruch");
    default:
        return stop(s.status,
                    "\nProblem: Normalgleichungen singulär (Stützpunkte auf einer Linie oder zusammenfallend) "
                    "-> Abbruch\n\n",
                    std::string("Problem bei Berechnung '") + t.name +
                        "': Normalgleichungen singulär (Stützpunkte auf einer Linie oder zusammenfallend) -> Abbruch");
    }

    double* block = kind == kOffsetSurface ? g->surfaceBlock : kind == kOffsetParaboloid ? g->paraboloidBlock : g->planeBlock;
    for (int j = 0; j < s.parameters; ++j) block[j] = s.p[j];
    block[4] = s.meanE;
    block[5] = s.meanN;
    if (kind == kOffsetPlane) {
        g->lastPlaneMeanE = s.meanE;
        g->lastPlaneMeanN = s.meanN;
        g->largeEastingFlag = s.meanE > kLargeEastingM ? 1 : 0;
    }

    out += FormatText(Cp(t.model).c_str(), n);
    out += FormatText("Normierung: x = Rechtswert / %.3lf, y = Hochwert / %.3lf\n", s.meanE, s.meanN);
    static const char kNames[] = "abcd";
    for (int j = 0; j < s.parameters; ++j) {
        if (s.redundancy > 0)
            out += FormatText("%c = %16.6lf   +/- %14.6lf\n", kNames[j], s.p[j], s.sigma[j]);
        else
            out += FormatText("%c = %16.6lf\n", kNames[j], s.p[j]);
    }
    if (s.redundancy > 0) out += FormatText("s0 = %.4lf\n", s.s0);
    out += "\nVerbesserungen der Beobachtungen:\n";
    for (int i = 0; i < n; ++i) out += FormatText("v[%2d]: %7.4lf\n", i + 1, s.v[static_cast<std::size_t>(i)]);
    out += FinalValues(points, [&](const OffsetFitPoint& p) { return SurfaceValue(kind, s, p.easting, p.northing); });
    if (writeProtocol) *protocol += out;
    return FitStatus::Ok;
}

}  // namespace

SurfaceSolution SolveOffsetSurface(int kind, const OffsetFitPoint* points, int n) {
    SurfaceSolution s;
    const int u = ParameterCount(kind);
    s.parameters = u;
    if (n > kFitMaxObservations) {
        s.status = FitStatus::TooManyPoints;
        return s;
    }
    if (u > n) {
        s.status = FitStatus::TooFewPoints;
        return s;
    }
    for (int i = 0; i < n; ++i) {
        s.meanE += points[i].easting;
        s.meanN += points[i].northing;
    }
    s.meanE /= n;
    s.meanN /= n;
    if (!(s.meanE != 0.0 && s.meanN != 0.0) || !std::isfinite(s.meanE) || !std::isfinite(s.meanN)) {
        s.status = FitStatus::ZeroMean;
        return s;
    }
    double scale = 0.0;
    for (int i = 0; i < n; ++i)
        scale = std::max({scale, std::fabs(points[i].easting - s.meanE), std::fabs(points[i].northing - s.meanN)});
    if (!(scale > 0.0) || !std::isfinite(scale)) {
        s.status = FitStatus::Singular;
        return s;
    }
    // The control points must span an area: on one line the plane is undetermined, and the surface
    // and the paraboloid would take their slopes across the line from rounding or from curvature
    // terms of a few millionths.
    if (kind != kOffsetPlane) {
        const CentredBasis area(kOffsetPlane, s.meanE, s.meanN, scale);
        double P[4][4] = {};
        for (int i = 0; i < n; ++i) {
            double row[4];
            area.Row(points[i].easting, points[i].northing, row);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) P[r][c] += row[r] * points[i].weight * row[c];
        }
        if (!InvertNormalMatrix(P, 3)) {
            s.status = FitStatus::Singular;
            return s;
        }
    }
    const CentredBasis basis(kind, s.meanE, s.meanN, scale);

    // Normal equations of the centred basis, N = G^T P G, inverted once; each pass solves for the
    // offsets that the surface so far leaves.
    std::vector<double> G(static_cast<std::size_t>(n) * 4);
    double N[4][4] = {};
    for (int i = 0; i < n; ++i) {
        double* row = &G[static_cast<std::size_t>(i) * 4];
        basis.Row(points[i].easting, points[i].northing, row);
        for (int r = 0; r < u; ++r)
            for (int c = 0; c < u; ++c) N[r][c] += row[r] * points[i].weight * row[c];
    }
    if (!InvertNormalMatrix(N, u)) {
        s.status = FitStatus::Singular;
        return s;
    }

    double q[4] = {};
    auto surfaceAt = [&](int i) {
        const double* row = &G[static_cast<std::size_t>(i) * 4];
        double z = 0.0;
        for (int j = 0; j < u; ++j) z += row[j] * q[j];
        return z;
    };
    for (int pass = 0; pass <= kFitRepetitions; ++pass) {
        double rhs[4] = {};
        for (int i = 0; i < n; ++i) {
            const double l = points[i].ablage - surfaceAt(i);
            const double* row = &G[static_cast<std::size_t>(i) * 4];
            for (int j = 0; j < u; ++j) rhs[j] += row[j] * points[i].weight * l;
        }
        double dq[4] = {};
        for (int j = 0; j < u; ++j)
            for (int k = 0; k < u; ++k) dq[j] += N[j][k] * rhs[k];
        for (int j = 0; j < u; ++j) q[j] += dq[j];
        // The increments of the parameters as they are stored.
        double dp[4] = {};
        basis.ToNormalised(dq, dp);
        s.passes = pass + 1;
        bool allLarge = true;
        for (int j = 0; j < u; ++j) allLarge = allLarge && std::fabs(dp[j]) > kFitIncrementLimitM;
        if (!allLarge) break;
    }
    basis.ToNormalised(q, s.p);

    s.v.resize(static_cast<std::size_t>(n));
    double vpv = 0.0;
    for (int i = 0; i < n; ++i) {
        const double v = surfaceAt(i) - points[i].ablage;
        s.v[static_cast<std::size_t>(i)] = v;
        vpv += v * points[i].weight * v;
    }
    s.redundancy = n - u;
    if (s.redundancy > 0) {
        s.s0 = std::sqrt(std::max(0.0, vpv / s.redundancy));
        // Cofactors of the stored parameters: Qpp = T Qqq T^T with p = T q.
        double T[4][4] = {};
        for (int k = 0; k < u; ++k) {
            double e[4] = {};
            e[k] = 1.0;
            double col[4] = {};
            basis.ToNormalised(e, col);
            for (int j = 0; j < u; ++j) T[j][k] = col[j];
        }
        for (int j = 0; j < u; ++j) {
            double qjj = 0.0;
            for (int k = 0; k < u; ++k)
                for (int l = 0; l < u; ++l) qjj += T[j][k] * N[k][l] * T[j][l];
            s.sigma[j] = s.s0 * std::sqrt(std::max(0.0, qjj));
        }
    }
    bool finite = std::isfinite(s.s0);
    for (int j = 0; j < u; ++j) finite = finite && std::isfinite(s.p[j]) && std::isfinite(s.sigma[j]);
    for (double v : s.v) finite = finite && std::isfinite(v);
    if (!finite) {
        SurfaceSolution failed;
        failed.parameters = u;
        failed.status = FitStatus::Singular;
        return failed;
    }
    return s;
}

double SurfaceValue(int kind, const SurfaceSolution& s, double easting, double northing) {
    double row[4];
    DesignRow(kind, easting / s.meanE, northing / s.meanN, row);
    double z = 0.0;
    for (int j = 0; j < ParameterCount(kind); ++j) z += row[j] * s.p[j];
    return z;
}

FitStatus FitConstantOffset(const std::vector<OffsetFitPoint>& points, int controlCount, GeoidSettings* g,
                            bool writeProtocol, std::string* protocol, std::vector<FitBox>* boxes) {
    const int n = std::clamp(controlCount, 0, static_cast<int>(points.size()));
    std::string out = FormatText(
        Cp("Berechnung der Ablage durch gewichtetes arithmetisches Mittel durch %d %s:\n").c_str(), n, PointWord(n));
    double sw = 0.0, swv = 0.0;
    for (int i = 0; i < n; ++i) {
        sw += points[i].weight;
        swv += points[i].weight * points[i].ablage;
    }
    if (!(sw >= kFitMinWeightSum) || !std::isfinite(swv)) {
        out += "\nProblem: Summe der Gewichte ist 0 -> Abbruch\n\n";
        if (writeProtocol) *protocol += out;
        return FitStatus::NoWeight;
    }
    const double a = swv / sw;
    // s0 from the weighted spread about the mean, which equals (sum w v^2 - (sum w v)^2 / sum w) and
    // keeps its digits when the offsets are large against their spread.
    double s0 = 1.0;
    if (n >= 2) {
        double spread = 0.0;
        for (int i = 0; i < n; ++i) spread += points[i].weight * (points[i].ablage - a) * (points[i].ablage - a);
        s0 = std::sqrt(std::max(0.0, spread / (n - 1)));
    }
    if (!std::isfinite(a) || !std::isfinite(s0)) {
        out += "\nProblem: Summe der Gewichte ist 0 -> Abbruch\n\n";
        if (writeProtocol) *protocol += out;
        return FitStatus::NoWeight;
    }
    g->setHeightShift(a);
    g->constBlock[1] = g->constBlock[2] = g->constBlock[3] = 0.0;

    out += FormatText("Anzahl der Beobachtungen:      %d\n", n);
    out += FormatText("Anzahl der Parameter:          %d\n", 1);
    out += FormatText(Cp("Anzahl der Überbestimmungen:   %d\n").c_str(), n - 1);
    out += FormatText("s0 = %.4lf\n", s0);
    out += FormatText("\nErgebnis: Ablage = %.4lf\n\n", a);
    out += FinalValues(points, [a](const OffsetFitPoint&) { return a; });
    if (writeProtocol) *protocol += out;
    (void)boxes;
    return FitStatus::Ok;
}

FitStatus FitOffsetPlane(const std::vector<OffsetFitPoint>& points, int controlCount, GeoidSettings* g,
                         bool writeProtocol, std::string* protocol, std::vector<FitBox>* boxes) {
    return FitSurface(kOffsetPlane, points, controlCount, g, writeProtocol, protocol, boxes);
}

FitStatus FitOffsetSurface(const std::vector<OffsetFitPoint>& points, int controlCount, GeoidSettings* g,
                           bool writeProtocol, std::string* protocol, std::vector<FitBox>* boxes) {
    return FitSurface(kOffsetSurface, points, controlCount, g, writeProtocol, protocol, boxes);
}

FitStatus FitOffsetParaboloid(const std::vector<OffsetFitPoint>& points, int controlCount, GeoidSettings* g,
                              bool writeProtocol, std::string* protocol, std::vector<FitBox>* boxes) {
    return FitSurface(kOffsetParaboloid, points, controlCount, g, writeProtocol, protocol, boxes);
}

// ---- protocol head and point table ---------------------------------------------------------------

std::string FormatOffsetFitHead(const std::string& inputName, const std::string& outputName, int givenCount,
                                const std::string& timeText) {
    std::string out = Cp("Höhenbestimmung mit GPS: Parameterberechnung zur Geoidlagerung\n");
    out += std::string(62, '-') + "\n";
    out += FormatText("Eingabedatei:\t%13s\n", inputName.c_str());
    out += FormatText("Ausgabedatei:  \t%13s\n\n", outputName.c_str());
    out += FormatText(Cp("Anzahl der Stützpunkte:\t%d\n").c_str(), givenCount);
    out += FormatText("Datum und Uhrzeit der Berechnung:\t%s\n", timeText.c_str());
    return out;
}

std::string FormatOffsetFitPoints(const std::vector<OffsetFitPoint>& points, int controlCount) {
    std::string out = Cp("Werte der Stützpunkte:\n");
    out += "PNR    Rechtswert    Hochwert     ell. H.   Zeta    NN_soll   Ablage\n";
    const std::string mark = Cp("(Stützpunkt)");
    for (std::size_t i = 0; i < points.size(); ++i) {
        const OffsetFitPoint& p = points[i];
        out +=
            FormatText("%s  %12.3lf  %12.3lf %8.4lf %8.4lf %8.4lf %8.4lf  %s\n", p.name, p.easting, p.northing,
                       p.ellHeight, p.zeta, p.nnSoll, p.ablage, static_cast<int>(i) < controlCount ? mark.c_str() : "");
    }
    out += "\n" + std::string(80, '-') + "\n\n";
    return out;
}

// ---- the whole computation -----------------------------------------------------------------------

// The design names the folder "geoid\lagerung". Windows does not tell letter cases apart, so that is
// the program's own geoid folder "Geoid"; on a file system that does tell them apart the existing
// spelling is taken, so that every geoid file stays below one folder.
std::string OffsetFitFolder(const std::string& programDir) { return platform::JoinPath(programDir, "Geoid\\lagerung"); }

namespace {

// The whole file, or false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string* bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bytes->clear();
    char buf[65536];
    std::size_t got = 0;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) bytes->append(buf, got);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Both paths name one existing file (also through another spelling or a link).
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

std::string Utf8(const std::string& bytes) { return bytes; }  // file names: the file system's own (UTF-8)

const char* kOutOfMemory = "Berechnung konnte wegen fehlendem Speicher nicht durchgeführt werden.\n";

}  // namespace

OffsetFitRun RunOffsetFit(const std::string& programDir, GeoidSettings* g, std::time_t now) {
    OffsetFitRun run;
    const std::string folder = OffsetFitFolder(programDir);
    auto error = [&run](const std::string& text) { run.boxes.push_back({"Info", text, true}); };

    // 1. The control file.
    const std::string iniPath = platform::JoinPath(folder, kOffsetFitControlFile);
    std::string bytes;
    try {
        if (!ReadWholeFile(iniPath, &bytes)) {
            error(FormatText("Fehler: Ini-Datei %s konnte nicht geoeffnet werden.", Utf8(iniPath).c_str()));
            return run;
        }
        OffsetFitControl control;
        if (!ParseOffsetFitControl(bytes, &control)) {
            error(
                FormatText("Fehler: Ini-Datei %s muss drei Zeilen mit Bezeichnung und Wert enthalten: Inputdatei, "
                           "Outputdatei und Anzahl der Stützpunkte.",
                           Utf8(iniPath).c_str()));
            return run;
        }

        // 2. The input file and the output file, both inside the folder.
        const std::string inputPath = platform::JoinPath(folder, control.inputName);
        if (!OffsetFitNameInFolder(control.inputName) || !ReadWholeFile(inputPath, &bytes)) {
            error(FormatText("Fehler: Inputdatei %s konnte nicht geoeffnet werden.", Utf8(inputPath).c_str()));
            return run;
        }
        const std::string outputPath = platform::JoinPath(folder, control.outputName);
        // The protocol replaces the output file: it must not be the input or the control file.
        const bool overwritesInput = SameFile(outputPath, inputPath) || SameFile(outputPath, iniPath);
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(
            OffsetFitNameInFolder(control.outputName) && !overwritesInput ? std::fopen(outputPath.c_str(), "wb") : nullptr,
            &std::fclose);
        if (overwritesInput) {
            error(FormatText("Fehler: Outputdatei %s ist die Input- oder Ini-Datei und wird nicht überschrieben.",
                             Utf8(outputPath).c_str()));
            return run;
        }
        if (!out) {
            error(FormatText("Fehler: Outputdatei %s konnte nicht geoeffnet werden.", Utf8(outputPath).c_str()));
            return run;
        }
        run.protocolPath = outputPath;
        std::string protocol;
        auto finish = [&] {
            const bool written = std::fwrite(protocol.data(), 1, protocol.size(), out.get()) == protocol.size();
            if (std::fclose(out.release()) != 0 || !written)
                error(FormatText("Fehler: Outputdatei %s konnte nicht vollständig geschrieben werden.",
                                 Utf8(outputPath).c_str()));
        };

        // 3. The head.
        protocol = FormatOffsetFitHead(control.inputName, control.outputName, control.count, FormatProtocolTime(now));

        // 4. The points; the control points are the first of them.
        OffsetFitPoints read = ParseOffsetFitPoints(bytes);
        bytes.clear();
        bytes.shrink_to_fit();
        if (read.status == OffsetFitPoints::Status::OutOfMemory) {
            protocol += Cp(kOutOfMemory);
            finish();
            run.boxes.push_back({"Info", kOutOfMemory, true});
            return run;
        }
        if (read.status == OffsetFitPoints::Status::BadLine) {
            finish();
            error(
                FormatText("Fehler: Zeile %d der Inputdatei %s enthält nicht Punktname und sechs Zahlen "
                           "(Rechtswert, Hochwert, ell. Höhe, Zeta, NN_soll, Gewicht).",
                           read.badLine, Utf8(inputPath).c_str()));
            return run;
        }
        const int controlCount = std::max(0, std::min(control.count, static_cast<int>(read.points.size())));
        if (controlCount == 0) {
            finish();
            run.boxes.push_back({"Info", "Stop - keine Daten.", false});
            return run;
        }

        // 5. The table of the points.
        protocol += FormatOffsetFitPoints(read.points, controlCount);

        // 6. The four fits; only the selected kind writes its part of the protocol.
        const int kind = g->offsetSurfaceKind;
        FitConstantOffset(read.points, controlCount, g, kind == kOffsetConstant, &protocol, &run.boxes);
        FitOffsetPlane(read.points, controlCount, g, kind == kOffsetPlane, &protocol, &run.boxes);
        FitOffsetSurface(read.points, controlCount, g, kind == kOffsetSurface, &protocol, &run.boxes);
        FitOffsetParaboloid(read.points, controlCount, g, kind == kOffsetParaboloid, &protocol, &run.boxes);

        // 7. Done.
        finish();
        run.boxes.push_back({"Info", "Ok: Berechnung durchgeführt.", false});
        run.computed = true;
    } catch (const std::bad_alloc&) {
        run.boxes.push_back({"Info", kOutOfMemory, true});
        run.computed = false;
    }
    return run;
}
