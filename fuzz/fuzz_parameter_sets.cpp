// The seven-parameter set file QV7p.dat: reading, and the written file read back.
#include "fuzz_list_round_trip.h"
#include "refdata/parameter_sets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ListRoundTrip<ParameterSet>(
        "QV7p.dat", data, size,
        [](const std::string& p, std::vector<ParameterSet>* r) { return ReadParameterSets(p, r) == SetFileResult::Ok; },
        [](const std::string& p, const std::vector<ParameterSet>& r) {
            return WriteParameterSets(p, r) == SetFileResult::Ok;
        });
    return 0;
}
