// The list of stored seven-parameter sets (QV7p.dat, refdata/parameter_sets.h) and the choice of the
// start side's own datum shift: the list shows the sets in file order, enters new ones and changes
// them through the entry dialog (TTrafoParaNeu), deletes them and moves them up and down. Record 0,
// "Null-Parameter", is never deleted, changed or moved, and no set moves above it.
//
// The dialog keeps nothing of the file between operations: every handler reads the file afresh and
// writes it back whole when it changes something.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "geodesy/records.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TQV;

class TTrafoPara : public QDialog {
    Q_OBJECT
public:
    explicit TTrafoPara(QWidget* parent = nullptr);
    ~TTrafoPara() override;

    void FormCreate();

    // The list refilled with the names of the sets, entry index selected and shown in the fields.
    void FillParameterSetList(const std::vector<ParameterSet>& sets, int index);
    // direction -1: one place down (towards the end of the file), +1: one place up. 1 moved; 0 not
    // moved (at an end or next to record 0); -1 the file cannot be read or written.
    int MoveParameterSet(int direction);

    void ListBoxNamenClick();
    // sender ButtonNeu: a new set; ButtonEdit: a change of the selected set.
    void ButtonNeuClick(QObject* sender);
    void ButtonEditClick();
    void ButtonKillClick();
    void ButtonKillAllClick();
    void SpdBtnFirstClick();
    void SpdBtnUpClick();
    void SpdBtnDownClick();
    void SpdBtnLastClick();
    // The estimation dialog and the saving of its result as a new set. sender: the estimation
    // dialog's save button saves at once; any other sender opens the dialog first and asks. True
    // when a set was appended.
    bool ButtonBerechnungClick(QObject* sender);

    // Where the sets are stored: QV7p.dat in the program directory.
    static std::string ParameterFilePath();

    QLabel* LabelUeberschrift = nullptr;
    QLabel* LabelBursaWolf = nullptr;
    QListWidget* ListBoxNamen = nullptr;
    QPushButton* ButtonBerechnung = nullptr;
    QPushButton* ButtonNeu = nullptr;
    QPushButton* ButtonEdit = nullptr;
    QPushButton* ButtonKill = nullptr;
    QCheckBox* CheckBoxFrageLoeschen = nullptr;
    QPushButton* ButtonKillAll = nullptr;
    QToolButton* SpdBtnFirst = nullptr;
    QToolButton* SpdBtnUp = nullptr;
    QToolButton* SpdBtnDown = nullptr;
    QToolButton* SpdBtnLast = nullptr;
    QLineEdit* Edit7ParaName = nullptr;
    QLineEdit* Edit7ParaX = nullptr;
    QLineEdit* Edit7ParaY = nullptr;
    QLineEdit* Edit7ParaZ = nullptr;
    QLineEdit* Edit7Paraex = nullptr;
    QLineEdit* Edit7Paraey = nullptr;
    QLineEdit* Edit7Paraez = nullptr;
    QLineEdit* Edit7Parappm = nullptr;
    QLabel* LabelName = nullptr;
    QLabel* LabelX = nullptr;
    QLabel* LabelY = nullptr;
    QLabel* LabelZ = nullptr;
    QLabel* Labelex = nullptr;
    QLabel* Labeley = nullptr;
    QLabel* Labelez = nullptr;
    QLabel* Labelppm = nullptr;
    QPushButton* Para7OK = nullptr;
    QPushButton* Para7Abbruch = nullptr;

private:
    // The file read into sets; on failure the box of the failing operation (caption "Info" or
    // "Fehler" / "Error") and false.
    bool ReadSets(std::vector<ParameterSet>* sets, bool errorCaption);
    void ShowSet(const ParameterSet& set);
    void ClearFields();
    // Deletes the selected set after the question (when asked for) and refills the list with the set
    // before it selected.
    enum class Deletion { Deleted, Declined, Failed };
    Deletion DeleteSelected(const char* questionGerman, const char* questionEnglish);
    bool filling_ = false;
};

// The one list dialog of the run (set by its constructor).
extern TTrafoPara* TrafoPara;

// German (0) or English (1) texts of the list dialog; other values write nothing.
void SetLanguageTrafoPara(int language);

