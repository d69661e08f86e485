// The files of the height-offset fit: with an even first byte the rest is the control file
// flaeche.ini (and the names it gives are checked against the fit's folder); with an odd one it is
// the input file of points, and on points read the four fits run over them with their protocol, the
// second byte choosing how many of them are control points.
#include <string>
#include <vector>

#include "estimation/offset_fit.h"
#include "estimation/offset_fit_files.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t which = in.Byte();
    if ((which & 1) == 0) {
        OffsetFitControl control;
        if (ParseOffsetFitControl(in.RestText(), &control)) {
            OffsetFitNameInFolder(control.inputName);
            OffsetFitNameInFolder(control.outputName);
        }
        return 0;
    }
    const uint8_t controls = in.Byte();
    const OffsetFitPoints read = ParseOffsetFitPoints(in.RestText());
    if (read.status != OffsetFitPoints::Status::Ok || read.points.empty()) return 0;
    const int n = static_cast<int>(read.points.size());
    const int controlCount = controls % (n + 1);
    GeoidSettings g{};
    std::string protocol;
    std::vector<FitBox> boxes;
    FitConstantOffset(read.points, controlCount, &g, true, &protocol, &boxes);
    FitOffsetPlane(read.points, controlCount, &g, true, &protocol, &boxes);
    FitOffsetSurface(read.points, controlCount, &g, true, &protocol, &boxes);
    FitOffsetParaboloid(read.points, controlCount, &g, true, &protocol, &boxes);
    FormatOffsetFitPoints(read.points, controlCount);
    return 0;
}
