#include "points/point_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "geodesy/gauss_kruger.h"
#include "points/input_checks.h"

namespace {

constexpr std::size_t kTokenMax = 99;  // a token buffer holds 100 bytes with its terminator

int EffectivePointFormat(int32_t format) { return (format >= 0 && format <= 2) ? format : 3; }

void NameOrNoName(char* name) {
    if (name && name[0] == '\0') std::strcpy(name, "NoName");
}
const char* Text(const char* s) { return s ? s : ""; }
const char* NameText(const char* name) { return name ? name : "NoName"; }

// ---- writers -------------------------------------------------------------------------------------
// "%.Plf" of v in out, for the values of point files, or 0 when v is not one of them. The decimal
// value printf writes is the exact value v * 10^P rounded to an integer (a tie to the even one); the
// double product x = v * 10^P is within half a unit in its last place of that exact value, so where
// x lies more than two units in its last place from a half, x rounds the same way and its integer
// gives printf's digits. Magnitudes up to 2^43 after the scaling (northings, cartesian coordinates
// and angles in every format of a point line) keep that unit below 0.001; nearer a half, far larger
// values, NaN and infinities take printf's own way.
std::size_t FastFixed(double v, int precision, char* out) {
    static constexpr double kScale[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0, 10000000.0,
                                        100000000.0, 1000000000.0};
    if (precision < 0 || precision > 9) return 0;
    const double x = std::fabs(v) * kScale[precision];
    if (!(x < 8796093022208.0)) return 0;  // 2^43; false for NaN
    const double whole = std::floor(x);
    const double frac = x - whole;  // exact: x and its floor lie within one binade of each other
    const double twoUlps = x * 0x1p-51;  // at least two units in the last place of a normal x
    if (std::fabs(frac - 0.5) <= twoUlps) return 0;
    const uint64_t digits = static_cast<uint64_t>(whole) + (frac > 0.5 ? 1 : 0);
    static constexpr char kPairs[] =
        "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
        "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";
    static constexpr uint64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    // written backwards from the end of a buffer: the decimals, the point, the whole part, the sign
    char buf[40];
    char* p = buf + sizeof buf;
    uint64_t whole10 = digits / kPow10[precision];
    uint64_t decimals = digits - whole10 * kPow10[precision];
    int left = precision;
    for (; left >= 2; left -= 2) {
        const unsigned pair = static_cast<unsigned>(decimals % 100);
        decimals /= 100;
        *--p = kPairs[2 * pair + 1];
        *--p = kPairs[2 * pair];
    }
    if (left) *--p = static_cast<char>('0' + decimals % 10);
    if (precision > 0) *--p = '.';
    while (whole10 >= 100) {
        const unsigned pair = static_cast<unsigned>(whole10 % 100);
        whole10 /= 100;
        *--p = kPairs[2 * pair + 1];
        *--p = kPairs[2 * pair];
    }
    if (whole10 >= 10) {
        *--p = kPairs[2 * whole10 + 1];
        *--p = kPairs[2 * whole10];
    } else {
        *--p = static_cast<char>('0' + whole10);
    }
    if (std::signbit(v)) *--p = '-';
    const std::size_t len = static_cast<std::size_t>(buf + sizeof buf - p);
    std::memcpy(out, p, len);
    return len;
}

// One output line built in memory and written at once. The fields are formatted as printf's "%W.Plf"
// and "%-20.99s" format them (std::to_chars with a precision is defined as printf in the C locale,
// digit for digit), without printf's slow multi-precision path and whatever the user's locale.
class LineBuilder {
public:
    void Name(const char* name) {
        const char* s = name ? name : "";
        const std::size_t len = ::strnlen(s, 99);
        std::memcpy(buf_ + n_, s, len);
        n_ += len;
        if (len < 20) Blanks(20 - len);
    }
    void Blanks(std::size_t count) {
        std::memset(buf_ + n_, ' ', count);
        n_ += count;
    }
    void Fixed(double v, int width, int precision) {
        char tmp[400];
        std::size_t len = FastFixed(v, precision, tmp);
        if (len) {
            if (len < static_cast<std::size_t>(width)) Blanks(static_cast<std::size_t>(width) - len);
            std::memcpy(buf_ + n_, tmp, len);
            n_ += len;
            return;
        }
        const auto r = std::to_chars(tmp, tmp + sizeof tmp, v, std::chars_format::fixed, precision);
        if (r.ec == std::errc()) {
            len = static_cast<std::size_t>(r.ptr - tmp);
        } else {
            const int k = std::snprintf(tmp, sizeof tmp, "%.*f", precision, v);
            len = k > 0 ? std::min<std::size_t>(static_cast<std::size_t>(k), sizeof tmp - 1) : 0;
        }
        if (len < static_cast<std::size_t>(width)) Blanks(static_cast<std::size_t>(width) - len);
        std::memcpy(buf_ + n_, tmp, len);
        n_ += len;
    }
    // The annotation and the line end go with the fields in one write when they fit.
    void Finish(std::FILE* f, const char* annotation) {
        const std::size_t a = annotation ? std::strlen(annotation) : 0;
        if (n_ + a + 1 <= sizeof buf_) {
            if (a) std::memcpy(buf_ + n_, annotation, a);
            n_ += a;
            buf_[n_++] = '\n';
            fwrite_unlocked(buf_, 1, n_, f);  // the stream is this thread's while a line is written
            return;
        }
        std::fwrite(buf_, 1, n_, f);
        std::fputs(annotation, f);
        std::fputc('\n', f);
    }

private:
    char buf_[2048 + 256];  // a name of 99 characters and four fields of at most 400 each, with blanks
    std::size_t n_ = 0;
};

// Projected and UTM lines share their layout:
// "%12.4lf    %12.4lf%s\n", "%12.4lf    %12.4lf    %9.4lf%s\n", "%-20s    %12.4lf    %12.4lf%s\n",
// "%-20s    %12.4lf    %12.4lf    %9.4lf%s\n" (two values; and height; name and values; all).
// Decimal geographic lines the same with %13.9lf for the angles.
void WriteValues(std::FILE* f, double first, double second, double height, int32_t format, const char* name,
                 const char* annotation, int width, int precision) {
    LineBuilder b;
    const int fmt = EffectivePointFormat(format);
    if (fmt >= 2) {
        b.Name(name);
        b.Blanks(4);
    }
    b.Fixed(first, width, precision);
    b.Blanks(4);
    b.Fixed(second, width, precision);
    if (fmt == 1 || fmt == 3) {
        b.Blanks(4);
        b.Fixed(height, 9, 4);
    }
    b.Finish(f, annotation);
}

void WriteProjected(std::FILE* f, const PointRecord& p, int32_t format, int32_t order, char* name,
                    const char* annotation) {
    NameOrNoName(name);
    const double first = order == 0 ? p.x : p.y;
    const double second = order == 0 ? p.y : p.x;
    WriteValues(f, first, second, p.z, format, NameText(name), annotation, 12, 4);
}

// One angle as "%c%d  %02d  %08.5lf": the sign character carries the minus of an angle whose whole
// degrees are 0, which the degrees cannot show.
struct DmsParts {
    char sign;
    int degrees, minutes;
    double seconds;
};
DmsParts SplitDms(double angleDeg) {
    DmsParts d{};
    DegToDMS(angleDeg, &d.degrees, &d.minutes, &d.seconds);
    d.sign = (angleDeg < 0.0 && d.degrees == 0) ? '-' : ' ';
    return d;
}

// ---- parsers -------------------------------------------------------------------------------------

// The first `count` (at most kMaxTokens) white-space separated tokens of the line, each cut at 99
// characters; missing tokens are empty.
constexpr std::size_t kMaxTokens = 8;  // name, six angle tokens, height
struct TokenList {
    std::string_view t[kMaxTokens];  // pieces of the line, which outlives the list
    std::size_t found = 0;           // tokens the line held (at most the count asked for)
    std::string_view operator[](std::size_t i) const { return t[i]; }
};
// White space (blank, tab, line feed, vertical tab, form feed, carriage return) and the terminator,
// looked up per character.
struct CharClasses {
    bool white[256] = {};
    bool stop[256] = {};  // white space or the terminator: the end of a token
    constexpr CharClasses() {
        for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) white[c] = stop[c] = true;
        stop[0] = true;
    }
};
constexpr CharClasses kCharClasses;

