// Entry of one seven-parameter set, new or changed: the name and the seven values. The list dialog
// (TTrafoPara) fills the eight fields before showing it and reads them after OK; the dialog holds no
// data of its own. Each value is checked when its field is left; Enter, Cursor Down and Cursor Up
// move through the fields in a cycle.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TTrafoParaNeu : public QDialog {
    Q_OBJECT
public:
    explicit TTrafoParaNeu(QWidget* parent = nullptr);
    ~TTrafoParaNeu() override;

    void FormCreate();
    void FormActivate();  // the focus goes to EditName

    // Leaving a value field: an invalid number is reported, the field emptied and given the focus back.
    void EditXExit();
    void EditYExit();
    void EditZExit();
    void EditexExit();
    void EditeyExit();
    void EditezExit();
    void EditppmExit();

    // Key-down handlers of the eight fields: Enter and Cursor Down to the next field of the cycle,
    // Cursor Up to the previous one. True when the key was taken.
    bool EditNameKeyDown(int key);
    bool EditXKeyDown(int key);
    bool EditYKeyDown(int key);
    bool EditZKeyDown(int key);
    bool EditexKeyDown(int key);
    bool EditeyKeyDown(int key);
    bool EditezKeyDown(int key);
    bool EditppmKeyDown(int key);

    QLineEdit* EditName = nullptr;
    QLineEdit* EditX = nullptr;
    QLineEdit* EditY = nullptr;
    QLineEdit* EditZ = nullptr;
    QLineEdit* Editex = nullptr;
    QLineEdit* Editey = nullptr;
    QLineEdit* Editez = nullptr;
    QLineEdit* Editppm = nullptr;
    QLabel* LabelName = nullptr;
    QLabel* LabelX = nullptr;
    QLabel* LabelY = nullptr;
    QLabel* LabelZ = nullptr;
    QLabel* Labelex = nullptr;
    QLabel* Labeley = nullptr;
    QLabel* Labelez = nullptr;
    QLabel* Labelppm = nullptr;
    QPushButton* BitBtnOK = nullptr;
    QPushButton* BitBtnAbbruch = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ValueExit(QLineEdit* edit, const char* german, const char* english);
    void MoveFocus(QLineEdit* from, int step);
    bool FieldKeyDown(QLineEdit* edit, int key);
};

// Puts a text whole into one of the entry dialog's eight fields. A field's length limit (50
// characters for the name, 20 for a value) holds for typing only: the name of up to 99 characters
// that a computed set carries, or a long value text, survives a change of the set. While the field
// holds a longer text, typing cannot make it longer than it is.
void SetEntryFieldText(QLineEdit* field, const QString& text);

// The one entry dialog of the run (set by its constructor).
extern TTrafoParaNeu* TrafoParaNeu;

// German (0) or English (1) texts of the entry dialog; other values write nothing.
void SetLanguageTrafoParaNeu(int language);
