// Geoid grids of the program's own format (.kzq) written by the tests: a header and the raw 16-bit
// node values over Germany (47..55 N, 5..15 E), rows from the north, each row from the west.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "geoid/kzq_grid.h"

namespace testgeoid {

// The grid with square steps [deg], the scale divisor of its raw values and the values themselves
// (no value offset); the checksum is the sum of the values.
inline void WriteGermanyGeoidGrid(const std::filesystem::path& file, const char* magic, double step, double divisor,
                                  const std::vector<uint16_t>& values) {
    GeoidGridHeader h{};
    std::snprintf(h.magic, sizeof h.magic, "%s", magic);
    h.valueCount = static_cast<int32_t>(values.size());
    h.valueOffset = 0;
    h.lonMin = 5.0;
    h.lonMax = 15.0;
    h.latMax = 55.0;
    h.latMin = 47.0;
    h.lonStep = step;
    h.latStep = step;
    h.scaleDivisor = divisor;
    int32_t sum = 0;
    for (uint16_t v : values) sum = static_cast<int32_t>(static_cast<uint32_t>(sum) + v);
    h.checksum = sum;
    std::ofstream f(file, std::ios::binary);
    f.write(reinterpret_cast<const char*>(&h), sizeof h);
    f.write(reinterpret_cast<const char*>(values.data()), static_cast<std::streamsize>(values.size() * 2));
}

// One undulation [m] everywhere, at one-degree steps in centimetres.
inline void WriteConstantGeoidGrid(const std::filesystem::path& file, const char* magic, double undulationM) {
    const int cols = 11, rows = 9;
    const std::vector<uint16_t> values(cols * rows, static_cast<uint16_t>(undulationM * 100.0));
    WriteGermanyGeoidGrid(file, magic, 1.0, 100.0, values);
}

}  // namespace testgeoid
