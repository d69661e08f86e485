#include "estimation/offset_fit_files.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The text's lines without their line ends (LF, CR LF, or a last line without one).
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The white-space separated fields of a line.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// A whole field as a finite number (C locale, decimal point).
bool ParseNumber(const std::string& field, double* value) {
    const char* s = field.c_str();
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(s, &end);
    if (end == s || *end != '\0' || !std::isfinite(v)) return false;
    *value = v;
    return true;
}

}  // namespace

bool ParseOffsetFitControl(const std::string& bytes, OffsetFitControl* control) {
    const std::vector<std::string> lines = SplitLines(bytes);
    if (lines.size() < 3) return false;
    std::string values[3];
    for (int i = 0; i < 3; ++i) {
        const std::vector<std::string> f = Fields(lines[i]);
        if (f.size() < 2) return false;
        values[i] = f[1];
    }
    const char* s = values[2].c_str();
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(s, &end, 10);
    if (end == s || *end != '\0' || errno == ERANGE || n < INT_MIN || n > INT_MAX) return false;
    control->inputName = values[0];
    control->outputName = values[1];
    control->count = static_cast<int>(n);
    return true;
}

OffsetFitPoints ParseOffsetFitPoints(const std::string& bytes) {
    OffsetFitPoints out;
    try {
        const std::vector<std::string> lines = SplitLines(bytes);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].size() < kFitMinLineLength) continue;
            const std::vector<std::string> f = Fields(lines[i]);
            OffsetFitPoint p{};
            double* const numbers[6] = {&p.easting, &p.northing, &p.ellHeight, &p.zeta, &p.nnSoll, &p.weight};
            bool ok = f.size() >= 7;
            for (int k = 0; ok && k < 6; ++k) ok = ParseNumber(f[1 + k], numbers[k]);
            if (!ok) {
                out.status = OffsetFitPoints::Status::BadLine;
                out.badLine = static_cast<int>(i + 1);
                out.points.clear();
                return out;
            }
            // The name field holds 127 characters and its terminator: a longer name is cut.
            const std::size_t n = std::min(f[0].size(), kFitPointNameMax);
            std::memcpy(p.name, f[0].data(), n);
            p.name[n] = '\0';
            p.ablage = p.ellHeight - p.nnSoll - p.zeta;
            out.points.push_back(p);
        }
    } catch (const std::bad_alloc&) {
        out.status = OffsetFitPoints::Status::OutOfMemory;
        out.points.clear();
        out.points.shrink_to_fit();
    }
    return out;
}

bool OffsetFitNameInFolder(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos) return false;
    if (name[0] == '/' || name[0] == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}
