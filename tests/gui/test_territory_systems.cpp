// A point of each small territory through the main window: its system chosen in the three lists (the
// UTM zone of its own datum where EPSG publishes one, else of WGS 84), the point typed into the start
// panel, "Transform" pressed, the target panel read. The target is the territory's WGS 84 UTM zone, or
// the sinusoidal map of the world; every figure is checked against PROJ built from the same rows, to
// 1 mm. The flags of the Channel Islands, which the flag package lacks, show as the others do.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QtTest>

#include <cmath>
#include <memory>
#include <string>

#include "app/forms/tqv.h"
#include "app/forms/tqv_choice.h"
#include "app/forms/tqv_single.h"
#include "app/globals.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "refdata/crs_table.h"
#include "support/proj_ref.h"
#include "support/proj_steps.h"
#include "gui/gui_support.h"

namespace {

// Drives one main window, started once for all tests, and compares what its fields and flag label
// show with an independent reference. ChooseSystem sets the three lists of one side and confirms
// that the global StartSystem or TargetSystem took over that row. Those same two records later
// supply the parameters of the PROJ definition, so both systems must be chosen before the
// reference is built. The window keeps its state between tests and data rows, which is why each
// data row sets both sides again.
constexpr double kToleranceM = 0.001;

using guitest::Shown;

// Holds bare pointers, so the strings behind them must outlive the object.
struct SystemName {
    const char* area;
    const char* datum;
    const char* projection;
};

constexpr SystemName kWorldSinusoidal{"World", "WGS 84 (WGS84)", "World Sinusoidal"};

}  // namespace

// QObject has to be the first base, because moc requires it under multiple inheritance. The
// window, the service doubles and the temporary folder come from the second base.
class TestTerritorySystems : public QObject, protected guitest::ProgramFormsTest {
    Q_OBJECT

private:
    void ChooseSystem(int side, const SystemName& n) {
        TQV* q = qv_.get();
        guitest::Choose(side == 1 ? q->ComboArea1 : q->ComboArea2, n.area);
        guitest::Choose(side == 1 ? q->ComboGeoDatum1 : q->ComboGeoDatum2, n.datum);
        guitest::Choose(side == 1 ? q->ComboProjection1 : q->ComboProjection2, n.projection);
        // The lists alone prove little; the record the program will compute with must carry the
        // same three names. A failed QCOMPARE returns from this helper only, so the calling test
        // runs on, already marked as failed.
        const SystemState& s = side == 1 ? StartSystem : TargetSystem;
        QCOMPARE(QString(s.Crs.area), QString(n.area));
        QCOMPARE(QString(s.Crs.datum), QString(n.datum));
        QCOMPARE(QString(s.Crs.projection), QString(n.projection));
    }

    void Type(QLineEdit* e, const QString& text) {
        guitest::Type(e, text);
        // Catches a field that drops or reformats characters, which would otherwise show up later
        // as a wrong coordinate.
        QCOMPARE(e->text(), text);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(StartProgramInGerman(dir_.path()));
        svc_->messages.Clear();
    }

    void cleanupTestCase() { EndProgram(); }

    // The build writes every flag the table names into the program directory, Guernsey's and Jersey's
    // drawn at the size of the package's pictures.
    void channelIslandFlagsShowAsTheOthers() {
        const QString built = QStringLiteral(VORNEX_PROGRAM_DIR) + "/Flags/";
        const QString flags = dir_.path() + "/Flags/";
        QVERIFY(QDir().mkpath(flags));
        const QImage reference(built + "gb.bmp");
        QVERIFY2(!reference.isNull(), qPrintable(built + "gb.bmp"));
        for (const char* flag : {"gg.bmp", "je.bmp", "gb.bmp"}) {
            const QImage picture(built + flag);
            QVERIFY2(!picture.isNull(), flag);
            QCOMPARE(picture.size(), reference.size());
            // QFile::copy refuses to overwrite, so a copy already there has to go first. The
            // result is ignored because a missing file is the normal case.
            QFile::remove(flags + flag);
            QVERIFY(QFile::copy(built + flag, flags + flag));
        }
        TQV* q = qv_.get();
        for (const char* area : {"Guernsey", "Jersey", "UK Minor Outlying Islands"}) {
            guitest::Choose(q->ComboArea1, area);
            // isVisibleTo asks whether the label itself is hidden, whatever the state of the
            // windows around it.
            QVERIFY2(q->FlagStart->isVisibleTo(q->FlagStart->parentWidget()), area);
            QVERIFY(!q->FlagStart->pixmap().isNull());
            QCOMPARE(q->FlagStart->pixmap().size(), reference.size());
        }
        // Guernsey's cross is red on white, Jersey's saltire too.
        const QImage guernsey(built + "gg.bmp"), jersey(built + "je.bmp");
        // The corner lies outside the cross, while the left end of the middle row lies on its
        // horizontal arm. White has a high red value too, so it is the low green value that tells
        // red from white.
        QCOMPARE(QColor(guernsey.pixel(0, 0)), QColor(Qt::white));
        QVERIFY(QColor(guernsey.pixel(0, guernsey.height() / 2)).red() > 200);
        QVERIFY(QColor(guernsey.pixel(0, guernsey.height() / 2)).green() < 50);
        // The saltire's arms run into the corners, so here the corner is red and the middle of the
        // bottom edge is white.
        QVERIFY(QColor(jersey.pixel(0, 0)).red() > 200);
        QVERIFY(QColor(jersey.pixel(0, 0)).green() < 50);
        QCOMPARE(QColor(jersey.pixel(jersey.width() / 2, jersey.height() - 1)), QColor(Qt::white));
    }

