#include "geoid/trimble_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "geodesy/gauss_kruger.h"
#include "geoid/geoid_settings.h"
#include "geoid/grid_cell.h"
#include "geoid/kzq_grid.h"
#include "platform/paths.h"

GgfGridTableRecord GgfGridTable = {};
GgfHeader TrimbleGridHeader = {};
float* TrimbleGridValues = nullptr;

namespace {

using namespace geoidgrid;  // the rules both grid formats share

constexpr const char* kGgfMagic = "TNL GRID FILE";
constexpr const char* kNorthFirstGrid = "New Zealand Geoid 2009";  // the one grid stored north to south
constexpr int kCompareRow = 9;  // row of the comparison file

int32_t gTrimbleRows = 0;
int32_t gTrimbleColumns = 0;

bool HasMagic(const GgfHeader& h) {
    return strnlen(h.magic, sizeof h.magic) < sizeof h.magic && std::strcmp(h.magic, kGgfMagic) == 0;
}

// East edge as the interpolation sees it: a grid across 180 deg has its east edge taken plus 360.
double WrappedLonMax(const GgfHeader& h) {
    return (h.lonMax < h.lonMin && h.lonMax <= 0) ? h.lonMax + 360.0 : h.lonMax;
}

// The interpolation indexes the values by the bounds and steps: they must give the header's counts.
bool HeaderFitsCounts(const GgfHeader& h) {
    if (!(std::isfinite(h.latMin) && std::isfinite(h.latMax) && std::isfinite(h.lonMin) && std::isfinite(h.lonMax)))
        return false;
    if (!UsableStep(h.latStep) || !UsableStep(h.lonStep)) return false;
    if (h.rows < 2 || h.columns < 2) return false;
    const double lonMax = WrappedLonMax(h);
    if (!(h.latMax > h.latMin && lonMax > h.lonMin)) return false;
    return CountFromSpan(h.latMax - h.latMin, h.latStep) == h.rows &&
           CountFromSpan(lonMax - h.lonMin, h.lonStep) == h.columns;
}

bool EndsWithGgf(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".ggf";
}

std::string TrimbleFolder() {
    return platform::JoinPath(platform::ProgramDir[0] ? platform::ProgramDir : "",
                              platform::ProgramDir[0] ? "Geoid\\Trimble" : "\\Geoid\\Trimble");
}

void WriteCompareFiles(const float* values, const float* fileRows, int32_t rows, int32_t columns) {
    if (std::FILE* f = std::fopen(platform::MapFixedWindowsPath(kGgfCompareFile).c_str(), "wt")) {
        if (rows >= kCompareRow + 1) {
            const float* a = values + static_cast<std::size_t>(kCompareRow) * columns;
            const float* b = fileRows + static_cast<std::size_t>(rows - 1 - kCompareRow) * columns;
            for (int32_t j = 0; j < columns; ++j) std::fprintf(f, "%.3f %.3f\n", a[j], b[j]);
        }
        std::fclose(f);
    }
    if (std::FILE* f = std::fopen(platform::MapFixedWindowsPath(kKzqCompareFile).c_str(), "wt")) std::fclose(f);
}

}  // namespace

void FreeTrimbleGridBuffer() {
    delete[] TrimbleGridValues;
    TrimbleGridValues = nullptr;
    gTrimbleRows = 0;
    gTrimbleColumns = 0;
    std::memset(GgfGridTable.loaded, 0, sizeof GgfGridTable.loaded);
}

bool ReadGgfHeader(const char* path, int32_t* count) {
    GgfHeader h;
    std::memset(&h, 0, sizeof h);
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    const std::size_t got = std::fread(&h, 1, kGgfHeaderBytes, f);
    std::fclose(f);
    const std::size_t pathLen = std::strlen(path);
    if (got == kGgfHeaderBytes && HasMagic(h) && *count >= 0 && *count < kGgfMaxGrids &&
        pathLen < sizeof GgfGridTable.paths[0]) {
        h.modelName[31] = '\0';
        GgfGridTable.headers[*count] = h;
        std::memcpy(GgfGridTable.paths[*count], path, pathLen + 1);
        ++*count;
    }
    return true;
}

