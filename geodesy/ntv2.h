// NTv2 grid shift: the grid-shift objects that the main window and the grid dialog own, and one
// sub-grid of an NTv2 file. (The classes of the units Gridtrans, Gridntv2trans, Gridkeinetrans and
// Subgridtrans live together here.)
//
// Format: NTv2 binary grid file, little-endian only: an overview header of 11 records, then per
// sub-grid an 11-record header and GS_COUNT shift records of four 32-bit floats, rows south to
// north, within a row east to west. The file is read once and held in memory whole (16 bytes a node).
// Every header value is checked before use (record counts, increments, extents, GS_COUNT against
// rows x columns, the file size); a damaged, truncated, big-endian or foreign file fails to load and
// leaves what was loaded before untouched.
//
// Longitudes: the sub-grid members keep the file's west-positive longitudes (the grid dialog shows
// them negated); the public Forward and Inverse of the grid objects take and give east-positive ones.
//
// Sub-grid choice: half-open cells S_LAT <= lat < N_LAT, E_LON < lonW <= W_LON; of the sub-grids
// that hold a point the most deeply nested one (PARENT chain) is used, the first in file order among
// equals, so that denser child grids take over from their parents.
//
// Interpolation: bilinear between the four nodes of the cell, clamped to the sub-grid, so that no
// look-up ever reads outside the records. Inverse: fixed-point iteration in the sub-grid of the start
// point until the step is below kInverseTolDeg (about 0.1 micrometre), at most kMaxInversePasses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#pragma pack(push, 1)
// One node of a sub-grid as stored: shifts in file units (seconds for GS_TYPE "SECONDS"), the
// longitude shift positive west. The accuracies are carried but not used.
struct GridShiftRecord {
    float latShift;
    float lonShift;
    float latAccuracy;
    float lonAccuracy;
};
#pragma pack(pop)
static_assert(sizeof(GridShiftRecord) == 16);

inline constexpr int kGridTypeNone = 0;
inline constexpr int kGridTypeNTv2 = 1;
inline constexpr std::size_t kNTv2HeaderBytes = 176;  // 11 records of 8-byte label + 8-byte value
inline constexpr int kNTv2HeaderRecords = 11;         // NUM_OREC and NUM_SREC of every NTv2 file
inline constexpr int kMaxInversePasses = 20;
inline constexpr double kInverseTolDeg = 1e-12;

// One sub-grid: its header values in degrees (the file's values divided by units), its raw header
// and its shift records.
class CSubGridTrans {
public:
    char SUB_NAME[9] = {};
    char PARENT[9] = {};
    char CREATED[9] = {};
    char UPDATED[9] = {};
    double S_LAT = 0.0;     // [deg]
    double N_LAT = 0.0;     // [deg]
    double E_LON = 0.0;     // [deg, positive west]
    double W_LON = 0.0;     // [deg, positive west]
    double LAT_INC = 0.0;   // [deg]
    double LONG_INC = 0.0;  // [deg]
    int GS_COUNT = 0;
    double units = 1.0;     // file units per degree; set by the owner before reading
    unsigned char header[kNTv2HeaderBytes] = {};
    std::vector<GridShiftRecord> records;
    int depth = 0;          // nesting level: 0 for PARENT "NONE", set by the owner after reading

    // Reads and checks the 176-byte header at the file's position. False on a short read or on values
    // that do not describe a sound grid (increments > 0, extents ordered and on the globe,
    // GS_COUNT = rows x columns).
    bool ReadHeader(std::FILE* file);
    // ReadHeader, then the GS_COUNT records; false when the file does not hold them all.
    bool Read(std::FILE* file);

    int Columns() const;  // nodes per row
    int Rows() const;
    // S_LAT <= lat < N_LAT and E_LON < lonW <= W_LON.
    bool Contains(double latDeg, double lonWDeg) const;

    // Shifted point (degrees, longitude west positive). Forward always succeeds; Inverse fails when
    // the iteration does not settle.
    bool Forward(double latDeg, double lonWDeg, double* outLatDeg, double* outLonWDeg) const;
    bool Inverse(double latDeg, double lonWDeg, double* outLatDeg, double* outLonWDeg) const;
    // Bilinear shifts at the point in file units (longitude shift west positive), clamped to the grid.
    bool Interpolate(double latDeg, double lonWDeg, double* dLat, double* dLon) const;
};

enum class NTv2ReadResult { Ok, CannotOpen, BadFile, NoMemory };

