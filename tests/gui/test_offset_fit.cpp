// The height-offset fit dialog as a user works it: created at start with the geoid model dialog's
// place and never storing one of its own, the parameters of each kind shown in their formats, the
// radio rows, OK through the numeric check, Cancel, Reset, the EGGPRO.EXE check of the path button,
// the computation from Geoid/lagerung with its boxes, and the protocol in the estimation's view.
// The fitted figures themselves are checked against independent solutions in the estimation tests.
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QtTest>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "app/forms/offset_fit.h"
#include "app/forms/geoid_model.h"
#include "app/forms/tqv.h"
#include "app/forms/trafo7_views.h"
#include "app/globals.h"
#include "app/program.h"
#include "app/settings.h"
#include "estimation/offset_fit.h"
#include "gui_support.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"

using guitest::ReadAll;
using guitest::WriteAll;

namespace {

using guitest::TypeInFocus;

// Gives the edit's text as UTF-8 bytes, so it can be compared with the std::string literals used
// for the expected values.
std::string Text(const QLineEdit* e) { return e->text().toStdString(); }
// Reads the colour from the edit's own palette. The test of the refused number uses it to tell the
// marked field from its unmarked neighbour.
bool IsRed(const QLineEdit* e) { return e->palette().color(QPalette::Text) == QColor(255, 0, 0); }

// A click on the radio button's indicator (a click beyond its text does not count).
void ClickRadio(QRadioButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }

// Finds the points file from this source file's own path by cutting at the last slash twice:
// .../tests/gui/test_offset_fit.cpp gives .../tests/gui, then .../tests. The path the compiler
// puts into __FILE__ must therefore use forward slashes and still be reachable when the test runs.
std::string GoldenPoints() {
    const std::string here = __FILE__;
    const std::string tests = here.substr(0, here.find_last_of('/'));
    return ReadAll(tests.substr(0, tests.find_last_of('/')) + "/estimation/golden/offset_fit_points.txt");
}

}  // namespace

// All tests share one dialog instance and the global CurrentGeoid. Qt Test runs the private slots
// in declaration order, with init before and cleanup after each one. The settings start fresh each
// time, but the dialog's own state, such as its position and the View button, carries over from
// one test to the next. Moving a slot can therefore change what it finds.
class TestOffsetFit : public QObject, protected guitest::ProgramFormsTest {
    Q_OBJECT

private:
    // Reads the global pointer on each call, so it is usable only once initTestCase has created
    // the program's forms.
    TFormGeoidmodell* form() { return FormGeoidmodell; }
    // The directory for the control file, the points file and the result file. initTestCase
    // creates it below the temporary program directory.
    std::string Folder() const { return dir_.path().toStdString() + "/Geoid/lagerung"; }

    // Shows the dialog modally and runs the step inside its loop; the step must close it.
    void Open(std::function<void(TFormGeoidmodell*)> step) {
        // Stays false if exec returns without the step having run. Without this flag a test whose
        // checks all sit inside the step would pass without checking anything.
        bool ran = false;
        // Has to be registered before exec, because exec blocks until the dialog closes and
        // nothing after it could drive the dialog. The reference captures are valid for the same
        // reason: the locals outlive the modal loop.
        guitest::WhenShown(form(), [&] {
            ran = true;
            step(form());
            // A failing QVERIFY or QCOMPARE in a step returns from the step's lambda only, before
            // it reaches its closing click. Cancel is pressed here instead, so that exec returns
            // and the run does not hang.
            if (form()->isVisible()) {
                QTest::qFail("the step left the dialog open", __FILE__, __LINE__);
                form()->BitBtn2->click();
            }
        });
        form()->exec();
        // On failure this returns from Open only. The test is recorded as failed, but the calling
        // slot goes on with its next statement.
        QVERIFY(ran);
    }

