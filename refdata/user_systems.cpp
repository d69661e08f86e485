#include "refdata/user_systems.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <vector>

#include "platform/paths.h"
#include "platform/services.h"
#include "platform/text_files.h"
#include "refdata/crs_table.h"

namespace {

// The file's lines were read into a 1024-byte buffer: 1023 characters, the line feed counted.
constexpr std::size_t kMaxLineChars = 1023;
// Shorter lines (line feed counted) describe nothing and are skipped.
constexpr std::size_t kMinLineChars = 10;
constexpr int kFieldCount = 25;
constexpr const char* kFileName = "Brelmond.def";

struct KeywordCode {
    const char* keyword;
    int32_t type;
};

// In the order in which a keyword is compared.
constexpr KeywordCode kKeywords[] = {
    {"A_GK", 0},
    {"A_TM", 1},
    {"A_MERC1", 2},
    {"A_MERC2", 3},
    {"A_SOLCASS", 4},
    {"A_LCC1", 5},
    {"A_LCC1_WEST", 44},
    {"A_LCC2", 6},
    {"A_LAMB", 7},
    {"A_LCC_NC", 43},
    {"A_EOV", 10},
    {"A_CH03", 11},
    {"A_RD", 12},
    {"A_KROVAK", 13},
    {"A_STEREO", 15},
    {"A_OBMERC_A", 8},
    {"A_OBMERC_B", 41},
    {"A_HOBMERC", 9},
    {"A_POLYCONIC_4P", 17},
    {"A_ALBERS", 18},
    {"A_BONNE", 20},
    {"A_CYL_EQUAL_AREA", 21},
    {"A_ECKERT_IV_SPHERE", 2002},
    {"A_ECKERT_VI_SPHERE", 2003},
    {"A_EQUIDIST_CYL_SPHERE", 2001},
    {"A_VAN_DER_GRINTEN_SPHERE", 2005},
    {"A_MILLER_CYL_SPHERE", 2006},
    {"A_MOLLWEIDE_PSEUDO_CYL_SPHERE", 2007},
    {"A_ORTHOGRAPHIC_SPHERE", 2008},
    {"A_POLAR_STEREO", 32},
    {"A_SINUSOIDAL", 33},
    {"A_TRANS_CYL_EQUAL", 34},
    {"A_UPS", 35},
    {"A_AZI_EQUIDIST_SPHERE", 2000},
    {"A_GNOMONIC_SPHERE", 2004},
    {"A_NEYS_MOD_LCC", 29},
    {"A_NZMG", 30},
    {"A_LAEA", 36},
    {"A_POLAR_STEREO_A", 37},
    {"A_POLAR_STEREO_B", 38},
    {"A_POLAR_STEREO_C", 39},
    {"A_LABORDE_MADAGASCAR", 40},
    {"A_GUAM_PROJECTION", 45},
    {"A_MOD_AZIMUTHAL_EQUIDISTANT", 46},
    {"A_LAEA_SPHERE", 1000},
    {"A_CEA_SPHERE", 1001},
};

std::string_view TrimmedView(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Skips the leading white space and an optional "+" that strtod and strtol accept.
std::string_view NumberStart(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\v' || s.front() == '\f'))
        s.remove_prefix(1);
    if (!s.empty() && s.front() == '+' && (s.size() < 2 || s[1] != '-')) s.remove_prefix(1);
    return s;
}

// A decimal number read as far as it goes, point as decimal sign whatever the locale; 0 when none.
double ReadDouble(std::string_view field) {
    std::string_view s = NumberStart(field);
    double v = 0.0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    return r.ec == std::errc() ? v : 0.0;
}

int32_t ReadInt(std::string_view field) {
    std::string_view s = NumberStart(field);
    int32_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, 10);
    return r.ec == std::errc() ? v : 0;
}

template <std::size_t N>
void CopyText(char (&dst)[N], std::string_view field) {
    std::string text(TrimmedView(field));
    CopyField(dst, text.c_str());
}

bool ValidAxes(const CrsRecord& r) {
    // written so that NaN fails as well
    return r.a > 0.0 && r.b > 0.0 && r.b <= r.a;
}

// A Gauss-Krueger system is computed in zones of 3 or 6 degrees only; a row with another width could
// be chosen but not computed, and a side that holds it could not be stored and read again.
bool ValidZoneWidth(const CrsRecord& r) { return r.type != 0 || r.i0 == 3 || r.i0 == 6; }

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string Format(const char* pattern, int value) {
    char buf[512];
    std::snprintf(buf, sizeof buf, pattern, value);
    return buf;
}

std::string Format(const char* pattern, const std::string& text) {
    char buf[1400];
    std::snprintf(buf, sizeof buf, pattern, text.c_str());
    return buf;
}

// The lines of the load that did not become systems, one line of text per reason; empty when none.
std::string RefusedLinesText(const UserSystemsLoad& load) {
    std::string text;
    auto add = [&](int count, const char* german, const char* english) {
        if (count > 0) text += (text.empty() ? "" : "\n") + Format(platform::Tr(german, english), count);
    };
    add(load.refusedAxes,
        "%d Systemzeile(n) wegen ungültiger Ellipsoidachsen (verlangt: a >= b > 0) übergangen.",
        "%d system line(s) skipped for invalid ellipsoid axes (required: a >= b > 0).");
    add(load.refusedZoneWidth,
        "%d Systemzeile(n) vom Typ A_GK mit einer Streifenbreite ungleich 3 oder 6 übergangen.",
        "%d system line(s) of type A_GK with a zone width other than 3 or 6 skipped.");
    add(load.droppedLong, "%d Systemzeile(n) mit mehr als 1022 Zeichen übergangen.",
        "%d system line(s) longer than 1022 characters skipped.");
    return text;
}

// Why the file cannot serve; empty when it can be opened as a file.
std::string UnusableFileText(const std::string& path, int openErrno) {
    const std::string name = FileNameOf(path);
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return Format(platform::Tr("'%s' ist ein Ordner, keine Datei: es wurden keine nutzerdefinierten Systeme "
                                   "geladen.",
                                   "'%s' is a folder, not a file: no user defined systems were loaded."),
                      name);
    if (openErrno == ENOENT || openErrno == ENOTDIR)
        return Format(platform::Tr("Datei '%s' nicht vorhanden.", "File '%s' does not exist."), name);
    return Format(platform::Tr("Die Datei '%s' kann nicht gelesen werden: ", "The file '%s' cannot be read: "),
                  name) +
           std::strerror(openErrno) + platform::Tr(". Es wurden keine nutzerdefinierten Systeme geladen.",
                                                   ". No user defined systems were loaded.");
}

}  // namespace

