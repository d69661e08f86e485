// The length-unit list qvlunit.dat: reading, and the written file read back.
#include "fuzz_list_round_trip.h"
#include "refdata/length_units.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ListRoundTrip<LengthUnitRecord>(
        "qvlunit.dat", data, size,
        [](const std::string& p, std::vector<LengthUnitRecord>* r) {
            return ReadLengthUnitFile(p, r) == ReferenceFileResult::Ok;
        },
        [](const std::string& p, const std::vector<LengthUnitRecord>& r) { return WriteLengthUnitFile(p, r); });
    return 0;
}