    // Fills all four blocks with values that differ by kind and by index, so a value taken from
    // the wrong block or position shows up in the comparison.
    void SetBlocks() {
        for (int kind = 0; kind < 4; ++kind) {
            double* block = kind == 0 ? CurrentGeoid.constBlock
                            : kind == 1 ? CurrentGeoid.planeBlock
                            : kind == 2 ? CurrentGeoid.surfaceBlock
                                        : CurrentGeoid.paraboloidBlock;
            // The whole part names the kind and the fraction names the index. For kind 2 and j = 3
            // this is 3 + 4 * 0.123456789 = 3.493827156, expected in Edit_d as 3.493827. Entries 0
            // to 3 are the ones the four edits show; 4 and 5 have no edit.
            for (int j = 0; j < 6; ++j) block[j] = (kind + 1) * 1.0 + (j + 1) * 0.123456789;
        }
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QString program = dir_.path();
        QVERIFY(QDir().mkpath(program + "/Geoid/lagerung"));
        QVERIFY(guitest::WriteNoUserSystems(program));
        QVERIFY(guitest::UseProgramDir(program));
        // The expected texts are written with a decimal point, and the snprintf in the computation
        // test follows the C numeric locale as well.
        platform::UseCNumericLocale();
        svc_ = std::make_unique<platform::testing::TestServices>();
        // The geoid model dialog's stored place, read by both geoid dialogs at their creation.
        svc().registry.integers["Fenster\\Geoidmodell\\Top"] = 140;
        // Both registry values must be in place before CreateProgramForms. Left 230 and Top 140
        // come back in the first test as QPoint(230, 140), with x first.
        svc().registry.integers["Fenster\\Geoidmodell\\Left"] = 230;
        qv_.reset(CreateProgramForms());
        CompleteMainForm(*qv_);
        QVERIFY(form());
        // The titles, labels and messages compared in the tests are the German ones, so the
        // language is chosen once here. Clearing the messages afterwards keeps anything from the
        // start-up out of the first test.
        qv_->LangGermanClick();
        svc().messages.Clear();
    }

    void cleanupTestCase() { EndProgram(); }

    // Besides Qt Test's call before each slot, the table-driven tests call this themselves at the
    // start of each case, since a slot with several cases gets only one automatic call.
    void init() {
        CurrentGeoid = GeoidSettings{};
        CurrentGeoid.geoidHeightLabels = 1;
        svc().messages.Clear();
    }

    void cleanup() {
        // Cleanup also runs after a failed test, so a step still waiting for its dialog is
        // reported with the test that left it behind.
        guitest::ExpectNoPendingShow();
        guitest::ExpectNoUnexpected(svc());
    }

    // ---- creation -------------------------------------------------------------------------------

    void createdHiddenWithEveryControlAndTheGeoidDialogsPlace() {
        // These start conditions hold only before the other tests have run: a later one moves the
        // dialog and another enables the View button.
        QVERIFY(!form()->isVisible());
        QCOMPARE(form()->windowTitle(), QString("BRELMOND: Geoidmodell"));
        QCOMPARE(form()->pos(), QPoint(230, 140));
        QVERIFY(!form()->ButtonView->isEnabled());
        const char* const names[] = {"QVGeoidmodell", "LabelEGG97", "EditPfadEGG97", "SpdBtnEGG97Pfad", "QVAblage",
                                     "GroupBox1", "Edit_a", "Edit_b", "Edit_c", "Edit_d", "Label_a", "Label_b",
                                     "Label_c", "Label_d", "ButtonBerechnen", "ButtonView", "ButtonReset", "BitBtn1",
                                     "BitBtn2"};
        // The lookup goes by Qt object name, so each control needs its object name set as well as
        // its member. The name is passed as the message to tell which one is missing.
        for (const char* name : names) QVERIFY2(form()->findChild<QWidget*>(name), name);
        QCOMPARE(form()->QVGeoidmodell->title(), QString("Geoidmodell"));
        QCOMPARE(form()->QVGeoidmodellItems[1]->text(), QString("EGG97 (Europa)"));
        QCOMPARE(form()->QVAblage->title(), QString("Art der Lagerung"));
        QCOMPARE(form()->QVAblageItems[2]->text(), QString::fromUtf8("Fläche 1. Ordnung [dZ = aX + bY +cXY + d]"));
        QCOMPARE(form()->QVAblageItems[3]->text(), QString("Hyperbolisches Paraboloid [dZ = aX^2 + bY^2 + c]"));
        QCOMPARE(form()->GroupBox1->title(), QString("Lagerungsparameter"));
        QCOMPARE(form()->Label_a->text(), QString("a = "));
        QCOMPARE(form()->LabelEGG97->text(), QString("Pfad zum EGG97"));
        QCOMPARE(form()->ButtonBerechnen->text(), QString("Berechnen"));

    }

