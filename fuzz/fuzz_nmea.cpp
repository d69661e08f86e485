// NMEA GGA sentences as start lines: the padding of empty fields and the reading of one sentence.
#include <string>

#include "fuzz_support.h"
#include "points/nmea.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string line(reinterpret_cast<const char*>(data), size);
    PointRecord geo{};
    ReadNmeaGGA(line, &geo);
    std::string padded(reinterpret_cast<const char*>(data), size);
    PadEmptyNmeaFields(padded);
    return 0;
}
