// The prime-meridian list qvpmer.dat: reading, and the written file read back.
#include "fuzz_list_round_trip.h"
#include "refdata/prime_meridians.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ListRoundTrip<PrimeMeridianRecord>(
        "qvpmer.dat", data, size,
        [](const std::string& p, std::vector<PrimeMeridianRecord>* r) {
            return ReadPrimeMeridians(p, r) == refdata::ListFileResult::Ok;
        },
        [](const std::string& p, const std::vector<PrimeMeridianRecord>& r) {
            return WritePrimeMeridians(p, r) == refdata::ListFileResult::Ok;
        });
    return 0;
}
