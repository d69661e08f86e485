#include "geoid/geoid_evaluators.h"

#include <sys/stat.h>

#include <cstring>

#include "geoid/dfhbf_library.h"
#include "geoid/egm_grids.h"
#include "geoid/geoid_catalogue.h"
#include "geoid/geoid_database.h"
#include "geoid/geoid_settings.h"
#include "geoid/kzq_grid.h"
#include "geoid/trimble_grid.h"
#include "platform/paths.h"


namespace {

constexpr int kNoModelData = 4;

// The longitude as an own grid's rule takes it.
double OwnGridLongitude(GeoidLongitudeRule rule, double lonDeg) {
    switch (rule) {
    case GeoidLongitudeRule::MinusAbove172: return lonDeg >= 172.0 ? lonDeg - 360.0 : lonDeg;
    case GeoidLongitudeRule::PlusNegative: return lonDeg < 0.0 ? lonDeg + 360.0 : lonDeg;
    default: return lonDeg;
    }
}

bool IsTrimbleCode(int code) { return code >= kGeoidFirstTrimbleCode && code < kGeoidFirstTrimbleCode + kGgfMaxGrids; }

// A Trimble code whose grid was found at start: its index k, else -1.
int TrimbleIndex(int code) {
    if (!IsTrimbleCode(code)) return -1;
    const int k = code - kGeoidFirstTrimbleCode;
    return k < GgfGridTable.count ? k : -1;
}

}  // namespace

bool GeoidUndulationOwnGrid(int code, double lat, double lon, double* N) {
    const GeoidModelEntry* e = FindGeoidModel(code);
    uint8_t* loaded = KzqLoadedFlag(code);
    if (!e || e->kind != GeoidEvaluatorKind::OwnGrid || !loaded) return false;
    lon = OwnGridLongitude(e->longitudeRule, lon);
    if (e->loading == GeoidLoading::EveryCall || !*loaded) LoadGeoidGrid(e->file, loaded, e->magic);
    if (!*loaded) return false;
    return InterpolateGeoidGrid(lat, lon, N, e->method) == 0;
}

bool GeoidUndulationEGM2008(double lat, double lon, double* N) {
    double n, xi, eta;
    if (ReadEGM2008(lat, lon, &n, &xi, &eta) != 0) return false;
    *N = n;
    return true;
}

bool GeoidUndulationEGM96(double latRad, double lonRad, double* N) {
    if (LoadEGM96(platform::ProgramDir) != kEgm96Ok) return false;
    return InterpolateEGM96(latRad, lonRad, N) == 0;
}

bool GeoidUndulationEGG97(const char* path, double lat, double lon, double* N, int modelCode) {
    double xi, eta;
    int window = 2;
    return GeoidFromDatabase(lat, lon, path, N, &xi, &eta, &window, modelCode) == kDbOk;
}

bool GeoidUndulationSEAsia(double lat, double lon, double* N) { return GeoidUndulationOwnGrid(4, lat, lon, N); }
bool GeoidUndulationRAF98(double lat, double lon, double* N) { return GeoidUndulationOwnGrid(6, lat, lon, N); }
bool GeoidUndulationIGG2005(double lat, double lon, double* N) { return GeoidUndulationOwnGrid(7, lat, lon, N); }
bool GeoidUndulationBSL95a(double lat, double lon, double* N) { return GeoidUndulationOwnGrid(10, lat, lon, N); }
bool GeoidUndulationGEOID96USA(double lat, double lon, double* N) { return GeoidUndulationOwnGrid(11, lat, lon, N); }
bool GeoidUndulationGEOID96Alaska(double lat, double lon, double* N) {
    return GeoidUndulationOwnGrid(12, lat, lon, N);
}
bool GeoidUndulationGEOID96Hawaii(double lat, double lon, double* N) {
    return GeoidUndulationOwnGrid(13, lat, lon, N);
}
bool GeoidUndulationMORGEO(double lat, double lon, double* N) { return GeoidUndulationOwnGrid(14, lat, lon, N); }
bool GeoidUndulationMEXICO97(double lat, double lon, double* N) { return GeoidUndulationOwnGrid(15, lat, lon, N); }
bool GeoidUndulationSWEN08RH2000(double lat, double lon, double* N) {
    return GeoidUndulationOwnGrid(16, lat, lon, N);
}
bool GeoidUndulationSWEN08RH70(double lat, double lon, double* N) { return GeoidUndulationOwnGrid(17, lat, lon, N); }
bool GeoidUndulationGAR07(double lat, double lon, double* N) { return GeoidUndulationOwnGrid(18, lat, lon, N); }
bool GeoidUndulationAustria(double lat, double lon, double* N) { return GeoidUndulationOwnGrid(19, lat, lon, N); }
bool GeoidUndulationGGR99(double lat, double lon, double* N) { return GeoidUndulationOwnGrid(20, lat, lon, N); }
bool GeoidUndulationGEOID09USA(double lat, double lon, double* N) { return GeoidUndulationOwnGrid(21, lat, lon, N); }
bool GeoidUndulationGEOID09Alaska(double lat, double lon, double* N) {
    return GeoidUndulationOwnGrid(22, lat, lon, N);
}
bool GeoidUndulationGEOID09Hawaii(double lat, double lon, double* N) {
    return GeoidUndulationOwnGrid(23, lat, lon, N);
}
bool GeoidUndulationRAF09(double lat, double lon, double* N) { return GeoidUndulationOwnGrid(24, lat, lon, N); }
bool GeoidUndulationHBG03(double lat, double lon, double* N) { return GeoidUndulationOwnGrid(25, lat, lon, N); }
bool GeoidUndulationCR2005(double lat, double lon, double* N) { return GeoidUndulationOwnGrid(26, lat, lon, N); }

