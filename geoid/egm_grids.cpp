#include "geoid/egm_grids.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/paths.h"
#include "platform/services.h"

static_assert(std::endian::native == std::endian::little, "grid files are read as little-endian bytes");

uint8_t EGM96Loaded = 0;

namespace {

std::vector<float> gEgm96;  // 721 x 1441 undulations [m], row 0 at 90 deg, column 0 at 0 deg

constexpr long double kInvPiL = 0.318309886183790671537767526745028724L;
constexpr double kHalfPiBound = 1.5707963268;  // the program's rounded pi/2 and pi as range bounds
constexpr double kPiBound = 3.1415926536;
constexpr double kTwoPiBound = 6.2831853072;
// Radians converted from exactly +-90, -180 or 360 deg with the program's factor 1/57.2957795128 lie a
// few 1e-12 beyond the rounded bounds; they are accepted as the edge they mean.
constexpr double kEdgeSlackRad = 1e-9;
constexpr double kMaxNodeAbsM = 1000.0;
constexpr double kEdgeNudgeDeg = 1e-10;
constexpr double kEgm2008StepDeg = 1.0 / 6.0;
constexpr double kRho = 0.01745329251994332;  // degree to radian, for the deflections
constexpr double kMeanRadiusM = 6371000.0;

// Numbers one after another as "%f" reads them: white space, an optional sign, a decimal number.
class NumberReader {
public:
    explicit NumberReader(const std::string& text) : p_(text.data()), end_(text.data() + text.size()) {}
    bool Next(float* v) {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r' || *p_ == '\f' || *p_ == '\v'))
            ++p_;
        if (p_ >= end_) return false;
        const char* s = p_;
        if (*s == '+') ++s;
        auto [ptr, ec] = std::from_chars(s, end_, *v, std::chars_format::general);
        if (ec != std::errc() || !std::isfinite(*v)) return false;
        p_ = ptr;
        return true;
    }

private:
    const char* p_;
    const char* end_;
};

// The published grid is about 10 MB of text; numbers beyond the grid's count are never read, so the
// reading stops after this much and a foreign huge file cannot exhaust the memory.
constexpr std::size_t kMaxEgm96TextBytes = 64u << 20;

bool ReadFileHead(std::FILE* f, std::string* text) {
    char buf[1 << 16];
    std::size_t n;
    while (text->size() < kMaxEgm96TextBytes && (n = std::fread(buf, 1, sizeof buf, f)) > 0) text->append(buf, n);
    return !std::ferror(f);
}

void Notice(const char* de, const char* en) {
    platform::ShowMessage(platform::Tr("Hinweis", "Info"), platform::Tr(de, en), platform::Icon::Information,
                          platform::Buttons::Ok);
}

bool InNodeRange(float v) { return v >= -kMaxNodeAbsM && v <= kMaxNodeAbsM; }  // false for NaN

// The EGM96 file that failed to load, remembered while it is unchanged on disk (same path, device,
// inode, size, modification and change time): a damaged grid is neither read again nor announced
// again for every point, and its damage is reported once.
struct FailedFile {
    bool valid = false;
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    struct timespec mtime = {}, ctime = {};
};
FailedFile gEgm96Failed;

bool SameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool IsFailedFile(const std::string& path) {
    struct stat st;
    const FailedFile& ff = gEgm96Failed;
    return ff.valid && ::stat(path.c_str(), &st) == 0 && ff.path == path && ff.dev == st.st_dev &&
           ff.ino == st.st_ino && ff.size == st.st_size && SameTime(ff.mtime, st.st_mtim) &&
           SameTime(ff.ctime, st.st_ctim);
}

// Remembers the file as failed (when its identity is known) and returns the bad-file code.
int Failed(const std::string& path, const struct stat* st) {
    gEgm96Failed.valid = st != nullptr;
    if (st) {
        gEgm96Failed.path = path;
        gEgm96Failed.dev = st->st_dev;
        gEgm96Failed.ino = st->st_ino;
        gEgm96Failed.size = st->st_size;
        gEgm96Failed.mtime = st->st_mtim;
        gEgm96Failed.ctime = st->st_ctim;
    }
    return kEgm96BadFile;
}

// The grid ended before all its values: the file is damaged (cut off, or a value that is not a number).
void ShowDamagedEgm96(const std::string& path, int valuesRead) {
    char text[1400];
    std::snprintf(text, sizeof text,
                  platform::Tr("Fehler! Die EGM96-Datei ist beschädigt:\n%s\n%d von %d Werten gelesen.",
                               "Error! The EGM96 file is damaged:\n%s\n%d of %d values read."),
                  path.c_str(), valuesRead, kEgm96Values);
    platform::ShowMessage("Error", text, platform::Icon::Error, platform::Buttons::Ok);
}

}  // namespace

