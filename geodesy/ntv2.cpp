// NTv2 grid files: reading with full header checks, sub-grid choice, bilinear interpolation and the
// forward and inverse shift. See ntv2.h for the format and the rules.
#include "geodesy/ntv2.h"

#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <new>


static_assert(std::endian::native == std::endian::little,
              "the shift records are read straight into floats: NTv2 files are little-endian");

namespace {

// Longest side of a sub-grid we accept, in nodes: far more than any national grid at 1" spacing.
constexpr double kMaxNodesPerSide = 4.0e6;
// Extents: latitudes on the globe, longitudes within one turn either way (in degrees, plus slack for
// grids whose border nodes reach a little past the pole or the antimeridian).
constexpr double kMaxAbsLatDeg = 90.5;
constexpr double kMaxAbsLonDeg = 360.5;
constexpr int kMaxNestingDepth = 64;

int32_t ReadInt32LE(const unsigned char* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

double ReadDoubleLE(const unsigned char* p) {
    uint64_t u = 0;
    for (int i = 7; i >= 0; --i) u = (u << 8) | p[i];
    return std::bit_cast<double>(u);
}

// An 8-character header text, cut to 8 and terminated.
void ReadText8(char (&dst)[9], const unsigned char* p) {
    std::memcpy(dst, p, 8);
    dst[8] = '\0';
}

// Units of the file per degree from GS_TYPE: "SECONDS" 3600, "MINUTES" 60, "DEGREES" 1, any other 3600.
double UnitsFromGsType(const unsigned char* p) {
    char t[8];
    for (int i = 0; i < 8; ++i) t[i] = static_cast<char>(std::toupper(p[i]));
    if (std::memcmp(t, "SECONDS", 7) == 0) return 3600.0;
    if (std::memcmp(t, "MINUTES", 7) == 0) return 60.0;
    if (std::memcmp(t, "DEGREES", 7) == 0) return 1.0;
    return 3600.0;
}

// Bytes from the file's position to its end, or -1.
long BytesLeft(std::FILE* file) {
    const long pos = std::ftell(file);
    if (pos < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(file);
    if (end < 0 || std::fseek(file, pos, SEEK_SET) != 0) return -1;
    return end - pos;
}

double NodesAcross(double from, double to, double inc) { return std::floor((to - from) / inc + 0.5) + 1.0; }

}  // namespace


// ---- CSubGridTrans -------------------------------------------------------------------------------

bool CSubGridTrans::ReadHeader(std::FILE* file) {
    unsigned char h[kNTv2HeaderBytes];
    if (!file || std::fread(h, 1, sizeof h, file) != sizeof h) return false;
    if (!(units > 0.0) || !std::isfinite(units)) return false;

    const double sLat = ReadDoubleLE(h + 72) / units;
    const double nLat = ReadDoubleLE(h + 88) / units;
    const double eLon = ReadDoubleLE(h + 104) / units;
    const double wLon = ReadDoubleLE(h + 120) / units;
    const double latInc = ReadDoubleLE(h + 136) / units;
    const double lonInc = ReadDoubleLE(h + 152) / units;
    const int32_t gsCount = ReadInt32LE(h + 168);

    for (double v : {sLat, nLat, eLon, wLon, latInc, lonInc})
        if (!std::isfinite(v)) return false;
    if (!(latInc > 0.0) || !(lonInc > 0.0)) return false;
    if (!(sLat < nLat) || !(eLon < wLon)) return false;
    if (std::fabs(sLat) > kMaxAbsLatDeg || std::fabs(nLat) > kMaxAbsLatDeg) return false;
    if (std::fabs(eLon) > kMaxAbsLonDeg || std::fabs(wLon) > kMaxAbsLonDeg) return false;
    const double cols = NodesAcross(eLon, wLon, lonInc);
    const double rows = NodesAcross(sLat, nLat, latInc);
    if (cols > kMaxNodesPerSide || rows > kMaxNodesPerSide) return false;
    if (gsCount <= 0 || static_cast<int64_t>(cols) * static_cast<int64_t>(rows) != gsCount) return false;

    std::memcpy(header, h, sizeof h);
    ReadText8(SUB_NAME, h + 8);
    ReadText8(PARENT, h + 24);
    ReadText8(CREATED, h + 40);
    ReadText8(UPDATED, h + 56);
    S_LAT = sLat;
    N_LAT = nLat;
    E_LON = eLon;
    W_LON = wLon;
    LAT_INC = latInc;
    LONG_INC = lonInc;
    GS_COUNT = gsCount;
    records.clear();
    return true;
}

bool CSubGridTrans::Read(std::FILE* file) {
    if (!ReadHeader(file)) return false;
    const long left = BytesLeft(file);
    const auto need = static_cast<long long>(GS_COUNT) * static_cast<long long>(sizeof(GridShiftRecord));
    if (left < 0 || left < need) return false;  // truncated: refuse rather than shift by zeros
    records.assign(static_cast<std::size_t>(GS_COUNT), GridShiftRecord{});  // may throw bad_alloc
    return std::fread(records.data(), sizeof(GridShiftRecord), records.size(), file) == records.size();
}

int CSubGridTrans::Columns() const {
    return LONG_INC > 0.0 ? static_cast<int>(NodesAcross(E_LON, W_LON, LONG_INC)) : 0;
}

int CSubGridTrans::Rows() const { return LAT_INC > 0.0 ? static_cast<int>(NodesAcross(S_LAT, N_LAT, LAT_INC)) : 0; }

bool CSubGridTrans::Contains(double latDeg, double lonWDeg) const {
    return S_LAT <= latDeg && latDeg < N_LAT && E_LON < lonWDeg && lonWDeg <= W_LON;
}

bool CSubGridTrans::Interpolate(double latDeg, double lonWDeg, double* dLat, double* dLon) const {
    *dLat = 0.0;
    *dLon = 0.0;
    const int C = Columns(), R = Rows();
    if (C <= 0 || R <= 0 || records.size() != static_cast<std::size_t>(C) * static_cast<std::size_t>(R))
        return false;
    double x = (lonWDeg - E_LON) / LONG_INC;
    double y = (latDeg - S_LAT) / LAT_INC;
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    // Clamp to the sub-grid: the inverse passes may step out of it, and border points may sit a hair
    // beyond the last node through rounding.
    x = std::fmin(std::fmax(x, 0.0), static_cast<double>(C - 1));
    y = std::fmin(std::fmax(y, 0.0), static_cast<double>(R - 1));
    const int i = static_cast<int>(std::floor(x));
    const int j = static_cast<int>(std::floor(y));
    const double fx = x - i, fy = y - j;

    const std::size_t a = static_cast<std::size_t>(j) * C + i;
    const std::size_t b = (i >= C - 1) ? a : a + 1;      // next column to the west
    const std::size_t c = (j >= R - 1) ? a : a + C;      // next row to the north
    const std::size_t d = (j >= R - 1) ? b : ((i >= C - 1) ? c : c + 1);
    const double wa = (1 - fx) * (1 - fy), wb = fx * (1 - fy), wc = (1 - fx) * fy, wd = fx * fy;
    *dLat = wa * records[a].latShift + wb * records[b].latShift + wc * records[c].latShift +
            wd * records[d].latShift;
    *dLon = wa * records[a].lonShift + wb * records[b].lonShift + wc * records[c].lonShift +
            wd * records[d].lonShift;
    return true;
}

bool CSubGridTrans::Forward(double latDeg, double lonWDeg, double* outLatDeg, double* outLonWDeg) const {
    double dLat = 0.0, dLon = 0.0;
    Interpolate(latDeg, lonWDeg, &dLat, &dLon);
    *outLatDeg = latDeg + dLat / units;
    *outLonWDeg = lonWDeg + dLon / units;
    return true;
}

bool CSubGridTrans::Inverse(double latDeg, double lonWDeg, double* outLatDeg, double* outLonWDeg) const {
    // Fixed point p = start - shift(p). The shift changes by far less than a cell over one shift, so
    // each pass gains several digits; iterate until the step is below the tolerance.
    double pLat = latDeg, pLon = lonWDeg;
    for (int pass = 0; pass < kMaxInversePasses; ++pass) {
        double dLat = 0.0, dLon = 0.0;
        Interpolate(pLat, pLon, &dLat, &dLon);
        const double nLat = latDeg - dLat / units;
        const double nLon = lonWDeg - dLon / units;
        const bool settled = std::fabs(nLat - pLat) < kInverseTolDeg && std::fabs(nLon - pLon) < kInverseTolDeg;
        pLat = nLat;
        pLon = nLon;
        if (settled) {
            *outLatDeg = pLat;
            *outLonWDeg = pLon;
            return true;
        }
    }
    *outLatDeg = pLat;
    *outLonWDeg = pLon;
    return false;
}

// ---- reading a whole file ------------------------------------------------------------------------

NTv2ReadResult ReadNTv2File(const std::string& path, NTv2Contents* out) {
    if (path.empty()) return NTv2ReadResult::CannotOpen;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return NTv2ReadResult::CannotOpen;
    struct Closer {
        std::FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{file};

    NTv2Contents c;
    unsigned char* h = c.overviewHeader;
    if (std::fread(h, 1, kNTv2HeaderBytes, file) != kNTv2HeaderBytes) return NTv2ReadResult::BadFile;
    // NUM_OREC and NUM_SREC are 11 in every NTv2 file; a big-endian file shows them byte-swapped.
    if (ReadInt32LE(h + 8) != kNTv2HeaderRecords || ReadInt32LE(h + 24) != kNTv2HeaderRecords)
        return NTv2ReadResult::BadFile;
    const int32_t numFile = ReadInt32LE(h + 40);
    const long left = BytesLeft(file);
    const long minPerSubGrid = static_cast<long>(kNTv2HeaderBytes + sizeof(GridShiftRecord));
    if (numFile <= 0 || left < 0 || numFile > left / minPerSubGrid) return NTv2ReadResult::BadFile;

    c.units = UnitsFromGsType(h + 56);
    ReadText8(c.VERSION, h + 72);
    ReadText8(c.SYSTEM_F, h + 88);
    ReadText8(c.SYSTEM_T, h + 104);
    c.MAJOR_F = ReadDoubleLE(h + 120);
    c.MINOR_F = ReadDoubleLE(h + 136);
    c.MAJOR_T = ReadDoubleLE(h + 152);
    c.MINOR_T = ReadDoubleLE(h + 168);
    for (double axis : {c.MAJOR_F, c.MINOR_F, c.MAJOR_T, c.MINOR_T})
        if (!std::isfinite(axis) || !(axis > 0.0)) return NTv2ReadResult::BadFile;

    try {
        c.subgrids.resize(static_cast<std::size_t>(numFile));
        for (auto& s : c.subgrids) {
            s.units = c.units;
            if (!s.Read(file)) return NTv2ReadResult::BadFile;
        }
    } catch (const std::bad_alloc&) {
        return NTv2ReadResult::NoMemory;
    }

    // Nesting depth along the PARENT chain ("NONE" or an unknown parent: a top-level grid).
    const int n = static_cast<int>(c.subgrids.size());
    for (int k = 0; k < n; ++k) {
        int depth = 0;
        const CSubGridTrans* s = &c.subgrids[k];
        while (depth < kMaxNestingDepth) {
            const CSubGridTrans* parent = nullptr;
            for (int m = 0; m < n && !parent; ++m)
                if (&c.subgrids[m] != s && std::memcmp(c.subgrids[m].SUB_NAME, s->PARENT, 8) == 0)
                    parent = &c.subgrids[m];
            if (!parent) break;  // a PARENT chain that loops ends at kMaxNestingDepth
            ++depth;
            s = parent;
        }
        c.subgrids[k].depth = depth;
    }

    *out = std::move(c);
    return NTv2ReadResult::Ok;
}

// ---- CGridTrans ----------------------------------------------------------------------------------

CGridTrans::CGridTrans(const CGridTrans& other) : type(other.type) { AssignFrom(other); }

CGridTrans& CGridTrans::operator=(const CGridTrans& other) {
    AssignFrom(other);
    return *this;
}

bool CGridTrans::AssignFrom(const CGridTrans& other) {
    if (this == &other) return true;
    std::vector<CSubGridTrans> copy;
    try {
        copy = other.subgrids;
    } catch (const std::bad_alloc&) {
        status = NTv2ReadResult::NoMemory;
        return false;
    }
    std::memcpy(SYSTEM_F, other.SYSTEM_F, sizeof SYSTEM_F);
    std::memcpy(SYSTEM_T, other.SYSTEM_T, sizeof SYSTEM_T);
    std::memcpy(VERSION, other.VERSION, sizeof VERSION);
    MAJOR_F = other.MAJOR_F;
    MAJOR_T = other.MAJOR_T;
    MINOR_F = other.MINOR_F;
    MINOR_T = other.MINOR_T;
    count = other.count;
    current = other.current;
    units = other.units;
    subgrids = std::move(copy);
    loaded = other.loaded;
    listName = other.listName;
    filePath = other.filePath;
    status = NTv2ReadResult::Ok;
    // type stays: it belongs to the object's class, not to the grid it holds
    return true;
}

bool CGridTrans::Load() { return true; }

bool CGridTrans::Forward(double, double, double* outLatDeg, double* outLonDeg) {
    *outLatDeg = 0.0;
    *outLonDeg = 0.0;
    return true;
}

bool CGridTrans::Inverse(double, double, double* outLatDeg, double* outLonDeg) {
    *outLatDeg = 0.0;
    *outLonDeg = 0.0;
    return true;
}

// ---- CGridNTv2Trans ------------------------------------------------------------------------------

CGridNTv2Trans::CGridNTv2Trans(const CGridNTv2Trans& other) : CGridTrans(kGridTypeNTv2) {
    if (AssignFrom(other)) std::memcpy(overviewHeader, other.overviewHeader, sizeof overviewHeader);
}

CGridNTv2Trans& CGridNTv2Trans::operator=(const CGridNTv2Trans& other) {
    if (this != &other && AssignFrom(other))
        std::memcpy(overviewHeader, other.overviewHeader, sizeof overviewHeader);
    return *this;
}

bool CGridNTv2Trans::Load() {
    NTv2Contents c;
    const NTv2ReadResult r = ReadNTv2File(filePath, &c);
    status = r;
    if (r != NTv2ReadResult::Ok) return false;  // what was loaded before stays

    std::memcpy(overviewHeader, c.overviewHeader, sizeof overviewHeader);
    std::memcpy(SYSTEM_F, c.SYSTEM_F, sizeof SYSTEM_F);
    std::memcpy(SYSTEM_T, c.SYSTEM_T, sizeof SYSTEM_T);
    std::memcpy(VERSION, c.VERSION, sizeof VERSION);
    MAJOR_F = c.MAJOR_F;
    MINOR_F = c.MINOR_F;
    MAJOR_T = c.MAJOR_T;
    MINOR_T = c.MINOR_T;
    units = c.units;
    subgrids = std::move(c.subgrids);
    count = static_cast<int>(subgrids.size());
    current = 0;
    loaded = true;
    return true;
}

int CGridNTv2Trans::FindSubGrid(double latDeg, double lonDeg) const {
    const double lonW = -lonDeg;  // NTv2 longitudes are positive west
    int best = -1;
    for (int k = 0; k < static_cast<int>(subgrids.size()); ++k)
        if (subgrids[k].Contains(latDeg, lonW) && (best < 0 || subgrids[k].depth > subgrids[best].depth)) best = k;
    return best;
}

namespace {

using SubGridStep = bool (CSubGridTrans::*)(double, double, double*, double*) const;

// One shift (CSubGridTrans::Forward or Inverse) in the densest sub-grid that holds the point; its
// index goes to *used. Outside, longitudes are east positive; the sub-grids take and give the file's
// west-positive ones.
bool ShiftInSubGrid(const CGridNTv2Trans& grid, SubGridStep step, double latDeg, double lonDeg, double* outLatDeg,
                    double* outLonDeg, int* used) {
    *outLatDeg = 0.0;
    *outLonDeg = 0.0;
    if (!grid.loaded) return false;
    const int k = grid.FindSubGrid(latDeg, lonDeg);
    if (k < 0) return false;
    *used = k;
    double lat = 0.0, lonW = 0.0;
    if (!(grid.subgrids[k].*step)(latDeg, -lonDeg, &lat, &lonW)) return false;
    *outLatDeg = lat;
    *outLonDeg = -lonW;
    return true;
}

}  // namespace

bool CGridNTv2Trans::Forward(double latDeg, double lonDeg, double* outLatDeg, double* outLonDeg) {
    if (!loaded) Load();
    return ShiftInSubGrid(*this, &CSubGridTrans::Forward, latDeg, lonDeg, outLatDeg, outLonDeg, &current);
}

bool CGridNTv2Trans::Inverse(double latDeg, double lonDeg, double* outLatDeg, double* outLonDeg) {
    if (!loaded) Load();
    return ShiftInSubGrid(*this, &CSubGridTrans::Inverse, latDeg, lonDeg, outLatDeg, outLonDeg, &current);
}

bool CGridNTv2Trans::ShiftForward(double latDeg, double lonDeg, double* outLatDeg, double* outLonDeg) const {
    int used = 0;
    return ShiftInSubGrid(*this, &CSubGridTrans::Forward, latDeg, lonDeg, outLatDeg, outLonDeg, &used);
}

bool CGridNTv2Trans::ShiftInverse(double latDeg, double lonDeg, double* outLatDeg, double* outLonDeg) const {
    int used = 0;
    return ShiftInSubGrid(*this, &CSubGridTrans::Inverse, latDeg, lonDeg, outLatDeg, outLonDeg, &used);
}
