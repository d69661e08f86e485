// The main window's fixed status texts, and the status text on show in the other language.
#include "app/texts/status_texts.h"

namespace texts {

namespace {

// clang-format off
// The fixed texts that the main window's commands put on status panel 0 (the input checks' own
// twelve are the language setter's).
const TextPair kFixedStatus[] = {
    kProgramStartStatus,
    kNewCalculationStatus,
    kCalculationDoneStatus,
    kCalculationStoredStatus,
    kStartFileLoadedStatus,
    kLoadingDataStatus,
    kLogfileOnStatus,
    kLogfileOffStatus,
    kUtmZoneChangedStatus,
    kNoDataTransformedStatus,
    kGkEastInputErrorStatus,
    kGkNorthInputErrorStatus,
    kUtmEastInputErrorStatus,
    kUtmNorthInputErrorStatus,
    kHeightInputErrorStatus,
    kWrongZoneCodeGk3Status,
    kWrongZoneCodeStatus,
    kNorthTooLargeStatus,
    kGk3EastOnlyStatus,
    kWrongMeridianZoneStatus,
    kXTooLargeStatus,
    kYTooLargeStatus,
    kZTooLargeStatus,
    kGkAutomaticEastOnlyStatus,
    kLongitudeOutOfRange,
    kLatitudeOutOfRange,
    kNoSystemChosenStatus,
    kResultOfOtherSystemsStatus,
    kOutsideGridStatus,
    kGridMismatchStatus,
    kProjectionRefusedStatus,
    kUnknownProjectionStatus,
    kProjectionNotFoundStatus,
    kLanguageSwitched,
};
// clang-format on

}  // namespace

std::string StatusTextInLanguage(const std::string& shown, int language) {
    if (shown.empty()) return {};
    for (const TextPair& p : kFixedStatus)
        if (shown == p.german || shown == p.english) return language == 0 ? p.german : p.english;
    return {};
}

}  // namespace texts
