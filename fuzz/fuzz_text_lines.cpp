// The lines of the file views (platform::TextLines) and the count of data lines taken from them: any
// bytes, held from memory and read back from a file, give the same lines, which put together are the
// bytes, the same when searched in parts, and the count of the file on its own.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/text_files.h"
#include "points/input_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::TextLines held;
    if (!held.Assign(bytes)) return 0;
    std::string whole;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < held.LineCount(); ++i) {
        whole += held.RawLine(i);
        const std::string_view line = held.Line(i);
        if (line.find('\n') != std::string_view::npos) std::abort();
        longest = std::max(longest, line.size());
    }
    if (whole != bytes || longest != held.LongestLine()) std::abort();
    // searched in three parts, the lines are the same
    platform::TextLines parted;
    if (!parted.Assign(bytes, 3) || parted.LineCount() != held.LineCount() || parted.LongestLine() != held.LongestLine())
        std::abort();
    for (std::size_t i = 0; i < parted.LineCount(); ++i)
        if (parted.RawLine(i) != held.RawLine(i) || parted.RawLength(i) != held.RawLine(i).size()) std::abort();

    const std::string path = fuzz::WriteScratch("lines.txt", data, size);
    platform::TextLines read;
    if (!read.Load(path) || read.LineCount() != held.LineCount()) std::abort();
    for (std::size_t i = 0; i < read.LineCount(); ++i)
        if (read.Line(i) != held.Line(i)) std::abort();
    if (CountDataLines(held) != CountDataLines(path)) std::abort();
    return 0;
}