void TrimBlanks(char* text) {
    if (!text) return;
    std::size_t len = std::strlen(text);
    std::size_t begin = 0;
    while (begin < len && text[begin] == ' ') ++begin;
    std::size_t end = len;
    while (end > begin && text[end - 1] == ' ') --end;
    std::memmove(text, text + begin, end - begin);
    text[end - begin] = '\0';
}

int32_t ProjectionTypeForKeyword(const char* keyword) {
    if (!keyword) return -1;
    for (const auto& k : kKeywords)
        if (std::strcmp(k.keyword, keyword) == 0) return k.type;
    return -1;
}

const char* KeywordForProjectionType(int32_t type) {
    for (const auto& k : kKeywords)
        if (k.type == type) return k.keyword;
    return nullptr;
}

void ParseUserSystemLine(const std::string& line, CrsRecord& row) {
    std::memset(&row, 0, sizeof row);
    std::string_view rest(line);
    if (!rest.empty() && rest.front() == '{') rest.remove_prefix(1);

    std::vector<std::string_view> fields;
    while (static_cast<int>(fields.size()) < kFieldCount) {
        std::size_t semi = rest.find(';');
        if (semi == std::string_view::npos) {
            fields.push_back(rest);
            break;
        }
        fields.push_back(rest.substr(0, semi));
        rest.remove_prefix(semi + 1);
    }
    // The closing brace ends the last field present, whichever it is.
    if (!fields.empty()) {
        std::string_view& last = fields.back();
        std::size_t brace = last.find('}');
        if (brace != std::string_view::npos) last = last.substr(0, brace);
    }
    auto field = [&](int number) -> std::string_view {
        return number <= static_cast<int>(fields.size()) ? fields[number - 1] : std::string_view();
    };

    CopyText(row.area, field(1));
    CopyText(row.datum, field(2));
    CopyText(row.ellipsoid, field(3));
    row.a = ReadDouble(field(4));
    row.b = ReadDouble(field(5));
    row.dx = ReadDouble(field(6));
    row.dy = ReadDouble(field(7));
    row.dz = ReadDouble(field(8));
    row.rx = ReadDouble(field(9));
    row.ry = ReadDouble(field(10));
    row.rz = ReadDouble(field(11));
    row.ds = ReadDouble(field(12));
    CopyText(row.projection, field(13));
    std::string keyword(TrimmedView(field(14)));
    row.type = ProjectionTypeForKeyword(keyword.c_str());
    for (int k = 0; k < 8; ++k) row.p[k] = ReadDouble(field(15 + k));
    row.i0 = ReadInt(field(23));
    row.i1 = ReadInt(field(24));
    CopyText(row.flag, field(25));
    row.epsg = 0;
}

