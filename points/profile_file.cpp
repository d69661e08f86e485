// Profile files: encoding and the all-or-nothing reading (layout in profile_file.h).
#include "points/profile_file.h"

#include <bit>
#include <cstring>

#include "points/stored_records.h"

// The records are written as they lie in memory; the file format is little-endian.
static_assert(std::endian::native == std::endian::little, "profile files hold little-endian records");

namespace {

void PutInt32(std::vector<uint8_t>& bytes, std::size_t offset, int32_t v) { std::memcpy(&bytes[offset], &v, sizeof v); }

int32_t GetInt32(const uint8_t* data, std::size_t offset) {
    int32_t v = 0;
    std::memcpy(&v, data + offset, sizeof v);
    return v;
}

}  // namespace

std::vector<uint8_t> EncodeProfile(const ProfileFile& content) {
    std::vector<uint8_t> bytes(kProfileFileSize, 0);
    std::memcpy(&bytes[0], kProfileMagic, kProfileMagicSize);
    std::memcpy(&bytes[kProfileSystemsOffset], &content.systems, sizeof content.systems);
    std::memcpy(&bytes[kProfileGeoidOffset], &content.geoid, sizeof content.geoid);
    PutInt32(bytes, kProfileInverseOffset, content.inversePara ? 1 : 0);
    PutInt32(bytes, kProfileUserOffset, content.user7Para ? 1 : 0);
    return bytes;
}

bool DecodeProfile(const uint8_t* data, std::size_t size, ProfileFile* content) {
    // Bytes behind the last switch are not part of the profile (another tool may have added a line
    // end); a shorter file is refused before any record changes.
    if (!data || !content || size < kProfileFileSize) return false;
    if (std::memcmp(data, kProfileMagic, kProfileMagicSize) != 0) return false;

    ProfileFile read;
    std::memcpy(&read.systems, data + kProfileSystemsOffset, sizeof read.systems);
    std::memcpy(&read.geoid, data + kProfileGeoidOffset, sizeof read.geoid);
    if (!StoredSystemStateValid(read.systems.side[0]) || !StoredSystemStateValid(read.systems.side[1])) return false;
    if (!StoredGeoidSettingsValid(read.geoid)) return false;
    read.inversePara = GetInt32(data, kProfileInverseOffset) != 0;
    read.user7Para = GetInt32(data, kProfileUserOffset) != 0;
    *content = read;
    return true;
}

bool WriteProfile(std::FILE* f, const ProfileFile& content) {
    if (!f) return false;
    const std::vector<uint8_t> bytes = EncodeProfile(content);
    if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) return false;
    return std::fflush(f) == 0 && !std::ferror(f);
}

bool ReadProfile(std::FILE* f, ProfileFile* content) {
    if (!f) return false;
    // The profile's bytes; whatever follows them is left unread.
    std::vector<uint8_t> bytes(kProfileFileSize);
    const std::size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    if (std::ferror(f)) return false;
    return DecodeProfile(bytes.data(), n, content);
}
