// The small forms of the main window: about box, exit question, the two file views, progress and the
// world map. Each is created once at program start and lives to the end.
#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>
#include <vector>

#include "app/forms/file_lines_view.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;

class TQVAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TQVAboutBox(QWidget* parent = nullptr);
    ~TQVAboutBox() override;
    void FormCreate();
    QLabel* LabelName = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* LabelCopyright = nullptr;
    QLabel* LabelHomepage = nullptr;
    QLabel* LabelAboutTel = nullptr;
    QLabel* LabelAboutEMail = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QPushButton* OKButton = nullptr;
};

// Answers Yes only through its Yes button; closing it in any other way counts as No.
class TQVEnde : public QDialog {
    Q_OBJECT
public:
    explicit TQVEnde(QWidget* parent = nullptr);
    ~TQVEnde() override;
    void FormCreate();
    QLabel* ImageEnde = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // Yes
    QPushButton* BitBtn2 = nullptr;  // No
};

// A read-only view of a point file. Closing it by its window button tells every check box that
// shows it (the main window's and the parameter estimation's) to uncheck.
class TQVViewDatei : public QWidget {
    Q_OBJECT
public:
    TQVViewDatei(int side, QWidget* parent = nullptr);
    void FormCreate();
    FileLinesView* Memo() const { return memo_; }
    // Called when the view is closed by its window button.
    std::vector<std::function<void()>> onClosed;

protected:
    void closeEvent(QCloseEvent* event) override;  // FormClose

private:
    int side_;
    FileLinesView* memo_ = nullptr;
};

class TQVViewDatei1 : public TQVViewDatei {
    Q_OBJECT
public:
    explicit TQVViewDatei1(QWidget* parent = nullptr);
    ~TQVViewDatei1() override;
    FileLinesView* MemoDatei1 = nullptr;
};

class TQVViewDatei2 : public TQVViewDatei {
    Q_OBJECT
public:
    explicit TQVViewDatei2(QWidget* parent = nullptr);
    ~TQVViewDatei2() override;
    FileLinesView* MemoDatei2 = nullptr;
};

class TFormProgress : public QDialog {
    Q_OBJECT
public:
    explicit TFormProgress(QWidget* parent = nullptr);
    ~TFormProgress() override;
    void FormCreate();
    QProgressBar* ProgressBarComp = nullptr;
};

class TFormMap : public QWidget {
    Q_OBJECT
public:
    explicit TFormMap(QWidget* parent = nullptr);
    ~TFormMap() override;
    QScrollArea* Scroll = nullptr;
    QLabel* Map = nullptr;
};

// The instances of the run (set by the constructors).
extern TQVAboutBox* QVAboutBox;
extern TQVEnde* QVEnde;
extern TQVViewDatei1* QVViewDatei1;
extern TQVViewDatei2* QVViewDatei2;
extern TFormProgress* FormProgress;
extern TFormMap* FormMap;
