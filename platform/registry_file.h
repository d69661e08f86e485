// The settings store's file: a header line "VORNEX-REGISTRY 1", then one value per line as
// "I<TAB>decimal int32<TAB>name" or "B<TAB>hexadecimal bytes<TAB>name", lines ended by LF (CR before
// it tolerated). The file is parsed and formatted here, apart from reading and replacing it on disk.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RegistryValue {
    bool binary = false;
    int32_t integer = 0;
    std::vector<uint8_t> bytes;
};
using RegistryValues = std::map<std::string, RegistryValue>;

inline constexpr char kRegistryFileHeader[] = "VORNEX-REGISTRY 1";

// A name the file can hold and give back as it stands: not empty, no TAB, CR or LF.
bool RegistryNameStorable(const std::string& name);

// The values of a file's bytes; false (values untouched) for a file that is not a sound store: wrong
// header, a line that is not three fields, an unknown kind, an integer out of range or not a number,
// hexadecimal text of odd length or with other characters, a name that could not be written back.
// Empty lines are skipped; every CR at a line's end belongs to the line end.
bool ParseRegistryFile(std::string_view bytes, RegistryValues* values);

// The bytes of a file holding the values (names in their map order, hexadecimal in lower case).
std::string FormatRegistryFile(const RegistryValues& values);

}  // namespace platform
