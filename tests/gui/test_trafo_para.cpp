// The list of stored seven-parameter sets and its entry dialog, worked as a user works them: opened
// from the main window's button, sets entered, changed, deleted and moved, one chosen with OK. The
// chosen set then carries the start point to the target datum; the result is checked against PROJ's
// Helmert transformation (coordinate frame), plain and inverse, to 1 mm.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QtTest>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/forms/tqv.h"
#include "app/forms/trafo_para.h"
#include "app/forms/trafo_para_entry.h"
#include "app/globals.h"
#include "app/language.h"
#include "app/program.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "refdata/crs_table.h"
#include "refdata/parameter_sets.h"
#include "faults/injected_fault.h"
#include "support/file_bytes.h"
#include "support/proj_ref.h"
#include "gui/gui_support.h"

namespace {

using guitest::Type;

using guitest::WhenShown;

// In metres. The check reads the result back from the text of the output fields, so this bound has
// to cover the rounding of the display as well as the arithmetic.
constexpr double kToleranceM = 0.001;

using platform::Tr;

// The entry dialog made the active window, so that leaving a field is a real focus change.
void Activate(QDialog* d) {
    // Activation is only a request to the window system, so the wait lets it take effect before
    // keys are sent. A timeout is not reported here; it would show up in the caller's focus
    // checks.
    d->activateWindow();
    (void)QTest::qWaitForWindowActive(d);
}

// The names as the list widget shows them, in row order and as UTF-8. FileNames gives the bytes as
// stored, so the two can be compared directly only while the names are plain ASCII.
std::vector<std::string> ListNames() {
    std::vector<std::string> names;
    for (int i = 0; i < TrafoPara->ListBoxNamen->count(); ++i)
        names.push_back(TrafoPara->ListBoxNamen->item(i)->text().toStdString());
    return names;
}

// Reads the file anew on each call, so a check sees what is on disk and not what the dialog holds.
// The result of the read is dropped: with no file the list comes back empty, which
// missingFileIsReported relies on.
std::vector<ParameterSet> FileSets() {
    std::vector<ParameterSet> v;
    ReadParameterSets(TTrafoPara::ParameterFilePath(), &v);
    return v;
}

// The stored names without any conversion. They are Windows-1252, so a name with an umlaut must go
// through Cp1252ToUtf8 before it is compared with a UTF-8 literal.
std::vector<std::string> FileNames() {
    std::vector<std::string> names;
    for (const ParameterSet& s : FileSets()) names.push_back(ParameterSetName(s));
    return names;
}

using Names = std::vector<std::string>;

}  // namespace

// The windows are built once in initTestCase and shared by all tests, so state such as check
// boxes, the selected row and ParameterSetIndex carries over unless a test sets it. The usual
// pattern is to prepare the file and the list, register the expected boxes and the step for a
// dialog, then click. The click returns only when the dialog is closed again, and the results are
// checked after that.
class TestTrafoPara : public QObject, protected guitest::ProgramFormsTest {
    Q_OBJECT

private:
    platform::testing::ScriptedMessages& messages() { return svc_->messages; }

    // The file holds record 0 and the sets "Set 1" ... "Set n-1"; the list shows it, entry selected.
    void Prepare(int n, int selected) {
        // n counts the zero set too, so Prepare(4, 2) gives the zero set and "Set 1" to "Set 3",
        // with "Set 2" selected.
        std::vector<ParameterSet> sets = {MakeParameterSet("Null-Parameter", 0, 0, 0, 0, 0, 0, 0)};
        // The values grow with the index so that the sets can be told apart: "Set 2" gets the
        // translations 2, 4 and 6, the rotations 0.2, 0.4 and 0.6 and the scale 0.02.
        for (int i = 1; i < n; ++i)
            sets.push_back(MakeParameterSet("Set " + std::to_string(i), i, 2.0 * i, 3.0 * i, 0.1 * i, 0.2 * i,
                                            0.3 * i, 0.01 * i));
        // The file has to be there as well as the list, because the buttons work on the file: with
        // a filled list but no file they report an error, as missingFileIsReported shows.
        QCOMPARE(WriteParameterSets(TTrafoPara::ParameterFilePath(), sets), SetFileResult::Ok);
        TrafoPara->FillParameterSetList(sets, selected);
        // Some tests switch the confirmation off and the dialog lives on between tests, so it is
        // switched on again here. A test that wants silent deletes must switch it off after
        // Prepare.
        TrafoPara->CheckBoxFrageLoeschen->setChecked(true);
    }