    void storesNoPlaceOfItsOwn() {
        // This place belongs to the geoid model dialog and is the one expected in the registry
        // after saving: x 300 as Left, y 200 as Top.
        FormGeoidmodellBrelmond->move(300, 200);
        Open([](TFormGeoidmodell* f) {
            // A place clearly unlike the other dialog's. If this dialog wrote its own position
            // under the shared keys, 17 and 19 would turn up instead of 300 and 200.
            f->move(17, 19);
            f->BitBtn2->click();
        });
        QVERIFY(SaveSettings());
        const auto& ints = svc().registry.integers;
        QCOMPARE(ints.at("Fenster\\Geoidmodell\\Top"), 200);
        QCOMPARE(ints.at("Fenster\\Geoidmodell\\Left"), 300);
    }

    // ---- showing and refreshing ------------------------------------------------------------------

    void showsTheSelectedKindsParametersInItsFormats() {
        // The texts are the block values rounded to each field's format. In kind 0, a =
        // 1.123456789 appears with four decimals as 1.1235, and the unused b = 1.246913578 with
        // one as 1.2. In kind 1 the three used fields have six decimals, while the unused d =
        // 2.493827156 appears as 2.5.
        struct Case {
            int kind;
            const char *a, *b, *c, *d;
            bool enabled[4];
        };
        // Block of kind k: (k + 1) + 0.123456789 (j + 1).
        const Case cases[] = {
            {0, "1.1235", "1.2", "1.4", "1.5", {true, false, false, false}},
            {1, "2.123457", "2.246914", "2.370370", "2.5", {true, true, true, false}},
            {2, "3.123457", "3.246914", "3.370370", "3.493827", {true, true, true, true}},
            {3, "4.123457", "4.246914", "4.370370", "4.5", {true, true, true, false}},
        };
        for (const Case& c : cases) {
            init();
            // Must follow init, which sets all blocks back to their defaults.
            SetBlocks();
            CurrentGeoid.model = 1;
            CurrentGeoid.offsetSurfaceKind = c.kind;
            CopyField(CurrentGeoid.databasePath, "/opt/egg97/EGGPRO.EXE");
            Open([&](TFormGeoidmodell* f) {
                QCOMPARE(f->ModelRow(), 1);
                QCOMPARE(f->KindRow(), c.kind);
                QCOMPARE(Text(f->Edit_a), std::string(c.a));
                QCOMPARE(Text(f->Edit_b), std::string(c.b));
                QCOMPARE(Text(f->Edit_c), std::string(c.c));
                QCOMPARE(Text(f->Edit_d), std::string(c.d));
                QCOMPARE(f->Edit_a->isEnabled(), c.enabled[0]);
                QCOMPARE(f->Edit_b->isEnabled(), c.enabled[1]);
                QCOMPARE(f->Edit_c->isEnabled(), c.enabled[2]);
                QCOMPARE(f->Edit_d->isEnabled(), c.enabled[3]);
                QCOMPARE(Text(f->EditPfadEGG97), std::string("/opt/egg97/EGGPRO.EXE"));
                // isVisible is true only while the dialog itself is shown, so this check belongs
                // inside the step.
                QVERIFY(f->GroupBox1->isVisible());
                QVERIFY(f->QVAblage->isEnabled());
                QVERIFY(f->SpdBtnEGG97Pfad->isEnabled());
                f->BitBtn2->click();
            });
        }
    }

    void withoutModelTheParametersAreHidden() {
        CurrentGeoid.model = 0;
        Open([](TFormGeoidmodell* f) {
            QCOMPARE(f->ModelRow(), 0);
            QVERIFY(!f->GroupBox1->isVisible());
            QVERIFY(!f->QVAblage->isEnabled());
            QVERIFY(!f->SpdBtnEGG97Pfad->isEnabled());
            // The EGG97 row shows them, the first row hides them again.
            ClickRadio(f->QVGeoidmodellItems[1]);
            // The click changes the global setting at once, without waiting for OK. This is why
            // Cancel has to restore settings and not merely discard edits.
            QCOMPARE(CurrentGeoid.model, 1);
            QVERIFY(f->GroupBox1->isVisible());
            QVERIFY(f->QVAblage->isEnabled());
            ClickRadio(f->QVGeoidmodellItems[0]);
            QCOMPARE(CurrentGeoid.model, 0);
            QVERIFY(!f->GroupBox1->isVisible());
            f->BitBtn2->click();
        });
    }

