// The grid-file dialog as a user works it: opened from the main window's grid button or menu item, an
// entry clicked, the header and sub-grids read, a test point shifted, OK or Cancel, then the main
// window's grid display and its transformation. The program directory is a fresh folder whose
// GridShift holds Debian's proj-data grids and small NTv2 files written here. Header figures are
// checked against the file bytes, shifts against PROJ's hgridshift on the same file.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QtTest>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/forms/grid_datum.h"
#include "app/forms/tqv.h"
#include "app/globals.h"
#include "app/language.h"
#include "app/program.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "refdata/crs_table.h"
#include "support/proj_ref.h"
#include "support/proj_steps.h"
#include "gui_support.h"

namespace {

using guitest::TypeInFocus;

namespace fs = std::filesystem;

// This limit applies to eastings and northings on the main window, which are typed and compared in
// metres.
constexpr double kToleranceM = 0.001;
constexpr double kToleranceDeg = 1e-9;  // 0.1 mm; the dialog shows 9 decimals

// These are row numbers in the dialog's list box, where row 0 is "None". They also index
// GridListEntries and are what GridIndex holds after OK, so a change in the list's order has to be
// repeated here.
constexpr int kEntryCanada = 4;
constexpr int kEntryEngland = 5;
constexpr int kEntryFrance = 6;
constexpr int kEntryBeta2007 = 7;
constexpr int kEntryHessen = 8;
constexpr int kEntryNewZealand = 11;

using testref::ProjData;

std::string Text(const QLineEdit* e) { return e->text().toStdString(); }
double Shown(const QLineEdit* e) { return e->text().trimmed().toDouble(); }

// ---- NTv2 files, written and read here byte by byte ------------------------------------------------

struct SubGridSpec {
    // Name and parent end up in 8-byte fields, so longer texts would be cut by PutLabel.
    const char* name;
    const char* parent;
    // With longitudes positive west, the range 0..10 E is written as eLonW = -10 and wLonW = 0.
    // That keeps wLonW minus eLonW positive, which the column count in NTv2Bytes relies on.
    double sLat, nLat, eLonW, wLonW, latInc, lonInc;  // degrees, longitudes positive west as stored
    float latShift, lonShift;                          // seconds, longitude shift positive west
};

// Appends exactly 8 bytes whatever the length of the text: short texts are padded with blanks,
// long ones cut, and no terminating zero is written. The fixed width keeps the 16-byte records
// aligned.
void PutLabel(std::string& out, const char* label) {
    char b[8];
    std::memset(b, ' ', 8);
    std::memcpy(b, label, std::min<std::size_t>(8, std::strlen(label)));
    out.append(b, 8);
}
void PutText(std::string& out, const char* label, const char* text) {
    PutLabel(out, label);
    PutLabel(out, text);
}
// The value takes 4 bytes and the other 4 stay zero, so an integer record is as long as a text or
// double record and later offsets do not move.
void PutInt(std::string& out, const char* label, int32_t v) {
    PutLabel(out, label);
    char b[8] = {};
    std::memcpy(b, &v, 4);
    out.append(b, 8);
}
// The double is copied in the byte order of the machine, so the file is little-endian when the
// test runs on a little-endian host.
void PutDouble(std::string& out, const char* label, double v) {
    PutLabel(out, label);
    out.append(reinterpret_cast<const char*>(&v), 8);
}

// A little-endian NTv2 file in seconds with constant shifts in every sub-grid.
std::string NTv2Bytes(const std::vector<SubGridSpec>& grids) {
    std::string out;
    // The overview header is 11 records of 16 bytes, 176 bytes in all. ReadRawHeader finds the
    // values by their position and not by label, so the order here has to stay as it is.
    PutInt(out, "NUM_OREC", 11);
    PutInt(out, "NUM_SREC", 11);
    PutInt(out, "NUM_FILE", static_cast<int32_t>(grids.size()));
    PutText(out, "GS_TYPE", "SECONDS");
    PutText(out, "VERSION", "NTv2.0");
    PutText(out, "SYSTEM_F", "TEST_F");
    PutText(out, "SYSTEM_T", "TEST_T");
    PutDouble(out, "MAJOR_F", 6378388.0);
    PutDouble(out, "MINOR_F", 6356911.946);
    PutDouble(out, "MAJOR_T", 6378137.0);
    PutDouble(out, "MINOR_T", 6356752.314);
    for (const SubGridSpec& g : grids) {
        // Both edges carry nodes, hence the + 1, and rounding absorbs the floating-point error of
        // the division. The parent gives 10 / 1 + 1 = 11 rows and 11 columns, 121 nodes; the child
        // gives 2 / 0.5 + 1 = 5 by 5, 25 nodes.
        const int rows = static_cast<int>(std::lround((g.nLat - g.sLat) / g.latInc)) + 1;
        const int cols = static_cast<int>(std::lround((g.wLonW - g.eLonW) / g.lonInc)) + 1;
        PutText(out, "SUB_NAME", g.name);
        PutText(out, "PARENT", g.parent);
        PutText(out, "CREATED", "01012026");
        PutText(out, "UPDATED", "02012026");
        // GS_TYPE was declared as SECONDS, so limits and increments go from degrees to seconds: 40
        // degrees is stored as 144000.
        PutDouble(out, "S_LAT", g.sLat * 3600.0);
        PutDouble(out, "N_LAT", g.nLat * 3600.0);
        PutDouble(out, "E_LONG", g.eLonW * 3600.0);
        PutDouble(out, "W_LONG", g.wLonW * 3600.0);
        PutDouble(out, "LAT_INC", g.latInc * 3600.0);
        PutDouble(out, "LONG_INC", g.lonInc * 3600.0);
        PutInt(out, "GS_COUNT", rows * cols);
        // Each node is one 16-byte record of four floats: latitude shift, longitude shift and two
        // accuracies, left at zero. Since the shift is the same at all nodes, interpolation inside
        // a sub-grid must return that constant, and the expected result needs no interpolation in
        // the test.
        for (int i = 0; i < rows * cols; ++i) {
            const float r[4] = {g.latShift, g.lonShift, 0.0f, 0.0f};
            out.append(reinterpret_cast<const char*>(r), sizeof r);
        }
    }
    PutText(out, "END", "");
    return out;
}


using guitest::ReadAll;
using guitest::WriteAll;

// Header values of an NTv2 file straight from its bytes (16-byte records: 8-byte label, 8-byte value).
struct RawHeader {
    // These values are read without the program's own loader, so an error in that loader cannot
    // also slip into the expected figures.
    std::string version, systemF, systemT;
    double majorF = 0, minorF = 0, majorT = 0, minorT = 0;
    int subgrids = 0;
    struct Sub {
        std::string name, parent, created, updated;
        // The doubles and the count have no initial value; ReadRawHeader sets them all before it
        // stores the entry.
        double sLat, nLat, eLon, wLon, latInc, lonInc;  // degrees; longitudes as stored (west positive)
        int count;
    };
    std::vector<Sub> sub;
};

// The lambdas take the byte offset of a record and read its value half, which starts 8 bytes in.
// The labels are not checked and the file must be complete, so this suits the sound fixtures and
// not the shortened ENGLAND.GSB.
RawHeader ReadRawHeader(const std::string& path) {
    const std::string d = ReadAll(path);
    auto text = [&](std::size_t rec) {
        std::string s = d.substr(rec + 8, 8);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
        return s;
    };
    auto dbl = [&](std::size_t rec) {
        double v;
        // Copying the bytes avoids reading a double through a pointer that need not be aligned for
        // it.
        std::memcpy(&v, d.data() + rec + 8, 8);
        return v;
    };
    auto i32 = [&](std::size_t rec) {
        int32_t v;
        std::memcpy(&v, d.data() + rec + 8, 4);
        return static_cast<int>(v);
    };
    RawHeader h;
    // Record 2 holds the number of sub-grids. Records 0, 1 and 3 are skipped, among them the unit,
    // so the division by 3600 below assumes a file in seconds.
    h.subgrids = i32(2 * 16);
    h.version = text(4 * 16);
    h.systemF = text(5 * 16);
    h.systemT = text(6 * 16);
    h.majorF = dbl(7 * 16);
    h.minorF = dbl(8 * 16);
    h.majorT = dbl(9 * 16);
    h.minorT = dbl(10 * 16);
    // The first sub-grid begins right after the overview header, 11 * 16 = 176 bytes.
    std::size_t off = 176;
    for (int k = 0; k < h.subgrids; ++k) {
        RawHeader::Sub s;
        s.name = text(off);
        s.parent = text(off + 16);
        s.created = text(off + 32);
        s.updated = text(off + 48);
        s.sLat = dbl(off + 64) / 3600.0;
        s.nLat = dbl(off + 80) / 3600.0;
        s.eLon = dbl(off + 96) / 3600.0;
        s.wLon = dbl(off + 112) / 3600.0;
        s.latInc = dbl(off + 128) / 3600.0;
        s.lonInc = dbl(off + 144) / 3600.0;
        s.count = i32(off + 160);
        h.sub.push_back(s);
        // Steps over the sub-grid's own 11 header records and its 16-byte nodes. In the two-grid
        // fixture the parent starts at 176 and has 121 nodes, so the child starts at 176 + 176 +
        // 1936 = 2288.
        off += 176 + 16 * static_cast<std::size_t>(s.count);
    }
    return h;
}

// Formats an angle as the dialog's fields do, padded on the left to 15 characters: 48.5 becomes
// six blanks, "48.500000", a blank and the degree sign. The comparison in ExpectShows is by text,
// so the padding counts.
std::string Deg(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%15.6lf °", v);
    return buf;
}
// Semi-axes are compared as text with five decimals, for instance "6378388.00000".
std::string Fixed5(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.5lf", v);
    return buf;
}
std::string Int(int v) { return std::to_string(v); }

// A negative index from FindCrs means no such row. Throwing with the three names stops the test
// with a readable cause before CrsRow is called with that index.
const CrsRecord& Row(const char* area, const char* datum, const char* projection) {
    const int32_t i = FindCrs(area, datum, projection);
    if (i < 0) throw std::runtime_error(std::string("no system row: ") + area + " / " + datum + " / " + projection);
    return CrsRow(i);
}

using testref::TmStep;

// The multi-grid fixture: a parent over 40..50 N, 0..10 E and a nested child, under Canada's file name.
const std::vector<SubGridSpec> kTwoGrids = {
    {"PARENT1", "NONE", 40.0, 50.0, -10.0, 0.0, 1.0, 1.0, 1.0f, 2.0f},
    {"CHILD1", "PARENT1", 44.0, 46.0, -6.0, -4.0, 0.5, 0.5, 3.0f, -1.0f},
};

}  // namespace