    // The check catches a row outside the list, which would otherwise let the following clicks act
    // on a different set.
    void Select(int row) {
        TrafoPara->ListBoxNamen->setCurrentRow(row);
        QCOMPARE(TrafoPara->ListBoxNamen->currentRow(), row);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(guitest::UseProgramDir(dir_.path()));
        platform::UseCNumericLocale();
        svc_ = std::make_unique<platform::testing::TestServices>();
        // The stored window position has to be in place before the forms are built. Top 77 and
        // Left 55 must come back as the point (55, 77), x from Left and y from Top, in
        // missingFileIsCreatedWithTheZeroSet.
        svc_->registry.integers["Fenster\\TrafoPara\\Top"] = 77;
        svc_->registry.integers["Fenster\\TrafoPara\\Left"] = 55;
        qv_ = std::make_unique<TQV>();
        qv_->WireSinglePoint();
        WireTrafoPara(*qv_);
        qv_->FillSystemLists();
        qv_->show();
        QVERIFY(QTest::qWaitForWindowExposed(qv_.get()));
        messages().Clear();
        // Both pointers are globals that the tests use without checking them again, so the run
        // stops here if the wiring did not set them.
        QVERIFY(TrafoPara && TrafoParaNeu);
    }

    void cleanupTestCase() { EndProgram(); }

    // Language 1 is English and 0 is German. The expected box texts are English, so the language
    // is set again before each test, also after one that stopped halfway while German was on.
    void init() {
        SwitchLanguage(1);
        messages().Clear();
    }

    void cleanup() { guitest::ExpectNoPendingShow(); }

    // ---- opening from the main window -----------------------------------------------------------

    void missingFileIsCreatedWithTheZeroSet() {
        // The result is not checked, because it does not matter whether there was a file to
        // remove.
        std::remove(TTrafoPara::ParameterFilePath().c_str());
        qv_->CheckBoxUser7Para->setChecked(true);
        QVERIFY(qv_->BtnTrafoPara2->isEnabled());
        // A name that cannot come from the file. When it has changed to "Null-Parameter" at the
        // end, the start record was really set from the new file, although the dialog was left
        // with Cancel.
        CopyField(StartSystem.Set7P.name, "stale");
        // Registered before the click, since the box comes up while the click is still running.
        // The last argument need only be a part of the box's text.
        messages().Expect(platform::IDOK, "Info", "could not be found");
        Names shown;
        QString x;
        bool computeEnabled = false;
        // The step only collects values, and the checks follow after the click. A failing QCOMPARE
        // in here would return from the lambda before the closing click and leave the dialog open.
        WhenShown(TrafoPara, [&] {
            shown = ListNames();
            x = TrafoPara->Edit7ParaX->text();
            computeEnabled = TrafoPara->ButtonBerechnung->isEnabled();
            TrafoPara->Para7Abbruch->click();
        });
        qv_->BtnTrafoPara2->click();
        QCOMPARE(shown, Names{"Null-Parameter"});
        QCOMPARE(x, QString("0.000"));
        // The computation from identical points is offered.
        QVERIFY(computeEnabled);
        QCOMPARE(FileNames(), Names{"Null-Parameter"});
        QCOMPARE(ParameterSetName(StartSystem.Set7P), std::string("Null-Parameter"));
        QCOMPARE(ParameterSetIndex, 0);
        QCOMPARE(TrafoPara->geometry().topLeft(), QPoint(55, 77));
        guitest::ExpectNoUnexpected(*svc_);
    }

    // Regression: a file that another program on the same program directory made while the box was
    // shown was reported as one that cannot be created, or, made just after that check, overwritten
    // by the zero set alone (the check and the creation were not done under the file's lock). The
    // other program's file is now kept and shown.
    void fileMadeByAnotherProgramMeanwhileIsKept() {
        std::remove(TTrafoPara::ParameterFilePath().c_str());
        qv_->CheckBoxUser7Para->setChecked(true);
        // The second set tells this file apart from one this program would create itself, which
        // holds the zero set alone.
        const std::vector<ParameterSet> theirs = {MakeParameterSet("Null-Parameter", 0, 0, 0, 0, 0, 0, 0),
                                                  MakeParameterSet("Theirs", 1, 2, 3, 0.1, 0.2, 0.3, 0.4)};
        Names shown;
        {
            // The other program stores its sets while this one's box is up.
            const guitest::StepWhileBoxShown other([&] { WriteParameterSets(TTrafoPara::ParameterFilePath(), theirs); });
            // The file is still missing when the button looks for it, so the box is expected as
            // usual; by the time it is answered, the other program's file exists.
            messages().Expect(platform::IDOK, "Info", "could not be found");
            WhenShown(TrafoPara, [&] {
                shown = ListNames();
                TrafoPara->Para7Abbruch->click();
            });
            qv_->BtnTrafoPara2->click();
        }
        // Two separate checks: the file must still hold "Theirs", and the dialog must have read it
        // rather than show a zero set of its own.
        QCOMPARE(FileNames(), (Names{"Null-Parameter", "Theirs"}));
        QCOMPARE(shown, (Names{"Null-Parameter", "Theirs"}));
        guitest::ExpectNoUnexpected(*svc_);
    }

