// The main form: both sides' system choice and coordinate panels, the parameter, grid and geoid column
// in the middle, the speed-button bar, the six menus and the two-panel status bar.
//
// Every control carries the name the program's design gives it as its objectName and as the member
// below; the lists TQV_* are the one place that names them. The layout is fixed (client area
// 778 x 563 below the menu bar).
#pragma once

#include <QMainWindow>
#include <functional>
#include <string>

#include "geodesy/ntv2.h"
#include "platform/services.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolButton;

// clang-format off
#define TQV_LINE_EDITS(X) \
    X(EditRechts1GK) X(EditHoch1GK) X(EditName1GK) X(EditHoehe1GK) \
    X(EditRechts1UTM) X(EditHoch1UTM) X(EditName1UTM) X(EditHoehe1UTM) \
    X(EditX1XYZ) X(EditY1XYZ) X(EditZ1XYZ) X(EditName1XYZ) \
    X(EditLaenge1EllDez) X(EditBreite1EllDez) X(EditName1EllDez) X(EditHoehe1EllDez) \
    X(EditLaengeGrad1EllDMS) X(EditLaengeMin1EllDMS) X(EditLaengeSek1EllDMS) X(EditLaengeVZ1EllDMS) \
    X(EditBreiteGrad1EllDMS) X(EditBreiteMin1EllDMS) X(EditBreiteSek1EllDMS) X(EditBreiteVZ1EllDMS) \
    X(EditName1EllDMS) X(EditHoehe1EllDMS) \
    X(EditRechts2GK) X(EditHoch2GK) X(EditName2GK) X(EditHoehe2GK) \
    X(EditRechts2UTM) X(EditHoch2UTM) X(EditName2UTM) X(EditHoehe2UTM) \
    X(EditX2XYZ) X(EditY2XYZ) X(EditZ2XYZ) X(EditName2XYZ) \
    X(EditLaenge2EllDez) X(EditBreite2EllDez) X(EditName2EllDez) X(EditHoehe2EllDez) \
    X(EditLaengeGrad2EllDMS) X(EditLaengeMin2EllDMS) X(EditLaengeSek2EllDMS) X(EditLaengeVZ2EllDMS) \
    X(EditBreiteGrad2EllDMS) X(EditBreiteMin2EllDMS) X(EditBreiteSek2EllDMS) X(EditBreiteVZ2EllDMS) \
    X(EditName2EllDMS) X(EditHoehe2EllDMS) \
    X(EditEPSG1) X(EditEPSG2) X(Edit1AnzData) X(Edit2AnzData) \
    X(EditNamePara) X(EditGridDatumshift) X(EditNameGeoidmodell)

#define TQV_LABELS(X) \
    X(LabelCaption1) X(LabelCaption2) X(LabelGrundPanel1) X(FlagStart) X(FlagTarget) \
    X(Label1EPSG) X(Label2EPSG) X(Label1Gebiet) X(Label2Gebiet) X(Label1Datum) X(Label2Datum) \
    X(Label1AnzDate) X(Label2AnzDate) \
    X(LabelCaption1GK) X(LabelSystem1GK) X(LabelRechts1GK) X(LabelHoch1GK) X(LabelName1GK) X(LabelHoehe1GK) \
    X(LabelCaption1UTM) X(LabelSystem1UTM) X(LabelRechts1UTM) X(LabelHoch1UTM) X(LabelName1UTM) X(LabelHoehe1UTM) \
    X(LabelCaption1XYZ) X(LabelSystem1XYZ) X(LabelX1XYZ) X(LabelY1XYZ) X(LabelZ1XYZ) X(LabelName1XYZ) \
    X(LabelCaption1Ell) X(LabelSystem1EllDez) X(LabelLaenge1Ell) X(LabelBreite1Ell) X(LabelName1Ell) X(LabelHoehe1Ell) \
    X(LabelCaption1EllDMS) X(LabelSystem1EllDMS) X(LabelLaenge1EllDMS) X(LabelBreite1EllDMS) X(LabelName1EllDMS) \
    X(LabelHoehe1EllDMS) \
    X(LabelCaption2GK) X(LabelSystem2GK) X(LabelRechts2GK) X(LabelHoch2GK) X(LabelName2GK) X(LabelHoehe2GK) \
    X(LabelCaption2UTM) X(LabelSystem2UTM) X(LabelRechts2UTM) X(LabelHoch2UTM) X(LabelName2UTM) X(LabelHoehe2UTM) \
    X(LabelCaption2XYZ) X(LabelSystem2XYZ) X(LabelX2XYZ) X(LabelY2XYZ) X(LabelZ2XYZ) X(LabelName2XYZ) \
    X(LabelCaption2EllDez) X(LabelSystem2EllDez) X(LabelLaenge2EllDez) X(LabelBreite2EllDez) X(LabelName2EllDez) \
    X(LabelHoehe2EllDez) \
    X(LabelCaption2EllDMS) X(LabelSystem2EllDMS) X(LabelLaenge2EllDMS) X(LabelBreite2EllDMS) X(LabelName2EllDMS) \
    X(LabelHoehe2EllDMS) \
    X(LabelDateitransfer) X(LabelSystem1Datei) X(LabelCoordType1Datei) X(LabelFormat1) \
    X(DateiverarbeitungLabel2) X(LabelSystem2Datei) X(LabelCoordType2Datei) X(LabelFormat2) \
    X(LabelParaCaption) X(Label4Para) X(LabelXPara) X(LabelYPara) X(LabelZPara) X(LabelexPara) X(LabeleyPara) \
    X(LabelezPara) X(LabelppmPara) X(Label1GridBase) X(LabelGeoidCaption) X(LabelGeoidShift) X(GeoidOffset)