// The slots share one running program and run in the order of their declaration, framed by
// initTestCase and cleanupTestCase. Most leave the main window without a grid, but the BeTA2007
// test leaves its grid active and the Cancel test after it starts from that state. Reordering or
// running single cases has to respect this.
class TestGridDatum : public QObject, protected guitest::ProgramFormsTest {
    Q_OBJECT

private:
    // The result is used both to place the files and as the expected text of the dialog's file
    // field, so both sides compare the same spelling of the path.
    std::string GridPath(const char* file) const {
        return platform::JoinPath(dir_.path().toStdString(), std::string("GridShift\\") + file);
    }

    // Opens the dialog by the given command and runs the steps while it is shown. The steps end it
    // by OK or Cancel; a dialog still open afterwards is cancelled, so a failed step cannot hang.
    void WithDialog(const std::function<void(TFormGridDatum&)>& steps, bool byMenu = false) {
        // The click that opens the dialog does not return until the dialog is closed. The steps
        // are therefore put on a zero timer beforehand, which fires in the dialog's own event
        // loop. A failed check inside the steps leaves only that lambda, so control comes back
        // here and the dialog is closed.
        bool shown = false;
        QTimer::singleShot(0, [&] {
            TFormGridDatum* d = FormGridDatum;
            // Being visible is not enough: the dialog must also be the active modal widget,
            // otherwise the steps are not run and the check at the end of this method fails.
            shown = d && d->isVisible() && QApplication::activeModalWidget() == d;
            if (shown) steps(*d);
            if (d && d->isVisible()) d->reject();
        });
        // The menu item and the button have to lead to the same dialog; the flag lets a test take
        // either way.
        if (byMenu)
            qv()->GridShift->trigger();
        else
            qv()->btnGridDatumshift->click();
        QVERIFY2(shown, "the grid dialog was not shown modally");
    }