    // A file with a part record at its end (a damaged copy) shows its whole records; the menu item
    // opens the list as the button does, also while the user set is switched off.
    void menuItemOpensTheListOfADamagedFile() {
        Prepare(3, 0);
        {
            // Append mode leaves the whole records untouched and puts four bytes behind them,
            // fewer than a record needs.
            std::FILE* f = std::fopen(TTrafoPara::ParameterFilePath().c_str(), "ab");
            QVERIFY(f);
            std::fputs("tail", f);
            // Closed before the list is opened, so that the bytes have left the stdio buffer when
            // the dialog reads the file.
            std::fclose(f);
        }
        qv_->CheckBoxUser7Para->setChecked(false);
        // Prepare selected row 0, so "Set 1" in the name field shows that opening the dialog takes
        // the selection from ParameterSetIndex.
        ParameterSetIndex = 1;
        Names shown;
        QString name;
        WhenShown(TrafoPara, [&] {
            shown = ListNames();
            name = TrafoPara->Edit7ParaName->text();
            TrafoPara->Para7Abbruch->click();
        });
        qv_->MenuTrafoPara->trigger();
        QCOMPARE(shown, (Names{"Null-Parameter", "Set 1", "Set 2"}));
        QCOMPARE(name, QString("Set 1"));
        guitest::ExpectNoUnexpected(*svc_);
    }

    // ---- new sets through the entry dialog --------------------------------------------------------

    void newSetTakesCommaAndEmptyFields() {
        Prepare(2, 1);
        TTrafoParaNeu* e = TrafoParaNeu;
        QString keptX;
        QWidget* afterUp = nullptr;
        QWidget* afterEnter = nullptr;
        WhenShown(e, [&] {
            Activate(e);
            // The keys walk the fields in a ring: Up from the name, the first field, lands on the
            // last rotation, and Enter in the Z field goes on to the scale. The focus is noted
            // after each key and checked at the end.
            QTest::keyClick(e->EditName, Qt::Key_Up);
            afterUp = QApplication::focusWidget();
            e->EditZ->setFocus();
            QTest::keyClick(e->EditZ, Qt::Key_Return);
            afterEnter = QApplication::focusWidget();
            e->EditName->setText(QString::fromUtf8("Bürgerweg"));  // typed: keyClicks takes ASCII only
            e->EditX->setFocus();
            Type(e->EditX, "12,5");
            // Tab leaves the field and so runs its input check. The text must stay "12,5" as
            // typed; the comma is turned into a number only for the stored set.
            QTest::keyClick(e->EditX, Qt::Key_Tab);
            keptX = e->EditX->text();
            Type(e->Editppm, "1,5");
            e->BitBtnOK->click();
        });
        TrafoPara->ButtonNeu->click();
        QCOMPARE(afterUp, static_cast<QWidget*>(e->Editez));
        QCOMPARE(afterEnter, static_cast<QWidget*>(e->Editppm));
        QCOMPARE(keptX, QString("12,5"));
        const auto sets = FileSets();
        QCOMPARE(sets.size(), std::size_t(3));
        // The name was entered as UTF-8 and is stored as Windows-1252, where the umlaut is a
        // single byte, so it is converted back for the comparison.
        QCOMPARE(platform::Cp1252ToUtf8(ParameterSetName(sets[2])), std::string("Bürgerweg"));
        QCOMPARE(double(sets[2].X0), 12.5);
        QCOMPARE(double(sets[2].m), 1.5);
        // Fields left empty are stored as 0 and are not refused; only an empty name is, as
        // emptyNameOpensTheDialogAgain shows.
        for (double v : {sets[2].Y0, sets[2].Z0, sets[2].ex, sets[2].ey, sets[2].ez}) QCOMPARE(v, 0.0);
        QCOMPARE(TrafoPara->ListBoxNamen->currentRow(), 2);
        // The list dialog shows translations with three decimals and the scale with six. These
        // shown texts matter, because both a change and the choice with OK take their values from
        // them.
        QCOMPARE(TrafoPara->Edit7ParaX->text(), QString("12.500"));
        QCOMPARE(TrafoPara->Edit7Parappm->text(), QString("1.500000"));
        guitest::ExpectNoUnexpected(*svc_);
    }

