// The records the settings store as raw bytes ("Ini-Werte": both sides, "Geoid-Werte"): the checks
// that decide whether a stored record is taken over, and for a record they take, the work the
// program then does with it (its point lines written and read back, the shift's parameters).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "fuzz_support.h"
#include "geodesy/automatic_parameters.h"
#include "points/point_lines.h"
#include "points/stored_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SystemPair pair{};
    GeoidSettings geoid{};
    std::memcpy(&pair, data, std::min(size, sizeof pair));
    if (size > sizeof pair) std::memcpy(&geoid, data + sizeof pair, std::min(size - sizeof pair, sizeof geoid));
    StoredGeoidSettingsValid(geoid);
    const bool sides[2] = {StoredSystemStateValid(pair.side[0]), StoredSystemStateValid(pair.side[1])};
    char* buf = nullptr;
    std::size_t len = 0;
    std::FILE* out = open_memstream(&buf, &len);
    for (int k = 0; k < 2; ++k) {
        if (!sides[k]) continue;
        SystemState s = pair.side[k];
        char name[sizeof s.GKPoint.name + 8] = {};
        std::memcpy(name, s.GKPoint.name, sizeof s.GKPoint.name);
        WritePointLineGK(out, s, name, "");
        WritePointLineUTM(out, s, name, "");
        WritePointLineGeo(out, s, name, "");
        WritePointLineXYZ(out, s, name, "");
    }
    if (sides[0] && sides[1]) AutomaticParameterSet(pair.side[0].Crs, pair.side[1].Crs);
    std::fclose(out);
    std::free(buf);
    return 0;
}
