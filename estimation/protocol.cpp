#include "estimation/protocol.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/paths.h"
#include "platform/services.h"
#include "platform/text_files.h"
#include "points/input_checks.h"

using platform::Tr;

namespace {

// A fixed text of the program (UTF-8 in the source) as Windows-1252 bytes.
std::string Cp(const char* utf8) { return platform::Utf8ToCp1252(utf8); }

// The record's name, at most its 100 bytes even without a terminator.
std::string NameOf(const PointRecord& r) { return std::string(r.name, strnlen(r.name, sizeof r.name)); }

}  // namespace

std::string FormatText(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    char buf[512];
    va_list ap2;
    va_copy(ap2, ap);
    const int len = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    std::string out;
    if (len < 0) {
        va_end(ap2);
        return out;
    }
    if (static_cast<std::size_t>(len) < sizeof buf) {
        out.assign(buf, static_cast<std::size_t>(len));
    } else {
        out.resize(static_cast<std::size_t>(len) + 1);
        std::vsnprintf(out.data(), out.size(), fmt, ap2);
        out.resize(static_cast<std::size_t>(len));
    }
    va_end(ap2);
    return out;
}

std::string FormatProtocolTime(std::time_t t) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return "??? ??? ?? ??:??:?? ????\n";
    return FormatText("%s %s %2d %02d:%02d:%02d %04d\n", kDays[tm.tm_wday % 7], kMonths[tm.tm_mon % 12], tm.tm_mday,
                      tm.tm_hour, tm.tm_min, tm.tm_sec, tm.tm_year + 1900);
}

bool ResetProtocolFile(const std::string& programDir, std::string* ProtocolPath) {
    *ProtocolPath = platform::JoinPath(programDir, kProtocolFileName);
    std::FILE* f = nullptr;
    if (!OpenFileRetry(&f, *ProtocolPath, "w+")) return false;
    std::fclose(f);
    return true;
}

std::string FormatProtocolHeader(const ProtocolHeaderData& d) {
    std::string s;
    s += FormatText("    %s\n\n", kProtocolTitle);
    s += Cp(Tr("    Berechnung von Transformationsparametern (7-Parameter nach Bursa-Wolf-Modell)\n\n",
               "    Calculation of transformation parameter (7-Parameter Bursa-Wolf-Model)\n\n"));
    s += FormatText(
        Cp(Tr("    Datum und Uhrzeit der Berechnung:\t\t%s", "    Date and time of calculation:\t\t%s")).c_str(),
        d.timeText.c_str());
    s += FormatText(
        Cp(Tr("    Datei mit XYZ-Koordinaten Startsystem:\t%s\n", "    File with XYZ-coordinates start system:\t%s\n"))
            .c_str(),
        Cp(d.startFilePath.c_str()).c_str());
    s += FormatText(Cp(Tr("    Datei mit XYZ-Koordinaten Zielsystem:\t%s\n\n",
                          "    File with XYZ-coordinates target system:\t%s\n\n"))
                        .c_str(),
                    Cp(d.targetFilePath.c_str()).c_str());
    s += FormatText(
        Cp(Tr("    Stützpunkte der Berechnung %d : \n", "    Identical points of calculation %d : \n")).c_str(),
        d.pairCount);
    s += Cp(Tr("    [Punktname, X_Start, Y_Start, Z_Start, X_Ziel, Y_Ziel, Z_Ziel, Gewicht_a_priori]\n",
               "    [Point name, X_Start, Y_Start, Z_Start, X_Target, Y_Target, Z_Target, Weight_a_priori]\n"));
    for (int i = 0; i < d.pairCount; ++i) {
        const PointRecord& a = d.startRecords[i];
        const PointRecord& b = d.targetRecords[i];
        s += FormatText("    %-20s  %10.3lf    %10.3lf    %10.3lf", NameOf(a).c_str(), a.x, a.y, a.z);
        s += FormatText("   %10.3lf    %10.3lf    %10.3lf    %6.3lf\n", b.x, b.y, b.z, d.weights[3 * i]);
    }
    if (d.method == 1) {
        s += Cp(Tr("\n    Art der ausgleichung: Robuste Ausgleichung mit iterativer Re-Gewichtung\n",
                   "\n    Type of adjustment: L2-Adjustment with automatic new weighting\n"));
        if (d.finalL2Run)
            s += Cp(Tr("    Abschlusslauf: Standard L2-Ausgleichung\n", "    Final run: L2-Adjustment\n"));
    } else {
        s += Cp(Tr("\n    Art der Ausgleichung: Standard L2-Ausgleichung\n",
                   "\n    Type of adjustment: L2-Adjustment (Default)\n"));
    }
    return s;
}