#define TQV_BUTTONS(X) \
    X(BitBtnStart1To2GK) X(BitBtnStart1To2UTM) X(BitBtnStart1To2XYZ) X(BitBtnStart1To2EllDez) \
    X(BitBtnStart1To2EllDMS) X(BitBtnStart1To2File) \
    X(ButtonNeu1GK) X(ButtonNeu1UTM) X(ButtonNeu1XYZ) X(ButtonNeu1Ell) X(ButtonNeu1EllDMS) \
    X(ButtonStart1GK) X(ButtonStart1UTM) X(ButtonStart1XYZ) X(ButtonStart1EllDez) X(ButtonStart1EllDMS) \
    X(ButtonGoogleEarthGK) X(ButtonGoogleEarthUTM) X(ButtonGoogleEarthXYZ) X(ButtonGoogleEarthEllDMS) \
    X(ButtonGoogleEarthEllDez) X(ButtonGoogleEarthDatei) \
    X(ButtonMapGK) X(ButtonMapUTM) X(ButtonMapXYZ) X(ButtonMapEllDMS) X(ButtonMapEllDez) \
    X(Button1Druck) X(Button2Druck) X(Button1) X(Button2) \
    X(BtnTrafoPara2) X(btnGridDatumshift) X(BtnGeoidPara)

#define TQV_SPEED_BUTTONS(X) \
    X(SpdBtn1OpenDatei) X(SpdBtn1FileSaveAs) X(SpdBtnFromClipboard) X(SpdBtn1DfPara) X(SpdBtn1EllPara) \
    X(SpdBtn1GKPara) X(SpeedLogfile) X(SpeedButtonSwap) X(SpdBtnReset) X(SpdBtnSave) X(SpdBtn2FileSaveAs) \
    X(SpdBtnToClipboard) X(SpdBtn2DfPara) X(SpdBtn2EllPara) X(SpdBtn2GKPara) \
    X(SpdBtn1To2) X(SpBtnStart2Ziel) X(SpdBtnZiel2Start)

#define TQV_RADIO_BUTTONS(X) \
    X(RdBtn1GK) X(RdBtn1EllDMS) X(RdBtn1EllDez) X(RdBtn1XYZ) X(RdBtn1UTM) X(RdBtn1InputFormat) \
    X(RdBtn2GK) X(RdBtn2EllDMS) X(RdBtn2EllDez) X(RdBtn2XYZ) X(RdBtn2UTM)

#define TQV_CHECK_BOXES(X) X(CheckBox1View) X(CheckBox2View) X(CheckBoxInversePara) X(CheckBoxUser7Para)

#define TQV_COMBOS(X) \
    X(ComboArea1) X(ComboGeoDatum1) X(ComboProjection1) X(ComboArea2) X(ComboGeoDatum2) X(ComboProjection2) \
    X(ComboFileformat)

