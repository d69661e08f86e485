// Trimble geoid grids (.ggf): the loader on the whole file (with its comparison files), then the
// interpolation at the corners, the edges and the centre of the grid and at a point from the input.
#include <cstring>

#include "fuzz_support.h"
#include "geoid/kzq_grid.h"
#include "geoid/trimble_grid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::WriteScratch("Geoid/Trimble/fuzz.ggf", data, size);
    uint8_t loaded = 0;
    LoadTrimbleGrid(path.c_str(), &loaded);
    if (!loaded) return 0;
    const GgfHeader h = TrimbleGridHeader;  // a copy: the header is packed
    const double la[] = {h.latMin, h.latMax, (h.latMin + h.latMax) / 2, h.latMin + h.latStep / 3};
    const double lo[] = {h.lonMin, h.lonMax, (h.lonMin + h.lonMax) / 2, h.lonMax - h.lonStep / 3,
                         h.lonMax + 360.0, h.lonMin - 360.0};
    double N = 0.0;
    for (double a : la)
        for (double o : lo) InterpolateTrimbleGrid(a, o, &N, 0);
    if (size >= 16) {
        double a, o;
        std::memcpy(&a, data + size - 16, 8);
        std::memcpy(&o, data + size - 8, 8);
        InterpolateTrimbleGrid(a, o, &N, 0);
    }
    FreeGeoidGrids();
    return 0;
}
