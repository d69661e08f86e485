// NTv2 grid files: the whole file as the grid object loads it, then shifts forward and back at the
// corners, the centre and the edges of every sub-grid and at a point taken from the input's end.
#include <cmath>
#include <cstring>

#include "fuzz_support.h"
#include "geodesy/ntv2.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CGridNTv2Trans grid;
    grid.filePath = fuzz::WriteScratch("grid.gsb", data, size);
    if (!grid.Load()) return 0;
    double lat = 0.0, lon = 0.0;
    auto shift = [&](double la, double lo) {
        grid.Forward(la, lo, &lat, &lon);
        grid.Inverse(la, lo, &lat, &lon);
        grid.FindSubGrid(la, lo);
    };
    for (const CSubGridTrans& s : grid.subgrids) {
        const double s0 = s.S_LAT, n0 = s.N_LAT, e0 = -s.E_LON, w0 = -s.W_LON;  // east-positive
        for (double la : {s0, n0, (s0 + n0) / 2, s0 - s.LAT_INC / 2, n0 + s.LAT_INC / 2})
            for (double lo : {e0, w0, (e0 + w0) / 2, e0 + s.LONG_INC / 2, w0 - s.LONG_INC / 2}) shift(la, lo);
    }
    if (size >= 16) {
        double la, lo;
        std::memcpy(&la, data + size - 16, 8);
        std::memcpy(&lo, data + size - 8, 8);
        shift(la, lo);
    }
    // the copy the file run takes of the active grid
    CGridNTv2Trans copy(grid);
    copy.Forward(0.0, 0.0, &lat, &lon);
    return 0;
}
