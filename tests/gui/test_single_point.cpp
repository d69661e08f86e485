// One point through the main window as a user works it: systems chosen in the six lists, the point
// typed into the start panel, "Transform" pressed, the target panel read. Every figure is checked
// against PROJ built from the same system rows (their ellipsoids, shifts and projection parameters),
// to 1 mm in the shown figures. Input errors: status text, red text, focus, no computation.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QtTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/display.h"
#include "app/forms/tqv.h"
#include "app/forms/tqv_choice.h"
#include "app/forms/tqv_single.h"
#include "app/globals.h"
#include "geodesy/gauss_kruger.h"
#include "geodesy/cartesian.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "points/file_transformation.h"
#include "refdata/crs_table.h"
#include "support/proj_ref.h"
#include "support/proj_steps.h"
#include "gui/gui_support.h"

namespace {

using guitest::Choose;

// The single point and the file run read one pair of distance limits: with both headers in one unit
// this compiles only while the limits are defined once.
static_assert(MaxMeridianDistanceGK == 4.5f && MaxMeridianDistanceUTM == 4.5f);

constexpr double kToleranceM = 0.001;
constexpr double kToleranceDeg = 1e-8;  // about 1 mm

using testref::ProjData;

using testref::Ellps;
using testref::HelmertStep;
using testref::Num;
using testref::ShiftSteps;
using testref::TmStep;
using testref::TmViaShifts;
using testref::ToWgs84Steps;


double Shown(const QLineEdit* e) { return e->text().trimmed().toDouble(); }

// The target record's four points, to tell that a refused computation left them alone.
struct TargetPointSnapshot {
    PointRecord gk, geo, xyz, utm;
    explicit TargetPointSnapshot(const SystemState& t) : gk(t.GKPoint), geo(t.GeoPoint), xyz(t.XYZPoint), utm(t.UTMPoint) {}
    bool Same(const SystemState& t) const {
        return std::memcmp(&gk, &t.GKPoint, sizeof gk) == 0 && std::memcmp(&geo, &t.GeoPoint, sizeof geo) == 0 &&
               std::memcmp(&xyz, &t.XYZPoint, sizeof xyz) == 0 && std::memcmp(&utm, &t.UTMPoint, sizeof utm) == 0;
    }
};

// A system as the three lists name it.
struct SystemName {
    const char* area;
    const char* datum;
    const char* projection;
};
constexpr SystemName kDhdnGk3{"Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)"};
constexpr SystemName kEtrsUtm32{"Germany", "ETRS89 (GRS 80)", "UTM Zone 32N"};

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<platform::testing::TestServices> services;
    std::unique_ptr<TQV> qv;
};

}  // namespace

class TestSinglePoint : public QObject {
    Q_OBJECT

private:
    Fixture f_;
    TQV* qv() { return f_.qv.get(); }
    platform::testing::TestServices& services() { return *f_.services; }

    // A choice from the list, as a click on the entry does it.
    void ChooseSystem(int side, const char* area, const char* datum, const char* projection) {
        TQV* q = qv();
        Choose(side == 1 ? q->ComboArea1 : q->ComboArea2, area);
        Choose(side == 1 ? q->ComboGeoDatum1 : q->ComboGeoDatum2, datum);
        Choose(side == 1 ? q->ComboProjection1 : q->ComboProjection2, projection);
        const SystemState& s = side == 1 ? StartSystem : TargetSystem;
        QCOMPARE(QString(s.Crs.projection), QString(projection));
        QCOMPARE(QString(s.Crs.datum), QString(datum));
    }
    void ChooseSystem(int side, const SystemName& n) { ChooseSystem(side, n.area, n.datum, n.projection); }
    void ChooseSystems(const SystemName& start, const SystemName& target) {
        ChooseSystem(1, start);
        ChooseSystem(2, target);
    }

    // A new input, then the field's text typed over.
    void Type(QLineEdit* e, const QString& text) {
        e->selectAll();
        e->del();
        QTest::keyClicks(e, text);
        QCOMPARE(e->text(), text);
    }

    // The three figures of a start panel, typed in that order.
    void TypeGK(const QString& east, const QString& north, const QString& h) {
        Type(qv()->EditRechts1GK, east);
        Type(qv()->EditHoch1GK, north);
        Type(qv()->EditHoehe1GK, h);
    }
    void TypeDez(const QString& lon, const QString& lat, const QString& h) {
        Type(qv()->EditLaenge1EllDez, lon);
        Type(qv()->EditBreite1EllDez, lat);
        Type(qv()->EditHoehe1EllDez, h);
    }
    void TypeXYZ(const QString& x, const QString& y, const QString& z) {
        Type(qv()->EditX1XYZ, x);
        Type(qv()->EditY1XYZ, y);
        Type(qv()->EditZ1XYZ, z);
    }

    void NewInput() { qv()->ButtonNeu1GK->click(); }

    void Transform() { qv()->SpdBtn1To2->click(); }

    void UseNoGrid() {
        qv()->ActiveGrid = &qv()->GridKeine;
    }

    void UseGrid(const char* file, const char* listName) {
        QVERIFY(guitest::UseGrid(*qv(), ProjData(file), listName));
    }

    // What a refused computation must leave as it was: the shown target figures, the target record and
    // the status text (set here to a marker).
    struct Untouched {
        QString shown;
        TargetPointSnapshot target;
    };
    QString ShownTargetGK() { return qv()->EditRechts2GK->text() + qv()->EditHoch2GK->text(); }
    Untouched BeforeRefusal() {
        Untouched u{ShownTargetGK(), TargetPointSnapshot(TargetSystem)};
        qv()->SetStatusPanel(0, "Status: ok | before");
        return u;
    }
    void ExpectRefused(const Untouched& u) {
        QVERIFY(qv()->SpdBtn1To2->isEnabled());  // no result state
        QVERIFY(u.target.Same(TargetSystem));
        QCOMPARE(ShownTargetGK(), u.shown);
        // the status bar reports the refusal of the box (it used to keep the "ok" of the input before)
        QVERIFY2(qv()->StatusPanelText(0).rfind("Status: bad | ", 0) == 0, qv()->StatusPanelText(0).c_str());
    }
    void ExpectDomainBox() {
        services().messages.Expect(platform::IDOK, platform::Tr("Fehler", "Error"),
                                   platform::Tr("Definitionsbereichs", "domain of the projection"));
    }

    void ExpectTargetGK(double east, double north, double h) {
        QVERIFY(!qv()->PanelEdit2GK->isHidden());
        QVERIFY2(std::fabs(Shown(qv()->EditRechts2GK) - east) < kToleranceM,
                 qPrintable(qv()->EditRechts2GK->text() + " vs " + QString::number(east, 'f', 4)));
        QVERIFY2(std::fabs(Shown(qv()->EditHoch2GK) - north) < kToleranceM,
                 qPrintable(qv()->EditHoch2GK->text() + " vs " + QString::number(north, 'f', 4)));
        QVERIFY2(std::fabs(Shown(qv()->EditHoehe2GK) - h) < kToleranceM,
                 qPrintable(qv()->EditHoehe2GK->text() + " vs " + QString::number(h, 'f', 4)));
    }

private slots:
    void initTestCase() {
        QVERIFY(f_.dir.isValid());
        QVERIFY(guitest::UseProgramDir(f_.dir.path()));
        platform::UseCNumericLocale();
        f_.services = std::make_unique<platform::testing::TestServices>();
        f_.qv = std::make_unique<TQV>();
        qv()->WireSinglePoint();
        qv()->FillSystemLists();
        qv()->show();
        QVERIFY(QTest::qWaitForWindowExposed(qv()));
        services().messages.Clear();
    }

    void cleanupTestCase() {
        f_.qv.reset();
        f_.services.reset();
    }

    void init() {
        UseNoGrid();
        qv()->CheckBoxUser7Para->setChecked(false);
        qv()->CheckBoxInversePara->setChecked(false);
        CurrentGeoid.model = 0;
        NewInput();
        services().messages.Clear();
    }

    // ---- the area, datum and projection lists -----------------------------------------------------

    void listsFollowTheTable() {
        TQV* q = qv();
        QCOMPARE(q->ComboArea1->count(), static_cast<int>(CrsAreaNames(kCrsTableSize).size()));
        QCOMPARE(q->ComboArea1->itemText(0), QString("Afghanistan"));
        QCOMPARE(q->ComboArea1->itemText(q->ComboArea1->count() - 1), QString("World"));
        Choose(q->ComboArea1, "Germany");
        // The first datum and projection of the area in table order are chosen.
        const std::string datum = CrsDatumNames("Germany")[0];
        QCOMPARE(q->ComboGeoDatum1->currentText(), QString::fromStdString(datum));
        QCOMPARE(q->ComboProjection1->currentText(),
                 QString::fromStdString(CrsProjectionNames("Germany", datum.c_str())[0]));
        QCOMPARE(q->ComboGeoDatum1->count(), static_cast<int>(CrsDatumNames("Germany").size()));
        QCOMPARE(QString(StartSystem.Crs.area), QString("Germany"));
        QCOMPARE(double(StartSystem.Ellipsoid.a), double(StartSystem.Crs.a));
        QCOMPARE(double(StartSystem.Ellipsoid.f), (StartSystem.Crs.a - StartSystem.Crs.b) / StartSystem.Crs.a);
        // A text that names no area empties the lists below and keeps the chosen system.
        const CrsRecord before = StartSystem.Crs;
        q->ComboArea1->lineEdit()->selectAll();
        QTest::keyClicks(q->ComboArea1->lineEdit(), "Nowhereland");
        QCOMPARE(q->ComboGeoDatum1->count(), 0);
        QCOMPARE(q->ComboProjection1->count(), 0);
        QVERIFY(std::memcmp(&before, &StartSystem.Crs, sizeof before) == 0);
        ChooseSystem(1, kDhdnGk3);
        guitest::ExpectNoUnexpected(services());
    }