#define TQV_PANELS(X) \
    X(SpeedPanel) X(GrundPanel1) X(Panel1) X(PanelDateimodus) X(Panel2) \
    X(PanelEdit1GK) X(PanelEdit1EllDMS) X(PanelEdit1EllDez) X(PanelEdit1XYZ) X(PanelEdit1UTM) \
    X(PanelEdit2GK) X(PanelEdit2EllDMS) X(PanelEdit2EllDez) X(PanelEdit2XYZ) X(PanelEdit2UTM) X(BevelPara)

#define TQV_MEMOS(X) X(Memo1DateiName) X(Memo2DateiName) X(MemoDateiStart)

#define TQV_MENUS(X) \
    X(Datei1) X(Edit1) X(MenuParameter) X(IDM_Berechnung) X(Fenster) X(HilfeInfo) \
    X(NutzerdefinierteSysteme) X(Logfile) X(MenuDatenformat) X(MenuGKPara) X(MenuEllPara) X(IDM_Language)

#define TQV_MENU_ITEMS(X) \
    X(MenuDatei1Open) X(MenuDatei1SaveAs) X(MenuDatei2SaveAs) X(MenuDruckereinrichten) X(MenuDruckStart) \
    X(MenuDruckZiel) X(Profilspeichern) X(Profilladen) X(MenuEnde) \
    X(EditStartdatei1) X(EditZieldatei1) X(NutzerdefinierteSystemeBearbeiten) X(NutzerdefinierteSystemeRefresh) \
    X(Logfileon) X(ShowLogfile) X(ClearLogfile) X(Texteditor1) \
    X(MenuTrafoPara) X(Geoidmodell) X(GridShift) X(MenuEllipsoide) X(Menu1Datenformat) X(Menu2Datenformat) \
    X(Menu1GKPara) X(Menu2GKPara) X(Menu1EllPara) X(Menu2EllPara) X(LangGerman) X(LangEnglisch) \
    X(MenuLaengeneinheit) X(MenuPrimeMeridianClick) \
    X(IDM_StartderTransformation1) X(BerechnungderTransformationsParameter1) \
    X(MenuStatusBar) X(MenuPanelSpdBtn) X(MenuManuelleEingabe) X(MenuDateiEingabe) X(MenuAutoSave) X(MenuSound) \
    X(MenuKarte) X(MenuSwapStartZiel) X(MenuHilfe) X(MenuAbout)
// clang-format on

class TQV : public QMainWindow, public platform::StatusLine {
    Q_OBJECT
public:
    // Builds the form and runs FormCreate (the normal start), as the form library does on creation.
    explicit TQV(QWidget* parent = nullptr);
    ~TQV() override;

#define TQV_DECLARE(type, name) type* name = nullptr;
#define TQV_DECL_EDIT(n) TQV_DECLARE(QLineEdit, n)
#define TQV_DECL_LABEL(n) TQV_DECLARE(QLabel, n)
#define TQV_DECL_BUTTON(n) TQV_DECLARE(QPushButton, n)
#define TQV_DECL_SPEED(n) TQV_DECLARE(QToolButton, n)
#define TQV_DECL_RADIO(n) TQV_DECLARE(QRadioButton, n)
#define TQV_DECL_CHECK(n) TQV_DECLARE(QCheckBox, n)
#define TQV_DECL_COMBO(n) TQV_DECLARE(QComboBox, n)
#define TQV_DECL_PANEL(n) TQV_DECLARE(QFrame, n)
#define TQV_DECL_MEMO(n) TQV_DECLARE(QPlainTextEdit, n)
#define TQV_DECL_MENU(n) TQV_DECLARE(QMenu, n)
#define TQV_DECL_ITEM(n) TQV_DECLARE(QAction, n)
    TQV_LINE_EDITS(TQV_DECL_EDIT)
    TQV_LABELS(TQV_DECL_LABEL)
    TQV_BUTTONS(TQV_DECL_BUTTON)
    TQV_SPEED_BUTTONS(TQV_DECL_SPEED)
    TQV_RADIO_BUTTONS(TQV_DECL_RADIO)
    TQV_CHECK_BOXES(TQV_DECL_CHECK)
    TQV_COMBOS(TQV_DECL_COMBO)
    TQV_PANELS(TQV_DECL_PANEL)
    TQV_MEMOS(TQV_DECL_MEMO)
    TQV_MENUS(TQV_DECL_MENU)
    TQV_MENU_ITEMS(TQV_DECL_ITEM)
    QStatusBar* StatusBar = nullptr;