int ScanGgfGeoidFiles(int32_t* count) {
    std::memset(GgfGridTable.loaded, 0, sizeof GgfGridTable.loaded);
    namespace fs = std::filesystem;
    const std::string folder = TrimbleFolder();
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return 0;
    // Entries matching *.ggf; sorted by name so that the codes 27 + k stay the same between runs.
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        if (EndsWithGgf(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    int looked = 0;
    for (const std::string& name : names) {
        const std::string path = platform::JoinPath(folder, name);
        std::error_code sec;
        if (fs::is_regular_file(path, sec)) ReadGgfHeader(path.c_str(), count);
        ++looked;
    }
    return looked;
}

void LoadTrimbleGrid(const char* path, uint8_t* loaded) {
    FreeGeoidGrids();
    *loaded = 0;

    std::FILE* f = std::fopen(path, "rb");
    if (!f) {
        ShowGeoidLoadError();
        return;
    }
    GgfHeader h;
    std::memset(&h, 0, sizeof h);
    const std::size_t got = std::fread(&h, 1, kGgfHeaderBytes, f);
    if (got != kGgfHeaderBytes || !HasMagic(h)) {
        std::fclose(f);
        ShowGeoidWrongFileError();
        return;
    }
    // bounds into [-180, 180] and [-90, 90] deg by whole turns, as the zone helpers take angles
    NormalizeLongitude(&h.lonMin);
    NormalizeLongitude(&h.lonMax);
    NormalizeLatitude(&h.latMin);
    NormalizeLatitude(&h.latMax);
    if (!HeaderFitsCounts(h)) {
        std::fclose(f);
        ShowGeoidWrongFileError();
        return;
    }
    const std::size_t n = static_cast<std::size_t>(h.rows) * static_cast<std::size_t>(h.columns);
    struct stat st;
    if (::fstat(fileno(f), &st) != 0 || static_cast<uint64_t>(st.st_size) < kGgfHeaderBytes + 4 * static_cast<uint64_t>(n)) {
        std::fclose(f);
        ShowGeoidLoadError();
        return;
    }
    float* fileRows = new (std::nothrow) float[n];
    float* values = new (std::nothrow) float[n];
    if (!fileRows || !values) {
        delete[] fileRows;
        delete[] values;
        std::fclose(f);
        ShowGeoidAllocError();
        return;
    }
    const std::size_t read = std::fread(fileRows, sizeof(float), n, f);
    std::fclose(f);
    if (read != n) {
        delete[] fileRows;
        delete[] values;
        ShowGeoidLoadError();
        return;
    }
    const std::size_t cols = static_cast<std::size_t>(h.columns);
    if (std::strncmp(h.modelName, kNorthFirstGrid, sizeof h.modelName) == 0) {
        std::memcpy(values, fileRows, n * sizeof(float));
    } else {
        for (int32_t k = 0; k < h.rows; ++k)
            std::memcpy(values + k * cols, fileRows + (h.rows - 1 - k) * cols, cols * sizeof(float));
    }
    WriteCompareFiles(values, fileRows, h.rows, h.columns);
    delete[] fileRows;

    TrimbleGridHeader = h;
    TrimbleGridValues = values;
    gTrimbleRows = h.rows;
    gTrimbleColumns = h.columns;
    *loaded = 1;
}

int InterpolateTrimbleBilinear(double latMin, double latMax, double lonMin, double lonMax, double latStep,
                               double lonStep, const float* values, int32_t rows, int32_t columns, double lat,
                               double lon, float* result) {
    if (lonMax < lonMin) {  // a grid across 180 deg
        if (lonMax <= 0) lonMax += 360.0;
        if (lon <= 0) lon += 360.0;
    }
    if (!(lat >= latMin && lat <= latMax && lon >= lonMin && lon <= lonMax)) return 1;
    if (!UsableStep(latStep) || !UsableStep(lonStep)) return 2;
    const int64_t cols = CountFromSpan(lonMax - lonMin, lonStep);
    if (!values || cols < 2 || cols != columns || rows < 2) return 1;
    // kGridOutside is 1 and kGridOk 0, the codes of this kernel
    return BilinearInCell(latMin, latMax, lonMin, lonMax, latStep, lonStep, rows, cols, lat, lon,
                          [&](int64_t row, int64_t col) { return values[row * cols + col]; }, result);
}

int InterpolateTrimbleGrid(double lat, double lon, double* N, int flag) {
    if (flag != 0) {
        *N = kNoUndulation;
        return -1;
    }
    if (!TrimbleGridValues) {
        *N = kNoUndulation;
        return kGridNotLoaded;
    }
    const GgfHeader& h = TrimbleGridHeader;
    float value = 0.0f;
    const int rc = InterpolateTrimbleBilinear(h.latMin, h.latMax, h.lonMin, h.lonMax, h.latStep, h.lonStep,
                                              TrimbleGridValues, gTrimbleRows, gTrimbleColumns, lat, lon, &value);
    if (rc != 0) {
        *N = kNoUndulation;
        return rc;
    }
    *N = static_cast<double>(value);
    return 0;
}
