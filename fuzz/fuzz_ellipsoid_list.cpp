// The ellipsoid list qvellips.dat: reading, and the written file read back.
#include "fuzz_list_round_trip.h"
#include "refdata/ellipsoid_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ListRoundTrip<EllipsoidRecord>(
        "qvellips.dat", data, size,
        [](const std::string& p, std::vector<EllipsoidRecord>* r) {
            return ReadEllipsoidFile(p, r) == ReferenceFileResult::Ok;
        },
        [](const std::string& p, const std::vector<EllipsoidRecord>& r) { return WriteEllipsoidFile(p, r); });
    return 0;
}
