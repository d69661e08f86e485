// The ellipsoid list and its entry form, worked as a user works them: opened from the main window's
// menu, ellipsoids entered, changed and deleted, the list saved with OK or left with Cancel. The
// file qvellips.dat is checked after each, and the texts and messages in both languages.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>

#include <cerrno>

#include <cmath>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <functional>
#include <utility>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/forms/ellipsoid_forms.h"
#include "app/forms/tqv.h"
#include "app/language.h"
#include "app/program.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "refdata/ellipsoid_list.h"
#include "refdata/length_units.h"
#include "faults/injected_fault.h"
#include "gui/gui_support.h"

namespace {

using guitest::Type;

using guitest::WhenShown;

// Reads the file in binary mode so that comparisons are byte for byte. A file that cannot be
// opened gives an empty string, because the iterator of a stream without a file is at its end at
// once.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Parses the saved list with the program's own reader. The result code is dropped here, so tests
// judge the outcome by the number and content of the records.
std::vector<EllipsoidRecord> FileRecords() {
    std::vector<EllipsoidRecord> v;
    ReadEllipsoidFile(TFormEllipsoid::EllipsoidFilePath(), &v);
    return v;
}

// Names in the order of the file, which is the order of entry: a new ellipsoid stands last.
// BoxNames gives the combo box's order instead, so one list can be expected as WGS84, Krassowski
// here and Krassowski, WGS84 there.
std::vector<std::string> FileNames() {
    std::vector<std::string> names;
    for (const EllipsoidRecord& r : FileRecords()) names.push_back(RecordText(r.name));
    return names;
}

// Reads the names as the form offers them. The expected lists are alphabetical, unlike those of
// FileNames, so the two must not be compared with each other directly.
std::vector<std::string> BoxNames() {
    std::vector<std::string> names;
    for (int i = 0; i < FormEllipsoid->ComboEllipsoid->count(); ++i)
        names.push_back(FormEllipsoid->ComboEllipsoid->itemText(i).toStdString());
    return names;
}

using Names = std::vector<std::string>;

// One filling of the entry form: name, a, b or 1/f (with the check box), description.
struct Entry {
    // The numbers are kept as the text to be typed, so that a case can also hold an empty field or
    // something like "63x". Fill uses b only without the flattening and inverseFlattening only
    // with it.
    QString name, a, b, inverseFlattening;
    bool withFlattening = false;
    QString description;
};

// Sets the check box in both directions, not only when it is needed: the entry form object lives
// on between openings and would otherwise keep the mode of the previous filling.
void Fill(const Entry& e) {
    TFormEllipsoidEdit* f = FormEllipsoidEdit;
    f->CheckBoxFlattening->setChecked(e.withFlattening);
    Type(f->EditName, e.name);
    Type(f->EditA, e.a);
    // Only the field that belongs to the chosen mode is typed into. The other string of the entry
    // is ignored, and that field keeps whatever the form holds.
    if (e.withFlattening) Type(f->EditFlattening, e.inverseFlattening);
    else Type(f->EditB, e.b);
    f->MemoDescriptionEll->setPlainText(e.description);
}

}  // namespace

// The tests share one main window, one set of forms and one program directory, so what a test
// leaves in the files or the forms meets the next one. Each test therefore writes or removes the
// files it depends on first, and scripts the message boxes before the action that shows them.
// Values seen inside an open form are copied to locals and checked once the form has closed.
class TestEllipsoidForms : public QObject, protected guitest::ProgramFormsTest {
    Q_OBJECT

private:
    // Usable only after initTestCase has made svc_. Expect queues an answer for a box to come, and
    // the boxes take the answers in turn, as the No and then Yes of the deletion test show.
    platform::testing::ScriptedMessages& messages() { return svc_->messages; }

    // The files hold WGS84, Bessel 1841 and Hayford, in that order, and the default unit list.
    void Prepare() {
        // The default list holds WGS84 alone, so the records stand at fixed places: 0 WGS84, 1
        // Bessel 1841, 2 Hayford. Tests rely on this when they look for an added ellipsoid at
        // index 3.
        std::vector<EllipsoidRecord> list = DefaultEllipsoidList();
        list.push_back(MakeEllipsoidRecord("Bessel 1841", 6377397.155, 6356078.962818, "Bessel", ""));
        list.push_back(MakeEllipsoidRecord("Hayford", 6378388.0, 6356911.946128, "Internat. 1924", "ED50"));
        QVERIFY(WriteEllipsoidFile(TFormEllipsoid::EllipsoidFilePath(), list));
        // The unit list is written again as well, because some tests save other units and the axes
        // shown in the form depend on them.
        QVERIFY(WriteLengthUnitFile(TFormEllipsoid::LengthUnitFilePath(), DefaultLengthUnitList()));
    }

    // Opens the list from the main window's menu, runs step inside it (the step must close it).
    void OpenList(std::function<void()> step) {
        // The step has to be armed before the menu is triggered: trigger() comes back only after
        // the form has closed, so nothing placed after it could work the open form.
        WhenShown(FormEllipsoid, std::move(step));
        qv_->MenuEllipsoide->trigger();
    }

    // An unknown name fails here and not later: findText gives -1, the box then has no current
    // entry, and its text differs from the name asked for.
    void Choose(const QString& name) {
        QComboBox* box = FormEllipsoid->ComboEllipsoid;
        box->setCurrentIndex(box->findText(name));
        QCOMPARE(box->currentText(), name);
    }

