// Helpers shared by the form tests: driving a modal dialog from inside its own event loop, choosing
// list entries and typing into fields as a user does, whole files read and written as bytes, the
// check of the scripted services, and the fixture of a test of the whole program.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/forms/tqv.h"
#include "app/globals.h"
#include "app/program.h"
#include "platform/paths.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "refdata/crs_table.h"
#include "support/file_bytes.h"

namespace guitest {

// Makes the folder the test's program directory, as a start of the program in it does: the per-user
// and settings folders inside it, and the current directory, which the main form takes as the program
// directory (with its DATA folder) when it is created. So no test writes into the runner's working
// folder, and two runs of the suite in one build tree never share a file.
inline bool UseProgramDir(const QString& dir) {
    qputenv("VORNEX_PROGRAM_DIR", dir.toUtf8());
    qputenv("VORNEX_USER_DIR", (dir + "/user").toUtf8());
    qputenv("VORNEX_CONFIG_DIR", (dir + "/config").toUtf8());
    return platform::EnterProgramDir();
}

// An empty list of user-defined systems in the program directory, so that the start reports none;
// false when it cannot be written.
inline bool WriteNoUserSystems(const QString& programDir) {
    QFile def(programDir + "/Brelmond.def");
    return def.open(QIODevice::WriteOnly);
}

// How long a dialog may take to appear on a loaded machine before the step waiting for it fails.
constexpr int kShowTimeoutMs = 20000;

namespace detail {

// The test function (with its data row) now running; empty between test functions.
inline std::string CurrentTest() {
    const char* f = QTest::currentTestFunction();
    const char* tag = QTest::currentDataTag();
    return f ? std::string(f) + (tag ? std::string(" (") + tag + ")" : std::string()) : std::string();
}

// One step still waiting for its dialog.
struct PendingShow {
    QTimer* timer;
    std::string dialog, test;
};

inline std::vector<PendingShow>& Pending() {
    static std::vector<PendingShow> pending;
    return pending;
}

inline void Forget(QTimer* timer) {
    auto& p = Pending();
    p.erase(std::remove_if(p.begin(), p.end(), [timer](const PendingShow& s) { return s.timer == timer; }), p.end());
    timer->stop();
    timer->deleteLater();
}

inline void FailShow(const std::string& what) {
    if (QTest::currentTestFunction()) QTest::qFail(what.c_str(), __FILE__, __LINE__);
    else qWarning("%s", what.c_str());
}

}  // namespace detail

// Runs the step once the modal dialog is on the screen, inside its own event loop. The step must end
// by closing the dialog; checks belong after the exec that it ends. A dialog that does not appear
// within the time limit, or before the test function that waits for it ends, fails that test
// (ExpectNoPendingShow in the test's cleanup) instead of running its step in a later one.
inline void WhenShown(QDialog* dialog, std::function<void()> step, int timeoutMs = kShowTimeoutMs) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    const std::string name = dialog->objectName().toStdString();
    const std::string test = detail::CurrentTest();
    detail::Pending().push_back({timer, name, test});
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, dialog, step, name, test, clock, timeoutMs] {
        if (dialog->isVisible()) {
            detail::Forget(timer);
            step();
        } else if (detail::CurrentTest() != test) {
            detail::Forget(timer);
            detail::FailShow("dialog " + name + " awaited by " + test + " was never shown");
        } else if (clock->elapsed() > timeoutMs) {
            detail::Forget(timer);
            detail::FailShow("dialog " + name + " not shown within " + std::to_string(timeoutMs / 1000) + " s");
        }
    });
    timer->start();
}

// Fails the running test for every dialog it waited for that never appeared, and stops those waits.
// Called from the cleanup of every test class that uses WhenShown.
inline void ExpectNoPendingShow() {
    std::string missing;
    while (!detail::Pending().empty()) {
        const detail::PendingShow p = detail::Pending().front();
        missing += (missing.empty() ? "" : ", ") + p.dialog;
        detail::Forget(p.timer);
    }
    if (!missing.empty()) QTest::qFail(("dialog never shown: " + missing).c_str(), __FILE__, __LINE__);
}