    void pointOfEachTerritory_data() {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("datum");
        QTest::addColumn<QString>("zone");
        // True for the rows that already start in WGS 84: their own WGS 84 zone would be the same
        // system and nothing would be transformed. The rows with a local datum go to that zone and
        // so exercise the datum shift.
        QTest::addColumn<bool>("toSinusoidal");  // else to the territory's WGS 84 zone
        QTest::addColumn<double>("east");
        // Southern zones count from a false northing of 10,000,000 m: 9193210.123 lies 806789.877
        // grid metres south of the equator.
        QTest::addColumn<double>("north");
        QTest::addColumn<double>("height");
        QTest::newRow("Bouvet Island") << "Bouvet Island" << "WGS 84 (WGS84)" << "UTM Zone 31S" << true << 523400.5
                                       << 3969200.25 << 120.0;
        QTest::newRow("Diego Garcia") << "Br. Ind. Ocean Terr. (UK)" << "Diego Garcia 1969 (International 1924)"
                                      << "UTM Zone 43S" << false << 213456.789 << 9193210.123 << 3.5;
        QTest::newRow("Heard Island") << "Heard and McDonald Islands" << "WGS 84 (WGS84)" << "UTM Zone 43S" << true
                                      << 399800.0 << 4116000.0 << 250.0;
        QTest::newRow("Monrovia") << "Liberia" << "Liberia 1964 (Clarke 1880 (RGS))" << "UTM Zone 29N" << false
                                  << 301234.567 << 697654.321 << 12.0;
        QTest::newRow("Ascension Island") << "UK Minor Outlying Islands" << "Ascension Island 1958 (International 1924)"
                                          << "UTM Zone 28S" << false << 569500.25 << 9121000.75 << 80.0;
    }

    void pointOfEachTerritory() {
        QFETCH(QString, area);
        QFETCH(QString, datum);
        QFETCH(QString, zone);
        QFETCH(bool, toSinusoidal);
        QFETCH(double, east);
        QFETCH(double, north);
        QFETCH(double, height);
        // These strings must be named locals: SystemName keeps only their c_str() pointers.
        const std::string a = area.toStdString(), d = datum.toStdString(), z = zone.toStdString();
        ChooseSystem(1, {a.c_str(), d.c_str(), z.c_str()});
        if (toSinusoidal) {
            ChooseSystem(2, kWorldSinusoidal);
        } else {
            // Only the datum changes; area and zone name stay, so the area must list the same zone
            // under WGS 84 as well.
            ChooseSystem(2, {a.c_str(), "WGS 84 (WGS84)", z.c_str()});
        }
        TQV* q = qv_.get();
        q->RdBtn1GK->click();
        q->RdBtn2GK->click();
        q->ButtonNeu1GK->click();
        // Three decimals lose nothing, since no row has more; the reference below gets the same
        // point from the unrounded doubles.
        Type(q->EditRechts1GK, QString::number(east, 'f', 3));
        Type(q->EditHoch1GK, QString::number(north, 'f', 3));
        Type(q->EditHoehe1GK, QString::number(height, 'f', 3));
        // The result fields are read without waiting, so the transformation must be complete when
        // click() returns.
        q->SpdBtn1To2->click();

        const CrsRecord& s = StartSystem.Crs;
        const CrsRecord& t = TargetSystem.Crs;
        // The sinusoidal pipeline undoes the start projection, shifts the datum, turns geocentric
        // coordinates back into longitude, latitude and height on the target ellipsoid, then
        // projects. The helper strings must begin with a space, as the literals before them end
        // without one.
        const std::string def =
            toSinusoidal ? "+proj=pipeline +step +inv" + testref::TmStep(s) + testref::ShiftSteps(s, t) +
                               " +step +inv +proj=cart" + testref::Ellps(t) + " +step +proj=sinu +lon_0=0 +x_0=0 +y_0=0" +
                               testref::Ellps(t)
                         : testref::TmViaShifts(s, t);
        testref::ProjOp ref(def);
        const auto r = ref.Fwd(east, north, height);
        QVERIFY(!q->PanelEdit2GK->isHidden());
        // The failure text prints the reference to 0.1 mm, one digit finer than the tolerance, so
        // a near miss can be recognised.
        QVERIFY2(std::fabs(Shown(q->EditRechts2GK) - r[0]) < kToleranceM,
                 qPrintable(q->EditRechts2GK->text() + " vs " + QString::number(r[0], 'f', 4)));
        QVERIFY2(std::fabs(Shown(q->EditHoch2GK) - r[1]) < kToleranceM,
                 qPrintable(q->EditHoch2GK->text() + " vs " + QString::number(r[1], 'f', 4)));
        QVERIFY2(std::fabs(Shown(q->EditHoehe2GK) - r[2]) < kToleranceM,
                 qPrintable(q->EditHoehe2GK->text() + " vs " + QString::number(r[2], 'f', 4)));
        guitest::ExpectNoUnexpected(*svc_);
    }
};

QTEST_MAIN(TestTerritorySystems)
#include "test_territory_systems.moc"
