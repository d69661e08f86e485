#include "points/clipboard_line.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "geodesy/gauss_kruger.h"
#include "points/point_lines.h"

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
// reading stops for good at the first token that is not of its kind. Numbers are whole tokens read
// by the point lines' number reader, so "nan", "inf", hexadecimal forms and overflowing exponents are
// not numbers here either.
class TokenReader {
public:
    explicit TokenReader(const char* text) : p_(text) {}

    // A name: the next token, at most kNameMax characters of it; the rest of the token is passed over.
    bool Name(char (&dest)[sizeof(PointRecord::name)]) {
        std::string_view t;
        if (!Next(&t)) return false;
        const std::size_t n = std::min(t.size(), kNameMax);
        std::memset(dest, 0, sizeof dest);
        std::memcpy(dest, t.data(), n);
        return true;
    }

    bool Number(double* v) {
        std::string_view t;
        if (!Next(&t)) return false;
        return ok_ = ReadWholeNumber(t, v);
    }

    // Whole number (sign and digits); *negative tells whether the token carries a minus sign (so
    // that -0 keeps it). Values beyond the int range are held at +-INT_MAX.
    bool Whole(int* v, bool* negative) {
        std::string_view t;
        if (!Next(&t)) return false;
        const bool minus = t[0] == '-';
        const std::size_t digits = (t[0] == '-' || t[0] == '+') ? 1 : 0;
        if (t.size() == digits) return ok_ = false;
        long long n = 0;
        for (std::size_t i = digits; i < t.size(); ++i) {
            if (t[i] < '0' || t[i] > '9') return ok_ = false;
            if (n <= INT_MAX) n = n * 10 + (t[i] - '0');
        }
        if (n > INT_MAX) n = INT_MAX;
        *v = static_cast<int>(minus ? -n : n);
        *negative = minus;
        return true;
    }

private:
    // The next token; false (for good) at the end of the text.
    bool Next(std::string_view* token) {
        if (!ok_) return false;
        while (*p_ && IsBlank(*p_)) ++p_;
        if (!*p_) return ok_ = false;
        const char* start = p_;
        while (*p_ && !IsBlank(*p_)) ++p_;
        *token = std::string_view(start, static_cast<std::size_t>(p_ - start));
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
