// The geoid model dialog as a user works it: opened from the main window's button or menu item, a
// model chosen, the height shift typed, the test computation at a typed position, OK and Cancel,
// and what the main window shows and computes afterwards. Undulations of EGM96 are checked against
// PROJ's vgridshift on proj-data's egm96_15.gtx, to 1 mm; the program reads the same nodes from the
// ww15mgh.grd that the build's converter writes from that file.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QtTest>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/forms/geoid_model.h"
#include "app/forms/tqv.h"
#include "app/globals.h"
#include "app/program.h"
#include "app/settings.h"
#include "geoid/geoid_catalogue.h"
#include "geoid/trimble_grid.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "support/proj_ref.h"
#include "support/proj_steps.h"
#include "tools/gtx_to_grd.h"
#include "geoid/model_texts.h"  // the test folder's table of the list texts
#include "gui_support.h"

namespace {

using guitest::Choose;
using guitest::TypeInFocus;

// Bound in metres for undulations and heights; a difference of exactly 1 mm already fails. Many of
// the compared values are read back from edit texts, so the rounding of the display has to fit
// within it too.
constexpr double kToleranceM = 0.001;

using testref::ProjData;


// EGM96 undulation [m] at a WGS84 position in degrees, by PROJ.
double ProjEgm96(double lat, double lon) {
    // Static, so the pipeline and its grid are set up once on the first call and reused by later
    // ones. The multiplier +1 adds N to the height.
    static testref::ProjOp op("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad "
                              "+step +proj=vgridshift +multiplier=1 +grids=" +
                              ProjData("egm96_15.gtx"));
    // PROJ takes longitude before latitude, the reverse of this function's parameters. With height
    // 0 going in, the third coordinate coming out is N itself.
    return op.Fwd(lon, lat, 0.0)[2];
}

double Shown(const QLineEdit* e) { return e->text().trimmed().toDouble(); }
std::string Text(const QLineEdit* e) { return e->text().toStdString(); }
std::string Text(const QLabel* l) { return l->text().toStdString(); }

// Compares with pure red, the text colour by which the dialog marks a field it could not read.
bool IsRed(const QLineEdit* e) { return e->palette().color(QPalette::Text) == QColor(255, 0, 0); }

// A failing QVERIFY or QCOMPARE leaves only this helper: the test is marked as failed, but the
// caller goes on to its next line. The file is flushed and closed when f goes out of scope.
void WriteBytes(const QString& path, const std::vector<uint8_t>& b) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(reinterpret_cast<const char*>(b.data()), static_cast<qint64>(b.size())), qint64(b.size()));
}

// A small Trimble grid over the Alps whose undulation is a plane, so bilinear interpolation is exact:
// N = 40 + 2 (lat - 46) + 0.5 (lon - 10) [m], 0.5 deg steps, rows from the south.
constexpr const char* kTrimbleName = "Testgeoid Alpen";
// At 47.25 N, 11.3 E this gives 40 + 2.5 + 0.65 = 43.15 m, the value the Trimble row of
// testComputation expects.
double TrimblePlane(double lat, double lon) { return 40.0 + 2.0 * (lat - 46.0) + 0.5 * (lon - 10.0); }

// Builds the file in memory: the header struct as it lies in memory, then 5 x 7 = 35 floats of 4
// bytes, row by row from the south and from west to east within a row.
std::vector<uint8_t> TrimbleGrid() {
    // The braces zero the whole header, so the fields not set below are written as zeros and not
    // as stack garbage.
    GgfHeader h{};
    // Copies the 13 characters without the terminating zero.
    std::memcpy(h.magic, "TNL GRID FILE", 13);
    std::snprintf(h.modelName, sizeof h.modelName, "%s", kTrimbleName);
    h.latMin = 46.0;
    h.latMax = 48.0;
    h.lonMin = 10.0;
    h.lonMax = 13.0;
    h.latStep = 0.5;
    h.lonStep = 0.5;
    // Nodes lie on both edges of the area, hence one more than the number of steps: (48 - 46) /
    // 0.5 + 1 = 5 rows and (13 - 10) / 0.5 + 1 = 7 columns. A change of area or step must be
    // carried over here by hand.
    h.rows = 5;
    h.columns = 7;
    std::vector<uint8_t> b(kGgfHeaderBytes);
    std::memcpy(b.data(), &h, kGgfHeaderBytes);
    for (int r = 0; r < h.rows; ++r)
        for (int c = 0; c < h.columns; ++c) {
            // A node's value is 40 + r + 0.25 c, for example 42.75 at r = 2, c = 3. Such values
            // are exact in a float, so the grid itself adds no rounding error to the comparison.
            const float v = static_cast<float>(TrimblePlane(46.0 + 0.5 * r, 10.0 + 0.5 * c));
            const auto* p = reinterpret_cast<const uint8_t*>(&v);
            b.insert(b.end(), p, p + 4);
        }
    return b;
}

// A small GCG05 database (1' x 1.5' over 47..48 deg N, 5..6 deg E, tenths of a millimetre, rows from
// the north) whose undulation is the plane N = 45 + 1.5 (lat - 47) - 0.8 (lon - 5) [m].
double DatabasePlane(double lat, double lon) { return 45.0 + 1.5 * (lat - 47.0) - 0.8 * (lon - 5.0); }

// Builds 18 header integers followed by 61 x 41 = 2501 node values, all 32-bit in the byte order
// of the machine, 10076 bytes in total.
std::vector<uint8_t> Gcg05Database() {
    // Triples of degrees, minutes and seconds: south, north, west and east limit, then the steps
    // in latitude and longitude. The last triple is 1' 30" = 1.5', so its seconds are counted in
    // millionths.
    const int32_t header[18] = {47, 0, 0, 48, 0, 0, 5, 0, 0, 6, 0, 0, 0, 1, 0, 0, 1, 30000000};
    std::vector<int32_t> ints(header, header + 18);
    // r counts minutes north of 47 deg, so running it downwards puts the northern row first. The
    // first value written is the north-west corner, 45 + 1.5 = 46.5 m, stored as 465000; the last
    // is the south-east corner, 44.2 m, stored as 442000. Rounding to whole units costs at most
    // 0.05 mm.
    for (int r = 60; r >= 0; --r)
        for (int c = 0; c <= 40; ++c)
            ints.push_back(static_cast<int32_t>(std::lround(DatabasePlane(47.0 + r / 60.0, 5.0 + c * 1.5 / 60.0) * 1e4)));
    std::vector<uint8_t> b(ints.size() * 4);
    std::memcpy(b.data(), ints.data(), b.size());
    return b;
}

using Script = std::function<void(TFormGeoidmodellBrelmond*)>;