    // ---- grid choice (not stored) ----
    int GridIndex = 0;          // entry of the grid list; 0 = no grid
    std::string GridFile;       // path of the chosen NTv2 file, set by the grid dialog
    CGridNTv2Trans GridNTv2;    // the NTv2 grid; the grid dialog copies its chosen grid into it
    CGridKeineTrans GridKeine;  // stands for no grid
    CGridTrans* ActiveGrid = &GridKeine;  // GridNTv2 or GridKeine; the datum shift reads it
    void ChooseNoGrid();        // GridIndex := 0, ActiveGrid := GridKeine

    // ---- status bar: panel 0 the status texts, panel 1 the long part of a hint ----
    void SetStatusPanel(int panel, const std::string& text);
    std::string StatusPanelText(int panel) const;
    void SetStatusText(const std::string& text) override { SetStatusPanel(0, text); }
    bool SoundOn() const override;

    // The 26 coordinate edits of one side (1 start, 2 target), name and value edits of the five panels.
    QList<QLineEdit*> CoordinateEdits(int side) const;

public slots:
    // ---- start-up, reset, exit ----
    void FormCreate(QObject* sender);  // sender SpdBtnReset: RESET; anything else: the normal start
    void SpdBtnResetClick();           // FormCreate with SpdBtnReset as sender
    void MenuEndeClick();
    void OnHint(const QString& hint);  // status panel 1 := the long part of the pointed control's hint

    // ---- switches and launchers ----
    void MenuSoundClick();
    void MenuAutoSaveClick();
    void MenuStatusBarClick();
    void MenuPanelSpdBtnClick();
    void LangGermanClick();
    void LangEnglischClick();
    void MenuAboutClick();
    void MenuKarteClick();
    void MenuHilfeClick();
    void CheckBoxInverseParaClick();
    void CheckBoxUser7ParaClick();
    void MenuInhaltClick();  // bound to no control
    void MenuIndexClick();   // bound to no control

    // ---- a new input: start texts black, target grey, start inputs unlocked ----
    void ButtonNeuClick(QObject* sender);

public:
    // ---- commands whose substance lives with the point input, the system lists, the point files,
    // the parameter sets, the dialogs, printing, clipboard, profiles and the logfile; each is
    // connected to its control once it is defined (WireHandlers, its unit's Wire... routine, or the
    // program's set-up for the commands that open other forms, app/program.h) ----
    // True when the point (or the file) went through.
    bool SpdBtn1To2Click(QObject* sender);
    bool ButtonStart1GKClick(QObject* sender);
    bool ButtonStart1UTMClick(QObject* sender);
    bool ButtonStartXYZClick(QObject* sender);
    bool ButtonStart1EllDezClick(QObject* sender);
    void RdBtn1GKClick(QObject* sender);
    void RdBtn1UTMClick(QObject* sender);
    void RdBtn1EllDezClick(QObject* sender);
    void RdBtn1EllDMSClick(QObject* sender);
    void RdBtn1XYZClick(QObject* sender);
    void RdBtn1InputFormatClick();
    void ComboFileformatChange();
    void ComboArea1Change();
    void ComboArea2Change();
    void ComboArea2Exit();
    void ComboGeoDatum1Change();
    void ComboGeoDatum2Change();
    void ComboProjection1Change();
    void ComboProjection2Change();
    void SpdBtn1OpenDateiClick();
    void SpdBtn1FileSaveAsClick();
    void SpdBtn2FileSaveAsClick();
    void SpdBtnSaveClick(QObject* sender);
    void CheckBox1ViewClick();
    void CheckBox2ViewClick();
    void SpdBtnFromClipboardClick();
    void SpdBtnToClipboardClick();
    void SpdBtn1DfParaClick(QObject* sender);
    void SpdBtn1GKParaClick(QObject* sender);
    void SpdBtn1EllParaClick(QObject* sender);
    void MenuDruckereinrichtenClick();
    void MenuDruckZielClick(QObject* sender);
    void ProfilspeichernClick();
    void ProfilladenClick();
    void CheckBox1EditClick();
    void EditZieldatei1Click();
    void NutzerdefinierteSystemeBearbeitenClick();
    void NutzerdefinierteSystemeRefreshClick();
    void LogfileonClick();
    void ShowLogfileClick();
    void ClearLogfileClick();
    void Texteditor1Click();
    void MenuTrafoParaClick();
    void GeoidmodellClick();
    void btnGridDatumshiftClick();
    void MenuEllipsoideClick();
    void MenuLaengeneinheitClick();
    void MenuPrimeMeridianClickClick();
    void BerechnungderTransformationsParameter1Click();
    void MenuManuelleEingabeClick();
    void SpeedButtonSwapClick();
    void SpBtnStart2ZielClick();
    void SpdBtnZiel2StartClick();
    void ButtonGoogleEarthEllDMSClick(QObject* sender);
    void ButtonMapEllDMSClick(QObject* sender);

