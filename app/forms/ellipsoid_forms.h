// The user's reference list of ellipsoids (qvellips.dat, refdata/ellipsoid_list.h): the list form
// TFormEllipsoid shows one ellipsoid at a time, enters new ones and changes or deletes them through
// the entry form TFormEllipsoidEdit. "WGS84", record 0, is never changed or deleted. The axes are
// shown and taken in the current unit of the length-unit list (qvlunit.dat); its controls are
// hidden, so the unit is "Meter".
//
// The list form holds the file only while it is shown: it reads it afresh at every opening, and OK
// writes it back whole; Cancel discards every change.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "refdata/ellipsoid_list.h"
#include "refdata/length_units.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TQV;

class TFormEllipsoidEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFormEllipsoidEdit(QWidget* parent = nullptr);
    ~TFormEllipsoidEdit() override;

    void FormCreate();
    void FormShow();
    // Shows the form modally (FormShow first); QDialog::Accepted for OK.
    int ShowModal();

    void CheckBoxFlatteningClick();
    void EditAEnter();
    void EditBEnter();
    void EditFlatteningEnter();
    // a and b in the current unit from the inputs; false (the failing field red) when they are not
    // valid. A flattening that gives no positive minor axis is refused like an invalid one.
    bool ReadEllipsoidAxes(double* a, double* b);
    // Every input emptied (name, the three fields, the two memos).
    void ClearInputs();

    QLabel* LabelEllipsoidName = nullptr;
    QLineEdit* EditName = nullptr;
    QLabel* LabelA = nullptr;
    QLineEdit* EditA = nullptr;
    QLabel* LabelB = nullptr;
    QLineEdit* EditB = nullptr;
    QLabel* LabelInverseFlattening = nullptr;
    QLineEdit* EditFlattening = nullptr;
    QCheckBox* CheckBoxFlattening = nullptr;
    QLabel* LabelDescription = nullptr;
    QPlainTextEdit* MemoDescriptionEll = nullptr;
    QLabel* LabelInfo = nullptr;
    QPlainTextEdit* MemoInfoEll = nullptr;
    QLabel* LabelLengthUnit = nullptr;
    QLabel* LabelLUnit = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class TFormEllipsoid : public QDialog {
    Q_OBJECT
public:
    explicit TFormEllipsoid(QWidget* parent = nullptr);
    ~TFormEllipsoid() override;

    void FormCreate();
    // Reads both files into the form; false when the ellipsoid list could not be had (the box has
    // told why), and the form is then not shown.
    bool FormShow();
    // FormShow, then the form modally; QDialog::Accepted for OK.
    int ShowModal();

    void ComboEllipsoidChange();
    void ShowEllipsoid(int index);
    // sender BtnNewEll: the entry form starts empty; any other sender keeps its inputs.
    void BtnNewEllClick(QObject* sender);
    // sender ButtonEdit: the entry form starts with the shown ellipsoid.
    void ButtonEditClick(QObject* sender);
    void ButtonDeleteClick();
    void BtnOKClick();
    void ComboLengthUnitChange();
    // The length-unit list opened with the list's unit; after OK the unit chosen there is taken.
    void ButtonEditLengthUnitClick();
    bool ReadLengthUnits();
    // The built-in lists written anew; on failure the user is told and false returned. onlyWhenMissing:
    // only where there is no file when the file's lock is held, so that a list another program made
    // while the box about the missing file was shown is kept.
    bool WriteDefaultEllipsoidFile(bool onlyWhenMissing = false);
    static bool WriteDefaultLengthUnitFile(bool onlyWhenMissing = false);

    static std::string EllipsoidFilePath();
    static std::string LengthUnitFilePath();

    // The name selected when the form is shown; set by the opener.
    std::string PresetName;

    QLabel* LabelEllipsoidName = nullptr;
    QComboBox* ComboEllipsoid = nullptr;
    QLabel* LabelA = nullptr;
    QLineEdit* EditA = nullptr;
    QLabel* LabelB = nullptr;
    QLineEdit* EditB = nullptr;
    QLabel* LabelInverseFlattening = nullptr;
    QLineEdit* EditFlattening = nullptr;
    QLabel* LabelDescription = nullptr;
    QPlainTextEdit* MemoDescriptionEll = nullptr;
    QLabel* LabelInfo = nullptr;
    QPlainTextEdit* MemoInfoEll = nullptr;
    QPushButton* BtnNewEll = nullptr;
    QPushButton* ButtonEdit = nullptr;
    QPushButton* ButtonDelete = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
    QLabel* LabelLengthUnit = nullptr;
    QComboBox* ComboLengthUnit = nullptr;
    QPushButton* ButtonEditLengthUnit = nullptr;

    // The list as the form holds it while it is shown.
    const std::vector<EllipsoidRecord>& Records() const { return records_; }

private:
    void FillEllipsoidBox();
    double UnitFactor() const;
    std::string UnitName() const;
    void SetBoxText(QComboBox* box, const std::string& utf8);

    std::vector<EllipsoidRecord> records_;
    std::vector<EllipsoidRecord> loadedRecords_;  // the list as read from the file when the form opened
    std::vector<LengthUnitRecord> units_;
    int unitIndex_ = -1;  // -1: no usable unit, the axes are in metres
    bool filling_ = false;
};

