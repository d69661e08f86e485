// The height reference surface (geoid code 1000) in the program: a stored record with code 1000, the
// library's database list in the geoid dialog, the database opened when the dialog is shown, and a
// point's target height through the main window. The library is the tests' stand-in
// (stand_ins/dfhbfman_stand_in.h); the ellipsoidal height on WGS84 comes from PROJ.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QtTest>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/display.h"
#include "app/forms/geoid_model.h"
#include "app/forms/tqv.h"
#include "app/globals.h"
#include "app/program.h"
#include "geoid/dfhbf_library.h"
#include "geoid/geoid_catalogue.h"
#include "gui_support.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/shared_library.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "stand_ins/dfhbfman_stand_in.h"
#include "stand_ins/dfhbfman_stand_in_log.h"
#include "support/proj_ref.h"
#include "support/proj_steps.h"

using guitest::ChooseSystem;
using guitest::Type;
using guitest::WhenShown;

namespace {

constexpr double kToleranceM = 0.001;

double Shown(const QLineEdit* e) { return e->text().trimmed().toDouble(); }

}  // namespace

class TestDfhbf : public QObject, protected guitest::ProgramFormsTest {
    Q_OBJECT

private:
    TFormGeoidmodellBrelmond* form() { return FormGeoidmodellBrelmond; }
    std::string LibraryPath() const { return (dir_.path() + "/" + kDfhbfLibraryFile).toStdString(); }

    const DfhbfStandInLog* Log() { return StandInLog(LibraryPath()); }

    // Opens the geoid dialog from the main window's button; the step runs while it is shown.
    void OpenDialog(std::function<void(TFormGeoidmodellBrelmond*)> step) {
        WhenShown(form(), [this, step] {
            step(form());
            if (form()->isVisible()) form()->BitBtnCancel->click();
        });
        qv()->BtnGeoidPara->click();
        QVERIFY(!form()->isVisible());
    }

    // A DHDN Gauss-Krueger point to ETRS89 UTM through the main window; the target's projected height
    // is checked against the ellipsoidal height on WGS84 (PROJ, through the start system's own shift)
    // minus the stand-in's undulation at the WGS84 position minus the height shift. With a failing
    // model the failure box is expected instead.
    void TransformPointAndCheckHeight(bool modelWorks, double heightShift) {
        qv()->ButtonNeu1GK->click();  // a new input: a change of the systems computes nothing now
        ChooseSystem(*qv(), 1, "Germany", "DHDN (Bessel 1841)", "GK Zone 4 (CM 12E)");
        ChooseSystem(*qv(), 2, "Germany", "ETRS89 (GRS 80)", "UTM Zone 33N");
        const double lat = 51.05, lon = 13.74, h = 212.4;  // Dresden
        qv()->RdBtn1EllDez->click();
        qv()->RdBtn2GK->click();
        Type(qv()->EditLaenge1EllDez, QString::number(lon, 'f', 8));
        Type(qv()->EditBreite1EllDez, QString::number(lat, 'f', 8));
        Type(qv()->EditHoehe1EllDez, QString::number(h, 'f', 3));
        // Without the library the box says once which library is missing; a library without an open
        // database gives the failed computation's box. The heights stay ellipsoidal either way.
        if (!modelWorks && !QFile::exists(QString::fromStdString(LibraryPath())))
            svc().messages.Expect(platform::IDOK, "Info", "die Bibliothek fehlt:\n" + LibraryPath());
        else if (!modelWorks)
            svc().messages.Expect(platform::IDOK, "Fehlermeldung", "Fehler beim Berechnen der Geoidundulation");
        const DfhbfStandInLog* log = modelWorks ? Log() : nullptr;
        const int before = log ? log->queryCalls : 0;
        qv()->SpdBtn1To2->click();
        if (!modelWorks) {
            QCOMPARE(double(TargetSystem.GKPoint.z), double(TargetSystem.GeoPoint.z));
            QCOMPARE(qv()->LabelHoehe2GK->text(), QString::fromUtf8("Ell.-Höhe"));
            return;
        }

        const CrsRecord& s = StartSystem.Crs;
        testref::ProjOp toWgs84("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad" +
                                testref::ToWgs84Steps(s) + " +step +proj=unitconvert +xy_in=rad +xy_out=deg");
        const auto w = toWgs84.Fwd(lon, lat, h);
        QCOMPARE(log->queryCalls, before + 1);
        QVERIFY2(std::fabs(log->lastLat - w[1]) < 1e-8 && std::fabs(log->lastLon - w[0]) < 1e-8,
                 qPrintable(QString("asked at %1 %2, PROJ %3 %4").arg(log->lastLat, 0, 'f', 9).arg(log->lastLon, 0, 'f', 9)
                                .arg(w[1], 0, 'f', 9).arg(w[0], 0, 'f', 9)));
        const double expected = w[2] - StandInUndulation(w[1], w[0]) - heightShift;
        QVERIFY2(std::fabs(Shown(qv()->EditHoehe2GK) - expected) < kToleranceM,
                 qPrintable(qv()->EditHoehe2GK->text() + " vs " + QString::number(expected, 'f', 4)));
        QVERIFY(std::fabs(TargetSystem.UTMPoint.z - expected) < kToleranceM);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QString program = dir_.path();
        QVERIFY(guitest::WriteNoUserSystems(program));
        QVERIFY(guitest::UseProgramDir(program));
        CreateProgram();
        CompleteMainForm(*qv());
        QVERIFY(form());
        qv()->LangGermanClick();
        qv()->show();
        QVERIFY(QTest::qWaitForWindowExposed(qv()));
        svc().messages.Clear();
    }