// Fails the running test with the faults of the scripted services: a box or file dialog that came
// unscripted, a scripted answer left unused.
inline void ExpectNoUnexpected(const platform::testing::TestServices& services) {
    const std::string faults = services.ExpectNoUnexpected();
    QVERIFY2(faults.empty(), faults.c_str());
}

// Gives the widget the keyboard focus in its window, made the active window first: focus changes
// (and so the leaving of a field) reach a widget only while its window is active, and on a loaded
// machine the activation can lag behind the showing.
inline void FocusIn(QWidget* w) {
    QWidget* window = w->window();
    if (!window->isActiveWindow()) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    w->setFocus();
    QTRY_VERIFY(w->hasFocus());
}

// Whole files as bytes, and the lines of a text.
using testfiles::Lines;
using testfiles::ReadAll;
using testfiles::WriteAll;

// A fixed-size character field up to its first NUL.
inline std::string Field(const char* s, std::size_t n) { return std::string(s, ::strnlen(s, n)); }

// The text of a field or a label, and the number a field shows.
inline std::string Text(const QLineEdit* e) { return e->text().toStdString(); }
inline std::string Text(const QLabel* l) { return l->text().toStdString(); }
inline double Shown(const QLineEdit* e) { return e->text().trimmed().toDouble(); }

// The point file a side of the main window names.
inline std::string PointFile(const SystemState& side) { return Field(side.PointFile, sizeof side.PointFile); }

// The built-in system table's row of these names; throws when there is none.
inline const CrsRecord& Row(const char* area, const char* datum, const char* projection) {
    const int32_t i = FindCrs(area, datum, projection);
    if (i < 0) throw std::runtime_error(std::string("no system row: ") + area + " / " + datum + " / " + projection);
    return CrsRow(i);
}

// Chooses the box's entry of that (CP1252) text as the user does: fails when there is none.
inline void Choose(QComboBox* box, const char* cp1252Text) {
    const QString text = QString::fromStdString(platform::Cp1252ToUtf8(cp1252Text));
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(box->objectName() + ": no entry " + text));
    box->setCurrentIndex(i);
    emit box->textActivated(box->itemText(i));
}

// Area, datum and projection of side 1 (start) or 2 (target) chosen in the main window.
inline void ChooseSystem(TQV& qv, int side, const char* area, const char* datum, const char* projection) {
    Choose(side == 1 ? qv.ComboArea1 : qv.ComboArea2, area);
    Choose(side == 1 ? qv.ComboGeoDatum1 : qv.ComboGeoDatum2, datum);
    Choose(side == 1 ? qv.ComboProjection1 : qv.ComboProjection2, projection);
    QCOMPARE(QString((side == 1 ? StartSystem : TargetSystem).Crs.projection), QString(projection));
}

// Replaces the field's text by typing.
inline void Type(QLineEdit* e, const QString& text) {
    e->selectAll();
    e->del();
    QTest::keyClicks(e, text);
}

// Gives the field the focus, then replaces its text by typing.
inline void TypeInFocus(QLineEdit* e, const QString& text) {
    e->setFocus();
    Type(e, text);
}

// A new point typed into the start's projected panel and computed by the start button: a result on
// screen.
inline void ComputeGK(TQV& qv, double east, double north, double h) {
    qv.ButtonNeu1GK->click();
    Type(qv.EditRechts1GK, QString::number(east, 'f', 3));
    Type(qv.EditHoch1GK, QString::number(north, 'f', 3));
    Type(qv.EditHoehe1GK, QString::number(h, 'f', 3));
    qv.SpdBtn1To2->click();
    QVERIFY(!qv.SpdBtn1To2->isEnabled());  // result state
}