    void aStoredModelWithoutRowIsKeptUntilOneIsChosen() {
        CurrentGeoid.model = 5;  // GCG05, chosen in the geoid model dialog
        Open([](TFormGeoidmodell* f) {
            // Row -1 means that no radio button is selected. The parameters are still shown,
            // because a model is set even though it has no row here.
            QCOMPARE(f->ModelRow(), -1);
            QVERIFY(f->GroupBox1->isVisible());
            // Calls the OK handler directly to see its result, then closes the dialog with accept.
            // The stored model must still be 5 afterwards, not a value derived from row -1.
            QVERIFY(f->BitBtn1Click());
            f->accept();
        });
        QCOMPARE(CurrentGeoid.model, 5);
    }

    void kindRowsShowTheirBlocks() {
        SetBlocks();
        CurrentGeoid.model = 1;
        CurrentGeoid.offsetSurfaceKind = 3;
        Open([](TFormGeoidmodell* f) {
            ClickRadio(f->QVAblageItems[2]);
            // As with the model rows, the kind is written immediately, and the edits and their
            // enabled state switch to the new block in the same click.
            QCOMPARE(CurrentGeoid.offsetSurfaceKind, 2);
            QCOMPARE(Text(f->Edit_d), std::string("3.493827"));
            QVERIFY(f->Edit_d->isEnabled());
            ClickRadio(f->QVAblageItems[0]);
            QCOMPARE(CurrentGeoid.offsetSurfaceKind, 0);
            QCOMPARE(Text(f->Edit_a), std::string("1.1235"));
            QVERIFY(!f->Edit_b->isEnabled());
            f->BitBtn2->click();
        });
        // Cancel puts the kind back.
        QCOMPARE(CurrentGeoid.offsetSurfaceKind, 3);
    }

    // ---- OK, Cancel, Reset ------------------------------------------------------------------------

    void okStoresTheEditsInTheSelectedBlock() {
        CurrentGeoid.model = 1;
        CurrentGeoid.offsetSurfaceKind = 2;
        // Entry 4 has no edit. It is given a distinctive value so that an OK which overwrote the
        // whole block, not just the four parameters, would be noticed.
        CurrentGeoid.surfaceBlock[4] = 3500000.0;
        Open([](TFormGeoidmodell* f) {
            TypeInFocus(f->Edit_a, "1.5");
            // Covers surrounding blanks, a sign and a decimal comma in one entry; the stored value
            // is expected to be -2.25.
            TypeInFocus(f->Edit_b, " -2,25 ");
            // An empty field is accepted as zero, not refused as a bad number.
            TypeInFocus(f->Edit_c, "");
            TypeInFocus(f->Edit_d, "+0.125");
            f->BitBtn1->click();
        });
        QCOMPARE(CurrentGeoid.surfaceBlock[0], 1.5);
        QCOMPARE(CurrentGeoid.surfaceBlock[1], -2.25);
        QCOMPARE(CurrentGeoid.surfaceBlock[2], 0.0);
        QCOMPARE(CurrentGeoid.surfaceBlock[3], 0.125);
        QCOMPARE(CurrentGeoid.surfaceBlock[4], 3500000.0);
        // OK writes to the block of the selected kind only, so the plane block keeps its zero
        // while the surface kind is edited.
        QCOMPARE(CurrentGeoid.planeBlock[0], 0.0);
        QCOMPARE(CurrentGeoid.model, 1);
    }