    void badValueIsRefusedWhenTheFieldIsLeft() {
        Prepare(1, 0);
        TTrafoParaNeu* e = TrafoParaNeu;
        QString ppmAfter;
        QWidget* focusAfter = nullptr;
        // The box belongs to the Tab key below, not to OK: leaving the field checks it, empties it
        // and brings the focus back. All of this is over when the key click returns, so the state
        // can be read right after it.
        messages().Expect(platform::IDOK, "Error", "Bad input scale !");
        WhenShown(e, [&] {
            Activate(e);
            e->Editppm->setFocus();
            Type(e->Editppm, "1e5");
            QTest::keyClick(e->Editppm, Qt::Key_Tab);
            ppmAfter = e->Editppm->text();
            focusAfter = QApplication::focusWidget();
            e->BitBtnAbbruch->click();
        });
        TrafoPara->ButtonNeu->click();
        QCOMPARE(ppmAfter, QString());
        QCOMPARE(focusAfter, static_cast<QWidget*>(e->Editppm));
        QCOMPARE(messages().Shown().back().icon, platform::Icon::Error);
        QCOMPARE(FileNames(), Names{"Null-Parameter"});  // Cancel stores nothing
        guitest::ExpectNoUnexpected(*svc_);
    }

    void emptyNameOpensTheDialogAgain() {
        Prepare(1, 0);
        TTrafoParaNeu* e = TrafoParaNeu;
        messages().Expect(platform::IDOK, "Error", "No name entered !");
        int round = 0;
        // The step refers to itself to queue its second round, so it needs a named std::function
        // that outlives the click on ButtonNeu; a plain auto lambda could not capture itself this
        // way.
        std::function<void()> step = [&] {
            ++round;
            if (round == 1) {
                Type(e->EditY, "4.25");
                e->BitBtnOK->click();  // no name yet
                // Queued after the OK click, so that it belongs to the second showing of the
                // dialog and not to the one just ending.
                WhenShown(e, step);
            } else {
                Type(e->EditName, "Named late");
                e->BitBtnOK->click();
            }
        };
        WhenShown(e, step);
        TrafoPara->ButtonNeu->click();
        QCOMPARE(round, 2);
        const auto sets = FileSets();
        QCOMPARE(sets.size(), std::size_t(2));
        QCOMPARE(ParameterSetName(sets[1]), std::string("Named late"));
        QCOMPARE(double(sets[1].Y0), 4.25);  // the fields were kept for the second round
        guitest::ExpectNoUnexpected(*svc_);
    }

    // ---- change, delete, delete all -------------------------------------------------------------

    void changeReplacesTheSetAtTheEnd() {
        Prepare(4, 2);
        TTrafoParaNeu* e = TrafoParaNeu;
        QString shownName;
        WhenShown(e, [&] {
            shownName = e->EditName->text();
            Type(e->EditX, "99,125");
            e->BitBtnOK->click();
        });
        // The question comes after the entry dialog is accepted. The changed set is already
        // appended then, and the answer only decides whether the old one goes.
        messages().Expect(platform::IDYES, "Confirmation", "Delete old transformation set\n\n'Set 2' ?");
        TrafoPara->ButtonEdit->click();
        QCOMPARE(shownName, QString("Set 2"));
        // With the changed set appended at the end and the old row 2 removed, the order 0, 1, 2, 3
        // becomes 0, 1, 3, 2, and the selection moves to row 3 with the changed set.
        QCOMPARE(FileNames(), (Names{"Null-Parameter", "Set 1", "Set 3", "Set 2"}));
        QCOMPARE(FileSets()[3].X0, 99.125);
        QCOMPARE(FileSets()[3].Y0, 4.0);  // the untouched values come from the shown texts
        QCOMPARE(TrafoPara->ListBoxNamen->currentRow(), 3);
        guitest::ExpectNoUnexpected(*svc_);

        // No to the question keeps the old set beside the changed one.
        Prepare(4, 2);
        // OK without any edit still appends a set, so two sets named "Set 2" stand in the file
        // afterwards: names need not be unique, and a set is identified by its row.
        WhenShown(e, [&] { e->BitBtnOK->click(); });
        messages().Expect(platform::IDNO, "Confirmation", "'Set 2'");
        TrafoPara->ButtonEdit->click();
        QCOMPARE(FileNames(), (Names{"Null-Parameter", "Set 1", "Set 2", "Set 3", "Set 2"}));
        guitest::ExpectNoUnexpected(*svc_);

        // The zero set cannot be changed.
        Select(0);
        // No step is queued for the entry dialog this time, because the message alone must appear
        // and the dialog must stay closed.
        messages().Expect(platform::IDOK, "Info", "Zero-Parameterset can't be edited.");
        TrafoPara->ButtonEdit->click();
        guitest::ExpectNoUnexpected(*svc_);
    }

