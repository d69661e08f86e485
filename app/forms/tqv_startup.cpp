// The main window's start-up (normal start and RESET), its exit, and the commands that are plain
// switches or launchers: sound, Auto-Save, status bar, speed-button bar, language, help, about box,
// world map, the inverse and user-set switches, and the begin of a new input.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "app/display.h"
#include "app/format.h"
#include "app/forms/small_forms.h"
#include "app/forms/tqv.h"
#include "app/globals.h"
#include "app/help.h"
#include "app/language.h"
#include "app/reset.h"
#include "app/settings.h"
#include "app/texts/status_texts.h"
#include "geoid/trimble_grid.h"
#include "platform/paths.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/window_place.h"
#include "platform/services.h"
#include "refdata/user_systems.h"

using platform::Tr;

namespace {

std::string CurrentDirectory() {
    std::error_code ec;
    const std::string cwd = std::filesystem::current_path(ec).string();
    return ec ? std::string(".") : cwd;
}

// ProgramDir := the current directory; DataDir := its DATA folder, made current, or created when
// it cannot be entered; when it can be neither, the program directory after a "Problem" box.
// A folder created here is not entered: the current directory stays the program directory, which
// the estimation dialog makes current at its creation anyway, and the file commands name the
// folders they work in by their full paths.
void SettleDirectories() {
    std::snprintf(platform::ProgramDir, sizeof platform::ProgramDir, "%s", CurrentDirectory().c_str());
    const std::string data = platform::JoinPath(platform::ProgramDir, "DATA");
    bool usable = ::chdir(data.c_str()) == 0;
    if (!usable) {
        const int rc = ::mkdir(data.c_str(), 0777);
        usable = rc == 0;
        if (!usable) {
            const std::string text =
                FormatText(Tr("Das Unterverzeichnis ...\\Data kann nicht angelegt werden.\nLege Default-Dateien "
                              "deshalb ím Programm-Pfad an.\nInfo für den Programmersteller: Return-Code= %d\n",
                              "Directory ...\\Data could not be created.\nDefault-Files are therefore now in the "
                              "program directory.\nInformation for the software engineer : Return-Code= %d\n"),
                           rc);
            platform::ShowMessage("Problem", text, platform::Icon::Information);
        }
    }
    std::snprintf(platform::DataDir, sizeof platform::DataDir, "%s", usable ? data.c_str() : platform::ProgramDir);
    std::snprintf(platform::ErrorListDir, sizeof platform::ErrorListDir, "%s", platform::DataDir);
}

}  // namespace

void TQV::ChooseNoGrid() {
    GridIndex = 0;
    ActiveGrid = &GridKeine;
}

QList<QPushButton*> TQV::GoogleEarthAndMapButtons() const {
    return {ButtonGoogleEarthGK, ButtonGoogleEarthUTM, ButtonGoogleEarthXYZ, ButtonGoogleEarthEllDMS,
            ButtonGoogleEarthEllDez, ButtonGoogleEarthDatei, ButtonMapGK, ButtonMapUTM,
            ButtonMapXYZ, ButtonMapEllDMS, ButtonMapEllDez};
}

void TQV::SpdBtnResetClick() { FormCreate(SpdBtnReset); }

void TQV::FormCreate(QObject* sender) {
    if (sender == SpdBtnReset) {
        const bool german = platform::UiLanguage == 0;
        const int answer = platform::ShowMessage(german ? "Reset - Sicherheitsabfrage" : "Reset - Confirmation",
                                                 german ? "Reset auf Defaultwerte ?" : "Reset to default values ?",
                                                 platform::Icon::Question, platform::Buttons::YesNo);
        if (answer != platform::IDYES) return;
        MenuKarte->setVisible(false);
        ChooseNoGrid();
        ResetToDefaults(&StartSystem, platform::DataDir, &CurrentGeoid);
        SetStatusPanel(0, "Status: ok | Reset");
        CommonStartRest();
        return;
    }

    platform::UiLanguage = 1;  // English until the stored language is read
    MenuKarte->setVisible(false);
    ChooseNoGrid();
    SettleDirectories();
    ResetToDefaults(&StartSystem, platform::DataDir, &CurrentGeoid);
    ReadSettings(*this);
    // A stored place from a larger screen is brought onto the screen the window opens on.
    platform::KeepOnScreen(this);
    platform::KeepOnScreenWhenShown(this);
    SetStatusPanel(0, texts::kProgramStartStatus.Tr());
    CommonStartRest();
    TellRefusedStoredValues();
}

void TQV::TellRefusedStoredValues() {
    // Once per start, for every stored record that failed its check, so that the defaults in its place
    // do not come unexplained.
    const std::vector<std::string>& refused = StoredValuesRefusedAtStart();
    if (refused.empty()) return;
    std::string names;
    for (const std::string& name : refused) names += (names.empty() ? "\"" : ", \"") + name + "\"";
    const std::string text =
        FormatText(Tr("Die gespeicherten Einstellungen %s sind ungültig und wurden nicht übernommen; an ihrer "
                      "Stelle gelten die Voreinstellungen.",
                      "The stored settings %s are invalid and were not taken; the defaults are in force instead."),
                   names.c_str());
    platform::ShowMessage("BRELMOND 3.002", text, platform::Icon::Warning);
}