    // A click on the entry, as the user does it.
    static void ClickEntry(TFormGridDatum& d, int entry) {
        // visualItemRect gives viewport coordinates, and a row scrolled out of sight has its
        // rectangle outside the viewport. Scrolling first makes sure the click lands on the entry.
        QListWidget* l = d.ListBoxGridTrans;
        QListWidgetItem* item = l->item(entry);
        QVERIFY(item);
        l->scrollToItem(item);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(item).center());
    }

    // Regression: after a failed load the list's highlight stayed on the clicked entry (the view
    // selected it after the fallback had moved the list to "None"), so the dialog showed a grid as
    // chosen while OK took none.
    static void ExpectNoneHighlighted(TFormGridDatum& d) {
        // Changes of the selection that are still queued have to run first, or the check would see
        // the state before the view has settled.
        QCoreApplication::processEvents();
        const QList<QListWidgetItem*> selected = d.ListBoxGridTrans->selectedItems();
        // The selection is checked apart from currentRow, because a list can have row 0 as its
        // current row while another row is highlighted.
        QCOMPARE(selected.size(), 1);
        QCOMPARE(d.ListBoxGridTrans->row(selected.front()), 0);
    }

    static void ExpectEmptyFields(TFormGridDatum& d) {
        // The list takes samples from each group of fields: file, systems, version, sub-grid data
        // and the results of the test point. Parent, dates and the input fields are not looked at.
        for (QLineEdit* e : {d.EditGridFile, d.EditSystem1, d.EditSystem1A, d.EditSystem2B, d.EditVersion,
                             d.EditSubgrids, d.EditSubgitter, d.EditNameSubgitter, d.EditSLAT, d.EditELON,
                             d.EditNumGridpoints, d.EditBreite2, d.EditLaenge2})
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName() + ": " + e->text()));
    }

    // The header and sub-grid k (0-based) of the file as the dialog must show them.
    static void ExpectShows(TFormGridDatum& d, const RawHeader& h, int k) {
        // k counts from 0 and must be below h.subgrids, since it indexes h.sub directly.
        QCOMPARE(Text(d.EditSubgrids), Int(h.subgrids));
        // the 8 characters of the file, blanks included
        QCOMPARE(d.EditVersion->text().trimmed().toStdString(), h.version);
        QCOMPARE(d.EditSystem1->text().trimmed().toStdString(), h.systemF);
        QCOMPARE(d.EditSystem2->text().trimmed().toStdString(), h.systemT);
        // The comparisons above ignore blanks at the ends, so the length is checked separately: an
        // 8-byte field must not run on into the next record.
        QVERIFY(d.EditVersion->text().size() <= 8);
        QCOMPARE(Text(d.EditSystem1A), Fixed5(h.majorF));
        QCOMPARE(Text(d.EditSystem1B), Fixed5(h.minorF));
        QCOMPARE(Text(d.EditSystem2A), Fixed5(h.majorT));
        QCOMPARE(Text(d.EditSystem2B), Fixed5(h.minorT));
        const RawHeader::Sub& s = h.sub[k];
        // The dialog counts sub-grids from 1, the vector from 0.
        QCOMPARE(Text(d.EditSubgitter), Int(k + 1));
        QCOMPARE(d.EditNameSubgitter->text().trimmed().toStdString(), s.name);
        QCOMPARE(d.EditParent->text().trimmed().toStdString(), s.parent);
        QCOMPARE(d.EditCreated->text().trimmed().toStdString(), s.created);
        QCOMPARE(d.EditUpdated->text().trimmed().toStdString(), s.updated);
        QCOMPARE(Text(d.EditSLAT), Deg(s.sLat));
        QCOMPARE(Text(d.EditNLAT), Deg(s.nLat));
        QCOMPARE(Text(d.EditLatInc), Deg(s.latInc));
        // east positive on the screen
        QCOMPARE(Text(d.EditELON), Deg(-s.eLon + 0.0));
        // Negating a stored 0.0 gives -0.0, which would print as "-0.000000". Adding 0.0 turns it
        // into plain zero, so the Greenwich edge reads "0.000000"; a stored -10 simply becomes 10.
        QCOMPARE(Text(d.EditWLON), Deg(-s.wLon + 0.0));
        QCOMPARE(Text(d.EditLonInc), Deg(s.lonInc));
        QCOMPARE(Text(d.EditNumGridpoints), Int(s.count));
    }

    // Index, active grid object, file name and display field are separate pieces of state that
    // must agree. GridKeine is the object standing for no grid, so ActiveGrid is compared with its
    // address and not with null.
    void ExpectMainWindowWithoutGrid() {
        QCOMPARE(qv()->GridIndex, 0);
        QCOMPARE(qv()->ActiveGrid, static_cast<CGridTrans*>(&qv()->GridKeine));
        QVERIFY(qv()->GridFile.empty());
        QCOMPARE(qv()->EditGridDatumshift->text(), QString("None"));
    }

    // Labels and buttons whose text does not fit their width.
    static QStringList ClippedTexts(QWidget* form) {
        QStringList clipped;
        // Widgets of other kinds, and labels that wrap their text, keep an empty text and a room
        // of 0. Their needed width is then 0 as well, which is not greater, so they are not
        // reported.
        for (QWidget* w : form->findChildren<QWidget*>()) {
            QString text;
            int room = 0;
            if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap()) {
                text = l->text();
                room = l->contentsRect().width();
            } else if (auto* b = qobject_cast<QPushButton*>(w)) {
                text = b->text();
                // A few pixels are taken off for the button's frame, and more for a group box
                // title below, as the text cannot use the full width.
                room = b->width() - 6;
            } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
                text = g->title();
                room = g->width() - 16;
            }
            // The ampersand marks the shortcut key and is not drawn, so it must not count. remove
            // changes the text in place, which is why the message shows it without the mark.
            const int need = w->fontMetrics().horizontalAdvance(text.remove('&').trimmed());
            if (need > room) clipped << QString("%1 \"%2\" (%3 > %4 px)").arg(w->objectName(), text).arg(need).arg(room);
        }
        return clipped;
    }

    // A look at the dialog with a file and a test point shown: with VORNEX_SCREENSHOT_DIR set, the
    // picture is saved there.
    void SaveScreenshot(TFormGridDatum& d, const char* file) {
        // Without the variable this does nothing, so a normal run skips it. With it, the France
        // entry and a test point stay in the dialog, and the callers cancel right afterwards.
        const QByteArray shots = qgetenv("VORNEX_SCREENSHOT_DIR");
        if (shots.isEmpty()) return;
        ClickEntry(d, kEntryFrance);
        TypeInFocus(d.EditBreite, "48.85");
        TypeInFocus(d.EditLaenge, "2.35");
        d.BtnCalc->click();
        // Gives the event loop time to paint the new values before the picture is taken.
        QTest::qWait(100);
        QVERIFY(d.grab().save(QString::fromLocal8Bit(shots) + "/" + file));
    }

    void ChooseFromList(QComboBox* box, const char* text) {
        // The texts are given in code page 1252, as in the system table, while the box holds
        // Unicode. A missing entry stops here with its name instead of setting index -1.
        const int i = box->findText(QString::fromStdString(platform::Cp1252ToUtf8(text)));
        QVERIFY2(i >= 0, text);
        box->setCurrentIndex(i);
        // Qt sends textActivated only for a choice by the user, not for setCurrentIndex. It is
        // sent by hand so that the form reacts as it would to a real selection.
        emit box->textActivated(box->itemText(i));
    }

