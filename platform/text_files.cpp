#include "platform/text_files.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <system_error>
#include <thread>
#include <unistd.h>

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

std::string PathForMessage(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    const auto* b = reinterpret_cast<const unsigned char*>(path.data());
    const std::size_t n = path.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = b[i];
        std::size_t len = 0;
        char32_t cp = 0;
        if (c < 0x80) len = 1, cp = c;
        else if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07;
        bool valid = len > 0 && i + len <= n;
        for (std::size_t k = 1; valid && k < len; ++k) {
            if ((b[i + k] & 0xC0) != 0x80) valid = false;
            else cp = (cp << 6) | (b[i + k] & 0x3F);
        }
        // overlong forms, surrogates and values beyond U+10FFFF are no characters
        if (valid && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                      (cp >= 0xD800 && cp <= 0xDFFF)))
            valid = false;
        if (valid) {
            out.append(path, i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";  // U+FFFD
            ++i;
        }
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

namespace {

// Files from this size on are read and searched for their line feeds by several threads, each taking
// one part of at least a quarter of this size; below it one thread is quicker.
constexpr std::size_t kPartedBytes = std::size_t(8) << 20;
constexpr unsigned kMostParts = 16;

unsigned PartsFor(std::size_t bytes) {
    if (bytes < kPartedBytes) return 1;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<std::size_t>({cores, kMostParts, bytes / (kPartedBytes / 4)}));
}

// Part k of `parts` equal parts of [0, bytes): its first byte and the byte after it.
std::size_t PartBegin(std::size_t bytes, unsigned parts, unsigned k) { return bytes / parts * k; }
std::size_t PartEnd(std::size_t bytes, unsigned parts, unsigned k) {
    return k + 1 == parts ? bytes : PartBegin(bytes, parts, k + 1);
}

// Runs work(k) for every part k: on threads of their own where they can be started, the rest and
// part 0 on the calling thread; returns when all are done. work must not throw.
template <class Work>
void RunParts(unsigned parts, Work& work) {
    std::vector<std::thread> threads;
    unsigned started = 1;
    try {
        threads.reserve(parts - 1);
        for (; started < parts; ++started) threads.emplace_back([&work, started] { work(started); });
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    for (unsigned k = started; k < parts; ++k) work(k);
    work(0);
    for (std::thread& t : threads) t.join();
}

// Reads the file's first `bytes` bytes into `to` by parts at once (the file position stays where it
// was); false when a part came short: the file shrank meanwhile or could not be read.
bool ReadInParts(int fd, char* to, std::size_t bytes, unsigned parts) {
    std::vector<unsigned char> whole(parts, 0);
    auto work = [&](unsigned k) {
        std::size_t at = PartBegin(bytes, parts, k);
        const std::size_t end = PartEnd(bytes, parts, k);
        while (at < end) {
            const ssize_t got = ::pread(fd, to + at, end - at, static_cast<off_t>(at));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return;
            at += static_cast<std::size_t>(got);
        }
        whole[k] = 1;
    };
    RunParts(parts, work);
    return std::all_of(whole.begin(), whole.end(), [](unsigned char w) { return w != 0; });
}

}  // namespace

bool TextLines::Load(const std::string& path, unsigned parts) {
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
        // A large file in parts at once; what it grew by meanwhile (or all of it, when it shrank) is
        // read on in blocks.
        const unsigned readers = parts ? parts : PartsFor(expected);
        if (readers > 1 && expected > 0 && ReadInParts(fileno(f), bytes_.get(), expected, readers) &&
            ::fseeko(f, static_cast<off_t>(expected), SEEK_SET) == 0)
            size_ = expected;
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
        ok = !std::ferror(f) && Index(parts ? parts : PartsFor(size_));
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    std::fclose(f);
    if (!ok) Clear();
    return ok;
}

bool TextLines::Assign(std::string_view bytes, unsigned parts) {
    Clear();
    try {
        bytes_.reset(new char[bytes.size() + 1]);
        capacity_ = bytes.size() + 1;
        if (!bytes.empty()) std::memcpy(bytes_.get(), bytes.data(), bytes.size());
        size_ = bytes.size();
        if (Index(parts ? parts : PartsFor(size_))) return true;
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

bool TextLines::Index(unsigned parts) {
    try {
        starts_.clear();
        longest_ = 0;
        if (size_ == 0) return true;
        if (parts > 1) return IndexInParts(parts);
        // One thread writes the places straight into the list (a quarter quicker on a file of 4 MB
        // than going through the parts' lists of line feeds).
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

// The line feeds of each part found by a thread of its own, with the longest line that begins and
// ends inside the part; the line that runs into a part from the one before is measured when the
// parts are put together.
bool TextLines::IndexInParts(unsigned parts) {
    struct Part {
        std::vector<std::size_t> feeds;
        std::size_t longest = 0;
        bool ok = false;
    };
    std::vector<Part> found(parts);
    const char* bytes = bytes_.get();
    const std::size_t size = size_;
    auto length = [bytes](std::size_t begin, std::size_t lf) {
        return lf - begin - (lf > begin && bytes[lf - 1] == '\r' ? 1 : 0);
    };
    auto search = [&](unsigned k) {
        Part& part = found[k];
        const std::size_t first = PartBegin(size, parts, k);
        try {
            part.feeds.reserve((PartEnd(size, parts, k) - first) / 32 + 1);
            ForEachLineFeed(bytes + first, PartEnd(size, parts, k) - first, [&](std::size_t i) {
                const std::size_t lf = first + i;
                if (!part.feeds.empty()) part.longest = std::max(part.longest, length(part.feeds.back() + 1, lf));
                part.feeds.push_back(lf);
            });
            part.ok = true;
        } catch (const std::bad_alloc&) {
        }
    };
    RunParts(parts, search);

    std::size_t feeds = 0;
    std::size_t begin = 0;  // of the line the next part's first line feed ends
    for (const Part& part : found) {
        if (!part.ok) return false;
        if (part.feeds.empty()) continue;
        feeds += part.feeds.size();
        longest_ = std::max({longest_, part.longest, length(begin, part.feeds.front())});
        begin = part.feeds.back() + 1;
    }
    // every line feed but one at the very end begins a line; the first line begins at 0
    const std::size_t lines = begin < size ? feeds + 1 : feeds;
    if (begin < size) longest_ = std::max(longest_, length(begin, size));  // a CR at the very end is its line end
    starts_.resize(lines);
    std::vector<std::size_t> offsets(parts, 0);  // where each part's lines go in starts_
    for (unsigned k = 1; k < parts; ++k) offsets[k] = offsets[k - 1] + found[k - 1].feeds.size();
    auto place = [&](unsigned k) {
        std::size_t* to = starts_.data() + 1 + offsets[k];
        const std::size_t* end = starts_.data() + lines;
        for (std::size_t lf : found[k].feeds) {
            if (to == end) break;  // the line feed that ends the file begins no line
            *to++ = lf + 1;
        }
    };
    starts_[0] = 0;
    RunParts(parts, place);
    return true;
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
