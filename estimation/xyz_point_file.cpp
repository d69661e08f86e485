#include "estimation/xyz_point_file.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "points/point_lines.h"

namespace {

// A line shorter than this, its line end included, is skipped.
constexpr std::size_t kMinLineLength = 5;
// A name field holds 100 bytes with its terminator.
constexpr std::size_t kNameMax = sizeof(PointRecord::name) - 1;

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The next white-space separated token from *rest; empty at the end of the text.
std::string_view NextToken(std::string_view* rest) {
    std::size_t i = 0;
    while (i < rest->size() && IsWhite((*rest)[i])) ++i;
    std::size_t j = i;
    while (j < rest->size() && !IsWhite((*rest)[j])) ++j;
    const std::string_view token = rest->substr(i, j - i);
    rest->remove_prefix(j);
    return token;
}

// What one line gives.
enum class LineKind { Empty, Point, Missing, Invalid };

// One line (its line end included, the text ending at a zero byte) into *rec: the name, then X, Y, Z.
// *rec is changed only for a point.
LineKind ReadLine(std::string_view text, PointRecord* rec) {
    if (text.front() == '#') return LineKind::Empty;
    const std::string_view name = NextToken(&text);
    if (name.empty()) return LineKind::Empty;
    double xyz[3];  // through locals: the record is packed
    for (double& v : xyz) {
        const std::string_view token = NextToken(&text);
        if (token.empty()) return LineKind::Missing;
        if (!ReadWholeNumber(token, &v)) return LineKind::Invalid;
    }
    *rec = PointRecord{};
    std::memcpy(rec->name, name.data(), std::min(name.size(), kNameMax));
    rec->x = xyz[0];
    rec->y = xyz[1];
    rec->z = xyz[2];
    return LineKind::Point;
}

// The line as a message names it: without its line end, cut at kXyzRefusedTextMax bytes.
std::string LineText(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    return std::string(text.substr(0, std::min(text.size(), kXyzRefusedTextMax)));
}

}  // namespace

bool ReadXyzPointFile(std::FILE* file, std::vector<PointRecord>* points, XyzReadReport* report) {
    char* buf = nullptr;
    std::size_t cap = 0;
    PointRecord rec{};
    bool ok = true;
    int lineNumber = 0;
    try {
        for (ssize_t n; (n = ::getline(&buf, &cap, file)) >= 0;) {
            ++lineNumber;
            // The text ends at a zero byte, as a C string would.
            const std::string_view text(buf, ::strnlen(buf, static_cast<std::size_t>(n)));
            if (text.size() < kMinLineLength) continue;
            const LineKind kind = ReadLine(text, &rec);
            if (kind == LineKind::Point) {
                points->push_back(rec);
            } else if (kind != LineKind::Empty && report) {
                ++report->refusedCount;
                if (report->refused.size() < kXyzRefusalsKept)
                    report->refused.push_back({lineNumber, LineText(text), kind == LineKind::Missing});
            }
        }
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    std::free(buf);
    return ok;
}
