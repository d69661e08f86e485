// The data-format dialog of a side: which fields its point lines hold and in which order, for
// projected, geographic and UTM lines (point format and axis order, one radio group of eight items
// each) and for cartesian lines (two items). The main window's command fills it from the side's
// record, shows it modally and takes the accepted choice back into the record, where the point
// files, the file transformation and the logfile read it.
// Unit QVUnitDatenformat.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QList>
#include <span>

class QButtonGroup;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TQV;

// A framed group of radio buttons, one of which is chosen: its item index (-1 when none is).
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(QWidget* parent, const char* name, int itemCount);
    int ItemIndex() const;
    void SetItemIndex(int index);  // out of range: no item chosen
    int ItemCount() const { return static_cast<int>(items_.size()); }
    QRadioButton* Item(int index) const { return items_.value(index); }
    void SetItemText(int index, const QString& text);

private:
    QButtonGroup* group_ = nullptr;
    QList<QRadioButton*> items_;
};

class TQVDatenformat : public QDialog {
    Q_OBJECT
public:
    explicit TQVDatenformat(QWidget* parent = nullptr);
    ~TQVDatenformat() override;
    void FormCreate();

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheetGK = nullptr;
    QWidget* TabSheetEll = nullptr;
    QWidget* TabSheetUTM = nullptr;
    QWidget* TabSheetXYZ = nullptr;
    TRadioGroup* RadioGroupGK = nullptr;
    TRadioGroup* RadioGroupEll = nullptr;
    TRadioGroup* RadioGroupUTM = nullptr;
    TRadioGroup* RadioGroupXYZ = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel
};

// The dialog of the run (set by its constructor).
extern TQVDatenformat* QVDatenformat;

// German (0) or English (1) texts of the dialog: captions of the form, the pages, the groups, the
// items and the Cancel button; other values write nothing.
void SetLanguageDatenformat(int language);

// The item texts of a group in both languages: {German, English} by item index.
struct ItemText {
    const char* german;
    const char* english;
};
std::span<const ItemText> ProjectedFormatItems();  // projected and UTM groups
std::span<const ItemText> GeographicFormatItems();
std::span<const ItemText> CartesianFormatItems();