TokenList Tokens(const char* line, std::size_t count) {
    TokenList out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(line ? line : "");
    for (std::size_t i = 0; i < count && i < kMaxTokens; ++i) {
        while (kCharClasses.white[*p]) ++p;
        if (!*p) break;
        const char* start = reinterpret_cast<const char*>(p);
        while (!kCharClasses.stop[*p]) ++p;
        const std::size_t len = static_cast<std::size_t>(reinterpret_cast<const char*>(p) - start);
        out.t[i] = std::string_view(start, len < kTokenMax ? len : kTokenMax);
        out.found = i + 1;
    }
    return out;
}

// A number token: checked (status line emptied on failure), then read.
// True for a text that CheckNumericInput accepts as it stands: an optional sign, digits and at most
// one decimal point (the common case of every point file, checked without the rewriting).
bool CleanNumber(std::string_view t) {
    std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] == '.') {
            if (point) return false;
            point = true;
        } else if (t[i] < '0' || t[i] > '9') {
            return false;
        }
    }
    return true;
}

// Where the report of an unclean token goes on this thread: the status line (null) or a counter.
thread_local int64_t* tDivertedReports = nullptr;

// A number token as CheckNumericInput leaves it: rewritten, and reported when it is not clean.
// False when the check refused it.
bool CheckToken(std::string& t) {
    if (RewriteNumericInput(t)) return true;
    if (tDivertedReports)
        ++*tDivertedReports;
    else
        ShowInputError("");
    return false;
}

