// Main-window commands that are glue between controls: the return to manual input, the other input
// format, the exchange and copying of the two sides, the outside text editor and the reload of the
// user-defined systems.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QRadioButton>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "app/display.h"
#include "app/forms/tqv.h"
#include "app/forms/tqv_choice.h"
#include "app/globals.h"
#include "app/reset.h"
#include "app/text_editor.h"
#include "app/texts/file_messages.h"
#include "app/texts/status_texts.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "points/file_transformation.h"
#include "points/input_checks.h"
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
    qv.SetStatusPanel(0, texts::kLoadingDataStatus.Tr());
    const std::string file = PointFileOf(side);
    const platform::ProcessOutcome started = StartTextEditor(file);
    // before a box: nothing is loading any more, and the status says whether the file is open
    qv.SetStatusPanel(0, started ? std::string("Status: ok | Edit Data")
                                 : Tr("Status: bad | Datei nicht geöffnet", "Status: bad | File not opened"));
    ShowNotOpened(file, started);
}

bool SamePointFile(const std::string& a, const std::string& b) { return a == b || SameFile(a, b); }

// The file the target side writes into after a swap: the default target file, unless that is the new
// start file or the file that held the start points; then the one the user chooses in the save
// dialog. Empty when the user cancels the dialog or chooses the new start file (after its box).
std::string TargetFileAfterSwap(const std::string& newStart, const std::string& formerStart) {
    const std::string fallback = platform::JoinPath(platform::DataDir, "NoName.aus");
    if (!SamePointFile(fallback, newStart) && !SamePointFile(fallback, formerStart)) return fallback;
    platform::FileDialogRequest request;
    request.title = Tr("Ziel-Koordinaten speichern unter ...", "Save Target-Coordinates in ...");
    request.initialDir = platform::DataDir;  // beside the default point files
    const std::optional<std::string> chosen = platform::Current().fileDialogs->GetSaveFileName(request);
    if (!chosen) return {};
    if (SamePointFile(*chosen, newStart)) {
        platform::ShowMessage("Brelmond 3.002",
                              Tr("Fehler: Startdatei und Zieldatei sind identisch!",
                                 "Error: Sourcefile and Targetfile are identical!"),
                              platform::Icon::Error);
        return {};
    }
    if (chosen->size() >= sizeof(SystemState::PointFile) || chosen->find('\0') != std::string::npos) {
        platform::ShowMessage(Tr("Fehler", "Error"),
                              Tr("Der Dateiname ist zu lang (höchstens 255 Zeichen):\n",
                                 "The file name is too long (at most 255 characters):\n") +
                                  *chosen,
                              platform::Icon::Error);
        return {};
    }
    return *chosen;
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

// The records travel whole (systems, points, formats, UTM options, parameter sets), and the former
// target file becomes the start file: it was written by the formats and UTM options that now belong
// to the start side, so they read it as it stands. The file that held the start points is never
// the target of what follows (a file run would append its results to the user's input): the target
// side gets a file of its own (the default target file, or the one the user chooses; Cancel leaves
// both sides as they were). The file fields and shown views follow the files now in use.
void TQV::SpeedButtonSwapClick() {
    const std::string formerStart = PointFileOf(StartSystem);
    const std::string newStart = PointFileOf(TargetSystem);
    const std::string target = TargetFileAfterSwap(newStart, formerStart);
    if (target.empty()) {
        SetStatusPanel(0, texts::kSwapCancelled.Tr());
        return;
    }
    std::swap(StartSystem, TargetSystem);
    CopyField(TargetSystem.PointFile, target.c_str());
    std::FILE* f = nullptr;
    TargetSystem.PointCount = 0;
    if (OpenFileRetry(&f, target, "a") && f) {  // created empty when missing, never emptied
        std::fclose(f);
        TargetSystem.PointCount = std::max(CountDataLines(target), 0);
    }

    ShowSystemCoordinates(StartSystem, 1);
    ShowSystemCoordinates(TargetSystem, 2);
    RestoreSystemCombos(&StartSystem, false);
    RestoreSystemCombos(&TargetSystem, true);
    ShowFileInfo(&StartSystem, 0);
    ShowFileInfo(&TargetSystem, 1);
    // in file mode the file panels describe the start file and both sides' formats
    if (!MenuManuelleEingabe->isChecked()) ShowDataFormatLabels(&StartSystem);
    if (CheckBox1View->isChecked()) CheckBox1ViewClick();
    if (CheckBox2View->isChecked()) CheckBox2ViewClick();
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
