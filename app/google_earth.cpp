// KML export, map address and the lookup and start of Google Earth and the browser.
// Conversions of the target file's lines follow the file transformation's start-line rules, so that
// a placemark stands where the file transformation would have put the point.
#include "app/google_earth.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "app/format.h"
#include "geodesy/cartesian.h"
#include "geodesy/gauss_kruger.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/text_files.h"

namespace {

// A latitude or northing of magnitude below this becomes +-1e-15 by its sign (as in the file
// transformation).
constexpr double kMinLatitudeMagnitude = 1e-15;

double OffZero(double v) {
    return std::fabs(v) < kMinLatitudeMagnitude ? (v >= 0.0 ? kMinLatitudeMagnitude : -kMinLatitudeMagnitude) : v;
}

std::size_t FieldLength(const char* s, std::size_t size) { return s ? ::strnlen(s, size) : 0; }

void CopyName(PointRecord& to, const PointRecord& from) { std::memcpy(to.name, from.name, sizeof to.name); }

void NameOrNoName(char (&name)[100]) {
    if (FieldLength(name, sizeof name) == 0) CopyField(name, "NoName");
}

void NormalizeGeo(PointRecord& geo) {
    double lon = geo.y, lat = geo.x;
    NormalizeLongitude(&lon);
    NormalizeLatitude(&lat);
    geo.y = lon;
    geo.x = lat;
}

// A target line read as the file transformation reads its start lines: every number token reads as
// what it says and every coordinate of the layout is there (a name alone, or a line of a file that
// holds no points, is no point).
bool ParseWholePoint(bool (*parse)(const char*, SystemState*, bool*), const char* line, SystemState* side) {
    bool complete = false;
    return parse(line, side, &complete) && complete;
}

// PointFormat 1 and 3 carry a height; any other value than 0..2 counts as 3.
bool HasHeight(int32_t format) { return !(format == 0 || format == 2); }

std::string Format(const char* format, double a, double b) {
    return FormatText(format, a, b);
}

// Every "\" and "/" as the platform separator.
std::string UnifySeparators(std::string path) {
    for (char& c : path)
        if (c == '\\' || c == '/') c = platform::kSep;
    return path;
}

// A registry text as the design's 260-character buffer holds it.
std::string Bounded(std::string text) {
    const std::size_t end = text.find('\0');
    if (end != std::string::npos) text.resize(end);
    if (text.size() >= kMaxRegistryText) text.resize(kMaxRegistryText - 1);
    return text;
}

std::optional<std::string> FirstValue(platform::Registry& reg, const char* key) {
    for (const char* value : {"InstallDir", "AppPath", "InstallRoot"}) {
        auto v = reg.ReadOtherKeyString(key, value);
        if (v) return Bounded(*v);
    }
    return std::nullopt;
}

// The folder of an executable file `name` found on PATH; empty when there is none.
std::string FolderOnPath(const char* name) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string list = path;
    std::size_t from = 0;
    while (from <= list.size()) {
        std::size_t to = list.find(':', from);
        if (to == std::string::npos) to = list.size();
        const std::string dir = list.substr(from, to - from);
        from = to + 1;
        if (dir.empty()) continue;  // an empty entry (the current directory) is not searched
        const std::string candidate = dir + platform::kSep + name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return dir;
    }
    return {};
}

}  // namespace

bool IsWgs84Ellipsoid(const Ellipsoid& ell) {
    return std::fabs(ell.a - kWgs84TestA) < kWgs84TestTolM && std::fabs(ell.b - kWgs84TestB) < kWgs84TestTolM;
}

Wgs84Position Wgs84PositionOf(const SystemState& side) { return Wgs84PositionOf(PreparedSide(side), side); }

Wgs84Position Wgs84PositionOf(const PreparedSide& prepared, const SystemState& side) {
    Wgs84Position pos;
    if (IsWgs84Ellipsoid(side.Ellipsoid)) {
        pos.latDeg = side.GeoPoint.x;
        pos.lonDeg = side.GeoPoint.y;
        pos.heightM = side.GeoPoint.z;
        return pos;
    }
    const PointRecord wgsGeo = prepared.Wgs84Geographic(side.XYZPoint);
    pos.latDeg = wgsGeo.x;
    pos.lonDeg = wgsGeo.y;
    pos.heightM = wgsGeo.z;
    return pos;
}