std::string FormatProtocolResults(const ProtocolResultData& d) {
    std::string s;
    s += FormatText(Cp(Tr("    Berechnungszeit [s]: %6.3f\n", "    Time for calculation [s]: %6.3f\n")).c_str(),
                    d.seconds);
    s += FormatText(Cp(Tr("    Freiheitsgrade: %d\n", "    Degrees of freedom: %d\n")).c_str(), d.degreesOfFreedom);
    if (d.outlierTest) {
        static const double kLevels[] = {90.0, 95.0, 99.0, 99.9};
        const int lv = d.significanceLevel < 0 ? 0 : (d.significanceLevel > 3 ? 3 : d.significanceLevel);
        s += Cp(Tr("    Ausreissertest: ein\n", "    Test for outliers: on\n"));
        s += "    ";
        s += Cp(Tr("Signifikanzniveau: ", "Confidence level: "));
        s += FormatText("%.1lf%%\n\n", kLevels[lv]);
    } else {
        s += Cp(Tr("    Ausreissertest: aus\n\n", "    Test for outliers: off\n\n"));
    }
    s += Cp(Tr("    Ausgeglichene Unbekannte:\n", "    Adjusted parameter:\n"));
    s += FormatText("    dx = %10.4lf\t+/-  %8.4lf  [m]\n", d.x[0], d.sigma[0]);
    s += FormatText("    dy = %10.4lf\t+/-  %8.4lf  [m]\n", d.x[1], d.sigma[1]);
    s += FormatText("    dz = %10.4lf\t+/-  %8.4lf  [m]\n", d.x[2], d.sigma[2]);
    s += FormatText("    ex = %10.6lf\t+/-  %8.6lf  [\"]\n", RadToArcSec(d.x[3]), RadToArcSec(d.sigma[3]));
    s += FormatText("    ey = %10.6lf\t+/-  %8.6lf  [\"]\n", RadToArcSec(d.x[4]), RadToArcSec(d.sigma[4]));
    s += FormatText("    ez = %10.6lf\t+/-  %8.6lf  [\"]\n", RadToArcSec(d.x[5]), RadToArcSec(d.sigma[5]));
    s += FormatText("    m  = %10.6lf\t+/-  %8.6lf  [ppm]\n\n", (d.x[6] - 1.0) * 1e6, d.sigma[6] * 1e6);
    s += FormatText(Cp(Tr("    A-posteriori-Standardabweichung der Gewichtseinheit: %6.4lf [m]\n",
                          "    A-posteriori standard deviation of weight unit: %6.4lf [m]\n"))
                        .c_str(),
                    d.s0);
    if (d.outlierTest) {
        s += FormatText(
            Cp(Tr("    Ergebnis Ausreisser-Test: %d Ausreisser\n", "    Result test for outliers: %d outlier\n"))
                .c_str(),
            d.eliminations);
        s += FormatText(Cp(Tr("    Eliminierte Beobachtungen: %d\n", "    Eliminated observations: %d\n")).c_str(),
                        d.eliminationSize * d.eliminations);
        s += FormatText(Cp(Tr("    Schwellwert fuer den Ausreisser-Test: %6.3lf [m]\n",
                              "    Min. value for test outlier: %6.3lf [m]\n"))
                            .c_str(),
                        d.outlierThreshold);
    }
    if (d.method == 1) {
        s += FormatText(
            Cp(Tr("    Faktor der Re-Gewichtung: %4.1lf\n", "    Factor for new weighting: %4.1lf\n")).c_str(),
            d.reweightingFactor);
        s += FormatText(Cp(Tr("    s0 der Re-Gewichtung: %.4lf [m]\n", "    s0 of new weighting [m] %.4lf\n")).c_str(),
                        d.reweightingSigma);
    }
    s += Cp(Tr("\n    Restklaffungen, Redundanzanteile und Gewicht (a-posteriori):\n",
               "\n    Final differences (identical points), redundancy und weights (a-posteriori):\n"));
    static const char* const kLabels[] = {"fx", "fy", "fz"};
    for (int i = 0; i < d.pairCount; ++i) {
        s += FormatText("    Punkt: %s\n", NameOf(d.startRecords[i]).c_str());
        for (int c = 0; c < 3; ++c) {
            const int k = 3 * i + c;
            s += FormatText("        %s = %6.3lf", kLabels[c], d.differences[k]);
            const double mark = d.outlierMarkers[k];
            if (mark == 1.0) {
                s += Cp(Tr("    * (Ausreisser 2. Ordnung)", "    * (Outlier of 2. Order)"));
            } else if (mark < 1e-12) {
                s += FormatText(Cp(Tr("    Redundanzanteil = %6.3lf", "    Redundancy = %6.3lf")).c_str(),
                                d.redundancy[k]);
                s += FormatText(Cp(Tr("    Gewicht = %6.3lf", "    Weight = %6.3lf")).c_str(),
                                d.weights[k] * d.robustWeights[k]);
            } else {
                s += Cp(Tr("    *** (Ausreisser 1. Ordnung)", "    *** (Outlier of 1. Order)"));
            }
            s += "\n";
        }
    }
    return s;
}

std::string FormatProtocolNoResult() {
    return Cp(Tr("    Kein Ergebnis in der Ausgleichung!!\n", "    No result in adjustment!!\n"));
}