int InterpolateNLGeo2004(double, double, double*, double*, double*) { return kNoModelData; }
int InterpolateDeMin(double, double, double*, double*, double*) { return kNoModelData; }

bool GeoidUndulationNLGeo2004(double latRad, double lonRad, double* N) {
    double xi = 0.0, eta = 0.0;
    return InterpolateNLGeo2004(latRad, lonRad, N, &xi, &eta) == 0;
}
bool GeoidUndulationDeMin(double latRad, double lonRad, double* N) {
    double xi = 0.0, eta = 0.0;
    return InterpolateDeMin(latRad, lonRad, N, &xi, &eta) == 0;
}

bool GeoidUndulationTrimble(int k, double lat, double lon, double* N) {
    if (k < 0 || k >= GgfGridTable.count || k >= kGgfMaxGrids) return false;
    if (!GgfGridTable.loaded[k]) LoadTrimbleGrid(GgfGridTable.paths[k], &GgfGridTable.loaded[k]);
    if (!GgfGridTable.loaded[k]) return false;
    return InterpolateTrimbleGrid(lat, lon, N, 0) == 0;
}

bool GeoidUndulationDFHBF(double lat, double lon, double* N) {
    if (!DfhbfReady || !DfhbfGetNFEMbyLatLongH) return false;
    double r1 = 0.0, r2 = 0.0, r3 = 0.0;
    return DfhbfGetNFEMbyLatLongH(lat, lon, 0.0, 0.0, N, &r1, &r2, &r3) == 0;
}

bool EvaluateGeoidModel(int code, const char* databasePath, double latDeg, double lonDeg, double* N) {
    if (IsTrimbleCode(code)) {
        const int k = TrimbleIndex(code);
        return k >= 0 && GeoidUndulationTrimble(k, latDeg, lonDeg, N);
    }
    const GeoidModelEntry* e = FindGeoidModel(code);
    if (!e) return false;  // no model behind the code
    switch (e->kind) {
    case GeoidEvaluatorKind::None: return true;
    case GeoidEvaluatorKind::EGM2008: return GeoidUndulationEGM2008(latDeg, lonDeg, N);
    case GeoidEvaluatorKind::EGM96:
        return GeoidUndulationEGM96(latDeg * kGeoidDegToRad, lonDeg * kGeoidDegToRad, N);
    case GeoidEvaluatorKind::Database: return GeoidUndulationEGG97(databasePath, latDeg, lonDeg, N, code);
    case GeoidEvaluatorKind::OwnGrid: return GeoidUndulationOwnGrid(code, latDeg, lonDeg, N);
    case GeoidEvaluatorKind::NoData:
        return code == 8 ? GeoidUndulationNLGeo2004(latDeg * kGeoidDegToRad, lonDeg * kGeoidDegToRad, N)
                         : GeoidUndulationDeMin(latDeg * kGeoidDegToRad, lonDeg * kGeoidDegToRad, N);
    case GeoidEvaluatorKind::Dfhbf: return GeoidUndulationDFHBF(latDeg, lonDeg, N);
    case GeoidEvaluatorKind::Trimble: return false;
    }
    return false;
}

namespace {

bool IsFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

GeoidDataCheck FileCheck(const std::string& path) {
    if (IsFile(path)) return {};
    return {GeoidDataMissing::File, path};
}

}  // namespace