// The text of the box for a grid, or a copy of one, that could not get its memory (caption "Error",
// OK). The grid objects show nothing themselves: a caller that finds NTv2ReadResult::NoMemory in a
// grid's `status` after Load or a copy shows the box.
inline constexpr const char* kGridMemoryMessage = "Error - Could not allocate memory!";

// Base of the grid-shift objects. Its own operations stand for "no grid": Load succeeds, the shifts
// give 0.0, 0.0 and succeed (callers test `type` before shifting).
// Copies are deep; a copy that cannot get its memory leaves the target as it was and sets its
// `status` to NoMemory.
class CGridTrans {
public:
    CGridTrans() = default;
    CGridTrans(const CGridTrans& other);
    CGridTrans& operator=(const CGridTrans& other);
    virtual ~CGridTrans() = default;

    virtual bool Load();
    // Latitude, longitude [deg, east positive] from SYSTEM_F to SYSTEM_T (Forward) or back (Inverse).
    virtual bool Forward(double latDeg, double lonDeg, double* outLatDeg, double* outLonDeg);
    virtual bool Inverse(double latDeg, double lonDeg, double* outLatDeg, double* outLonDeg);

    char SYSTEM_F[9] = {};
    char SYSTEM_T[9] = {};
    double MAJOR_F = 1.0, MAJOR_T = 1.0, MINOR_F = 1.0, MINOR_T = 1.0;  // [m]
    char VERSION[9] = {};
    int count = 0;              // number of sub-grids
    int current = 0;            // sub-grid of the last shift (the grid dialog steps it too)
    double units = 1.0;         // file units per degree: 3600 seconds, 60 minutes, 1 degrees
    std::vector<CSubGridTrans> subgrids;
    bool loaded = false;
    int type = kGridTypeNone;
    std::string listName;       // entry text of the grid dialog, e.g. "France (NTF <--> RGF93)"
    std::string filePath;       // full path of the grid file
    // How the last Load or copy into this object went (Ok before any).
    NTv2ReadResult status = NTv2ReadResult::Ok;

protected:
    explicit CGridTrans(int gridType) : type(gridType) {}
    // Deep copy of every member; false (target unchanged) when memory runs out.
    bool AssignFrom(const CGridTrans& other);
};

// The grid read from an NTv2 file at filePath.
class CGridNTv2Trans : public CGridTrans {
public:
    CGridNTv2Trans() : CGridTrans(kGridTypeNTv2) {}
    CGridNTv2Trans(const CGridNTv2Trans& other);
    CGridNTv2Trans& operator=(const CGridNTv2Trans& other);

    // Reads the whole file at filePath. On failure (no file, damaged file, no memory) false, and the
    // grid keeps what it held before; `status` says why.
    bool Load() override;
    // Loads on first use; false with outputs 0.0 when loading fails or no sub-grid holds the point.
    // The sub-grid used becomes `current`.
    bool Forward(double latDeg, double lonDeg, double* outLatDeg, double* outLonDeg) override;
    bool Inverse(double latDeg, double lonDeg, double* outLatDeg, double* outLonDeg) override;

    // The same shifts on a loaded grid, changing nothing: any number of threads may shift by one
    // grid at once. False with outputs 0.0 when the grid is not loaded or no sub-grid holds the point.
    bool ShiftForward(double latDeg, double lonDeg, double* outLatDeg, double* outLonDeg) const;
    bool ShiftInverse(double latDeg, double lonDeg, double* outLatDeg, double* outLonDeg) const;

    // Index of the sub-grid used for the point (east-positive longitude), or -1.
    int FindSubGrid(double latDeg, double lonDeg) const;

    unsigned char overviewHeader[kNTv2HeaderBytes] = {};
};

// The object that stands for "no grid" (type 0).
class CGridKeineTrans : public CGridTrans {
public:
    CGridKeineTrans() : CGridTrans(kGridTypeNone) {}
};

// Reads an NTv2 file into the parts of a grid without touching any object; the loader and tests use
// it. False for any file that is not a sound little-endian NTv2 file.
struct NTv2Contents {
    unsigned char overviewHeader[kNTv2HeaderBytes] = {};
    char SYSTEM_F[9] = {}, SYSTEM_T[9] = {}, VERSION[9] = {};
    double MAJOR_F = 1.0, MINOR_F = 1.0, MAJOR_T = 1.0, MINOR_T = 1.0;
    double units = 3600.0;
    std::vector<CSubGridTrans> subgrids;
};
NTv2ReadResult ReadNTv2File(const std::string& path, NTv2Contents* out);
