// The three small forms of the seven-parameter estimation: the window that shows the estimation
// protocol, the choice of the automatic weighting of the identical points and the centre and radius
// of the area that selects identical points. Each is created once and lives to the end of the run.
#pragma once

#include <QDialog>
#include <QWidget>
#include <array>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The whole text file for the protocol view, read line by line whatever its line ends and decoded from
// the program's code page; false when it cannot be opened or the memory runs out.
bool ReadViewText(const std::string& path, QString* text);

// Row of the weighting dialog in force for the whole run: 0 equal, 1 linear, 2 square root, 3 natural
// logarithm (the modes of ComputeDistanceWeights). 0 at program start.
extern int WeightingMode;

// The protocol file, shown without blocking while the estimation dialog's view box is checked.
class TViewErgebnisTrafoBerechnung : public QWidget {
    Q_OBJECT
public:
    explicit TViewErgebnisTrafoBerechnung(QWidget* parent = nullptr);
    ~TViewErgebnisTrafoBerechnung() override;
    void FormCreate();
    QPlainTextEdit* MemoErgebnis = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;  // FormClose
};

class TQV7PGewichtung : public QDialog {
    Q_OBJECT
public:
    explicit TQV7PGewichtung(QWidget* parent = nullptr);
    ~TQV7PGewichtung() override;
    void FormCreate();
    // The checked row of RadioGroupGewicht (-1 when none is).
    int ItemIndex() const;
    void SetItemIndex(int row);

    QGroupBox* RadioGroupGewicht = nullptr;
    std::array<QRadioButton*, 4> Items{};
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};

class TFormStuetzpunktfilter : public QDialog {
    Q_OBJECT
public:
    explicit TFormStuetzpunktfilter(QWidget* parent = nullptr);
    ~TFormStuetzpunktfilter() override;
    void FormCreate();

    QGroupBox* QVStuetzpunkt = nullptr;
    QLabel* LabelMittelpunkt = nullptr;
    QLabel* LabelLaenge = nullptr;
    QLineEdit* EditLaenge = nullptr;
    QLabel* LabelBreite = nullptr;
    QLineEdit* EditBreite = nullptr;
    QLabel* LabelHoehe = nullptr;
    QLineEdit* EditHoehe = nullptr;
    QLabel* LabelRadius = nullptr;
    QLineEdit* EditRadius = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* BitBtnOk = nullptr;
    QPushButton* BitBtnCancel = nullptr;
};

// The instances of the run (set by the constructors).
extern TViewErgebnisTrafoBerechnung* ViewErgebnisTrafoBerechnung;
extern TQV7PGewichtung* QV7PGewichtung;
extern TFormStuetzpunktfilter* FormStuetzpunktfilter;

// German (0) or English (1) texts; other values write nothing.
void SetLanguage7PGewichtung(int language);
void SetLanguageStuetzpunktfilter(int language);