GeoidDataCheck CheckGeoidModelData(int code, const char* databasePath) {
    if (code == 0) return {};
    if (IsTrimbleCode(code)) {
        const int k = TrimbleIndex(code);
        if (k < 0) return {GeoidDataMissing::NoModel, {}};
        if (GgfGridTable.loaded[k]) return {};
        const char* path = GgfGridTable.paths[k];
        return FileCheck(std::string(path, ::strnlen(path, sizeof GgfGridTable.paths[k])));
    }
    const GeoidModelEntry* e = FindGeoidModel(code);
    if (!e) return {GeoidDataMissing::NoModel, {}};
    switch (e->kind) {
    case GeoidEvaluatorKind::None: return {};
    case GeoidEvaluatorKind::EGM2008: return FileCheck(platform::JoinPath(platform::ProgramDir, kEgm2008File));
    case GeoidEvaluatorKind::EGM96:
        if (EGM96Loaded) return {};
        return FileCheck(platform::JoinPath(platform::ProgramDir, kEgm96File));
    case GeoidEvaluatorKind::Database: return FileCheck(databasePath ? databasePath : "");
    case GeoidEvaluatorKind::OwnGrid: {
        const uint8_t* loaded = KzqLoadedFlag(code);
        if (loaded && *loaded && e->loading == GeoidLoading::Once) return {};
        return FileCheck(GeoidGridPath(e->file));
    }
    case GeoidEvaluatorKind::NoData: return {GeoidDataMissing::NoModelData, {}};
    case GeoidEvaluatorKind::Dfhbf:
        if (DfhbfReady || IsFile(DfhbfLibraryPath())) return {};
        return {GeoidDataMissing::Library, DfhbfLibraryPath()};
    case GeoidEvaluatorKind::Trimble: return {GeoidDataMissing::NoModel, {}};
    }
    return {GeoidDataMissing::NoModel, {}};
}

GeoidDataCheck CheckGeoidModelData(const GeoidSettings& settings) {
    return CheckGeoidModelData(settings.model, GeoidDatabasePath(settings).c_str());
}

// ---- prepared for a run --------------------------------------------------------------------------

GeoidModelEvaluator::GeoidModelEvaluator(const GeoidSettings& settings)
    : code_(settings.model), databasePath_(GeoidDatabasePath(settings)) {}

// The data part of the code's first evaluation.
void GeoidModelEvaluator::Prepare() const {
    std::call_once(once_->prepared, [this] {
        const int k = TrimbleIndex(code_);
        if (k >= 0) {
            if (!GgfGridTable.loaded[k]) LoadTrimbleGrid(GgfGridTable.paths[k], &GgfGridTable.loaded[k]);
            return;
        }
        const GeoidModelEntry* e = FindGeoidModel(code_);
        if (!e) return;
        if (e->kind == GeoidEvaluatorKind::EGM96) {
            LoadEGM96(platform::ProgramDir);
        } else if (e->kind == GeoidEvaluatorKind::OwnGrid) {
            uint8_t* loaded = KzqLoadedFlag(code_);
            if (loaded && (e->loading == GeoidLoading::EveryCall || !*loaded)) LoadGeoidGrid(e->file, loaded, e->magic);
        }
    });
}

bool GeoidModelEvaluator::Undulation(double latDeg, double lonDeg, double* N) const {
    if (IsTrimbleCode(code_)) {
        const int k = TrimbleIndex(code_);
        if (k < 0) return false;  // no grid behind the code
        Prepare();
        if (!GgfGridTable.loaded[k]) return false;
        return InterpolateTrimbleGrid(latDeg, lonDeg, N, 0) == 0;
    }
    const GeoidModelEntry* e = FindGeoidModel(code_);
    if (!e) return false;  // no model behind the code
    switch (e->kind) {
    case GeoidEvaluatorKind::EGM96:
        Prepare();
        if (!EGM96Loaded) return false;
        return InterpolateEGM96(latDeg * kGeoidDegToRad, lonDeg * kGeoidDegToRad, N) == 0;
    case GeoidEvaluatorKind::OwnGrid: {
        uint8_t* loaded = KzqLoadedFlag(code_);
        if (!loaded) return false;
        lonDeg = OwnGridLongitude(e->longitudeRule, lonDeg);
        Prepare();
        if (!*loaded) return false;
        return InterpolateGeoidGrid(latDeg, lonDeg, N, e->method) == 0;
    }
    case GeoidEvaluatorKind::Dfhbf: {
        const std::lock_guard<std::mutex> lock(once_->library);
        return GeoidUndulationDFHBF(latDeg, lonDeg, N);
    }
    default: return EvaluateGeoidModel(code_, databasePath_.c_str(), latDeg, lonDeg, N);
    }
}
