// The geoid model dialog: the choice of the geoid model of the height step, the height shift
// subtracted with it and, for EGG97 and GCG05, the database file; a test computation of the selected
// model at a position typed in degrees, minutes and seconds (WGS84) shows the undulation and, for the
// models that give it, the deflection of the vertical.
//
// The dialog works directly on the program's geoid settings (CurrentGeoid) and keeps a copy taken at
// every showing, which Cancel (the button, the Escape key or the window's close button) puts back.
// Its OK button stores the selected row as the model code and the height shift; an invalid height
// shift leaves GeoidDialogValid at 0, and the main window shows the dialog again until it is 1.
//
// Created once at program start, after the Trimble scan has filled GgfGridTable: list rows 27 + k are
// the Trimble grids k found then. Every control carries the design's name as its objectName.
#pragma once

#include <QDialog>

#include "geoid/geoid_settings.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TQV;

class TFormGeoidmodellBrelmond : public QDialog {
    Q_OBJECT
public:
    explicit TFormGeoidmodellBrelmond(QWidget* parent = nullptr);
    ~TFormGeoidmodellBrelmond() override;

    QLabel* LabelGeoidmodell = nullptr;
    QListWidget* ListBoxGeoidModell = nullptr;  // row = GeoidModelIndex code
    QLabel* LabelGeoidDatabase = nullptr;
    QLineEdit* EditPfadDatabase = nullptr;
    QToolButton* SpdBtnEGG97Pfad = nullptr;
    QLabel* Label_Offset = nullptr;
    QLineEdit* Edit_Offset = nullptr;
    QLabel* LabelDFHBF = nullptr;                 // always hidden
    QListWidget* ListBoxDatabaseDFHBF = nullptr;  // always hidden; filled only by FillDfhbfDatabaseList
    QListWidget* ListBoxGeoidInfo = nullptr;      // the four description lines of the selected model
    QLabel* LabelCalcGeoid = nullptr;
    QLabel* LabelLaenge1EllDMS = nullptr;
    QLabel* LabelBreite1EllDMS = nullptr;
    QLabel* LabelWGS84 = nullptr;
    QLineEdit* EditLaengeVZ1EllDMS = nullptr;
    QLineEdit* EditLaengeGrad1EllDMS = nullptr;
    QLineEdit* EditLaengeMin1EllDMS = nullptr;
    QLineEdit* EditLaengeSek1EllDMS = nullptr;
    QLineEdit* EditBreiteVZ1EllDMS = nullptr;
    QLineEdit* EditBreiteGrad1EllDMS = nullptr;
    QLineEdit* EditBreiteMin1EllDMS = nullptr;
    QLineEdit* EditBreiteSek1EllDMS = nullptr;
    QToolButton* BtnCalcGeoid = nullptr;
    QLabel* LabelUndulation = nullptr;
    QLineEdit* EditUndulation = nullptr;
    QLabel* LabelXi = nullptr;
    QLineEdit* EditXi = nullptr;
    QLabel* LabelEta = nullptr;
    QLineEdit* EditEta = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* BitBtnCancel = nullptr;
    QFrame* Bevel1 = nullptr;
    QFrame* Bevel2 = nullptr;

    // ---- handlers ----
    void FormCreate();
    void FormShow();
    void ListBoxGeoidModellClick();
    // The chosen entry of the height reference surface databases becomes databasePath and is opened
    // by the library (InitDfhbf); nothing without a chosen entry.
    void ListBoxDatabaseDFHBFClick();
    // The database button's work for code 1000, which no control of this program offers: the
    // library's database list fills ListBoxDatabaseDFHBF, the first name goes into databasePath,
    // then ListBoxDatabaseDFHBFClick.
    void FillDfhbfDatabaseList();
    void SpdBtnEGG97PfadClick();
    void BtnCalcGeoidClick();
    void OKClick();
    void BitBtnCancelClick();
    // The OnChange handlers of the eight position edits; they share one behaviour: the edit's text
    // black again, and the edit takes the focus.
    void EditLaengeVZ1EllDMSChange();
    void EditLaengeGrad1EllDMSChange();
    void EditLaengeMin1EllDMSChange();
    void EditLaengeSek1EllDMSChange();
    void EditBreiteVZ1EllDMSChange();
    void EditBreiteGrad1EllDMSChange();
    void EditBreiteMin1EllDMSChange();
    void EditBreiteSek1EllDMSChange();
    void PositionEditChange(QLineEdit* edit);

    // UpdateGeoidModelInfo, then the height-shift edit enabled, black and showing the stored shift.
    void RefreshGeoidDialog();
    // Enables the controls for the selected row and fills the description lines.
    void UpdateGeoidModelInfo();
    // The selected row of the model list, -1 when none.
    int SelectedRow() const;

    // The geoid settings as they were when the dialog was shown last.
    const GeoidSettings& Backup() const { return backup_; }

public slots:
    void reject() override;  // Cancel in every form: the button, Escape, the window's close button

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Wire();
    GeoidSettings backup_{};
};

// The one instance of the run (set by the constructor).
extern TFormGeoidmodellBrelmond* FormGeoidmodellBrelmond;

// The dialog's texts for language 0 (German) or 1 (English): captions and the rows 0 to 18 of the
// model list. Any other language writes nothing.
void SetLanguageGeoidmodell2(int language);

