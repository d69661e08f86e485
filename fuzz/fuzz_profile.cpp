// Profile files: the all-or-nothing decoding, and for a profile it takes, its encoding, which must
// give back the records' bytes as they stood in the file.
#include <cstdlib>
#include <cstring>

#include "points/profile_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ProfileFile p;
    if (!DecodeProfile(data, size, &p)) return 0;
    const std::vector<uint8_t> bytes = EncodeProfile(p);
    if (bytes.size() != kProfileFileSize || std::memcmp(bytes.data(), data, kProfileInverseOffset) != 0) std::abort();
    ProfileFile again;
    if (!DecodeProfile(bytes.data(), bytes.size(), &again)) std::abort();
    return 0;
}