void ResetEGM96() {
    std::vector<float>().swap(gEgm96);
    EGM96Loaded = 0;
    gEgm96Failed = FailedFile{};
}

int LoadEGM96(const char* programDir) {
    if (EGM96Loaded) return kEgm96Ok;
    if (!programDir) return kEgm96BadFile;
    const std::string path = platform::JoinPath(programDir, kEgm96File);
    // A file that failed before and has not changed since fails again, without a word.
    if (IsFailedFile(path)) return kEgm96BadFile;
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return kEgm96NoFile;
    struct stat st;
    const struct stat* identity = ::fstat(fileno(f), &st) == 0 ? &st : nullptr;
    std::string text;
    const bool readOk = ReadFileHead(f, &text);
    std::fclose(f);
    if (!readOk) return Failed(path, identity);

    NumberReader reader(text);
    static constexpr float kHeader[6] = {-90.0f, 90.0f, 0.0f, 360.0f, 0.25f, 0.25f};
    for (float expected : kHeader) {
        float v;
        if (!reader.Next(&v) || v != expected) return Failed(path, identity);
    }

    Notice("EGM96-Geoidmodell ist noch nicht initialisiert. Dies kann einige Sekunden dauern.\nJetzt bitte weiter "
           "mit ok.",
           "EGM96-Geoidmodel not initialized yet. This may take some time, so please wait.\nGo on now with ok.");
    platform::Current().cursor->Hourglass();
    std::vector<float> grid(kEgm96Values);
    int n = 0;
    while (n < kEgm96Values && reader.Next(&grid[n])) ++n;
    if (n < kEgm96Values) {
        platform::Current().cursor->Restore();
        ShowDamagedEgm96(path, n);
        return Failed(path, identity);
    }
    gEgm96.swap(grid);
    EGM96Loaded = 1;
    gEgm96Failed = FailedFile{};
    Notice("EGM96-Daten sind geladen.", "EGM96-Data loaded.");
    platform::Current().cursor->Restore();
    return kEgm96Ok;
}

int InterpolateEGM96(double latRad, double lonRad, double* N) {
    if (!EGM96Loaded || gEgm96.size() != static_cast<std::size_t>(kEgm96Values)) return 4;
    int rc = 0;
    if (!(latRad >= -kHalfPiBound - kEdgeSlackRad && latRad <= kHalfPiBound + kEdgeSlackRad)) rc += 8;
    if (!(lonRad >= -kPiBound - kEdgeSlackRad && lonRad <= kTwoPiBound + kEdgeSlackRad)) rc += 16;
    if (rc) return rc;

    double lonDeg = static_cast<double>(lonRad * 180.0L * kInvPiL);
    double latDeg = static_cast<double>(latRad * 180.0L * kInvPiL);
    latDeg = std::fmin(90.0, std::fmax(-90.0, latDeg));
    const double x = lonDeg >= 0 ? 4.0 * lonDeg : 4.0 * (lonDeg + 360.0);
    const double y = 4.0 * (90.0 - latDeg);
    // The cell's north-west node; the last column and row use the cell before them, and the clamps keep
    // a point on an edge (or rounded just past it) inside the grid.
    int c0 = static_cast<int>(std::floor(x));
    int r0 = static_cast<int>(std::floor(y));
    c0 = std::min(std::max(c0, 0), kEgm96Columns - 2);
    r0 = std::min(std::max(r0, 0), kEgm96Rows - 2);
    const double f = std::fmin(1.0, std::fmax(0.0, x - c0));
    const double g = std::fmin(1.0, std::fmax(0.0, y - r0));
    const float* v = gEgm96.data();
    const int i = r0 * kEgm96Columns + c0;
    // in double precision throughout: the float nodes are exact, their differences need not be in float
    const double a = v[i], b = v[i + 1], c = v[i + kEgm96Columns], d = v[i + kEgm96Columns + 1];
    const double upper = a + (b - a) * f;
    const double lower = c + f * (d - c);
    *N = upper + (lower - upper) * g;
    return 0;
}