    // Regression: a change cut the set's name to 50 characters (the name field's typing limit), so a
    // name of up to 99 characters from the estimation dialog lost its end; a value text longer than
    // 20 characters was cut the same way and stored as another number.
    void changeKeepsLongNamesAndValuesWhole() {
        const std::string longName = "Helmert 7P fit of 48 identical points, robust, outliers removed, " +
                                     std::string(34, 'n');  // 99 characters
        QCOMPARE(longName.size(), std::size_t(99));
        std::vector<ParameterSet> sets = {MakeParameterSet("Null-Parameter", 0, 0, 0, 0, 0, 0, 0),
                                          MakeParameterSet(longName, 1.0e18, -2.5, 3.0, 0.1, 0.2, 0.3, -123456789012.5)};
        QCOMPARE(WriteParameterSets(TTrafoPara::ParameterFilePath(), sets), SetFileResult::Ok);
        TrafoPara->FillParameterSetList(sets, 1);
        // With the confirmation off the old set is replaced without a question, so no box is
        // expected in this test.
        TrafoPara->CheckBoxFrageLoeschen->setChecked(false);
        TTrafoParaNeu* e = TrafoParaNeu;
        QString shownName, shownX, shownPpm, afterTyping;
        WhenShown(e, [&] {
            shownName = e->EditName->text();
            shownX = e->EditX->text();
            shownPpm = e->Editppm->text();
            // Puts the cursor at the end without selecting anything. With the text selected,
            // typing would replace the name and the limit would not be tested.
            e->EditName->end(false);
            QTest::keyClicks(e->EditName, "xyz");  // a full field takes no more typing
            afterTyping = e->EditName->text();
            Type(e->EditY, "7,5");
            e->BitBtnOK->click();
        });
        TrafoPara->ButtonEdit->click();
        QCOMPARE(shownName.toStdString(), longName);
        // 1e18 with three decimals makes 23 characters, three over the typing limit of a value
        // field, while the scale text below has exactly 20.
        QCOMPARE(shownX, QString("1000000000000000000.000"));
        QCOMPARE(shownPpm, QString("-123456789012.500000"));
        QCOMPARE(afterTyping.toStdString(), longName);
        const auto after = FileSets();
        QCOMPARE(after.size(), std::size_t(2));
        QCOMPARE(ParameterSetName(after[1]), longName);
        // These values are exact in binary, so the trip through the shown text and back must
        // reproduce them without a tolerance.
        QCOMPARE(after[1].X0, 1.0e18);
        QCOMPARE(after[1].Y0, 7.5);
        QCOMPARE(after[1].m, -123456789012.5);

        // A new set afterwards: typing is limited to 50 characters for the name, 20 for a value.
        QString typedName, typedX;
        // The fields held longer texts just before, so this also shows that the room made for them
        // does not carry over to the next set.
        WhenShown(e, [&] {
            Type(e->EditName, QString(60, 'a'));
            Type(e->EditX, QString(25, '1'));
            typedName = e->EditName->text();
            typedX = e->EditX->text();
            e->BitBtnAbbruch->click();
        });
        TrafoPara->ButtonNeu->click();
        QCOMPARE(typedName, QString(50, 'a'));
        QCOMPARE(typedX, QString(20, '1'));
        TrafoPara->CheckBoxFrageLoeschen->setChecked(true);
        guitest::ExpectNoUnexpected(*svc_);
    }

    void deleteSelectsTheSetBefore() {
        Prepare(5, 3);
        messages().Expect(platform::IDYES, "Confirmation", "Delete transformation set\n\n'Set 3' ?");
        TrafoPara->ButtonKill->click();
        QCOMPARE(FileNames(), (Names{"Null-Parameter", "Set 1", "Set 2", "Set 4"}));
        QCOMPARE(ListNames(), FileNames());
        QCOMPARE(TrafoPara->ListBoxNamen->currentRow(), 2);
        QCOMPARE(TrafoPara->Edit7ParaName->text(), QString("Set 2"));

        // No keeps the set; without the confirmation switch nothing is asked.
        Select(1);
        // Given only a caption, the expectation leaves the text of the box open; the wording was
        // checked with the first delete above.
        messages().Expect(platform::IDNO, "Confirmation");
        TrafoPara->ButtonKill->click();
        QCOMPARE(FileSets().size(), std::size_t(4));
        // The same click now deletes "Set 1" at once. The selection moves to the row before, which
        // is the zero set, and the next step builds on that.
        TrafoPara->CheckBoxFrageLoeschen->setChecked(false);
        TrafoPara->ButtonKill->click();
        QCOMPARE(FileNames(), (Names{"Null-Parameter", "Set 2", "Set 4"}));
        QCOMPARE(TrafoPara->ListBoxNamen->currentRow(), 0);

        // The zero set is protected even with the confirmation off. The caption here is
        // "Information", while the boxes for editing and moving it say "Info".
        messages().Expect(platform::IDOK, "Information", "Zero-Parameterset can't be deleted.");
        TrafoPara->ButtonKill->click();
        QCOMPARE(FileSets().size(), std::size_t(3));
        guitest::ExpectNoUnexpected(*svc_);
    }