// A token the check refused still stands for its value when the leading number is the whole token
// (an exponent form such as "1.5e3"); otherwise ("35x0000", "5.800.000") the value read is not what
// the token says, and the line is marked unreadable.
void NoteUnreadable(const std::string& checked, bool* readable) {
    if (LeadingNumberLength(checked) != checked.size()) *readable = false;
}

double NumberToken(std::string_view token, bool* readable) {
    if (CleanNumber(token)) return ReadLeadingNumber(token);
    std::string t(token);
    if (!CheckToken(t)) NoteUnreadable(t, readable);
    return ReadLeadingNumber(t);
}

// The two coordinates exchanged (by value: the record's fields are packed).
void SwapXY(PointRecord& p) {
    const double x = p.x;
    p.x = p.y;
    p.y = x;
}

void SetName(PointRecord& p, std::string_view token) {
    std::memset(p.name, 0, sizeof p.name);
    std::memcpy(p.name, token.data(), token.size() < sizeof p.name - 1 ? token.size() : sizeof p.name - 1);
}

void ResetPoint(PointRecord& p, bool zeroHeight) {
    std::memset(p.name, 0, sizeof p.name);
    std::strcpy(p.name, "NoName");
    if (zeroHeight) p.z = 0.0;
}

// Projected and UTM lines: easting and northing (exchanged afterwards for AxisOrder 1), height.
bool ParseProjected(const char* line, PointRecord& p, int32_t format, int32_t order, bool* complete) {
    ResetPoint(p, true);
    const int fmt = EffectivePointFormat(format);
    const bool hasName = fmt >= 2;
    const bool hasHeight = fmt == 1 || fmt == 3;
    const auto t = Tokens(line, (hasName ? 1 : 0) + 2 + (hasHeight ? 1 : 0));
    std::size_t k = 0;
    if (hasName) {
        if (!t[0].empty()) SetName(p, t[0]);
        k = 1;
    }
    bool readable = true;
    p.x = NumberToken(t[k], &readable);
    p.y = NumberToken(t[k + 1], &readable);
    if (hasHeight) p.z = NumberToken(t[k + 2], &readable);
    if (order != 0) SwapXY(p);
    if (complete) *complete = t.found >= k + 2;
    return readable;
}

// One degrees-minutes-seconds group; the sign is that of the degrees token.
double DmsGroup(std::string_view degTok, std::string_view minTok, std::string_view secTok, bool* readable) {
    std::string deg(degTok);
    if (!CheckToken(deg)) NoteUnreadable(deg, readable);
    const double degrees = std::trunc(ReadLeadingNumber(deg));
    const double minutes = std::trunc(NumberToken(minTok, readable));
    const double seconds = NumberToken(secTok, readable);
    // 75 minutes or 99.5 seconds are no part of an angle (false for NaN as well): the line is no point.
    if (!MinutesOrSecondsInRange(minutes) || !MinutesOrSecondsInRange(seconds)) *readable = false;
    const double value = std::fabs(degrees) + minutes / 60.0 + seconds / 3600.0;
    return (!deg.empty() && deg[0] == '-') ? -value : value;
}

}  // namespace