// Runs one queued script each time the dialog is shown, inside its modal loop. A showing without a
// script, or a script that leaves the dialog open, is recorded and the dialog closed by Cancel, so a
// fault fails the test instead of hanging it.
class DialogDriver : public QObject {
public:
    // The form is not owned and must outlive the driver's use of it; cleanupTestCase therefore
    // drops the driver before it ends the program.
    explicit DialogDriver(TFormGeoidmodellBrelmond* form) : form_(form) { form_->installEventFilter(this); }
    // Scripts are used up in the order they were queued, one per showing.
    void Queue(Script s) { scripts_.push_back(std::move(s)); }
    // Counts showings since the last reset; whoever opens the dialog sets it to 0 first.
    int shown = 0;
    // Collected here and not checked on the spot, because a QVERIFY inside the timer callback
    // would leave only the callback. OpenFromButton looks at the list once the dialog is closed.
    std::vector<std::string> faults;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter sees the Show event before the form has handled it and before the modal loop
        // runs. The zero timer puts the script off until that loop takes its first events, so
        // clicks meet a dialog that is really running. With this as context, a pending call is
        // dropped if the driver is destroyed.
        if (watched == form_ && event->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] { RunNext(); });
        // The event is only observed; returning true would keep it from the form.
        return false;
    }

private:
    void RunNext() {
        // If the dialog has been closed again before the timer fires, the showing is not counted
        // and its script stays queued, so the comparison of counts in OpenFromButton fails.
        if (!form_->isVisible()) return;
        ++shown;
        if (scripts_.empty()) {
            // Without this branch the modal loop would wait forever for a user.
            faults.push_back("the dialog was shown once more than scripted");
            form_->BitBtnCancel->click();
            return;
        }
        // Taken out of the queue before it runs, so that a showing started while the script is
        // still at work would find the next script in front and not this one again.
        Script s = std::move(scripts_.front());
        scripts_.pop_front();
        s(form_);
        // A QVERIFY or QCOMPARE that fails inside a script returns from the script alone, before
        // its closing click. The dialog is then still open, and Cancel here lets the blocked click
        // in the test return.
        if (form_->isVisible()) {
            faults.push_back("a script left the dialog open");
            form_->BitBtnCancel->click();
        }
    }
    TFormGeoidmodellBrelmond* form_;
    std::deque<Script> scripts_;
};

// Selects a row by a real mouse click, so the list's own selection and signals take their normal
// course, which setting the row in code would partly bypass.
void ClickRow(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    // item() returns null for a row outside the list; the check stops here before the pointer is
    // used.
    QVERIFY2(item, qPrintable(QString("no row %1").arg(row)));
    // The item's rectangle is relative to the viewport and lies outside it for a row scrolled out
    // of sight, where the click would miss.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QCOMPARE(list->currentRow(), row);
}

// Texts and not numbers, so that a script can also type input that is no number, such as "4x" for
// the minutes or "x" for a sign. Longitude comes first. The pointers are borrowed, so the strings
// must live until TypePosition has returned.
struct Position {
    const char *lonSign, *lonDeg, *lonMin, *lonSec, *latSign, *latDeg, *latMin, *latSec;
};

void TypePosition(TFormGeoidmodellBrelmond* f, const Position& p) {
    TypeInFocus(f->EditLaengeVZ1EllDMS, p.lonSign);
    TypeInFocus(f->EditLaengeGrad1EllDMS, p.lonDeg);
    TypeInFocus(f->EditLaengeMin1EllDMS, p.lonMin);
    TypeInFocus(f->EditLaengeSek1EllDMS, p.lonSec);
    TypeInFocus(f->EditBreiteVZ1EllDMS, p.latSign);
    TypeInFocus(f->EditBreiteGrad1EllDMS, p.latDeg);
    TypeInFocus(f->EditBreiteMin1EllDMS, p.latMin);
    TypeInFocus(f->EditBreiteSek1EllDMS, p.latSec);
}

}  // namespace

// Qt Test runs the slots in the order they are declared, and they share one program, one main
// window and one dialog made in initTestCase. init puts the geoid record, the language and the
// recorded messages back before a case; the loaded EGM96 grid is the state that deliberately
// carries over, followed by egm96Loaded_.
class TestGeoidModel : public QObject, protected guitest::ProgramFormsTest {
    Q_OBJECT

private:
    std::unique_ptr<DialogDriver> driver_;
    // True once the notices of the reading have been expected; init leaves it alone because the
    // grid stays loaded between cases.
    bool egm96Loaded_ = false;

    // Reads the global at each call, which matters because windowPlaceIsStoredAndReadAtCreation
    // creates a second form and then sets the global back.
    TFormGeoidmodellBrelmond* form() { return FormGeoidmodellBrelmond; }

    // The grid is read once per run, with a notice before and after the reading.
    void ExpectEgm96Notices() {
        // Whichever case computes EGM96 first gets the notices. With the flag a case works the
        // same when run alone as in the whole run, provided this is called just before a
        // computation that really reads the grid.
        if (egm96Loaded_) return;
        svc().messages.Expect(platform::IDOK, "", "EGM96");
        svc().messages.Expect(platform::IDOK, "", "EGM96");
        egm96Loaded_ = true;
    }

    // Opens the dialog from the main window's button with the given scripts, one per showing.
    void OpenFromButton(std::initializer_list<Script> scripts) {
        // All scripts are queued before the click, since the dialog may come up several times
        // within it. Because the click returns only after the dialog is finally closed, scripts
        // may capture the caller's local variables by reference.
        for (const Script& s : scripts) driver_->Queue(s);
        driver_->shown = 0;
        // Blocks in the dialog's modal loop; the scripts run inside this call.
        qv()->BtnGeoidPara->click();
        // Only the first fault is reported. The test for an empty list is repeated in the message
        // argument because front() on an empty vector is undefined.
        QVERIFY2(driver_->faults.empty(), driver_->faults.empty() ? "" : driver_->faults.front().c_str());
        // A showing too few would leave a script in the queue for the next opening; here it fails
        // the case that caused it.
        QCOMPARE(driver_->shown, int(scripts.size()));
        QVERIFY(!form()->isVisible());
    }

    // Side 1 addresses the first set of combo boxes; any other value addresses the second.
    void ChooseSystem(int side, const char* area, const char* datum, const char* projection) {
        Choose(side == 1 ? qv()->ComboArea1 : qv()->ComboArea2, area);
        Choose(side == 1 ? qv()->ComboGeoDatum1 : qv()->ComboGeoDatum2, datum);
        Choose(side == 1 ? qv()->ComboProjection1 : qv()->ComboProjection2, projection);
    }