    void deleteAllLeavesTheZeroSet() {
        Prepare(6, 4);
        messages().Expect(platform::IDNO, "Confirmation", "Delete all transformation sets ?");
        TrafoPara->ButtonKillAll->click();
        QCOMPARE(FileSets().size(), std::size_t(6));
        messages().Expect(platform::IDYES, "Confirmation", "Delete all transformation sets ?");
        TrafoPara->ButtonKillAll->click();
        QCOMPARE(FileNames(), Names{"Null-Parameter"});
        QCOMPARE(ListNames(), Names{"Null-Parameter"});
        QCOMPARE(TrafoPara->ListBoxNamen->currentRow(), 0);
        guitest::ExpectNoUnexpected(*svc_);
    }

    // ---- moves ------------------------------------------------------------------------------------

    void movesKeepTheZeroSetOnTop() {
        // The selected set is "Set 1", not the zero set. Moving it up would push the zero set off
        // row 0, so it is refused with the zero set's message.
        Prepare(6, 1);
        messages().Expect(platform::IDOK, "Info", "Zero-Parameterset can't be moved.");
        TrafoPara->SpdBtnUp->click();
        guitest::ExpectNoUnexpected(*svc_);

        Select(5);
        TrafoPara->SpdBtnDown->click();  // the last set stays, silently
        QCOMPARE(FileNames(), (Names{"Null-Parameter", "Set 1", "Set 2", "Set 3", "Set 4", "Set 5"}));

        Select(4);
        // "First" means row 1, directly below the zero set; the sets that stood above move down by
        // one.
        TrafoPara->SpdBtnFirst->click();
        QCOMPARE(FileNames(), (Names{"Null-Parameter", "Set 4", "Set 1", "Set 2", "Set 3", "Set 5"}));
        QCOMPARE(TrafoPara->ListBoxNamen->currentRow(), 1);
        guitest::ExpectNoUnexpected(*svc_);

        // No new selection is made: the button acts on "Set 4" because the selection followed it
        // to row 1.
        TrafoPara->SpdBtnLast->click();
        QCOMPARE(FileNames(), (Names{"Null-Parameter", "Set 1", "Set 2", "Set 3", "Set 5", "Set 4"}));
        QCOMPARE(TrafoPara->ListBoxNamen->currentRow(), 5);

        // Row 2 is "Set 2". Up takes it to row 1, the first Down back to row 2 and the second to
        // row 3, behind "Set 3". This works only if the selection follows each move.
        Select(2);
        TrafoPara->SpdBtnUp->click();
        TrafoPara->SpdBtnDown->click();
        TrafoPara->SpdBtnDown->click();
        QCOMPARE(FileNames(), (Names{"Null-Parameter", "Set 1", "Set 3", "Set 2", "Set 5", "Set 4"}));
        QCOMPARE(TrafoPara->ListBoxNamen->currentRow(), 3);
        guitest::ExpectNoUnexpected(*svc_);

        Select(0);
        messages().Expect(platform::IDOK, "Info", "Zero-Parameterset can't be moved.");
        TrafoPara->SpdBtnDown->click();
        messages().Expect(platform::IDOK, "Info", "Zero-Parameterset can't be moved.");
        TrafoPara->SpdBtnFirst->click();
        guitest::ExpectNoUnexpected(*svc_);
    }

    void missingFileIsReported() {
        Prepare(3, 2);
        std::remove(TTrafoPara::ParameterFilePath().c_str());
        // Both buttons give the same text, but a move reports it as "Info" and a delete as
        // "Error".
        messages().Expect(platform::IDOK, "Info", "File 'QV7p.dat' does not exist.");
        TrafoPara->SpdBtnUp->click();
        messages().Expect(platform::IDOK, "Error", "File 'QV7p.dat' does not exist.");
        TrafoPara->CheckBoxFrageLoeschen->setChecked(false);
        TrafoPara->ButtonKill->click();
        guitest::ExpectNoUnexpected(*svc_);
        // Neither button may write the file anew from the sets still shown in the list.
        QVERIFY(FileSets().empty());
    }

    // Regression: a read error on QV7p.dat was taken for the end of the file, and the next delete or
    // append wrote the cut list back (the zero set with it) and said nothing. A full disk was
    // reported as a missing file.
    void readOrWriteErrorIsReportedAndTheFileStays() {
        Prepare(4, 2);
        // The raw bytes are kept, not the parsed sets, so that even a rewrite with the same sets
        // in another form would be noticed.
        const std::string before = testfiles::ReadAll(TTrafoPara::ParameterFilePath());
        TrafoPara->CheckBoxFrageLoeschen->setChecked(false);
        {
            // The fault lasts as long as this object. The comparison with the old bytes stands
            // after the block, so that the test's own read is not hit.
            const faulttest::InjectedFault fault("QV7p.dat", "read", EIO);
            messages().Expect(platform::IDOK, "Error", "File 'QV7p.dat' could not be read (read error).");
            TrafoPara->ButtonKill->click();
            messages().Expect(platform::IDOK, "Error", "File 'QV7p.dat' could not be read (read error).");
            TrafoPara->SpdBtnUp->click();
            guitest::ExpectNoUnexpected(*svc_);
        }
        QCOMPARE(testfiles::ReadAll(TTrafoPara::ParameterFilePath()), before);
        {
            // Here reading works and storing fails, so the delete gets as far as writing the
            // shortened list; the old file must survive that.
            const faulttest::InjectedFault fault("QV7p.dat", "write", ENOSPC);
            messages().Expect(platform::IDOK, "Error", "File 'QV7p.dat' could not be written.");
            TrafoPara->ButtonKill->click();
            guitest::ExpectNoUnexpected(*svc_);
        }
        QCOMPARE(testfiles::ReadAll(TTrafoPara::ParameterFilePath()), before);
        // The failed deletes must not have taken a row out of the shown list either.
        QCOMPARE(ListNames(), FileNames());
    }

