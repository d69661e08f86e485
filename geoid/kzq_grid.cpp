#include "geoid/kzq_grid.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <sys/stat.h>

#include "geoid/geoid_settings.h"
#include "geoid/grid_cell.h"
#include "geoid/trimble_grid.h"
#include "platform/paths.h"
#include "platform/services.h"

static_assert(std::endian::native == std::endian::little, "grid files are read as little-endian bytes");

GeoidGridHeader GeoidGridHeaderBuffer = {};
uint16_t* GeoidGridValues = nullptr;
int32_t GeoidGridValueCount = 0;
uint8_t KzqLoadedFlags[kKzqModelCount] = {};

namespace {

using namespace geoidgrid;  // the rules both grid formats share

constexpr double kBiquadEdgeSteps = 1.9;  // biquadratic needs the point 1/1.9 step inside every edge

// The file that fills the value buffer, to skip re-reading it while it is unchanged on disk.
struct LoadedFile {
    bool valid = false;
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    struct timespec mtime = {};
};
LoadedFile gLoadedFile;

bool SameFile(const LoadedFile& lf, const std::string& path, const struct stat& st) {
    return lf.valid && lf.path == path && lf.dev == st.st_dev && lf.ino == st.st_ino && lf.size == st.st_size &&
           lf.mtime.tv_sec == st.st_mtim.tv_sec && lf.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

bool MagicEquals(const char (&field)[28], const char* magic) {
    const std::size_t n = strnlen(field, sizeof field);
    return n < sizeof field && std::strcmp(field, magic) == 0;
}

void ShowError(const char* de, const char* en) {
    platform::ShowMessage("Error", platform::Tr(de, en), platform::Icon::Error, platform::Buttons::Ok);
}

// The grid as the kernels see it.
struct Grid {
    double latMin, latMax, lonMin, lonMax, latStep, lonStep;
    int32_t valueOffset;
    double scaleDivisor;
    const uint16_t* values;
    int64_t count;
    int64_t cols;
    int64_t rowsHeld;  // rows that the buffer holds

    double Node(int64_t row, int64_t col) const {
        const int64_t raw = values[row * cols + col];
        return static_cast<double>(raw + valueOffset) / scaleDivisor;
    }
};

// Range and step tests shared by every kernel; fills g.cols and g.rowsHeld.
int CheckPoint(Grid& g, double lat, double lon) {
    if (!(lat >= g.latMin && lat <= g.latMax && lon >= g.lonMin && lon <= g.lonMax)) return kGridOutside;
    if (!UsableStep(g.latStep) || !UsableStep(g.lonStep)) return kGridBadStep;
    g.cols = CountFromSpan(g.lonMax - g.lonMin, g.lonStep);
    if (!g.values || g.cols < 2 || g.count < 2 * g.cols) return kGridOutside;
    g.rowsHeld = g.count / g.cols;
    return kGridOk;
}

Grid MakeGrid(double latMin, double latMax, double lonMin, double lonMax, double latStep, double lonStep,
              int32_t valueOffset, double scaleDivisor, const uint16_t* values, int64_t valueCount) {
    return Grid{latMin, latMax, lonMin, lonMax, latStep, lonStep, valueOffset, scaleDivisor, values, valueCount, 0, 0};
}

// 4 x 4 stencil around the cell (rows r-1..r+2, columns c-1..c+2); x, y the position inside the cell
// (eastwards, southwards). False when the stencil leaves the grid.
bool Stencil4(const Grid& g, double lat, double lon, double f[4][4], double* x, double* y) {
    const double py = (g.latMax - lat) / g.latStep;
    const double px = (lon - g.lonMin) / g.lonStep;
    const int64_t r = static_cast<int64_t>(std::trunc(py));
    const int64_t c = static_cast<int64_t>(std::trunc(px));
    int64_t rows = CountFromSpan(g.latMax - g.latMin, g.latStep);
    if (rows < 0 || rows > g.rowsHeld) rows = g.rowsHeld;
    if (r - 1 < 0 || r + 2 >= rows || c - 1 < 0 || c + 2 >= g.cols) return false;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) f[i][j] = g.Node(r - 1 + i, c - 1 + j);
    *x = px - static_cast<double>(c);
    *y = py - static_cast<double>(r);
    return true;
}

bool StencilInRange(const double f[4][4]) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (!NodeInRange(f[i][j])) return false;
    return true;
}

