// Shared pieces of the fuzz targets: a private scratch folder that also serves as the program
// directory (with Geoid/ and Geoid/Trimble/), files written from the fuzzer's bytes, and a reader
// that takes small values off the front of the input. The platform services stay the silent
// defaults: no box blocks, every question is answered with Cancel, No or OK.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/paths.h"

namespace fuzz {

// The run's scratch folder, made once and installed as the program directory and the user folder.
inline const std::string& ScratchDir() {
    static const std::string dir = [] {
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/vornex-fuzz-XXXXXX";
        if (!::mkdtemp(tmpl.data())) std::abort();
        std::filesystem::create_directories(tmpl + "/Geoid/Trimble");
        std::filesystem::create_directories(tmpl + "/DATA");
        std::snprintf(platform::ProgramDir, sizeof platform::ProgramDir, "%s", tmpl.c_str());
        ::setenv("VORNEX_USER_DIR", tmpl.c_str(), 1);
        return tmpl;
    }();
    return dir;
}

// Writes the bytes to <scratch>/<name> (replacing it) and returns the path.
inline std::string WriteScratch(const std::string& name, const uint8_t* data, std::size_t size) {
    const std::string path = ScratchDir() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

// Values taken off the front of the input; zero once it is used up.
class Input {
public:
    Input(const uint8_t* data, std::size_t size) : p_(data), n_(size) {}
    uint8_t Byte() {
        if (!n_) return 0;
        --n_;
        return *p_++;
    }
    uint16_t Word() { return static_cast<uint16_t>(Byte() | (Byte() << 8)); }
    // A double from eight bytes, as they lie (any bit pattern: NaN, infinities, subnormals).
    double Double() {
        uint8_t b[8] = {};
        for (uint8_t& x : b) x = Byte();
        double v;
        std::memcpy(&v, b, sizeof v);
        return v;
    }
    const uint8_t* Rest() const { return p_; }
    std::size_t RestSize() const { return n_; }
    std::string RestText() const { return std::string(reinterpret_cast<const char*>(p_), n_); }

private:
    const uint8_t* p_;
    std::size_t n_;
};

}  // namespace fuzz
