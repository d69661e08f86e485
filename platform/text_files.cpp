#include "platform/text_files.h"

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

namespace {
// Windows-1252 0x80..0x9F; 0 marks the five undefined bytes.
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
}  // namespace

std::string Cp1252ToUtf8(const std::string& in) {
    std::string out;
    out.reserve(in.size() + in.size() / 4);
    for (unsigned char c : in) {
        if (c < 0x80) out += static_cast<char>(c);
        else if (c < 0xA0) AppendUtf8(out, kHigh[c - 0x80] ? kHigh[c - 0x80] : 0xFFFD);
        else AppendUtf8(out, c);
    }
    return out;
}

std::string Utf8ToCp1252(const std::string& in) {
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        char32_t cp;
        std::size_t len;
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
        else { out += '?'; ++i; continue; }  // stray continuation byte
        if (i + len > in.size()) { out += '?'; break; }
        bool ok = true;
        for (std::size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(in[i + k]);
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) { out += '?'; ++i; continue; }
        i += len;
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) { out += static_cast<char>(cp); continue; }
        char mapped = '?';
        for (int k = 0; k < 32; ++k)
            if (kHigh[k] && kHigh[k] == cp) { mapped = static_cast<char>(0x80 + k); break; }
        out += mapped;
    }
    return out;
}

bool ReadLine(std::FILE* f, std::string& line) {
    // getline grows its buffer to any line length; the buffer is kept per thread between calls.
    thread_local char* buf = nullptr;
    thread_local std::size_t cap = 0;
    ssize_t n = ::getline(&buf, &cap, f);
    if (n < 0) {
        line.clear();
        return false;
    }
    std::size_t len = static_cast<std::size_t>(n);
    if (len && buf[len - 1] == '\n') --len;
    if (len && buf[len - 1] == '\r') --len;
    line.assign(buf, len);
    return true;
}

char32_t Cp1252CodePoint(unsigned char c) {
    if (c < 0x80 || c >= 0xA0) return c;
    return kHigh[c - 0x80] ? kHigh[c - 0x80] : 0xFFFD;
}

// ---- whole files with their lines -----------------------------------------------------------------

bool TextLines::Load(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        Clear();
        return false;
    }
    bool ok = true;
    try {
        // Read in blocks into one buffer, which grows when the file is longer than its size said
        // (it may grow meanwhile); the buffer of the file read before serves again when it is big
        // enough.
        struct stat st {};
        const std::size_t expected = ::fstat(fileno(f), &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
        if (!bytes_ || capacity_ < expected + 1) {
            bytes_.reset();
            capacity_ = 0;
            bytes_.reset(new char[expected + 1]);  // one more byte tells the end from a file that grew
            capacity_ = expected + 1;
        }
        size_ = 0;
        constexpr std::size_t kBlock = std::size_t(1) << 20;
        for (;;) {
            if (size_ == capacity_) {
                const std::size_t grown = capacity_ * 2;
                std::unique_ptr<char[]> bigger(new char[grown]);
                std::memcpy(bigger.get(), bytes_.get(), size_);
                bytes_.swap(bigger);
                capacity_ = grown;
            }
            const std::size_t want = std::min(kBlock, capacity_ - size_);
            const std::size_t got = std::fread(bytes_.get() + size_, 1, want, f);
            size_ += got;
            if (got < want) break;
        }
        ok = !std::ferror(f) && Index();
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    std::fclose(f);
    if (!ok) Clear();
    return ok;
}

bool TextLines::Assign(std::string_view bytes) {
    Clear();
    try {
        bytes_.reset(new char[bytes.size() + 1]);
        capacity_ = bytes.size() + 1;
        if (!bytes.empty()) std::memcpy(bytes_.get(), bytes.data(), bytes.size());
        size_ = bytes.size();
        if (Index()) return true;
    } catch (const std::bad_alloc&) {
    }
    Clear();
    return false;
}

void TextLines::Clear() {
    bytes_.reset();
    capacity_ = 0;
    size_ = 0;
    std::vector<std::size_t>().swap(starts_);
    longest_ = 0;
}

bool TextLines::Index() {
    try {
        starts_.clear();
        longest_ = 0;
        if (size_ == 0) return true;
        starts_.reserve(size_ / 32 + 1);
        starts_.push_back(0);
        const char* bytes = bytes_.get();
        std::size_t begin = 0;  // of the line the next line feed ends
        ForEachLineFeed(bytes, size_, [&](std::size_t lf) {
            const std::size_t length = lf - begin - (lf > begin && bytes[lf - 1] == '\r' ? 1 : 0);
            longest_ = std::max(longest_, length);
            begin = lf + 1;
            if (begin < size_) starts_.push_back(begin);
        });
        if (begin < size_) longest_ = std::max(longest_, Line(starts_.size() - 1).size());
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

std::string_view TextLines::RawLine(std::size_t i) const {
    const std::size_t begin = starts_[i];
    const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] : size_;
    return std::string_view(bytes_.get() + begin, end - begin);
}

std::string_view TextLines::Line(std::size_t i) const {
    std::string_view line = RawLine(i);
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

void UseCNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace platform
