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

// One line (its line end included, the text ending at a zero byte) into the record: the name, then
// X, Y, Z until the first field that is not a number; the fields not read keep their values.
void ReadLineInto(std::string_view text, PointRecord* rec) {
    const std::string_view name = NextToken(&text);
    if (name.empty()) return;
    std::memset(rec->name, 0, sizeof rec->name);
    std::memcpy(rec->name, name.data(), std::min(name.size(), kNameMax));
    double xyz[3] = {rec->x, rec->y, rec->z};  // through locals: the record is packed
    for (double& v : xyz)
        if (!ReadWholeNumber(NextToken(&text), &v)) break;
    rec->x = xyz[0];
    rec->y = xyz[1];
    rec->z = xyz[2];
}

}  // namespace

bool ReadXyzPointFile(std::FILE* file, std::vector<PointRecord>* points) {
    char* buf = nullptr;
    std::size_t cap = 0;
    PointRecord rec{};
    bool ok = true;
    try {
        for (ssize_t n; (n = ::getline(&buf, &cap, file)) >= 0;) {
            // The text ends at a zero byte, as a C string would.
            const std::string_view text(buf, ::strnlen(buf, static_cast<std::size_t>(n)));
            if (text.size() < kMinLineLength) continue;
            ReadLineInto(text, &rec);
            points->push_back(rec);
        }
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    std::free(buf);
    return ok;
}