    // All captions of the dialog, to compare a language round trip.
    QStringList Captions() {
        QStringList all{form()->windowTitle()};
        // Each text is paired with the object name, so two captions that changed places are
        // noticed and a failed comparison names the control.
        for (QLabel* l : form()->findChildren<QLabel*>()) all << l->objectName() + "=" + l->text();
        for (QAbstractButton* b : form()->findChildren<QAbstractButton*>()) all << b->objectName() + "=" + b->text();
        for (int i = 0; i < form()->ListBoxGeoidModell->count(); ++i) all << form()->ListBoxGeoidModell->item(i)->text();
        return all;
    }

private slots:
    // The order matters: the grid files are written first, then the program directory is set, then
    // the program is created, because the Trimble grids are looked for at its start and become
    // rows of the list.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QString program = dir_.path();
        QVERIFY(QDir().mkpath(program + "/Geoid/Trimble"));
        QVERIFY(guitest::WriteNoUserSystems(program));
        gtxgrd::GtxGrid grid;
        std::string error;
        // The second check runs only if the file was read; both write their reason into the same
        // string, which becomes the failure message.
        QVERIFY2(gtxgrd::ReadGtxFile(ProjData("egm96_15.gtx"), &grid, &error) && gtxgrd::IsGlobalEgm96Grid(grid, &error),
                 error.c_str());
        QVERIFY2(gtxgrd::WriteFileReplacing((program + "/Geoid/ww15mgh.grd").toStdString(), gtxgrd::Egm96GrdText(grid),
                                            &error),
                 error.c_str());
        WriteBytes(program + "/Geoid/Trimble/alpen.ggf", TrimbleGrid());