    // ---- the chosen set in the transformation -----------------------------------------------------

    void chosenSetShiftsThePoint() {
        // Values with more decimals than the list shows: the start record takes the shown precision.
        std::vector<ParameterSet> sets = {MakeParameterSet("Null-Parameter", 0, 0, 0, 0, 0, 0, 0),
                                          MakeParameterSet("Other", 1, 1, 1, 0, 0, 0, 0),
                                          MakeParameterSet("ETRS89 to DHDN", 582.0004, 105.0, 414.0, 1.04,
                                                           0.35, -3.0800004, 8.3)};
        QCOMPARE(WriteParameterSets(TTrafoPara::ParameterFilePath(), sets), SetFileResult::Ok);
        qv_->CheckBoxUser7Para->setChecked(true);
        WhenShown(TrafoPara, [&] {
            TrafoPara->ListBoxNamen->setCurrentRow(2);
            TrafoPara->Para7OK->click();
        });
        qv_->BtnTrafoPara2->click();
        QCOMPARE(ParameterSetName(StartSystem.Set7P), std::string("ETRS89 to DHDN"));
        // 582.0004 is shown as 582.000, and the shown value is what gets taken; -3.0800004 loses
        // its last digit in the same way. The PROJ reference below uses the rounded values for
        // this reason.
        QCOMPARE(double(StartSystem.Set7P.X0), 582.0);
        QCOMPARE(double(StartSystem.Set7P.ez), -3.08);
        QCOMPARE(ParameterSetIndex, 2);
        QCOMPARE(qv_->EditNamePara->text(), QString("ETRS89 to DHDN"));

        // Opening again selects the set chosen last; Cancel changes nothing.
        int selected = -1;
        WhenShown(TrafoPara, [&] {
            selected = TrafoPara->ListBoxNamen->currentRow();
            // Moves to another row first, so that Cancel has a change to discard.
            TrafoPara->ListBoxNamen->setCurrentRow(1);
            TrafoPara->Para7Abbruch->click();
        });
        qv_->BtnTrafoPara2->click();
        QCOMPARE(selected, 2);
        QCOMPARE(ParameterSetName(StartSystem.Set7P), std::string("ETRS89 to DHDN"));

        // Picks an entry by its text as a user would. Setting the index does not emit
        // textActivated, which Qt sends only for a user's choice, so the signal is emitted by hand
        // for the slots that listen to it.
        auto choose = [](QComboBox* box, const char* text) {
            const int i = box->findText(QString::fromStdString(platform::Cp1252ToUtf8(text)));
            QVERIFY2(i >= 0, text);
            box->setCurrentIndex(i);
            emit box->textActivated(box->itemText(i));
        };
        choose(qv_->ComboArea1, "Germany");
        choose(qv_->ComboGeoDatum1, "ETRS89 (GRS 80)");
        choose(qv_->ComboArea2, "Germany");
        choose(qv_->ComboGeoDatum2, "DHDN (Bessel 1841)");
        qv_->RdBtn1XYZ->click();
        qv_->RdBtn2XYZ->click();
        // PROJ takes the rotations in arc seconds and the scale in ppm. The convention must match
        // the dialog's coordinate frame: 3.08 seconds about the z axis move this point by about 60
        // m, so a swapped sign cannot hide within the tolerance.
        testref::ProjOp ref("+proj=helmert +x=582 +y=105 +z=414 +rx=1.04 +ry=0.35 +rz=-3.08 +s=8.3 "
                            "+convention=coordinate_frame");
        const double X = 3924771.3371, Y = 697427.1154, Z = 4975305.0072;
        // Both rounds start from the same coordinates. The second applies the set in reverse to
        // the original point; it does not carry the first result back.
        for (bool inverse : {false, true}) {
            qv_->CheckBoxInversePara->setChecked(inverse);
            qv_->ButtonNeu1XYZ->click();
            for (auto [edit, v] : {std::pair{qv_->EditX1XYZ, X}, {qv_->EditY1XYZ, Y}, {qv_->EditZ1XYZ, Z}})
                Type(edit, QString::number(v, 'f', 4));
            qv_->SpdBtn1To2->click();
            const auto r = inverse ? ref.Inv(X, Y, Z) : ref.Fwd(X, Y, Z);
            const QLineEdit* out[] = {qv_->EditX2XYZ, qv_->EditY2XYZ, qv_->EditZ2XYZ};
            for (int k = 0; k < 3; ++k)
                QVERIFY2(std::fabs(out[k]->text().trimmed().toDouble() - r[k]) < kToleranceM,
                         qPrintable(out[k]->text() + " vs " + QString::number(r[k], 'f', 4)));
        }
        // The main window is shared with the tests that follow, so the direction is put back to
        // plain.
        qv_->CheckBoxInversePara->setChecked(false);
        guitest::ExpectNoUnexpected(*svc_);
    }

