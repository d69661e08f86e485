#include "app/language.h"

#include <QApplication>
#include <QCursor>
#include <QVariant>
#include <QWidget>

#include <map>
#include <vector>

#include "app/display.h"
#include "app/forms/small_forms.h"
#include "app/forms/tqv.h"
#include "app/globals.h"
#include "app/texts/status_texts.h"
#include "app/texts/text_table.h"
#include "platform/qt/qt_services.h"
#include "platform/services.h"

namespace {

std::map<std::string, std::function<void(int)>>& Setters() {
    static std::map<std::string, std::function<void(int)>> setters;
    return setters;
}

// clang-format off
const char* const kStatusTexts[kInputStatusTextCount][2] = {
    {"Status: ungültig | Fehleingabe Länge (Grad)", "Status: bad | Invalid Input Longitude (Deg)"},
    {"Status: ungültig | Fehleingabe Länge (Min)", "Status: bad | Invalid Input Longitude (Min)"},
    {"Status: ungültig | Fehleingabe Länge (Sek)", "Status: bad | Invalid Input Longitude (Sec)"},
    {"Status: ungültig | Fehleingabe Länge (Vorzeichen)", "Status: bad | Invalid Input Longitude (Sign)"},
    {"Status: ungültig | Fehleingabe Breite (Grad)", "Status: bad | Invalid Input Latitude (Deg)"},
    {"Status: ungültig | Fehleingabe Breite (Min)", "Status: bad | Invalid Input Latitude (Min)"},
    {"Status: ungültig | Fehleingabe Breite (Sek)", "Status: bad | Invalid Input Latitude (Sec)"},
    {"Status: ungültig | Fehleingabe Breite (Vorzeichen)", "Status: bad | Invalid Input Latitude (Sign)"},
    {"Status: ungültig | Fehleingabe Höhe", "Status: bad | Invalid Input Height"},
    {"Status: ungültig | Fehleingabe X-Wert", "Status: bad | Invalid Input X-Value"},
    {"Status: ungültig | Fehleingabe Y-Wert", "Status: bad | Invalid Input Y-Value"},
    {"Status: ungültig | Fehleingabe Z-Wert", "Status: bad | Invalid Input Z-Value"},
};
// clang-format on

// The status text on show written again in the new language; a text of no table (a count, a file
// name) gives way to the switch's own text, so that the bar never keeps the former language.
std::string StatusAfterSwitch(const std::string& shown, int language) {
    std::string text = texts::StatusTextInLanguage(shown, language);
    for (int i = 0; text.empty() && i < kInputStatusTextCount; ++i)
        if (shown == kStatusTexts[i][0] || shown == kStatusTexts[i][1]) text = kStatusTexts[i][language];
    if (text.empty()) text = language == 0 ? texts::kLanguageSwitched.german : texts::kLanguageSwitched.english;
    return text;
}

void CallRegistered(const char* name, int language) {
    auto it = Setters().find(name);
    if (it != Setters().end() && it->second) it->second(language);
}

}  // namespace

void SetLanguageMenu(int language) {
    if (QV) texts::ApplyTexts(QV, texts::MainMenuTexts(), language);
}

void SetLanguageMainForm(int language) {
    if (QV) texts::ApplyTexts(QV, texts::MainFormTexts(), language);
}

void SetLanguageStatusTexts(int language) {
    if (language != 0 && language != 1) return;
    for (int i = 0; i < kInputStatusTextCount; ++i) InputStatusTexts[i] = kStatusTexts[i][language];
}

void SetLanguageAboutBox(int language) {
    if (QVAboutBox) texts::ApplyTexts(QVAboutBox, texts::AboutBoxTexts(), language);
}

void SetLanguageProgress(int language) {
    if (FormProgress) texts::ApplyTexts(FormProgress, texts::ProgressTexts(), language);
}

void SetLanguageEnde(int language) {
    if (QVEnde) texts::ApplyTexts(QVEnde, texts::EndeTexts(), language);
}

void RegisterLanguageSetter(const std::string& name, std::function<void(int)> setter) {
    Setters()[name] = std::move(setter);
}

void SetLanguageForms(int language) {
    SetLanguageMainForm(language);
    SetLanguageAboutBox(language);
    SetLanguageProgress(language);
    CallRegistered("SetLanguageTrafoPara", language);
    CallRegistered("SetLanguage7PGewichtung", language);
    CallRegistered("SetLanguageStuetzpunktfilter", language);
    CallRegistered("SetLanguageTrafoParaNeu", language);
    CallRegistered("SetLanguageTrafo7Compute", language);
    CallRegistered("SetLanguageDatenformat", language);
    CallRegistered("SetLanguageEllPara", language);
    SetLanguageEnde(language);
    CallRegistered("SetLanguageGeoidmodell2", language);
    CallRegistered("SetLanguageGKPara", language);
    CallRegistered("SetLanguageEllipsoid", language);
    CallRegistered("SetLanguageEllipsoidEdit", language);
}

void SetLanguageGridDatum(int language) { CallRegistered("SetLanguageGridDatum", language); }

void SwitchLanguage(int language) {
    const bool changed = platform::UiLanguage != language;
    platform::UiLanguage = language;
    SetLanguageMenu(language);
    SetLanguageForms(language);
    SetLanguageStatusTexts(language);
    platform::SetQtLanguage(language);
    HelpFile = language == 0 ? "BRELMOND.hlp" : "BRELMONDE.hlp";
    if (!QV) return;
    // The texts the display composes from the records follow the new language as well: the geoid
    // model's name, the captions of heights above the geoid (the form texts' "Ell.-Höhe [m]" stand
    // while no model is chosen) and, in file mode, the data-format labels of the file panels.
    ShowGeoidModelName(CurrentGeoid);
    if (CurrentGeoid.model != 0) ShowHeightCaptions(CurrentGeoid);
    if (!QV->MenuManuelleEingabe->isChecked()) ShowDataFormatLabels(&StartSystem);
    // The status bar in the new language (a switch to the language in use changes nothing there).
    if (changed && (language == 0 || language == 1)) {
        QV->SetStatusPanel(0, StatusAfterSwitch(QV->StatusPanelText(0), language));
        // Panel 1 shows the hint of the control under the mouse, now in the new language.
        QVariant hint;
        QWidget* pointed = QApplication::widgetAt(QCursor::pos());
        for (QObject* o = pointed && pointed->window() == QV ? pointed : nullptr; o && !hint.isValid(); o = o->parent())
            hint = o->property("vornexHint");
        QV->OnHint(hint.isValid() ? hint.toString() : QString());
    }
}