// ---- writers -------------------------------------------------------------------------------------
void WritePointLineGK(std::FILE* stream, const SystemState& state, char* name, const char* annotation) {
    WriteProjected(stream, state.GKPoint, state.GKFormat, state.GKOrder, name, annotation);
}

void WritePointLineUTM(std::FILE* stream, const SystemState& state, char* name, const char* annotation) {
    WriteProjected(stream, state.UTMPoint, state.UTMFormat, state.UTMOrder, name, annotation);
}

void WritePointLineGeo(std::FILE* stream, const SystemState& state, char* name, const char* annotation) {
    NameOrNoName(name);
    const PointRecord& p = state.GeoPoint;
    const double first = state.GeoOrder == 0 ? p.x : p.y;
    const double second = state.GeoOrder == 0 ? p.y : p.x;
    const char* a = Text(annotation);
    const char* n = NameText(name);
    const int fmt = EffectivePointFormat(state.GeoFormat);
    if (state.GeoDecimal == 1) {
        WriteValues(stream, first, second, p.z, fmt, n, a, 13, 9);
        return;
    }
    const DmsParts u = SplitDms(first);
    const DmsParts v = SplitDms(second);
    switch (fmt) {
    case 0:
        std::fprintf(stream, "%c%d  %02d  %08.5lf   %c%d  %02d  %08.5lf%s\n", u.sign, u.degrees, u.minutes,
                     u.seconds, v.sign, v.degrees, v.minutes, v.seconds, a);
        break;
    case 1:
        std::fprintf(stream, "%c%d  %02d  %08.5lf   %c%d  %02d  %08.5lf    %9.4lf%s\n", u.sign, u.degrees,
                     u.minutes, u.seconds, v.sign, v.degrees, v.minutes, v.seconds, p.z, a);
        break;
    case 2:
        std::fprintf(stream, "%-20.99s   %c%d  %02d  %08.5lf   %c%d  %02d  %08.5lf%s\n", n, u.sign, u.degrees,
                     u.minutes, u.seconds, v.sign, v.degrees, v.minutes, v.seconds, a);
        break;
    default:
        std::fprintf(stream, "%-20.99s   %c%d  %02d  %08.5lf   %c%d  %02d  %08.5lf    %9.4lf%s\n", n, u.sign,
                     u.degrees, u.minutes, u.seconds, v.sign, v.degrees, v.minutes, v.seconds, p.z, a);
        break;
    }
}

void WritePointLineXYZ(std::FILE* stream, const SystemState& state, char* name, const char* annotation) {
    const PointRecord& p = state.XYZPoint;
    const char* a = Text(annotation);
    // "%12.4lf    %12.4lf    %12.4lf%s\n" or "%-20s    %12.4lf    %12.4lf    %12.4lf%s\n"
    LineBuilder b;
    if (state.XYZFormat != 0) {
        b.Name(name);
        b.Blanks(4);
    }
    b.Fixed(p.x, 12, 4);
    b.Blanks(4);
    b.Fixed(p.y, 12, 4);
    b.Blanks(4);
    b.Fixed(p.z, 12, 4);
    b.Finish(stream, a);
}

// ---- parsers -------------------------------------------------------------------------------------
bool ParsePointLineGK(const char* line, SystemState* state, bool* complete) {
    return ParseProjected(line, state->GKPoint, state->GKFormat, state->GKOrder, complete);
}

bool ParsePointLineUTM(const char* line, SystemState* state, bool* complete) {
    return ParseProjected(line, state->UTMPoint, state->UTMFormat, state->UTMOrder, complete);
}