// The start of every 4 x 4 kernel: the point and steps checked, the stencil read (kGridFallback where
// it leaves the grid) and its nodes checked (kGridBadStep for a no-data node).
int ReadStencil4(Grid& g, double lat, double lon, double f[4][4], double* x, double* y) {
    if (int rc = CheckPoint(g, lat, lon)) return rc;
    if (!Stencil4(g, lat, lon, f, x, y)) return kGridFallback;
    if (!StencilInRange(f)) return kGridBadStep;
    return kGridOk;
}

// Weights of a separable 4-point kernel applied in both directions.
template <typename Weights>
float Separable4(const double f[4][4], double x, double y, Weights weights) {
    double wx[4], wy[4];
    weights(x, wx);
    weights(y, wy);
    double sum = 0.0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) sum += f[i][j] * wy[i] * wx[j];
    return static_cast<float>(sum);
}

}  // namespace

uint8_t* KzqLoadedFlag(int code) {
    // codes 4, 6, 7, 10..26 in this order
    if (code == 4) return &KzqLoadedFlags[0];
    if (code == 6) return &KzqLoadedFlags[1];
    if (code == 7) return &KzqLoadedFlags[2];
    if (code >= 10 && code <= 26) return &KzqLoadedFlags[code - 7];
    return nullptr;
}

void ShowGeoidLoadError() { ShowError("Fehler beim Laden der Geoid-Datenbank!", "Error when loading geoid database!"); }
void ShowGeoidWrongFileError() {
    ShowError("Fehler! Falsche Geoid-Datenbankdatei.", "Error! Wrong file for geoid database!");
}
void ShowGeoidAllocError() { ShowError("Fehler bei Speicherallokation!", "Error! Could not allocate memory!"); }
void ShowGeoidChecksumError() {
    ShowError("Fehler bei der Checksumme der Datenbankdatei!", "Error in checksum of database file!");
}

void FreeGeoidGridBuffer() {
    delete[] GeoidGridValues;
    GeoidGridValues = nullptr;
    GeoidGridValueCount = 0;
    gLoadedFile.valid = false;
    std::memset(KzqLoadedFlags, 0, sizeof KzqLoadedFlags);
}

void FreeGeoidGrids() {
    FreeGeoidGridBuffer();
    FreeTrimbleGridBuffer();
}

std::string GeoidGridPath(const char* fileName) {
    return platform::JoinPath(platform::ProgramDir[0] ? platform::ProgramDir : "",
                              std::string(platform::ProgramDir[0] ? "" : "\\") + "Geoid\\" + fileName);
}

