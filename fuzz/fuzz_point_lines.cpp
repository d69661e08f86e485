// Point lines of every coordinate type, data format, axis order and degree form: the input's first
// two bytes choose the layout, the rest is the line. A line read is written again by the same side's
// writer and read back.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "points/point_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t kind = in.Byte(), layout = in.Byte();
    SystemState s{};
    s.GKFormat = s.GeoFormat = s.UTMFormat = static_cast<int32_t>(layout & 7);  // 4..7: beyond the formats
    s.GKOrder = s.GeoOrder = s.UTMOrder = (layout >> 3) & 1;
    s.GeoDecimal = (layout >> 4) & 1;
    s.XYZFormat = (layout >> 5) & 1;
    int64_t reports = 0;
    DivertTokenReports(&reports);  // no status line here
    const std::string line = in.RestText();
    using Parse = bool (*)(const char*, SystemState*, bool*);
    using Write = void (*)(std::FILE*, const SystemState&, char*, const char*);
    static const Parse parsers[] = {ParsePointLineGK, ParsePointLineUTM, ParsePointLineGeo, ParsePointLineXYZ};
    static const Write writers[] = {WritePointLineGK, WritePointLineUTM, WritePointLineGeo, WritePointLineXYZ};
    const int k = kind % 4;
    bool complete = false;
    parsers[k](line.c_str(), &s, &complete);
    (void)complete;
    char* buf = nullptr;
    std::size_t len = 0;
    std::FILE* out = open_memstream(&buf, &len);
    const PointRecord& p = k == 0 ? s.GKPoint : k == 1 ? s.UTMPoint : k == 2 ? s.GeoPoint : s.XYZPoint;
    char name[sizeof p.name + 8] = {};
    std::memcpy(name, p.name, sizeof p.name);
    writers[k](out, s, name, " note");
    std::fclose(out);
    SystemState back = s;
    parsers[k](std::string(buf, len).c_str(), &back, nullptr);
    std::free(buf);
    DivertTokenReports(nullptr);
    return 0;
}