void TQV::CommonStartRest() {
    GgfGridTable.count = 0;
    ScanGgfGeoidFiles(&GgfGridTable.count);

    SetLanguageMenu(platform::UiLanguage);
    SetLanguageMainForm(platform::UiLanguage);
    SetLanguageStatusTexts(platform::UiLanguage);
    platform::SetQtLanguage(platform::UiLanguage);

    StartSystem.Set7P = NullParameterSet();

    SetCoordinateEditColors(kTextBlack, kTextGrey);
    ShowSystemCoordinates(StartSystem, 1);
    CopyField(TargetSystem.GeoPoint.name, "NoName");
    ShowSystemCoordinates(TargetSystem, 2);

    CreateDefaultFiles(&StartSystem, platform::DataDir, 0);
    CreateDefaultFiles(&TargetSystem, platform::DataDir, 1);
    ShowFileInfo(&StartSystem, 0);
    ShowFileInfo(&TargetSystem, 1);

    ShowTransformationParameters(StartSystem, CurrentGeoid);
    HelpFile = platform::UiLanguage == 0 ? "BRELMOND.hlp" : "BRELMONDE.hlp";

    LoadUserDefinedSystems(false);
    if (FillSystemLists) FillSystemLists();

    if (ComboFileformat->count() > 0) ComboFileformat->setCurrentIndex(0);
}

void TQV::MenuEndeClick() {
    if (!QVEnde) {
        close();
        return;
    }
    QVEnde->setWindowTitle(Tr("BRELMOND: Beenden", "BRELMOND: Exit"));
    if (QVEnde->exec() != QDialog::Accepted) return;
    SaveSettings();
    close();
}

void TQV::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TQV::FormClose() {
    if (!SaveSettings())
        platform::ShowMessage("BRELMOND 3.002",
                              Tr("Die Einstellungen konnten nicht vollständig gespeichert werden.",
                                 "The settings could not be saved completely."),
                              platform::Icon::Error);
    // The views are windows of their own: they go with the main window.
    if (QVViewDatei1) QVViewDatei1->hide();
    if (QVViewDatei2) QVViewDatei2->hide();
    if (FormMap) FormMap->hide();
}

void TQV::OnHint(const QString& hint) { SetStatusPanel(1, hint.toStdString()); }

// ---- switches -----------------------------------------------------------------------------------

void TQV::MenuSoundClick() {
    MenuSound->setChecked(!MenuSound->isChecked());
    if (MenuSound->isChecked()) platform::PlaySound(platform::Sound::ID_WAVE_OK2);
}

void TQV::MenuAutoSaveClick() {
    if (MenuAutoSave->isChecked()) {
        MenuAutoSave->setChecked(false);
        SpdBtnSave->setVisible(true);
    } else {
        MenuAutoSave->setChecked(true);
        SpdBtnSave->setVisible(false);
    }
}

void TQV::MenuStatusBarClick() {
    StatusBar->setVisible(!StatusBar->isVisibleTo(this));
    MenuStatusBar->setChecked(StatusBar->isVisibleTo(this));
}

void TQV::MenuPanelSpdBtnClick() {
    SpeedPanel->setVisible(!SpeedPanel->isVisibleTo(this));
    MenuPanelSpdBtn->setChecked(SpeedPanel->isVisibleTo(this));
}

void TQV::LangGermanClick() { SwitchLanguage(0); }
void TQV::LangEnglischClick() { SwitchLanguage(1); }

void TQV::CheckBoxInverseParaClick() { ShowTransformationParameters(StartSystem, CurrentGeoid); }

void TQV::CheckBoxUser7ParaClick() {
    if (CheckBoxUser7Para->isChecked()) {
        BtnTrafoPara2->setEnabled(true);
        CheckBoxInversePara->setEnabled(true);
        ShowTransformationParameters(StartSystem, CurrentGeoid);
    } else {
        BtnTrafoPara2->setEnabled(false);
        CheckBoxInversePara->setEnabled(false);
        CheckBoxInversePara->setChecked(false);
        if (SetAutomatic7P) SetAutomatic7P();
    }
}

// ---- help and launchers -------------------------------------------------------------------------

void TQV::MenuHilfeClick() {
    if (::chdir(platform::ProgramDir) != 0) {
        // The help file is then looked for where the program runs now.
    }
    if (!platform::Current().help->ShowContents(HelpFile)) ReportHelpFileMissing();
}

void TQV::MenuInhaltClick() {
    platform::ShowMessage("Info", Tr("Hilfe-Inhalt ist noch nicht implementiert", "Not implemented yet"),
                          platform::Icon::Information);
}

void TQV::MenuIndexClick() {
    platform::ShowMessage("Info", Tr("Hilfe-Index ist noch nicht implementiert", "Help index not implemented yet"),
                          platform::Icon::Information);
}

void TQV::MenuAboutClick() {
    if (!QVAboutBox) return;
    QVAboutBox->setWindowTitle("BRELMOND: About");
    QVAboutBox->LabelName->setText("Brelmond 3.002\n\n");
    QVAboutBox->exec();
}

void TQV::MenuKarteClick() {
    if (FormMap) FormMap->show();
}

// ---- a new input ----------------------------------------------------------------------------------

void TQV::ButtonNeuClick(QObject* sender) {
    SetCoordinateEditColors(kTextBlack, kTextGrey);
    UnlockStartInputs();
    SpdBtnSave->setEnabled(false);
    for (QPushButton* b : GoogleEarthAndMapButtons()) b->setEnabled(false);
    SetStatusPanel(0, texts::kNewCalculationStatus.Tr());
}
