// Text files as the program reads and writes them: lines read whole, tolerant of CR LF and of a last
// line without line end; written in the Windows-1252 code page. Numbers are formatted and parsed in
// the C locale whatever the user's locale (the program sets LC_NUMERIC to "C" at start).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

// Windows-1252 bytes <-> UTF-8. Bytes that Windows-1252 leaves undefined map to U+FFFD; characters
// outside Windows-1252 become '?'.
std::string Cp1252ToUtf8(const std::string& cp1252);
std::string Utf8ToCp1252(const std::string& utf8);
// The character of one Windows-1252 byte (U+FFFD for the undefined ones).
char32_t Cp1252CodePoint(unsigned char c);

// A path for a message: the name as the file system gives it (UTF-8), unchanged; a byte that is no
// part of a UTF-8 character (a name written in another encoding) shows as U+FFFD.
std::string PathForMessage(const std::string& path);

// Reads one line of any length from a stream, without its line end ("\n", "\r\n" or a lone "\r" at
// the end). Returns false at end of file when nothing was read.
bool ReadLine(std::FILE* f, std::string& line);

// Calls found(i) with the index of every line feed of bytes[0, n), in order: sixteen bytes compared
// at a time where the processor can, so that a file of short lines costs little more than its reading.
template <class Found>
void ForEachLineFeed(const char* bytes, std::size_t n, Found&& found) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
        while (mask) {
            found(i + static_cast<std::size_t>(std::countr_zero(mask)));
            mask &= mask - 1;
        }
    }
#endif
    while (i < n) {
        const void* p = std::memchr(bytes + i, '\n', n - i);
        if (!p) break;
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(p) - bytes);
        found(at);
        i = at + 1;
    }
}

// A text file held whole with the place of every line, for views that show a few of its lines at a
// time however long the file is. The lines are those ReadLine gives: a line ends at a line feed, a CR
// before it or at the very end of the file belongs to the line end, and a last line without line end
// is a line; an empty file has no line. The bytes are kept as they were read (a later change of the
// file does not show).
class TextLines {
public:
    // Reads the whole file in blocks and finds its line feeds. False when it cannot be opened or read
    // or the memory runs out; nothing is held then. The memory of the file read before is used again.
    // parts: how many threads read and search it at once, each one part; 0 chooses by the size and
    // the processor's cores (one thread below 8 MiB).
    bool Load(const std::string& path, unsigned parts = 0);
    // The same for bytes in memory.
    bool Assign(std::string_view bytes, unsigned parts = 0);
    void Clear();

    std::size_t LineCount() const { return starts_.size(); }
    // Line i (below LineCount) without its line end.
    std::string_view Line(std::size_t i) const;
    // The length of the longest line [bytes].
    std::size_t LongestLine() const { return longest_; }
    // Line i as it is stored: its bytes with its line end, if it has one.
    std::string_view RawLine(std::size_t i) const;
    // The length of RawLine(i), found from the places of the lines alone.
    std::size_t RawLength(std::size_t i) const { return (i + 1 < starts_.size() ? starts_[i + 1] : size_) - starts_[i]; }

private:
    bool Index(unsigned parts);
    bool IndexInParts(unsigned parts);

    std::unique_ptr<char[]> bytes_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
    std::vector<std::size_t> starts_;  // where each line begins
    std::size_t longest_ = 0;
};

// Sets LC_NUMERIC to "C" (call after the QApplication exists: Qt sets the locale from the environment).
void UseCNumericLocale();

}  // namespace platform