        QVERIFY(guitest::UseProgramDir(program));
        CreateProgram();
        CompleteMainForm(*qv());
        QVERIFY(form());
        // Both sides are made canonical because the temporary directory may be reached through a
        // symbolic link, and then the same place has two spellings.
        QCOMPARE(QDir(QString::fromLocal8Bit(platform::ProgramDir)).canonicalPath(), QDir(program).canonicalPath());
        // Possible only now, since the driver installs its event filter on the form that
        // CreateProgram has made.
        driver_ = std::make_unique<DialogDriver>(form());
        // The expected texts of most cases are German; those that need English switch over
        // themselves.
        qv()->LangGermanClick();
        qv()->show();
        QVERIFY(QTest::qWaitForWindowExposed(qv()));
        // Messages recorded while the program started do not belong to the first case.
        svc().messages.Clear();
    }

    void cleanupTestCase() {
        // The driver holds a plain pointer to the form, so it goes first, while the form still
        // exists.
        driver_.reset();
        EndProgram();
    }

    // Runs before every test function and also before every data row of the data-driven ones.
    void init() {
        // Brings the program back to German when a case has ended in English, as
        // badPositionFieldIsMarked does.
        if (platform::UiLanguage != 0) qv()->LangGermanClick();
        CurrentGeoid.model = 0;
        CurrentGeoid.setHeightShift(0.0);
        CopyField(CurrentGeoid.databasePath, "");
        // An OK with an unreadable height shift sets this to 0; a case that broke off there must
        // not pass that on to the next one.
        GeoidDialogValid = 1;
        // no result on screen from an earlier case: a new model would compute it again
        qv()->ButtonNeuClick(qv()->ButtonNeu1GK);
        driver_->faults.clear();
        svc().messages.Clear();
    }

    void cleanup() {
        // Runs after each case and each data row, so a complaint is reported under the case that
        // led to it.
        guitest::ExpectNoUnexpected(svc());
    }

    // ---- texts and list rows ----------------------------------------------------------------------

    void listRowsAndTextsOfBothLanguages() {
        QListWidget* list = form()->ListBoxGeoidModell;
        // 27 built-in rows, then the Trimble grid found at start.
        QCOMPARE(GgfGridTable.count, 1);
        QCOMPARE(list->count(), kGeoidBuiltInModels + 1);
        QCOMPARE(list->item(27)->text(), QString(kTrimbleName));
        // Taken before the language changes and compared as a whole at the end, so a caption that
        // English overwrites and German does not set back is found even if it is not named here.
        const QStringList german = Captions();
        QCOMPARE(form()->windowTitle(), QString("BRELMOND: Geoidmodell"));
        QCOMPARE(list->item(5)->text(), QString("GCG05 (Deutschland)"));
        QCOMPARE(form()->LabelGeoidDatabase->text(), QString("Datenbank"));
        QCOMPARE(form()->BtnCalcGeoid->text(), QString("Rechnen"));
        QCOMPARE(form()->LabelLaenge1EllDMS->text(), QString::fromUtf8("Länge [°  '  '']"));

        qv()->LangEnglischClick();
        QCOMPARE(form()->windowTitle(), QString("BRELMOND: Geoid model"));
        // The table holds labels and buttons; their common base QWidget has no text(), so the loop
        // below casts to find out which of the two it has.
        struct Caption {
            QWidget* control;
            const char* english;
        } const captions[] = {
            {form()->LabelGeoidmodell, "Geoid model"},     {form()->Label_Offset, "Height shift [m]"},
            {form()->LabelGeoidDatabase, "Database"},      {form()->BitBtnCancel, "Cancel"},
            {form()->LabelCalcGeoid, "Geoid Calculation"}, {form()->LabelLaenge1EllDMS, "Lon [°  '  '']"},
            {form()->LabelBreite1EllDMS, "Lat [°  '  '']"}, {form()->BtnCalcGeoid, "Calc"},
            {form()->LabelUndulation, "Geoid Height [m]"},
        };
        for (const Caption& c : captions) {
            const QString shown = qobject_cast<QLabel*>(c.control) ? qobject_cast<QLabel*>(c.control)->text()
                                                                   : qobject_cast<QAbstractButton*>(c.control)->text();
            QCOMPARE(shown, QString::fromUtf8(c.english));
        }
        // Covers the built-in rows 0 to 26. Row 27 is the Trimble grid, whose name comes from its
        // file and is the same in both languages.
        for (int row = 0; row < kGeoidBuiltInModels; ++row)
            QCOMPARE(list->item(row)->text(), QString::fromUtf8(geoidtest::kModelTexts[row].rowEn));
        // Compared with a literal in addition to the table, so for this row a mistake in the table
        // itself would not go unnoticed.
        QCOMPARE(list->item(5)->text(), QString("GCG05 (Germany)"));
        QCOMPARE(list->item(19)->text(), QString::fromUtf8("Austria-Geoid WGS84 (Österreich)"));  // same in both
        QCOMPARE(list->item(27)->text(), QString(kTrimbleName));

        qv()->LangGermanClick();
        QCOMPARE(Captions(), german);
        for (int row = 0; row < kGeoidBuiltInModels; ++row)
            QCOMPARE(list->item(row)->text(), QString::fromUtf8(geoidtest::kModelTexts[row].rowDe));
    }

    void descriptionAndControlsFollowTheRow() {
        // Nothing in this case computes with the path, so the file need not exist; only its
        // display is checked.
        CopyField(CurrentGeoid.databasePath, "/daten/G10M15M.BIN");
        CurrentGeoid.model = 2;
        OpenFromButton({[this](TFormGeoidmodellBrelmond* f) {
            // The stored path is shown whatever the row; a click on a row other than 3 and 5 replaces it.
            QCOMPARE(f->ListBoxGeoidModell->currentRow(), 2);
            QCOMPARE(f->EditPfadDatabase->text(), QString("/daten/G10M15M.BIN"));
            QCOMPARE(f->ListBoxGeoidInfo->count(), 4);
            QCOMPARE(f->ListBoxGeoidInfo->item(0)->text(), QString("EGM96 *** published by NASA GSFC and NIMA"));
            QCOMPARE(f->ListBoxGeoidInfo->item(2)->text(), QString("Grid: 15' x 15'"));
            QVERIFY(f->ListBoxGeoidInfo->item(3)->text().startsWith("More Info: "));
            QVERIFY(f->ListBoxGeoidInfo->item(3)->text().endsWith(" (2009)"));
            QVERIFY(!f->SpdBtnEGG97Pfad->isEnabled());
            QCOMPARE(f->SpdBtnEGG97Pfad->toolTip(), QString("Database of geoid model"));
            QEvent enter(QEvent::Enter);
            // sendEvent delivers at once, without a mouse being moved, so the status panel can be
            // read on the next line.
            QApplication::sendEvent(f->SpdBtnEGG97Pfad, &enter);
            QCOMPARE(qv()->StatusPanelText(1), std::string("Database of geoid model"));
            QVERIFY(f->EditXi->isHidden() && f->LabelEta->isHidden());
            QVERIFY(f->Edit_Offset->isEnabled() && f->BtnCalcGeoid->isEnabled());

            ClickRow(f->ListBoxGeoidModell, 6);
            QCOMPARE(f->EditPfadDatabase->text(), QString("Internal Database"));
            QCOMPARE(f->ListBoxGeoidInfo->item(1)->text(), QString::fromUtf8("Area: Lat 42°N - 51.5°N, Lon: 5.5°W - 8.5°E"));

            ClickRow(f->ListBoxGeoidModell, 3);
            QVERIFY(f->SpdBtnEGG97Pfad->isEnabled() && f->EditPfadDatabase->isEnabled());
            // The path is back after row 6 had shown "Internal Database": that click changed the
            // text in the edit and left the path in the record alone.
            QCOMPARE(f->EditPfadDatabase->text(), QString("/daten/G10M15M.BIN"));
            QVERIFY(!f->EditXi->isHidden() && !f->LabelEta->isHidden());

            ClickRow(f->ListBoxGeoidModell, 16);
            QCOMPARE(f->ListBoxGeoidInfo->item(3)->text(), QString("More Info: https://www.lantmateriet.se"));

            ClickRow(f->ListBoxGeoidModell, 27);
            QCOMPARE(f->ListBoxGeoidInfo->item(0)->text(), QString(kTrimbleName));
            QCOMPARE(f->ListBoxGeoidInfo->item(1)->text(),
                     QString("Area: Lat: [46.00000000 ; 48.00000000], Lon: [10.00000000 ; 13.00000000]"));
            QCOMPARE(f->ListBoxGeoidInfo->item(2)->text(), QString("Grid: 0.50000000 x 0.50000000 (Lat x Lon)"));
            QVERIFY(f->ListBoxGeoidInfo->item(3)->text().startsWith("More info: Trimble Navigation ("));

            // every description line fits the width of its list, which cannot be scrolled
            for (int row = 1; row <= 27; ++row) {
                // The loop starts at 1 because row 0, no model, has no description; its empty list
                // is checked further down.
                ClickRow(f->ListBoxGeoidModell, row);
                QCOMPARE(f->ListBoxGeoidInfo->count(), 4);
                const QFontMetrics fm(f->ListBoxGeoidInfo->font());
                for (int i = 0; i < 4; ++i) {
                    const QString line = f->ListBoxGeoidInfo->item(i)->text();
                    // The width is measured in the list's own font, with 8 pixels to spare; the
                    // failure message is the line that is too long.
                    QVERIFY2(fm.horizontalAdvance(line) + 8 < f->ListBoxGeoidInfo->viewport()->width(), qPrintable(line));
                }
            }

            ClickRow(f->ListBoxGeoidModell, 0);
            QVERIFY(!f->Edit_Offset->isEnabled() && !f->BtnCalcGeoid->isEnabled() && !f->EditBreiteSek1EllDMS->isEnabled());
            QVERIFY(f->EditPfadDatabase->text().isEmpty());
            QCOMPARE(f->ListBoxGeoidInfo->count(), 0);
            f->BitBtnCancel->click();
        }});
        // About thirty rows were clicked and the last was row 0, yet Cancel brings back the model
        // the dialog was opened with.
        QCOMPARE(CurrentGeoid.model, 2);
    }

    // ---- EGM96 from choice to transformed point -----------------------------------------------------

    void egm96ChosenTestedAndUsedByTheTransformation() {
        // The same position that is typed below, in decimal degrees: about 50.108472 N and
        // 8.686736 E.
        const double lat = 50.0 + 6.0 / 60.0 + 30.5 / 3600.0, lon = 8.0 + 41.0 / 60.0 + 12.25 / 3600.0;
        OpenFromButton({[&](TFormGeoidmodellBrelmond* f) {
            ClickRow(f->ListBoxGeoidModell, 2);
            // Typed with a decimal comma; the stored value is checked to be 0.25 after OK.
            TypeInFocus(f->Edit_Offset, "0,25");
            TypePosition(f, {"+", "8", "41", "12.25", "+", "50", "6", "30.5"});
            // Must come before the click, because the grid is read, and its notices shown, inside
            // the computation.
            ExpectEgm96Notices();
            f->BtnCalcGeoid->click();
            const double ref = ProjEgm96(lat, lon);
            QVERIFY2(std::fabs(Shown(f->EditUndulation) - ref) < kToleranceM,
                     qPrintable(f->EditUndulation->text() + " vs " + QString::number(ref, 'f', 4)));
            // the position written back in the dialog's own form
            QCOMPARE(f->EditBreiteGrad1EllDMS->text(), QString(" 50"));
            QCOMPARE(f->EditBreiteMin1EllDMS->text(), QString("  6"));
            QCOMPARE(f->EditBreiteSek1EllDMS->text(), QString("30.50000"));
            QCOMPARE(f->EditLaengeVZ1EllDMS->text(), QString("+"));
            f->OK->click();
        }});
        QCOMPARE(CurrentGeoid.model, 2);
        QVERIFY(std::fabs(CurrentGeoid.heightShift() - 0.25) < 1e-12);
        QCOMPARE(GeoidDialogValid, uint8_t(1));
        QCOMPARE(Text(qv()->EditNameGeoidmodell), std::string("EGM96"));
        QCOMPARE(Text(qv()->GeoidOffset), std::string(" =  0.250 m"));

        // A point through the form: the target's projected height is the ellipsoidal height on WGS84
        // of the start point (through the start system's own shift) minus N minus the height shift.
        ChooseSystem(1, "Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
        ChooseSystem(2, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
        qv()->RdBtn1EllDez->click();
        qv()->RdBtn2GK->click();
        qv()->ButtonNeu1GK->click();
        // Eight decimals of a degree fix the point to within 1 mm on the ground, over which the
        // undulation does not change noticeably.
        TypeInFocus(qv()->EditLaenge1EllDez, QString::number(lon, 'f', 8));
        TypeInFocus(qv()->EditBreite1EllDez, QString::number(lat, 'f', 8));
        TypeInFocus(qv()->EditHoehe1EllDez, "231.5");
        qv()->SpdBtn1To2->click();
        const CrsRecord& s = StartSystem.Crs;
        // The steps of the start system's shift come first, so the grid is entered with the WGS84
        // position and height. The multiplier -1 then subtracts N, which turns the ellipsoidal
        // height into the height above the geoid.
        testref::ProjOp ref("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad" + testref::ToWgs84Steps(s) +
                            " +step +proj=vgridshift +multiplier=-1 +grids=" + ProjData("egm96_15.gtx"));
        const auto r = ref.Fwd(lon, lat, 231.5);
        QVERIFY2(std::fabs(Shown(qv()->EditHoehe2GK) - (r[2] - 0.25)) < kToleranceM,
                 qPrintable(qv()->EditHoehe2GK->text() + " vs " + QString::number(r[2] - 0.25, 'f', 4)));
        // The computed point is checked besides the text, so the result does not depend on the
        // formatting of the edit.
        QVERIFY(std::fabs(TargetSystem.UTMPoint.z - (r[2] - 0.25)) < kToleranceM);
    }

    // ---- the test computation -----------------------------------------------------------------------

    void testComputation_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("typed");     // lon sign, deg, min, sec, lat sign, deg, min, sec
        QTest::addColumn<QString>("boxText");       // part of the expected box's text; empty: none
        QTest::addColumn<QStringList>("written");   // lon sign, deg; lat sign, deg, min (after success)
        QTest::addColumn<double>("lat");            // the position evaluated
        QTest::addColumn<double>("lon");
        QTest::addColumn<double>("undulation");     // NaN: EGM96 by PROJ at (lat, lon)

        const double byProj = std::nan("");
        // 190 - 360 = -170, written back as the sign "-" and the degrees 170.
        QTest::newRow("longitude 190 deg is taken as -170 deg")
            << 2 << QStringList{"+", "190", "0", "0", "+", "10", "0", "0"} << "" << QStringList{"-", "170", "+", " 10", "  0"}
            << 10.0 << -170.0 << byProj;
        // The limits belong to the permitted range: the pole itself is computed.
        QTest::newRow("latitude -90 deg is accepted")
            << 2 << QStringList{"+", "0", "0", "0", "-", "90", "0", "0"} << "" << QStringList{"+", "  0", "-", " 90", "  0"}
            << -90.0 << 0.0 << byProj;
        // 12.7 deg and 30.9' become 12 deg 30' = 12.5 deg. Only the seconds keep their fraction:
        // 47 deg 30' 1.5" is about 47.500417 deg. The comma in "1,5" is taken as a decimal point.
        QTest::newRow("degrees 12.7 and minutes 30.9 count as whole numbers")
            << 2 << QStringList{"+", "12.7", "30.9", "0", "+", "47", "30.9", "1,5"} << ""
            << QStringList{"+", " 12", "+", " 47", " 30"} << 47.5 + 1.5 / 3600.0 << 12.5 << byProj;
        // 90 deg 30' = 90.5 deg. The degrees alone would pass, so the limit has to be applied to
        // the whole angle. The empty list of written texts means the fields are not looked at
        // afterwards.
        QTest::newRow("latitude 90.5 deg is refused")
            << 2 << QStringList{"+", "10", "0", "0", "+", "90", "30", "0"}
            << QString::fromUtf8("Eingabefehler: Breite muss zwischen -90° und +90° liegen.") << QStringList{} << 0.0
            << 0.0 << 0.0;
        QTest::newRow("longitude beyond 360 deg is refused")
            << 2 << QStringList{"-", "361", "0", "0", "+", "10", "0", "0"}
            << QString::fromUtf8("Eingabefehler: Länge muss zwischen -360° und +360° liegen.") << QStringList{} << 0.0
            << 0.0 << 0.0;
        // The position is valid, so it is written back in the dialog's form, "5" as "  5",
        // although the computation that follows fails.
        QTest::newRow("NLGeo2004 has no model data") << 8 << QStringList{"+", "5", "0", "0", "+", "52", "0", "0"}
                                                     << "Fehler beim Berechnen der Geoidundulation"
                                                     << QStringList{"+", "  5", "+", " 52", "  0"} << 52.0 << 5.0 << 0.0;
        QTest::newRow("De-Min-Geoide has no model data") << 9 << QStringList{"+", "5", "0", "0", "+", "52", "0", "0"}
                                                         << "Fehler beim Berechnen der Geoidundulation"
                                                         << QStringList{"+", "  5", "+", " 52", "  0"} << 52.0 << 5.0
                                                         << 0.0;
        // 11 deg 18' = 11.3 deg. The point lies inside a cell, between the nodes 47.0 and 47.5 N
        // and 11.0 and 11.5 E, so the value of 43.15 m comes from interpolation and not from a
        // node.
        QTest::newRow("Trimble grid found at start")
            << 27 << QStringList{"+", "11", "18", "0", "+", "47", "15", "0"} << "" << QStringList{"+", " 11", "+", " 47", " 15"}
            << 47.25 << 11.3 << TrimblePlane(47.25, 11.3);
        // 20 deg E lies beyond the grid's eastern edge at 13 deg E.
        QTest::newRow("Trimble grid outside its area")
            << 27 << QStringList{"+", "20", "0", "0", "+", "47", "0", "0"} << "Fehler beim Berechnen der Geoidundulation"
            << QStringList{"+", " 20", "+", " 47", "  0"} << 47.0 << 20.0 << 0.0;
    }

    void testComputation() {
        QFETCH(int, row);
        QFETCH(QStringList, typed);
        QFETCH(QString, boxText);
        QFETCH(QStringList, written);
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(double, undulation);
        // Tells the two kinds of box apart: a failed computation has the title "Fehlermeldung" and
        // leaves "n/a" in the results, while a refused position starts with "Eingabefehler" and
        // has the title "Info".
        const bool failure = boxText.startsWith("Fehler beim");
        OpenFromButton({[&](TFormGeoidmodellBrelmond* f) {
            ClickRow(f->ListBoxGeoidModell, row);
            // Own the UTF-8 text that the pointers in Position refer to; temporaries would be gone
            // before TypePosition reads them.
            QByteArray t[8];
            for (int i = 0; i < 8; ++i) t[i] = typed[i].toUtf8();
            TypePosition(f, {t[0].constData(), t[1].constData(), t[2].constData(), t[3].constData(), t[4].constData(),
                             t[5].constData(), t[6].constData(), t[7].constData()});
            // A row that expects a box gets no EGM96 notices, since the grid is not read for a
            // refused position. Expecting them there would also set egm96Loaded_ too early.
            if (!boxText.isEmpty())
                svc().messages.Expect(platform::IDOK, failure ? "Fehlermeldung" : "Info", boxText.toStdString());
            else if (row == 2)
                ExpectEgm96Notices();
            f->BtnCalcGeoid->click();
            if (!written.isEmpty()) {
                QCOMPARE(f->EditLaengeVZ1EllDMS->text(), written[0]);
                // Trimmed on both sides because the table gives these degrees partly with and
                // partly without the leading blanks; the latitude fields below are compared with
                // them.
                QCOMPARE(f->EditLaengeGrad1EllDMS->text().trimmed(), written[1].trimmed());
                QCOMPARE(f->EditBreiteVZ1EllDMS->text(), written[2]);
                QCOMPARE(f->EditBreiteGrad1EllDMS->text(), written[3]);
                QCOMPARE(f->EditBreiteMin1EllDMS->text(), written[4]);
            }
            if (failure) {
                QCOMPARE(f->EditUndulation->text(), QString("n/a"));
                QCOMPARE(f->EditXi->text(), QString("n/a"));
            } else if (boxText.isEmpty()) {
                const double expected = std::isnan(undulation) ? ProjEgm96(lat, lon) : undulation;
                QVERIFY2(std::fabs(Shown(f->EditUndulation) - expected) < kToleranceM,
                         qPrintable(f->EditUndulation->text() + " vs " + QString::number(expected, 'f', 4)));
            }
            f->BitBtnCancel->click();
        }});
    }

    // GCG05 through the chosen database file: the undulation and the deflection of the vertical of the
    // database's plane surface; a database that cannot be read fails the test computation.
    void databaseModelShowsUndulationAndDeflection() {
        const std::string db = (dir_.path() + "/gcg05.bin").toStdString();
        WriteBytes(QString::fromStdString(db), Gcg05Database());
        // 47.42 N and 5.5625 E, where the plane gives 45 + 0.63 - 0.45 = 45.18 m.
        const double lat = 47.0 + 25.0 / 60.0 + 12.0 / 3600.0, lon = 5.0 + 33.0 / 60.0 + 45.0 / 3600.0;
        OpenFromButton({[&](TFormGeoidmodellBrelmond* f) {
            ClickRow(f->ListBoxGeoidModell, 5);
            QVERIFY(!f->EditXi->isHidden() && !f->EditEta->isHidden());
            // The answer of the file dialog has to be set before the click that opens it.
            svc().fileDialogs.ExpectOpen(db);
            f->SpdBtnEGG97Pfad->click();
            TypePosition(f, {"+", "5", "33", "45", "+", "47", "25", "12"});
            f->BtnCalcGeoid->click();
            QVERIFY2(std::fabs(Shown(f->EditUndulation) - DatabasePlane(lat, lon)) < kToleranceM,
                     qPrintable(f->EditUndulation->text()));
            // The deflection of the vertical of the plane surface: xi = -(dN/dphi) / R and
            // eta = -(dN/dlambda) / (R cos phi), in arc seconds, on the mean radius R = 6371000 m:
            // -2.782" and 2.193" here.
            const double perRadian = 180.0 / M_PI, arcSeconds = 180.0 * 3600.0 / M_PI, R = 6371000.0;
            // The slope of 1.5 m per degree is 85.94 m per radian; divided by R that is 1.349e-5
            // rad, or 2.782", with the sign turned.
            const double xi = -(1.5 * perRadian) / R * arcSeconds;
            // A degree of longitude is shorter than one of latitude by cos 47.42 deg = 0.677, so
            // the slope per metre is larger by that factor. The surface falls towards the east,
            // hence eta is positive.
            const double eta = -(-0.8 * perRadian) / (R * std::cos(lat / perRadian)) * arcSeconds;
            char expected[32];
            // The results are compared as text, blanks included: with a width of six, xi fills the
            // field as "-2.782" and eta gets a leading blank.
            std::snprintf(expected, sizeof expected, "%6.3lf", xi);
            QCOMPARE(f->EditXi->text(), QString(expected));
            std::snprintf(expected, sizeof expected, "%6.3lf", eta);
            QCOMPARE(f->EditEta->text(), QString(expected));

            // Choosing a file that does not exist brings no message; the failure comes with the
            // computation that has to read it.
            svc().fileDialogs.ExpectOpen((dir_.path() + "/missing.bin").toStdString());
            f->SpdBtnEGG97Pfad->click();
            svc().messages.Expect(platform::IDOK, "Fehlermeldung", "Geoidundulation");
            f->BtnCalcGeoid->click();
            // The numbers of the successful computation before must not stay on screen beside the
            // error.
            QCOMPARE(f->EditUndulation->text(), QString("n/a"));
            QCOMPARE(f->EditEta->text(), QString("n/a"));
            f->BitBtnCancel->click();
        }});
    }

    void badPositionFieldIsMarked() {
        OpenFromButton({[&](TFormGeoidmodellBrelmond* f) {
            ClickRow(f->ListBoxGeoidModell, 2);
            // The "x" is in the minutes of longitude; every other field is valid, so exactly that
            // one has to be marked and given the focus.
            TypePosition(f, {"+", "8", "4x", "0", "+", "50", "0", "0"});
            svc().messages.Expect(platform::IDOK, "Fehler", "Falsche Eingabe !");
            f->BtnCalcGeoid->click();
            QVERIFY(IsRed(f->EditLaengeMin1EllDMS));
            QCOMPARE(f->focusWidget(), f->EditLaengeMin1EllDMS);
            QCOMPARE(qv()->StatusPanelText(0), InputStatusTexts[1]);
            // editing the field turns its text black again
            QTest::keyClick(f->EditLaengeMin1EllDMS, Qt::Key_Backspace);
            QVERIFY(!IsRed(f->EditLaengeMin1EllDMS));
            // a sign that is neither "+" nor "-"
            TypeInFocus(f->EditLaengeMin1EllDMS, "4");
            // The minutes have just been made valid again, so the sign of the latitude is now the
            // only bad field.
            TypeInFocus(f->EditBreiteVZ1EllDMS, "x");
            svc().messages.Expect(platform::IDOK, "Fehler", "Falsche Eingabe !");
            f->BtnCalcGeoid->click();
            QVERIFY(IsRed(f->EditBreiteVZ1EllDMS));
            f->BitBtnCancel->click();
        }});
        // English texts of the same box
        qv()->LangEnglischClick();
        // Needs a showing of its own, because the language is changed in the main window while the
        // dialog is closed.
        OpenFromButton({[&](TFormGeoidmodellBrelmond* f) {
            ClickRow(f->ListBoxGeoidModell, 2);
            TypeInFocus(f->EditLaengeGrad1EllDMS, "--8");
            svc().messages.Expect(platform::IDOK, "Error", "Bad input !");
            f->BtnCalcGeoid->click();
            f->BitBtnCancel->click();
        }});
    }

    // ---- OK, Cancel and the height shift -------------------------------------------------------------

    void okOnNoModelIgnoresTheHeightShiftText() {
        CurrentGeoid.model = 2;
        CurrentGeoid.setHeightShift(0.5);
        OpenFromButton({[](TFormGeoidmodellBrelmond* f) {
            QCOMPARE(f->Edit_Offset->text(), QString("0.500"));
            // Not a number: with a model chosen this text would bring the error box on OK. No
            // message is expected here, so OK must not try to read it.
            TypeInFocus(f->Edit_Offset, "kein Wert");
            ClickRow(f->ListBoxGeoidModell, 0);
            QCOMPARE(f->Edit_Offset->text(), QString("kein Wert"));
            f->OK->click();
        }});
        QCOMPARE(CurrentGeoid.model, 0);
        // Neither the unreadable text nor the 0.5 stored before survives: without a model the
        // shift is exactly 0.
        QCOMPARE(CurrentGeoid.heightShift(), 0.0);
        QCOMPARE(Text(qv()->EditNameGeoidmodell), std::string("Kein Geoidmodell"));
    }

    void invalidHeightShiftStoresTheModelAndShowsTheDialogAgain() {
        CurrentGeoid.model = 2;
        CurrentGeoid.setHeightShift(0.125);
        // Three scripts for one click of the button: after each of the first two OKs the dialog
        // must come up again by itself, and the count in OpenFromButton confirms it.
        OpenFromButton({[&](TFormGeoidmodellBrelmond* f) {
                            ClickRow(f->ListBoxGeoidModell, 6);
                            TypeInFocus(f->Edit_Offset, "0.1.2");
                            svc().messages.Expect(platform::IDOK, "Fehler", "Falsche Eingabe !");
                            f->OK->click();
                            // Read while still inside the first showing: the flag falls to 0
                            // within the OK click and is back at 1 after the OK with a readable
                            // shift.
                            QCOMPARE(GeoidDialogValid, uint8_t(0));
                        },
                        [&](TFormGeoidmodellBrelmond* f) {
                            // shown again: the stored model, the old shift, the edit black
                            QCOMPARE(CurrentGeoid.model, 6);
                            QCOMPARE(f->ListBoxGeoidModell->currentRow(), 6);
                            QCOMPARE(f->Edit_Offset->text(), QString("0.125"));
                            QVERIFY(!IsRed(f->Edit_Offset));
                            // The form's backup belongs to this showing and already holds model 6,
                            // no longer the 2 from before the button was clicked.
                            QCOMPARE(f->Backup().model, 6);
                            // a text longer than the working buffer counts as invalid too
                            TypeInFocus(f->Edit_Offset, QString(128, '1'));
                            // 128 ones would be a well-formed number; it is the length alone that
                            // makes the input invalid.
                            svc().messages.Expect(platform::IDOK, "Fehler", "Falsche Eingabe !");
                            f->OK->click();
                        },
                        [](TFormGeoidmodellBrelmond* f) {
                            TypeInFocus(f->Edit_Offset, "-1,5");
                            f->OK->click();
                        }});
        QCOMPARE(CurrentGeoid.model, 6);
        // Can be compared without a tolerance because -1.5 is exact in binary.
        QCOMPARE(CurrentGeoid.heightShift(), -1.5);
        QCOMPARE(GeoidDialogValid, uint8_t(1));
        QCOMPARE(Text(qv()->GeoidOffset), std::string(" = -1.500 m"));
    }

    void cancelRestoresTheWholeRecord() {
        CopyField(CurrentGeoid.databasePath, "/alt/G10M15M.BIN");
        CurrentGeoid.model = 3;
        CurrentGeoid.setHeightShift(0.75);
        // A copy of the whole struct, taken after it has been filled, for the comparisons by
        // memcmp below.
        const GeoidSettings before = CurrentGeoid;
        const std::string longName = "/" + std::string(300, 'p');
        OpenFromButton({[&](TFormGeoidmodellBrelmond* f) {
            QVERIFY(f->SpdBtnEGG97Pfad->isEnabled());
            // choosing a database refreshes the height shift from the stored value
            TypeInFocus(f->Edit_Offset, "9.999");
            svc().fileDialogs.ExpectOpen(std::string("/neu/GCG05.BIN"));
            f->SpdBtnEGG97Pfad->click();
            // The chosen path goes into CurrentGeoid at once, while the dialog is still open. That
            // is why Cancel has to restore the record and cannot simply leave it as it is.
            QCOMPARE(GeoidDatabasePath(CurrentGeoid), std::string("/neu/GCG05.BIN"));
            QCOMPARE(f->EditPfadDatabase->text(), QString("/neu/GCG05.BIN"));
            // The typed 9.999 was never stored, so choosing a database discards it and shows the
            // stored 0.75 again.
            QCOMPARE(f->Edit_Offset->text(), QString("0.750"));
            // a cancelled file dialog keeps the path; a name the record cannot hold is refused
            svc().fileDialogs.ExpectOpen(std::nullopt);
            f->SpdBtnEGG97Pfad->click();
            QCOMPARE(GeoidDatabasePath(CurrentGeoid), std::string("/neu/GCG05.BIN"));
            svc().fileDialogs.ExpectOpen(longName);
            svc().messages.Expect(platform::IDOK, "Fehler", "zu lang");
            f->SpdBtnEGG97Pfad->click();
            QCOMPARE(GeoidDatabasePath(CurrentGeoid), std::string("/neu/GCG05.BIN"));
            ClickRow(f->ListBoxGeoidModell, 5);
            f->BitBtnCancel->click();
        }});
        // Compares every byte, including those of the path field behind its terminating zero.
        // Restoring only the visible text would fail here if a longer path had left characters
        // behind.
        QCOMPARE(std::memcmp(&CurrentGeoid, &before, sizeof before), 0);
        QCOMPARE(Text(qv()->EditNameGeoidmodell), std::string("EGG97 (fehlt)"));  // its database is not here

        // The window's close button and Escape cancel as well.
        OpenFromButton({[&](TFormGeoidmodellBrelmond* f) {
            svc().fileDialogs.ExpectOpen(std::string("/neu/GCG05.BIN"));
            f->SpdBtnEGG97Pfad->click();
            // Takes the way of the window's close button; the path changed just before makes a
            // missing restore visible.
            f->close();
        }});
        QCOMPARE(std::memcmp(&CurrentGeoid, &before, sizeof before), 0);
        OpenFromButton({[&](TFormGeoidmodellBrelmond* f) {
            svc().fileDialogs.ExpectOpen(std::string("/neu/GCG05.BIN"));
            f->SpdBtnEGG97Pfad->click();
            QTest::keyClick(f, Qt::Key_Escape);
        }});
        QCOMPARE(std::memcmp(&CurrentGeoid, &before, sizeof before), 0);
    }

    void databaseChosenForGcg05IsStored() {
        OpenFromButton({[&](TFormGeoidmodellBrelmond* f) {
            ClickRow(f->ListBoxGeoidModell, 5);
            // No such file exists, and the choice is stored all the same.
            svc().fileDialogs.ExpectOpen(std::string("/geo/GCG05.BIN"));
            f->SpdBtnEGG97Pfad->click();
            TypeInFocus(f->Edit_Offset, "0.031");
            f->OK->click();
        }});
        QCOMPARE(CurrentGeoid.model, 5);
        QCOMPARE(GeoidDatabasePath(CurrentGeoid), std::string("/geo/GCG05.BIN"));
        // 0.031 has no exact binary form, hence the small tolerance.
        QVERIFY(std::fabs(CurrentGeoid.heightShift() - 0.031) < 1e-12);
        QCOMPARE(Text(qv()->EditNameGeoidmodell), std::string("GCG05 (fehlt)"));  // no file at that path
    }

    // Regression: a stored code without a row (the height reference surface 1000, a Trimble grid not
    // found at this start) was replaced by -1 on OK, which names no model and made the next start
    // refuse the whole stored geoid record.
    void okWithoutSelectionKeepsAStoredCodeWithoutRow_data() {
        QTest::addColumn<int>("stored");
        // The list has the rows 0 to 27 in this run, so neither 1000 nor 40 can be selected in it.
        QTest::newRow("height reference surface") << 1000;
        QTest::newRow("Trimble grid not found") << 40;
    }

    void okWithoutSelectionKeepsAStoredCodeWithoutRow() {
        QFETCH(int, stored);
        CurrentGeoid.model = stored;
        CurrentGeoid.setHeightShift(0.2);
        OpenFromButton({[](TFormGeoidmodellBrelmond* f) {
            // The dialog opens with nothing selected and not with row 0, which would turn OK into
            // a choice of no model.
            QVERIFY(f->ListBoxGeoidModell->selectedItems().isEmpty());
            QCOMPARE(f->ListBoxGeoidInfo->count(), 0);
            TypeInFocus(f->Edit_Offset, "0.3");
            f->OK->click();
        }});
        // The code is kept although the same OK stores a new height shift.
        QCOMPARE(CurrentGeoid.model, stored);
        QVERIFY(std::fabs(CurrentGeoid.heightShift() - 0.3) < 1e-12);
        QVERIFY(StoredGeoidSettingsValid(CurrentGeoid));
    }

    void menuItemOpensTheDialog() {
        // Queued by hand because OpenFromButton would click the button; the count of showings is
        // therefore also reset and checked here.
        driver_->Queue([](TFormGeoidmodellBrelmond* f) {
            ClickRow(f->ListBoxGeoidModell, 13);
            f->OK->click();
        });
        driver_->shown = 0;
        // Returns only after the script has closed the dialog, like the click on the button.
        qv()->Geoidmodell->trigger();
        QCOMPARE(driver_->shown, 1);
        QCOMPARE(CurrentGeoid.model, 13);
        QCOMPARE(Text(qv()->EditNameGeoidmodell), std::string("GEOID96 (Hawaii) (fehlt)"));  // g96hw.kzq is not here
    }

    // ---- window place --------------------------------------------------------------------------------

    void windowPlaceIsStoredAndReadAtCreation() {
        OpenFromButton({[](TFormGeoidmodellBrelmond* f) {
            f->move(211, 123);
            f->OK->click();
        }});
        QVERIFY(SaveSettings());
        const auto& ints = svc().registry.integers;
        // geometry() leaves out the window frame, whereas pos() would include it; under a window
        // manager that draws frames the two differ.
        QCOMPARE(ints.at("Fenster\\Geoidmodell\\Left"), form()->geometry().x());  // the client place
        QCOMPARE(ints.at("Fenster\\Geoidmodell\\Top"), form()->geometry().y());
        QCOMPARE(ints.at("Fenster\\Geoidmodell\\Width"), form()->width());
        QCOMPARE(ints.at("Fenster\\Geoidmodell\\Height"), form()->height());

        // A form created with stored values takes Top and Left, not the size.
        svc().registry.integers["Fenster\\Geoidmodell\\Top"] = 77;
        svc().registry.integers["Fenster\\Geoidmodell\\Left"] = 66;
        // Far from the real height, so the size check below would notice a form that took it over.
        svc().registry.integers["Fenster\\Geoidmodell\\Height"] = 999;
        // Remembered because the second form takes the original's place in the global and in the
        // registered window places while it is made.
        TFormGeoidmodellBrelmond* original = form();
        {
            // The inner block destroys this form before the original is put back, so nothing is
            // left pointing to it.
            TFormGeoidmodellBrelmond second(qv());
            QCOMPARE(second.pos(), QPoint(66, 77));
            QCOMPARE(second.size(), QSize(483, 355));
        }
        // The driver and the following cases go on with the first form.
        FormGeoidmodellBrelmond = original;
        RegisterWindowPlace("Geoidmodell", original);
    }

    // ---- pictures for a look under a virtual X server (VORNEX_SCREENSHOT_DIR) ------------------------

    void screenshots() {
        const QByteArray out = qgetenv("VORNEX_SCREENSHOT_DIR");
        // Without the variable the case is skipped and not failed, so an ordinary run writes no
        // pictures.
        if (out.isEmpty()) QSKIP("VORNEX_SCREENSHOT_DIR not set");
        CurrentGeoid.model = 2;
        CurrentGeoid.setHeightShift(0.25);
        // German first, as init has set it, then English; init turns the language back before a
        // later case.
        for (int language : {0, 1}) {
            if (language == 1) qv()->LangEnglischClick();
            OpenFromButton({[&](TFormGeoidmodellBrelmond* f) {
                TypePosition(f, {"+", "8", "41", "12.25", "+", "50", "6", "30.5"});
                // Does something only if no earlier case has computed EGM96, for instance when
                // this case is run alone, and then only in the first round.
                ExpectEgm96Notices();
                f->BtnCalcGeoid->click();
                // Lets the event loop run so that pending repaints are done before the picture is
                // taken.
                QTest::qWait(200);
                QVERIFY(f->grab().save(QString::fromUtf8(out) + (language == 0 ? "/geoid-de.png" : "/geoid-en.png")));
                for (int row : {5, 27}) {  // the longest description line, a Trimble grid
                    ClickRow(f->ListBoxGeoidModell, row);
                    QTest::qWait(100);
                    QVERIFY(f->grab().save(QString::fromUtf8(out) + QString("/geoid%1-%2.png").arg(row).arg(language == 0 ? "de" : "en")));
                }
                f->BitBtnCancel->click();
            }});
        }
    }
};

// Supplies main with a QApplication and runs the slots. The moc file is included below because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestGeoidModel)
#include "test_geoid_model.moc"