    // ---- texts ------------------------------------------------------------------------------------

    void textsOfBothLanguages() {
        SwitchLanguage(0);
        QCOMPARE(TrafoPara->windowTitle(), QString("Auswahl von 3d-Transformationsparametern"));
        QCOMPARE(TrafoPara->ButtonKill->text(), QString::fromUtf8("Akt. Parametersatz löschen"));
        QCOMPARE(TrafoPara->Labelppm->text(), QString::fromUtf8("Maßstab [ppm]:"));
        QCOMPARE(TrafoPara->SpdBtnFirst->toolTip(), QString("Verschiebt den aktuellen Parametersatz ganz nach oben"));
        QCOMPARE(TrafoParaNeu->windowTitle(), QString("BRELMOND: Eingabe von neuen Transformationsparametern"));
        QCOMPARE(TrafoParaNeu->BitBtnAbbruch->text(), QString("Abbrechen"));
        SwitchLanguage(1);
        QCOMPARE(TrafoPara->windowTitle(), QString("Selection of Transformation Parameter"));
        QCOMPARE(TrafoPara->LabelBursaWolf->text(), QString("7 parameter of Bursa-Wolf-Model  (Coordinate Frame Rotation)"));
        QCOMPARE(TrafoPara->CheckBoxFrageLoeschen->text(), QString("Confirm before delete"));
        QCOMPARE(TrafoPara->SpdBtnLast->toolTip(), QString("Move focused parameter set to bottom"));
        QCOMPARE(TrafoPara->Para7Abbruch->text(), QString("Cancel"));
        QCOMPARE(TrafoParaNeu->windowTitle(), QString("Brelmond: Input of new transformation parameter"));
        QCOMPARE(TrafoParaNeu->Labelppm->text(), QString("Scale [ppm]:"));
        // Labels without an English row keep their designed text.
        QCOMPARE(TrafoParaNeu->LabelX->text(), QString("X-Translation [m]:"));
        // Going back to German shows that the texts can be switched again after English, not only
        // from their designed state.
        SwitchLanguage(0);
        QCOMPARE(TrafoPara->Para7Abbruch->text(), QString("Abbrechen"));
        QCOMPARE(TrafoParaNeu->Labelppm->text(), QString::fromUtf8("Maßstab [ppm]:"));
        SwitchLanguage(1);
    }

    // Every caption fits its control in both languages; with VORNEX_SCREENSHOT_DIR set the two
    // dialogs are saved as pictures in both languages.
    void captionsFitTheirControls() {
        Prepare(4, 2);
        // Empty when the variable is not set; then only the widths are checked and no picture is
        // written.
        const QByteArray shots = qgetenv("VORNEX_SCREENSHOT_DIR");
        for (int language : {0, 1}) {
            SwitchLanguage(language);
            for (QDialog* d : {static_cast<QDialog*>(TrafoPara), static_cast<QDialog*>(TrafoParaNeu)}) {
                // A label's size hint is the width its text needs, so a hint wider than the label
                // means a cut caption. The failure message names the control and its text.
                for (QLabel* l : d->findChildren<QLabel*>())
                    QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->objectName() + ": " + l->text()));
                for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
                    if (!b->text().isEmpty())
                        QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->objectName() + ": " + b->text()));
            }
            if (!shots.isEmpty()) {
                const QString lang = language == 0 ? "de" : "en";
                TrafoParaNeu->EditName->setText("Set 2");
                // The dialogs are drawn without being shown, into files such as trafopara-de.png.
                // The folder must already exist, since saving does not create it and a failed save
                // fails the test.
                QVERIFY(TrafoPara->grab().save(QString::fromLocal8Bit(shots) + "/trafopara-" + lang + ".png"));
                QVERIFY(TrafoParaNeu->grab().save(QString::fromLocal8Bit(shots) + "/trafoparaneu-" + lang + ".png"));
            }
        }
        SwitchLanguage(1);
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestTrafoPara)
#include "test_trafo_para.moc"
