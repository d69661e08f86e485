// The main window's fixed status texts, and the status text on show in the other language.
#include "app/texts/status_texts.h"

namespace texts {

namespace {

// clang-format off
// The fixed texts that the main window's commands put on status panel 0 (the input checks' own
// twelve are the language setter's).
const TextPair kFixedStatus[] = {
    {"Status: ok | Programmstart", "Status: ok | program start"},
    {"Status: ok | Neue Berechnung ...", "Status: ok | New calculation ..."},
    {"Status: ok | Berechnung durchgeführt.", "Status: ok | Calculation done."},
    {"Status: ok | Berechnung gespeichert", "Status: ok | Calculation stored"},
    {"Status: ok | Start-Datei geladen...", "Status: ok | Load Start-File..."},
    {"Status: ok | Bitte warten -> Lade Daten in Speicher...", "Status: ok | Please wait -> Load data ..."},
    {"Status: ok | Logfile ein", "Status: ok | Logfile on"},
    {"Status: ok | Logfile aus", "Status: ok | Logfile off"},
    {"Status: ok | UTM-Zone gewechselt", "Status: ok | Change in UTM-Zone"},
    {"Status: bad | Keine Daten transformiert!", "Status: bad | No data calculated!"},
    {"Status: bad | Fehleingabe GK-Rechtswert !!!", "Status: bad | Input error East !!!"},
    {"Status: bad | Fehleingabe GK-Hochwert !!!", "Status: bad | Input error North !!!"},
    {"Status: bad | Fehleingabe UTM-Rechtswert !!!", "Status: bad | Input error UTM-East !!!"},
    {"Status: bad | Fehleingabe UTM-Hochwert !!!", "Status: bad | Input error UTM-North !!!"},
    {"Status: bad | Fehleingabe Höhe !!!", "Status: bad | Input error height !!!"},
    {"Status: bad | falsche Kennziffer für den Meridianstreifen (nur 1-120)!", "Status: bad | wrong zone code (1-120 only)!"},
    {"Status: bad | falsche Kennziffer für den Meridianstreifen (nur 1-120)", "Status: bad | wrong zone code (1-120 only)!"},
    {"Status: bad | Betrag Hochwert zu groß !", "Status: bad | North value to high !"},
    {"Status: bad | GK (3°) Definition nur für 0°-180° E!", "Status: bad | GK (3°) definition only for 0°-180° E!"},
    {"Status: bad | Falsche Zonenziffer für den Meridianstreifen !", "Status: bad | Wrong zone code for meridian !"},
    {"Status: ungültig | X-Eingabewert zu groß", "Status: bad | X-Value too big"},
    {"Status: ungültig | Y-Eingabewert zu groß", "Status: bad | Y-Value too big"},
    {"Status: ungültig | Z-Eingabewert zu groß", "Status: bad | Z-Value too big"},
    {"Status: bad | GK automatic: Definition nur für 0°-180° E!", "Status: bad | GK automatic: definition only for 0°-180° E!"},
    {"Eingabefehler: Länge muss zwischen -360° und +360° liegen.", "Input Error: Longitude must be between -360° and +360°"},
    {"Eingabefehler: Breite muss zwischen -90° und +90° liegen.", "Input Error: Latitude must be between -90° and +90°"},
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
