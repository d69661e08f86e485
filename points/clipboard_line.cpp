#include "points/clipboard_line.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "geodesy/gauss_kruger.h"
#include "points/input_checks.h"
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

// Reads the tokens of a line in order; every read fails (for good) once a token is missing or is not
// of its kind, so that a line is taken whole or not at all.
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

    // A number as every numeric field reads it: the first decimal comma is a point. The token must be
    // one finite number as a whole (ReadWholeNumber of the point lines), so "nan", "inf", hexadecimal
    // forms, overflowing exponents and "12a" are no numbers here.
    bool Number(double* v) {
        std::string_view t;
        if (!Next(&t)) return false;
        std::string text(t);
        if (const std::size_t comma = text.find(','); comma != std::string::npos) text[comma] = '.';
        return ok_ = ReadWholeNumber(text, v);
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

    // True when every read went through and nothing but white space follows.
    bool AtCleanEnd() {
        if (!ok_) return false;
        while (*p_ && IsBlank(*p_)) ++p_;
        return *p_ == '\0';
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

// One angle of a DMS line: degrees, minutes (0 to 59) and seconds (at least 0, below 60); the sign is
// that of the degrees token, also for -0.
bool ReadDmsAngle(TokenReader& in, double* valueDeg) {
    int d = 0, m = 0;
    double s = 0.0;
    bool negative = false, minutesNegative = false;
    if (!in.Whole(&d, &negative) || !in.Whole(&m, &minutesNegative) || !in.Number(&s)) return false;
    if (minutesNegative || !MinutesOrSecondsInRange(m) || !MinutesOrSecondsInRange(s)) return false;
    constexpr long double kMinute = 1.0L / 60.0L;
    constexpr long double kSecond = 1.0L / 3600.0L;
    const long double v = std::fabs(static_cast<long double>(d)) + m * kMinute + s * kSecond;
    *valueDeg = static_cast<double>(negative ? -v : v);
    return true;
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

bool ReadClipboardLine(const std::string& line, ClipboardPanel panel, SystemState* s) {
    PointRecord* p = nullptr;
    switch (panel) {
    case ClipboardPanel::XYZ: p = &s->XYZPoint; break;
    case ClipboardPanel::EllDez:
    case ClipboardPanel::EllDMS: p = &s->GeoPoint; break;
    case ClipboardPanel::GK: p = &s->GKPoint; break;
    case ClipboardPanel::UTM: p = &s->UTMPoint; break;
    case ClipboardPanel::None: return false;
    }
    // Read into a copy first: the point changes only when the line held all of it.
    PointRecord r = *p;
    TokenReader in(line.c_str());
    double first = 0.0, second = 0.0, height = 0.0;
    bool ok = in.Name(r.name);
    if (panel == ClipboardPanel::EllDMS)
        ok = ok && ReadDmsAngle(in, &first) && ReadDmsAngle(in, &second);
    else
        ok = ok && in.Number(&first) && in.Number(&second);
    ok = ok && in.Number(&height) && in.AtCleanEnd();
    if (!ok) return false;
    // x and y of a geographic point are latitude and longitude, and its lines carry the longitude first.
    const bool geographic = panel == ClipboardPanel::EllDez || panel == ClipboardPanel::EllDMS;
    r.x = geographic ? second : first;
    r.y = geographic ? first : second;
    r.z = height;
    *p = r;
    return true;
}
