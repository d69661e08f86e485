// The estimation of a seven-parameter set (Bursa-Wolf model) from identical points: two files of
// geocentric cartesian coordinates are read, the points of the same name paired and weighted, the
// adjustment options chosen and the computation run (estimation/adjustment.h), which writes the
// protocol. The result reaches the parameter-set list through the texts of the result fields.
//
// Every opening resets the dialog: the creation handler is also the show handler.
#pragma once

#include <QDialog>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "estimation/identical_points.h"
#include "estimation/xyz_point_file.h"
#include "geodesy/records.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TQV;

class TTrafo7Compute : public QDialog {
    Q_OBJECT
public:
    explicit TTrafo7Compute(QWidget* parent = nullptr);
    ~TTrafo7Compute() override;

    enum class UpDownButton { Up, Down, CommitOnly };

    void FormCreate();
    void FormClose();
    void SpdBtnDateiStartClick();
    void SpdBtnDateiZielClick();
    void SpdBtnDateiErgebnisClick();
    void CheckBoxViewStartClick();
    void CheckBoxViewZielClick();
    void CheckBoxViewErgebnisClick();
    void EditP1Exit();
    // Commits the visible rows and moves the window; false when a field is not a number.
    bool UpDownNrClick(UpDownButton button);
    void ButtonBerechnungClick();
    void RdBtnL2NormClick();
    void RdBtnRobustClick();
    void CheckBoxAusreisserClick();
    void CheckBoxPointEliminationClick();
    void CheckBoxFinalL2Click();
    void btnGewichtClick();
    void btnPunktwahlClick();
    void ButtonAbspeichernClick();
    void ButtonResetDefaultClick();
    // Prints the protocol file page by page.
    void BtnDruckClick();
    // Writes the selected identical points (start or target coordinates, as the user answers) to the
    // KML file and starts Google Earth with it.
    void btnGoogleEarthClick();

    // Module state of the dialog.
    std::string StartFilePath, TargetFilePath, ProtocolPath;
    unsigned char PointElimination = 1, FinalL2Run = 1;
    IdenticalPoints Points;

    // Section 1: files.
    QLabel* LabelDateiCaption = nullptr;
    QToolButton* SpdBtnDateiStart = nullptr;
    QLabel* LabelDateiStart = nullptr;
    QToolButton* SpdBtnDateiZiel = nullptr;
    QLabel* LabelDateiZiel = nullptr;
    QPlainTextEdit* MemoDateiStart = nullptr;
    QPlainTextEdit* MemoDateiZiel = nullptr;
    QLabel* LabelDatensaetzeStart = nullptr;
    QLineEdit* EditAnzDataStart = nullptr;
    QLineEdit* EditAnzDataZiel = nullptr;
    QCheckBox* CheckBoxViewStart = nullptr;
    QCheckBox* CheckBoxViewZiel = nullptr;
    // Section 2: identical points.
    QLabel* Label2 = nullptr;
    QPushButton* btnPunktwahl = nullptr;
    QPushButton* btnGoogleEarth = nullptr;
    QToolButton* ButtonGoogleEarthEllDMS1 = nullptr;
    QPushButton* btnGewicht = nullptr;
    QLabel* LabelAnzStuetzGesamt = nullptr;
    QLabel* LabelAuswahlStuetzpunkte = nullptr;
    QWidget* UpDownNr = nullptr;
    QToolButton* UpDownNrUp = nullptr;
    QToolButton* UpDownNrDown = nullptr;
    std::array<QLabel*, 9> GridHeadings{};  // Label4 ... Label12
    std::array<QLineEdit*, 3> Editlfd{}, EditName{}, EditXs{}, EditYs{}, EditZs{}, EditXz{}, EditYz{}, EditZz{}, EditP{};
    std::array<QCheckBox*, 3> ChkBoxStuetz{};
    // Section 3: adjustment.
    QLabel* LabelBerechnung = nullptr;
    QRadioButton* RdBtnL2Norm = nullptr;
    QLabel* LabelMaxIteration1 = nullptr;
    QListWidget* ListBoxMaxIteration1 = nullptr;
    QRadioButton* RdBtnRobust = nullptr;
    QLabel* LabelMaxIteration2 = nullptr;
    QListWidget* ListBoxMaxIteration2 = nullptr;
    QLabel* LabelC = nullptr;
    QListWidget* ListBoxC = nullptr;
    QLabel* LabelSigmaNull = nullptr;
    QListWidget* ListBoxSigmaNull = nullptr;
    QCheckBox* CheckBoxFinalL2 = nullptr;
    QCheckBox* CheckBoxAusreisser = nullptr;
    QLabel* LabelSchwellwert = nullptr;
    QLineEdit* EditSchwellwert = nullptr;
    QLabel* LabelSchwellwertEinheit = nullptr;
    QGroupBox* RdGroupSN = nullptr;
    std::array<QRadioButton*, 4> RdGroupSNItems{};
    QCheckBox* CheckBoxPointElimination = nullptr;
    QLabel* LabelSchaetzparameter = nullptr;
    std::array<QLineEdit*, 7> EditEst{};       // EditEstX0 ... EditEstPPM
    std::array<QCheckBox*, 7> CheckBoxEst{};   // CheckBoxEstX0 ... CheckBoxEstPPM
    // Section 4: result.
    QLabel* Label3 = nullptr;
    QPushButton* ButtonBerechnung = nullptr;
    QLabel* LabelName7P = nullptr;
    QLineEdit* EditName7P = nullptr;
    QLineEdit *Editx0 = nullptr, *Edity0 = nullptr, *Editz0 = nullptr, *Editex = nullptr, *Editey = nullptr,
              *Editez = nullptr, *Editppm = nullptr;
    QLineEdit *Editsx0 = nullptr, *Editsy0 = nullptr, *Editsz0 = nullptr, *Editsex = nullptr, *Editsey = nullptr,
              *Editsez = nullptr, *Editsppm = nullptr;
    QLabel* Labels0 = nullptr;
    QPushButton* ButtonAbspeichern = nullptr;
    QToolButton* SpdBtnDateiErgebnis = nullptr;
    QLabel* LabelDateiErgebnis = nullptr;
    QPlainTextEdit* MemoDateiErgebnis = nullptr;
    QCheckBox* CheckBoxViewErgebnis = nullptr;
    QLabel* LabelViewErgebnsi = nullptr;
    QPushButton* BtnDruck = nullptr;
    QPushButton* ButtonResetDefault = nullptr;
    QPushButton* BitBtnOk = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // The checked row of RdGroupSN (SignificanceLevel).
    int SignificanceIndex() const;

protected:
    void showEvent(QShowEvent* event) override;   // OnShow: FormCreate
    void done(int result) override;                // OnClose: FormClose
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads one of the two point files (start: true) after its file dialog.
    void ReadPointFile(bool start);
    void ShowPairing(const PairingView& view);
    void ShowRows(const PointRowsView& view);
    // The pair shown in grid row r (from its row number), -1 for an empty row.
    int RowPair(int r) const;
    void ReleaseArrays();
    void ShowFileView(bool start);
    // Connects the print button and the two Google Earth buttons.
    void WireOutputCommands();
    bool resetting_ = false;
};

// The one estimation dialog of the run (set by its constructor).
extern TTrafo7Compute* Trafo7Compute;

// German (0) or English (1) texts of the estimation dialog; other values write nothing.
void SetLanguageTrafo7Compute(int language);

