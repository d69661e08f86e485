// The reference list of prime meridians (qvpmer.dat of the program directory) and its entry form.
// The list form reads the whole file each time it is shown, works on that copy (new, change, delete)
// and writes it back whole on OK; Cancel discards the copy. Record "Greenwich" can be neither changed
// nor deleted. The main window's hidden menu item "&Prime Meridian" opens the list. The forms' texts
// are the same in both interface languages, their messages English (one German question aside).
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "refdata/prime_meridians.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TQV;

class TFormPrimeMeridianEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFormPrimeMeridianEdit(QWidget* parent = nullptr);
    ~TFormPrimeMeridianEdit() override;

    void FormShow();  // the focus goes to the name
    // Entering a longitude field turns its text black again.
    void EditLonDegEnter();
    void EditLonMinEnter();
    void EditLonSecEnter();

    QLineEdit* EditNamePM = nullptr;
    QLineEdit* EditLonDeg = nullptr;
    QLineEdit* EditLonMin = nullptr;
    QLineEdit* EditLonSec = nullptr;
    QComboBox* ComboHem = nullptr;
    QPlainTextEdit* MemoDescriptionPM = nullptr;
    QPlainTextEdit* MemoInfoPM = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class TFormPrimeMeridian : public QDialog {
    Q_OBJECT
public:
    explicit TFormPrimeMeridian(QWidget* parent = nullptr);
    ~TFormPrimeMeridian() override;

    // Reads the file (a missing or damaged one replaced by the default file on the user's word),
    // fills the sorted name box and shows "Greenwich".
    void FormShow();
    // Shows the record whose name is the box's text, or empties the fields.
    void ComboPrimeMeridianChange();
    // Record i in the fields, or all fields empty for an index outside the list; the buttons follow.
    void ShowPrimeMeridian(int i);
    // sender: the button itself starts the entry form empty; any other sender keeps its inputs.
    void BtnNewPMClick(QObject* sender);
    void ButtonEditClick(QObject* sender);
    void ButtonDeleteClick();
    void BtnOKClick();
    void BtnCancelClick();

    // The entry form's longitude: degrees and minutes whole numbers, seconds decimal, west negative.
    // A failing field turns red; false when one fails.
    bool ReadPrimeMeridianLongitude(double* longitudeDeg);

    static std::string FilePath();
    const std::vector<PrimeMeridianRecord>& Records() const { return records_; }

    QComboBox* ComboPrimeMeridian = nullptr;
    QLineEdit* EditLonDeg = nullptr;
    QLineEdit* EditLonMin = nullptr;
    QLineEdit* EditLonSec = nullptr;
    QLineEdit* ComboHem = nullptr;  // a read-only field showing "E" or "W"
    QPlainTextEdit* MemoDescriptionPM = nullptr;
    QPlainTextEdit* MemoInfoPM = nullptr;
    QPushButton* BtnNewPM = nullptr;
    QPushButton* ButtonEdit = nullptr;
    QPushButton* ButtonDelete = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool LoadFile();
    void FillNameBox();
    void SelectName(const std::string& cp1252Name);
    int CurrentIndex() const;

    std::vector<PrimeMeridianRecord> records_;
    bool loaded_ = false;  // the list in memory is the file's (or the default file's) content
    std::vector<PrimeMeridianRecord> loadedRecords_;  // the list as read from the file when the form opened
};

extern TFormPrimeMeridian* FormPrimeMeridian;
extern TFormPrimeMeridianEdit* FormPrimeMeridianEdit;