bool LoadGeoidGrid(const char* fileName, uint8_t* loaded, const char* magic) {
    const std::string path = GeoidGridPath(fileName);
    struct stat st;
    const bool haveStat = ::stat(path.c_str(), &st) == 0;

    // The grid in memory is this file, unchanged since it was read and checked: use it as it is.
    if (haveStat && GeoidGridValues && SameFile(gLoadedFile, path, st) &&
        MagicEquals(GeoidGridHeaderBuffer.magic, magic)) {
        FreeTrimbleGridBuffer();
        std::memset(KzqLoadedFlags, 0, sizeof KzqLoadedFlags);
        *loaded = 1;
        return true;
    }

    FreeGeoidGrids();
    *loaded = 0;

    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        ShowGeoidLoadError();
        return true;
    }
    struct stat fst;
    const bool haveFstat = ::fstat(fileno(f), &fst) == 0;

    GeoidGridHeader h;
    std::memset(&h, 0, sizeof h);
    const std::size_t got = std::fread(&h, 1, sizeof h, f);
    GeoidGridHeaderBuffer = h;
    if (got != sizeof h || !MagicEquals(h.magic, magic)) {
        std::fclose(f);
        ShowGeoidWrongFileError();
        return true;
    }

    // The interpolation trusts these fields: refuse a header that cannot describe a grid of its values.
    const int64_t cols = (std::isfinite(h.lonMin) && std::isfinite(h.lonMax) && h.lonMax > h.lonMin &&
                          UsableStep(h.lonStep))
                             ? CountFromSpan(h.lonMax - h.lonMin, h.lonStep)
                             : -1;
    const int64_t rows = (std::isfinite(h.latMin) && std::isfinite(h.latMax) && h.latMax > h.latMin &&
                          UsableStep(h.latStep))
                             ? CountFromSpan(h.latMax - h.latMin, h.latStep)
                             : -1;
    const bool headerOk = h.valueCount > 0 && cols >= 2 && rows >= 2 &&
                          static_cast<double>(cols) * static_cast<double>(rows) <= static_cast<double>(h.valueCount) &&
                          std::isfinite(h.scaleDivisor) && h.scaleDivisor != 0.0;
    if (!headerOk) {
        std::fclose(f);
        ShowGeoidWrongFileError();
        return true;
    }
    // A file too short for its count is damaged: its sum cannot match.
    if (haveFstat && (fst.st_size - static_cast<off_t>(sizeof h)) / 2 < static_cast<off_t>(h.valueCount)) {
        std::fclose(f);
        ShowGeoidChecksumError();
        return true;
    }

    uint16_t* values = new (std::nothrow) uint16_t[static_cast<std::size_t>(h.valueCount)];
    if (!values) {
        std::fclose(f);
        ShowGeoidAllocError();
        return true;
    }
    const std::size_t n = std::fread(values, sizeof(uint16_t), static_cast<std::size_t>(h.valueCount), f);
    std::fclose(f);
    uint32_t sum = 0;  // 32 bits with wrap-around, as the file's checksum is formed
    for (std::size_t i = 0; i < n; ++i) sum += values[i];
    if (n != static_cast<std::size_t>(h.valueCount) || sum != static_cast<uint32_t>(h.checksum)) {
        delete[] values;
        ShowGeoidChecksumError();
        FreeGeoidGridBuffer();
        return true;
    }

    GeoidGridValues = values;
    GeoidGridValueCount = h.valueCount;
    if (haveFstat) {
        gLoadedFile.valid = true;
        gLoadedFile.path = path;
        gLoadedFile.dev = fst.st_dev;
        gLoadedFile.ino = fst.st_ino;
        gLoadedFile.size = fst.st_size;
        gLoadedFile.mtime = fst.st_mtim;
    }
    *loaded = 1;
    return true;
}

int InterpolateBilinear(double latMin, double latMax, double lonMin, double lonMax, double latStep, double lonStep,
                        int32_t valueOffset, double scaleDivisor, const uint16_t* values, int64_t valueCount,
                        double lat, double lon, float* result) {
    Grid g = MakeGrid(latMin, latMax, lonMin, lonMax, latStep, lonStep, valueOffset, scaleDivisor, values, valueCount);
    if (int rc = CheckPoint(g, lat, lon)) return rc;
    return BilinearInCell(latMin, latMax, lonMin, lonMax, latStep, lonStep, g.rowsHeld, g.cols, lat, lon,
                          [&](int64_t row, int64_t col) { return static_cast<float>(g.Node(row, col)); }, result);
}

