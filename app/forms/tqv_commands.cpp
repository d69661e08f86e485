// Main-window commands that are glue between controls: the return to manual input, the other input
// format, the exchange and copying of the two sides, the outside text editor and the reload of the
// user-defined systems.
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QRadioButton>

#include <cstring>
#include <string>
#include <utility>

#include "app/display.h"
#include "app/forms/tqv.h"
#include "app/forms/tqv_choice.h"
#include "app/globals.h"
#include "app/reset.h"
#include "app/text_editor.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "refdata/user_systems.h"

using platform::Tr;

namespace {

std::string PointFileOf(const SystemState& s) { return std::string(s.PointFile, ::strnlen(s.PointFile, sizeof s.PointFile)); }

// Checks a radio button so that its handler runs even when the button was checked already (the
// panels of a side then follow the button again after file mode had hidden them all).
void CheckAndRun(QRadioButton* b, TQV& qv, void (TQV::*handler)(QObject*)) {
    if (b->isChecked()) (qv.*handler)(b);
    else b->setChecked(true);
}

// A side's point file in the text editor, with the loading text in the status line while it starts.
void EditPointFile(TQV& qv, const SystemState& side) {
    qv.SetStatusPanel(0, Tr("Status: ok | Bitte warten -> Lade Daten in Speicher...", "Status: ok | Please wait -> Load data ..."));
    const std::string file = PointFileOf(side);
    const platform::ProcessOutcome started = StartTextEditor(file);
    qv.SetStatusPanel(0, "Status: ok | Edit Data");  // before a box: nothing is loading any more
    ShowNotOpened(file, started);
}

void CopySideOnto(const SystemState& from, SystemState* to) {
    SystemState copy = from;
    std::memcpy(copy.PointFile, to->PointFile, sizeof copy.PointFile);
    copy.PointCount = to->PointCount;
    copy.Set7P = to->Set7P;
    *to = copy;
}

}  // namespace

void TQV::MenuManuelleEingabeClick() {
    if (platform::ShowMessage(Tr("Sicherheitsabfrage", "Confirmation"),
                              Tr("Manuelle Eingabe wieder aktivieren?", "Activate manual input?"),
                              platform::Icon::Question, platform::Buttons::YesNo) != platform::IDYES)
        return;
    MenuManuelleEingabe->setChecked(true);
    MenuDateiEingabe->setChecked(false);
    for (QFrame* p : {PanelEdit1GK, PanelEdit1UTM, PanelEdit1XYZ, PanelEdit1EllDez, PanelEdit1EllDMS, PanelEdit2GK,
                      PanelEdit2UTM, PanelEdit2XYZ, PanelEdit2EllDez, PanelEdit2EllDMS}) {
        p->setEnabled(true);
        p->setVisible(true);
    }
    RdBtn1InputFormat->setEnabled(false);
    ComboFileformat->setEnabled(false);
    CheckAndRun(RdBtn1GK, *this, &TQV::RdBtn1GKClick);
    CheckAndRun(RdBtn2EllDMS, *this, &TQV::RdBtn1EllDMSClick);
    ButtonNeuClick(MenuManuelleEingabe);
}

void TQV::RdBtn1InputFormatClick() {
    if (!MenuManuelleEingabe->isChecked()) ShowDataFormatLabels(&StartSystem);
}

void TQV::ComboFileformatChange() {
    if (!MenuManuelleEingabe->isChecked()) ShowDataFormatLabels(&StartSystem);
}

// The records travel whole, their point files with them: the file fields then show the files that
// saving and the file transformation now use, so no point goes into a file the window does not name.
void TQV::SpeedButtonSwapClick() {
    std::swap(StartSystem, TargetSystem);
    ShowSystemCoordinates(StartSystem, 1);
    ShowSystemCoordinates(TargetSystem, 2);
    RestoreSystemCombos(&StartSystem, false);
    RestoreSystemCombos(&TargetSystem, true);
    ShowFileInfo(StartSystem, 0);
    ShowFileInfo(TargetSystem, 1);
}

// A side copied onto the other carries its system, its point, its data formats and UTM options. The
// receiving side keeps its own point file with its count, so that saving and the file transformation
// go on into the file its field names, and its own parameter set (the start's is the user's choice,
// the target's "Automatic" set follows the two systems).
void TQV::SpBtnStart2ZielClick() {
    CopySideOnto(StartSystem, &TargetSystem);
    ShowSystemCoordinates(TargetSystem, 2);
    RestoreSystemCombos(&TargetSystem, true);
}

void TQV::SpdBtnZiel2StartClick() {
    CopySideOnto(TargetSystem, &StartSystem);
    ShowSystemCoordinates(StartSystem, 1);
    RestoreSystemCombos(&StartSystem, false);
}

// The editor commands: when nothing opens the file (or no editor starts), a box says what and why.
void TQV::Texteditor1Click() { ShowNotOpened(Tr("Texteditor", "Text editor"), StartTextEditor({})); }

void TQV::CheckBox1EditClick() { EditPointFile(*this, StartSystem); }

void TQV::EditZieldatei1Click() { EditPointFile(*this, TargetSystem); }

void TQV::NutzerdefinierteSystemeBearbeitenClick() {
    // The file the reload reads, spelled as the loader spells it (file names are case-sensitive here).
    const std::string file = platform::JoinPath(platform::ProgramDir, "Brelmond.def");
    ShowNotOpened(file, StartTextEditor(file));
}

void TQV::NutzerdefinierteSystemeRefreshClick() {
    LoadUserDefinedSystems(true);
    FillAreaCombos();
    AreaChanged(&StartSystem, false, true);
    AreaChanged(&TargetSystem, true, true);
}