// The length-unit list (qvlunit.dat) and its entry form, reached only through hidden controls: the
// main window's hidden menu item MenuLaengeneinheit and the list's hidden ">>" button. They work like
// the ellipsoid forms; "Meter", record 0, is never changed or deleted. Their texts and messages are
// English only.
class TFormLengthUnitEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFormLengthUnitEdit(QWidget* parent = nullptr);
    ~TFormLengthUnitEdit() override;

    void FormShow();
    int ShowModal();
    void EditFactorMeterEnter();
    void ClearInputs();

    QLineEdit* EditLengthUnitName = nullptr;
    QLineEdit* EditFactorMeter = nullptr;
    QPlainTextEdit* MemoDescriptionUnitLength = nullptr;
    QPlainTextEdit* MemoInfoUnitLength = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class TFormLengthUnit : public QDialog {
    Q_OBJECT
public:
    explicit TFormLengthUnit(QWidget* parent = nullptr);
    ~TFormLengthUnit() override;

    // Reads the file into the form; false when no list could be had (the form is then not shown).
    bool FormShow();
    int ShowModal();

    void ComboLengthUnitChange();
    void ShowLengthUnit(int index);
    // sender BtnNewUnit: the entry form starts empty; ButtonEditUnit: with the shown unit.
    void BtnNewUnitClick(QObject* sender);
    void ButtonEditUnitClick(QObject* sender);
    void ButtonDeleteUnitClick();
    void BtnOKClick();
    void BtnCancelClick();

    std::string PresetName;

    QComboBox* ComboLengthUnit = nullptr;
    QLineEdit* EditFactorMeter = nullptr;
    QPlainTextEdit* MemoDescriptionUnitLength = nullptr;
    QPlainTextEdit* MemoInfoUnitLength = nullptr;
    QPushButton* BtnNewUnit = nullptr;
    QPushButton* ButtonEditUnit = nullptr;
    QPushButton* ButtonDeleteUnit = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

private:
    void FillBox();
    // The entry form's inputs as a unit; false after the box when they are not valid.
    enum class EntryCheck { Valid, BadName, NameTaken, BadFactor };
    EntryCheck CheckEntry(int changing, LengthUnitRecord* unit);

    std::vector<LengthUnitRecord> units_;
    std::vector<LengthUnitRecord> loadedUnits_;  // the list as read from the file when the form opened
    bool filling_ = false;
};

// The forms of the run (set by their constructors).
extern TFormEllipsoid* FormEllipsoid;
extern TFormEllipsoidEdit* FormEllipsoidEdit;
extern TFormLengthUnit* FormLengthUnit;
extern TFormLengthUnitEdit* FormLengthUnitEdit;

// German (0) or English (1) texts of the list and of the entry form; other values write nothing.
void SetLanguageEllipsoid(int language);
void SetLanguageEllipsoidEdit(int language);

