// The estimation protocol proto7p.txt: header with the input, then either the adjusted parameters
// with their accuracies, the test settings and the final differences point by point, or the single
// no-result line. Each line exists in German and English; platform::UiLanguage picks one when the
// text is made. The texts come back as Windows-1252 bytes, ready to be written; point names are the
// records' own bytes.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "geodesy/records.h"

// Title line of the protocol (followed by an empty line).
inline constexpr const char* kProtocolTitle = "BRELMOND 3.002";
// File name of the protocol in the program directory.
inline constexpr const char* kProtocolFileName = "proto7p.txt";

// printf into a text of any length, for the lines of the protocols (also the height-offset fit's);
// empty when the format cannot be applied.
std::string FormatText(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// "Www Mmm dd hh:mm:ss yyyy\n" (English names, day padded with a blank) of a local time.
std::string FormatProtocolTime(std::time_t t);

struct ProtocolHeaderData {
    std::string timeText;             // FormatProtocolTime, with its line end
    std::string startFilePath, targetFilePath;  // UTF-8
    int pairCount = 0;
    const PointRecord* startRecords = nullptr;
    const PointRecord* targetRecords = nullptr;
    const double* weights = nullptr;  // per observation; the pair's weight is weights[3 * i]
    int method = 0;                   // 0 L2, 1 robust
    bool finalL2Run = false;
};

struct ProtocolResultData {
    double seconds = 0.0;
    int degreesOfFreedom = 0;
    bool outlierTest = false;
    int significanceLevel = 1;
    const double* x = nullptr;        // dx, dy, dz [m], ex, ey, ez [rad], m (factor)
    const double* sigma = nullptr;
    double s0 = 0.0;
    int eliminations = 0;
    int eliminationSize = 1;          // 3 with point elimination
    double outlierThreshold = 0.0;
    int method = 0;
    double reweightingFactor = 1.0;
    double reweightingSigma = 0.0;
    int pairCount = 0;
    const PointRecord* startRecords = nullptr;
    const double* differences = nullptr;   // per observation
    const double* redundancy = nullptr;
    const double* weights = nullptr;       // a-priori, after eliminations
    const double* robustWeights = nullptr;
    const double* outlierMarkers = nullptr;
};

// The dialog's reset: *ProtocolPath := programDir followed by proto7p.txt, and that file created or
// emptied (opened for writing and closed at once, with Retry / Cancel on failure). False on Cancel.
bool ResetProtocolFile(const std::string& programDir, std::string* ProtocolPath);

std::string FormatProtocolHeader(const ProtocolHeaderData& d);
std::string FormatProtocolResults(const ProtocolResultData& d);
std::string FormatProtocolNoResult();

// Radians to arc seconds as the protocol and the dialog print them: with the reciprocal of the
// program's rounded degree factor, deliberately not 180 / pi.
inline double RadToArcSec(double rad) { return rad * 57.29577951289617 * 3600.0; }