UserSystemsLoad LoadUserDefinedSystemsFrom(const std::string& path, bool report) {
    UserSystemsLoad load;
    std::FILE* f = std::fopen(path.c_str(), "rb");  // read only: the file is never written
    const int openErrno = f ? 0 : errno;
    struct stat st{};
    if (f && ::fstat(::fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(f);  // a folder opens, but holds no lines
        f = nullptr;
    }
    if (!f) {
        platform::ShowMessage("Info", UnusableFileText(path, openErrno), platform::Icon::Information);
        return load;
    }
    load.fileOpened = true;

    // Read whole before the table changes: a file that fails on the way leaves the table as it was.
    std::vector<CrsRecord> rows;
    std::string line;
    while (platform::ReadLine(f, line)) {
        if (line.empty() || line.front() != '{') continue;  // comments and other lines
        if (line.size() + 1 < kMinLineChars) continue;
        if (static_cast<int32_t>(rows.size()) == kUserCrsSlots) {
            // a further system line beyond the last slot
            load.stoppedAtLimit = true;
            break;
        }
        if (line.size() + 1 > kMaxLineChars) {
            ++load.droppedLong;
            continue;
        }
        CrsRecord row;
        ParseUserSystemLine(line, row);
        if (!ValidAxes(row)) {
            ++load.refusedAxes;
            continue;
        }
        if (!ValidZoneWidth(row)) {
            ++load.refusedZoneWidth;
            continue;
        }
        rows.push_back(row);
    }
    const bool readFailed = std::ferror(f) != 0;
    const int readErrno = errno != 0 ? errno : EIO;
    std::fclose(f);
    if (readFailed) {
        load = UserSystemsLoad{};
        load.fileOpened = true;
        load.readFailed = true;
        platform::ShowMessage("Info", UnusableFileText(path, readErrno), platform::Icon::Information);
        return load;
    }

    const int32_t n = static_cast<int32_t>(rows.size());
    for (int32_t k = 0; k < n; ++k) CrsTable[kBuiltinCrsCount + k] = rows[static_cast<std::size_t>(k)];

    if (load.stoppedAtLimit)
        platform::ShowMessage("Info",
                              platform::Tr("Einlesen von nutzerdefinierten Systemen abgebrochen. Es sind maximal "
                                           "100 nuzterdefinierte Systeme möglich!",
                                           "Stopped reading user defined systems. Max. 100 user defined systems "
                                           "are possible!"),
                              platform::Icon::Information);

    CrsCount = kBuiltinCrsCount + n;
    load.loaded = n;

    const std::string refused = RefusedLinesText(load);
    if (report) {
        std::string text = n > 1
            ? Format(platform::Tr("%d Koordinatensysteme wurden erfolgreich in die Datenbasis geladen.",
                                  "%d coordinate systems were loaded successfully to database."), n)
            : Format(platform::Tr("%d Koordinatensystem wurde erfolgreich in die Datenbasis geladen.",
                                  "%d coordinate system was loaded successfully to database."), n);
        if (!refused.empty()) text += "\n" + refused;
        platform::ShowMessage("Info", text, platform::Icon::Information);
    } else if (!refused.empty()) {
        // Without the report (at start), the lines that did not become systems are still told.
        platform::ShowMessage("Info", FileNameOf(path) + ":\n" + refused, platform::Icon::Information);
    }
    return load;
}

UserSystemsLoad LoadUserDefinedSystems(bool report) {
    return LoadUserDefinedSystemsFrom(platform::JoinPath(platform::ProgramDir, kFileName), report);
}
