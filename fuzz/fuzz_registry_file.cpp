// The settings store's file: parsing, and the formatted values parsed back, which must give the
// same values (a name or value that changes across a save and a load is a finding).
#include <cstdlib>

#include "platform/registry_file.h"

namespace {
bool Same(const platform::RegistryValues& a, const platform::RegistryValues& b) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->first != j->first || i->second.binary != j->second.binary ||
            i->second.integer != j->second.integer || i->second.bytes != j->second.bytes)
            return false;
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::RegistryValues values;
    if (!platform::ParseRegistryFile(std::string_view(reinterpret_cast<const char*>(data), size), &values)) return 0;
    platform::RegistryValues again;
    if (!platform::ParseRegistryFile(platform::FormatRegistryFile(values), &again) || !Same(values, again)) std::abort();
    return 0;
}
