// EGM96 grid text (ww15mgh.grd): the loader on the whole text, and on success the interpolation at
// the poles, the seams and a point from the input.
#include <cstring>

#include "fuzz_support.h"
#include "geoid/egm_grids.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ScratchDir();
    fuzz::WriteScratch("Geoid/ww15mgh.grd", data, size);
    ResetEGM96();
    if (LoadEGM96(platform::ProgramDir) != kEgm96Ok) return 0;
    double N = 0.0;
    for (double la : {-1.5707963268, 0.0, 1.5707963268})
        for (double lo : {-3.1415926536, 0.0, 3.1415926536, 6.2831853072}) InterpolateEGM96(la, lo, &N);
    if (size >= 16) {
        double a, o;
        std::memcpy(&a, data, 8);
        std::memcpy(&o, data + 8, 8);
        InterpolateEGM96(a, o, &N);
    }
    ResetEGM96();
    return 0;
}