int InterpolateBiquadratic(double latMin, double latMax, double lonMin, double lonMax, double latStep,
                           double lonStep, int32_t valueOffset, double scaleDivisor, const uint16_t* values,
                           int64_t valueCount, double lat, double lon, float* result) {
    Grid g = MakeGrid(latMin, latMax, lonMin, lonMax, latStep, lonStep, valueOffset, scaleDivisor, values, valueCount);
    if (int rc = CheckPoint(g, lat, lon)) return rc;
    if (lat < latMin + latStep / kBiquadEdgeSteps || lat > latMax - latStep / kBiquadEdgeSteps ||
        lon < lonMin + lonStep / kBiquadEdgeSteps || lon > lonMax - lonStep / kBiquadEdgeSteps)
        return kGridFallback;
    if (lat == latMin) lat += kEdgeNudgeDeg;
    if (lon == lonMax) lon -= kEdgeNudgeDeg;
    const int64_t e = static_cast<int64_t>(std::trunc((latMax - lat) / latStep));
    const double i = latStep - ((latMax - lat) - static_cast<double>(e) * latStep);  // height above row e + 1
    const int64_t gc = static_cast<int64_t>(std::trunc((lon - lonMin) / lonStep));
    const double hE = (lon - lonMin) - static_cast<double>(gc) * lonStep;  // distance east of column gc
    int64_t cr, cc;
    double v, w;
    if (i <= latStep / 2) {
        cr = e + 1;
        v = -i / latStep;
    } else {
        cr = e;
        v = (latStep - i) / latStep;
    }
    if (hE <= lonStep / 2) {
        cc = gc;
        w = hE / lonStep;
    } else {
        cc = gc + 1;
        w = -(lonStep - hE) / lonStep;
    }
    if (cr < 1 || cr + 1 >= g.rowsHeld || cc < 1 || cc + 1 >= g.cols) return kGridFallback;
    double f[3][3];
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            f[a][b] = g.Node(cr - 1 + a, cc - 1 + b);
            if (!NodeInRange(f[a][b])) return kGridBadStep;
        }
    const double lv[3] = {v * (v - 1) / 2, 1 - v * v, v * (v + 1) / 2};
    const double lw[3] = {w * (w - 1) / 2, 1 - w * w, w * (w + 1) / 2};
    double sum = 0.0;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) sum += f[a][b] * lv[a] * lw[b];
    *result = static_cast<float>(sum);
    return kGridOk;
}

int InterpolateBicubicLagrange(double latMin, double latMax, double lonMin, double lonMax, double latStep,
                               double lonStep, int32_t valueOffset, double scaleDivisor, const uint16_t* values,
                               int64_t valueCount, double lat, double lon, float* result) {
    Grid g = MakeGrid(latMin, latMax, lonMin, lonMax, latStep, lonStep, valueOffset, scaleDivisor, values, valueCount);
    double f[4][4], x, y;
    if (int rc = ReadStencil4(g, lat, lon, f, &x, &y)) return rc;
    // cubic Lagrange polynomials through the nodes at -1, 0, 1, 2
    *result = Separable4(f, x, y, [](double t, double* wt) {
        wt[0] = -t * (t - 1) * (t - 2) / 6;
        wt[1] = (t + 1) * (t - 1) * (t - 2) / 2;
        wt[2] = -(t + 1) * t * (t - 2) / 2;
        wt[3] = (t + 1) * t * (t - 1) / 6;
    });
    return kGridOk;
}