    // Steps of the start-up and of the parameter switch that the system-choice and parameter-set code
    // supplies; while unset, the step is skipped.
    // Fills the area lists and re-establishes each side's chosen system, keeping datum and projection.
    std::function<void()> FillSystemLists;
    // Recomputes the target's "Automatic" seven-parameter set from the two chosen systems.
    std::function<void()> SetAutomatic7P;

    // The eleven Google Earth and map buttons of the target panels and the file panel.
    QList<QPushButton*> GoogleEarthAndMapButtons() const;

    // ==== single point: system choice, start-point input and transformation ====================
    // (app/forms/tqv_choice.cpp, app/forms/tqv_single.cpp; this block is kept by their author)
public:
    // Connects the start controls, both sides' radio buttons and the six system lists to their
    // handlers (SpdBtn1To2Click, RdBtn1...Click, Combo...Change, ComboArea2Exit) and supplies
    // FillSystemLists and SetAutomatic7P; called once after the form is built.
    void WireSinglePoint();
    // Steps that the point-file, save and logfile code supplies; while unset, the step is skipped.
    std::function<bool(QObject* sender)> TransformFileStep;      // file mode of SpdBtn1To2Click
    std::function<void(QObject* sender)> SpdBtnSaveStep;         // Auto-Save: append the pair to the files
    std::function<void(QObject* sender)> WriteLogfileEntryStep;  // logfile entry of a started computation
    // ==== end of the single-point block ==========================================================

    // ==== point files of both sides and the file transformation ================================
    // (app/forms/tqv_files.cpp; this block is kept by its author)
public:
    // Connects the save, save-as and open commands (speed buttons and menu items) and the two "View
    // Datei" check boxes to their handlers, and supplies TransformFileStep and SpdBtnSaveStep; called
    // once after the form is built.
    void WirePointFiles();
    // The start file carried line by line into the target file (file mode of SpdBtn1To2Click): the
    // progress form repaints and the window stays drawn while the lines are computed, input to the
    // windows waits for the end. False when nothing was transformed or the output is incomplete.
    bool TransformFile(QObject* sender);
    // The save-as command and the view handler of side 1 (start) or 2 (target).
    void SaveSideAs(int side);
    void ShowSideView(int side);
    // ==== end of the point-file block ============================================================


signals:
    // The target area list lost the focus to a control outside it (its exit event).
    void ComboArea2Left();

protected:
    void closeEvent(QCloseEvent* event) override;  // FormClose
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenu();
    void BuildSpeedPanel();
    void BuildSide(int side);
    void BuildCoordinatePanels(int side, QWidget* parent);
    void BuildFilePanel(int side, QWidget* parent);
    void BuildMiddleColumn();
    void BuildStatusBar();
    void BindControls();
    void WireHandlers();
    void CommonStartRest();
    void TellRefusedStoredValues();  // a box at a normal start when a stored record was not taken
    void FormClose();

    QLabel* statusPanel_[2] = {nullptr, nullptr};
    platform::StatusLine* previousStatus_ = nullptr;
};

// The one main form of the run (set by its constructor).
extern TQV* QV;