private slots:
    void initTestCase() {
        // The folder is filled before the program is created in it. Some listed files, such as
        // HeTa2010.gsb, are left out on purpose, because the tests of missing files depend on
        // their absence.
        QVERIFY(dir_.isValid());
        const std::string grids = platform::JoinPath(dir_.path().toStdString(), "GridShift");
        fs::create_directories(grids);
        for (const char* f : {"BETA2007.gsb", "ntf_r93.gsb", "nzgd2kgrid0005.gsb", "CHENYX06a.gsb"})
            fs::copy_file(ProjData(f), GridPath(f));
        // Canada's file name makes the program load this small file through its normal list entry,
        // so sub-grid limits and shifts are known exactly.
        WriteAll(GridPath("NTV2_0.GSB"), NTv2Bytes(kTwoGrids));
        // A damaged file: a sound overview header, then nothing of its sub-grid.
        WriteAll(GridPath("ENGLAND.GSB"), NTv2Bytes(kTwoGrids).substr(0, 176 + 40));

        QVERIFY(guitest::UseProgramDir(dir_.path()));
        CreateProgram();
        CompleteMainForm(*qv());
        qv()->LangGermanClick();
        qv()->show();
        QVERIFY(QTest::qWaitForWindowExposed(qv()));
        QVERIFY(FormGridDatum);
        // Both sides are made canonical because a temporary folder may be reached through a
        // symbolic link, and the plain texts would then differ.
        QCOMPARE(fs::canonical(platform::ProgramDir), fs::canonical(dir_.path().toStdString()));
        // Messages recorded during the start are dropped so that they are not counted for the
        // first test.
        svc().messages.Clear();
    }

    void cleanupTestCase() { EndProgram(); }

    // Runs before each test. The expected messages are in German unless a test switches the
    // language itself, so German is set again here, which also undoes the switch of a test that
    // ended early.
    void init() {
        qv()->LangGermanClick();
        qv()->CheckBoxUser7Para->setChecked(false);
        // no result on screen from an earlier case: a new grid would compute it again
        qv()->ButtonNeuClick(qv()->ButtonNeu1GK);
        svc().messages.Clear();
    }

    void cleanup() { guitest::ExpectNoUnexpected(svc()); }

    // Runs first: nothing has been loaded since the start.
    void freshDialogStandsAtNoneAndShiftsNothing() {
        ExpectMainWindowWithoutGrid();
        // The answer has to be queued before the dialog opens, because the box is raised from
        // within the steps. The last argument may be just a part of the message.
        svc().messages.Expect(platform::IDOK, "Fehler", "Punkt außerhalb des Gitters!");
        WithDialog([&](TFormGridDatum& d) {
            QCOMPARE(d.ListBoxGridTrans->count(), 18);
            QCOMPARE(d.ListBoxGridTrans->currentRow(), 0);
            QCOMPARE(d.ListBoxGridTrans->item(0)->text(), QString("None"));
            // The blank at the end belongs to the entry's text and has to stay in the comparison.
            QCOMPARE(d.ListBoxGridTrans->item(9)->text(),
                     QString("Germany Hochsauerlandkreis (DHDN90 <-> ETRS89) "));
            ExpectEmptyFields(d);
            d.ButtonNextGrid->click();  // no sub-grid: nothing
            QVERIFY(d.EditSubgitter->text().isEmpty());
            // Both inputs are valid numbers, so the message and the "n/a" results come from the
            // lack of a grid and not from bad input.
            TypeInFocus(d.EditBreite, "50.0");
            TypeInFocus(d.EditLaenge, "8.0");
            d.BtnCalc->click();
            QCOMPARE(d.EditBreite2->text(), QString("n/a"));
            QCOMPARE(d.EditLaenge2->text(), QString("n/a"));
            d.OK->click();
        });
        ExpectMainWindowWithoutGrid();
    }

    // ---- header and sub-grids ------------------------------------------------------------------

    void franceShowsHeaderAndSubGrid() {
        const RawHeader h = ReadRawHeader(GridPath("ntf_r93.gsb"));
        WithDialog([&](TFormGridDatum& d) {
            ClickEntry(d, kEntryFrance);
            QCOMPARE(d.ListBoxGridTrans->currentRow(), kEntryFrance);
            QCOMPARE(Text(d.EditGridFile), GridPath("ntf_r93.gsb"));
            QCOMPARE(d.EditGridFile->toolTip().toStdString(), GridPath("ntf_r93.gsb"));
            ExpectShows(d, h, 0);
            // one sub-grid: "->" comes back to it
            d.ButtonNextGrid->click();
            ExpectShows(d, h, 0);
            d.BitBtnCancel->click();
        });
        // The dialog had loaded the file, but Cancel must not hand it to the main window.
        ExpectMainWindowWithoutGrid();
    }

    void nextSubGridStepsAndWrapsToTheFirst() {
        const RawHeader h = ReadRawHeader(GridPath("NTV2_0.GSB"));
        QCOMPARE(h.subgrids, 2);
        WithDialog([&](TFormGridDatum& d) {
            ClickEntry(d, kEntryCanada);
            ExpectShows(d, h, 0);
            QCOMPARE(Text(d.EditWLON), Deg(0.0));  // the Greenwich edge without a minus sign
            d.ButtonNextGrid->click();
            ExpectShows(d, h, 1);
            d.ButtonNextGrid->click();
            ExpectShows(d, h, 0);
            d.BitBtnCancel->click();
        });
    }

    // ---- test computation ------------------------------------------------------------------------

    void testPointAgainstPROJ() {
        // hgridshift works in radians, so the degrees are converted before and after it. Longitude
        // comes first, which is why Fwd below takes lon, lat and returns longitude in r[0] and
        // latitude in r[1].
        testref::ProjOp ref("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=hgridshift "
                            "+grids=" + GridPath("ntf_r93.gsb") + " +step +proj=unitconvert +xy_in=rad +xy_out=deg");
        struct Case {
            const char* name;
            const char* lat;
            const char* lon;
            double latDeg, lonDeg;
        } cases[] = {
            {"Paris, decimal comma", "48,85", "2,35", 48.85, 2.35},
            {"Brittany, blanks", " 48.1 ", "-4.2", 48.1, -4.2},
            {"Alsace", "48.5", "7.7", 48.5, 7.7},
        };
        WithDialog([&](TFormGridDatum& d) {
            ClickEntry(d, kEntryFrance);
            for (const Case& c : cases) {
                // The typed texts differ in form from the numbers given to PROJ: a decimal comma
                // and surrounding blanks must be read as the same values.
                TypeInFocus(d.EditBreite, QString::fromUtf8(c.lat));
                TypeInFocus(d.EditLaenge, QString::fromUtf8(c.lon));
                d.BtnCalc->click();
                const auto r = ref.Fwd(c.lonDeg, c.latDeg);
                QVERIFY2(std::fabs(Shown(d.EditBreite2) - r[1]) < kToleranceDeg,
                         qPrintable(QString(c.name) + ": " + d.EditBreite2->text()));
                QVERIFY2(std::fabs(Shown(d.EditLaenge2) - r[0]) < kToleranceDeg,
                         qPrintable(QString(c.name) + ": " + d.EditLaenge2->text()));
                // Nine digits after the point are needed for the tolerance to mean anything:
                // rounding to them costs up to 0.5e-9 degrees, half of kToleranceDeg.
                QCOMPARE(d.EditBreite2->text().section('.', 1).size(), 9);
            }
            d.BitBtnCancel->click();
        });
    }

    void testPointAdmittedOnlyInsideTheShownSubGrid() {
        // Parent 40..50 N, 0..10 E, shifts +1" north and 2" west. The northern and eastern edges are
        // outside, the southern and western edges inside.
        struct Case {
            const char* name;
            const char* lat;
            const char* lon;
            bool inside;
        } cases[] = {
            {"southwest corner", "40", "0", true},
            {"just below the northern edge", "49.999", "2", true},
            {"northern edge", "50", "2", false},
            {"eastern edge", "42", "10", false},
            {"west of the grid", "42", "-0.001", false},
            {"empty input is 0.0", "", "", false},
        };
        WithDialog([&](TFormGridDatum& d) {
            ClickEntry(d, kEntryCanada);
            for (const Case& c : cases) {
                // An answer is queued only for points that must be refused. The check for zero
                // pending answers at the end of each round then proves that the message came up in
                // that round.
                if (!c.inside) svc().messages.Expect(platform::IDOK, "Fehler", "Punkt außerhalb des Gitters!");
                TypeInFocus(d.EditBreite, c.lat);
                TypeInFocus(d.EditLaenge, c.lon);
                d.BtnCalc->click();
                if (c.inside) {
                    const double lat = QString(c.lat).toDouble(), lon = QString(c.lon).toDouble();
                    // One second is 1/3600 degree: the southwest corner at latitude 40 must give
                    // 40.000277778.
                    QVERIFY2(std::fabs(Shown(d.EditBreite2) - (lat + 1.0 / 3600.0)) < kToleranceDeg, c.name);
                    // The file's longitude shift of 2 seconds counts west, so it is subtracted
                    // from an east longitude: 0 becomes -0.000555556.
                    QVERIFY2(std::fabs(Shown(d.EditLaenge2) - (lon - 2.0 / 3600.0)) < kToleranceDeg, c.name);
                } else {
                    QVERIFY2(d.EditBreite2->text() == "n/a" && d.EditLaenge2->text() == "n/a", c.name);
                }
                QCOMPARE(svc().messages.Pending(), std::size_t{0});
            }
            // Only the child is admitted while it is shown; a shift there keeps the child on show.
            d.ButtonNextGrid->click();
            QCOMPARE(d.EditSubgitter->text(), QString("2"));
            // The point 42 N, 2 E lies in the parent but not in the child, which covers 44..46 N
            // and 4..6 E. It must be refused while the child is shown.
            svc().messages.Expect(platform::IDOK, "Fehler", "Punkt außerhalb des Gitters!");
            TypeInFocus(d.EditBreite, "42");
            TypeInFocus(d.EditLaenge, "2");
            d.BtnCalc->click();
            TypeInFocus(d.EditBreite, "45");
            TypeInFocus(d.EditLaenge, "5");
            d.BtnCalc->click();
            // These are the child's shifts, not the parent's: 3 seconds north give 45.000833333,
            // and -1 second west is 1 second east, giving 5.000277778.
            QVERIFY(std::fabs(Shown(d.EditBreite2) - (45.0 + 3.0 / 3600.0)) < kToleranceDeg);
            QVERIFY(std::fabs(Shown(d.EditLaenge2) - (5.0 + 1.0 / 3600.0)) < kToleranceDeg);
            // Going on from sub-grid 2 wraps to 1. Had the computation moved the display to the
            // parent, this click would lead to 2 instead.
            d.ButtonNextGrid->click();
            QCOMPARE(d.EditSubgitter->text(), QString("1"));
            d.BitBtnCancel->click();
        });
    }

    void badTestInputIsMarkedRed() {
        WithDialog([&](TFormGridDatum& d) {
            // focus changes need the dialog to be the active window
            QApplication::setActiveWindow(&d);
            QVERIFY(QTest::qWaitForWindowActive(&d));
            ClickEntry(d, kEntryFrance);
            for (QLineEdit* bad : {d.EditBreite, d.EditLaenge}) {
                // Both fields get a valid number first, so in each round just the field under test
                // is wrong.
                TypeInFocus(d.EditBreite, "48.5");
                TypeInFocus(d.EditLaenge, "2.5");
                TypeInFocus(bad, "4x8");
                // Clearing the result makes the later check for an empty field meaningful, because
                // a computation or a refused point would write something into it.
                d.EditBreite2->clear();
                svc().messages.Expect(platform::IDOK, "Fehler", "Bitte Eingabefehler korrigieren");
                d.BtnCalc->click();
                QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Error);
                QCOMPARE(bad->palette().color(QPalette::Text), QColor(255, 0, 0));
                QVERIFY(d.EditBreite2->text().isEmpty());  // nothing computed
                // entering the field again turns it black
                d.BtnCalc->setFocus();
                // The focus was moved to the button first, since setFocus on a field that already
                // has it causes no focus event and the colour would stay red.
                bad->setFocus();
                QCOMPARE(bad->palette().color(QPalette::Text), QColor(0, 0, 0));
            }
            d.BitBtnCancel->click();
        });
    }

    // ---- missing and damaged files ---------------------------------------------------------------

    void missingTestedFileShowsItsHintAndFallsBackToNone() {
        svc().messages.Expect(platform::IDOK, "Info", "\"HeTa2010.gsb\"");
        WithDialog([&](TFormGridDatum& d) {
            ClickEntry(d, kEntryHessen);
            const platform::testing::ShownMessage& m = svc().messages.Shown().back();
            QCOMPARE(m.icon, platform::Icon::None);
            QCOMPARE(m.buttons, platform::Buttons::Ok);
            QCOMPARE(m.text, GridDownloadHint(kEntryHessen, 0));
            // rfind with start position 0 matches only at the very beginning, so this tests that
            // the text starts with the phrase.
            QVERIFY(m.text.rfind("Bitte Datei \"HeTa2010.gsb\" von URL ", 0) == 0);
            QVERIFY(m.text.find(" kostenfrei downloaden.\nDann Datei in folgenden Ordner kopieren: "
                                "\"..\\Brelmond\\GridShift\".") != std::string::npos);
            QCOMPARE(d.ListBoxGridTrans->currentRow(), 0);
            ExpectNoneHighlighted(d);
            ExpectEmptyFields(d);
            // OK directly after the failed load must behave like a choice of "None"; the entry
            // that was clicked must leave no trace in the main window.
            d.OK->click();
        });
        ExpectMainWindowWithoutGrid();
    }

    // The hints name the pages where the agencies publish the files, in both languages.
    void downloadHintsInBothLanguages() {
        const std::string folder = "\"..\\Brelmond\\GridShift\".";
        struct Hint {
            int entry;
            const char* file;
            const char* url;
        } const hints[] = {
            {3, "AT_GIS_GRID.gsb", "https://bev.gv.at/Services/Produkte/Grundlagenvermessung/GIS-Grid.html"},
            {8, "HeTa2010.gsb", "https://www.gds.hessen.de"},
            {9, "HSK_NTv2.gsb",
             "http://www.hochsauerlandkreis.de/buergerservice/bauen_wohnen_kataster/geo_service/117180100000056445.php"},
            {10, "SAETA2010.gsb", "https://www.landesvermessung.sachsen.de"},
        };
        for (const Hint& h : hints) {
            const std::string file = std::string("\"") + h.file + "\"";
            QCOMPARE(GridDownloadHint(h.entry, 1), "Please download database " + file + " from URL " + h.url +
                                                       ".\nThen copy file to folder " + folder);
            QCOMPARE(GridDownloadHint(h.entry, 0), "Bitte Datei " + file + " von URL " + h.url +
                                                       " kostenfrei downloaden.\nDann Datei in folgenden Ordner kopieren: " +
                                                       folder);
        }
        // The BeTA2007 hint is worded differently, with several files and an extra step to unzip
        // them, so it is checked apart from the table above.
        const std::string beta = "http://crs.bkg.bund.de/crseu/crs/descrtrans/eu-descrtrans.php?crs_id="
                                 "REVfREhETiAvIEdLXzM=&op_id=REVfREhETiAoQmVUQSwgMjAwNykgdG8gRVRSUzg5&tr_one=0";
        QCOMPARE(GridDownloadHint(kEntryBeta2007, 1),
                 "Please download NTV2-database from URL " + beta + ".\nThen unzip and copy files to folder " + folder);
        QCOMPARE(GridDownloadHint(kEntryBeta2007, 0),
                 "Bitte NTV2-Dateien von URL " + beta +
                     " kostenfrei downloaden.\nDann Datei entzippen und in folgenden Ordner kopieren: " + folder);
        // A hint exists exactly for the entries flagged as tested. A new tested entry without a
        // hint, or a hint for an untested one, fails here.
        for (int entry = 0; entry < static_cast<int>(GridListEntries().size()); ++entry)
            QCOMPARE(GridDownloadHint(entry, 0).empty(), !GridListEntries()[entry].tested);
    }

    void missingOrDamagedUntestedFileFallsBackSilently() {
        WithDialog([&](TFormGridDatum& d) {
            // Entry 1 has no file in the folder. England's file is 216 bytes long: the complete
            // 176-byte overview header and 40 bytes of the first sub-grid header, so its fault
            // shows only after a good start. Neither may raise a message, and none is announced.
            for (int entry : {1, kEntryEngland}) {  // missing, damaged
                ClickEntry(d, entry);
                QCOMPARE(d.ListBoxGridTrans->currentRow(), 0);
                ExpectNoneHighlighted(d);
                ExpectEmptyFields(d);
            }
            // The arrow keys reach the same entries: the list stands at "None" again after each.
            d.ListBoxGridTrans->setFocus();
            // From row 0 the key moves to entry 1, whose file is missing, so the list has to fall
            // back while the key press is still being handled.
            QTest::keyClick(d.ListBoxGridTrans, Qt::Key_Down);
            QCOMPARE(d.ListBoxGridTrans->currentRow(), 0);
            ExpectNoneHighlighted(d);
            d.OK->click();
        });
        ExpectMainWindowWithoutGrid();
    }

    void englishHintAfterTheSwitch() {
        qv()->LangEnglischClick();
        // The English wording is part of the expected text, so a German hint would not match.
        svc().messages.Expect(platform::IDOK, "Info", "Please download database \"HeTa2010.gsb\"");
        WithDialog([&](TFormGridDatum& d) {
            ClickEntry(d, kEntryHessen);
            d.BitBtnCancel->click();
        });
    }

    // ---- OK, Cancel and the main window ----------------------------------------------------------

    void beta2007ChosenByOkTransformsGkToUtmLikePROJ() {
        WithDialog([&](TFormGridDatum& d) {
            ClickEntry(d, kEntryBeta2007);
            QCOMPARE(d.EditSystem1->text().trimmed(), QString("DHDN90"));
            d.OK->click();
        });
        // OK copies the dialog's choice into several places of the main window, and they are
        // checked one by one: index, path, active grid object, loaded state and the name on
        // display. The next test builds on this state.
        QCOMPARE(qv()->GridIndex, kEntryBeta2007);
        QCOMPARE(qv()->GridFile, GridPath("BETA2007.gsb"));
        QCOMPARE(qv()->ActiveGrid, static_cast<CGridTrans*>(&qv()->GridNTv2));
        QVERIFY(qv()->GridNTv2.loaded);
        QCOMPARE(qv()->GridNTv2.listName, std::string("Germany BeTA2007 (DHDN <--> ETRS89)"));
        QCOMPARE(qv()->EditGridDatumshift->text(), QString("Germany BeTA2007 (DHDN <--> ETRS89)"));
        // With a grid active, the datum parameters give way: the name says so and the label of the
        // X parameter is hidden.
        QCOMPARE(qv()->EditNamePara->text(), QString("None (Grid-Shift)"));
        QVERIFY(qv()->LabelXPara->isHidden());

        // DHDN Gauss-Krueger zone 3 to ETRS89 UTM 32N through the chosen grid.
        ChooseFromList(qv()->ComboArea1, "Germany");
        ChooseFromList(qv()->ComboGeoDatum1, "DHDN (Bessel 1841)");
        ChooseFromList(qv()->ComboProjection1, "GK Zone 3 (CM 9E)");
        ChooseFromList(qv()->ComboArea2, "Germany");
        ChooseFromList(qv()->ComboGeoDatum2, "ETRS89 (GRS 80)");
        ChooseFromList(qv()->ComboProjection2, "UTM Zone 32N");
        qv()->RdBtn1GK->click();
        qv()->RdBtn2GK->click();
        // The same texts that were chosen in the boxes pick the table rows, so PROJ gets the
        // projection constants of the systems the program uses.
        const CrsRecord& s = Row("Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
        const CrsRecord& t = Row("Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
        // The reference goes from Gauss-Krueger to geographic coordinates, through the grid shift,
        // then to UTM. It reads the original BETA2007.gsb, of which initTestCase gave the program
        // a copy, so both work on the same data.
        testref::ProjOp ref("+proj=pipeline +step +inv" + TmStep(s) + " +step +proj=hgridshift +grids=" +
                            ProjData("BETA2007.gsb") + " +step" + TmStep(t));
        struct Case {
            // The leading 3 of the easting is the zone number and 500000 the false easting.
            // 3512345.678 therefore lies 12345.678 m east of the 9 degree meridian, 3475000.25
            // lies 24999.75 m west of it and 3640000 is 140 km east.
            double east, north;
        } cases[] = {{3512345.678, 5712345.678}, {3475000.25, 5380000.5}, {3640000.0, 6000000.0}};
        for (const Case& c : cases) {
            // Starts each case with the program's own "new" button, as a user would, so no values
            // of the case before stay behind.
            qv()->ButtonNeu1GK->click();
            for (auto [edit, text] : {std::pair{qv()->EditRechts1GK, QString::number(c.east, 'f', 3)},
                                      std::pair{qv()->EditHoch1GK, QString::number(c.north, 'f', 3)},
                                      std::pair{qv()->EditName1GK, QString("Grid")},
                                      std::pair{qv()->EditHoehe1GK, QString("123.456")}}) {
                // The field's content is removed first, since key clicks would otherwise add to
                // what is already there.
                edit->selectAll();
                edit->del();
                QTest::keyClicks(edit, text);
            }
            qv()->SpdBtn1To2->click();
            const auto r = ref.Fwd(c.east, c.north, 123.456);
            QVERIFY2(std::fabs(Shown(qv()->EditRechts2GK) - r[0]) < kToleranceM,
                     qPrintable(qv()->EditRechts2GK->text() + " vs " + QString::number(r[0], 'f', 4)));
            QVERIFY2(std::fabs(Shown(qv()->EditHoch2GK) - r[1]) < kToleranceM,
                     qPrintable(qv()->EditHoch2GK->text() + " vs " + QString::number(r[1], 'f', 4)));
            QCOMPARE(qv()->EditName2GK->text(), QString("Grid"));
        }
    }

    void cancelKeepsTheMainWindowsGridAndReopensAtItsEntry() {
        // This state comes from the test before; without it the reopening below would stand at
        // "None".
        QCOMPARE(qv()->GridIndex, kEntryBeta2007);
        WithDialog(
            [&](TFormGridDatum& d) {
                QCOMPARE(d.ListBoxGridTrans->currentRow(), kEntryBeta2007);
                QCOMPARE(d.EditSystem1->text().trimmed(), QString("DHDN90"));  // read again at the opening
                // Loads another file in the dialog only. The checks after Cancel show that the
                // main window's grid still holds the BeTA2007 file, so the dialog must not load
                // into the main window's object.
                ClickEntry(d, kEntryFrance);
                d.BitBtnCancel->click();
            },
            true);
        QCOMPARE(qv()->GridIndex, kEntryBeta2007);
        QCOMPARE(qv()->ActiveGrid, static_cast<CGridTrans*>(&qv()->GridNTv2));
        QCOMPARE(qv()->GridNTv2.filePath, GridPath("BETA2007.gsb"));
        QCOMPARE(qv()->EditGridDatumshift->text(), QString("Germany BeTA2007 (DHDN <--> ETRS89)"));
        WithDialog([&](TFormGridDatum& d) {
            QCOMPARE(d.ListBoxGridTrans->currentRow(), kEntryBeta2007);
            // None chosen: the dialog's grid stays loaded, so "->" and the test still work on it.
            ClickEntry(d, 0);
            ExpectEmptyFields(d);
            d.ButtonNextGrid->click();
            QCOMPARE(d.EditSubgitter->text(), QString("1"));
            TypeInFocus(d.EditBreite, "52.5");
            TypeInFocus(d.EditLaenge, "13.4");
            d.BtnCalc->click();
            QVERIFY(d.EditBreite2->text() != "n/a" && !d.EditBreite2->text().isEmpty());
            d.OK->click();
        });
        // What counts for OK is the chosen entry and not the grid still loaded in the dialog: with
        // "None" selected the main window gives up its grid.
        ExpectMainWindowWithoutGrid();
        QCOMPARE(qv()->LabelXPara->isHidden(), false);
    }

    void automaticParametersFollowOnlyWithoutUserParameters() {
        // The hook is replaced by a counter and put back at the end, because the later tests use
        // the same main form.
        const std::function<void()> saved = qv()->SetAutomatic7P;
        int calls = 0;
        qv()->SetAutomatic7P = [&] { ++calls; };
        for (bool user : {false, true}) {
            qv()->CheckBoxUser7Para->setChecked(user);
            // The counter is reset after the box is set, so a call caused by the toggle itself is
            // not counted.
            calls = 0;
            WithDialog([&](TFormGridDatum& d) { d.BitBtnCancel->click(); });
            // Closing the dialog asks for the automatic parameters once, even on Cancel, but
            // leaves them alone when the user has entered his own.
            QCOMPARE(calls, user ? 0 : 1);
        }
        qv()->CheckBoxUser7Para->setChecked(false);
        qv()->SetAutomatic7P = saved;
    }

    void gridFileGoneSinceOkGivesNoGrid() {
        WithDialog([&](TFormGridDatum& d) {
            ClickEntry(d, kEntryNewZealand);
            d.OK->click();
        });
        QCOMPARE(qv()->GridIndex, kEntryNewZealand);
        const std::string path = GridPath("nzgd2kgrid0005.gsb");
        // Moves the file away after it was accepted. The dialog reads the file again when it
        // opens, so it must now stand at "None", and OK must then clear the main window's grid.
        fs::rename(path, path + ".away");
        WithDialog([&](TFormGridDatum& d) {
            QCOMPARE(d.ListBoxGridTrans->currentRow(), 0);
            ExpectEmptyFields(d);
            d.OK->click();
        });
        // The file is put back before the last checks, so a failure in them does not take it from
        // the tests that follow.
        fs::rename(path + ".away", path);
        ExpectMainWindowWithoutGrid();
    }

    // ---- texts --------------------------------------------------------------------------------------

    void textsOfBothLanguagesAtEachOpening() {
        // Each row of the text table must name an object that exists in the dialog and a property
        // that object has. A renamed widget is found here rather than by a text that stays
        // untranslated.
        for (const texts::TextRow& row : GridDatumTexts()) {
            QObject* target = texts::FindTextTarget(FormGridDatum, row.object);
            QVERIFY2(target, row.object);
            QVERIFY2(texts::TextTargetFits(target, row.prop), row.object);
        }
        WithDialog([&](TFormGridDatum& d) {
            QCOMPARE(d.windowTitle(), QString::fromUtf8("BRELMOND: Gittergestützte Transformation"));
            QCOMPARE(d.LabelA->text(), QString("Grosse Halbachse"));
            QCOMPARE(d.LabelLaenge->text(), QString::fromUtf8("Laenge [°]"));
            QCOMPARE(d.BtnCalc->text(), QString("Rechne !"));
            QCOMPARE(d.GroupGridTrans->title(), QString::fromUtf8("Gittergestützte Transformation"));
            // The same labels differ in length between the languages, so the fit is checked once
            // for German and once for English.
            const QStringList clipped = ClippedTexts(&d);
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
            SaveScreenshot(d, "griddialog-de.png");
            d.BitBtnCancel->click();
        });
        // A switch alone leaves the dialog's texts; the next opening takes the new language.
        qv()->LangEnglischClick();
        // The form object lives on between openings, so its label can be read while the dialog is
        // closed.
        QCOMPARE(FormGridDatum->LabelA->text(), QString("Grosse Halbachse"));
        WithDialog([&](TFormGridDatum& d) {
            QCOMPARE(d.windowTitle(), QString("BRELMOND: Grid transformation"));
            QCOMPARE(d.LabelA->text(), QString("Major semi-axis"));
            QCOMPARE(d.LabelBreite->text(), QString::fromUtf8("Lat. [°]"));
            QCOMPARE(d.LabelTestrechnung->text(), QString("Quick test:"));
            QCOMPARE(d.BtnCalc->text(), QString("Calc !"));
            QCOMPARE(d.BitBtnCancel->text(), QString("Cancel"));
            const QStringList clipped = ClippedTexts(&d);
            QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(", ")));
            SaveScreenshot(d, "griddialog-en.png");
            d.BitBtnCancel->click();
        });
        // Going back to German shows that the texts are set at each opening and not just at the
        // first one.
        qv()->LangGermanClick();
        WithDialog([&](TFormGridDatum& d) {
            QCOMPARE(d.LabelA->text(), QString("Grosse Halbachse"));
            QCOMPARE(d.BitBtnCancel->text(), QString("Abbrechen"));
            d.BitBtnCancel->click();
        });
    }
};

QTEST_MAIN(TestGridDatum)
#include "test_grid_datum.moc"