    void cleanupTestCase() { EndProgram(); }

    void init() {
        CurrentGeoid.model = kGeoidDfhbfCode;  // as a stored record brings it: no row of the list offers it
        CurrentGeoid.setHeightShift(0.0);
        GeoidDialogValid = 1;
        svc().messages.Clear();
    }

    void cleanup() {
        guitest::ExpectNoPendingShow();
        guitest::ExpectNoUnexpected(svc());
    }

    // Before the library is put into the program directory.
    void storedCodeWithoutLibrary() {
        CopyField(CurrentGeoid.databasePath, "DFHBF alt");
        ShowTransformationParameters(StartSystem, CurrentGeoid);
        QCOMPARE(qv()->EditNameGeoidmodell->text(), QString("DFHBF (fehlt)"));
        // The dialog: no row chosen, nothing opened, nothing changed.
        const GeoidSettings before = CurrentGeoid;
        OpenDialog([](TFormGeoidmodellBrelmond* f) {
            QVERIFY(f->ListBoxGeoidModell->selectedItems().isEmpty());
            QVERIFY(f->ListBoxDatabaseDFHBF->isHidden());
            QCOMPARE(f->ListBoxDatabaseDFHBF->count(), 0);
            f->OK->click();
        });
        QCOMPARE(std::memcmp(&CurrentGeoid, &before, sizeof before), 0);
        QCOMPARE(DfhbfReady, uint8_t(0));
        // Listing the databases needs the library.
        svc().messages.Expect(platform::IDOK, "Error", "Fehler beim Laden DFHBF-DLL!");
        form()->FillDfhbfDatabaseList();
        QCOMPARE(form()->ListBoxDatabaseDFHBF->count(), 0);
        QCOMPARE(GeoidDatabasePath(CurrentGeoid), std::string("DFHBF alt"));
        // Every point reports the failed geoid computation.
        TransformPointAndCheckHeight(false, 0.0);
    }

    void chosenDatabaseIsOpenedAndGivesTheHeights() {
        QVERIFY(QFile::copy(VORNEX_DFHBF_STAND_IN, QString::fromStdString(LibraryPath())));
        form()->FillDfhbfDatabaseList();
        const DfhbfStandInLog* log = Log();
        QVERIFY(log);
        QCOMPARE(log->capacityReceived, 50);
        QCOMPARE(form()->ListBoxDatabaseDFHBF->count(), kStandInDatabaseCount);
        for (int i = 0; i < kStandInDatabaseCount; ++i)
            QCOMPARE(form()->ListBoxDatabaseDFHBF->item(i)->text(), QString(kStandInDatabases[i][0]));
        QCOMPARE(GeoidDatabasePath(CurrentGeoid), std::string(kStandInDatabases[0][0]));
        // No entry chosen yet: nothing is opened.
        QCOMPARE(log->initCalls, 0);
        QCOMPARE(DfhbfReady, uint8_t(0));

        form()->ListBoxDatabaseDFHBF->setCurrentRow(1);
        OpenDialog([](TFormGeoidmodellBrelmond* f) {
            QVERIFY(f->ListBoxGeoidModell->selectedItems().isEmpty());
            QCOMPARE(f->EditPfadDatabase->text(), QString(kStandInDatabases[1][0]));
            Type(f->Edit_Offset, "0,4");
            f->OK->click();
        });
        QCOMPARE(log->initCalls, 1);
        QCOMPARE(QString(log->lastOpeningArgument), QString(kStandInDatabases[1][1]));
        QCOMPARE(DfhbfReady, uint8_t(1));
        QCOMPARE(CurrentGeoid.model, kGeoidDfhbfCode);
        QCOMPARE(GeoidDatabasePath(CurrentGeoid), std::string(kStandInDatabases[1][0]));
        QCOMPARE(qv()->EditNameGeoidmodell->text(), QString("DFHBF"));
        TransformPointAndCheckHeight(true, 0.4);
    }

    void refusedDatabaseIsReported() {
        form()->ListBoxDatabaseDFHBF->setCurrentRow(2);
        const GeoidSettings before = CurrentGeoid;
        svc().messages.Expect(platform::IDOK, "Error", "Fehler beim Laden der DFHBF-Datenbank!");
        OpenDialog([](TFormGeoidmodellBrelmond* f) { f->BitBtnCancel->click(); });
        QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Error);
        QCOMPARE(DfhbfReady, uint8_t(0));
        QCOMPARE(std::memcmp(&CurrentGeoid, &before, sizeof before), 0);  // Cancel
        TransformPointAndCheckHeight(false, 0.0);
    }
};

QTEST_MAIN(TestDfhbf)
#include "test_dfhbf.moc"