    void okRefusesABadNumberAndStaysOpen() {
        CurrentGeoid.model = 1;
        CurrentGeoid.offsetSurfaceKind = 1;
        CurrentGeoid.planeBlock[0] = 0.5;
        // The box appears while the dialog's loop is running, so its answer has to be queued
        // before Open is called.
        svc().messages.Expect(platform::IDOK, "Fehler", "Falsche Eingabe !!!");
        Open([](TFormGeoidmodell* f) {
            // A valid number placed ahead of the bad one. It must not end up in the block when a
            // later field is refused: the last check finds the original 0.5, not 7.
            TypeInFocus(f->Edit_a, "7");
            TypeInFocus(f->Edit_b, "1.2.3");
            f->BitBtn1->click();
            QVERIFY(f->isVisible());
            QVERIFY(IsRed(f->Edit_b));
            QVERIFY(!IsRed(f->Edit_a));
            // The focus moves to the refused field, so the user can correct it straight away.
            QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->Edit_b));
            f->BitBtn2->click();
        });
        QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Error);
        QCOMPARE(qv_->StatusPanelText(0), std::string("Status: ok"));
        QCOMPARE(CurrentGeoid.planeBlock[0], 0.5);
    }

    void resetClearsTheParametersAndKeepsTheMeans() {
        SetBlocks();
        CurrentGeoid.model = 1;
        CurrentGeoid.offsetSurfaceKind = 1;
        // Taken after SetBlocks, so it holds the nonzero means that Reset has to leave alone.
        const GeoidSettings before = CurrentGeoid;
        Open([](TFormGeoidmodell* f) {
            f->ButtonReset->click();
            QCOMPARE(Text(f->Edit_a), std::string("0.000000"));
            QVERIFY(!f->ButtonView->isEnabled());
            // Leaves through OK, because Cancel would put the old parameters back and hide what
            // Reset did.
            f->BitBtn1->click();
        });
        for (const double* block : {CurrentGeoid.constBlock, CurrentGeoid.planeBlock, CurrentGeoid.surfaceBlock,
                                    CurrentGeoid.paraboloidBlock}) {
            // Stops at index 3 on purpose. Reset clears these four in all the blocks, not just in
            // the selected one, while entries 4 and 5 are compared with the saved copy below.
            for (int j = 0; j < 4; ++j) QCOMPARE(block[j], 0.0);
        }
        QCOMPARE(CurrentGeoid.planeBlock[4], before.planeBlock[4]);
        QCOMPARE(CurrentGeoid.paraboloidBlock[5], before.paraboloidBlock[5]);
    }

    // ---- the EGG97 program -----------------------------------------------------------------------

    void pathButtonTakesOnlyEggpro() {
        struct Case {
            const char* name;
            // An empty optional stands for a file dialog that the user cancelled.
            std::optional<std::string> chosen;
            const char* stored;  // the path afterwards
            bool box;
        };
        // Its tail is the right program name, so only the length can cause the refusal: 1 + 250 +
        // 11 = 262 characters. The old path must remain whole, not be replaced by a truncated one.
        const std::string tooLong = "/" + std::string(250, 'x') + "/eggpro.exe";
        const Case cases[] = {
            {"tail turned to capitals", "/opt/egg/bin/eggpro.exe", "/opt/egg/bin/EGGPRO.EXE", false},
            {"already in capitals", "C:\\EGG97\\EGGPRO.EXE", "C:\\EGG97\\EGGPRO.EXE", false},
            {"another program", "/opt/egg/bin/eggview.exe", "/old/EGGPRO.EXE", true},
            {"a name shorter than the tail", "a.exe", "/old/EGGPRO.EXE", false},
            {"dialog cancelled", std::nullopt, "/old/EGGPRO.EXE", false},
            {"longer than the field", tooLong, "/old/EGGPRO.EXE", true},
        };
        for (const Case& c : cases) {
            init();
            CurrentGeoid.model = 1;
            CopyField(CurrentGeoid.databasePath, "/old/EGGPRO.EXE");
            svc().fileDialogs.ExpectOpen(c.chosen);
            // Only the cases with a box queue an answer. A name shorter than the tail, like a.exe
            // with its five characters, is ignored without a box, whereas a longer wrong name is
            // reported.
            if (c.box) svc().messages.Expect(platform::IDOK, "Error");
            Open([](TFormGeoidmodell* f) {
                f->SpdBtnEGG97Pfad->click();
                // Closes with OK so that the path chosen by the button is kept; after Cancel the
                // old path would be expected in every case.
                f->BitBtn1->click();
            });
            QVERIFY2(GeoidDatabasePath(CurrentGeoid) == c.stored, c.name);
            if (std::string(c.name) == "another program")
                QCOMPARE(svc().messages.Shown().back().text, std::string("Error: Gewählte Datei ist nicht EGGPRO.EXE!"));
            // Checked per case, so that the failure message can name the case, which the general
            // check in cleanup cannot do.
            const std::string faults = svc().ExpectNoUnexpected();
            QVERIFY2(faults.empty(), (std::string(c.name) + ": " + faults).c_str());
        }
    }

    // ---- the computation ---------------------------------------------------------------------------

    void computesFromTheControlFileAndShowsTheProtocol() {
        WriteAll(Folder() + "/punkte.txt", GoldenPoints());
        // The control file names the input and output files without a directory. Both are expected
        // beside it, and the result is read back from that folder at the end.
        WriteAll(Folder() + "/flaeche.ini", "Inputdatei: punkte.txt\nOutputdatei: lagerung.txt\nAnzahl: 5\n");
        CurrentGeoid.model = 1;
        CurrentGeoid.offsetSurfaceKind = 1;
        svc().messages.Expect(platform::IDOK, "Info", "Ok: Berechnung durchgeführt.");
        std::string shownA;
        Open([&](TFormGeoidmodell* f) {
            f->ButtonBerechnen->click();
            shownA = Text(f->Edit_a);
            QVERIFY(f->ButtonView->isEnabled());
            // Drops the cursor changes made by the computation, so the comparison below sees only
            // those caused by the View button.
            svc().cursor.history.clear();
            f->ButtonView->click();
            QVERIFY(ViewErgebnisTrafoBerechnung->isVisible());
            const QString protocol = ViewErgebnisTrafoBerechnung->MemoErgebnis->toPlainText();
            QVERIFY(protocol.startsWith(QString::fromUtf8("Höhenbestimmung mit GPS: Parameterberechnung zur Geoidlagerung")));
            QVERIFY(protocol.contains("Berechnung der Parameter einer vermittelnden Ebene durch 5 Punkte:"));
            using Shape = platform::testing::RecordingCursor::Shape;
            QCOMPARE(svc().cursor.history, (std::vector<Shape>{Shape::Hourglass, Shape::Default}));
            // The protocol view is a separate shared form, so it is hidden here and does not stay
            // open for the tests that follow.
            ViewErgebnisTrafoBerechnung->hide();
            f->BitBtn1->click();
        });
        QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Information);
        // The edits show the plane block that the computation stored; OK takes them back unchanged
        // in their printed digits.
        char expected[64];
        // OK has already read the edit back into the block. Printing that number again with six
        // decimals gives the same text, so the comparison holds even though the digits beyond the
        // sixth are lost.
        std::snprintf(expected, sizeof expected, "%.6lf", CurrentGeoid.planeBlock[0]);
        QCOMPARE(shownA, std::string(expected));
        // One computation fits all the kinds: the surface and paraboloid blocks are filled
        // although the plane is selected.
        QVERIFY(CurrentGeoid.surfaceBlock[0] != 0.0 && CurrentGeoid.paraboloidBlock[0] != 0.0);
        QVERIFY(CurrentGeoid.heightShift() != 0.0);
        QCOMPARE(CurrentGeoid.lastPlaneMeanE, CurrentGeoid.planeBlock[4]);
        QVERIFY(ReadAll(Folder() + "/lagerung.txt").find("Ebene mit z=ax+by+c durch 5 Punkte:") != std::string::npos);
    }

    void cancelAfterAComputationPutsTheSettingsBack() {
        WriteAll(Folder() + "/punkte.txt", GoldenPoints());
        WriteAll(Folder() + "/flaeche.ini", "Inputdatei: punkte.txt\nOutputdatei: lagerung.txt\nAnzahl: 5\n");
        CurrentGeoid.model = 1;
        // Taken before the dialog opens, which makes it the state that Cancel has to return to.
        const GeoidSettings before = CurrentGeoid;
        svc().messages.Expect(platform::IDOK, "Info", "Ok: Berechnung durchgeführt.");
        Open([](TFormGeoidmodell* f) {
            f->ButtonBerechnen->click();
            // Shows that the computation has already written to the global settings while the
            // dialog is open. Otherwise the comparison after Cancel would prove nothing.
            QVERIFY(CurrentGeoid.heightShift() != 0.0);
            f->BitBtn2->click();
        });
        // Compares the whole structure at once, so a setting that Cancel failed to restore is
        // found without listing the fields.
        QCOMPARE(std::memcmp(&CurrentGeoid, &before, sizeof before), 0);
    }

    void stopsShowTheirBoxes() {
        struct Case {
            const char* name;
            const char* ini;     // null: no control file
            const char* points;
            // With two points none of the three fits can be solved, as the plane alone has three
            // unknowns. Each kind reports its own problem, and the closing message still follows
            // as the fourth box.
            std::vector<std::string> boxes;  // parts of the boxes' texts, in order
            platform::Icon icon;             // of the first box
            bool view;                       // the View button afterwards
        };
        const Case cases[] = {
            {"no control file", nullptr, "", {"Fehler: Ini-Datei "}, platform::Icon::Error, false},
            {"no data", "E: punkte.txt\nA: out.txt\nN: 4\n", "\n", {"Stop - keine Daten."}, platform::Icon::Information, false},
            {"two points",
             "E: punkte.txt\nA: out.txt\nN: 4\n",
             "A 3512000 5612000 300 40 259.7 1\nB 3513000 5612500 301 40 260.6 1\n",
             {"Problem bei Berechnung 'Ebene'", "Problem bei Berechnung 'Fläche'", "Problem 'hyper. Paraboloid'",
              "Ok: Berechnung durchgeführt."},
             platform::Icon::Information,
             true},
        };
        for (const Case& c : cases) {
            init();
            // The earlier computation tests leave their control file in the folder. Unless it is
            // removed, the case without a control file would find it and compute.
            QFile::remove(QString::fromStdString(Folder() + "/flaeche.ini"));
            if (c.ini) WriteAll(Folder() + "/flaeche.ini", c.ini);
            WriteAll(Folder() + "/punkte.txt", c.points);
            CurrentGeoid.model = 1;
            for (const std::string& b : c.boxes) svc().messages.Expect(platform::IDOK, "Info", b);
            bool view = false;
            Open([&](TFormGeoidmodell* f) {
                // The dialog is shared, so the View button may still be enabled from an earlier
                // test or case. Reset turns it off, and its state afterwards then comes from this
                // computation alone.
                f->ButtonReset->click();  // View off before the computation
                f->ButtonBerechnen->click();
                view = f->ButtonView->isEnabled();
                f->BitBtn2->click();
            });
            QVERIFY2(view == c.view, c.name);
            const std::string faults = svc().ExpectNoUnexpected();
            QVERIFY2(faults.empty(), (std::string(c.name) + ": " + faults).c_str());
            // init has cleared the list for this case, so the front entry is the first box of this
            // computation.
            QVERIFY2(svc().messages.Shown().front().icon == c.icon, c.name);
        }
    }

    // ---- a picture for a look under a virtual X server (VORNEX_SCREENSHOT_DIR) ---------------------

    void screenshot() {
        // Without a target directory in the environment the test is skipped, so normal runs write
        // no picture.
        const QByteArray out = qgetenv("VORNEX_SCREENSHOT_DIR");
        if (out.isEmpty()) QSKIP("VORNEX_SCREENSHOT_DIR not set");
        SetBlocks();
        CurrentGeoid.model = 1;
        CurrentGeoid.offsetSurfaceKind = 2;
        CopyField(CurrentGeoid.databasePath, "/opt/egg97/EGGPRO.EXE");
        Open([&](TFormGeoidmodell* f) {
            // Lets the event loop run for a moment so that pending layout and paint events are
            // handled before the picture is taken.
            QTest::qWait(200);
            QVERIFY(f->grab().save(QString::fromUtf8(out) + "/offset-fit.png"));
            f->BitBtn2->click();
        });
    }
};

// Supplies main with the application object and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestOffsetFit)
#include "test_offset_fit.moc"
