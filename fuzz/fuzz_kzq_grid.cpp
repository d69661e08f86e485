// Own geoid grids (.kzq): the loader on the whole file, then every interpolation method at the
// corners, the edges and the centre of the grid the header describes and at a point from the input.
#include <cstring>

#include "fuzz_support.h"
#include "geoid/kzq_grid.h"

namespace {
constexpr const char* kMagic = "Brelmond-RAF98Binary";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteScratch("Geoid/fuzz.kzq", data, size);
    FreeGeoidGrids();  // every input read afresh, whatever the cache of an unchanged file holds
    uint8_t loaded = 0;
    LoadGeoidGrid("fuzz.kzq", &loaded, kMagic);
    if (!loaded) return 0;
    const GeoidGridHeader h = GeoidGridHeaderBuffer;  // a copy: the header is packed
    const double la[] = {h.latMin, h.latMax, (h.latMin + h.latMax) / 2, h.latMin + h.latStep / 3,
                         h.latMax - h.latStep / 1.9};
    const double lo[] = {h.lonMin, h.lonMax, (h.lonMin + h.lonMax) / 2, h.lonMax - h.lonStep / 3,
                         h.lonMin + h.lonStep / 1.9};
    double N = 0.0;
    for (int method = 0; method <= 4; ++method)
        for (double a : la)
            for (double o : lo) InterpolateGeoidGrid(a, o, &N, method);
    if (size >= 16) {
        double a, o;
        std::memcpy(&a, data + size - 16, 8);
        std::memcpy(&o, data + size - 8, 8);
        for (int method = 0; method <= 4; ++method) InterpolateGeoidGrid(a, o, &N, method);
    }
    return 0;
}
