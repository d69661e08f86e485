#include "points/clipboard_line.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "geodesy/gauss_kruger.h"

namespace {

// A name field holds 100 bytes with its terminator.
constexpr std::size_t kNameMax = sizeof(PointRecord::name) - 1;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string NameOf(const PointRecord& p) { return std::string(p.name, ::strnlen(p.name, sizeof p.name)); }

// Room for any double in a fixed-point format (DBL_MAX has 309 digits before the point).
constexpr std::size_t kNumberTextMax = 400;

std::string Format(const char* format, double v) {
    char buf[kNumberTextMax];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// Name and three numbers: "%s  %.4lf  %.4lf  %.4lf" and the decimal form's "%.8lf" pairs.
std::string NameAndThree(const PointRecord& p, const char* f1, double v1, const char* f2, double v2, double h) {
    return NameOf(p) + "  " + Format(f1, v1) + "  " + Format(f2, v2) + "  " + Format("%.4lf", h);
}

// " -7 30  0.00000": degrees right-aligned in their width with the sign of the value (also -0),
// minutes "%2d", seconds "%8.5lf".
std::string DmsFields(double valueDeg, int degreesWidth) {
    int d = 0, m = 0;
    double s = 0.0;
    DegToDMS(valueDeg, &d, &m, &s);
    const std::string degrees = (valueDeg < 0.0 && d == 0) ? std::string("-0") : std::to_string(d);
    char buf[kNumberTextMax + 32];
    std::snprintf(buf, sizeof buf, "%*s %2d %8.5lf", degreesWidth, degrees.c_str(), m, s);
    return buf;
}

// Reads tokens in order as the C library's formatted input does: blanks skipped before each token,
// reading stops for good at the first token that is not of its kind.
class TokenReader {
public:
    explicit TokenReader(const char* text) : p_(text) {}

    // A name: the next token, at most kNameMax characters of it; the rest of the token is passed over.
    bool Name(char (&dest)[sizeof(PointRecord::name)]) {
        if (!Next()) return false;
        const char* start = p_;
        while (*p_ && !IsBlank(*p_)) ++p_;
        const std::size_t n = std::min(static_cast<std::size_t>(p_ - start), kNameMax);
        std::memset(dest, 0, sizeof dest);
        std::memcpy(dest, start, n);
        return true;
    }

    bool Number(double* v) {
        if (!Next()) return false;
        char* end = nullptr;
        const double d = std::strtod(p_, &end);
        return Took(end, [&] { *v = d; });
    }

    // Whole number; *negative tells whether the token carries a minus sign (so that -0 keeps it).
    bool Whole(int* v, bool* negative) {
        if (!Next()) return false;
        const bool minus = *p_ == '-';
        char* end = nullptr;
        long long n = std::strtoll(p_, &end, 10);
        if (n > INT_MAX) n = INT_MAX;
        if (n < -INT_MAX) n = -INT_MAX;
        return Took(end, [&] {
            *v = static_cast<int>(n);
            *negative = minus;
        });
    }

private:
    bool Next() {
        if (!ok_) return false;
        while (*p_ && IsBlank(*p_)) ++p_;
        if (!*p_) ok_ = false;
        return ok_;
    }
    template <class Store>
    bool Took(char* end, Store store) {
        if (end == p_) return ok_ = false;
        p_ = end;
        store();
        return true;
    }

    const char* p_;
    bool ok_ = true;
};

// One angle of a DMS line: degrees, minutes, seconds read over the current value's own parts; the
// value is rebuilt only when at least one of them was in the text.
void ReadDmsAngle(TokenReader& in, double* valueDeg) {
    int d = 0, m = 0;
    double s = 0.0;
    DegToDMS(*valueDeg, &d, &m, &s);
    bool negative = *valueDeg < 0.0;
    const bool haveD = in.Whole(&d, &negative);
    bool minutesNegative = false;
    const bool haveM = in.Whole(&m, &minutesNegative);
    const bool haveS = in.Number(&s);
    if (!haveD && !haveM && !haveS) return;
    constexpr long double kMinute = 1.0L / 60.0L;
    constexpr long double kSecond = 1.0L / 3600.0L;
    const long double v = std::fabs(static_cast<long double>(d)) + m * kMinute + s * kSecond;
    *valueDeg = static_cast<double>(negative ? -v : v);
}

}  // namespace

std::string ClipboardLine(const SystemState& s, ClipboardPanel panel) {
    switch (panel) {
    case ClipboardPanel::XYZ:
        return NameAndThree(s.XYZPoint, "%.4lf", s.XYZPoint.x, "%.4lf", s.XYZPoint.y, s.XYZPoint.z);
    case ClipboardPanel::EllDez:  // longitude first
        return NameAndThree(s.GeoPoint, "%.8lf", s.GeoPoint.y, "%.8lf", s.GeoPoint.x, s.GeoPoint.z);
    case ClipboardPanel::EllDMS:
        return NameOf(s.GeoPoint) + " " + DmsFields(s.GeoPoint.y, 4) + "  " + DmsFields(s.GeoPoint.x, 3) + "  " +
               Format("%.4lf", s.GeoPoint.z);
    case ClipboardPanel::GK:
        return NameAndThree(s.GKPoint, "%.4lf", s.GKPoint.x, "%.4lf", s.GKPoint.y, s.GKPoint.z);
    case ClipboardPanel::UTM:
        return NameAndThree(s.UTMPoint, "%.4lf", s.UTMPoint.x, "%.4lf", s.UTMPoint.y, s.UTMPoint.z);
    case ClipboardPanel::None: break;
    }
    return {};
}

void ReadClipboardLine(const std::string& line, ClipboardPanel panel, SystemState* s) {
    TokenReader in(line.c_str());
    // The point's numbers pass through locals (the record is packed); x and y of a geographic point
    // are latitude and longitude, and its lines carry the longitude first.
    auto read = [&in, panel](PointRecord* p) {
        const bool geographic = panel == ClipboardPanel::EllDez || panel == ClipboardPanel::EllDMS;
        double first = geographic ? p->y : p->x, second = geographic ? p->x : p->y, height = p->z;
        in.Name(p->name);
        if (panel == ClipboardPanel::EllDMS) {
            ReadDmsAngle(in, &first);
            ReadDmsAngle(in, &second);
        } else {
            in.Number(&first);
            in.Number(&second);
        }
        in.Number(&height);
        p->x = geographic ? second : first;
        p->y = geographic ? first : second;
        p->z = height;
    };
    switch (panel) {
    case ClipboardPanel::XYZ: read(&s->XYZPoint); break;
    case ClipboardPanel::EllDez:
    case ClipboardPanel::EllDMS: read(&s->GeoPoint); break;
    case ClipboardPanel::GK: read(&s->GKPoint); break;
    case ClipboardPanel::UTM: read(&s->UTMPoint); break;
    case ClipboardPanel::None: break;
    }
}
