// Profile files: the whole setting of a transformation job in one binary file of exactly 3799 bytes,
// written and read with no gaps between its parts, integers and doubles little-endian as the records
// hold them in memory:
//
//   offset    size  content
//        0      19  the ASCII characters "ID_BRELMOND_PROFILE", no terminating zero
//       19    3296  StartSystem and TargetSystem, the two SystemState records as one raw block
//     3315     476  GeoidSettings, raw
//     3791       4  int32: 1 when "Inverse Parameter" is checked, else 0
//     3795       4  int32: 1 when "Nutzer definierte 7P" is checked, else 0
//
// The file has no version, length or checksum field. A reader takes any non-zero switch as checked.
//
// Reading is all or nothing: the file must hold at least those 3799 bytes (bytes behind them are
// ignored), carry the magic and hold records that pass the same checks as the stored settings
// (every text field terminated, formats and switches in range, axes positive, no NaN or infinity).
// A file that fails any of them is refused as a whole, so a damaged, short or foreign file never
// reaches the live records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "geodesy/records.h"
#include "geoid/geoid_settings.h"

inline constexpr char kProfileMagic[] = "ID_BRELMOND_PROFILE";
inline constexpr std::size_t kProfileMagicSize = sizeof kProfileMagic - 1;  // 19, no terminator in the file
inline constexpr std::size_t kProfileSystemsOffset = kProfileMagicSize;
inline constexpr std::size_t kProfileGeoidOffset = kProfileSystemsOffset + sizeof(SystemPair);
inline constexpr std::size_t kProfileInverseOffset = kProfileGeoidOffset + sizeof(GeoidSettings);
inline constexpr std::size_t kProfileUserOffset = kProfileInverseOffset + sizeof(int32_t);
inline constexpr std::size_t kProfileFileSize = kProfileUserOffset + sizeof(int32_t);
static_assert(kProfileSystemsOffset == 19 && kProfileGeoidOffset == 3315 && kProfileInverseOffset == 3791 &&
              kProfileUserOffset == 3795 && kProfileFileSize == 3799);

// The content of a profile file, as the program holds it.
struct ProfileFile {
    SystemPair systems;       // start and target record
    GeoidSettings geoid;
    bool inversePara = false;  // CheckBoxInversePara
    bool user7Para = false;    // CheckBoxUser7Para
};

// The 3799 bytes of a profile.
std::vector<uint8_t> EncodeProfile(const ProfileFile& content);

// False, with *content untouched, for bytes that are not a sound profile (fewer than 3799 bytes,
// magic, records). Bytes behind the first 3799 are ignored.
bool DecodeProfile(const uint8_t* data, std::size_t size, ProfileFile* content);

// Writes the profile to an open binary stream and flushes it. False when any byte did not reach the
// file (full disk, write error).
bool WriteProfile(std::FILE* f, const ProfileFile& content);

// Reads the profile's 3799 bytes from the stream's current position and decodes them. False, with
// *content untouched, for a read error or bytes that are not a sound profile.
bool ReadProfile(std::FILE* f, ProfileFile* content);
