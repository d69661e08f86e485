// The grid-file dialog: the choice of the NTv2 file by which the main window shifts the datum instead
// of seven parameters. It offers a fixed list of grid files in the program directory's GridShift
// folder, loads the chosen file into a grid object of its own, shows the file's header and its
// sub-grids one at a time, shifts a test point, and on OK hands the chosen grid to the main window.
// The choice is not stored: every start begins with no grid.
#pragma once

#include <QDialog>
#include <span>
#include <string>

#include "app/texts/text_table.h"
#include "geodesy/ntv2.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TQV;

// One entry of the grid list: its text (UTF-8; it becomes the grid's name), its file in the
// GridShift folder (empty for "None") and whether a missing file is explained by a download hint.
struct GridListEntry {
    const char* text;
    const char* file;
    bool tested;
};
std::span<const GridListEntry> GridListEntries();

// The download hint for a missing file of a tested entry in the language (0 German, 1 English);
// empty for an entry without a hint.
std::string GridDownloadHint(int entry, int language);

class TFormGridDatum : public QDialog {
    Q_OBJECT
public:
    explicit TFormGridDatum(QWidget* parent = nullptr);
    ~TFormGridDatum() override;

    // ---- controls ----
    QGroupBox* GroupGridTrans = nullptr;
    QListWidget* ListBoxGridTrans = nullptr;
    QLineEdit* EditGridFile = nullptr;
    QLineEdit* EditSystem1 = nullptr;   // SYSTEM_F
    QLineEdit* EditSystem1A = nullptr;  // MAJOR_F
    QLineEdit* EditSystem1B = nullptr;  // MINOR_F
    QLineEdit* EditSystem2 = nullptr;   // SYSTEM_T
    QLineEdit* EditSystem2A = nullptr;  // MAJOR_T
    QLineEdit* EditSystem2B = nullptr;  // MINOR_T
    QLineEdit* EditVersion = nullptr;
    QLineEdit* EditSubgrids = nullptr;
    QLineEdit* EditSubgitter = nullptr;
    QPushButton* ButtonNextGrid = nullptr;
    QLineEdit* EditNameSubgitter = nullptr;
    QLineEdit* EditParent = nullptr;
    QLineEdit* EditCreated = nullptr;
    QLineEdit* EditUpdated = nullptr;
    QLineEdit* EditNumGridpoints = nullptr;
    QLineEdit* EditSLAT = nullptr;
    QLineEdit* EditNLAT = nullptr;
    QLineEdit* EditLatInc = nullptr;
    QLineEdit* EditWLON = nullptr;
    QLineEdit* EditELON = nullptr;
    QLineEdit* EditLonInc = nullptr;
    QLineEdit* EditBreite = nullptr;
    QLineEdit* EditLaenge = nullptr;
    QLineEdit* EditBreite2 = nullptr;
    QLineEdit* EditLaenge2 = nullptr;
    QPushButton* BtnCalc = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* BitBtnCancel = nullptr;
    QLabel* LabelGitterdatei = nullptr;
    QLabel* LabelSystem1 = nullptr;
    QLabel* LabelSystem2 = nullptr;
    QLabel* LabelNameDatum = nullptr;
    QLabel* LabelA = nullptr;
    QLabel* LabelB = nullptr;
    QLabel* LabelVersion = nullptr;
    QLabel* LabelAnzSubgitter = nullptr;
    QLabel* LabelSubgrid = nullptr;
    QLabel* LabelNameSubgitter = nullptr;
    QLabel* LabelParent = nullptr;
    QLabel* LabelCreated = nullptr;
    QLabel* LabelUpdated = nullptr;
    QLabel* LabelNum = nullptr;
    QLabel* LabelSLAT = nullptr;
    QLabel* LabelNLAT = nullptr;
    QLabel* LabelLatInc = nullptr;
    QLabel* LabelWLON = nullptr;
    QLabel* LabelELON = nullptr;
    QLabel* LabelLonInc = nullptr;
    QLabel* LabelTestrechnung = nullptr;
    QLabel* LabelTestSystem1 = nullptr;
    QLabel* LabelTestSystem2 = nullptr;
    QLabel* LabelBreite = nullptr;
    QLabel* LabelLaenge = nullptr;

    // ---- the dialog's own grid objects: GridNTv2 keeps the last file that loaded ----
    CGridNTv2Trans GridNTv2;
    CGridKeineTrans GridKeine;
    CGridTrans* ActiveGrid = &GridKeine;

    // ---- handlers ----
    void FormCreate();
    void FormShow();               // shows the main window's entry, reading its file again
    void ListBoxGridTransClick();  // shows the selected entry
    void ButtonNextGridClick();
    void BtnCalcClick();
    void EditBreiteEnter();
    void EditLaengeEnter();
    void OKClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ClearFields();
    void ShowSubGrid(int index);
    void SelectEntry(int entry);  // selects without running the click handler
    void FallBackToNone();        // the list back at "None" after a file that cannot be used
};

// The dialog of the run (set by its constructor).
extern TFormGridDatum* FormGridDatum;

// Texts of the dialog in both languages, written by SetLanguageGridDatum.
std::span<const texts::TextRow> GridDatumTexts();

