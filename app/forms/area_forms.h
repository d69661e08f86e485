// The reference list of transformation areas (qvarea.dat of the program directory) and its entry
// form. They work as the prime-meridian list: the whole file read when the list is shown, changed in
// memory, written back whole on OK, given up on Cancel; record "World" can be neither changed nor
// deleted. The forms are created at start; no command of the program shows them. Texts are the same
// in both interface languages, messages English.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "refdata/area_list.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFormAreaEdit : public QDialog {
    Q_OBJECT
public:
    explicit TFormAreaEdit(QWidget* parent = nullptr);
    ~TFormAreaEdit() override;

    void FormShow();  // the focus goes to the area name

    QLineEdit* EditArea = nullptr;
    QLineEdit* EditAreaCode = nullptr;
    QPlainTextEdit* MemoDescription = nullptr;
    QLineEdit* EditInfoFile = nullptr;
    QPushButton* BtnInfoFile = nullptr;  // disabled
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

class TFormTrafoArea : public QDialog {
    Q_OBJECT
public:
    explicit TFormTrafoArea(QWidget* parent = nullptr);
    ~TFormTrafoArea() override;

    // Reads the file (a missing or damaged one replaced by the default file on the user's word),
    // fills the sorted name box and shows the area named by AreaPresetName.
    void FormShow();
    void ComboBoxAreaChange();
    // Record i in the fields, or all fields empty for an index outside the list; the buttons follow.
    void ShowArea(int i);
    // sender: the button itself starts the entry form empty; any other sender keeps its inputs.
    void ButtonNeuClick(QObject* sender);
    void ButtonEditClick(QObject* sender);
    void ButtonDeleteClick();
    void BtnOKClick();
    void BtnCancelClick();

    static std::string FilePath();
    const std::vector<AreaRecord>& Records() const { return records_; }

    QComboBox* ComboBoxArea = nullptr;
    QLineEdit* EditAreaCode = nullptr;
    QPlainTextEdit* MemoDescription = nullptr;
    QLineEdit* EditInfoFile = nullptr;
    QPushButton* ButtonNeu = nullptr;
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
    void CopyEntryInto(AreaRecord* r) const;

    std::vector<AreaRecord> records_;
    bool loaded_ = false;  // the list in memory is the file's (or the default file's) content
    std::vector<AreaRecord> loadedRecords_;  // the list as read from the file when the form opened
};

extern TFormTrafoArea* FormTrafoArea;
extern TFormAreaEdit* FormAreaEdit;

// The area the list shows when it opens (Windows-1252); empty unless a caller sets it.
extern std::string AreaPresetName;