bool ParsePointLineGeo(const char* line, SystemState* state, bool* complete) {
    PointRecord& p = state->GeoPoint;
    ResetPoint(p, true);
    const int fmt = EffectivePointFormat(state->GeoFormat);
    const bool hasName = fmt >= 2;
    const bool hasHeight = fmt == 1 || fmt == 3;
    const bool decimal = state->GeoDecimal == 1;
    const std::size_t angleTokens = decimal ? 2 : 6;
    const auto t = Tokens(line, (hasName ? 1 : 0) + angleTokens + (hasHeight ? 1 : 0));
    std::size_t k = 0;
    if (hasName) {
        if (!t[0].empty()) SetName(p, t[0]);
        k = 1;
    }
    bool readable = true;
    if (decimal) {
        p.x = NumberToken(t[k], &readable);
        p.y = NumberToken(t[k + 1], &readable);
        if (state->GeoOrder != 0) SwapXY(p);
    } else {
        const double g1 = DmsGroup(t[k], t[k + 1], t[k + 2], &readable);
        const double g2 = DmsGroup(t[k + 3], t[k + 4], t[k + 5], &readable);
        p.x = state->GeoOrder == 0 ? g1 : g2;
        p.y = state->GeoOrder == 0 ? g2 : g1;
        p.x = ClampOpen(p.x, 90.0, -90.0);
        p.y = ClampOpen(p.y, 360.0, -360.0);
        if (p.y < 0.0) p.y += 360.0;
    }
    if (hasHeight) p.z = NumberToken(t[k + angleTokens], &readable);
    if (complete) *complete = t.found >= k + angleTokens;
    return readable;
}

bool ParsePointLineXYZ(const char* line, SystemState* state, bool* complete) {
    PointRecord& p = state->XYZPoint;
    ResetPoint(p, false);
    const bool hasName = state->XYZFormat != 0;
    const auto t = Tokens(line, hasName ? 4 : 3);
    std::size_t k = 0;
    if (hasName) {
        if (!t[0].empty()) SetName(p, t[0]);
        k = 1;
    }
    bool readable = true;
    p.x = NumberToken(t[k], &readable);
    p.y = NumberToken(t[k + 1], &readable);
    p.z = NumberToken(t[k + 2], &readable);
    if (complete) *complete = t.found >= k + 3;
    return readable;
}

std::size_t LeadingNumberLength(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const std::size_t expDigits = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
        if (j > expDigits) i = j;
    }
    return i;
}

double ReadLeadingNumber(std::string_view s) {
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const std::size_t mantissa = i;
    std::size_t digits = 0, decimals = 0;
    uint64_t m = 0;  // the digits as an integer while they fit 2^53 (exact in a double)
    bool exactDigits = true;
    auto take = [&](char c) {
        if (m > (uint64_t(1) << 53) / 10) exactDigits = false;
        else m = m * 10 + static_cast<uint64_t>(c - '0');
    };
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') take(s[i++]), ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') take(s[i++]), ++digits, ++decimals;
    }
    if (digits == 0) return 0.0;
    const bool exponent = i < s.size() && (s[i] == 'e' || s[i] == 'E');
    // An integer below 2^53 and a power of ten up to 10^22 are both exact doubles, so their one
    // correctly rounded quotient is the correctly rounded value of the decimal text (Clinger's fast
    // path): the digits of every point file, without the general conversion.
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (!exponent && exactDigits && m <= (uint64_t(1) << 53) && decimals <= 22) {
        const double v = static_cast<double>(m) / kPow10[decimals];
        return negative ? -v : v;
    }
    std::size_t end = i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        const bool sign = j < s.size() && (s[j] == '+' || s[j] == '-');
        if (sign) ++j;
        const std::size_t expDigits = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
        if (j > expDigits) {
            end = j;
            negativeExponent = sign && s[i + 1] == '-';
        }
    }
    double v = 0.0;
    const auto r = std::from_chars(s.data() + mantissa, s.data() + end, v, std::chars_format::general);
    // As the standard conversion: an overflow gives infinity, an underflow zero.
    if (r.ec == std::errc::result_out_of_range) v = negativeExponent ? 0.0 : HUGE_VAL;
    return negative ? -v : v;
}

bool ReadWholeNumber(std::string_view token, double* value) {
    if (token.empty() || LeadingNumberLength(token) != token.size()) return false;
    const double v = ReadLeadingNumber(token);
    if (!std::isfinite(v)) return false;
    *value = v;
    return true;
}

void DivertTokenReports(int64_t* counter) { tDivertedReports = counter; }
