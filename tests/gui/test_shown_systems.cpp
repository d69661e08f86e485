// The systems on show are the ones chosen, and the result on show belongs to them: a text the program
// sets in a list is no choice of the user when the list is left; a target area picked from its list
// computes the shown point again at once (against PROJ, to 1 mm) and only once; Save writes no result
// computed for other systems; a loaded profile lists its own systems' datums and projections; a
// transformation without chosen systems asks for them; the status bar reports the error boxes and
// follows a language switch.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest/QtTest>

#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/display.h"
#include "app/forms/tqv.h"
#include "app/forms/tqv_choice.h"
#include "app/globals.h"
#include "app/program.h"
#include "app/reset.h"
#include "geoid/geoid_settings.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "refdata/crs_table.h"
#include "refdata/parameter_sets.h"
#include "support/proj_ref.h"
#include "support/proj_steps.h"
#include "gui_support.h"

namespace {

using guitest::ChooseSystem;
using guitest::Field;
using guitest::PointFile;
using guitest::Row;
using guitest::Shown;

std::size_t LineCount(const std::string& path) { return guitest::Lines(guitest::ReadAll(path)).size(); }

QStringList Entries(const QComboBox* box) {
    QStringList names;
    for (int i = 0; i < box->count(); ++i) names << box->itemText(i);
    return names;
}

QStringList Names(const std::vector<std::string>& names) {
    QStringList list;
    for (const std::string& n : names) list << QString::fromStdString(platform::Cp1252ToUtf8(n));
    return list;
}

}  // namespace

class TestShownSystems : public QObject, protected guitest::ProgramFormsTest {
    Q_OBJECT

private:
    // A result on screen: DHDN Gauss-Krueger zone 3 to ETRS89 UTM 32N, shown on the projected panels.
    void ShowResult(double east, double north, double h) { guitest::ShowGkToUtmResult(*qv(), east, north, h); }

    void ExpectTargetGK(const std::array<double, 4>& r, const char* after) {
        guitest::ExpectTargetGK(*qv(), r[0], r[1], r[2], after);
    }

    void ExpectTargetSystem(const char* area, const char* datum, const char* projection, const char* after) {
        const CrsRecord& t = TargetSystem.Crs;
        const std::string shown = Field(t.area, sizeof t.area) + " / " + Field(t.datum, sizeof t.datum) + " / " +
                                  Field(t.projection, sizeof t.projection);
        QVERIFY2(shown == std::string(area) + " / " + datum + " / " + projection, (std::string(after) + ": " + shown).c_str());
        QCOMPARE(qv()->ComboArea2->currentText(), QString(area));
        QCOMPARE(qv()->ComboGeoDatum2->currentText(), QString(datum));
        QCOMPARE(qv()->ComboProjection2->currentText(), QString(projection));
    }

    // The main window as a picture in VORNEX_SCREENSHOT_DIR, when it is set.
    void Shoot(const char* name) {
        const QByteArray out = qgetenv("VORNEX_SCREENSHOT_DIR");
        if (out.isEmpty()) return;
        QApplication::processEvents();
        QVERIFY(qv()->grab().save(QString::fromLocal8Bit(out) + "/" + name + ".png"));
    }

    void SetAutoSave(bool on) {
        if (qv()->MenuAutoSave->isChecked() != on) qv()->MenuAutoSave->trigger();
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QString program = dir_.path();
        namespace fs = std::filesystem;
        fs::create_directories(fs::path(program.toStdString()) / "GridShift");
        fs::copy_file(testref::ProjData("BETA2007.gsb"), fs::path(program.toStdString()) / "GridShift" / "BETA2007.gsb");
        QVERIFY(StartProgramInGerman(program));
        svc_->messages.Clear();
    }

    void init() {
        SetAutoSave(false);
        if (qv()->CheckBoxUser7Para->isChecked()) qv()->CheckBoxUser7Para->click();
        StartSystem.Set7P = NullParameterSet();
        qv()->ChooseNoGrid();
        SetGeoidSettingsDefaults(&CurrentGeoid);
        ShowParametersInUse();
        if (platform::UiLanguage != 0) qv()->LangGermanClick();
        qv()->ButtonNeuClick(qv()->ButtonNeu1GK);
        svc_->messages.Clear();
    }

