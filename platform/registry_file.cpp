#include "platform/registry_file.h"

#include <charconv>
#include <cstdio>

namespace platform {

namespace {

bool IsQtSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsQtSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsQtSpace(s.back())) s.remove_suffix(1);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A decimal int32 with an optional sign, the whole text.
bool ParseInt32(std::string_view s, int32_t* out) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return false;
    long long n = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), n, 10);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || n < INT32_MIN || n > INT32_MAX) return false;
    *out = static_cast<int32_t>(n);
    return true;
}

bool ParseHex(std::string_view s, std::vector<uint8_t>* out) {
    if (s.size() % 2 != 0) return false;
    out->clear();
    out->reserve(s.size() / 2);
    for (std::size_t i = 0; i < s.size(); i += 2) {
        const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out->push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return true;
}

}  // namespace

bool RegistryNameStorable(const std::string& name) {
    return !name.empty() && name.find_first_of("\t\r\n") == std::string::npos;
}

bool ParseRegistryFile(std::string_view bytes, RegistryValues* values) {
    RegistryValues read;
    std::size_t pos = 0;
    bool first = true;
    for (;;) {
        const std::size_t end = bytes.find('\n', pos);
        std::string_view line = bytes.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (first) {
            if (Trimmed(line) != kRegistryFileHeader) return false;
            first = false;
        } else {
            // A name never holds a CR (the writer refuses one), so every CR at the line's end belongs
            // to the line end, also where another tool turned it into CR CR LF.
            while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (!line.empty()) {
                const std::size_t t1 = line.find('\t');
                const std::size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
                if (t2 == std::string_view::npos || line.find('\t', t2 + 1) != std::string_view::npos) return false;
                const std::string_view kind = line.substr(0, t1), value = line.substr(t1 + 1, t2 - t1 - 1);
                const std::string name(line.substr(t2 + 1));
                if (name.empty()) return false;
                RegistryValue v;
                if (kind == "I") {
                    if (!ParseInt32(value, &v.integer)) return false;
                } else if (kind == "B") {
                    if (!ParseHex(value, &v.bytes)) return false;
                    v.binary = true;
                } else {
                    return false;
                }
                // A name the store could not write back as it stands is no name of this store.
                if (!RegistryNameStorable(name)) return false;
                read[name] = std::move(v);
            }
        }
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    *values = std::move(read);
    return true;
}

std::string FormatRegistryFile(const RegistryValues& values) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(kRegistryFileHeader);
    out += '\n';
    for (const auto& [name, v] : values) {
        if (v.binary) {
            out += "B\t";
            for (uint8_t b : v.bytes) {
                out += kHex[b >> 4];
                out += kHex[b & 15];
            }
        } else {
            out += "I\t";
            out += std::to_string(v.integer);
        }
        out += '\t';
        out += name;
        out += '\n';
    }
    return out;
}

}  // namespace platform