std::string KmlNameText(const char* cp1252Name, std::size_t size) {
    std::string raw;
    for (std::size_t i = 0, n = FieldLength(cp1252Name, size); i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(cp1252Name[i]);
        if (c < 0x20 || c == 0x7F) continue;
        raw.push_back(static_cast<char>(c));
    }
    std::string out;
    for (char c : platform::Cp1252ToUtf8(raw)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

void WriteKmlHeader(std::FILE* kml) {
    std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", kml);
    std::fputs("<kml xmlns=\"http://earth.google.com/kml/2.0\">\n", kml);
    std::fputs("<Folder>\n", kml);
    std::fprintf(kml, "<name>%s.kml</name>\n", "temp");
}

void WriteKmlPlacemark(std::FILE* kml, const char* cp1252Name, std::size_t nameSize, const Wgs84Position& pos) {
    std::fputs("<Placemark>\n", kml);
    std::fprintf(kml, "<name>%s</name>\n", KmlNameText(cp1252Name, nameSize).c_str());
    std::fputs("<Point>\n", kml);
    std::fprintf(kml, "<coordinates>%.10lf,%.10lf,%.4lf</coordinates>\n", pos.lonDeg, pos.latDeg, pos.heightM);
    std::fputs("</Point>\n", kml);
    std::fputs("</Placemark>\n", kml);
}

void WriteKmlFooter(std::FILE* kml) {
    std::fputs("</Folder>\n", kml);
    std::fputs("</kml>\n", kml);
}

bool TargetLineToPoint(const PreparedSide& prepared, const char* line, CoordType type, SystemState* side,
                       bool* unknownProjection) {
    PointRecord& geo = side->GeoPoint;
    switch (type) {
    case CoordType::GK: {
        if (!ParseWholePoint(ParsePointLineGK, line, side)) return false;
        PointRecord& gk = side->GKPoint;
        if (prepared.ZoneSystem()) {
            const double m = prepared.QuadrantLength();
            if (gk.y > m || gk.y < -m) return false;  // beyond the pole
            const int i0 = side->Crs.i0;
            const int cm = CentralMeridianFromZoneEasting(gk.x, i0);
            if (cm < 0 || cm > 360) return false;  // no zone of the system
            gk.y = OffZero(gk.y);
            side->Crs.i1 = cm;
            GKToEll(&geo, gk, side->Ellipsoid, cm, static_cast<double>(i0));
        } else {
            double lat = geo.x, lon = geo.y;
            const ChainOutcome r = prepared.Inverse(gk.x, gk.y, &lat, &lon);
            if (r == ChainOutcome::UnknownProjection) {
                if (unknownProjection) *unknownProjection = true;
                return false;
            }
            geo.x = lat;
            geo.y = lon;
            if (r != ChainOutcome::Done) return false;  // beyond the reach of the projection
        }
        NormalizeGeo(geo);
        geo.z = HasHeight(side->GKFormat) ? gk.z : 0.0;
        CopyName(geo, gk);
        NameOrNoName(geo.name);
        EllToXYZ(&side->XYZPoint, geo, side->Ellipsoid);
        CopyName(side->XYZPoint, geo);
        return true;
    }
    case CoordType::EllDMS:
    case CoordType::EllDez: {
        if (!ParseWholePoint(ParsePointLineGeo, line, side)) return false;
        NormalizeGeo(geo);
        geo.x = OffZero(geo.x);
        if (side->GeoFormat == 0 || side->GeoFormat == 2) geo.z = 0.0;
        EllToXYZ(&side->XYZPoint, geo, side->Ellipsoid);
        CopyName(side->XYZPoint, geo);
        NameOrNoName(side->XYZPoint.name);
        return true;
    }
    case CoordType::XYZ: {
        if (!ParseWholePoint(ParsePointLineXYZ, line, side)) return false;
        XYZToEll(&geo, side->XYZPoint, side->Ellipsoid);
        if (FieldLength(side->XYZPoint.name, sizeof side->XYZPoint.name) > 0) CopyName(geo, side->XYZPoint);
        return true;
    }
    case CoordType::UTM: {
        if (!ParseWholePoint(ParsePointLineUTM, line, side)) return false;
        PointRecord& utm = side->UTMPoint;
        const double m = prepared.QuadrantLength();
        if (utm.y > m || utm.y < -m) return false;  // beyond the pole
        double cm = side->UtmMeridianPreset != -1 ? static_cast<double>(side->UtmMeridianPreset)
                                                  : std::trunc(utm.x * 1e-6) * 6.0 - 183.0;
        if (cm < -180.0) cm += 360.0;
        else if (cm > 180.0) cm -= 360.0;
        if (!(cm >= -180.0 && cm <= 180.0)) return false;  // an easting no zone number can lead
        side->UtmMeridian = static_cast<int>(cm);
        utm.y = OffZero(utm.y);
        UTMToEll(&geo, utm, side->Ellipsoid, side->UtmMeridian, side->UtmSouth != 0, side->UtmZoneInEasting != 0);
        NormalizeGeo(geo);
        geo.z = HasHeight(side->UTMFormat) ? utm.z : 0.0;
        CopyName(geo, utm);
        NameOrNoName(geo.name);
        EllToXYZ(&side->XYZPoint, geo, side->Ellipsoid);
        CopyName(side->XYZPoint, geo);
        return true;
    }
    case CoordType::InputFormat: return false;  // no target type
    }
    return false;
}

int WriteKmlPointFile(std::FILE* in, std::FILE* kml, const SystemState& target, CoordType type) {
    SystemState side = target;
    const PreparedSide prepared(side);
    bool unknownProjection = false;
    int written = 0;
    std::string line;
    while (platform::ReadLine(in, line)) {
        // The line as the file transformation sees it: with its line feed, which counts in its length.
        line.push_back('\n');
        if (line[0] == '#' || line.size() < 3) continue;
        if (unknownProjection && type == CoordType::GK) continue;
        if (!TargetLineToPoint(prepared, line.c_str(), type, &side, &unknownProjection)) {
            if (unknownProjection) ShowUnknownProjection();  // once: no more projected lines are read
            continue;
        }
        WriteKmlPlacemark(kml, side.GeoPoint.name, sizeof side.GeoPoint.name, Wgs84PositionOf(prepared, side));
        ++written;
    }
    return written;
}

std::string MapAddress(const Wgs84Position& pos) {
    return std::string(kMapServiceHost) + Format("/maps?q=%.7lf,%.7lf", pos.latDeg, pos.lonDeg);
}

int GetGoogleEarthPath(std::string* folder) {
    folder->clear();
    platform::Registry& reg = *platform::Current().registry;
    std::optional<std::string> found = FirstValue(reg, kGoogleEarthKey);
    if (!found) found = FirstValue(reg, kGoogleEarthUserKey);
    if (!found) {
        const std::string onPath = FolderOnPath(kGoogleEarthProgram);
        if (!onPath.empty()) found = onPath;
    }
    if (!found) return 1;
    *folder = UnifySeparators(*found);
    return 0;
}

int GetBrowserCommand(std::string* command) {
    command->clear();
    auto v = platform::Current().registry->ReadOtherKeyString(kBrowserCommandKey, "");
    if (!v) return 1;
    *command = Bounded(*v);
    return 0;
}

std::string BrowserProgram(const std::string& command) {
    if (!command.empty() && command[0] == '"') {
        const std::size_t close = command.find('"', 1);
        return command.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    return command.substr(0, command.find('"'));
}

void StartGoogleEarth(const std::string& programPath, const std::string& kmlPath) {
    const platform::ProcessOutcome started = platform::Current().processes->Start(programPath, {kmlPath});
    if (started) return;
    // The box's own line, then why the program did not start (in the interface language).
    platform::ShowMessage("", "Unable to start program\n" + started.reason, platform::Icon::None,
                          platform::Buttons::Ok);
}
