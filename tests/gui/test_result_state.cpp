// What the main window shows between computations: the parameter column always names the set the
// next computation uses, whatever dialog was closed or language chosen before; a result on screen
// follows a change of the grid or the geoid model as it follows a change of the target system (the
// figures against PROJ, to 1 mm), and a change it cannot follow ends the result state, as a loaded
// profile does.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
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
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/display.h"
#include "app/forms/geoid_model.h"
#include "app/forms/grid_datum.h"
#include "app/forms/tqv.h"
#include "app/forms/trafo_para.h"
#include "app/globals.h"
#include "app/logfile.h"
#include "app/program.h"
#include "app/reset.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "geoid/geoid_settings.h"
#include "geoid/kzq_grid.h"
#include "refdata/crs_table.h"
#include "refdata/parameter_sets.h"
#include "support/geoid_grid_files.h"
#include "support/proj_ref.h"
#include "support/proj_steps.h"
#include "gui_support.h"

namespace {

using guitest::ChooseSystem;

using guitest::PointFile;
using guitest::Row;
using guitest::Shown;
using guitest::Text;

std::string Fmt(const char* format, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

constexpr double kToleranceM = 0.001;
constexpr int kGridEntryFrance = 6;   // rows of the grid dialog's list
constexpr int kGridEntryBeta2007 = 7;
constexpr int kGeoidRowRaf98 = 6;     // rows of the geoid dialog's list
constexpr double kRaf98UndulationM = 45.25;

using testref::ProjData;

using testref::Ellps;
using testref::HelmertStep;
using testref::Num;
using testref::TmStep;
using testref::TmViaShifts;
using testref::ToWgs84Steps;

}  // namespace

class TestResultState : public QObject, protected guitest::ProgramFormsTest {
    Q_OBJECT

private:
    // The parameter column as it shows the automatic set of DHDN -> ETRS89 (the start row's shift
    // minus the target row's, which is zero).
    void ExpectAutomaticSetShown(const char* after) {
        const CrsRecord& dhdn = Row("Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
        QVERIFY2(Text(qv()->EditNamePara) == "Automatic", (std::string(after) + ": " + Text(qv()->EditNamePara)).c_str());
        QVERIFY2(Text(qv()->LabelXPara) == Fmt("X0 = %6.1lf m", dhdn.dx), (std::string(after) + ": " + Text(qv()->LabelXPara)).c_str());
        QVERIFY2(Text(qv()->LabelezPara) == Fmt("ez = %6.2lf \"", dhdn.rz), (std::string(after) + ": " + Text(qv()->LabelezPara)).c_str());
        QVERIFY2(Text(qv()->LabelppmPara) == Fmt("m = %6.2lf ppm", dhdn.ds), (std::string(after) + ": " + Text(qv()->LabelppmPara)).c_str());
    }

    void ExpectTargetGK(double east, double north, double h, const char* after) {
        guitest::ExpectTargetGK(*qv(), east, north, h, after);
    }

    // A result on screen: DHDN Gauss-Krueger zone 3 to ETRS89 UTM 32N, shown on the projected panel.
    void ShowResult(double east, double north, double h) { guitest::ShowGkToUtmResult(*qv(), east, north, h); }

    // The geoid dialog from the main window's button: the row chosen, the height shift typed, OK.
    void ChooseGeoidModel(int row, const char* heightShift) {
        guitest::WhenShown(FormGeoidmodellBrelmond, [row, heightShift] {
            TFormGeoidmodellBrelmond* f = FormGeoidmodellBrelmond;
            f->ListBoxGeoidModell->setCurrentRow(row);
            f->ListBoxGeoidModellClick();
            guitest::Type(f->Edit_Offset, heightShift);
            f->OK->click();
        });
        qv()->BtnGeoidPara->click();
        QCOMPARE(CurrentGeoid.model, row);
    }

    // The grid dialog from the main window's button: the entry chosen, OK.
    void ChooseGrid(int entry) {
        guitest::WhenShown(FormGridDatum, [entry] {
            TFormGridDatum* d = FormGridDatum;
            d->ListBoxGridTrans->setCurrentRow(entry);
            d->OK->click();
        });
        qv()->btnGridDatumshift->click();
    }

    // No result on screen: the start inputs open again, nothing to save, the target grey, no map.
    void ExpectResultStateEnded(const char* after) {
        QVERIFY2(qv()->SpdBtn1To2->isEnabled(), after);
        QVERIFY2(!qv()->EditRechts1GK->isReadOnly() && !qv()->EditLaenge1EllDez->isReadOnly(), after);
        QVERIFY2(!qv()->SpdBtnSave->isEnabled(), after);
        QVERIFY2(qv()->EditRechts2GK->palette().color(QPalette::Text) == kTextGrey, after);
        for (QPushButton* b : qv()->GoogleEarthAndMapButtons()) QVERIFY2(!b->isEnabled(), after);
    }

    // The target list handed the focus on, as a user leaves it.
    void LeaveTargetAreaList() {
        guitest::FocusIn(qv()->ComboArea2);
        guitest::FocusIn(qv()->ComboGeoDatum2);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QString program = dir_.path();
        namespace fs = std::filesystem;
        const fs::path folder = program.toStdString();
        fs::create_directories(folder / "Geoid");
        testgeoid::WriteConstantGeoidGrid(folder / "Geoid" / "raf98.kzq", "Brelmond-RAF98Binary", kRaf98UndulationM);
        fs::create_directories(folder / "GridShift");
        for (const char* f : {"BETA2007.gsb", "ntf_r93.gsb"}) fs::copy_file(ProjData(f), folder / "GridShift" / f);
        QVERIFY(StartProgramInGerman(program));
        svc_->messages.Clear();
    }

    // Each case starts without grid and geoid model, with the automatic set and no result on screen.
    void init() {
        if (qv()->CheckBoxUser7Para->isChecked()) qv()->CheckBoxUser7Para->click();
        StartSystem.Set7P = NullParameterSet();
        qv()->ChooseNoGrid();
        SetGeoidSettingsDefaults(&CurrentGeoid);
        ShowParametersInUse();
        qv()->ButtonNeuClick(qv()->ButtonNeu1GK);
        svc_->messages.Clear();
    }

    void cleanupTestCase() { EndProgram(); }

    void cleanup() {
        guitest::ExpectNoPendingShow();
        guitest::ExpectNoUnexpected(*svc_);
    }

    void parameterColumnShowsTheSetInUse() {
        ChooseSystem(*qv(), 1, "Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
        ChooseSystem(*qv(), 2, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
        QVERIFY(!qv()->CheckBoxUser7Para->isChecked());
        ExpectAutomaticSetShown("systems chosen");

        qv()->LangEnglischClick();
        ExpectAutomaticSetShown("language switched");
        qv()->LangGermanClick();

        guitest::WhenShown(FormGeoidmodellBrelmond, [] { FormGeoidmodellBrelmond->BitBtnCancel->click(); });
        qv()->BtnGeoidPara->click();
        ExpectAutomaticSetShown("geoid dialog cancelled");

        guitest::WhenShown(FormGridDatum, [] { FormGridDatum->reject(); });
        qv()->btnGridDatumshiftClick();
        ExpectAutomaticSetShown("grid dialog cancelled");

        svc_->messages.Expect(platform::IDOK, "Hinweis", "QV7p.dat");  // the missing set file is created
        guitest::WhenShown(TrafoPara, [] { TrafoPara->accept(); });
        qv()->MenuTrafoPara->trigger();
        ExpectAutomaticSetShown("parameter-set list closed by OK");

        // With the user's set in use, the column keeps showing it.
        qv()->CheckBoxUser7Para->click();
        QVERIFY(qv()->CheckBoxUser7Para->isChecked());
        guitest::WhenShown(FormGeoidmodellBrelmond, [] { FormGeoidmodellBrelmond->BitBtnCancel->click(); });
        qv()->BtnGeoidPara->click();
        QCOMPARE(Text(qv()->EditNamePara), std::string("Null-Parameter"));
        QCOMPARE(Text(qv()->LabelXPara), std::string("X0 =     0.000 m"));
        qv()->CheckBoxUser7Para->click();
        ExpectAutomaticSetShown("user set switched off");
    }

    // A shown result takes the heights of a newly chosen geoid model, and loses them again with "no
    // model" (it used to keep its ellipsoidal height under the caption "Orthom. Höhe").
    void shownResultFollowsTheGeoidModel() {
        const double e = 3512345.678, n = 5712345.678, h = 123.456;
        ShowResult(e, n, h);
        const CrsRecord& s = StartSystem.Crs;
        const CrsRecord& t = TargetSystem.Crs;
        const testref::ProjOp toTarget(TmViaShifts(s, t));
        // the geoid step's height: the start point on WGS84 through the start system's own shift
        const testref::ProjOp toWgs84("+proj=pipeline +step +inv" + TmStep(s) + ToWgs84Steps(s));
        const auto r = toTarget.Fwd(e, n, h);
        const double hWgs84 = toWgs84.Fwd(e, n, h)[2];
        ExpectTargetGK(r[0], r[1], r[2], "computed");

        ChooseGeoidModel(kGeoidRowRaf98, "1,5");
        QCOMPARE(qv()->LabelHoehe2GK->text(), QString::fromUtf8("Orthom. Höhe"));
        ExpectTargetGK(r[0], r[1], hWgs84 - kRaf98UndulationM - 1.5, "geoid model chosen");
        QVERIFY(std::fabs(TargetSystem.GKPoint.z - (hWgs84 - kRaf98UndulationM - 1.5)) < kToleranceM);

        ChooseGeoidModel(0, "0");
        QCOMPARE(qv()->LabelHoehe2GK->text(), QString::fromUtf8("Ell.-Höhe"));
        ExpectTargetGK(r[0], r[1], r[2], "no geoid model chosen");
    }

    // A shown result is shifted again by a newly chosen grid, and by the systems' shifts once the grid
    // is taken away (it used to stay the seven-parameter result beside the grid's name). A grid that
    // does not fit the two systems ends the result state: nothing stale can be saved as its result.
    void shownResultFollowsTheGrid() {
        const double e = 3512345.678, n = 5712345.678, h = 123.456;
        ShowResult(e, n, h);
        const CrsRecord& s = StartSystem.Crs;
        const CrsRecord& t = TargetSystem.Crs;
        const testref::ProjOp byGrid("+proj=pipeline +step +inv" + TmStep(s) + " +step +proj=hgridshift +grids=" +
                                     ProjData("BETA2007.gsb") + " +step" + TmStep(t));
        const testref::ProjOp byShifts(TmViaShifts(s, t));
        const auto viaShifts = byShifts.Fwd(e, n, h);
        ExpectTargetGK(viaShifts[0], viaShifts[1], viaShifts[2], "computed");

        ChooseGrid(kGridEntryBeta2007);
        QCOMPARE(qv()->ActiveGrid, static_cast<CGridTrans*>(&qv()->GridNTv2));
        const auto viaGrid = byGrid.Fwd(e, n, h);
        ExpectTargetGK(viaGrid[0], viaGrid[1], h, "grid chosen");

        ChooseGrid(0);
        ExpectTargetGK(viaShifts[0], viaShifts[1], viaShifts[2], "grid taken away");
        QVERIFY(!qv()->SpdBtn1To2->isEnabled());

        // France's grid between other ellipsoids: the mismatch box, then no result on screen.
        svc_->messages.Expect(platform::IDOK, "Error", "passen nicht zu den Gitter-Systemen");
        ChooseGrid(kGridEntryFrance);
        QVERIFY(qv()->SpdBtn1To2->isEnabled());
        QVERIFY(!qv()->EditRechts1GK->isReadOnly());
        QVERIFY(!qv()->SpdBtnSave->isEnabled());
        QCOMPARE(qv()->EditRechts2GK->palette().color(QPalette::Text), kTextGrey);
        ChooseGrid(0);
    }

    // A change of the target system that the shown point cannot go through ends the result state, as
    // a grid that does not fit does (the former result used to stay on screen, navy and ready to save,
    // under the new system's labels). What the recompute reported stays: its box has been shown, its
    // status text and the red of the start field it refused remain.
    void failedRecomputeEndsTheResultState_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("caption");  // of the box the recompute shows; empty: none
        QTest::addColumn<QString>("box");
        QTest::newRow("target datum beside a grid") << "datum" << "Error" << "passen nicht zu den Gitter-Systemen";
        QTest::newRow("target projection, zero set declined") << "projection" << "Warnung" << "Null-Parametersatz";
        QTest::newRow("target area picked, zero set declined") << "area" << "Warnung" << "Null-Parametersatz";
        QTest::newRow("target area typed and left, zero set declined") << "typed" << "Warnung" << "Null-Parametersatz";
        QTest::newRow("start system that cannot map the point") << "start" << "Fehler" << "außerhalb des Definitionsbereichs";
        QTest::newRow("start zone system that refuses the easting") << "zone" << "" << "";
    }
    void failedRecomputeEndsTheResultState() {
        QFETCH(QString, change);
        QFETCH(QString, caption);
        QFETCH(QString, box);
        if (change == "projection" || change == "area" || change == "typed") {
            qv()->CheckBoxUser7Para->click();  // the zero set between Bessel and GRS 80: asked, Yes
            svc_->messages.Expect(platform::IDYES, "Warnung", "Null-Parametersatz");
        }
        if (change == "zone") {
            // a user system in six-degree zones whose zone digits lead the easting
            guitest::WriteAll(platform::JoinPath(platform::ProgramDir, "Brelmond.def"),
                              "{Testland;Bessel 6 (Bessel 1841);Bessel 1841;6377397.155;6356078.963;598.1;73.7;418.2;"
                              "-0.202;-0.045;2.455;6.7;GK 6 Grad;A_GK;0;0;0;0;0;0;0;0;6;9;}\r\n");
            svc_->messages.Expect(platform::IDOK, "Info");
            qv()->NutzerdefinierteSystemeRefresh->trigger();
        }
        if (change == "start") {
            ChooseSystem(*qv(), 1, "Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
            ChooseSystem(*qv(), 2, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
            qv()->RdBtn1EllDez->click();
            qv()->RdBtn2GK->click();
            qv()->ButtonNeu1Ell->click();
            guitest::Type(qv()->EditBreite1EllDez, "51.5");
            guitest::Type(qv()->EditLaenge1EllDez, "9.75");
            guitest::Type(qv()->EditHoehe1EllDez, "100");
            qv()->SpdBtn1To2->click();
        } else if (change == "zone") {
            ChooseSystem(*qv(), 1, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
            ChooseSystem(*qv(), 2, "Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
            qv()->RdBtn1GK->click();
            qv()->RdBtn2GK->click();
            qv()->ButtonNeu1GK->click();
            guitest::Type(qv()->EditRechts1GK, "512345.678");
            guitest::Type(qv()->EditHoch1GK, "5712345.678");
            qv()->SpdBtn1To2->click();
        } else {
            ShowResult(3512345.678, 5712345.678, 123.456);
        }
        if (change == "datum") ChooseGrid(kGridEntryBeta2007);
        QVERIFY(!qv()->SpdBtn1To2->isEnabled());
        QCOMPARE(qv()->EditRechts2GK->palette().color(QPalette::Text), kTextNavy);
        const std::size_t boxes = svc_->messages.Shown().size();

        if (!caption.isEmpty())
            svc_->messages.Expect(caption == "Warnung" ? platform::IDNO : platform::IDOK, caption.toStdString(),
                                  box.toStdString());
        if (change == "datum") {
            guitest::Choose(qv()->ComboGeoDatum2, "DHDN (Bessel 1841)");  // Bessel on both sides
        } else if (change == "projection") {
            guitest::Choose(qv()->ComboProjection2, "UTM Zone 33N");
        } else if (change == "area") {
            guitest::Choose(qv()->ComboArea2, "New Zealand");  // its first system on International 1924
        } else if (change == "typed") {
            guitest::FocusIn(qv()->ComboArea2);
            qv()->ComboArea2->lineEdit()->selectAll();
            QTest::keyClicks(qv()->ComboArea2->lineEdit(), "New Zealand");
            QCOMPARE(svc_->messages.Shown().size(), boxes);  // typing alone computes nothing
            LeaveTargetAreaList();
        } else {
            // The start side's lists compute nothing; the next change of the target reads the start
            // point in the new start system: New Zealand's map grid cannot take a point in Germany, and
            // the easting 512345 names no six-degree zone.
            if (change == "start")
                ChooseSystem(*qv(), 1, "New Zealand", "NZGD49 (International 1924)", "New Zealand Map Grid");
            else
                ChooseSystem(*qv(), 1, "Testland", "Bessel 6 (Bessel 1841)", "GK 6 Grad");
            QVERIFY(!qv()->SpdBtn1To2->isEnabled());
            guitest::Choose(qv()->ComboProjection2, change == "start" ? "UTM Zone 33N" : "GK Zone 4 (CM 12E)");
        }
        QCOMPARE(svc_->messages.Shown().size(), boxes + (caption.isEmpty() ? 0 : 1));
        ExpectResultStateEnded(qPrintable(change));
        if (change == "start") QCOMPARE(qv()->EditLaenge1EllDez->palette().color(QPalette::Text), kTextRed);
        if (change == "zone") {
            QCOMPARE(qv()->EditRechts1GK->palette().color(QPalette::Text), kTextRed);
            QCOMPARE(qv()->StatusPanelText(0), std::string("Status: bad | falsche Kennziffer für den Meridianstreifen (nur 1-120)"));
            guitest::WriteAll(platform::JoinPath(platform::ProgramDir, "Brelmond.def"), "");
            svc_->messages.Expect(platform::IDOK, "Info");
            qv()->NutzerdefinierteSystemeRefresh->trigger();
        }
        if (change == "datum") ChooseGrid(0);
    }

    // The parameter-set file gone while a result is shown: the list command creates it with the zero set
    // alone, which is then the start record's set also when the list is cancelled. The column and the
    // shown result follow that set (they used to keep the former set's name and figures, and its
    // result, while the next point went through the zero set); the zero set between Bessel and GRS 80
    // is asked about, and declining it ends the result state. With the automatic set in force the
    // result stays as it is.
    void cancelledListOfANewSetFileLeavesTheZeroSetShown_data() {
        QTest::addColumn<bool>("userSet");
        QTest::addColumn<int>("answer");  // to the zero set's question; 0: not asked
        QTest::newRow("user set on, zero set taken") << true << int(platform::IDYES);
        QTest::newRow("user set on, zero set declined") << true << int(platform::IDNO);
        QTest::newRow("automatic set in force") << false << 0;
    }
    void cancelledListOfANewSetFileLeavesTheZeroSetShown() {
        QFETCH(bool, userSet);
        QFETCH(int, answer);
        const std::string file = TTrafoPara::ParameterFilePath();
        const ParameterSet rauenberg = MakeParameterSet("Rauenberg", 582.0, 105.0, 414.0, 1.04, 0.35, -3.08, 8.3);
        QCOMPARE(WriteParameterSets(file, {NullParameterSet(), rauenberg}), SetFileResult::Ok);
        guitest::WhenShown(TrafoPara, [] {
            TrafoPara->ListBoxNamen->setCurrentRow(1);
            TrafoPara->Para7OK->click();
        });
        qv()->MenuTrafoPara->trigger();
        if (userSet) qv()->CheckBoxUser7Para->click();

        const double e = 3512345.678, n = 5712345.678, h = 123.456;
        ShowResult(e, n, h);
        const CrsRecord& s = StartSystem.Crs;
        const CrsRecord& t = TargetSystem.Crs;
        const std::string toCart = "+proj=pipeline +step +inv" + TmStep(s) + " +step +proj=cart" + Ellps(s);
        const std::string fromCart = " +step +inv +proj=cart" + Ellps(t) + " +step" + TmStep(t);
        const auto viaRauenberg =
            testref::ProjOp(toCart + " +step +proj=helmert +x=582 +y=105 +z=414 +rx=1.04 +ry=0.35 +rz=-3.08 +s=8.3"
                                     " +convention=coordinate_frame" + fromCart).Fwd(e, n, h);
        const auto viaShifts = testref::ProjOp(TmViaShifts(s, t)).Fwd(e, n, h);
        const auto unshifted = testref::ProjOp(toCart + fromCart).Fwd(e, n, h);
        const auto& before = userSet ? viaRauenberg : viaShifts;
        ExpectTargetGK(before[0], before[1], before[2], "computed");

        QVERIFY(std::filesystem::remove(file));
        svc_->messages.Expect(platform::IDOK, "Hinweis", "QV7p.dat");
        if (answer != 0) svc_->messages.Expect(answer, "Warnung", "Null-Parametersatz");
        guitest::WhenShown(TrafoPara, [] { TrafoPara->Para7Abbruch->click(); });
        qv()->MenuTrafoPara->trigger();
        std::vector<ParameterSet> stored;
        QCOMPARE(ReadParameterSets(file, &stored), SetFileResult::Ok);
        QCOMPARE(stored.size(), std::size_t{1});

        if (!userSet) {
            ExpectAutomaticSetShown("list cancelled");
            ExpectTargetGK(viaShifts[0], viaShifts[1], viaShifts[2], "list cancelled");
            QVERIFY(!qv()->SpdBtn1To2->isEnabled());
        } else {
            QCOMPARE(Text(qv()->EditNamePara), std::string("Null-Parameter"));
            QCOMPARE(Text(qv()->LabelXPara), std::string("X0 =     0.000 m"));
            QCOMPARE(Text(qv()->LabelezPara), std::string("ez =  0.000000 \""));
            QCOMPARE(Text(qv()->LabelppmPara), std::string("m =  0.000000 ppm"));
            if (answer == platform::IDYES) {
                ExpectTargetGK(unshifted[0], unshifted[1], unshifted[2], "zero set taken");
                QVERIFY(!qv()->SpdBtn1To2->isEnabled());
            } else {
                ExpectResultStateEnded("zero set declined");
            }
        }
    }

    // A profile loaded while a result is shown brings its own start point, target record and shift: the
    // window shows them as a start shows the stored records, the start point ready to be computed and
    // the target record in grey, with nothing to save or export (the former result's state used to stay:
    // the loaded figures navy, the save button on, the start inputs locked, and the next change of the
    // target system computed the loaded point at once). A cancelled load keeps the result with the
    // records it belongs to.
    void profileLoadEndsTheResultState() {
        const double e = 3512345.678, n = 5712345.678, h = 123.456;
        ShowResult(e, n, h);
        const CrsRecord& s = StartSystem.Crs;
        const CrsRecord& t = TargetSystem.Crs;
        const testref::ProjOp toTarget(TmViaShifts(s, t));
        const auto saved = toTarget.Fwd(e, n, h);
        ExpectTargetGK(saved[0], saved[1], saved[2], "computed");
        const std::string profile = (dir_.path() + "/job.prf").toStdString();
        svc_->fileDialogs.ExpectSave(profile);
        svc_->messages.Expect(platform::IDOK, "Info", "Profile gespeichert.");
        qv()->Profilspeichern->trigger();

        const double e2 = e + 1500.0, n2 = n - 2500.0;
        ShowResult(e2, n2, h);
        const auto other = toTarget.Fwd(e2, n2, h);
        ExpectTargetGK(other[0], other[1], other[2], "other point computed");

        svc_->fileDialogs.ExpectOpen(std::nullopt);
        qv()->Profilladen->trigger();
        QVERIFY(!qv()->SpdBtn1To2->isEnabled());
        QVERIFY(qv()->SpdBtnSave->isEnabled());
        ExpectTargetGK(other[0], other[1], other[2], "load cancelled");

        svc_->fileDialogs.ExpectOpen(profile);
        svc_->messages.Expect(platform::IDOK, "Info", "Profile geladen");
        qv()->Profilladen->trigger();
        ExpectResultStateEnded("profile loaded");
        QCOMPARE(qv()->EditRechts1GK->palette().color(QPalette::Text), kTextBlack);
        const auto near = [](const QLineEdit* f, double v) { return std::fabs(Shown(f) - v) < kToleranceM; };
        QVERIFY(near(qv()->EditRechts1GK, e) && near(qv()->EditHoch1GK, n) && near(qv()->EditHoehe1GK, h));
        ExpectTargetGK(saved[0], saved[1], saved[2], "profile loaded");

        // The loaded point goes through when the user starts it.
        qv()->SpdBtn1To2->click();
        QVERIFY(!qv()->SpdBtn1To2->isEnabled());
        QCOMPARE(qv()->EditRechts2GK->palette().color(QPalette::Text), kTextNavy);
        ExpectTargetGK(saved[0], saved[1], saved[2], "loaded point computed");
    }

    // The user's set switched on, inverted, exchanged in the list dialog and switched off while a result
    // is shown: each time the point is computed again with the shift now in force, saved again with
    // Auto-Save on and not logged (the result used to stay the one of the former shift beside the new
    // set's figures). A set in the list changes nothing while the user's set is off; a set the point
    // cannot go through (the zero set between two ellipsoids, declined) ends the result state.
    void shownResultFollowsTheParameterSet() {
        const std::vector<ParameterSet> sets = {
            MakeParameterSet("Null-Parameter", 0, 0, 0, 0, 0, 0, 0),
            MakeParameterSet("Rauenberg", 582.0, 105.0, 414.0, 1.04, 0.35, -3.08, 8.3),
            MakeParameterSet("Potsdam PV", 598.1, 73.7, 418.2, 0.202, 0.045, -2.455, 6.7)};
        QCOMPARE(WriteParameterSets(TTrafoPara::ParameterFilePath(), sets), SetFileResult::Ok);
        const auto chooseSet = [this](int row) {
            guitest::WhenShown(TrafoPara, [row] {
                TrafoPara->ListBoxNamen->setCurrentRow(row);
                TrafoPara->Para7OK->click();
            });
            qv()->MenuTrafoPara->trigger();
        };
        const bool logging = LogfileActive;
        if (!qv()->MenuAutoSave->isChecked()) qv()->MenuAutoSave->trigger();
        if (!LogfileActive) qv()->Logfileon->trigger();

        const double e = 3512345.678, n = 5712345.678, h = 123.456;
        ShowResult(e, n, h);
        const CrsRecord& s = StartSystem.Crs;
        const CrsRecord& t = TargetSystem.Crs;
        const std::string toCart = "+proj=pipeline +step +inv" + TmStep(s) + " +step +proj=cart" + Ellps(s);
        const std::string fromCart = " +step +inv +proj=cart" + Ellps(t) + " +step" + TmStep(t);
        const auto bySet = [&](const ParameterSet& p, bool inverse) {
            const std::string helmert = " +proj=helmert +x=" + Num(p.X0) + " +y=" + Num(p.Y0) + " +z=" + Num(p.Z0) +
                                        " +rx=" + Num(p.ex) + " +ry=" + Num(p.ey) + " +rz=" + Num(p.ez) +
                                        " +s=" + Num(p.m) + " +convention=coordinate_frame";
            return testref::ProjOp(toCart + " +step" + (inverse ? " +inv" : "") + helmert + fromCart).Fwd(e, n, h);
        };
        const auto viaShifts = testref::ProjOp(TmViaShifts(s, t)).Fwd(e, n, h);
        ExpectTargetGK(viaShifts[0], viaShifts[1], viaShifts[2], "computed");

        const std::string startFile = PointFile(StartSystem), targetFile = PointFile(TargetSystem);
        const std::size_t startLines = guitest::Lines(guitest::ReadAll(startFile)).size();
        const std::size_t targetLines = guitest::Lines(guitest::ReadAll(targetFile)).size();
        const std::string log = guitest::ReadAll(LogfilePath());
        QVERIFY(log.find("3512345.678") != std::string::npos);  // the computation itself is logged
        const auto expectSaved = [&](std::size_t recomputes, const char* after) {
            QVERIFY2(guitest::Lines(guitest::ReadAll(startFile)).size() == startLines + recomputes, after);
            QVERIFY2(guitest::Lines(guitest::ReadAll(targetFile)).size() == targetLines + recomputes, after);
        };

        chooseSet(1);  // the user's set is off: the automatic shift still holds
        ExpectTargetGK(viaShifts[0], viaShifts[1], viaShifts[2], "set chosen, user set off");
        expectSaved(0, "set chosen, user set off");

        qv()->CheckBoxUser7Para->click();
        auto r = bySet(sets[1], false);
        ExpectTargetGK(r[0], r[1], r[2], "user set on");
        expectSaved(1, "user set on");

        qv()->CheckBoxInversePara->click();
        r = bySet(sets[1], true);
        ExpectTargetGK(r[0], r[1], r[2], "inverted");
        expectSaved(2, "inverted");

        chooseSet(2);
        r = bySet(sets[2], true);
        ExpectTargetGK(r[0], r[1], r[2], "other set chosen");
        expectSaved(3, "other set chosen");

        qv()->CheckBoxUser7Para->click();  // off, and the inverse switch with it
        QVERIFY(!qv()->CheckBoxInversePara->isChecked());
        ExpectTargetGK(viaShifts[0], viaShifts[1], viaShifts[2], "user set off");
        expectSaved(4, "user set off");
        QVERIFY(!qv()->SpdBtn1To2->isEnabled());
        QCOMPARE(guitest::ReadAll(LogfilePath()), log);  // no recompute is logged

        qv()->CheckBoxUser7Para->click();
        r = bySet(sets[2], false);
        ExpectTargetGK(r[0], r[1], r[2], "user set on again");
        svc_->messages.Expect(platform::IDNO, "Warnung", "Null-Parametersatz");
        chooseSet(0);
        ExpectResultStateEnded("zero set declined");
        expectSaved(5, "zero set declined");

        qv()->MenuAutoSave->trigger();
        if (LogfileActive != logging) qv()->Logfileon->trigger();
    }
};

QTEST_MAIN(TestResultState)
#include "test_result_state.moc"