// DHDN Gauss-Krueger zone 3 to ETRS89 UTM 32N chosen, both sides on their projected panels.
inline void ChooseGkToUtm(TQV& qv) {
    ChooseSystem(qv, 1, "Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
    ChooseSystem(qv, 2, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
    qv.RdBtn1GK->click();
    qv.RdBtn2GK->click();
}

// A result on screen: DHDN Gauss-Krueger zone 3 to ETRS89 UTM 32N, shown on the projected panels.
inline void ShowGkToUtmResult(TQV& qv, double east, double north, double h) {
    ChooseGkToUtm(qv);
    ComputeGK(qv, east, north, h);
}

// The target's projected panel shows the point to 1 mm; `after` names the step in a failure.
inline void ExpectTargetGK(TQV& qv, double east, double north, double h, const char* after) {
    const auto near = [](const QLineEdit* e, double v) { return std::fabs(Shown(e) - v) < 0.001; };
    QVERIFY2(near(qv.EditRechts2GK, east) && near(qv.EditHoch2GK, north) && near(qv.EditHoehe2GK, h),
             qPrintable(QString(after) + ": " + qv.EditRechts2GK->text() + " " + qv.EditHoch2GK->text() + " " +
                        qv.EditHoehe2GK->text() + " vs " + QString::number(east, 'f', 4) + " " +
                        QString::number(north, 'f', 4) + " " + QString::number(h, 'f', 4)));
}

// The main window's NTv2 grid loaded from the file under the list's name and made the datum shift in
// force; false (and the shift left as it was) when the grid cannot be loaded.
inline bool UseGrid(TQV& qv, const std::string& path, const char* listName) {
    qv.GridNTv2.filePath = path;
    qv.GridNTv2.listName = listName;
    if (!qv.GridNTv2.Load()) return false;
    qv.ActiveGrid = &qv.GridNTv2;
    return true;
}

// What a test of the whole program holds from its initTestCase to its cleanupTestCase: its program
// directory, the scripted platform services and the program's forms with the main window. A test
// class derives from QObject and from this.
class ProgramFormsTest {
protected:
    QTemporaryDir dir_;
    std::unique_ptr<platform::testing::TestServices> svc_;
    std::unique_ptr<TQV> qv_;

    TQV* qv() { return qv_.get(); }
    platform::testing::TestServices& svc() { return *svc_; }
    // A file in the program directory.
    std::string Path(const char* name) const { return (dir_.path() + "/" + name).toStdString(); }

    // The services and the forms, created as a start of the program creates them (numbers in the C
    // locale), once the program directory is in use.
    void CreateProgram() {
        platform::UseCNumericLocale();
        svc_ = std::make_unique<platform::testing::TestServices>();
        qv_.reset(CreateProgramForms());
    }
    // The whole program started in the folder as CreateProgram does, with no user-defined systems,
    // in German and its main window on the screen; false when a step failed.
    bool StartProgramInGerman(const QString& programDir) {
        if (!WriteNoUserSystems(programDir) || !UseProgramDir(programDir)) return false;
        CreateProgram();
        CompleteMainForm(*qv());
        qv()->LangGermanClick();
        qv()->show();
        return QTest::qWaitForWindowExposed(qv());
    }
    // The forms closed before the services they report to.
    void EndProgram() {
        qv_.reset();
        svc_.reset();
    }
};

// The program's boxes, with one step of another program on the same program directory run while the
// first box is shown; installed for its lifetime.
struct StepWhileBoxShown final : platform::MessageBoxes {
    explicit StepWhileBoxShown(std::function<void()> s) : step(std::move(s)), installed(platform::Current()) {
        platform::Services withStep = installed;
        withStep.messages = this;
        platform::Install(withStep);
    }
    ~StepWhileBoxShown() override { platform::Install(installed); }
    int Show(const std::string& caption, const std::string& text, platform::Icon icon,
             platform::Buttons buttons) override {
        if (step) std::exchange(step, nullptr)();
        return installed.messages->Show(caption, text, icon, buttons);
    }
    std::function<void()> step;
    platform::Services installed;
};

}  // namespace guitest