    // ---- DHDN Gauss-Krueger zone 3 to ETRS89 UTM 32N --------------------------------------------

    void gkToUtmThroughWgs84() {
        ChooseSystems(kDhdnGk3, kEtrsUtm32);
        qv()->RdBtn1GK->click();
        qv()->RdBtn2GK->click();
        const CrsRecord& s = StartSystem.Crs;
        const CrsRecord& t = TargetSystem.Crs;
        testref::ProjOp ref(TmViaShifts(s, t));
        struct Case {
            double east, north, h;
        } cases[] = {{3500000.0, 5500000.0, 100.0}, {3567890.123, 5934567.891, 45.678}, {3420000.5, 5270000.25, 0.0}};
        for (const Case& c : cases) {
            NewInput();
            Type(qv()->EditRechts1GK, QString::number(c.east, 'f', 3));
            Type(qv()->EditHoch1GK, QString::number(c.north, 'f', 3));
            Type(qv()->EditName1GK, "P1");
            Type(qv()->EditHoehe1GK, QString::number(c.h, 'f', 3));
            Transform();
            const auto r = ref.Fwd(c.east, c.north, c.h);
            ExpectTargetGK(r[0], r[1], r[2]);
            QCOMPARE(qv()->EditName2GK->text(), QString("P1"));
            // Result state: the start inputs are locked.
            QVERIFY(qv()->EditRechts1GK->isReadOnly());
            QVERIFY(!qv()->SpdBtn1To2->isEnabled());
        }
        QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)),
                 QString::fromUtf8(platform::Tr("Status: ok | Berechnung durchgeführt.", "Status: ok | Calculation done.")));
        guitest::ExpectNoUnexpected(services());
    }

    void gkToUtmByBeta2007() {
        ChooseSystems(kDhdnGk3, kEtrsUtm32);
        qv()->RdBtn1GK->click();
        qv()->RdBtn2GK->click();
        UseGrid("BETA2007.gsb", "Germany (DHDN <-> ETRS89)");
        const CrsRecord& s = StartSystem.Crs;
        const CrsRecord& t = TargetSystem.Crs;
        testref::ProjOp ref("+proj=pipeline +step +inv" + TmStep(s) + " +step +proj=hgridshift +grids=" +
                            ProjData("BETA2007.gsb") + " +step" + TmStep(t));
        NewInput();
        Type(qv()->EditRechts1GK, "3512345.678");
        Type(qv()->EditHoch1GK, "5712345.678");
        Type(qv()->EditName1GK, "Grid");
        Type(qv()->EditHoehe1GK, "123.456");
        Transform();
        const auto r = ref.Fwd(3512345.678, 5712345.678, 123.456);
        ExpectTargetGK(r[0], r[1], 123.456);
        guitest::ExpectNoUnexpected(services());

        // A point the grid does not hold stops with a message; nothing is shown as a result.
        NewInput();
        const std::string shownBefore = qv()->EditRechts2GK->text().toStdString();
        Type(qv()->EditRechts1GK, "3500000");
        Type(qv()->EditHoch1GK, "4000000");
        services().messages.Expect(platform::IDOK, platform::Tr("Fehler", "Error"),
                                   platform::Tr("Punkt außerhalb des Gitters!", "Point outside of grid!"));
        Transform();
        QCOMPARE(qv()->EditRechts2GK->text().toStdString(), shownBefore);
        QVERIFY(qv()->SpdBtn1To2->isEnabled());
        guitest::ExpectNoUnexpected(services());

        // A grid between other ellipsoids does not fit: the mismatch box.
        UseGrid("nzgd2kgrid0005.gsb", "New Zealand (NZGD49 <-> NZGD2000)");
        NewInput();
        Type(qv()->EditHoch1GK, "5712345.678");
        services().messages.Expect(platform::IDOK, "Error", "Grid systems");
        Transform();
        QVERIFY(qv()->SpdBtn1To2->isEnabled());
        guitest::ExpectNoUnexpected(services());
    }

    // The Swiss pair shares the Bessel ellipsoid: the datum texts direct CHENYX06a.
    void swissLv03ToLv95ByChenyx06() {
        ChooseSystem(1, "Switzerland", "CH1903, Granit87(Bessel 1841)", "LV03");
        ChooseSystem(2, "Switzerland", "CH1903+ (Bessel 1841)", "LV95");
        qv()->RdBtn1GK->click();
        qv()->RdBtn2GK->click();
        UseGrid("CHENYX06a.gsb", "Switzerland (CH1903 <-> CH1903+)");
        const std::string bessel = Ellps(StartSystem.Crs);
        testref::ProjOp ref("+proj=pipeline +step +inv +proj=somerc +lat_0=46.9524055555556 +lon_0=7.43958333333333 "
                            "+k_0=1 +x_0=600000 +y_0=200000" + bessel + " +step +proj=hgridshift +grids=" +
                            ProjData("CHENYX06a.gsb") + " +step +proj=somerc +lat_0=46.9524055555556 "
                            "+lon_0=7.43958333333333 +k_0=1 +x_0=2600000 +y_0=1200000" + bessel);
        NewInput();
        TypeGK("683123.456", "247654.321", "500");
        Transform();
        const auto r = ref.Fwd(683123.456, 247654.321, 500.0);
        ExpectTargetGK(r[0], r[1], 500.0);
        guitest::ExpectNoUnexpected(services());
    }

    // NTF Lambert zone II to Lambert-93 through ntf_r93.gsb; and back, where the grid fits in reverse.
    void franceLambertByNtfR93() {
        ChooseSystem(1, "France", "NTF (Paris) (Clarke 1880 (IGN))", "Lambert zone II");
        ChooseSystem(2, "France", "RGF93 v1 (GRS 80)", "Lambert-93");
        qv()->RdBtn1GK->click();
        qv()->RdBtn2GK->click();
        UseGrid("ntf_r93.gsb", "France (NTF <--> RGF93)");
        const CrsRecord& s = StartSystem.Crs;
        const CrsRecord& t = TargetSystem.Crs;
        const std::string ntf = " +proj=lcc +lat_1=" + Num(s.p[1]) + " +lat_0=" + Num(s.p[1]) + " +lon_0=" + Num(s.p[0]) +
                                " +k_0=" + Num(s.p[2]) + " +x_0=" + Num(s.p[3]) + " +y_0=" + Num(s.p[4]) + Ellps(s);
        const std::string l93 = " +proj=lcc +lat_0=" + Num(t.p[1]) + " +lon_0=" + Num(t.p[0]) + " +lat_1=" + Num(t.p[2]) +
                                " +lat_2=" + Num(t.p[3]) + " +x_0=" + Num(t.p[4]) + " +y_0=" + Num(t.p[5]) + Ellps(t);
        testref::ProjOp ref("+proj=pipeline +step +inv" + ntf + " +step +proj=hgridshift +grids=" +
                            ProjData("ntf_r93.gsb") + " +step" + l93);
        NewInput();
        TypeGK("632542.058", "2431611.571", "80");
        Transform();
        const auto r = ref.Fwd(632542.058, 2431611.571, 80.0);
        ExpectTargetGK(r[0], r[1], 80.0);

        // The reverse: the grid's source axes are the target's, its target axes the start's. (A new
        // input first: while a result is shown, a change of the target system recomputes it.)
        NewInput();
        ChooseSystem(1, "France", "RGF93 v1 (GRS 80)", "Lambert-93");
        ChooseSystem(2, "France", "NTF (Paris) (Clarke 1880 (IGN))", "Lambert zone II");
        NewInput();
        Type(qv()->EditRechts1GK, QString::number(r[0], 'f', 4));
        Type(qv()->EditHoch1GK, QString::number(r[1], 'f', 4));
        Transform();
        const auto back = ref.Inv(std::round(r[0] * 1e4) / 1e4, std::round(r[1] * 1e4) / 1e4, 80.0);
        ExpectTargetGK(back[0], back[1], 80.0);
        guitest::ExpectNoUnexpected(services());
    }

    // ---- geographic input, DMS and decimal; cartesian output ----------------------------------------

    void dmsInputToDecimalTarget() {
        ChooseSystems(kDhdnGk3, kEtrsUtm32);
        qv()->RdBtn1EllDMS->click();
        qv()->RdBtn2EllDez->click();
        NewInput();
        Type(qv()->EditLaengeGrad1EllDMS, "9");
        Type(qv()->EditLaengeMin1EllDMS, "30");
        Type(qv()->EditLaengeSek1EllDMS, "12.3456");
        Type(qv()->EditBreiteGrad1EllDMS, "52");
        Type(qv()->EditBreiteMin1EllDMS, "15");
        Type(qv()->EditBreiteSek1EllDMS, "45.6789");
        Type(qv()->EditName1EllDMS, "Dms");
        Type(qv()->EditHoehe1EllDMS, "250");
        Transform();
        const CrsRecord& s = StartSystem.Crs;
        const CrsRecord& t = TargetSystem.Crs;
        testref::ProjOp ref("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad" + ShiftSteps(s, t) +
                            " +step +inv +proj=cart" + Ellps(t) + " +step +proj=unitconvert +xy_in=rad +xy_out=deg");
        const double lon = 9.0 + 30.0 / 60.0 + 12.3456 / 3600.0, lat = 52.0 + 15.0 / 60.0 + 45.6789 / 3600.0;
        const auto r = ref.Fwd(lon, lat, 250.0);
        QVERIFY(!qv()->PanelEdit2EllDez->isHidden());
        QVERIFY(std::fabs(Shown(qv()->EditLaenge2EllDez) - r[0]) < kToleranceDeg);
        QVERIFY(std::fabs(Shown(qv()->EditBreite2EllDez) - r[1]) < kToleranceDeg);
        QVERIFY(std::fabs(Shown(qv()->EditHoehe2EllDez) - r[2]) < kToleranceM);
        QCOMPARE(qv()->EditName2EllDez->text(), QString("Dms"));
        guitest::ExpectNoUnexpected(services());
    }

    void decimalInputToCartesianTarget() {
        ChooseSystems(kEtrsUtm32, kDhdnGk3);
        qv()->RdBtn1EllDez->click();
        qv()->RdBtn2XYZ->click();
        NewInput();
        Type(qv()->EditLaenge1EllDez, "8.123456789");
        Type(qv()->EditBreite1EllDez, "49.87654321");
        Type(qv()->EditName1EllDez, "");
        Type(qv()->EditHoehe1EllDez, "312.5");
        Transform();
        const CrsRecord& s = StartSystem.Crs;
        const CrsRecord& t = TargetSystem.Crs;
        testref::ProjOp ref("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad" + ShiftSteps(s, t));
        const auto r = ref.Fwd(8.123456789, 49.87654321, 312.5);
        QVERIFY(!qv()->PanelEdit2XYZ->isHidden());
        QVERIFY(std::fabs(Shown(qv()->EditX2XYZ) - r[0]) < kToleranceM);
        QVERIFY(std::fabs(Shown(qv()->EditY2XYZ) - r[1]) < kToleranceM);
        QVERIFY(std::fabs(Shown(qv()->EditZ2XYZ) - r[2]) < kToleranceM);
        QCOMPARE(qv()->EditName2XYZ->text(), QString("NoName"));
        guitest::ExpectNoUnexpected(services());
    }

    // Cartesian input: the target from the pipeline, and the start's other forms shown afterwards.
    void cartesianInput() {
        ChooseSystems(kEtrsUtm32, kDhdnGk3);
        qv()->RdBtn1XYZ->click();
        qv()->RdBtn2GK->click();
        NewInput();
        TypeXYZ("3924771.3371", "697427.1154", "4975305.0072");
        Type(qv()->EditName1XYZ, "Xyz");
        Transform();
        const CrsRecord& s = StartSystem.Crs;
        const CrsRecord& t = TargetSystem.Crs;
        testref::ProjOp ref("+proj=pipeline +step" + HelmertStep(s) + " +step +inv" + HelmertStep(t) +
                            " +step +inv +proj=cart" + Ellps(t) + " +step" + TmStep(t));
        const auto r = ref.Fwd(3924771.3371, 697427.1154, 4975305.0072);
        ExpectTargetGK(r[0], r[1], r[2]);
        // The start's geographic and projected forms belong to the new point.
        testref::ProjOp geo("+proj=pipeline +step +inv +proj=cart" + Ellps(s) + " +step" + TmStep(s));
        const auto g = geo.Fwd(3924771.3371, 697427.1154, 4975305.0072);
        QVERIFY(std::fabs(Shown(qv()->EditRechts1GK) - g[0]) < kToleranceM);
        QVERIFY(std::fabs(Shown(qv()->EditHoch1GK) - g[1]) < kToleranceM);
        QCOMPARE(qv()->EditName1GK->text(), QString("Xyz"));
        guitest::ExpectNoUnexpected(services());
    }

    void southernUtmTarget() {
        ChooseSystem(1, kEtrsUtm32);
        ChooseSystem(2, "American Samoa", "NAD83(HARN) (GRS 80)", "UTM Zone 2S");
        qv()->RdBtn1EllDez->click();
        qv()->RdBtn2GK->click();
        NewInput();
        TypeDez("-170.7025", "-14.2756", "10");
        Transform();
        testref::ProjOp ref("+proj=utm +zone=2 +south +ellps=GRS80");
        const auto r = ref.Fwd(-170.7025 * M_PI / 180.0, -14.2756 * M_PI / 180.0);
        ExpectTargetGK(r[0], r[1], 10.0);
        guitest::ExpectNoUnexpected(services());
    }

    // ---- the user's parameter set and the inverse switch ---------------------------------------------

    void userParameterSetReversed() {
        ChooseSystems(kEtrsUtm32, kDhdnGk3);
        qv()->RdBtn1XYZ->click();
        qv()->RdBtn2XYZ->click();
        ParameterSet set{};
        CopyField(set.name, "Test set");
        set.X0 = 582.0;
        set.Y0 = 105.0;
        set.Z0 = 414.0;
        set.ex = 1.04;
        set.ey = 0.35;
        set.ez = -3.08;
        set.m = 8.3;
        StartSystem.Set7P = set;
        qv()->CheckBoxUser7Para->setChecked(true);
        for (bool inverse : {false, true}) {
            qv()->CheckBoxInversePara->setChecked(inverse);
            NewInput();
            TypeXYZ("3924771.3371", "697427.1154", "4975305.0072");
            Transform();
            testref::ProjOp ref("+proj=helmert +x=582 +y=105 +z=414 +rx=1.04 +ry=0.35 +rz=-3.08 +s=8.3 "
                                "+convention=coordinate_frame");
            const auto r = inverse ? ref.Inv(3924771.3371, 697427.1154, 4975305.0072)
                                   : ref.Fwd(3924771.3371, 697427.1154, 4975305.0072);
            QVERIFY2(std::fabs(Shown(qv()->EditX2XYZ) - r[0]) < kToleranceM, qPrintable(qv()->EditX2XYZ->text()));
            QVERIFY(std::fabs(Shown(qv()->EditY2XYZ) - r[1]) < kToleranceM);
            QVERIFY(std::fabs(Shown(qv()->EditZ2XYZ) - r[2]) < kToleranceM);
        }
        guitest::ExpectNoUnexpected(services());

        // The zero set between different ellipsoids asks first; No computes nothing.
        CopyField(StartSystem.Set7P.name, "Null-Parameter");
        NewInput();
        services().messages.Expect(platform::IDNO, platform::Tr("Warnung", "Warning"), "Null-Parameter");
        Transform();
        QVERIFY(qv()->SpdBtn1To2->isEnabled());
        guitest::ExpectNoUnexpected(services());
    }

    // ---- same area and datum: a plain copy of the cartesian point -----------------------------------

    void sameDatumIsACopy() {
        ChooseSystem(1, kDhdnGk3);
        ChooseSystem(2, "Germany", "DHDN (Bessel 1841)", "GK Zone 4 (CM 12E)");
        qv()->RdBtn1GK->click();
        qv()->RdBtn2GK->click();
        NewInput();
        TypeGK("3700000", "5600000", "50");
        Transform();
        QVERIFY(std::memcmp(&StartSystem.XYZPoint, &TargetSystem.XYZPoint, sizeof(PointRecord)) == 0);
        const CrsRecord& s = StartSystem.Crs;
        const CrsRecord& t = TargetSystem.Crs;
        testref::ProjOp ref("+proj=pipeline +step +inv" + TmStep(s) + " +step" + TmStep(t));
        const auto r = ref.Fwd(3700000.0, 5600000.0, 50.0);
        ExpectTargetGK(r[0], r[1], 50.0);
        guitest::ExpectNoUnexpected(services());
    }

    // ---- the "Automatic" parameter set of the middle column ------------------------------------------

    // Regression: after a transformation through the two systems' shifts the column showed an empty
    // name and seven zeros, as though no shift had been applied.
    void automaticParameterSetShown() {
        ChooseSystems(kDhdnGk3, kEtrsUtm32);
        qv()->RdBtn1GK->click();
        qv()->RdBtn2GK->click();
        const CrsRecord& s = StartSystem.Crs;
        // Shown as soon as the systems are chosen, and again after the computation.
        for (bool computed : {false, true}) {
            if (computed) {
                NewInput();
                TypeGK("3500000", "5800000", "100");
                Transform();
                QVERIFY(!qv()->SpdBtn1To2->isEnabled());  // a result is shown
            }
            QCOMPARE(qv()->EditNamePara->text(), QString("Automatic"));
            QCOMPARE(qv()->LabelXPara->text(), QString("X0 =  598.1 m"));
            QCOMPARE(qv()->LabelYPara->text(), QString("Y0 =   73.7 m"));
            QCOMPARE(qv()->LabelZPara->text(), QString("Z0 =  418.2 m"));
            QCOMPARE(qv()->LabelezPara->text(), QString("ez =   2.46 \""));
            QCOMPARE(qv()->LabelppmPara->text(), QString("m =   6.70 ppm"));
            const ParameterSet& p = TargetSystem.Set7P;
            QCOMPARE(QString(p.name), QString("Automatic"));
            const double got[7] = {p.X0, p.Y0, p.Z0, p.ex, p.ey, p.ez, p.m};
            const double want[7] = {s.dx, s.dy, s.dz, s.rx, s.ry, s.rz, s.ds};  // ETRS89's shift is zero
            for (int k = 0; k < 7; ++k) QCOMPARE(got[k], want[k]);
        }

        // The same area and datum: seven zeros, whatever the projections (a result shown recomputes).
        Choose(qv()->ComboGeoDatum2, "DHDN (Bessel 1841)");
        Choose(qv()->ComboProjection2, "GK Zone 4 (CM 12E)");
        QCOMPARE(qv()->EditNamePara->text(), QString("Automatic"));
        for (QLabel* l : {qv()->LabelXPara, qv()->LabelYPara, qv()->LabelZPara, qv()->LabelexPara, qv()->LabeleyPara,
                          qv()->LabelezPara, qv()->LabelppmPara})
            QVERIFY2(l->text().contains(" 0.0") && !l->text().contains("-"), qPrintable(l->text()));
        const ParameterSet& p = TargetSystem.Set7P;
        for (double v : {p.X0, p.Y0, p.Z0, p.ex, p.ey, p.ez, p.m}) QCOMPARE(v, 0.0);

        // With the user's set in use the column keeps showing it; the target's set is still kept.
        NewInput();
        qv()->CheckBoxUser7Para->setChecked(true);
        ShowTransformationParameters(StartSystem, CurrentGeoid);
        const QString userName = qv()->EditNamePara->text();
        QVERIFY(userName != "Automatic");
        ChooseSystem(2, kEtrsUtm32);
        QCOMPARE(qv()->EditNamePara->text(), userName);
        QCOMPARE(double(TargetSystem.Set7P.X0), double(s.dx));
        guitest::ExpectNoUnexpected(services());
    }

    // ---- a change of the target system while the result is shown recomputes it ---------------------

    void targetChangeRecomputes() {
        ChooseSystems(kDhdnGk3, kDhdnGk3);
        qv()->RdBtn1GK->click();
        qv()->RdBtn2GK->click();
        NewInput();
        TypeGK("3500000", "5500000", "0");
        Transform();
        QVERIFY(std::fabs(Shown(qv()->EditRechts2GK) - 3500000.0) < kToleranceM);
        Choose(qv()->ComboProjection2, "GK Zone 4 (CM 12E)");
        const CrsRecord& s = StartSystem.Crs;
        const CrsRecord& t = TargetSystem.Crs;
        testref::ProjOp ref("+proj=pipeline +step +inv" + TmStep(s) + " +step" + TmStep(t));
        const auto r = ref.Fwd(3500000.0, 5500000.0, 0.0);
        ExpectTargetGK(r[0], r[1], 0.0);
        guitest::ExpectNoUnexpected(services());
    }

    // ---- flags, shrinking lists, restored lists ------------------------------------------------------

    void flagsAndListUpkeep() {
        TQV* q = qv();
        const QString flags = QString::fromUtf8(platform::ProgramDir) + "/Flags";
        QVERIFY(QDir().mkpath(flags));
        QImage picture(33, 25, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(flags + "/de.bmp", "BMP"));
        ChooseSystem(1, kDhdnGk3);
        QVERIFY(q->FlagStart->isVisibleTo(q->FlagStart->parentWidget()));
        Choose(q->ComboArea1, "Albania");  // al.bmp is not in the folder
        QVERIFY(!q->FlagStart->isVisibleTo(q->FlagStart->parentWidget()));
        Choose(q->ComboArea1, "Germany");
        QVERIFY(q->FlagStart->isVisibleTo(q->FlagStart->parentWidget()));

        // A shorter table (a reload with fewer user rows) leaves no stale entries behind.
        const int32_t count = CrsCount;
        CrsCount = 40;
        FillAreaCombos();
        QCOMPARE(q->ComboArea1->count(), static_cast<int>(CrsAreaNames().size()));
        QCOMPARE(q->ComboArea1->currentText(), QString("Germany"));  // the text stays
        CrsCount = count;
        FillAreaCombos();
        QCOMPARE(q->ComboArea2->count(), static_cast<int>(CrsAreaNames(kCrsTableSize).size()));

        // A copy of the start side to the target: the target lists are rebuilt around the copied system.
        ChooseSystem(1, "Germany", "DHDN (Bessel 1841)", "GK Zone 4 (CM 12E)");
        ChooseSystem(2, "Albania", "ETRS89 (GRS 80)", "ETRS89-LCC");
        TargetSystem = StartSystem;
        ShowSystemCoordinates(TargetSystem, 2);
        RestoreSystemCombos(&TargetSystem, true);
        QCOMPARE(q->ComboGeoDatum2->currentText(), QString("DHDN (Bessel 1841)"));
        QCOMPARE(q->ComboProjection2->currentText(), QString("GK Zone 4 (CM 12E)"));
        QCOMPARE(q->ComboGeoDatum2->count(), static_cast<int>(CrsDatumNames("Germany").size()));
        QVERIFY(q->FlagTarget->isVisibleTo(q->FlagTarget->parentWidget()));

        // A projection text that names no row is reported.
        services().messages.Expect(platform::IDOK, "Error", "Could not found projection!");
        q->ComboProjection2->lineEdit()->selectAll();
        QTest::keyClicks(q->ComboProjection2->lineEdit(), "X");
        guitest::ExpectNoUnexpected(services());
    }

    // ---- the readers of the Gauss-Krueger zone system -------------------------------------------------

    void zoneSystemReader_data() {
        QTest::addColumn<int>("zoneWidth");
        QTest::addColumn<QString>("east");
        QTest::addColumn<QString>("north");
        QTest::addColumn<QString>("failingField");  // empty: the point is computed
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("note");          // expected distance note, or empty
        const auto tr = [](const char* de, const char* en) { return QString::fromUtf8(platform::Tr(de, en)); };
        QTest::newRow("width 3 zone 0 passes") << 3 << "500000.0" << "5500000" << "" << "" << "";
        QTest::newRow("width 6 easting 999999 rejected")
            << 6 << "999999.0" << "5500000" << "EditRechts1GK"
            << tr("Status: bad | falsche Kennziffer für den Meridianstreifen (nur 1-120)",
                  "Status: bad | wrong zone code (1-120 only)!")
            << "";
        QTest::newRow("width 3 zone 61 beyond 179 degrees")
            << 3 << "61500000" << "5500000" << "EditRechts1GK"
            << tr("Status: bad | GK (3°) Definition nur für 0°-180° E!", "Status: bad | GK (3°) definition only for 0°-180° E!")
            << "";
        QTest::newRow("northing beyond the quadrant")
            << 3 << "3500000" << "10100000" << "EditHoch1GK"
            << tr("Status: bad | Betrag Hochwert zu groß !", "Status: bad | North value to high !") << "";
        QTest::newRow("far from the meridian: a note, then computed")
            << 3 << "3900000" << "5500000" << "" << ""
            << tr("Abstand zum Hauptmeridian 9° sehr groß", "Long distance to Central meridian  9°");
    }

    void zoneSystemReader() {
        QFETCH(int, zoneWidth);
        QFETCH(QString, east);
        QFETCH(QString, north);
        QFETCH(QString, failingField);
        QFETCH(QString, status);
        QFETCH(QString, note);
        ChooseSystems(kDhdnGk3, kEtrsUtm32);
        StartSystem.Crs.type = 0;  // the zone system: zone digits lead the easting
        StartSystem.Crs.i0 = zoneWidth;
        qv()->RdBtn1GK->click();
        qv()->RdBtn2GK->click();
        NewInput();
        TypeGK(east, north, "0");
        if (!note.isEmpty()) services().messages.Expect(platform::IDOK, "Info", note.toStdString());
        Transform();
        if (failingField.isEmpty()) {
            QVERIFY(!qv()->SpdBtn1To2->isEnabled());
            // The start meridian comes from the zone digits of the easting.
            QCOMPARE(StartSystem.Crs.i1, CentralMeridianFromZoneEasting(east.toDouble(), zoneWidth));
            testref::ProjOp gk("+proj=tmerc +lon_0=" + Num(StartSystem.Crs.i1) + " +k=1 +x_0=" +
                               Num(std::floor(east.toDouble() / 1e6) * 1e6 + 500000.0) + Ellps(StartSystem.Crs));
            const auto g = gk.Inv(east.toDouble(), north.toDouble());
            QVERIFY(std::fabs(StartSystem.GeoPoint.y - g[0] * 180.0 / M_PI) < kToleranceDeg);
            QVERIFY(std::fabs(StartSystem.GeoPoint.x - g[1] * 180.0 / M_PI) < kToleranceDeg);
        } else {
            QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)), status);
            auto* bad = qv()->findChild<QLineEdit*>(failingField);
            QCOMPARE(bad->palette().color(QPalette::Text), kTextRed);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bad));
            QVERIFY(qv()->SpdBtn1To2->isEnabled());
        }
        guitest::ExpectNoUnexpected(services());
    }

    void zoneSystemGeographicInput() {
        ChooseSystems(kDhdnGk3, kEtrsUtm32);
        StartSystem.Crs.type = 0;
        StartSystem.Crs.i0 = 3;
        qv()->RdBtn1EllDez->click();
        NewInput();
        Type(qv()->EditLaenge1EllDez, "-1");
        Type(qv()->EditBreite1EllDez, "0.5");
        Transform();
        QVERIFY(!qv()->SpdBtn1To2->isEnabled());
        QCOMPARE(StartSystem.Crs.i1, -0);  // -1 lies in the zone of meridian 0

        NewInput();
        Type(qv()->EditLaenge1EllDez, "179.5");
        const std::string text = platform::Tr("Status: bad | GK automatic: Definition nur für 0°-180° E!",
                                              "Status: bad | GK automatic: definition only for 0°-180° E!");
        services().messages.Expect(platform::IDOK, "Info", text);
        Transform();
        QCOMPARE(qv()->StatusPanelText(0), text);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(qv()->EditLaenge1EllDez));
        QVERIFY(qv()->SpdBtn1To2->isEnabled());
        guitest::ExpectNoUnexpected(services());
    }

    // ---- UTM input with the zone in the easting ----------------------------------------------------

    void utmInputToGaussKrueger() {
        ChooseSystems(kEtrsUtm32, kDhdnGk3);
        StartSystem.UtmZoneInEasting = 1;
        StartSystem.UtmMeridianPreset = -1;
        StartSystem.UtmSouth = 0;
        qv()->RdBtn1UTM->click();
        qv()->RdBtn2GK->click();
        NewInput();
        Type(qv()->EditRechts1UTM, "32512345.678");
        Type(qv()->EditHoch1UTM, "5678901.234");
        Type(qv()->EditName1UTM, "Utm");
        Type(qv()->EditHoehe1UTM, "77.7");
        Transform();
        QCOMPARE(StartSystem.UtmMeridian, 9);
        const CrsRecord& s = StartSystem.Crs;
        const CrsRecord& t = TargetSystem.Crs;
        testref::ProjOp ref("+proj=pipeline +step +inv +proj=tmerc +lon_0=9 +k=0.9996 +x_0=32500000" + Ellps(s) +
                            ShiftSteps(s, t) + " +step +inv +proj=cart" + Ellps(t) + " +step" + TmStep(t));
        const auto r = ref.Fwd(32512345.678, 5678901.234, 77.7);
        ExpectTargetGK(r[0], r[1], r[2]);
        QCOMPARE(qv()->EditName2GK->text(), QString("Utm"));
        guitest::ExpectNoUnexpected(services());

        // An easting far beyond any zone gives no position: reported, nothing computed.
        StartSystem.UtmZoneInEasting = 0;
        NewInput();
        Type(qv()->EditRechts1UTM, "99999999999999");
        services().messages.Expect(platform::IDOK, platform::Tr("Fehler", "Error"), "projection");
        Transform();
        QVERIFY(qv()->SpdBtn1To2->isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(qv()->EditRechts1UTM));
        guitest::ExpectNoUnexpected(services());
    }

    // ---- geographic readers: DMS rules, normalisation, names ------------------------------------------

    void geographicReaders_data() {
        QTest::addColumn<QStringList>("dms");  // longitude deg, min, sec, sign, latitude deg, min, sec, sign
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("lon");
        QTest::addColumn<double>("lat");
        QTest::addColumn<QString>("storedName");
        QTest::newRow("degrees taken whole") << QStringList{"12.7", "30", "0", "+", "50", "0", "0", "+"} << "A"
                                             << 12.5 << 50.0 << "A";
        QTest::newRow("sign negates the sum") << QStringList{"5", "30", "0", "-", "1", "30", "36", "-"} << ""
                                              << -5.5 << -1.51 << "NoName";
        QTest::newRow("empty sign is plus, own sign of degrees kept")
            << QStringList{"-5", "30", "0", "", "0", "0", "0", "+"} << "123456789012345678901234567890XYZ" << -4.5 << 1e-15
            << "123456789012345678901234567890";
        QTest::newRow("longitude 200 becomes -160") << QStringList{"200", "0", "0", "+", "10", "0", "0", "+"} << "B"
                                                    << -160.0 << 10.0 << "B";
    }

    void geographicReaders() {
        QFETCH(QStringList, dms);
        QFETCH(QString, name);
        QFETCH(double, lon);
        QFETCH(double, lat);
        QFETCH(QString, storedName);
        ChooseSystem(1, kEtrsUtm32);
        qv()->RdBtn1EllDMS->click();
        NewInput();
        QLineEdit* edits[] = {qv()->EditLaengeGrad1EllDMS, qv()->EditLaengeMin1EllDMS, qv()->EditLaengeSek1EllDMS,
                              qv()->EditLaengeVZ1EllDMS,   qv()->EditBreiteGrad1EllDMS, qv()->EditBreiteMin1EllDMS,
                              qv()->EditBreiteSek1EllDMS,  qv()->EditBreiteVZ1EllDMS};
        for (int i = 0; i < 8; ++i) Type(edits[i], dms[i]);
        qv()->EditName1EllDMS->setMaxLength(100);
        Type(qv()->EditName1EllDMS, name);
        Type(qv()->EditHoehe1EllDMS, "0");
        QVERIFY(ReadStartGeoDMS(&StartSystem));
        QVERIFY(std::fabs(StartSystem.GeoPoint.y - lon) < 1e-12);
        QVERIFY(std::fabs(StartSystem.GeoPoint.x - lat) < 1e-12);
        QCOMPARE(QString(StartSystem.GeoPoint.name), storedName);
        qv()->EditName1EllDMS->setMaxLength(30);
        guitest::ExpectNoUnexpected(services());
    }

    // ---- the target UTM panel with a preset meridian far from the point -------------------------------

    void utmTargetFarFromItsMeridian() {
        ChooseSystems(kEtrsUtm32, kEtrsUtm32);
        TargetSystem.UtmMeridianPreset = 3;
        TargetSystem.UtmZoneInEasting = 0;
        TargetSystem.UtmSouth = 0;
        qv()->RdBtn1EllDez->click();
        qv()->RdBtn2GK->click();
        NewInput();
        TypeDez("9.5", "51", "0");
        Transform();
        services().messages.Expect(platform::IDOK, "Info",
                                   platform::Tr("Vorsicht UTM-Zone!\nAbstand zum Hauptmeridian 3° sehr groß (~ 6.5°).",
                                                "Attention UTM-Zone!\nLong distance to central meridian 3° (~ 6.5°)."));
        qv()->RdBtn2UTM->click();
        testref::ProjOp ref("+proj=tmerc +lon_0=3 +k=0.9996 +x_0=500000 +ellps=GRS80");
        const auto r = ref.Fwd(9.5 * M_PI / 180.0, 51.0 * M_PI / 180.0);
        QVERIFY(std::fabs(Shown(qv()->EditRechts2UTM) - r[0]) < kToleranceM);
        QVERIFY(std::fabs(Shown(qv()->EditHoch2UTM) - r[1]) < kToleranceM);
        TargetSystem.UtmMeridianPreset = -1;
        guitest::ExpectNoUnexpected(services());
    }

    // Regression: a target longitude held beyond 180 degrees (352.75 for 7.25 west) was measured
    // against its meridian the long way round, and switching to the UTM panel warned of ~356 degrees.
    // The distance is taken by whole turns; a point truly far from its meridian is still reported.
    void targetPanelDistanceByWholeTurns_data() {
        QTest::addColumn<bool>("utm");
        QTest::addColumn<double>("lon");
        QTest::addColumn<int>("meridian");
        QTest::addColumn<QString>("distance");  // empty: no warning
        QTest::newRow("UTM, 7.25 W held as 352.75") << true << 352.75 << -9 << "";
        QTest::newRow("UTM, 179.5 E against zone 1") << true << 179.5 << -177 << "";
        QTest::newRow("UTM, 352.5 against 3 E") << true << 352.5 << 3 << "10.5";
        QTest::newRow("GK, 7.25 W held as 352.75") << false << 352.75 << -9 << "";
        QTest::newRow("GK, 352.5 against 3 E") << false << 352.5 << 3 << "10.5";
    }

    void targetPanelDistanceByWholeTurns() {
        QFETCH(bool, utm);
        QFETCH(double, lon);
        QFETCH(int, meridian);
        QFETCH(QString, distance);
        ChooseSystems(kEtrsUtm32, kDhdnGk3);
        TargetSystem.Crs.type = 0;  // the zone system: the projected panel measures against i1
        TargetSystem.Crs.i0 = 3;
        qv()->RdBtn2EllDez->click();
        TargetSystem.GeoPoint.x = 40.0;
        TargetSystem.GeoPoint.y = lon;
        if (utm)
            TargetSystem.UtmMeridian = meridian;
        else
            TargetSystem.Crs.i1 = meridian;
        qv()->SetStatusPanel(0, "Status: ok | before");
        if (!distance.isEmpty()) {
            const std::string text =
                utm ? platform::Tr("Vorsicht UTM-Zone!\nAbstand zum Hauptmeridian %d° sehr groß (~ %s°).",
                                   "Attention UTM-Zone!\nLong distance to central meridian %d° (~ %s°).")
                    : platform::Tr("Vorsicht GK-Zone!\nAbstand zum Hauptmeridian %d° sehr groß (~ %s°).",
                                   "Attention zone code!\nLong distance to central meridian %d° (~ %s°).");
            QString expected = QString::fromStdString(text);
            expected.replace("%d", QString::number(meridian)).replace("%s", distance);
            services().messages.Expect(platform::IDOK, "Info", expected.toStdString());
        }
        (utm ? qv()->RdBtn2UTM : qv()->RdBtn2GK)->click();
        guitest::ExpectNoUnexpected(services());
        if (distance.isEmpty())
            QCOMPARE(qv()->StatusPanelText(0), std::string("Status: ok | before"));
    }

    // ---- completion: sound or status, Auto-Save, logfile, geoid failure ----------------------------

    void completionSaveAndLogfile() {
        int saved = 0, logged = 0;
        qv()->SpdBtnSaveStep = [&saved](QObject*) { ++saved; };
        qv()->WriteLogfileEntryStep = [&logged](QObject*) { ++logged; };
        LogfileActive = true;
        ChooseSystems(kDhdnGk3, kEtrsUtm32);
        qv()->RdBtn1GK->click();
        qv()->RdBtn2GK->click();

        // Auto-Save off: the save button is offered, nothing is saved; logfile entry for "Transform".
        qv()->MenuAutoSave->setChecked(false);
        NewInput();
        Type(qv()->EditRechts1GK, "3500000");
        Type(qv()->EditHoch1GK, "5500000");
        QVERIFY(!qv()->SpdBtnSave->isEnabled());
        Transform();
        QVERIFY(qv()->SpdBtnSave->isEnabled());
        QCOMPARE(saved, 0);
        QCOMPARE(logged, 1);

        // Auto-Save on and sound on: saved, the sound instead of the status text; a recompute after a
        // change of the target projection saves again and writes no logfile entry.
        qv()->MenuAutoSave->setChecked(true);
        qv()->MenuSound->setChecked(true);
        NewInput();
        qv()->SetStatusPanel(0, "before");
        services().sound.played.clear();
        qv()->BitBtnStart1To2GK->click();
        QCOMPARE(saved, 1);
        QCOMPARE(logged, 2);
        QCOMPARE(qv()->StatusPanelText(0), std::string("before"));
        QVERIFY(std::count(services().sound.played.begin(), services().sound.played.end(),
                           platform::Sound::ID_WAVE_OK2) == 1);
        Choose(qv()->ComboProjection2, "UTM Zone 33N");
        QCOMPARE(saved, 2);
        QCOMPARE(logged, 2);
        // A target area typed computes when the list is left, once; leaving it again with the system
        // unchanged computes nothing more (it used to save the same point once more).
        QLineEdit* areaText = qv()->ComboArea2->lineEdit();
        areaText->selectAll();
        QTest::keyClicks(areaText, "Austria");
        QCOMPARE(saved, 2);
        emit qv()->ComboArea2Left();
        QCOMPARE(saved, 3);
        emit qv()->ComboArea2Left();
        QCOMPARE(saved, 3);
        QCOMPARE(logged, 2);
        NewInput();
        ChooseSystem(2, kEtrsUtm32);
        qv()->MenuSound->setChecked(false);

        // A geoid model without data: the box that says so, the ellipsoidal heights (no undulation, no
        // height shift), and no automatic save of heights that did not come from the model.
        CurrentGeoid.model = 8;
        CurrentGeoid.setHeightShift(0.25);
        NewInput();
        Type(qv()->EditHoehe1GK, "100");
        services().messages.Expect(platform::IDOK, "Info", platform::Tr("keine Modelldaten", "no model data"));
        Transform();
        QVERIFY(!qv()->SpdBtn1To2->isEnabled());
        QCOMPARE(saved, 3);
        QVERIFY(qv()->SpdBtnSave->isEnabled());
        QCOMPARE(double(TargetSystem.GKPoint.z), double(TargetSystem.GeoPoint.z));
        QCOMPARE(double(TargetSystem.UTMPoint.z), double(TargetSystem.GeoPoint.z));
        CurrentGeoid.model = 0;
        CurrentGeoid.setHeightShift(0.0);
        qv()->MenuAutoSave->setChecked(false);
        qv()->SpdBtnSaveStep = nullptr;
        qv()->WriteLogfileEntryStep = nullptr;
        LogfileActive = false;
        guitest::ExpectNoUnexpected(services());
    }

    // ---- heights above the geoid: EGM96 from the proj-data grid, against PROJ's vgridshift ----------

    // The published 15' text grid written from proj-data's egm96_15.gtx (big-endian, rows from the
    // south, columns from -180 deg), so that the model reads the same nodes PROJ does.
    static bool WriteEgm96TextGrid(const QString& path) {
        QFile gtx(QString::fromStdString(ProjData("egm96_15.gtx")));
        if (!gtx.open(QIODevice::ReadOnly)) return false;
        const QByteArray b = gtx.readAll();
        constexpr int kRows = 721, kCols = 1440;
        if (b.size() < 40 + 4 * kRows * kCols) return false;
        auto value = [&b](int row, int col) {
            const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + 40 + 4 * (row * kCols + col);
            const uint32_t u = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
            float f;
            std::memcpy(&f, &u, 4);
            return f;
        };
        std::FILE* out = std::fopen(path.toLocal8Bit().constData(), "w");
        if (!out) return false;
        std::fprintf(out, " -90.000000   90.000000     .000000  360.000000     .250000     .250000\n");
        for (int row = kRows - 1; row >= 0; --row) {
            for (int k = 0; k <= kCols; ++k) {
                const int col = (k + kCols / 2) % kCols;  // longitude k/4 deg from -180 deg
                std::fprintf(out, "%.6f%c", value(row, col), (k % 8 == 7 || k == kCols) ? '\n' : ' ');
            }
        }
        return std::fclose(out) == 0;
    }

    void geoidHeightsByEgm96() {
        const QString geoidDir = QString::fromUtf8(platform::ProgramDir) + "/Geoid";
        QVERIFY(QDir().mkpath(geoidDir));
        QVERIFY(WriteEgm96TextGrid(geoidDir + "/ww15mgh.grd"));
        ChooseSystems(kDhdnGk3, kEtrsUtm32);
        qv()->RdBtn1EllDez->click();
        qv()->RdBtn2GK->click();
        CurrentGeoid.model = 2;
        CurrentGeoid.setHeightShift(0.5);
        const CrsRecord& s = StartSystem.Crs;
        // The undulation belongs to the start point carried to WGS84 by the start system's own shift.
        testref::ProjOp ref("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad" + ToWgs84Steps(s) +
                            " +step +proj=vgridshift +multiplier=-1 +grids=" + ProjData("egm96_15.gtx"));
        struct Case {
            double lat, lon, h;
        } cases[] = {{50.1, 8.7, 300.0}, {53.55, 9.99, 12.5}, {47.42, 10.98, 2962.0}};
        bool first = true;
        for (const Case& c : cases) {
            NewInput();
            TypeDez(QString::number(c.lon, 'f', 6), QString::number(c.lat, 'f', 6), QString::number(c.h, 'f', 3));
            if (first) {  // the grid is read once per run, with a notice before and after
                services().messages.Expect(platform::IDOK);
                services().messages.Expect(platform::IDOK);
                first = false;
            }
            Transform();
            const auto r = ref.Fwd(c.lon, c.lat, c.h);
            QVERIFY2(std::fabs(Shown(qv()->EditHoehe2GK) - (r[2] - 0.5)) < kToleranceM,
                     qPrintable(qv()->EditHoehe2GK->text() + " vs " + QString::number(r[2] - 0.5, 'f', 4)));
            QVERIFY(std::fabs(TargetSystem.UTMPoint.z - (r[2] - 0.5)) < kToleranceM);
            // The geographic and cartesian forms keep their ellipsoidal heights.
            QVERIFY(std::fabs(TargetSystem.GeoPoint.z - r[2]) > 1.0);
        }
        CurrentGeoid.model = 0;
        CurrentGeoid.setHeightShift(0.0);
        guitest::ExpectNoUnexpected(services());
    }

    // ---- the grid directed by the semi-major axes alone, and a projection that refuses the point ----

    void spanishGridRuleAndRefusedProjection() {
        ChooseSystem(1, kEtrsUtm32);
        ChooseSystem(2, "Germany", "FEH2010 (GRS 80)", "Fehmarnbelt TM");
        qv()->RdBtn1EllDez->click();
        qv()->RdBtn2EllDez->click();
        // Both sides on one ellipsoid that is not the grid's source: the Spanish entry takes Inverse.
        UseGrid("BETA2007.gsb", "Spain (ED50 <-> ETRS89)");
        NewInput();
        TypeDez("11.2", "54.45", "20");
        Transform();
        testref::ProjOp ref("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +inv +proj=hgridshift "
                            "+grids=" + ProjData("BETA2007.gsb") + " +step +proj=unitconvert +xy_in=rad +xy_out=deg");
        const auto r = ref.Fwd(11.2, 54.45);
        QVERIFY(std::fabs(Shown(qv()->EditLaenge2EllDez) - r[0]) < kToleranceDeg);
        QVERIFY(std::fabs(Shown(qv()->EditBreite2EllDez) - r[1]) < kToleranceDeg);
        // Any other grid on those sides fits neither way.
        UseGrid("BETA2007.gsb", "Germany (DHDN <-> ETRS89)");
        NewInput();
        services().messages.Expect(platform::IDOK, "Error", "Grid systems");
        Transform();
        QVERIFY(qv()->SpdBtn1To2->isEnabled());
        UseNoGrid();

        // A target projection that refuses every point (a one-parallel cone on the equator): reported,
        // nothing shown as a result.
        ChooseSystem(2, "Algeria", "Nord Sahara 1959 (Clarke 1880 (RGS))", "Nord Algerie");
        qv()->RdBtn2GK->click();
        TargetSystem.Crs.p[1] = 0.0;
        NewInput();
        const QString shownBefore = qv()->EditRechts2GK->text();
        services().messages.Expect(platform::IDOK, platform::Tr("Fehler", "Error"), "projection");
        Transform();
        QVERIFY(qv()->SpdBtn1To2->isEnabled());
        QCOMPARE(qv()->EditRechts2GK->text(), shownBefore);
        guitest::ExpectNoUnexpected(services());
    }

    // ---- a projected start point beyond the reach of its projection --------------------------------

    // Regression: a transverse Mercator easting of 130000 km (table type 1, not the zone system) was
    // taken to a false position, transformed and reported "Calculation done."; PROJ refuses it.
    void startPointBeyondItsProjection_data() {
        QTest::addColumn<QString>("east");
        QTest::addColumn<QString>("north");
        QTest::addColumn<bool>("computed");
        QTest::newRow("130000 km east") << "130000000" << "5800000" << false;
        QTest::newRow("126500 km west") << "-123000000" << "5800000" << false;
        QTest::newRow("1000 km east, still mapped") << "4500000" << "5800000" << true;
        QTest::newRow("on the meridian") << "3500000" << "5800000" << true;
    }

    void startPointBeyondItsProjection() {
        QFETCH(QString, east);
        QFETCH(QString, north);
        QFETCH(bool, computed);
        ChooseSystems(kDhdnGk3, kEtrsUtm32);
        QCOMPARE(StartSystem.Crs.type, 1);
        qv()->RdBtn1GK->click();
        qv()->RdBtn2EllDez->click();
        NewInput();
        TypeGK(east, north, "100");
        const QString shownBefore = qv()->EditLaenge2EllDez->text() + qv()->EditBreite2EllDez->text();
        const TargetPointSnapshot before(TargetSystem);
        qv()->SetStatusPanel(0, "Status: ok | before");
        if (!computed)
            ExpectDomainBox();
        Transform();
        guitest::ExpectNoUnexpected(services());
        if (!computed) {
            QVERIFY(qv()->SpdBtn1To2->isEnabled());  // no result state
            QCOMPARE(qv()->EditLaenge2EllDez->text() + qv()->EditBreite2EllDez->text(), shownBefore);
            QVERIFY(before.Same(TargetSystem));
            QCOMPARE(qv()->EditRechts1GK->palette().color(QPalette::Text), kTextRed);
            QVERIFY(qv()->StatusPanelText(0).find("Calculation done") == std::string::npos &&
                    qv()->StatusPanelText(0).find("Berechnung durchgef") == std::string::npos);
            return;
        }
        const CrsRecord& s = StartSystem.Crs;
        const CrsRecord& t = TargetSystem.Crs;
        testref::ProjOp ref("+proj=pipeline +step +inv" + TmStep(s) + ShiftSteps(s, t) + " +step +inv +proj=cart" +
                            Ellps(t) + " +step +proj=unitconvert +xy_in=rad +xy_out=deg");
        const auto r = ref.Fwd(east.toDouble(), north.toDouble(), 100.0);
        QVERIFY(!qv()->SpdBtn1To2->isEnabled());
        QVERIFY2(std::fabs(Shown(qv()->EditLaenge2EllDez) - r[0]) < kToleranceDeg,
                 qPrintable(qv()->EditLaenge2EllDez->text() + " vs " + QString::number(r[0], 'f', 10)));
        QVERIFY2(std::fabs(Shown(qv()->EditBreite2EllDez) - r[1]) < kToleranceDeg,
                 qPrintable(qv()->EditBreite2EllDez->text() + " vs " + QString::number(r[1], 'f', 10)));
    }

    // ---- a system whose projection code is unknown ------------------------------------------------

    // Regression: a user row with a misspelled projection keyword (or a stored record) carries an
    // unknown code. After the box "Could not find projection type" the previous target point was shown
    // as "Calculation done." (target side), or a second, misleading box followed (start side). Now the
    // dispatch's box is the one message and nothing is computed, whatever the start panel.
    void unknownProjectionCodeStopsThePoint_data() {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("panel");
        QTest::newRow("start, projected input") << 1 << "GK";
        QTest::newRow("start, geographic input") << 1 << "EllDez";
        QTest::newRow("start, cartesian input") << 1 << "XYZ";
        QTest::newRow("target, projected input") << 2 << "GK";
        QTest::newRow("target, geographic input") << 2 << "EllDez";
    }

    void unknownProjectionCodeStopsThePoint() {
        QFETCH(int, side);
        QFETCH(QString, panel);
        ChooseSystems(kDhdnGk3, kEtrsUtm32);
        qv()->RdBtn2GK->click();
        // A computed point first: its values are what a stale result would show.
        qv()->RdBtn1GK->click();
        NewInput();
        TypeGK("3500000", "5800000", "100");
        Transform();
        QVERIFY(!qv()->SpdBtn1To2->isEnabled());
        guitest::ExpectNoUnexpected(services());

        (side == 1 ? StartSystem : TargetSystem).Crs.type = 99;
        qv()->findChild<QRadioButton*>("RdBtn1" + panel)->click();
        NewInput();
        const QFrame* p = qv()->findChild<QFrame*>("PanelEdit1" + panel);
        if (panel == "GK") {
            Type(qv()->EditRechts1GK, "3600000");
            Type(qv()->EditHoch1GK, "5700000");
        } else if (panel == "EllDez") {
            Type(qv()->EditLaenge1EllDez, "10.5");
            Type(qv()->EditBreite1EllDez, "51.5");
        } else {
            TypeXYZ("3900000", "700000", "5000000");
        }
        for (QLineEdit* e : p->findChildren<QLineEdit*>())
            if (e->text().isEmpty()) Type(e, e->objectName().contains("Name") ? "TT2" : "1");
        const Untouched before = BeforeRefusal();
        services().messages.Expect(platform::IDOK, "Error", "Could not find projection type");
        Transform();
        guitest::ExpectNoUnexpected(services());  // the one box, no second one
        ExpectRefused(before);
        ChooseSystem(side, side == 1 ? kDhdnGk3 : kEtrsUtm32);
    }

    // ---- a target point beyond the reach of its projection ----------------------------------------

    // Regression: geographic lon 98.99 / lat 0.004 into UTM 32N showed East -17482996297674 as
    // "Calculation done."; PROJ refuses it. The target's projected point is taken back and must land
    // on its geographic point.
    void targetPointBeyondItsProjection_data() {
        QTest::addColumn<QString>("lon");
        QTest::addColumn<QString>("lat");
        QTest::addColumn<bool>("computed");
        QTest::newRow("90 degrees east on the equator") << "98.99" << "0.004" << false;
        QTest::newRow("90 degrees west on the equator") << "-81" << "-0.01" << false;
        QTest::newRow("21 degrees east, still mapped") << "30" << "50" << true;
        QTest::newRow("on the meridian") << "9" << "52" << true;
    }

    void targetPointBeyondItsProjection() {
        QFETCH(QString, lon);
        QFETCH(QString, lat);
        QFETCH(bool, computed);
        ChooseSystems(kEtrsUtm32, kEtrsUtm32);
        QCOMPARE(TargetSystem.Crs.type, 1);
        qv()->RdBtn1EllDez->click();
        qv()->RdBtn2GK->click();
        NewInput();
        TypeDez(lon, lat, "10");
        const Untouched before = BeforeRefusal();
        if (!computed)
            ExpectDomainBox();
        Transform();
        guitest::ExpectNoUnexpected(services());
        if (!computed) {
            ExpectRefused(before);
            return;
        }
        testref::ProjOp ref("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step" + TmStep(TargetSystem.Crs));
        const auto r = ref.Fwd(lon.toDouble(), lat.toDouble());
        QVERIFY(!qv()->SpdBtn1To2->isEnabled());
        ExpectTargetGK(r[0], r[1], 10.0);
    }

    // ---- the start point's own projected form beyond the reach of its projection --------------------

    // Regression: a start point given in geographic (or cartesian, or UTM) form about 90 degrees from
    // the start projection's meridian got a projected form of runaway numbers (eastings of 1e13 m),
    // shown on the start's projected panel after "Calculation done.". That form is taken back now as
    // the target's is, and the point is refused. The target here (the zone system) maps the point: the
    // last row, with the start on the zone system as well, goes through.
    void startFormBeyondItsProjection_data() {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<bool>("startZoneSystem");
        QTest::newRow("geographic, decimal") << "EllDez" << false;
        QTest::newRow("geographic, degrees minutes seconds") << "EllDMS" << false;
        QTest::newRow("cartesian") << "XYZ" << false;
        QTest::newRow("UTM of a zone far east") << "UTM" << false;
        QTest::newRow("geographic, start on the zone system") << "EllDez" << true;
    }

    void startFormBeyondItsProjection() {
        QFETCH(QString, panel);
        QFETCH(bool, startZoneSystem);
        ChooseSystems(kDhdnGk3, kDhdnGk3);
        QCOMPARE(StartSystem.Crs.type, 1);  // transverse Mercator on 9 E
        TargetSystem.Crs.type = 0;
        TargetSystem.Crs.i0 = 3;
        if (startZoneSystem) {
            StartSystem.Crs.type = 0;
            StartSystem.Crs.i0 = 3;
        }
        const double lon = 98.99, lat = 0.004;
        qv()->RdBtn2GK->click();
        qv()->findChild<QRadioButton*>("RdBtn1" + panel)->click();
        NewInput();
        QLineEdit* marked = nullptr;
        if (panel == "EllDez") {
            TypeDez("98.99", "0.004", "10");
            marked = qv()->EditLaenge1EllDez;
        } else if (panel == "EllDMS") {
            QLineEdit* edits[] = {qv()->EditLaengeGrad1EllDMS, qv()->EditLaengeMin1EllDMS, qv()->EditLaengeSek1EllDMS,
                                  qv()->EditLaengeVZ1EllDMS,   qv()->EditBreiteGrad1EllDMS, qv()->EditBreiteMin1EllDMS,
                                  qv()->EditBreiteSek1EllDMS,  qv()->EditBreiteVZ1EllDMS};
            const char* texts[] = {"98", "59", "24", "+", "0", "0", "14.4", "+"};
            for (int i = 0; i < 8; ++i) Type(edits[i], texts[i]);
            Type(qv()->EditHoehe1EllDMS, "10");
            marked = qv()->EditLaengeGrad1EllDMS;
        } else if (panel == "XYZ") {
            PointRecord geo{}, xyz{};
            geo.x = lat;
            geo.y = lon;
            geo.z = 10.0;
            EllToXYZ(&xyz, geo, StartSystem.Ellipsoid);
            TypeXYZ(QString::number(xyz.x, 'f', 4), QString::number(xyz.y, 'f', 4), QString::number(xyz.z, 'f', 4));
            marked = qv()->EditX1XYZ;
        } else {
            StartSystem.UtmMeridianPreset = 99;
            StartSystem.UtmZoneInEasting = 0;
            StartSystem.UtmSouth = 0;
            Type(qv()->EditRechts1UTM, "500000");
            Type(qv()->EditHoch1UTM, "443");
            Type(qv()->EditHoehe1UTM, "10");
            marked = qv()->EditRechts1UTM;
        }
        for (QLineEdit* e : qv()->findChild<QFrame*>("PanelEdit1" + panel)->findChildren<QLineEdit*>())
            if (e->text().isEmpty()) Type(e, "Far");
        const Untouched before = BeforeRefusal();
        if (!startZoneSystem)
            ExpectDomainBox();
        Transform();
        StartSystem.UtmMeridianPreset = -1;
        guitest::ExpectNoUnexpected(services());
        if (!startZoneSystem) {
            ExpectRefused(before);
            QCOMPARE(marked->palette().color(QPalette::Text), kTextRed);
            return;
        }
        // The zone system maps the point on its own meridian 99 E: both sides show its true image.
        testref::ProjOp ref("+proj=tmerc +lon_0=99 +k=1 +x_0=33500000" + Ellps(TargetSystem.Crs));
        const auto r = ref.Fwd(lon * M_PI / 180.0, lat * M_PI / 180.0);
        QVERIFY(!qv()->SpdBtn1To2->isEnabled());
        ExpectTargetGK(r[0], r[1], 10.0);
        QVERIFY(std::fabs(Shown(qv()->EditRechts1GK) - r[0]) < kToleranceM);
        QVERIFY(std::fabs(Shown(qv()->EditHoch1GK) - r[1]) < kToleranceM);
    }

    // ---- input errors: status text, red text, focus, no computation ------------------------------

    void inputErrors_data() {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("status");
        const auto tr = [](const char* de, const char* en) { return QString::fromUtf8(platform::Tr(de, en)); };
        QTest::newRow("GK easting") << "GK" << "EditRechts1GK" << "35x0000"
                                    << tr("Status: bad | Fehleingabe GK-Rechtswert !!!", "Status: bad | Input error East !!!");
        QTest::newRow("GK northing") << "GK" << "EditHoch1GK" << "55,00,000"
                                     << tr("Status: bad | Fehleingabe GK-Hochwert !!!", "Status: bad | Input error North !!!");
        QTest::newRow("GK height") << "GK" << "EditHoehe1GK" << "1e3"
                                   << tr("Status: bad | Fehleingabe Höhe !!!", "Status: bad | Input error height !!!");
        QTest::newRow("UTM easting") << "UTM" << "EditRechts1UTM" << "abc"
                                     << tr("Status: bad | Fehleingabe UTM-Rechtswert !!!", "Status: bad | Input error UTM-East !!!");
        QTest::newRow("XYZ X too big") << "XYZ" << "EditX1XYZ" << "1000000000001"
                                       << tr("Status: ungültig | X-Eingabewert zu groß", "Status: bad | X-Value too big");
        QTest::newRow("XYZ Z") << "XYZ" << "EditZ1XYZ" << "4.9.7" << QString::fromStdString(InputStatusTexts[11]);
        QTest::newRow("decimal latitude") << "EllDez" << "EditBreite1EllDez" << "5O.1"
                                          << QString::fromStdString(InputStatusTexts[4]);
        QTest::newRow("DMS longitude sign") << "EllDMS" << "EditLaengeVZ1EllDMS" << "x"
                                            << QString::fromStdString(InputStatusTexts[3]);
        QTest::newRow("DMS latitude minutes") << "EllDMS" << "EditBreiteMin1EllDMS" << "1-5"
                                              << QString::fromStdString(InputStatusTexts[5]);
        // Regressions: an empty coordinate field was computed as 0 (East -2998658.8355), and
        // 8 75 99.5 was taken as 9 16 39.5.
        QTest::newRow("GK easting empty") << "GK" << "EditRechts1GK" << ""
                                          << tr("Status: bad | Fehleingabe GK-Rechtswert !!!", "Status: bad | Input error East !!!");
        QTest::newRow("UTM northing a lone sign") << "UTM" << "EditHoch1UTM" << "-"
                                                  << tr("Status: bad | Fehleingabe UTM-Hochwert !!!", "Status: bad | Input error UTM-North !!!");
        QTest::newRow("XYZ Y blanks") << "XYZ" << "EditY1XYZ" << "  " << QString::fromStdString(InputStatusTexts[10]);
        QTest::newRow("decimal longitude empty") << "EllDez" << "EditLaenge1EllDez" << ""
                                                 << QString::fromStdString(InputStatusTexts[0]);
        QTest::newRow("DMS latitude degrees empty") << "EllDMS" << "EditBreiteGrad1EllDMS" << ""
                                                    << QString::fromStdString(InputStatusTexts[4]);
        QTest::newRow("DMS longitude seconds empty") << "EllDMS" << "EditLaengeSek1EllDMS" << ""
                                                     << QString::fromStdString(InputStatusTexts[2]);
        QTest::newRow("DMS longitude minutes 75") << "EllDMS" << "EditLaengeMin1EllDMS" << "75"
                                                  << QString::fromStdString(InputStatusTexts[1]);
        QTest::newRow("DMS longitude seconds 99.5") << "EllDMS" << "EditLaengeSek1EllDMS" << "99,5"
                                                    << QString::fromStdString(InputStatusTexts[2]);
        QTest::newRow("DMS latitude seconds 60") << "EllDMS" << "EditBreiteSek1EllDMS" << "60"
                                                 << QString::fromStdString(InputStatusTexts[6]);
        QTest::newRow("DMS latitude minutes -5") << "EllDMS" << "EditBreiteMin1EllDMS" << "-5"
                                                 << QString::fromStdString(InputStatusTexts[5]);
    }

    void inputErrors() {
        QFETCH(QString, panel);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, status);
        ChooseSystems(kDhdnGk3, kEtrsUtm32);
        qv()->findChild<QRadioButton*>("RdBtn1" + panel)->click();
        NewInput();
        // Valid values in every field of the panel, then the one bad text.
        const QFrame* p = qv()->findChild<QFrame*>("PanelEdit1" + panel);
        for (QLineEdit* e : p->findChildren<QLineEdit*>()) Type(e, e->objectName().contains("VZ") ? "+" : "1");
        auto* bad = qv()->findChild<QLineEdit*>(field);
        Type(bad, text);
        const QString targetBefore = qv()->EditRechts2GK->text() + qv()->EditX2XYZ->text();
        const int playedBefore = static_cast<int>(services().sound.played.size());
        Transform();
        QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)), status);
        QCOMPARE(bad->palette().color(QPalette::Text), kTextRed);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bad));
        QVERIFY(qv()->SpdBtn1To2->isEnabled());  // no result state
        QCOMPARE(qv()->EditRechts2GK->text() + qv()->EditX2XYZ->text(), targetBefore);
        QCOMPARE(static_cast<int>(services().sound.played.size()), playedBefore);  // sound is off
        guitest::ExpectNoUnexpected(services());
    }

    void longitudeOutOfRangeIsABox() {
        ChooseSystem(1, kEtrsUtm32);
        qv()->RdBtn1EllDez->click();
        NewInput();
        Type(qv()->EditLaenge1EllDez, "360.0001");
        Type(qv()->EditBreite1EllDez, "50");
        const std::string text = platform::Tr("Eingabefehler: Länge muss zwischen -360° und +360° liegen.",
                                              "Input Error: Longitude must be between -360° and +360°");
        services().messages.Expect(platform::IDOK, "Info", text);
        Transform();
        QCOMPARE(qv()->StatusPanelText(0), text);
        QVERIFY(qv()->SpdBtn1To2->isEnabled());
        guitest::ExpectNoUnexpected(services());
    }
};

QTEST_MAIN(TestSinglePoint)
#include "test_single_point.moc"