    void cleanup() {
        SetAutoSave(false);
        guitest::ExpectNoPendingShow();
        guitest::ExpectNoUnexpected(*svc_);
    }

    void cleanupTestCase() { EndProgram(); }

    // Regression: with the focus in the target area list, a loaded profile or the copy of the start
    // side set the list's texts; leaving the list then took the area text as a pick from the list and
    // put the area's first datum and projection in place of the system shown (ETRS89 / UTM 32N became
    // DHDN / GK Zone 1, a copied CH1903 / LV03 became CH1903+ / LV95), silently.
    void textSetByTheProgramIsNoChoiceWhenTheListIsLeft_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("profile loaded") << "profile";
        QTest::newRow("start side copied to the target") << "copy";
        QTest::newRow("target side copied to the start") << "back";
    }
    void textSetByTheProgramIsNoChoiceWhenTheListIsLeft() {
        QFETCH(QString, how);
        if (how == "back") {
            // the same on the start side: its area list has the focus when the copy sets its texts
            ChooseSystem(*qv(), 1, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
            ChooseSystem(*qv(), 2, "Switzerland", "CH1903, Granit87(Bessel 1841)", "LV03");
            guitest::FocusIn(qv()->ComboArea1);
            qv()->SpdBtnZiel2Start->click();
            guitest::FocusIn(qv()->ComboGeoDatum1);
            const CrsRecord& s = StartSystem.Crs;
            QCOMPARE(QString(s.datum), QString("CH1903, Granit87(Bessel 1841)"));
            QCOMPARE(QString(s.projection), QString("LV03"));
            QCOMPARE(qv()->ComboGeoDatum1->currentText(), QString("CH1903, Granit87(Bessel 1841)"));
            QCOMPARE(qv()->ComboProjection1->currentText(), QString("LV03"));
            return;
        }
        const bool profile = how == "profile";
        const char* area = profile ? "Germany" : "Switzerland";
        const char* datum = profile ? "ETRS89 (GRS 80)" : "CH1903, Granit87(Bessel 1841)";
        const char* projection = profile ? "UTM Zone 32N" : "LV03";
        const std::string file = Path("target.prf");
        if (profile) {
            ChooseSystem(*qv(), 2, area, datum, projection);
            svc_->fileDialogs.ExpectSave(file);
            svc_->messages.Expect(platform::IDOK, "Info", "Profile gespeichert.");
            qv()->Profilspeichern->trigger();
            ChooseSystem(*qv(), 2, "France", "RGF93 v1 (GRS 80)", "Lambert-93");
        } else {
            ChooseSystem(*qv(), 1, area, datum, projection);
            ChooseSystem(*qv(), 2, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
        }

        guitest::FocusIn(qv()->ComboArea2);
        if (profile) {
            svc_->fileDialogs.ExpectOpen(file);
            svc_->messages.Expect(platform::IDOK, "Info", "Profile geladen");
            qv()->Profilladen->trigger();
        } else {
            qv()->SpBtnStart2Ziel->click();
        }
        ExpectTargetSystem(area, datum, projection, "set");
        guitest::FocusIn(qv()->ComboGeoDatum2);  // the user leaves the area list
        ExpectTargetSystem(area, datum, projection, "area list left");
        guitest::FocusIn(qv()->ComboArea2);
        guitest::FocusIn(qv()->ComboProjection2);
        ExpectTargetSystem(area, datum, projection, "area list left again");
    }

    // Regression: a target area picked from its list left the former result on screen, navy, under
    // the new system's labels with "Calculation done."; it was computed only when the list was left.
    // The pick computes the point in the area's first system at once, saved once with Auto-Save on;
    // leaving the list afterwards computes nothing more, nor does choosing the system that is shown.
    void pickedTargetAreaComputesTheShownPointOnce() {
        SetAutoSave(true);
        const double e = 3512345.678, n = 5312345.678, h = 321.5;
        ShowResult(e, n, h);
        const std::string startFile = PointFile(StartSystem), targetFile = PointFile(TargetSystem);
        const std::size_t startLines = LineCount(startFile), targetLines = LineCount(targetFile);

        guitest::FocusIn(qv()->ComboArea2);
        guitest::Choose(qv()->ComboArea2, "Austria");
        ExpectTargetSystem("Austria", "MGI (Bessel 1841)", "Austria West", "area picked");
        const auto r = testref::ProjOp(testref::TmViaShifts(Row("Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)"),
                                                             Row("Austria", "MGI (Bessel 1841)", "Austria West")))
                           .Fwd(e, n, h);
        ExpectTargetGK(r, "area picked");
        QCOMPARE(qv()->EditRechts2GK->palette().color(QPalette::Text), kTextGreen);  // computed and saved
        QCOMPARE(LineCount(startFile), startLines + 1);
        QCOMPARE(LineCount(targetFile), targetLines + 1);

        guitest::FocusIn(qv()->ComboGeoDatum2);  // the list left: nothing changed since the pick
        guitest::Choose(qv()->ComboProjection2, "Austria West");
        QCOMPARE(LineCount(targetFile), targetLines + 1);
        QVERIFY(!qv()->SpdBtn1To2->isEnabled());
        ExpectTargetGK(r, "list left");

        // A projection text that names no system: the box and its status, and no second line of the
        // point that is shown (it used to be computed and saved again).
        qv()->ComboProjection2->setEditText("Austria Nowhere");
        svc_->messages.Expect(platform::IDOK, "Error", "Could not found projection!");
        emit qv()->ComboProjection2->textActivated("Austria Nowhere");
        QCOMPARE(qv()->StatusPanelText(0), std::string("Status: bad | Abbildung nicht gefunden!"));
        QCOMPARE(LineCount(targetFile), targetLines + 1);
        ExpectTargetGK(r, "no system named");
        guitest::Choose(qv()->ComboProjection2, "Austria West");
        QCOMPARE(LineCount(targetFile), targetLines + 1);
    }

    // Regression: Save wrote the former result into the target file under the system now chosen, and
    // said "Calculation stored". A result computed for other systems (a target area typed and not yet
    // left, a start system changed) is not written: the box says so and the result state ends, so the
    // point can be computed in the systems shown.
    void saveWritesNoResultOfOtherSystems_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("target area typed") << "target";
        QTest::newRow("start system chosen") << "start";
        QTest::newRow("nothing changed") << "";
    }
    void saveWritesNoResultOfOtherSystems() {
        QFETCH(QString, change);
        ShowResult(3512345.678, 5712345.678, 123.456);
        const std::string startFile = PointFile(StartSystem), targetFile = PointFile(TargetSystem);
        const std::size_t startLines = LineCount(startFile), targetLines = LineCount(targetFile);
        QVERIFY(qv()->SpdBtnSave->isEnabled());
        if (change == "target") {
            guitest::FocusIn(qv()->ComboArea2);
            QLineEdit* text = qv()->ComboArea2->lineEdit();
            text->selectAll();
            QTest::keyClicks(text, "Austria");
            QCOMPARE(QString(TargetSystem.Crs.area), QString("Austria"));
        } else if (change == "start") {
            ChooseSystem(*qv(), 1, "Germany", "DHDN (Bessel 1841)", "GK Zone 4 (CM 12E)");
        }
        if (!change.isEmpty())
            svc_->messages.Expect(platform::IDOK, "Info", "für andere Koordinatensysteme berechnet");
        qv()->SpdBtnSave->click();  // a tool button: the list keeps the focus
        const std::size_t written = change.isEmpty() ? 1 : 0;
        QCOMPARE(LineCount(startFile), startLines + written);
        QCOMPARE(LineCount(targetFile), targetLines + written);
        if (change.isEmpty()) {
            QCOMPARE(qv()->StatusPanelText(0), std::string("Status: ok | Berechnung gespeichert"));
            return;
        }
        QCOMPARE(qv()->StatusPanelText(0), std::string("Status: bad | Nicht gespeichert: Ergebnis anderer Systeme!"));
        QVERIFY(qv()->SpdBtn1To2->isEnabled());
        QVERIFY(!qv()->SpdBtnSave->isEnabled());
        QCOMPARE(qv()->EditRechts2GK->palette().color(QPalette::Text), kTextGrey);
    }

    // Regression: after a profile load the datum and projection lists held the former areas' entries
    // (French datums under "Germany"), and choosing one gave "Could not found projection!". They are
    // the loaded systems' areas' entries, as at start, and a choice from them names a system.
    void loadedProfileListsItsOwnAreas() {
        ChooseSystem(*qv(), 1, "Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
        ChooseSystem(*qv(), 2, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
        const std::string file = Path("lists.prf");
        svc_->fileDialogs.ExpectSave(file);
        svc_->messages.Expect(platform::IDOK, "Info", "Profile gespeichert.");
        qv()->Profilspeichern->trigger();
        ChooseSystem(*qv(), 1, "France", "RGF93 v1 (GRS 80)", "Lambert-93");
        ChooseSystem(*qv(), 2, "France", "RGF93 v1 (GRS 80)", "Lambert-93");

        svc_->fileDialogs.ExpectOpen(file);
        svc_->messages.Expect(platform::IDOK, "Info", "Profile geladen");
        qv()->Profilladen->trigger();
        QCOMPARE(Entries(qv()->ComboGeoDatum1), Names(CrsDatumNames("Germany", std::size_t(kCrsTableSize))));
        QCOMPARE(Entries(qv()->ComboGeoDatum2), Names(CrsDatumNames("Germany", std::size_t(kCrsTableSize))));
        QCOMPARE(Entries(qv()->ComboProjection1),
                 Names(CrsProjectionNames("Germany", "DHDN (Bessel 1841)", std::size_t(kCrsTableSize))));
        QCOMPARE(Entries(qv()->ComboProjection2), Names(CrsProjectionNames("Germany", "ETRS89 (GRS 80)", std::size_t(kCrsTableSize))));
        ExpectTargetSystem("Germany", "ETRS89 (GRS 80)", "UTM Zone 32N", "profile loaded");

        guitest::Choose(qv()->ComboProjection2, "UTM Zone 33N");  // no box: the entry names a system
        ExpectTargetSystem("Germany", "ETRS89 (GRS 80)", "UTM Zone 33N", "projection chosen");
        ChooseSystem(*qv(), 1, "Germany", "DHDN (Bessel 1841)", "GK Zone 4 (CM 12E)");
    }

    // Regression: a first start leaves the lists empty, and Transform answered "wrong zone code
    // (1-120 only)!". With no system on a side, the user is asked to choose them; nothing is computed.
    void transformWithoutChosenSystemsAsksForThem_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("language");
        QTest::newRow("no start system") << 1 << 0;
        QTest::newRow("no target system") << 2 << 0;
        QTest::newRow("no system, English") << 1 << 1;
    }
    void transformWithoutChosenSystemsAsksForThem() {
        QFETCH(int, side);
        QFETCH(int, language);
        ChooseSystem(*qv(), 1, "Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
        ChooseSystem(*qv(), 2, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
        if (language == 1) qv()->LangEnglischClick();
        SystemState& s = side == 1 ? StartSystem : TargetSystem;
        const SystemState target = TargetSystem;
        std::memset(&s.Crs, 0, sizeof s.Crs);  // as a first start holds it
        ShowSystemCoordinates(s, side);
        RestoreSystemCombos(&s, side == 2);
        QVERIFY((side == 1 ? qv()->ComboGeoDatum1 : qv()->ComboGeoDatum2)->count() == 0);

        qv()->RdBtn1GK->click();
        qv()->ButtonNeu1GK->click();
        guitest::Type(qv()->EditRechts1GK, "3512345.678");
        guitest::Type(qv()->EditHoch1GK, "5712345.678");
        svc_->messages.Expect(platform::IDOK, "Info", language == 0 ? "Start- und Zielsystem wählen" : "select the start and the target system");
        qv()->SpdBtn1To2->click();
        QCOMPARE(qv()->StatusPanelText(0), std::string(language == 0 ? "Status: bad | Start- und Zielsystem wählen!"
                                                                     : "Status: bad | Select start and target system!"));
        QVERIFY(qv()->SpdBtn1To2->isEnabled());
        QCOMPARE(qv()->EditRechts1GK->palette().color(QPalette::Text), kTextBlack);
        if (side == 2) QCOMPARE(std::memcmp(&TargetSystem.GKPoint, &target.GKPoint, sizeof target.GKPoint), 0);
        ChooseSystem(*qv(), side, "Germany", side == 1 ? "DHDN (Bessel 1841)" : "ETRS89 (GRS 80)",
                     side == 1 ? "GK Zone 3 (CM 9E)" : "UTM Zone 32N");
    }

    // Regression: after the box of a point that did not go through the status bar still said "ok"
    // (the text of the input before). It reports the failure, in the language in use.
    void statusReportsTheErrorBox_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("status");
        QTest::newRow("outside the grid") << "grid" << 0 << "Fehler" << "Punkt außerhalb des Gitters!"
                                          << "Status: bad | Punkt außerhalb des Gitters!";
        QTest::newRow("outside the grid, English") << "grid" << 1 << "Error" << "Point outside of grid!"
                                                   << "Status: bad | Point outside of grid!";
        QTest::newRow("unknown projection type") << "type" << 0 << "Error" << "Could not find projection type"
                                                 << "Status: bad | Abbildungstyp unbekannt!";
        QTest::newRow("unknown projection type, English") << "type" << 1 << "Error" << "Could not find projection type"
                                                          << "Status: bad | Could not find projection type";
    }
    void statusReportsTheErrorBox() {
        QFETCH(QString, failure);
        QFETCH(int, language);
        QFETCH(QString, caption);
        QFETCH(QString, box);
        QFETCH(QString, status);
        ChooseSystem(*qv(), 1, "Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
        ChooseSystem(*qv(), 2, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
        if (language == 1) qv()->LangEnglischClick();
        if (failure == "grid") QVERIFY(guitest::UseGrid(*qv(), Path("GridShift/BETA2007.gsb"), "Germany BeTA2007 (DHDN <--> ETRS89)"));
        const int32_t type = TargetSystem.Crs.type;
        if (failure == "type") TargetSystem.Crs.type = 99;
        qv()->RdBtn1GK->click();
        qv()->ButtonNeu1GK->click();
        guitest::Type(qv()->EditRechts1GK, "3512345.678");
        guitest::Type(qv()->EditHoch1GK, failure == "grid" ? "4912345.678" : "5712345.678");  // grid: near 44 N
        svc_->messages.Expect(platform::IDOK, caption.toStdString(), box.toStdString());
        qv()->SpdBtn1To2->click();
        TargetSystem.Crs.type = type;
        QVERIFY(qv()->SpdBtn1To2->isEnabled());
        QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)), status);
    }

    // Regression: the status bar kept the former language after a switch until the next command. The
    // text on show follows the switch; one that names a count gives way to the switch's own text.
    void statusFollowsTheLanguageSwitch_data() {
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        QTest::newRow("computation done") << "Status: ok | Berechnung durchgeführt." << "Status: ok | Calculation done.";
        QTest::newRow("input check of a field") << "Status: ungültig | Fehleingabe Höhe" << "Status: bad | Invalid Input Height";
        QTest::newRow("no systems chosen") << "Status: bad | Start- und Zielsystem wählen!"
                                           << "Status: bad | Select start and target system!";
        QTest::newRow("a count") << "Status: ok | 12 Datensaetze transformiert und gespeichert."
                                 << "Status: ok | Language: English";
    }
    void statusFollowsTheLanguageSwitch() {
        QFETCH(QString, german);
        QFETCH(QString, english);
        qv()->SetStatusPanel(0, german.toStdString());
        qv()->LangGermanClick();  // the language in use: nothing changes
        QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)), german);
        qv()->LangEnglischClick();
        QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)), english);
        qv()->LangGermanClick();
        const QString back = english.contains("Language") ? QString("Status: ok | Sprache: Deutsch") : german;
        QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)), back);
    }

    // The hint of the control under the mouse on panel 1 follows the switch as well.
    void hintFollowsTheLanguageSwitch() {
        QTest::mouseMove(qv()->SpdBtnSave);
        QTRY_VERIFY(QApplication::widgetAt(QCursor::pos()) == qv()->SpdBtnSave);
        qv()->OnHint(qv()->SpdBtnSave->property("vornexHint").toString());
        const std::string german = qv()->StatusPanelText(1);
        QVERIFY(german.find("Abspeichern") != std::string::npos);
        qv()->LangEnglischClick();
        QCOMPARE(QString::fromStdString(qv()->StatusPanelText(1)), qv()->SpdBtnSave->property("vornexHint").toString());
        QVERIFY(qv()->StatusPanelText(1).find("Save coordinates") != std::string::npos);
        qv()->LangGermanClick();
        QCOMPARE(qv()->StatusPanelText(1), german);
    }

    // Regression: a text typed into an area, datum or projection list and ended with Enter became a new
    // entry of that list (and a pick of it), a name in no system of the table. The lists hold the
    // table's names only; Enter adds nothing.
    void enterAddsNoEntryToTheList() {
        ChooseSystem(*qv(), 1, "Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
        ChooseSystem(*qv(), 2, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
        for (QComboBox* box : {qv()->ComboArea1, qv()->ComboGeoDatum1, qv()->ComboProjection1, qv()->ComboArea2,
                               qv()->ComboGeoDatum2, qv()->ComboProjection2}) {
            const QStringList before = Entries(box);
            guitest::FocusIn(box);
            box->lineEdit()->selectAll();
            QTest::keyClicks(box->lineEdit(), "Nowhere");
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
            QVERIFY2(Entries(box) == before, qPrintable(box->objectName() + ": " + Entries(box).join(" | ")));
            svc_->messages.Clear();
        }
        guitest::FocusIn(qv()->EditRechts1GK);
        svc_->messages.Clear();
        ChooseSystem(*qv(), 1, "Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
        ChooseSystem(*qv(), 2, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
    }

    // A look at the window in both languages: a picked target area computed, a refused Save, Transform
    // without systems, an error box's status (pictures only with VORNEX_SCREENSHOT_DIR set).
    void lookAtTheWindow_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("de") << 0;
        QTest::newRow("en") << 1;
    }
    void lookAtTheWindow() {
        QFETCH(int, language);
        const std::string suffix = language == 0 ? "-de" : "-en";
        if (language == 1) qv()->LangEnglischClick();
        ShowResult(3512345.678, 5312345.678, 321.5);
        guitest::Choose(qv()->ComboArea2, "Austria");
        Shoot(("choice-area-picked" + suffix).c_str());
        guitest::FocusIn(qv()->ComboArea2);
        qv()->ComboArea2->lineEdit()->selectAll();
        QTest::keyClicks(qv()->ComboArea2->lineEdit(), "Germany");
        svc_->messages.Expect(platform::IDOK, "Info", language == 0 ? "andere Koordinatensysteme" : "other coordinate systems");
        qv()->SpdBtnSave->click();
        Shoot(("choice-save-refused" + suffix).c_str());
        guitest::FocusIn(qv()->ComboGeoDatum2);

        std::memset(&TargetSystem.Crs, 0, sizeof TargetSystem.Crs);
        ShowSystemCoordinates(TargetSystem, 2);
        RestoreSystemCombos(&TargetSystem, true);
        svc_->messages.Expect(platform::IDOK, "Info");
        qv()->SpdBtn1To2->click();
        Shoot(("choice-no-system" + suffix).c_str());
        qv()->LangGermanClick();
        if (language == 1) qv()->LangEnglischClick();
        Shoot(("choice-no-system-switched" + suffix).c_str());
        ChooseSystem(*qv(), 2, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
    }
};

QTEST_MAIN(TestShownSystems)
#include "test_shown_systems.moc"