int ReadEGM2008(double lat, double lon, double* N, double* xi, double* eta) {
    const std::string path = platform::JoinPath(platform::ProgramDir, kEgm2008File);
    if (lon < 0) lon += 360.0;
    if (!(lat >= -90.0 && lat <= 90.0 && lon >= 0.0 && lon <= 360.0)) return 1;
    if (lat == -90.0) lat += kEdgeNudgeDeg;
    if (lon == 360.0) lon -= kEdgeNudgeDeg;
    int row = static_cast<int>(std::trunc((90.0 - lat) / kEgm2008StepDeg)) + 1;  // node row south of the point
    int col = static_cast<int>(std::trunc(lon / kEgm2008StepDeg));
    row = std::min(std::max(row, 1), kEgm2008Rows - 1);
    col = std::min(std::max(col, 0), kEgm2008Columns - 1);

    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        char text[1200];
        std::snprintf(text, sizeof text, "\nGeoidfile \"%s\" could not be opened!\n", path.c_str());
        platform::ShowMessage("Info", text, platform::Icon::None, platform::Buttons::Ok);
        return 2;
    }
    struct stat st;
    const long long need = 4LL * kEgm2008Rows * kEgm2008RecordWords;
    if (::fstat(fileno(f), &st) != 0 || st.st_size < need) {
        std::fclose(f);
        return 2;
    }
    auto node = [&](int r, int c, float* out) {
        const long offset = 4L * (static_cast<long>(r) * kEgm2008RecordWords + c + 1);
        return std::fseek(f, offset, SEEK_SET) == 0 && std::fread(out, 4, 1, f) == 1;
    };
    const int east = col == kEgm2008Columns - 1 ? 0 : col + 1;  // 359 deg 50' has 0 deg as east neighbour
    float sw, se, nw, ne;
    const bool ok = node(row, col, &sw) && node(row, east, &se) && node(row - 1, col, &nw) && node(row - 1, east, &ne);
    std::fclose(f);
    if (!ok) return 2;
    if (!InNodeRange(sw) || !InNodeRange(se) || !InNodeRange(nw) || !InNodeRange(ne)) return 1;

    const double t = (lat - (90.0 - row / 6.0)) / kEgm2008StepDeg;
    const double u = (lon - col / 6.0) / kEgm2008StepDeg;
    const double twist = static_cast<double>(sw) - se - nw + ne;
    *N = sw + (static_cast<double>(nw) - sw) * t + (static_cast<double>(se) - sw) * u + twist * t * u;
    // slopes in metres per grid step
    const double dNorth = (static_cast<double>(nw) - sw) + twist * u;
    const double dEast = (static_cast<double>(se) - sw) + twist * t;
    const double k = -3.6 / kRho / kRho / kMeanRadiusM;
    *xi = 1000.0 * dNorth * k / kEgm2008StepDeg;
    *eta = 1000.0 * dEast * k / kEgm2008StepDeg / std::cos(lat * kRho);
    return 0;
}