int InterpolateBicubic(double latMin, double latMax, double lonMin, double lonMax, double latStep, double lonStep,
                       int32_t valueOffset, double scaleDivisor, const uint16_t* values, int64_t valueCount,
                       double lat, double lon, float* result) {
    Grid g = MakeGrid(latMin, latMax, lonMin, lonMax, latStep, lonStep, valueOffset, scaleDivisor, values, valueCount);
    double f[4][4], x, y;
    if (int rc = ReadStencil4(g, lat, lon, f, &x, &y)) return rc;
    // Corner values, first derivatives by central differences and cross derivatives of the inner cell
    // (corners f[1][1], f[1][2], f[2][1], f[2][2]; first index southwards, second eastwards).
    double p[2][2], px[2][2], py[2][2], pxy[2][2];
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b) {
            const int r = a + 1, c = b + 1;
            p[a][b] = f[r][c];
            px[a][b] = (f[r][c + 1] - f[r][c - 1]) / 2;
            py[a][b] = (f[r + 1][c] - f[r - 1][c]) / 2;
            pxy[a][b] = (f[r + 1][c + 1] - f[r + 1][c - 1] - f[r - 1][c + 1] + f[r - 1][c - 1]) / 4;
        }
    // The standard bicubic coefficients alpha = M * F * M^T, with F the 4 x 4 block of values and
    // derivatives and M the cubic Hermite matrix.
    const double m[4][4] = {{1, 0, 0, 0}, {0, 0, 1, 0}, {-3, 3, -2, -1}, {2, -2, 1, 1}};
    const double fm[4][4] = {{p[0][0], p[0][1], px[0][0], px[0][1]},
                             {p[1][0], p[1][1], px[1][0], px[1][1]},
                             {py[0][0], py[0][1], pxy[0][0], pxy[0][1]},
                             {py[1][0], py[1][1], pxy[1][0], pxy[1][1]}};
    double tmp[4][4] = {}, alpha[4][4] = {};
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b)
            for (int k = 0; k < 4; ++k) tmp[a][b] += m[a][k] * fm[k][b];
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b)
            for (int k = 0; k < 4; ++k) alpha[a][b] += tmp[a][k] * m[b][k];
    double sum = 0.0, yp = 1.0;
    for (int a = 0; a < 4; ++a, yp *= y) {
        double xp = 1.0;
        for (int b = 0; b < 4; ++b, xp *= x) sum += alpha[a][b] * yp * xp;
    }
    *result = static_cast<float>(sum);
    return kGridOk;
}

int InterpolateCubicConvolution(double latMin, double latMax, double lonMin, double lonMax, double latStep,
                                double lonStep, int32_t valueOffset, double scaleDivisor, const uint16_t* values,
                                int64_t valueCount, double lat, double lon, float* result) {
    Grid g = MakeGrid(latMin, latMax, lonMin, lonMax, latStep, lonStep, valueOffset, scaleDivisor, values, valueCount);
    double f[4][4], x, y;
    if (int rc = ReadStencil4(g, lat, lon, f, &x, &y)) return rc;
    *result = Separable4(f, x, y, [](double t, double* wt) {
        wt[0] = -0.5 * t + t * t - 0.5 * t * t * t;
        wt[1] = 1 - 2.5 * t * t + 1.5 * t * t * t;
        wt[2] = 0.5 * t + 2 * t * t - 1.5 * t * t * t;
        wt[3] = -0.5 * t * t + 0.5 * t * t * t;
    });
    return kGridOk;
}

int InterpolateGeoidGrid(double lat, double lon, double* N, int method) {
    const GeoidGridHeader& h = GeoidGridHeaderBuffer;
    if (!GeoidGridValues) {
        *N = kNoUndulation;
        return kGridNotLoaded;
    }
    using Kernel = int (*)(double, double, double, double, double, double, int32_t, double, const uint16_t*, int64_t,
                           double, double, float*);
    Kernel kernel = InterpolateBilinear;
    switch (method) {
    case 1: kernel = InterpolateBiquadratic; break;
    case 2: kernel = InterpolateBicubicLagrange; break;
    case 3: kernel = InterpolateBicubic; break;
    case 4: kernel = InterpolateCubicConvolution; break;
    default: break;
    }
    float value = 0.0f;
    int rc = kernel(h.latMin, h.latMax, h.lonMin, h.lonMax, h.latStep, h.lonStep, h.valueOffset, h.scaleDivisor,
                    GeoidGridValues, GeoidGridValueCount, lat, lon, &value);
    if (rc == kGridFallback && kernel != InterpolateBilinear)
        rc = InterpolateBilinear(h.latMin, h.latMax, h.lonMin, h.lonMax, h.latStep, h.lonStep, h.valueOffset,
                                 h.scaleDivisor, GeoidGridValues, GeoidGridValueCount, lat, lon, &value);
    if (rc != kGridOk) {
        *N = kNoUndulation;
        return rc;
    }
    *N = static_cast<double>(value);
    return kGridOk;
}
