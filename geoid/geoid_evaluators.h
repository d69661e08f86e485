// One evaluator per geoid model: a WGS84 position to the undulation N [m] (the geoid's height above
// the WGS84 ellipsoid). Each binds its model to the data source, interpolation method, loading rule
// and longitude rule of the catalogue (geoid_catalogue.h).
//
// Contract: (lat, lon, N) with lat, lon in decimal degrees (radians where noted), N written with the
// undulation on success; true on success, false on failure. On failure N is left as the caller set it,
// or holds the evaluator's failure value (kNoUndulation for own and Trimble grids that are loaded but
// cannot interpolate the point; the database's no-data value x 0.001 for EGG97/GCG05). No evaluator
// shows a message of its own; the loaders do.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

struct GeoidSettings;

// The program's degree-to-radian factor for the evaluators that take radians (1/57.2957795128).
inline constexpr double kGeoidDegToRad = 0.017453292520029296;

bool GeoidUndulationEGM2008(double lat, double lon, double* N);
bool GeoidUndulationEGM96(double latRad, double lonRad, double* N);
// Codes 3 (EGG97) and 5 (GCG05): the database file at path, with the code's scaling and no-data value.
bool GeoidUndulationEGG97(const char* path, double lat, double lon, double* N, int modelCode);

bool GeoidUndulationSEAsia(double lat, double lon, double* N);
bool GeoidUndulationRAF98(double lat, double lon, double* N);
bool GeoidUndulationIGG2005(double lat, double lon, double* N);
bool GeoidUndulationNLGeo2004(double latRad, double lonRad, double* N);  // no model data: always false
bool GeoidUndulationDeMin(double latRad, double lonRad, double* N);      // no model data: always false
bool GeoidUndulationBSL95a(double lat, double lon, double* N);
bool GeoidUndulationGEOID96USA(double lat, double lon, double* N);
bool GeoidUndulationGEOID96Alaska(double lat, double lon, double* N);
bool GeoidUndulationGEOID96Hawaii(double lat, double lon, double* N);
bool GeoidUndulationMORGEO(double lat, double lon, double* N);
bool GeoidUndulationMEXICO97(double lat, double lon, double* N);
bool GeoidUndulationSWEN08RH2000(double lat, double lon, double* N);
bool GeoidUndulationSWEN08RH70(double lat, double lon, double* N);
bool GeoidUndulationGAR07(double lat, double lon, double* N);
bool GeoidUndulationAustria(double lat, double lon, double* N);
bool GeoidUndulationGGR99(double lat, double lon, double* N);
bool GeoidUndulationGEOID09USA(double lat, double lon, double* N);
bool GeoidUndulationGEOID09Alaska(double lat, double lon, double* N);
bool GeoidUndulationGEOID09Hawaii(double lat, double lon, double* N);
bool GeoidUndulationRAF09(double lat, double lon, double* N);
bool GeoidUndulationHBG03(double lat, double lon, double* N);
bool GeoidUndulationCR2005(double lat, double lon, double* N);

// Any own-grid model by code (4, 6, 7, 10..26); false for other codes.
bool GeoidUndulationOwnGrid(int code, double lat, double lon, double* N);

// Trimble grid k of GgfGridTable (code 27 + k); false for k outside the table.
bool GeoidUndulationTrimble(int k, double lat, double lon, double* N);

// Model data routines of codes 8 and 9 (radians; N, north-south and east-west deflection): both return
// 4, no model data, without touching their outputs.
int InterpolateNLGeo2004(double latRad, double lonRad, double* N, double* xi, double* eta);
int InterpolateDeMin(double latRad, double lonRad, double* N, double* xi, double* eta);

// Code 1000: the height reference surface of the outside library (dfhbf_library.h); false without
// calling it while the library is not ready (DfhbfReady), else true when its GetNFEMbyLatLongH returns 0.
bool GeoidUndulationDFHBF(double lat, double lon, double* N);

// The evaluator of a GeoidModelIndex code at a WGS84 position in degrees, as the height step calls it:
// radians for the codes that take them, the database path for 3 and 5, Trimble grid k = code - 27 only
// when k is below the number of grids found. Code 0 (no model) leaves N and returns true. A code that
// names no model of this run (a Trimble code beyond the grids found, any unknown code such as a
// damaged stored 77) leaves N and returns false: it gives no undulation, and a height without one is
// no height above the geoid.
bool EvaluateGeoidModel(int code, const char* databasePath, double latDeg, double lonDeg, double* N);

// What a model code needs before it can give an undulation, looked up without evaluating it (no
// loader's box): nothing missing, no model behind the code, a model without data (codes 8 and 9),
// its data file (path: the file, or the database path of EGG97 / GCG05) or the outside library
// (path: the library). A grid already held in memory counts as present. Code 0 misses nothing.
enum class GeoidDataMissing { Nothing, NoModel, NoModelData, File, Library };
struct GeoidDataCheck {
    GeoidDataMissing missing = GeoidDataMissing::Nothing;
    std::string path;
};
GeoidDataCheck CheckGeoidModelData(int code, const char* databasePath);
// The same for the model and database path a geoid record names.
GeoidDataCheck CheckGeoidModelData(const GeoidSettings& settings);

// The evaluator of one model code for a run of points: EvaluateGeoidModel's contract and results,
// with the model's data made ready once. The first Undulation call does what the first
// EvaluateGeoidModel call of the code would do to its data (the grid loaded by the model's loading
// rule, EGM96 loaded, a Trimble grid loaded; the loader's messages then), under a lock; every later
// call only reads those data (models read from disk per point, EGM2008 and the EGG97 / GCG05
// databases, open their files per call as before). The outside height reference surface library is
// called under a lock. So one object serves any number of threads at once, as long as nothing else
// loads or frees geoid grids meanwhile.
// An object lives for one computation or one file run: a model whose grid is read at every call
// reads it again with the next object.
class GeoidModelEvaluator {
public:
    GeoidModelEvaluator() = default;  // no model
    explicit GeoidModelEvaluator(const GeoidSettings& settings);

    int Model() const { return code_; }
    // As EvaluateGeoidModel(code, databasePath, latDeg, lonDeg, N).
    bool Undulation(double latDeg, double lonDeg, double* N) const;

private:
    void Prepare() const;

    int code_ = 0;
    std::string databasePath_;
    struct Once {
        std::once_flag prepared;
        std::mutex library;  // the outside library's calls
    };
    std::shared_ptr<Once> once_ = std::make_shared<Once>();
};
