// The data-format, UTM parameter and system-view dialogs as a user works them: opened from the main
// window's speed buttons and menu items of either side, items chosen, zones typed, OK or Cancel; then
// the side's record, the main window's display, the status line and the lines that the file
// transformation writes. Recomputed UTM points are checked against PROJ to 1 mm.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QtTest>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/forms/data_format.h"
#include "app/forms/gk_para.h"
#include "app/forms/system_view.h"
#include "app/forms/tqv.h"
#include "app/globals.h"
#include "app/program.h"
#include "app/settings.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "support/proj_ref.h"
#include "gui/gui_support.h"

namespace {

using guitest::Choose;
using guitest::ChooseSystem;
using guitest::Field;
using guitest::Lines;
using guitest::ReadAll;
using guitest::Type;
using guitest::WriteAll;

constexpr double kToleranceM = 0.001;

void SetName(char (&field)[100], const char* name) {
    std::memset(field, 0, sizeof field);
    std::strncpy(field, name, sizeof field - 1);
}

// Easting and northing of PROJ's UTM on the side's ellipsoid.
std::array<double, 4> ProjUtm(const SystemState& s, int zone, bool south, double latDeg, double lonDeg) {
    char def[256];
    std::snprintf(def, sizeof def,
                  "+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad +step +proj=utm +zone=%d%s "
                  "+a=%.12g +b=%.12g",
                  zone, south ? " +south" : "", s.Ellipsoid.a, s.Ellipsoid.b);
    return testref::ProjOp(def).Fwd(lonDeg, latDeg);
}

}  // namespace

class TestDataFormat : public QObject, protected guitest::ProgramFormsTest {
    Q_OBJECT

private:


    // Runs the command by its control; each step works one showing of the dialog (the command may
    // show it again), then the dialog is closed by Cancel when the step left it open. Fails when the
    // dialog was shown a different number of times.
    void Work(QDialog* dialog, const std::function<void()>& command, std::vector<std::function<void()>> steps) {
        std::size_t shown = 0;
        bool wrongWindow = false;
        QObject guard;  // pending polls end with this call
        std::function<void()> poll;
        poll = [&] {
            if (shown >= steps.size()) return;
            if (!(dialog->isVisible() && QApplication::activeModalWidget() == dialog)) {
                if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != dialog)
                    wrongWindow = true;
                QTimer::singleShot(1, &guard, poll);
                return;
            }
            steps[shown++]();
            if (dialog->isVisible()) dialog->reject();
            QTimer::singleShot(1, &guard, poll);
        };
        QTimer::singleShot(0, &guard, poll);
        command();
        QVERIFY(!wrongWindow);
        QCOMPARE(shown, steps.size());
        QVERIFY(!dialog->isVisible());
    }

    // The user's focus entering and leaving a field, as the platform reports it.
    static void Focus(QWidget* w, QEvent::Type type) {
        QFocusEvent event(type, Qt::MouseFocusReason);
        QApplication::sendEvent(w, &event);
    }

    // A point of the target side in its UTM panel's system (ETRS89), automatic zone.
    void TargetPointAt(double latDeg, double lonDeg) {
        ChooseSystem(*qv(), 2, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
        TargetSystem.GeoPoint.x = latDeg;
        TargetSystem.GeoPoint.y = lonDeg;
        TargetSystem.GeoPoint.z = 87.654;
        SetName(TargetSystem.XYZPoint.name, "Kirchturm");
        TargetSystem.UtmMeridianPreset = -1;
        TargetSystem.UtmMeridian = 9;
        TargetSystem.UtmSouth = 0;
        TargetSystem.UtmZoneInEasting = 0;
        TargetSystem.UtmFalseNorthing = 0.0;
        TargetSystem.UtmFalseEasting = 500000.0;
    }

    // Labels, buttons, radio buttons, check boxes and group captions whose text does not fit.
    static QStringList ClippedTexts(QWidget* form) {
        QStringList clipped;
        for (QWidget* w : form->findChildren<QWidget*>()) {
            QString text;
            int room = 0;
            if (auto* l = qobject_cast<QLabel*>(w)) {
                text = l->text();
                room = l->contentsRect().width();
            } else if (auto* b = qobject_cast<QPushButton*>(w)) {
                text = b->text();
                room = b->width() - 6;
            } else if (auto* r = qobject_cast<QAbstractButton*>(w)) {
                text = r->text();
                room = r->width() - 24;  // the indicator and its gap
            } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
                text = g->title();
                room = g->width() - 16;
            }
            const int need = w->fontMetrics().horizontalAdvance(text.remove('&').trimmed());
            if (!text.isEmpty() && w->isVisibleTo(form) && need > room) clipped << QString("%1 \"%2\" (%3 > %4 px)").arg(w->objectName(), text).arg(need).arg(room);
        }
        return clipped;
    }

    // Checks the shown dialog for clipped texts; with VORNEX_SCREENSHOT_DIR set, saves its picture.
    static void Look(QDialog* d, const QString& file) {
        QTest::qWait(50);
        const QStringList clipped = ClippedTexts(d);
        QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
        const QByteArray shots = qgetenv("VORNEX_SCREENSHOT_DIR");
        if (!shots.isEmpty()) QVERIFY(d->grab().save(QString::fromLocal8Bit(shots) + "/" + file));
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(guitest::UseProgramDir(dir_.path()));
        CreateProgram();
        CompleteMainForm(*qv());
        qv()->LangGermanClick();
        qv()->show();
        QVERIFY(QTest::qWaitForWindowExposed(qv()));
        QVERIFY(QVDatenformat && QVGKPara && QVEllPara);
        svc().messages.Clear();
    }

    void cleanupTestCase() { EndProgram(); }

    void init() {
        qv()->LangGermanClick();
        qv()->MenuSound->setChecked(false);
        qv()->MenuManuelleEingabe->setChecked(true);
        qv()->MenuDateiEingabe->setChecked(false);
        svc().messages.Clear();
    }

    void cleanup() { guitest::ExpectNoUnexpected(svc()); }

    // ---- data formats ---------------------------------------------------------------------------

    // Item 5 of the projected group is name, northing, easting: format 2, order 1; it is chosen
    // again when the dialog reopens, and Cancel keeps the record.
    void projectedItemIsStoredAndChosenAgain() {
        TQVDatenformat& d = *QVDatenformat;
        qv()->RdBtn1GK->setChecked(true);
        StartSystem.GKFormat = 3;
        StartSystem.GKOrder = 0;
        const SystemState before = StartSystem;
        Work(&d, [&] { qv()->SpdBtn1DfPara->click(); },
             {[&] {
                 QCOMPARE(d.windowTitle(), QString("BRELMOND: Auswahl der Datenformate Start-System"));
                 QCOMPARE(d.PageControl1->currentWidget(), d.TabSheetGK);
                 QCOMPARE(d.RadioGroupGK->ItemIndex(), 6);
                 QTest::mouseClick(d.RadioGroupGK->Item(5), Qt::LeftButton, {}, QPoint(6, 10));
                 QCOMPARE(d.RadioGroupGK->ItemIndex(), 5);
                 d.BitBtn1->click();
             }});
        QCOMPARE(StartSystem.GKFormat, 2);
        QCOMPARE(StartSystem.GKOrder, 1);
        // The other formats stay as they were.
        QCOMPARE(StartSystem.GeoFormat, before.GeoFormat);
        QCOMPARE(StartSystem.UTMFormat, before.UTMFormat);
        QCOMPARE(StartSystem.XYZFormat, before.XYZFormat);
        QCOMPARE(qv()->LabelFormat1->text(), QString("Eingabeformat: Name Hoch Rechts"));

        Work(&d, [&] { qv()->Menu1Datenformat->trigger(); },
             {[&] {
                 QCOMPARE(d.RadioGroupGK->ItemIndex(), 5);
                 d.RadioGroupGK->Item(0)->click();
                 d.BitBtn2->click();
             }});
        QCOMPARE(StartSystem.GKFormat, 2);
        QCOMPARE(StartSystem.GKOrder, 1);
    }

    // The target side by its menu item: the page follows the side's coordinate type, every group
    // is read back, and a stored format out of range shows as the format it is written as.
    void targetGroupsByPageOfTheCoordinateType() {
        TQVDatenformat& d = *QVDatenformat;
        struct Case {
            QRadioButton* type;
            QWidget* page;
        };
        const Case cases[] = {{qv()->RdBtn2UTM, d.TabSheetUTM}, {qv()->RdBtn2EllDez, d.TabSheetEll},
                              {qv()->RdBtn2EllDMS, d.TabSheetEll}, {qv()->RdBtn2XYZ, d.TabSheetXYZ},
                              {qv()->RdBtn2GK, d.TabSheetGK}};
        for (const Case& c : cases) {
            c.type->setChecked(true);
            d.PageControl1->setCurrentIndex(d.PageControl1->indexOf(c.page) == 0 ? 1 : 0);
            Work(&d, [&] { qv()->SpdBtn2DfPara->click(); },
                 {[&] {
                     QCOMPARE(d.windowTitle(), QString("BRELMOND: Auswahl der Datenformate Ziel-System"));
                     QCOMPARE(d.PageControl1->currentWidget(), c.page);
                 }});
        }

        TargetSystem.GeoFormat = 5;  // read and written as 3
        TargetSystem.GeoOrder = 1;
        TargetSystem.XYZFormat = 7;  // name X Y Z
        Work(&d, [&] { qv()->Menu2Datenformat->trigger(); },
             {[&] {
                 QCOMPARE(d.RadioGroupEll->ItemIndex(), 7);
                 QCOMPARE(d.RadioGroupXYZ->ItemIndex(), 1);
                 d.RadioGroupEll->Item(2)->click();
                 d.RadioGroupUTM->Item(1)->click();
                 d.RadioGroupXYZ->Item(0)->click();
                 d.BitBtn1->click();
             }});
        QCOMPARE(TargetSystem.GeoFormat, 1);
        QCOMPARE(TargetSystem.GeoOrder, 0);
        QCOMPARE(TargetSystem.UTMFormat, 0);
        QCOMPARE(TargetSystem.UTMOrder, 1);
        QCOMPARE(TargetSystem.XYZFormat, 0);
        // The start side is untouched by the target's dialog.
        QCOMPARE(StartSystem.GKFormat, 2);
    }

    // The file transformation writes its lines in the format chosen in the dialog: northing and
    // easting only, four decimals, four blanks between.
    void fileTransformationWritesTheChosenFormat() {
        TQVDatenformat& d = *QVDatenformat;
        ChooseSystem(*qv(), 1, "Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
        ChooseSystem(*qv(), 2, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
        qv()->RdBtn1GK->click();
        qv()->RdBtn2GK->click();
        StartSystem.GKFormat = 3;
        StartSystem.GKOrder = 0;
        Work(&d, [&] { qv()->SpdBtn2DfPara->click(); },
             {[&] {
                 d.RadioGroupGK->Item(1)->click();
                 d.BitBtn1->click();
             }});
        QCOMPARE(TargetSystem.GKFormat, 0);
        QCOMPARE(TargetSystem.GKOrder, 1);

        const std::string start = Path("format.ein"), target = Path("format.aus");
        WriteAll(start, "P1 3512345.678 5712345.678 123.456\r\nP2 3498765.432 5598765.4321 45.6\r\n");
        WriteAll(target, "");
        svc().fileDialogs.ExpectOpen(start);
        qv()->SpdBtn1OpenDatei->click();
        svc().fileDialogs.ExpectSave(target);
        qv()->SpdBtn2FileSaveAs->click();
        QCOMPARE(qv()->LabelFormat2->text(), QString("Ausgabeformat: Hoch Rechts"));
        svc().messages.Expect(platform::IDOK, "Brelmond 3.002", "Transformation ok: 2");
        qv()->SpdBtn1To2->click();

        const std::vector<std::string> lines = Lines(ReadAll(target));
        QCOMPARE(lines.size(), std::size_t(2));
        const QRegularExpression layout("^ *[0-9]+\\.[0-9]{4}    +[0-9]+\\.[0-9]{4}$");
        for (const std::string& l : lines) {
            QVERIFY2(layout.match(QString::fromStdString(l)).hasMatch(), l.c_str());
            double first = 0, second = 0;
            QCOMPARE(std::sscanf(l.c_str(), "%lf %lf", &first, &second), 2);
            QVERIFY2(first > 5500000.0 && second < 1000000.0, l.c_str());  // northing first
        }
        QCOMPARE(lines[1].size(), std::size_t(12 + 4 + 12));
        // Back to manual input for the tests that follow.
        svc().messages.Expect(platform::IDYES, "Sicherheitsabfrage");
        qv()->MenuManuelleEingabe->trigger();
    }

    // ---- UTM parameters -------------------------------------------------------------------------

    // Fixing zone 32 stores the meridian 9 and recomputes the UTM point in that zone; the dialog
    // then shows "9" and "32".
    void fixedZoneIsStoredAndThePointRecomputed() {
        TQVGKPara& d = *QVGKPara;
        TargetPointAt(52.5, 10.5);
        Work(&d, [&] { qv()->SpdBtn2GKPara->click(); },
             {[&] {
                 QCOMPARE(d.windowTitle(), QString("BRELMOND: UTM-Parameter Zielsystem"));
                 QCOMPARE(d.EditLonUTM->text(), QString("Automatic"));
                 QCOMPARE(d.EditLatUTM->text(), QString("0"));
                 QCOMPARE(d.EditScaleUTM->text(), QString("0.9996"));
                 QCOMPARE(d.EditOstUTM->text(), QString("500000.000"));
                 QCOMPARE(d.EditNordUTM->text(), QString("0.000"));
                 QCOMPARE(d.EditHMUTM->text(), QString("32"));
                 QVERIFY(d.RdBtnHMAutoUTM->isChecked());
                 QVERIFY(!d.EditHMUTM->isEnabled());
                 QVERIFY(d.ChkBoxHMKz1UTM->isEnabled());  // the target side may change it
                 d.RdBtnHMUserUTM->click();
                 QVERIFY(d.EditHMUTM->isEnabled());
                 QCOMPARE(d.EditLonUTM->text(), QString("9"));
                 d.BitBtn1->click();
             }});
        QCOMPARE(TargetSystem.UtmMeridianPreset, 9);
        QCOMPARE(TargetSystem.UtmMeridian, 9);
        const auto ref = ProjUtm(TargetSystem, 32, false, 52.5, 10.5);
        QVERIFY(std::fabs(TargetSystem.UTMPoint.x - ref[0]) < kToleranceM);
        QVERIFY(std::fabs(TargetSystem.UTMPoint.y - ref[1]) < kToleranceM);
        QVERIFY(std::fabs(TargetSystem.UTMPoint.z - 87.654) < 1e-9);
        QCOMPARE(Field(TargetSystem.UTMPoint.name, 100), std::string("Kirchturm"));
        QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)), QString("Status: ok | UTM-Zone gewechselt"));
        QCOMPARE(qv()->EditRechts2UTM->text().trimmed().toDouble(), std::round(ref[0] * 1e4) / 1e4);

        Work(&d, [&] { qv()->Menu2GKPara->trigger(); },
             {[&] {
                 QCOMPARE(d.EditLonUTM->text(), QString("9"));
                 QCOMPARE(d.EditHMUTM->text(), QString("32"));
                 QVERIFY(d.RdBtnHMUserUTM->isChecked());
                 QVERIFY(d.EditHMUTM->isEnabled());
             }});
    }

    // A zone typed by hand: leaving the field shows its meridian; a zone far from the point's
    // longitude recomputes in that zone and warns with both numbers.
    void farZoneWarnsInTheStatusLine() {
        TQVGKPara& d = *QVGKPara;
        TargetPointAt(48.25, 10.5);
        Work(&d, [&] { qv()->SpdBtn2GKPara->click(); },
             {[&] {
                 d.RdBtnHMUserUTM->click();
                 Focus(d.EditHMUTM, QEvent::FocusIn);
                 Type(d.EditHMUTM, "31");
                 Focus(d.EditHMUTM, QEvent::FocusOut);
                 QCOMPARE(d.EditLonUTM->text(), QString("3"));
                 d.ChkBoxHMKz1UTM->click();
                 d.BitBtn1->click();
             }});
        QCOMPARE(TargetSystem.UtmMeridianPreset, 3);
        QCOMPARE(TargetSystem.UtmZoneInEasting, uint8_t(1));
        const auto ref = ProjUtm(TargetSystem, 31, false, 48.25, 10.5);
        QVERIFY(std::fabs(TargetSystem.UTMPoint.x - (ref[0] + 31000000.0)) < kToleranceM);
        QVERIFY(std::fabs(TargetSystem.UTMPoint.y - ref[1]) < kToleranceM);
        QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)),
                 QString::fromUtf8("Vorsicht UTM-Zone!\nAbstand zum Hauptmeridian 3° sehr groß (~ 7.5°)."));
    }

    // Regression: a longitude held beyond 180 degrees (352.75, from a degrees-minutes-seconds line,
    // for 7.25 west) was measured against a western meridian the long way round, and the zone change
    // warned of a distance of ~355.8 degrees.
    void longitudeBeyond180IsMeasuredAsTheSameMeridian() {
        TQVGKPara& d = *QVGKPara;
        TargetPointAt(40.0, 352.75);
        Work(&d, [&] { qv()->SpdBtn2GKPara->click(); },
             {[&] {
                 d.RdBtnHMUserUTM->click();
                 d.EditHMUTM->setText("29");
                 d.BitBtn1->click();
             }});
        QCOMPARE(TargetSystem.UtmMeridian, -9);
        QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)), QString("Status: ok | UTM-Zone gewechselt"));
        const auto ref = ProjUtm(TargetSystem, 29, false, 40.0, -7.25);
        QVERIFY(std::fabs(TargetSystem.UTMPoint.x - ref[0]) < kToleranceM);
        QVERIFY(std::fabs(TargetSystem.UTMPoint.y - ref[1]) < kToleranceM);
    }

    // OK without a change leaves the UTM point and the status line alone.
    void okWithoutChangeTouchesNothing() {
        TQVGKPara& d = *QVGKPara;
        TargetPointAt(52.5, 10.5);
        TargetSystem.UTMPoint.x = 1.0;
        TargetSystem.UTMPoint.y = 2.0;
        qv()->SetStatusPanel(0, "Status: ok");
        Work(&d, [&] { qv()->SpdBtn2GKPara->click(); }, {[&] { d.BitBtn1->click(); }});
        QCOMPARE(double(TargetSystem.UTMPoint.x), 1.0);
        QCOMPARE(double(TargetSystem.UTMPoint.y), 2.0);
        QCOMPARE(TargetSystem.UtmMeridianPreset, -1);
        QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)), QString("Status: ok"));
    }

    // A zone that is not 1 to 60 on OK: the "Info" box, then the dialog again from the unchanged
    // record; nothing is applied. A zone that is not a number also reports to the status line.
    void wrongZoneOnOkOpensTheDialogAgain() {
        TQVGKPara& d = *QVGKPara;
        struct Case {
            const char* zone;
            bool statusText;
        };
        for (const Case c : {Case{"61", false}, Case{"0", false}, Case{"x", true}}) {
            TargetPointAt(52.5, 10.5);
            qv()->SetStatusPanel(0, "Status: ok");
            svc().messages.Expect(platform::IDOK, "Info", "Falsche UTM-Zonenkennziffer!");
            Work(&d, [&] { qv()->SpdBtn2GKPara->click(); },
                 {[&] {
                      d.RdBtnHMUserUTM->click();
                      d.EditHMUTM->setText(c.zone);
                      d.BitBtn1->click();
                  },
                  [&] {
                      QCOMPARE(d.EditLonUTM->text(), QString("Automatic"));
                      QVERIFY(d.RdBtnHMAutoUTM->isChecked());
                      QCOMPARE(d.EditHMUTM->text(), QString("32"));
                      d.BitBtn1->click();
                  }});
            QVERIFY(!svc().messages.Shown().empty());
            QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Information);
            QCOMPARE(TargetSystem.UtmMeridianPreset, -1);
            QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)),
                     c.statusText ? QString("Status: bad | fehlerhafte Eingabe der UTM-Zone !") : QString("Status: ok"));
            guitest::ExpectNoUnexpected(svc());
        }
    }

    // Leaving the zone field with a wrong zone: the error box, and the field gets back what it held
    // when it was entered.
    void wrongZoneInTheFieldIsUndone() {
        TQVGKPara& d = *QVGKPara;
        TargetPointAt(52.5, 10.5);
        TargetSystem.UtmMeridianPreset = 15;
        svc().messages.Expect(platform::IDOK, "Info", "Falsche UTM-Zonenkennziffer!");
        Work(&d, [&] { qv()->SpdBtn2GKPara->click(); },
             {[&] {
                 QCOMPARE(d.EditHMUTM->text(), QString("33"));
                 Focus(d.EditHMUTM, QEvent::FocusIn);
                 Type(d.EditHMUTM, "99");
                 Focus(d.EditHMUTM, QEvent::FocusOut);
                 QCOMPARE(svc().messages.Shown().size(), std::size_t(1));
                 QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Error);
                 QCOMPARE(d.EditHMUTM->text(), QString("33"));
                 QCOMPARE(d.EditLonUTM->text(), QString("15"));
                 d.BitBtn2->click();
             }});
        QCOMPARE(TargetSystem.UtmMeridianPreset, 15);
    }

    // The start side: the zone-number box shows the record's value but cannot be changed; the
    // southern hemisphere sets the false northing and recomputes the start's UTM point.
    void startSideSouthernHemisphere() {
        TQVGKPara& d = *QVGKPara;
        ChooseSystem(*qv(), 1, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
        StartSystem.GeoPoint.x = -33.9;
        StartSystem.GeoPoint.y = 18.4;
        StartSystem.GeoPoint.z = 10.0;
        StartSystem.UtmMeridianPreset = -1;
        StartSystem.UtmMeridian = 15;
        StartSystem.UtmSouth = 0;
        StartSystem.UtmZoneInEasting = 1;
        StartSystem.UtmFalseNorthing = 0.0;
        Work(&d, [&] { qv()->Menu1GKPara->trigger(); },
             {[&] {
                 QCOMPARE(d.windowTitle(), QString("BRELMOND: UTM-Parameter Startsystem"));
                 QVERIFY(d.ChkBoxHMKz1UTM->isChecked());
                 QVERIFY(!d.ChkBoxHMKz1UTM->isEnabled());
                 QCOMPARE(d.EditHMUTM->text(), QString("33"));
                 d.CheckBoxSouthHemi->click();
                 QCOMPARE(d.EditNordUTM->text(), QString("10000000.000"));
                 d.BitBtn1->click();
             }});
        QCOMPARE(StartSystem.UtmSouth, uint8_t(1));
        QCOMPARE(StartSystem.UtmFalseNorthing, 10000000.0);
        // The automatic zone follows the point: 18.4 degrees east lies in zone 34 (meridian 21).
        QCOMPARE(StartSystem.UtmMeridian, 21);
        const auto ref = ProjUtm(StartSystem, 34, true, -33.9, 18.4);
        QVERIFY(std::fabs(StartSystem.UTMPoint.x - (ref[0] + 34000000.0)) < kToleranceM);
        QVERIFY(std::fabs(StartSystem.UTMPoint.y - ref[1]) < kToleranceM);
        Work(&d, [&] { qv()->SpdBtn1GKPara->click(); },
             {[&] {
                 QVERIFY(d.CheckBoxSouthHemi->isChecked());
                 QCOMPARE(d.EditNordUTM->text(), QString("10000000.000"));
             }});
    }

    // After RESET the start side's zone-number box shows the default (checked) and stays fixed; the
    // data formats show the defaults (name, coordinates, height; cartesian with name).
    void resetDefaultsInTheDialogs() {
        svc().messages.Expect(platform::IDYES, "Reset - Sicherheitsabfrage");
        svc().messages.Expect(platform::IDOK, "Info", "Brelmond.def");  // no user-defined systems here
        qv()->SpdBtnReset->click();
        qv()->RdBtn1GK->setChecked(true);
        Work(QVGKPara, [&] { qv()->SpdBtn1GKPara->click(); },
             {[&] {
                 QVERIFY(QVGKPara->ChkBoxHMKz1UTM->isChecked());
                 QVERIFY(!QVGKPara->ChkBoxHMKz1UTM->isEnabled());
             }});
        Work(QVDatenformat, [&] { qv()->SpdBtn1DfPara->click(); },
             {[&] {
                 QCOMPARE(QVDatenformat->RadioGroupGK->ItemIndex(), 6);
                 QCOMPARE(QVDatenformat->RadioGroupEll->ItemIndex(), 6);
                 QCOMPARE(QVDatenformat->RadioGroupUTM->ItemIndex(), 6);
                 QCOMPARE(QVDatenformat->RadioGroupXYZ->ItemIndex(), 1);
             }});
    }

    // ---- system view ----------------------------------------------------------------------------

    void systemViewShowsTheSidesSystem() {
        TQVEllPara& d = *QVEllPara;
        ChooseSystem(*qv(), 1, "Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
        const SystemState& s = StartSystem;
        char buf[64];
        auto fmt = [&](const char* f, double v) {
            std::snprintf(buf, sizeof buf, f, v);
            return QString(buf);
        };
        Work(&d, [&] { qv()->SpdBtn1EllPara->click(); },
             {[&] {
                 QCOMPARE(d.windowTitle(), QString::fromUtf8("Geodätisches System Start-System"));
                 QCOMPARE(d.EditArea->text(), QString("Germany"));
                 QCOMPARE(d.EditSystem->text(), QString("DHDN (Bessel 1841)"));
                 QCOMPARE(d.EditProjection->text(), QString("GK Zone 3 (CM 9E)"));
                 QCOMPARE(d.EditEll->text(), QString::fromStdString(platform::Cp1252ToUtf8(s.Ellipsoid.name)));
                 QCOMPARE(d.EditA->text(), fmt("%.3lf", s.Ellipsoid.a));
                 QCOMPARE(d.EditA->text(), QString("6377397.155"));
                 QCOMPARE(d.EditB->text(), fmt("%.3lf", s.Ellipsoid.b));
                 QCOMPARE(d.EditF->text(), fmt("%.6lf", 1.0 / s.Ellipsoid.f));
                 QVERIFY(d.EditF->text().startsWith("299.15"));
                 QCOMPARE(d.Edit7ParaX->text(), fmt("%.3lf", s.Crs.dx));
                 QCOMPARE(d.Edit7ParaY->text(), fmt("%.3lf", s.Crs.dy));
                 QCOMPARE(d.Edit7ParaZ->text(), fmt("%.3lf", s.Crs.dz));
                 QCOMPARE(d.Edit7Paraex->text(), fmt("%.5lf", s.Crs.rx));
                 QCOMPARE(d.Edit7Paraey->text(), fmt("%.5lf", s.Crs.ry));
                 QCOMPARE(d.Edit7Paraez->text(), fmt("%.5lf", s.Crs.rz));
                 QCOMPARE(d.Edit7Parappm->text(), fmt("%.6lf", s.Crs.ds));
                 QVERIFY(d.EditArea->isReadOnly() && d.Edit7Parappm->isReadOnly());
                 d.BitBtn1->click();
             }});
        // A sphere-like block without flattening shows "-"; the view changes nothing.
        const SystemState before = TargetSystem;
        TargetSystem.Ellipsoid.f = 0.0;
        Work(&d, [&] { qv()->Menu2EllPara->trigger(); },
             {[&] {
                 QCOMPARE(d.windowTitle(), QString::fromUtf8("Geodätisches System Ziel-System"));
                 QCOMPARE(d.EditF->text(), QString("-"));
                 d.BitBtn2->click();
             }});
        TargetSystem.Ellipsoid.f = before.Ellipsoid.f;
        QCOMPARE(std::memcmp(&TargetSystem, &before, sizeof before), 0);
    }

    // ---- texts and window places ----------------------------------------------------------------

    void textsOfBothLanguages() {
        TQVDatenformat& f = *QVDatenformat;
        TQVGKPara& u = *QVGKPara;
        TQVEllPara& v = *QVEllPara;
        for (int round = 0; round < 2; ++round) {
            // German ("Gauss" on the tab, "Gauß" in the group).
            QCOMPARE(f.windowTitle(), QString("BRELMOND: Auswahl der Datenformate"));
            QCOMPARE(f.PageControl1->tabText(0), QString::fromUtf8("Gauss-Krüger"));
            QCOMPARE(f.RadioGroupGK->title(), QString::fromUtf8("Datenformat: Gauß-Krüger Koordinaten"));
            QCOMPARE(f.PageControl1->tabText(1), QString("Geografisch"));
            QCOMPARE(f.PageControl1->tabText(3), QString("3d-kart. Koordinaten"));
            QCOMPARE(f.RadioGroupUTM->title(), QString("Datenformat: UTM Koordinaten"));
            QCOMPARE(f.RadioGroupGK->Item(7)->text(), QString::fromUtf8("Name   Hoch   Rechts   Höhe"));
            QCOMPARE(f.RadioGroupUTM->Item(0)->text(), QString("Rechts   Hoch"));
            QCOMPARE(f.RadioGroupEll->Item(5)->text(), QString::fromUtf8("Name   Länge   Breite"));
            QCOMPARE(f.RadioGroupXYZ->Item(1)->text(), QString("Name   X-Wert   Y-Wert   Z-Wert"));
            QCOMPARE(f.BitBtn2->text(), QString("Abbrechen"));
            QCOMPARE(u.RdBtnHMAutoUTM->text(), QString("UTM-Zone --> Automatic"));
            QCOMPARE(u.RdBtnHMUserUTM->text(), QString("Vorgabe UTM-Zone"));
            QCOMPARE(u.LabelLongitude->text(), QString::fromUtf8("Ursprung Länge [°]"));
            QCOMPARE(u.CheckBoxSouthHemi->text(), QString::fromUtf8("Südliche Hemisphere"));
            QCOMPARE(v.windowTitle(), QString::fromUtf8("BRELMOND: Geodätisches System"));
            QCOMPARE(v.Label6->text(), QString("1 / Abplattung"));

            qv()->LangEnglischClick();
            QCOMPARE(f.windowTitle(), QString("BRELMOND: Selection of data format"));
            QCOMPARE(f.PageControl1->tabText(0), QString("Plane coord."));
            QCOMPARE(f.RadioGroupGK->title(), QString("Data format: Plane coordinates"));
            QCOMPARE(f.RadioGroupEll->title(), QString("Data format: Ellipsoidal coordinates"));
            QCOMPARE(f.RadioGroupGK->Item(5)->text(), QString("Name   North   East"));
            QCOMPARE(f.RadioGroupEll->Item(6)->text(), QString("Name   Lat   Lon   Height"));
            QCOMPARE(f.RadioGroupXYZ->Item(0)->text(), QString("X-value   Y-value   Z-value"));
            QCOMPARE(f.BitBtn2->text(), QString("Cancel"));
            QCOMPARE(u.RdBtnHMAutoUTM->text(), QString("UTM-Zone --> Automatic"));
            QCOMPARE(u.RdBtnHMUserUTM->text(), QString("Fixed UTM-Zone"));
            QCOMPARE(u.Label4->text(), QString("(Zone Code)"));
            QCOMPARE(u.BitBtn2->text(), QString("Cancel"));
            QCOMPARE(v.Label7->text(), QString("7P-Shiftparameter to WGS84"));
            QCOMPARE(v.LabelProjection->text(), QString("Projection"));
            Work(&f, [&] { qv()->SpdBtn2DfPara->click(); },
                 {[&] { QCOMPARE(f.windowTitle(), QString("BRELMOND: Selection of data-format Target-System")); }});
            Work(&u, [&] { qv()->SpdBtn1GKPara->click(); },
                 {[&] { QCOMPARE(u.windowTitle(), QString("BRELMOND: Settings UTM-Parameter Start-System")); }});
            Work(&v, [&] { qv()->SpdBtn2EllPara->click(); },
                 {[&] { QCOMPARE(v.windowTitle(), QString("Geodetic system Target-System")); }});
            qv()->LangGermanClick();
        }
    }

    // Where the user left each dialog is stored with the settings.
    void windowPlacesAreSaved() {
        QVDatenformat->move(111, 122);
        QVGKPara->move(133, 144);
        QVEllPara->move(155, 166);
        QVERIFY(SaveSettings());
        auto& reg = svc().registry.integers;
        // the client place, which the reading restores
        QCOMPARE(reg["Fenster\\Datenformat\\Left"], QVDatenformat->geometry().x());
        QCOMPARE(reg["Fenster\\Datenformat\\Top"], QVDatenformat->geometry().y());
        QCOMPARE(reg["Fenster\\GKPara\\Left"], QVGKPara->geometry().x());
        QCOMPARE(reg["Fenster\\EllPara\\Top"], QVEllPara->geometry().y());
        QVERIFY(!reg.count("Fenster\\GKPara\\Width"));
    }
    // Every text fits its control in both languages; the pictures show the dialogs as opened.
    void dialogsShowTheirTextsWhole() {
        TargetPointAt(52.5, 10.5);
        qv()->RdBtn2GK->setChecked(true);
        for (int language : {0, 1}) {
            if (language == 1) qv()->LangEnglischClick();
            const QString suffix = language == 0 ? "-de.png" : "-en.png";
            Work(QVDatenformat, [&] { qv()->SpdBtn2DfPara->click(); },
                 {[&] {
                     QTabWidget* pages = QVDatenformat->PageControl1;
                     QVERIFY2(pages->tabBar()->sizeHint().width() <= pages->width(), qPrintable(QString::number(pages->tabBar()->sizeHint().width())));  // all four tabs whole
                     for (int page = 0; page < 4; ++page) {
                         QVDatenformat->PageControl1->setCurrentIndex(page);
                         QTest::qWait(20);
                         // Regression: the groups reached below their pages, whose edge cut off the
                         // group frames' lower border.
                         QWidget* sheet = pages->widget(page);
                         for (QGroupBox* g : sheet->findChildren<QGroupBox*>())
                             QVERIFY2(sheet->rect().contains(g->geometry()),
                                      qPrintable(QString("%1 %2 px high in a page of %3 px")
                                                     .arg(g->objectName())
                                                     .arg(g->geometry().bottom() + 1)
                                                     .arg(sheet->height())));
                         Look(QVDatenformat, QString("dataformat%1%2").arg(page).arg(suffix));
                     }
                 }});
            Work(QVGKPara, [&] { qv()->SpdBtn2GKPara->click(); }, {[&] { Look(QVGKPara, "utmpara" + suffix); }});
            Work(QVEllPara, [&] { qv()->SpdBtn2EllPara->click(); }, {[&] { Look(QVEllPara, "systemview" + suffix); }});
        }
        qv()->LangGermanClick();
    }
};

QTEST_MAIN(TestDataFormat)
#include "test_data_format.moc"
