// The height-offset fit dialog: the offset between GPS heights and known heights on control points,
// fitted as a constant, a plane, a first-order surface or a hyperbolic paraboloid from the files that
// Geoid/lagerung/flaeche.ini names (estimation/offset_fit.h), its protocol shown in the estimation's
// protocol view, the fitted parameters of the chosen kind shown and edited.
//
// The dialog works directly on the program's geoid settings (CurrentGeoid): its two-row model choice
// writes the model code 0 or 1, its kind choice the fit kind, the computation the four parameter
// blocks; Cancel puts back the copy taken when it was shown. It is created once at program start and
// no command of the main window shows it. It opens at the geoid model dialog's stored place and
// stores none of its own. German texts only. Every control carries the design's name as its
// objectName.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "geoid/geoid_settings.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class TFormGeoidmodell : public QDialog {
    Q_OBJECT
public:
    explicit TFormGeoidmodell(QWidget* parent = nullptr);
    ~TFormGeoidmodell() override;

    QGroupBox* QVGeoidmodell = nullptr;            // rows "Kein Geoidmodell", "EGG97 (Europa)"
    std::array<QRadioButton*, 2> QVGeoidmodellItems{};
    QLabel* LabelEGG97 = nullptr;
    QLineEdit* EditPfadEGG97 = nullptr;
    QToolButton* SpdBtnEGG97Pfad = nullptr;
    QGroupBox* QVAblage = nullptr;                 // the four kinds of fit
    std::array<QRadioButton*, 4> QVAblageItems{};
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label_a = nullptr;
    QLabel* Label_b = nullptr;
    QLabel* Label_c = nullptr;
    QLabel* Label_d = nullptr;
    QLineEdit* Edit_a = nullptr;
    QLineEdit* Edit_b = nullptr;
    QLineEdit* Edit_c = nullptr;
    QLineEdit* Edit_d = nullptr;
    QPushButton* ButtonBerechnen = nullptr;
    QPushButton* ButtonView = nullptr;
    QPushButton* ButtonReset = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel

    // ---- handlers ----
    void FormCreate();
    void FormShow();
    void QVGeoidmodellClick();
    void QVAblageClick();
    void SpdBtnEGG97PfadClick();
    void ButtonBerechnenClick();
    void ButtonViewClick();
    void ButtonResetClick();
    // OK: false when an edit failed its check (the dialog then stays open).
    bool BitBtn1Click();
    void BitBtn2Click();

    // Shows the path and the selected kind's parameters, enables the controls for the model.
    void RefreshOffsetFit();

    // The checked row of the model choice and of the kind choice, -1 when none is.
    int ModelRow() const;
    int KindRow() const;

    const GeoidSettings& Backup() const { return backup_; }
    // The protocol file of the last computation.
    const std::string& ProtocolPath() const { return protocolPath_; }

public slots:
    void reject() override;  // Cancel: the button, Escape, the window's close button

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Wire();
    std::array<QLineEdit*, 4> Edits() const { return {Edit_a, Edit_b, Edit_c, Edit_d}; }
    QButtonGroup* models_ = nullptr;
    QButtonGroup* kinds_ = nullptr;
    GeoidSettings backup_{};
    std::string protocolPath_;
};

// The one instance of the run (set by the constructor).
extern TFormGeoidmodell* FormGeoidmodell;