    // Clicks button (New or Edit) in the list; each step fills the entry form once and ends it,
    // true for OK. Returns how often the entry form was shown.
    int RunEntry(QPushButton* button, std::vector<std::function<bool()>> steps) {
        // Counter and queue are held by shared pointers because the lambdas using them are copied
        // into WhenShown and run later, while this function waits in click().
        auto shown = std::make_shared<int>(0);
        auto queue = std::make_shared<std::vector<std::function<bool()>>>(std::move(steps));
        // the arming step refers to itself only weakly: a shared self-reference would never be freed
        auto next = std::make_shared<std::function<void()>>();
        // The owning pointer next stays on this frame until button->click() has returned, so
        // lock() succeeds during the showings that the click brings about.
        const std::weak_ptr<std::function<void()>> again = next;
        *next = [shown, queue, again] {
            // WhenShown serves one showing, so each further showing needs a new arming. With two
            // steps the first showing has i = 0 and arms again since 1 < 2; the second has i = 1
            // and does not.
            WhenShown(FormEllipsoidEdit, [shown, queue, again] {
                // The index is the count before this showing, and the increment counts the showing
                // itself. After the last one the counter thus holds the number that RunEntry
                // returns.
                const std::size_t i = static_cast<std::size_t>((*shown)++);
                // A showing without a step of its own, as with an empty queue, counts as Cancel,
                // so the form is closed and not left waiting.
                const bool ok = i < queue->size() ? (*queue)[i]() : false;
                // The next step is armed before OK or Cancel is clicked, because a refused input
                // leads straight to the form being shown again, and by then the step must be
                // waiting.
                if (i + 1 < queue->size())
                    if (const auto n = again.lock()) (*n)();
                (ok ? FormEllipsoidEdit->BtnOK : FormEllipsoidEdit->BtnCancel)->click();
            });
        };
        (*next)();
        // Returns only when the whole operation is over, including the repeated showings after
        // refused inputs. That makes the counter final on the next line.
        button->click();
        return *shown;
    }

private slots:
    // Runs once before the tests, and its order matters: the program directory and the services
    // must be in place before the main window and the forms are made, since the forms take their
    // positions from the registry values set here.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(guitest::UseProgramDir(dir_.path()));
        platform::UseCNumericLocale();
        svc_ = std::make_unique<platform::testing::TestServices>();
        // Top and Left get different values, so a mix-up of the two would show: 44 and 66 must
        // come back as QPoint(44, 66), with the left edge first.
        svc_->registry.integers["Fenster\\Ellipsoide\\Top"] = 66;
        svc_->registry.integers["Fenster\\Ellipsoide\\Left"] = 44;
        svc_->registry.integers["Fenster\\EllipsoideEdit\\Top"] = 88;
        // "Fenster\EllipsoideEdit\Left" missing: the entry form keeps its left edge.
        qv_ = std::make_unique<TQV>();
        WireEllipsoidForms(*qv_);
        qv_->show();
        QVERIFY(QTest::qWaitForWindowExposed(qv_.get()));
        // Drops the boxes noted while the program started, so that the first test begins with an
        // empty record.
        messages().Clear();
        QVERIFY(FormEllipsoid && FormEllipsoidEdit);
        QCOMPARE(FormEllipsoid->pos(), QPoint(44, 66));
        // Only the top edge is compared, since no left edge was stored for the entry form.
        QCOMPARE(FormEllipsoidEdit->y(), 88);
    }

    // Runs once after the last test. Until then the window, the forms and the services stay alive
    // and are shared.
    void cleanupTestCase() { EndProgram(); }

    // Before each test the language goes back to English (1) and old expectations are dropped. A
    // test that needs German calls SwitchLanguage(0) itself and need not switch back, even when it
    // ends early.
    void init() {
        SwitchLanguage(1);
        messages().Clear();
    }

    // Qt Test calls this after each test, also after one that a failed check has left early. The
    // check for unexpected boxes is not made here; the tests that script boxes make it themselves
    // at their end.
    void cleanup() { guitest::ExpectNoPendingShow(); }

    // ---- the files at opening ---------------------------------------------------------------------

    // Regression: the default list was written after the box about the missing file, over a list
    // another program on the same program directory had saved while the box was shown.
    void listMadeByAnotherProgramWhileTheBoxIsShownIsKept() {
        // Prepare is needed for the unit list, which must be there so that no second box appears.
        // The ellipsoid list it writes is removed again on the next line.
        Prepare();
        std::remove(TFormEllipsoid::EllipsoidFilePath().c_str());
        std::vector<EllipsoidRecord> theirs = DefaultEllipsoidList();
        theirs.push_back(MakeEllipsoidRecord("Krassowski", 6378245.0, 6356863.019, "", ""));
        messages().Expect(platform::IDOK, "Info", "Could not find file qvellips.dat.\nNew File will be created.");
        Names names;
        {
            // The other program's save happens while the box about the missing file is up, that is
            // after the file was found missing and before a new one would be written. The braces
            // end this hook before the results are checked.
            const guitest::StepWhileBoxShown other([&] { WriteEllipsoidFile(TFormEllipsoid::EllipsoidFilePath(), theirs); });
            OpenList([&] {
                names = BoxNames();
                FormEllipsoid->BtnCancel->click();
            });
        }
        // The form shows the other program's list, not just the default one, and the file still
        // has both records although the form was left with Cancel.
        QCOMPARE(names, (Names{"Krassowski", "WGS84"}));
        QCOMPARE(FileNames(), (Names{"WGS84", "Krassowski"}));
        guitest::ExpectNoUnexpected(*svc_);
    }

    // With both files gone, one opening of the ellipsoid list gives two boxes, because the form
    // needs the length units too. Both files must exist afterwards even though the form is
    // cancelled.
    void missingFilesAreCreatedWithWgs84AndMeter() {
        std::remove(TFormEllipsoid::EllipsoidFilePath().c_str());
        std::remove(TFormEllipsoid::LengthUnitFilePath().c_str());
        SwitchLanguage(0);
        messages().Expect(platform::IDOK, "Info", "Datei qvellips.dat nicht gefunden.\nDie Datei wird neu angelegt.");
        messages().Expect(platform::IDOK, "Info", "Kann Datei qvlunit nicht finden.\nEine neue Datei wird erstellt.");
        QString name, a, b, inv, description;
        // The flags start with the opposite of what is expected, so a step that never ran could
        // not pass the check further down.
        bool editOn = true, deleteOn = true, okOn = false;
        Names names;
        OpenList([&] {
            names = BoxNames();
            name = FormEllipsoid->ComboEllipsoid->currentText();
            a = FormEllipsoid->EditA->text();
            b = FormEllipsoid->EditB->text();
            inv = FormEllipsoid->EditFlattening->text();
            description = FormEllipsoid->MemoDescriptionEll->toPlainText();
            editOn = FormEllipsoid->ButtonEdit->isEnabled();
            deleteOn = FormEllipsoid->ButtonDelete->isEnabled();
            okOn = FormEllipsoid->BtnOK->isEnabled();
            FormEllipsoid->BtnCancel->click();
        });
        QCOMPARE(names, Names{"WGS84"});
        QCOMPARE(name, QString("WGS84"));
        // Axes are shown with five decimals and 1/f with nine. The minor axis follows from the
        // other two: 6378137 - 6378137 / 298.257223563 = 6356752.31425 after rounding.
        QCOMPARE(a, QString("6378137.00000"));
        QCOMPARE(b, QString("6356752.31425"));
        QCOMPARE(inv, QString("298.257223563"));
        QCOMPARE(description, QString("Default Ellipsoid."));
        // WGS84 is the entry shown, and it can be neither edited nor deleted, so both buttons are
        // off while OK stays on.
        QVERIFY(!editOn && !deleteOn && okOn);
        QCOMPARE(FileNames(), Names{"WGS84"});
        std::vector<LengthUnitRecord> units;
        QCOMPARE(ReadLengthUnitFile(TFormEllipsoid::LengthUnitFilePath(), &units), ReferenceFileResult::Ok);
        QCOMPARE(units.size(), std::size_t(1));
        QCOMPARE(RecordText(units[0].name), std::string("Meter"));
        guitest::ExpectNoUnexpected(*svc_);
    }

    // A damaged list is replaced only after Yes; No does not show the form and leaves the file.
    void damagedFileIsReplacedOnlyWhenTheUserAgrees() {
        Prepare();
        std::string bytes = FileBytes(TFormEllipsoid::EllipsoidFilePath());
        // Bytes 7 and 6 are the top two of a little-endian double. 7F F8 sets all exponent bits
        // and the highest fraction bit, which makes the value NaN whatever the other six bytes
        // hold.
        bytes[13 + 1360 + 64 + 7] = '\x7f';  // a of record 1 becomes NaN
        bytes[13 + 1360 + 64 + 6] = '\xf8';
        // The temporary stream is closed at the end of this statement, so the damaged bytes are in
        // the file before the menu is triggered.
        std::ofstream(TFormEllipsoid::EllipsoidFilePath(), std::ios::binary).write(bytes.data(), bytes.size());

        messages().Expect(platform::IDNO, "Info", "Error in file qvellips.dat. Create a new one ?");
        bool shown = false;
        // WhenShown does not fit here, because it waits for a showing that must not come. The
        // timer looks for the form instead and would close it if it did open, since an open form
        // would hold up trigger() below.
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [&] {
            if (FormEllipsoid->isVisible()) {
                shown = true;
                FormEllipsoid->reject();
            }
        });
        timer->start(5);
        qv_->MenuEllipsoide->trigger();
        // Gives a late showing some time, about six ticks of the timer. The timer is stopped
        // afterwards because its lambda refers to the local flag.
        QTest::qWait(30);
        timer->stop();
        QVERIFY(!shown);
        QCOMPARE(FileBytes(TFormEllipsoid::EllipsoidFilePath()), bytes);

        // The same damaged file again, now answered with Yes. The new list is written on opening
        // and not by OK: the form is left with Cancel and the file holds WGS84 alone all the same.
        messages().Expect(platform::IDYES, "Info", "Error in file qvellips.dat. Create a new one ?");
        Names names;
        OpenList([&] {
            names = BoxNames();
            FormEllipsoid->BtnCancel->click();
        });
        QCOMPARE(names, Names{"WGS84"});
        QCOMPARE(FileNames(), Names{"WGS84"});
        guitest::ExpectNoUnexpected(*svc_);
    }

    // Regression: the lists were read record by record until a read failed, so a read error (a sick
    // disk, a network share) cut the list without a word, and the form's OK wrote the cut list. Now
    // the form is not opened, the user is told, and the file stays.
    void readErrorOpensNoListAndTheFileStays() {
        Prepare();
        // Both lists go through the same steps. The file name selects where the read error strikes
        // and is also part of the message expected.
        const struct {
            const char* file;
            QAction* menu;
            QDialog* form;
        } cases[] = {{"qvellips.dat", qv_->MenuEllipsoide, FormEllipsoid},
                     {"qvlunit.dat", qv_->MenuLaengeneinheit, FormLengthUnit}};
        for (const auto& c : cases) {
            const std::string path = c.form == FormEllipsoid ? TFormEllipsoid::EllipsoidFilePath()
                                                             : TFormEllipsoid::LengthUnitFilePath();
            // Read before the error is set up, just as the comparison is made after its block has
            // ended. Inside the block the test's own reading of the file could be hit as well.
            const auto before = FileBytes(path);
            bool shown = false;
            auto* timer = new QTimer(this);
            // As with the damaged file, the timer notices and closes a form that should not have
            // opened.
            connect(timer, &QTimer::timeout, this, [&] {
                if (c.form->isVisible()) {
                    shown = true;
                    c.form->reject();
                }
            });
            {
                // The error lasts as long as this object, so the block keeps it to the one opening
                // of the menu. Reads of the named file then fail with EIO although the file itself
                // is intact.
                const faulttest::InjectedFault fault(c.file, "read", EIO);
                messages().Expect(platform::IDOK, "Error",
                                  std::string("File ") + c.file + " could not be read (read error).");
                timer->start(5);
                c.menu->trigger();
                QTest::qWait(30);
                timer->stop();
            }
            // Each pass makes a timer whose lambda refers to that pass's own variables, so it is
            // removed before the pass ends, and before a check that could leave the test early.
            delete timer;
            QVERIFY2(!shown, c.file);
            QCOMPARE(FileBytes(path), before);
            guitest::ExpectNoUnexpected(*svc_);
        }
    }

    // Regression: OK wrote the form's list over the file, so what another program had saved since
    // the form opened was lost. Now that list stays, the user is told, and the form closes.
    void listSavedElsewhereMeanwhileIsNotWrittenOver() {
        Prepare();
        std::vector<EllipsoidRecord> other = DefaultEllipsoidList();
        other.push_back(MakeEllipsoidRecord("Krassowski", 6378245.0, 6356863.019, "", ""));
        messages().Expect(platform::IDYES, "Ellipsoide", "Delete data set ?");
        messages().Expect(platform::IDOK, "Error", "File qvellips.dat was changed by another program meanwhile.");
        bool closed = false;
        OpenList([&] {
            // Written while the form is already open, so the form's list and the file now differ:
            // the form has Bessel 1841 and Hayford, the file has Krassowski.
            QVERIFY(WriteEllipsoidFile(TFormEllipsoid::EllipsoidFilePath(), other));  // the other program
            Choose("Hayford");
            FormEllipsoid->ButtonDelete->click();
            FormEllipsoid->BtnOK->click();
            // Read directly after the click, since OK must close the form here although nothing
            // was saved. Should it still be open, Cancel on the next line closes it so that
            // OpenList can return.
            closed = !FormEllipsoid->isVisible();
            if (!closed) FormEllipsoid->BtnCancel->click();
        });
        QVERIFY(closed);
        // The file is exactly the other program's list. The deletion of Hayford made in the form
        // is given up and not merged into it.
        QCOMPARE(FileNames(), (Names{"WGS84", "Krassowski"}));
        guitest::ExpectNoUnexpected(*svc_);
    }

    // ---- entering -----------------------------------------------------------------------------------

    void newSphereShowsInverseFlatteningOne() {
        // With a = b the formula a / (a - b) has no value, as it would divide by zero. The form
        // shows 1.000000000 for a sphere.
        Prepare();
        QString inv, a;
        int shows = 0;
        Names names;
        OpenList([&] {
            shows = RunEntry(FormEllipsoid->BtnNewEll, {[] {
                                 Fill({"Sphere", "6371000", "6371000", "", false, "Mean earth radius"});
                                 return true;
                             }});
            inv = FormEllipsoid->EditFlattening->text();
            a = FormEllipsoid->EditA->text();
            names = BoxNames();
            FormEllipsoid->BtnOK->click();
        });
        QCOMPARE(shows, 1);
        QCOMPARE(inv, QString("1.000000000"));
        QCOMPARE(a, QString("6371000.00000"));
        // The box sorts the new name in between Hayford and WGS84, while the file has it at the
        // end as record 3.
        QCOMPARE(names, (Names{"Bessel 1841", "Hayford", "Sphere", "WGS84"}));
        const auto records = FileRecords();
        QCOMPARE(records.size(), std::size_t(4));
        QCOMPARE(RecordText(records[3].name), std::string("Sphere"));
        QCOMPARE(records[3].b, 6371000.0);
        QCOMPARE(RecordText(records[3].description), std::string("Mean earth radius"));
        guitest::ExpectNoUnexpected(*svc_);
    }

    void inverseFlatteningGivesTheMinorAxis() {
        Prepare();
        QString shownB;
        OpenList([&] {
            // The b field stays untyped in this mode. The minor axis must come from a and 1/f
            // alone: 6378388 / 297 = 21476.053872, which leaves 6356911.946128.
            RunEntry(FormEllipsoid->BtnNewEll, {[] {
                         Fill({"International 1924", "6378388", "", "297", true, ""});
                         return true;
                     }});
            shownB = FormEllipsoid->EditB->text();
            FormEllipsoid->BtnOK->click();
        });
        const auto records = FileRecords();
        QCOMPARE(records.size(), std::size_t(4));
        QCOMPARE(records[3].a, 6378388.0);
        // QCOMPARE on doubles allows a relative difference of about 1e-12, here some 6e-6 m. The
        // check after it against the published value is tighter, with 1e-6 m.
        QCOMPARE(records[3].b, 6378388.0 - 6378388.0 / 297.0);
        // International 1924: b = 6356911.946 m (EPSG ellipsoid 7022).
        QVERIFY(std::fabs(records[3].b - 6356911.946128) < 1e-6);
        QCOMPARE(shownB, QString("6356911.94613"));
        guitest::ExpectNoUnexpected(*svc_);
    }

    // a smaller than b: the axes message, then "Input Error", and the entry form opens again with
    // its inputs; Cancel then adds nothing.
    void smallerMajorAxisIsRefusedAndTheFormOpensAgain() {
        Prepare();
        // The bytes are kept because the list is closed with OK at the end, and even then the file
        // must be the same as before.
        const std::string before = FileBytes(TFormEllipsoid::EllipsoidFilePath());
        messages().Expect(platform::IDOK, "Error", "Semi major axis A smaller than semi minor axis B!");
        messages().Expect(platform::IDOK, "Error", "Input Error");
        int shows = 0;
        QString keptA;
        Names names;
        OpenList([&] {
            // The first step ends with OK and is refused. The second runs in the form shown again,
            // reads what is still in the field and cancels. Two showings are therefore expected.
            shows = RunEntry(FormEllipsoid->BtnNewEll, {[] {
                                                            Fill({"Wrong", "6356000", "6378000", "", false, ""});
                                                            return true;
                                                        },
                                                        [&] {
                                                            keptA = FormEllipsoidEdit->EditA->text();
                                                            return false;
                                                        }});
            names = BoxNames();
            FormEllipsoid->BtnOK->click();
        });
        QCOMPARE(shows, 2);
        // The text is what was typed, not the five-decimal form 6356000.00000 that a stored
        // ellipsoid would show.
        QCOMPARE(keptA, QString("6356000"));
        QCOMPARE(names, (Names{"Bessel 1841", "Hayford", "WGS84"}));
        QCOMPARE(FileBytes(TFormEllipsoid::EllipsoidFilePath()), before);
        guitest::ExpectNoUnexpected(*svc_);
    }

    // Inputs that are no numbers, too small or a flattening without a minor axis: "Input Error",
    // the field red, the form again; entering the field turns it black.
    void invalidAxisInputsAreRefused() {
        // redField is the object name of the field to be marked and is looked up with findChild,
        // so it must match the name set in the form.
        struct Case {
            const char* what;
            Entry entry;
            const char* redField;
        };
        // The two flattening rows follow from b = a - a / (1/f): with 1 it is 6378000 - 6378000 =
        // 0, with 0.5 it is 6378000 - 12756000 = -6378000. In the row with both axes zero it is a
        // that is marked.
        const std::vector<Case> cases = {
            {"a not a number", {"X", "63x", "6356000", "", false, ""}, "EditA"},
            {"a zero", {"X", "0", "0", "", false, ""}, "EditA"},
            {"b empty gives 0.0", {"X", "6378000", "", "", false, ""}, "EditB"},
            {"1/f of one gives b = 0", {"X", "6378000", "", "1", true, ""}, "EditFlattening"},
            {"1/f below one gives b < 0", {"X", "6378000", "", "0.5", true, ""}, "EditFlattening"},
        };
        for (const Case& c : cases) {
            // The files and the expectation are set up again for each case, so every case starts
            // from the same three ellipsoids and expects a single box.
            Prepare();
            messages().Clear();
            messages().Expect(platform::IDOK, "Error", "Input Error");
            QColor red, black;
            OpenList([&] {
                RunEntry(FormEllipsoid->BtnNewEll, {[&] {
                                                        Fill(c.entry);
                                                        return true;
                                                    },
                                                    [&] {
                                                        auto* f = FormEllipsoidEdit->findChild<QLineEdit*>(c.redField);
                                                        // The colour must be taken before the field gets the
                                                        // focus, because entering the field is what turns it
                                                        // black.
                                                        red = f->palette().color(QPalette::Text);
                                                        // A field receives the focus only in an active
                                                        // window, and the event for it is delivered by
                                                        // processEvents. Without these two calls the second
                                                        // colour could be read before the form has reacted.
                                                        FormEllipsoidEdit->activateWindow();
                                                        f->setFocus();
                                                        QApplication::processEvents();
                                                        black = f->palette().color(QPalette::Text);
                                                        return false;
                                                    }});
                FormEllipsoid->BtnCancel->click();
            });
            QVERIFY2(red == QColor(Qt::red), c.what);
            QVERIFY2(black == QColor(Qt::black), c.what);
            QCOMPARE(FileRecords().size(), std::size_t(3));
            guitest::ExpectNoUnexpected(*svc_);
        }
        // The last cases leave the check box set. Later tests type into the fields without Fill
        // and would find the entry form in flattening mode.
        FormEllipsoidEdit->CheckBoxFlattening->setChecked(false);
    }

    // The two refusals differ in what follows. The guarded name WGS84 ends the operation after one
    // showing, while a name already in the list brings the form back, which is why only the second
    // call has a step for Cancel.
    void newNamesMustBeValidAndUnique() {
        Prepare();
        messages().Expect(platform::IDOK, "Info", "Name not valid.");
        messages().Expect(platform::IDOK, "Info", "Name exists already.");
        int reserved = 0, taken = 0;
        OpenList([&] {
            reserved = RunEntry(FormEllipsoid->BtnNewEll, {[] {
                                    Fill({"WGS84", "6378137", "6356752", "", false, ""});
                                    return true;
                                }});
            taken = RunEntry(FormEllipsoid->BtnNewEll, {[] {
                                                            Fill({"Hayford", "6378388", "6356912", "", false, ""});
                                                            return true;
                                                        },
                                                        [] { return false; }});
            // The list is closed with OK, so the three records counted below show that neither
            // refused entry reached the file.
            FormEllipsoid->BtnOK->click();
        });
        QCOMPARE(reserved, 1);  // the operation ends
        QCOMPARE(taken, 2);     // the form opens again
        QCOMPARE(FileRecords().size(), std::size_t(3));
        guitest::ExpectNoUnexpected(*svc_);
    }

    // ---- changing and deleting ----------------------------------------------------------------------

    void renamingToAnotherNameIsRefusedKeepingItsOwnIsAllowed() {
        Prepare();
        messages().Expect(platform::IDOK, "Info", "Name exists already.");
        int shows = 0;
        QString startName, startA;
        Names names;
        OpenList([&] {
            // The edit button works on the entry chosen in the box, so the choice has to come
            // before RunEntry.
            Choose("Bessel 1841");
            shows = RunEntry(FormEllipsoid->ButtonEdit, {[&] {
                                                             startName = FormEllipsoidEdit->EditName->text();
                                                             startA = FormEllipsoidEdit->EditA->text();
                                                             Type(FormEllipsoidEdit->EditName, "Hayford");
                                                             return true;
                                                         },
                                                         [] {
                                                             // The form comes back with the refused name Hayford
                                                             // still in it, so the own name is typed again. It
                                                             // must be accepted although the list contains it,
                                                             // because it belongs to the record being changed.
                                                             Type(FormEllipsoidEdit->EditName, "Bessel 1841");
                                                             Type(FormEllipsoidEdit->EditA, "6377397.2");
                                                             FormEllipsoidEdit->MemoInfoEll->setPlainText("DHDN");
                                                             return true;
                                                         }});
            names = BoxNames();
            FormEllipsoid->BtnOK->click();
        });
        QCOMPARE(shows, 2);
        QCOMPARE(startName, QString("Bessel 1841"));
        QCOMPARE(startA, QString("6377397.15500"));
        QCOMPARE(names, (Names{"Bessel 1841", "Hayford", "WGS84"}));
        const auto records = FileRecords();
        // A changed record keeps its place: Bessel 1841 is still record 1, and Hayford behind it
        // is untouched.
        QCOMPARE(RecordText(records[1].name), std::string("Bessel 1841"));
        QCOMPARE(records[1].a, 6377397.2);
        QCOMPARE(records[1].b, 6356078.96282);  // the shown 5 decimals taken back
        QCOMPARE(RecordText(records[1].information), std::string("DHDN"));
        QCOMPARE(RecordText(records[2].name), std::string("Hayford"));
        guitest::ExpectNoUnexpected(*svc_);
    }

    // Renaming must change the record where it stands and not add a second one. The old name has
    // to be gone from the box and the file, and the box goes on showing the renamed entry.
    void renamedEllipsoidReplacesItsEntry() {
        Prepare();
        Names names;
        QString shown;
        OpenList([&] {
            Choose("Hayford");
            RunEntry(FormEllipsoid->ButtonEdit, {[] {
                         Type(FormEllipsoidEdit->EditName, "Hayford 1909");
                         return true;
                     }});
            names = BoxNames();
            shown = FormEllipsoid->ComboEllipsoid->currentText();
            FormEllipsoid->BtnOK->click();
        });
        QCOMPARE(names, (Names{"Bessel 1841", "Hayford 1909", "WGS84"}));
        QCOMPARE(shown, QString("Hayford 1909"));
        QCOMPARE(FileNames(), (Names{"WGS84", "Bessel 1841", "Hayford 1909"}));
        guitest::ExpectNoUnexpected(*svc_);
    }

    void deletingShowsWgs84AndCancelLeavesTheFile() {
        Prepare();
        const std::string before = FileBytes(TFormEllipsoid::EllipsoidFilePath());
        // The same question comes twice and is answered first with No, then with Yes. Only the
        // second click may take the entry out of the list.
        messages().Expect(platform::IDNO, "Ellipsoide", "Delete data set ?");
        messages().Expect(platform::IDYES, "Ellipsoide", "Delete data set ?");
        Names afterNo, afterYes;
        QString shown;
        bool editOn = true;
        OpenList([&] {
            Choose("Bessel 1841");
            FormEllipsoid->ButtonDelete->click();
            afterNo = BoxNames();
            FormEllipsoid->ButtonDelete->click();
            afterYes = BoxNames();
            shown = FormEllipsoid->ComboEllipsoid->currentText();
            // After the deletion the box falls back to WGS84, which cannot be edited, so the
            // button must have gone off together with the change of entry.
            editOn = FormEllipsoid->ButtonEdit->isEnabled();
            FormEllipsoid->BtnCancel->click();
        });
        QCOMPARE(afterNo, (Names{"Bessel 1841", "Hayford", "WGS84"}));
        QCOMPARE(afterYes, (Names{"Hayford", "WGS84"}));
        QCOMPARE(shown, QString("WGS84"));
        QVERIFY(!editOn);
        // Deleting changes only the form's own list. The file is written by OK, so after Cancel
        // its bytes are the same and the next opening still has all three ellipsoids.
        QCOMPARE(FileBytes(TFormEllipsoid::EllipsoidFilePath()), before);

        messages().Expect(platform::IDYES, "Ellipsoide", "Delete data set ?");
        OpenList([&] {
            Choose("Hayford");
            FormEllipsoid->ButtonDelete->click();
            FormEllipsoid->BtnOK->click();
        });
        QCOMPARE(FileNames(), (Names{"WGS84", "Bessel 1841"}));
        guitest::ExpectNoUnexpected(*svc_);
    }

    // The handlers guard WGS84 on their own, apart from the buttons being off. For a deletion the
    // question comes first and the refusal only after Yes, so three boxes are expected in all.
    void wgs84IsNeitherEditedNorDeleted() {
        Prepare();
        SwitchLanguage(0);
        messages().Expect(platform::IDOK, "Info", "WGS84 kann nicht editiert werden!");
        messages().Expect(platform::IDYES, "Ellipsoide", "Datensatz löschen ?");
        messages().Expect(platform::IDOK, "Info", "WGS84 kann nicht gelöscht werden.");
        OpenList([&] {
            Choose("WGS84");
            // The handlers are called directly because click() does nothing on a disabled button,
            // and both buttons are disabled while WGS84 is shown.
            FormEllipsoid->ButtonEditClick(nullptr);
            FormEllipsoid->ButtonDeleteClick();
            FormEllipsoid->BtnOK->click();
        });
        QCOMPARE(FileNames(), (Names{"WGS84", "Bessel 1841", "Hayford"}));
        guitest::ExpectNoUnexpected(*svc_);
    }

    // A name typed that no record has empties every field and leaves nothing to change or save.
    void unknownNameEmptiesTheFields() {
        Prepare();
        bool okOn = true, editOn = true;
        QString a, name;
        OpenList([&] {
            Choose("Hayford");
            // With the whole text selected, the one key replaces it, so the box holds a name that
            // belongs to no record.
            FormEllipsoid->ComboEllipsoid->lineEdit()->selectAll();
            QTest::keyClicks(FormEllipsoid->ComboEllipsoid->lineEdit(), "Q");
            a = FormEllipsoid->EditA->text();
            name = FormEllipsoid->ComboEllipsoid->currentText();
            okOn = FormEllipsoid->BtnOK->isEnabled();
            editOn = FormEllipsoid->ButtonEdit->isEnabled();
            FormEllipsoid->BtnCancel->click();
        });
        // Even the typed letter is gone again: the box itself is empty, not just the axis field.
        QVERIFY2(a.isEmpty() && name.isEmpty(), qPrintable(a + "|" + name));
        QVERIFY(!okOn && !editOn);
        guitest::ExpectNoUnexpected(*svc_);
    }

    // A list that cannot be saved keeps the form open with its changes.
    void failedSaveKeepsTheFormOpen() {
        Prepare();
        // A write-protected program directory: the list cannot be replaced.
        const QString folder = QFileInfo(QString::fromStdString(TFormEllipsoid::EllipsoidFilePath())).absolutePath();
        // The rights are kept so that they can be given back below. Otherwise the second save and
        // the later tests could not write into the directory either.
        const QFile::Permissions rights = QFile::permissions(folder);
        // Read and execute rights are enough to open the list, so the form comes up as usual.
        // Without the write right no file can be created or replaced in the directory, and saving
        // fails.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        messages().Expect(platform::IDYES, "Ellipsoide", "Delete data set ?");
        messages().Expect(platform::IDOK, "Info", "Could not save file qvellips.dat");
        bool stillOpen = false;
        OpenList([&] {
            Choose("Hayford");
            FormEllipsoid->ButtonDelete->click();
            FormEllipsoid->BtnOK->click();
            stillOpen = FormEllipsoid->isVisible();
            // Given back while the form is still open, so that the second OK can save the very
            // changes the first one could not.
            QFile::setPermissions(folder, rights);
            FormEllipsoid->BtnOK->click();
        });
        QVERIFY(stillOpen);
        // Hayford is missing from the file although it was deleted only once, before the failed
        // save. So the form had kept its changes.
        QCOMPARE(FileNames(), (Names{"WGS84", "Bessel 1841"}));
        guitest::ExpectNoUnexpected(*svc_);
    }

    // ---- length units -------------------------------------------------------------------------------

    // A unit list without "Meter" leaves the axes in metres; a "Meter" with an unusable factor is
    // reported and the axes stay in metres.
    void axesStayInMetresWithoutAUsableMeter() {
        Prepare();
        struct Case {
            const char* what;
            std::vector<LengthUnitRecord> units;
            bool message;
        };
        // The first case has no unit of that name and is passed over without a box. In the second
        // the factor 1e-13 is too small to be used, which is reported.
        const std::vector<Case> cases = {
            {"no Meter", {MakeLengthUnitRecord("Foot", 0.3048, "", "")}, false},
            {"Meter too small", {MakeLengthUnitRecord("Meter", 1e-13, "", "")}, true},
        };
        for (const Case& c : cases) {
            messages().Clear();
            // Replaces the default units written by Prepare and must come before the list is
            // opened, as the units are read then.
            QVERIFY(WriteLengthUnitFile(TFormEllipsoid::LengthUnitFilePath(), c.units));
            if (c.message) messages().Expect(platform::IDOK, "Error", "Error in unit (too small)!\nUnit is set to Meter.");
            QString a;
            OpenList([&] {
                Choose("Hayford");
                a = FormEllipsoid->EditA->text();
                FormEllipsoid->BtnCancel->click();
            });
            QVERIFY2(a == "6378388.00000", c.what);
            guitest::ExpectNoUnexpected(*svc_);
        }
        // Puts the default units back, so that the unusable factor of the last case does not reach
        // a later test.
        QVERIFY(WriteLengthUnitFile(TFormEllipsoid::LengthUnitFilePath(), DefaultLengthUnitList()));
    }

    void damagedUnitFileIsReported() {
        Prepare();
        std::string bytes = FileBytes(TFormEllipsoid::LengthUnitFilePath());
        const int32_t zero = 0;
        // The count of records follows the 12 bytes of the file's identifier. Setting its four
        // bytes to zero makes the list invalid while its records remain in the file.
        std::memcpy(bytes.data() + 12, &zero, 4);
        std::ofstream(TFormEllipsoid::LengthUnitFilePath(), std::ios::binary).write(bytes.data(), bytes.size());
        SwitchLanguage(0);
        messages().Expect(platform::IDOK, "Fehler", "Fehler in Datei qvlunit.dat");
        QString a;
        OpenList([&] {
            a = FormEllipsoid->EditA->text();
            FormEllipsoid->BtnCancel->click();
        });
        QCOMPARE(a, QString("6378137.00000"));
        // Opening the ellipsoid list only reports the bad unit file and leaves it alone, and the
        // axes are shown in metres. It is the length-unit list that replaces such a file, as a
        // later test shows.
        QCOMPARE(FileBytes(TFormEllipsoid::LengthUnitFilePath()), bytes);
        guitest::ExpectNoUnexpected(*svc_);
    }

    // ---- the length-unit list (hidden controls only) -------------------------------------------------

    void lengthUnitListFromTheHiddenMenuItem() {
        std::remove(TFormEllipsoid::LengthUnitFilePath().c_str());
        SwitchLanguage(0);  // its messages are English whatever the language
        messages().Expect(platform::IDOK, "Info", "Could not find file qvlunit.dat.\nA new on will be created.");
        messages().Expect(platform::IDOK, "Info", "Name not valid.");
        messages().Expect(platform::IDOK, "Error", "Input Error");
        // The menu item is hidden from the user, but its action can still be triggered from code,
        // which is how the test gets at the form.
        QVERIFY(!qv_->MenuLaengeneinheit->isVisible());
        QString factor;
        bool editOn = true;
        int shows = 0;
        WhenShown(FormLengthUnit, [&] {
            factor = FormLengthUnit->EditFactorMeter->text();
            editOn = FormLengthUnit->ButtonEditUnit->isEnabled();
            // The entry form is expected three times: two refusals and one accepted input. The
            // count tells each showing which input is its own, and it is compared with 3 at the
            // end.
            auto count = std::make_shared<int>(0);
            // The step refers to itself by reference to arm the next showing. That is valid
            // because it lives in the outer lambda, which does not end before the click on
            // BtnNewUnit has returned.
            std::function<void()> step = [&, count] {
                WhenShown(FormLengthUnitEdit, [&, count] {
                    TFormLengthUnitEdit* e = FormLengthUnitEdit;
                    const int n = ++*count;
                    // Armed before OK is clicked, for the first two showings only: with n = 1 and
                    // n = 2 the form comes back, with n = 3 the input is accepted and nothing may
                    // stay armed.
                    if (n < 3) step();
                    if (n == 1) {  // the guarded name: refused, the form again
                        Type(e->EditLengthUnitName, "Meter");
                        Type(e->EditFactorMeter, "1");
                    } else if (n == 2) {  // a factor below 1e-12: refused, the form again
                        Type(e->EditLengthUnitName, "Foot");
                        Type(e->EditFactorMeter, "0.0000000000001");
                    } else {
                        // Only the factor is typed. The name Foot is still in the form from the
                        // refused second input, and the decimal comma is taken like a point, so
                        // 0.3048 is stored.
                        Type(e->EditFactorMeter, "0,3048");
                    }
                    e->BtnOK->click();
                });
            };
            step();
            FormLengthUnit->BtnNewUnit->click();
            shows = *count;
            FormLengthUnit->BtnOK->click();
        });
        qv_->MenuLaengeneinheit->trigger();
        QCOMPARE(factor, QString("1.0000000000"));
        // Meter is the entry shown at first, and like WGS84 in the other list it cannot be edited.
        QVERIFY(!editOn);
        QCOMPARE(shows, 3);
        std::vector<LengthUnitRecord> units;
        QCOMPARE(ReadLengthUnitFile(TFormEllipsoid::LengthUnitFilePath(), &units), ReferenceFileResult::Ok);
        QCOMPARE(units.size(), std::size_t(2));
        QCOMPARE(RecordText(units[1].name), std::string("Foot"));
        QCOMPARE(units[1].factor, 0.3048);
        guitest::ExpectNoUnexpected(*svc_);
    }

    // The list's hidden ">>" button: the unit chosen in the length-unit list scales the axes shown
    // and taken; the file keeps metres.
    void chosenUnitScalesTheAxes() {
        Prepare();
        std::vector<LengthUnitRecord> units = DefaultLengthUnitList();
        units.push_back(MakeLengthUnitRecord("Foot", 0.3048, "International foot", ""));
        QVERIFY(WriteLengthUnitFile(TFormEllipsoid::LengthUnitFilePath(), units));
        QString a, unitLabel;
        OpenList([&] {
            // Armed while the ellipsoid list is open, because the button clicked next shows the
            // length-unit list on top of it and waits for it to close.
            WhenShown(FormLengthUnit, [&] {
                FormLengthUnit->ComboLengthUnit->setCurrentIndex(FormLengthUnit->ComboLengthUnit->findText("Foot"));
                FormLengthUnit->BtnOK->click();
            });
            FormEllipsoid->ButtonEditLengthUnit->click();
            // Read after the unit list has closed, so it shows the axis already converted to the
            // new unit.
            a = FormEllipsoid->EditA->text();
            RunEntry(FormEllipsoid->BtnNewEll, {[&] {
                         unitLabel = FormEllipsoidEdit->LabelLUnit->text();
                         Fill({"Feet sphere", "20000000", "20000000", "", false, ""});
                         return true;
                     }});
            FormEllipsoid->BtnOK->click();
        });
        QCOMPARE(a, QString("20925646.32546"));  // 6378137 m / 0.3048 m per foot
        QCOMPARE(unitLabel, QString("Foot"));
        const auto records = FileRecords();
        QCOMPARE(records.size(), std::size_t(4));
        // The typed axis counts in feet and is stored in metres: 20000000 * 0.3048 = 6096000.
        QCOMPARE(records[3].a, 20000000.0 * 0.3048);
        // Removes Foot from the file again, so that later tests find the default units.
        QVERIFY(WriteLengthUnitFile(TFormEllipsoid::LengthUnitFilePath(), DefaultLengthUnitList()));
        guitest::ExpectNoUnexpected(*svc_);
    }

    void lengthUnitCountOfZeroIsReplacedAndMeterIsGuarded() {
        // Sixteen zero bytes with the identifier copied over the first twelve: a file with the
        // right beginning, a count of zero and no records.
        std::string bytes(16, '\0');
        std::memcpy(bytes.data(), kLengthUnitFileId, 12);
        std::ofstream(TFormEllipsoid::LengthUnitFilePath(), std::ios::binary).write(bytes.data(), bytes.size());
        messages().Expect(platform::IDOK, "Info", "Error in file qvlunit.dat.\nA new on will be created.");
        messages().Expect(platform::IDOK, "Info", "Meter could not be edited!");
        messages().Expect(platform::IDYES, "Brelmond: Length Units", "Delete dataset ?");
        messages().Expect(platform::IDOK, "Info", "Meter could not be deleted!");
        WhenShown(FormLengthUnit, [&] {
            // As with WGS84, the handlers are called directly since the buttons are off for Meter.
            // A deletion is again asked about before it is refused.
            FormLengthUnit->ButtonEditUnitClick(nullptr);
            FormLengthUnit->ButtonDeleteUnitClick();
            FormLengthUnit->BtnCancel->click();
        });
        qv_->MenuLaengeneinheit->trigger();
        std::vector<LengthUnitRecord> units;
        // The form was left with Cancel, so the readable file with one unit was already written
        // when the list was opened.
        QCOMPARE(ReadLengthUnitFile(TFormEllipsoid::LengthUnitFilePath(), &units), ReferenceFileResult::Ok);
        QCOMPARE(units.size(), std::size_t(1));
        guitest::ExpectNoUnexpected(*svc_);
    }

    // ---- texts --------------------------------------------------------------------------------------

    void textsOfBothLanguages() {
        // An empty object name stands for the title of the form itself; otherwise it is the name
        // by which the control is found in the form.
        struct Row {
            QWidget* form;
            const char* object;
            const char* german;
            const char* english;
        };
        const std::vector<Row> rows = {
            {FormEllipsoid, "", "Brelmond: Ellipsoide", "Brelmond: Ellipsoids"},
            {FormEllipsoidEdit, "", "Brelmond: Edit Ellipsoid", "Brelmond: Edit Ellipsoid"},
            {FormEllipsoid, "LabelA", "Große Halbachse A", "Major semi-axis A"},
            {FormEllipsoidEdit, "LabelA", "Große Halbachse A", "Major semi-axis A"},
            {FormEllipsoid, "LabelInverseFlattening", "Inverse Abplattung 1/f", "Inverse Flattening 1/f"},
            {FormEllipsoid, "BtnCancel", "&Abbrechen", "&Cancel"},
            {FormEllipsoidEdit, "BtnCancel", "&Abbrechen", "&Cancel"},
            {FormEllipsoid, "ButtonEdit", "&Ändern", "&Edit"},
            {FormEllipsoid, "ButtonDelete", "&Löschen", "&Delete"},
            {FormEllipsoid, "BtnNewEll", "&Neu", "&New"},
            {FormEllipsoidEdit, "LabelLengthUnit", "Längeneinheit", "Length Unit"},
            {FormEllipsoidEdit, "CheckBoxFlattening", "Abplattung eingeben", "Enter Inverse Flattening"},
        };
        // Takes the caption from whatever kind of control is found. QAbstractButton covers push
        // buttons and check boxes alike, and a control that is missing gives a telling text, so
        // the comparison fails with it instead of using a null pointer.
        auto text = [](QWidget* form, const char* object) -> QString {
            if (!*object) return form->windowTitle();
            QObject* o = form->findChild<QObject*>(object);
            if (!o) return "<missing>";
            if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
            if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
            return "<no caption>";
        };
        // English and German are each set twice, so every caption has to change in both directions
        // and come back. A text that was set only once or in one direction would fail in a later
        // round.
        for (int language : {1, 0, 1, 0}) {
            SwitchLanguage(language);
            for (const Row& r : rows)
                QCOMPARE(text(r.form, r.object), QString::fromUtf8(language == 0 ? r.german : r.english));
        }
    }
};

// Makes the application object and runs the private slots in the order of their declaration. The
// moc file is included after it because the class with Q_OBJECT is defined in this source and not
// in a header.
QTEST_MAIN(TestEllipsoidForms)
#include "test_ellipsoid_forms.moc"
