// Geoid grids of the program's own binary format (.kzq in the Geoid folder of the program directory):
// a 108-byte header and unsigned 16-bit node values, rows from north to south, each row from west to
// east; the undulation of a node is (raw + value offset) / scale divisor [m].
//
// One grid is in memory at a time, shared by all models: loading a grid (own or Trimble) first frees
// whatever is held. Each own-format model has a loaded flag, set only while its grid fills the buffer.
//
// Interpolation: bilinear (method 0) or biquadratic, the tensor product of the quadratic Lagrange
// polynomials through the 3 x 3 nodes around the nearest node (method 1), which falls back to
// bilinear within 1/1.9 of a step of the grid's edge. Methods 2 to 4 (bicubic Lagrange, bicubic with
// central-difference derivatives, cubic convolution) exist but no model selects them. The result is
// rounded to single precision. A failing interpolation gives kNoUndulation.
//
// The loader validates the header (counts, steps, bounds, divisor) and the data (length, checksum)
// before anything is interpolated; a refused file leaves the model unloaded. A grid that is asked for
// again while it is in memory and unchanged on disk is not read a second time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#pragma pack(push, 1)
struct GeoidGridHeader {
    char magic[28];        // zero-terminated model text, e.g. "Brelmond-RAF98Binary"
    int32_t valueCount;    // number of uint16 values after the header
    int32_t reserved0;
    int32_t valueOffset;   // added to every raw value before scaling
    double lonMin;         // west edge [deg]
    double lonMax;         // east edge [deg]
    double latMax;         // north edge [deg]
    double latMin;         // south edge [deg]
    double lonStep;        // [deg] > 0
    double latStep;        // [deg] > 0
    uint8_t reserved1[8];
    int32_t checksum;      // sum of all raw values, 32 bits with wrap-around
    double scaleDivisor;
};
#pragma pack(pop)

static_assert(sizeof(GeoidGridHeader) == 108);
static_assert(offsetof(GeoidGridHeader, valueCount) == 28 && offsetof(GeoidGridHeader, valueOffset) == 36 &&
              offsetof(GeoidGridHeader, lonMin) == 40 && offsetof(GeoidGridHeader, lonMax) == 48 &&
              offsetof(GeoidGridHeader, latMax) == 56 && offsetof(GeoidGridHeader, latMin) == 64 &&
              offsetof(GeoidGridHeader, lonStep) == 72 && offsetof(GeoidGridHeader, latStep) == 80 &&
              offsetof(GeoidGridHeader, checksum) == 96 && offsetof(GeoidGridHeader, scaleDivisor) == 100);

// Kernel result codes.
inline constexpr int kGridOk = 0;
inline constexpr int kGridOutside = 1;     // point outside the grid, or a node outside [-1000, 1000] (bilinear)
inline constexpr int kGridBadStep = 2;     // step not usable (UsableStep), or a node outside [-1000, 1000] (biquadratic)
inline constexpr int kGridNotLoaded = 3;   // no grid in memory
inline constexpr int kGridFallback = 5;    // stencil leaves the grid: bilinear instead

// Memory state: the header of the grid read last, its values (or null) and their number.
extern GeoidGridHeader GeoidGridHeaderBuffer;
extern uint16_t* GeoidGridValues;
extern int32_t GeoidGridValueCount;

// Loaded flags of the twenty own-format models (codes 4, 6, 7, 10..26).
inline constexpr int kKzqModelCount = 20;
extern uint8_t KzqLoadedFlags[kKzqModelCount];
// The flag of a model code; nullptr for a code that has no own grid.
uint8_t* KzqLoadedFlag(int code);

// The path LoadGeoidGrid reads a grid from: "<program directory>\Geoid\<name>", with no program
// directory "\Geoid\<name>".
std::string GeoidGridPath(const char* fileName);
// Loads fileName from <program directory>/Geoid/ and sets *loaded to 1 on success; shows the loader's
// message box on failure. Always returns true: success is the flag.
bool LoadGeoidGrid(const char* fileName, uint8_t* loaded, const char* magic);
// FreeGeoidGridBuffer, then FreeTrimbleGridBuffer.
void FreeGeoidGrids();
// Frees the values and clears the loaded flags of all own-format models.
void FreeGeoidGridBuffer();

// Interpolates the grid in memory at lat, lon [deg, in the grid's own longitude range]: 0 and N [m]
// on success, otherwise the kernel's code and N = kNoUndulation.
int InterpolateGeoidGrid(double lat, double lon, double* N, int method);

// Kernels on a grid given by its header fields and values (valueCount values in the buffer).
int InterpolateBilinear(double latMin, double latMax, double lonMin, double lonMax, double latStep, double lonStep,
                        int32_t valueOffset, double scaleDivisor, const uint16_t* values, int64_t valueCount,
                        double lat, double lon, float* result);
int InterpolateBiquadratic(double latMin, double latMax, double lonMin, double lonMax, double latStep,
                           double lonStep, int32_t valueOffset, double scaleDivisor, const uint16_t* values,
                           int64_t valueCount, double lat, double lon, float* result);
int InterpolateBicubicLagrange(double latMin, double latMax, double lonMin, double lonMax, double latStep,
                               double lonStep, int32_t valueOffset, double scaleDivisor, const uint16_t* values,
                               int64_t valueCount, double lat, double lon, float* result);
int InterpolateBicubic(double latMin, double latMax, double lonMin, double lonMax, double latStep, double lonStep,
                       int32_t valueOffset, double scaleDivisor, const uint16_t* values, int64_t valueCount,
                       double lat, double lon, float* result);
int InterpolateCubicConvolution(double latMin, double latMax, double lonMin, double lonMax, double latStep,
                                double lonStep, int32_t valueOffset, double scaleDivisor, const uint16_t* values,
                                int64_t valueCount, double lat, double lon, float* result);

// The shared messages of the grid loaders (error icon, caption "Error", text in the interface language).
void ShowGeoidLoadError();      // file cannot be opened or read
void ShowGeoidWrongFileError(); // magic or header does not fit
void ShowGeoidAllocError();
void ShowGeoidChecksumError();
