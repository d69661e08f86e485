// The estimation of a seven-parameter set, worked as a user works it: opened from the parameter-set
// list (and from the main window's menu item), the two point files chosen, the identical points paired,
// weighted and edited in the grid, the computation started and the result saved as a new set. The
// shown parameters are checked against the set PROJ's Helmert transformation (coordinate frame) applied
// to make the target points: 0.1 mm, 1e-4 arc seconds, 1e-4 ppm.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QtTest>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/forms/small_forms.h"
#include "app/forms/tqv.h"
#include "app/forms/trafo7_compute.h"
#include "app/forms/trafo7_views.h"
#include "app/forms/trafo_para.h"
#include "app/language.h"
#include "app/program.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "app/reset.h"
#include "points/point_lines.h"
#include "refdata/parameter_sets.h"
#include "support/file_bytes.h"
#include "support/proj_ref.h"
#include "gui/gui_support.h"

namespace {

using guitest::WhenShown;

// The set that makes the target points: translations to the millimetre and rotations and scale to
// 1e-6, so that the dialog's fields show it exactly when the estimation is right.
struct KnownSet {
    double dx, dy, dz, rx, ry, rz, ppm;  // m, arc seconds, ppm
};
constexpr KnownSet kKnown = {598.095, 73.707, 418.197, 0.202, 0.045, -2.455, 6.7};

std::string HelmertDefinition(const KnownSet& k) {
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "+proj=helmert +x=%.3f +y=%.3f +z=%.3f +rx=%.6f +ry=%.6f +rz=%.6f +s=%.6f +convention=coordinate_frame",
                  k.dx, k.dy, k.dz, k.rx, k.ry, k.rz, k.ppm);
    return buf;
}

// WGS84 geographic position to geocentric cartesian coordinates.
std::array<double, 3> Cartesian(double latDeg, double lonDeg, double h) {
    const double a = 6378137.0, f = 1.0 / 298.257223563, e2 = f * (2 - f);
    const double phi = latDeg * M_PI / 180.0, lam = lonDeg * M_PI / 180.0;
    const double n = a / std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi));
    return {(n + h) * std::cos(phi) * std::cos(lam), (n + h) * std::cos(phi) * std::sin(lam),
            (n * (1 - e2) + h) * std::sin(phi)};
}

void WriteLine(std::FILE* f, const std::string& name, double x, double y, double z) {
    SystemState s{};
    s.XYZFormat = 1;
    s.XYZPoint.x = x;
    s.XYZPoint.y = y;
    s.XYZPoint.z = z;
    std::vector<char> n(name.begin(), name.end());
    n.push_back('\0');
    WritePointLineXYZ(f, s, n.data(), "");
}

double Number(const QLineEdit* e) { return std::strtod(e->text().toStdString().c_str(), nullptr); }

std::vector<ParameterSet> FileSets() {
    std::vector<ParameterSet> v;
    ReadParameterSets(TTrafoPara::ParameterFilePath(), &v);
    return v;
}

// The estimation dialog's texts in German and English: captions, and the hints of the buttons.
struct ShownText {
    const char* object;
    bool hint;
    const char* german;
    const char* english;
};
const ShownText kComputeTexts[] = {
    {"LabelDateiCaption", false, "1) Dateiauswahl (3d-kartesische Koordinaten XYZ)", "1) Select files (3d-cartesian coordinates XYZ)"},
    {"LabelDateiStart", false, "Datei Startsystem (3D):", "File start system (3D):"},
    {"LabelDateiZiel", false, "Datei Zielsystem (3D):", "File target system (3D):"},
    {"LabelDatensaetzeStart", false, "Daten:", "Data:"},
    {"Label2", false, "2) Auswahl der Stützpunkte und Einzel-Gewichtung:", "2) Select identical points and weighting:"},
    {"Label4", false, "Punkt-Name", "Point name"},
    {"Label5", false, "X-Start", "X Start"},
    {"Label6", false, "Y-Start", "Y Start"},
    {"Label7", false, "Z-Start", "Z Start"},
    {"Label8", false, "X-Ziel", "X Target"},
    {"Label9", false, "Y-Ziel", "Y Target"},
    {"Label10", false, "Z-Ziel", "Z Target"},
    {"Label11", false, "Gewicht", "Weight"},
    {"Label12", false, "Stützpunkt", "Ident. point"},
    {"LabelAnzStuetzGesamt", false, "Anzahl der Stützpunkte: 0", "Number of identical points: 0"},
    {"LabelAuswahlStuetzpunkte", false, "Ausgewählte Stützpunkte: 0", "Selected identical points: 0"},
    {"btnGewicht", false, "Gewicht", "Weighting"},
    {"btnPunktwahl", false, "Gebiet", "Area"},
    {"LabelBerechnung", false, "3) Parameter der Ausgleichung", "3) Parameter of Adjustment"},
    {"RdBtnL2Norm", false, "Standard-Ausgleichung (L2-Norm)", "L2-Adjustment (Default)"},
    {"LabelMaxIteration1", false, "Max. Iterationen", "Max. iterations"},
    {"RdBtnRobust", false, "Robuste Parameterschätzung", "Robust Adjustment"},
    {"LabelC", false, "Faktor Re-Gewichtung", "Factor for new weighting"},
    {"LabelSigmaNull", false, "s0 der Re-Gewichtung [m]", "s0 of new weighting [m]"},
    {"LabelMaxIteration2", false, "Max. Iterationen", "Max. iterations"},
    {"CheckBoxAusreisser", false, "Ausreisser-Test", "Test for outliers"},
    {"CheckBoxFinalL2", false, "Abschlußlauf: Standard L2-Norm", "Final Run: L2-Adjustment"},
    {"CheckBoxPointElimination", false, "Punktelimination", "Eliminate point"},
    {"LabelSchwellwert", false, "Schwellwert", "Threshold"},
    {"LabelDateiErgebnis", false, "Datei Ergebnisprotokoll:", "File for protocol:"},
    {"Label3", false, "4) Ergebnis", "4) Result"},
    {"Labels0", false, "s0 der  Gewichtseinheit: ", "s0 of weighting unit "},
    {"ButtonBerechnung", false, "Start der Berechnung   ", "Start calculation   "},
    {"ButtonAbspeichern", false, "Transformationsparameter abspeichern", "Save transformation parameter"},
    {"BtnDruck", false, "Drucken...", "Print..."},
    {"BitBtn2", false, "Abbrechen", "Cancel"},
    {"LabelSchaetzparameter", false, "Feste Parameter in der Ausgleichung:", "Fixed parameter in adjustment:"},
    {"SpdBtnDateiStart", true, "Öffnet Datei im Startsystem (3d-kartesische Koordinaten !)",
     "Open file in start system (3d-cartesian coordinates !)"},
    {"SpdBtnDateiZiel", true, "Öffnet Datei im Zielsystem ((3d-kartesische Koordinaten !)",
     "Open file in target system (3d-cartesian coordinates !)"},
    {"SpdBtnDateiErgebnis", true, "Öffnet Ergebnisdatei", "Open protocol file"},
    {"btnGoogleEarth", true, "Zeige Punkte in Google Earth", "Show points in Google Earth"},
    {"btnPunktwahl", true, "Wähle Transformationsgebiet für Punktauswahl", "Selet area of transformation for point selection"},
    {"btnGewicht", true, "Wähle Gewichtung der Stützpunkte", "Set weighting of identical points"},
};

// The caption a control shows: a label's or button's text, a group's title.
QString CaptionOf(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    return "<" + QString(w->metaObject()->className()) + ">";
}

}  // namespace


class TestTrafo7Compute : public QObject, protected guitest::ProgramFormsTest {
    Q_OBJECT

private:
    std::string startFile_, targetFile_;

    platform::testing::ScriptedMessages& messages() { return svc_->messages; }
    platform::testing::ScriptedFileDialogs& dialogs() { return svc_->fileDialogs; }
    TTrafo7Compute& dlg() { return *Trafo7Compute; }


    // Start points spread over the globe (and one without partner on each side); the target points
    // are the start points carried by the known set through PROJ.
    void WritePointFiles(int count) {
        const testref::ProjOp helmert(HelmertDefinition(kKnown));
        std::FILE* s = std::fopen(startFile_.c_str(), "w");
        std::FILE* t = std::fopen(targetFile_.c_str(), "w");
        QVERIFY(s && t);
        std::fputs("# identical points\n", s);
        for (int i = 0; i < count; ++i) {
            const double lat = -70.0 + 140.0 * ((i * 7) % count) / (count - 1);
            const double lon = -180.0 + 360.0 * i / count;
            const auto p = Cartesian(lat, lon, 100.0 + 37.0 * (i % 5));
            const auto q = helmert.Fwd(p[0], p[1], p[2]);
            const std::string name = "P" + std::to_string(i + 1);
            WriteLine(s, name, p[0], p[1], p[2]);
            WriteLine(t, name, q[0], q[1], q[2]);
        }
        WriteLine(s, "OnlyStart", 4e6, 1e6, 4.8e6);
        WriteLine(t, "OnlyTarget", 4e6, 1e6, 4.8e6);
        std::fclose(s);
        std::fclose(t);
    }

    // Both files read through the two file buttons.
    void LoadFiles() {
        dialogs().ExpectOpen(startFile_);
        dlg().SpdBtnDateiStart->click();
        dialogs().ExpectOpen(targetFile_);
        dlg().SpdBtnDateiZiel->click();
    }

    // Focus changes reach a field only while its window is active; on a loaded machine the
    // activation can lag behind, so it is asked for again before every move.
    void FocusOn(QWidget* w) {
        if (!dlg().isActiveWindow()) {
            dlg().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dlg()));
        }
        w->setFocus();
        QTRY_VERIFY(w->hasFocus());
    }

    void Type(QLineEdit* e, const QString& text) {
        FocusOn(e);
        e->selectAll();
        e->del();
        QTest::keyClicks(e, text);
    }

    // Opens the estimation dialog without the list (it is reset by its showing) and runs the step.
    void WithDialog(std::function<void()> step) {
        WhenShown(Trafo7Compute, [this, step] {
            step();
            dlg().BitBtn2->click();
        });
        dlg().open();
        QTRY_VERIFY(!dlg().isVisible());
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(guitest::UseProgramDir(dir_.path()));
        platform::UseCNumericLocale();
        svc_ = std::make_unique<platform::testing::TestServices>();
        svc_->registry.integers["Fenster\\Trafo7Comp\\Top"] = 61;
        svc_->registry.integers["Fenster\\Trafo7Comp\\Left"] = 5;  // the dialog fits the 800-pixel screen
        // The protocol view's place without its width: top, left and height are taken.
        svc_->registry.integers["Fenster\\View3\\Top"] = 30;
        svc_->registry.integers["Fenster\\View3\\Left"] = 20;
        svc_->registry.integers["Fenster\\View3\\Height"] = 250;
        qv_ = std::make_unique<TQV>();
        new TQVViewDatei2(qv_.get());
        new TQVViewDatei1(qv_.get());
        new TFormProgress(qv_.get());
        qv_->WireSinglePoint();
        WireTrafoPara(*qv_);
        WireTrafo7Compute(*qv_);
        qv_->FillSystemLists();
        qv_->show();
        QVERIFY(QTest::qWaitForWindowExposed(qv_.get()));
        QVERIFY(Trafo7Compute && ViewErgebnisTrafoBerechnung && QV7PGewichtung && FormStuetzpunktfilter);
        QCOMPARE(ViewErgebnisTrafoBerechnung->pos(), QPoint(20, 30));
        QCOMPARE(ViewErgebnisTrafoBerechnung->size(), QSize(686, 250));
        startFile_ = Path("start.xyz");
        targetFile_ = Path("target.xyz");
        WritePointFiles(30);
        messages().Clear();
    }

    void cleanupTestCase() { EndProgram(); }

    void init() {
        SwitchLanguage(1);
        messages().Clear();
        QCOMPARE(WriteParameterSets(TTrafoPara::ParameterFilePath(), {NullParameterSet()}), SetFileResult::Ok);
    }

    void cleanup() { guitest::ExpectNoPendingShow(); }

    // ---- the whole road: list button, files, computation, OK, saving ----------------------------

    void computedSetIsSavedFromTheList() {
        QString x0, y0, z0, ex, ey, ez, ppm, pairs, selected, protocolShown;
        bool targetEnabledBefore = true, computeEnabledBefore = true, saveEnabled = false;
        QPoint place;
        messages().Expect(platform::IDOK, "Info", "Calculation done");
        messages().Expect(platform::IDYES, "Confirmation", "Save now?");
        std::vector<std::string> listed;
        WhenShown(TrafoPara, [&] {
            WhenShown(Trafo7Compute, [&] {
                place = dlg().geometry().topLeft();
                targetEnabledBefore = dlg().SpdBtnDateiZiel->isEnabled();
                computeEnabledBefore = dlg().ButtonBerechnung->isEnabled();
                protocolShown = dlg().MemoDateiErgebnis->toPlainText();
                LoadFiles();
                pairs = dlg().LabelAnzStuetzGesamt->text();
                selected = dlg().LabelAuswahlStuetzpunkte->text();
                Type(dlg().EditName7P, "Estimated");
                dlg().ButtonBerechnung->click();
                x0 = dlg().Editx0->text();
                y0 = dlg().Edity0->text();
                z0 = dlg().Editz0->text();
                ex = dlg().Editex->text();
                ey = dlg().Editey->text();
                ez = dlg().Editez->text();
                ppm = dlg().Editppm->text();
                saveEnabled = dlg().ButtonAbspeichern->isEnabled();
                dlg().BitBtnOk->click();
            });
            TrafoPara->ButtonBerechnung->click();
            for (int i = 0; i < TrafoPara->ListBoxNamen->count(); ++i)
                listed.push_back(TrafoPara->ListBoxNamen->item(i)->text().toStdString());
            TrafoPara->Para7Abbruch->click();
        });
        qv_->BtnTrafoPara2->click();

        QCOMPARE(place, QPoint(5, 61));
        QVERIFY(!targetEnabledBefore);
        QVERIFY(!computeEnabledBefore);
        QCOMPARE(protocolShown, QString::fromStdString(Path("proto7p.txt")));
        QCOMPARE(pairs, QString("Number of identical points: 30"));
        QCOMPARE(selected, QString("Selected identical points: 30"));
        QVERIFY(saveEnabled);
        // The fields as shown, against the set PROJ applied.
        const struct {
            const char* what;
            QString shown;
            double expected, tolerance;
        } rows[] = {{"x0 [m]", x0, kKnown.dx, 1e-4},     {"y0 [m]", y0, kKnown.dy, 1e-4},
                    {"z0 [m]", z0, kKnown.dz, 1e-4},     {"ex [\"]", ex, kKnown.rx, 1e-4},
                    {"ey [\"]", ey, kKnown.ry, 1e-4},    {"ez [\"]", ez, kKnown.rz, 1e-4},
                    {"m [ppm]", ppm, kKnown.ppm, 1e-4}};
        for (const auto& r : rows) {
            const double v = r.shown.toDouble();
            QVERIFY2(std::fabs(v - r.expected) <= r.tolerance,
                     qPrintable(QString("%1 shows %2, expected %3").arg(r.what, r.shown).arg(r.expected)));
        }
        // The saved set has the shown precision and stands last in the list.
        const std::vector<ParameterSet> sets = FileSets();
        QCOMPARE(sets.size(), std::size_t(2));
        QCOMPARE(ParameterSetName(sets[1]), std::string("Estimated"));
        QVERIFY(std::fabs(sets[1].X0 - kKnown.dx) <= 1e-4 && std::fabs(sets[1].Y0 - kKnown.dy) <= 1e-4 &&
                std::fabs(sets[1].Z0 - kKnown.dz) <= 1e-4);
        QVERIFY(std::fabs(sets[1].ex - kKnown.rx) <= 1e-4 && std::fabs(sets[1].ey - kKnown.ry) <= 1e-4 &&
                std::fabs(sets[1].ez - kKnown.rz) <= 1e-4 && std::fabs(sets[1].m - kKnown.ppm) <= 1e-4);
        QCOMPARE(listed, (std::vector<std::string>{"Null-Parameter", "Estimated"}));
        QCOMPARE(TrafoPara->ListBoxNamen->currentRow(), 1);
        // The protocol holds the result lines.
        std::FILE* f = std::fopen(Path("proto7p.txt").c_str(), "r");
        QVERIFY(f);
        std::string all;
        char buf[512];
        while (std::fgets(buf, sizeof buf, f)) all += buf;
        std::fclose(f);
        QVERIFY(all.find("Adjusted parameter:") != std::string::npos);
        QVERIFY(all.find("start.xyz") != std::string::npos);
        guitest::ExpectNoUnexpected(*svc_);
    }

    // The main window's menu item opens the dialog; the save button saves at once and is then off.
    // A No to the question after OK saves nothing; Cancel never asks.
    void menuItemSaveButtonAndAnswers() {
        bool saveAfter = true;
        messages().Expect(platform::IDOK, "Info", "Calculation done");
        messages().Expect(platform::IDOK, "Info", "Parameter saved");
        WhenShown(Trafo7Compute, [&] {
            LoadFiles();
            dlg().ButtonBerechnung->click();
            dlg().ButtonAbspeichern->click();
            saveAfter = dlg().ButtonAbspeichern->isEnabled();
            dlg().BitBtnOk->click();  // the button is off: no question
        });
        qv_->BerechnungderTransformationsParameter1->trigger();
        QVERIFY(!saveAfter);
        std::vector<ParameterSet> sets = FileSets();
        QCOMPARE(sets.size(), std::size_t(2));
        QCOMPARE(ParameterSetName(sets[1]), std::string("NoName"));

        messages().Expect(platform::IDOK, "Info", "Calculation done");
        messages().Expect(platform::IDNO, "Confirmation", "Save now?");
        WhenShown(Trafo7Compute, [&] {
            LoadFiles();
            dlg().ButtonBerechnung->click();
            dlg().BitBtnOk->click();
        });
        qv_->BerechnungderTransformationsParameter1->trigger();
        messages().Expect(platform::IDOK, "Info", "Calculation done");
        WhenShown(Trafo7Compute, [&] {
            LoadFiles();
            dlg().ButtonBerechnung->click();
            dlg().BitBtn2->click();
        });
        qv_->BerechnungderTransformationsParameter1->trigger();
        QCOMPARE(FileSets().size(), std::size_t(2));
        guitest::ExpectNoUnexpected(*svc_);
    }

    // ---- the point grid ---------------------------------------------------------------------------

    void gridWeightsAndScrolling() {
        WithDialog([&] {
            // Leaving a field is a real focus change only in the active window.
            dlg().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dlg()));
            LoadFiles();
            QCOMPARE(dlg().Editlfd[0]->text().trimmed(), QString("1"));
            // Up from the first window changes nothing.
            dlg().UpDownNrUp->click();
            QCOMPARE(dlg().Editlfd[0]->text().trimmed(), QString("1"));
            Type(dlg().EditP[0], "0.0004");
            Type(dlg().EditP[1], "20000");  // leaving row 1 checks row 1
            FocusOn(dlg().EditP[2]);
            QTRY_COMPARE(dlg().EditP[1]->text(), QString("10000.000"));
            QCOMPARE(dlg().EditP[0]->text(), QString("0.000"));
            QVERIFY(!dlg().ChkBoxStuetz[0]->isChecked());
            QCOMPARE(dlg().EditP[1]->text(), QString("10000.000"));
            QVERIFY(dlg().ChkBoxStuetz[1]->isChecked());
            QCOMPARE(dlg().LabelAuswahlStuetzpunkte->text(), QString("Selected identical points: 29"));
            QCOMPARE(dlg().Points.PairWeight[1], 10000.0);
            // A typing error turns the field red and is reported.
            messages().Expect(platform::IDOK, "Error", "Please correct input error");
            Type(dlg().EditP[2], "1x");
            FocusOn(dlg().EditP[0]);
            QTRY_COMPARE(dlg().EditP[2]->palette().color(QPalette::Text), QColor(Qt::red));
            // Leaving another row checks every row again, the wrong one too.
            messages().Expect(platform::IDOK, "Error", "Please correct input error");
            Type(dlg().EditP[2], "1");
            FocusOn(dlg().EditP[0]);
            QTRY_COMPARE(dlg().EditP[2]->palette().color(QPalette::Text), QColor(Qt::black));
            // Down to the end; beyond it nothing moves.
            for (int i = 0; i < 40; ++i) dlg().UpDownNrDown->click();
            QCOMPARE(dlg().Editlfd[2]->text().trimmed(), QString("30"));
            QCOMPARE(dlg().Editlfd[0]->text().trimmed(), QString("28"));
            for (int i = 0; i < 40; ++i) dlg().UpDownNrUp->click();
            QCOMPARE(dlg().Editlfd[0]->text().trimmed(), QString("1"));
            QCOMPARE(dlg().EditP[0]->text(), QString("0.000"));
            QVERIFY(!dlg().ChkBoxStuetz[0]->isChecked());
        });
        guitest::ExpectNoUnexpected(*svc_);
    }

    // Two selected pairs are too few; the message comes without a computation.
    void tooFewPointsAreRefused() {
        const std::string s = Path("two_s.xyz"), t = Path("two_t.xyz");
        for (const std::string& p : {s, t}) {
            std::FILE* f = std::fopen(p.c_str(), "w");
            std::fputs("A 4000000 1000000 4800000\nB 4100000 1000000 4700000\n", f);
            std::fclose(f);
        }
        messages().Expect(platform::IDOK, "Error", "not enough identical points");
        WithDialog([&] {
            dialogs().ExpectOpen(s);
            dlg().SpdBtnDateiStart->click();
            dialogs().ExpectOpen(t);
            dlg().SpdBtnDateiZiel->click();
            QVERIFY(dlg().Editlfd[2]->text().isEmpty());
            dlg().ButtonBerechnung->click();
            QVERIFY(dlg().Editx0->text().isEmpty());
            QVERIFY(!dlg().ButtonAbspeichern->isEnabled());
        });
        guitest::ExpectNoUnexpected(*svc_);
    }

    // Points on a line give no parameters: the fields show "N/A" and nothing can be saved (saving
    // would store the texts as a zero set).
    void noResultCannotBeSaved() {
        const std::string s = Path("line_s.xyz"), t = Path("line_t.xyz");
        for (const std::string& p : {s, t}) {
            std::FILE* f = std::fopen(p.c_str(), "w");
            for (int i = 0; i < 5; ++i) std::fprintf(f, "L%d %.3f 1000000.000 4800000.000\n", i, 4000000.0 + 1000.0 * i);
            std::fclose(f);
        }
        // Regression: "Calculation done" followed the refusal as well.
        messages().Expect(platform::IDOK, "Error", "singular");
        WithDialog([&] {
            dialogs().ExpectOpen(s);
            dlg().SpdBtnDateiStart->click();
            dialogs().ExpectOpen(t);
            dlg().SpdBtnDateiZiel->click();
            dlg().ButtonBerechnung->click();
            QCOMPARE(dlg().Editx0->text(), QString("N/A"));
            QVERIFY(!dlg().ButtonAbspeichern->isEnabled());
        });
        QCOMPARE(FileSets().size(), std::size_t(1));
        guitest::ExpectNoUnexpected(*svc_);
    }

    // Three pairs shifted by a pure translation, the third with a blunder of 0.8 m in X: with all seven
    // parameters estimated (two degrees of freedom) the plain adjustment gives a set; the robust one
    // with rotations and scale held eliminates the third point and is left without a result.
    void WriteThreePairs(const std::string& s, const std::string& t) {
        std::FILE* fs = std::fopen(s.c_str(), "w");
        std::FILE* ft = std::fopen(t.c_str(), "w");
        QVERIFY(fs && ft);
        const double p[3][3] = {{3980000.0, 700000.0, 4930000.0}, {4050000.0, 620000.0, 4880000.0},
                                {3920000.0, 760000.0, 4970000.0}};
        for (int i = 0; i < 3; ++i) {
            std::fprintf(fs, "T%d %.3f %.3f %.3f\n", i + 1, p[i][0], p[i][1], p[i][2]);
            std::fprintf(ft, "T%d %.3f %.3f %.3f\n", i + 1, p[i][0] + 100.0 + (i == 2 ? 0.8 : 0.0), p[i][1] - 50.0,
                         p[i][2] + 30.0);
        }
        std::fclose(fs);
        std::fclose(ft);
    }

    // Regression: after a computation with a result, a second run without one showed "N/A" but left
    // Save enabled, and Save or OK's question then appended a set of zeros to QV7p.dat, saying
    // "Parameter saved"; "Calculation done" was shown after every run.
    void secondRunWithoutResultCannotBeSaved() {
        const std::string s = Path("three_s.xyz"), t = Path("three_t.xyz");
        WriteThreePairs(s, t);
        bool savedFirst = false, saveAfterRobust = true, saveAfterProtocol = true;
        QString x0Robust, s0Robust, x0Protocol;
        messages().Expect(platform::IDOK, "Info", "Calculation done");
        messages().Expect(platform::IDOK, "Info", "No result in adjustment");
        messages().Expect(platform::IDOK, "Info", "Calculation done");
        const std::string blocked = Path("protocol_is_a_folder");
        QVERIFY(QDir().mkpath(QString::fromStdString(blocked)));
        messages().Expect(platform::IDCANCEL, "", blocked);
        messages().Expect(platform::IDOK, "Error", "protocol file could not be written");
        WhenShown(Trafo7Compute, [&] {
            dialogs().ExpectOpen(s);
            dlg().SpdBtnDateiStart->click();
            dialogs().ExpectOpen(t);
            dlg().SpdBtnDateiZiel->click();
            dlg().ButtonBerechnung->click();
            savedFirst = dlg().ButtonAbspeichern->isEnabled();
            // The robust estimation with rotations and scale held: the third point is eliminated.
            dlg().RdBtnRobust->click();
            for (int k = 3; k < 7; ++k) dlg().CheckBoxEst[k]->setChecked(true);
            dlg().ButtonBerechnung->click();
            x0Robust = dlg().Editx0->text();
            s0Robust = dlg().Labels0->text();
            saveAfterRobust = dlg().ButtonAbspeichern->isEnabled();
            if (!qEnvironmentVariableIsEmpty("VORNEX_SCREENSHOT_DIR"))
                dlg().grab().save(qEnvironmentVariable("VORNEX_SCREENSHOT_DIR") + "/trafo7_no_result.png");
            dlg().ButtonAbspeichern->click();  // off: nothing is saved
            // A set again, then a protocol that cannot be written (the user gives up the retry).
            dlg().RdBtnL2Norm->click();
            for (int k = 3; k < 7; ++k) dlg().CheckBoxEst[k]->setChecked(false);
            dlg().ButtonBerechnung->click();
            dlg().ProtocolPath = blocked;
            dlg().ButtonBerechnung->click();
            x0Protocol = dlg().Editx0->text();
            saveAfterProtocol = dlg().ButtonAbspeichern->isEnabled();
            dlg().BitBtnOk->click();  // no set to save: no question
        });
        qv_->BerechnungderTransformationsParameter1->trigger();
        QVERIFY(savedFirst);
        QCOMPARE(x0Robust, QString("N/A"));
        QCOMPARE(s0Robust, QString("s0 of weighting unit:  N/A"));
        QVERIFY(!saveAfterRobust);
        QCOMPARE(x0Protocol, QString("N/A"));
        QVERIFY(!saveAfterProtocol);
        QCOMPARE(FileSets().size(), std::size_t(1));
        for (const auto& m : messages().Shown()) QVERIFY(m.text.find("Parameter saved") == std::string::npos);
        QVERIFY(QDir().rmdir(QString::fromStdString(blocked)));
        guitest::ExpectNoUnexpected(*svc_);
    }

    // Regression: a line whose Y or Z could not be read took them from the previous point, and a name
    // alone repeated the previous coordinates. Such lines are no point: the message names them.
    void damagedPointLinesAreRefused() {
        const std::string s = Path("damaged_s.xyz");
        testfiles::WriteAll(s, std::string("P1 3980000.000 700000.000 4930000.000\r\nP2 4050000.000 62OOOO.000 "
                                       "4880000.000\r\nPT3\r\nP4 3920000.000 760000.000\r\n"
                                       "P5 3920000.000 760000.000 4970000.000\r\n"));
        const struct {
            int language;
            const char *caption, *count, *line2, *line3, *line4;
        } languages[] = {
            {0, "Fehler", "3 Zeile(n) ohne Punkt, nicht gelesen",
             "Zeile 2: falsche Eingabe: P2 4050000.000 62OOOO.000 4880000.000 ungültige Zahl !",
             "Zeile 3: falsche Eingabe: PT3 Koordinaten fehlen !",
             "Zeile 4: falsche Eingabe: P4 3920000.000 760000.000 Koordinaten fehlen !"},
            {1, "Error", "3 line(s) without a point, not read",
             "Line 2: Wrong input: P2 4050000.000 62OOOO.000 4880000.000 Invalid number !",
             "Line 3: Wrong input: PT3 Coordinates missing !",
             "Line 4: Wrong input: P4 3920000.000 760000.000 Coordinates missing !"},
        };
        std::string shown;
        for (const auto& l : languages) {
            SwitchLanguage(l.language);
            messages().Expect(platform::IDOK, l.caption, l.count);
            WithDialog([&] {
                dialogs().ExpectOpen(s);
                dlg().SpdBtnDateiStart->click();
                QCOMPARE(dlg().Points.StartPoints.size(), std::size_t(2));
                shown = messages().Shown().back().text;
                QVERIFY(dlg().SpdBtnDateiZiel->isEnabled());
            });
            for (const char* part : {l.line2, l.line3, l.line4})
                QVERIFY2(shown.find(part) != std::string::npos, shown.c_str());
            QVERIFY(shown.find(s) != std::string::npos);
        }
        if (!qEnvironmentVariableIsEmpty("VORNEX_SCREENSHOT_DIR")) {
            QMessageBox box(QMessageBox::Warning, "Error", QString::fromStdString(shown));
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            box.grab().save(qEnvironmentVariable("VORNEX_SCREENSHOT_DIR") + "/trafo7_refused_lines.png");
        }
        guitest::ExpectNoUnexpected(*svc_);
    }

    // Regression: the bar step was 100 / maximum iterations in whole numbers, 0 at 250 iterations.
    void progressMovesAt250Iterations() {
        int value = -1;
        messages().Expect(platform::IDOK, "Info", "Calculation done");
        WithDialog([&] {
            LoadFiles();
            dlg().RdBtnRobust->click();
            dlg().ListBoxMaxIteration2->setCurrentRow(4);
            QCOMPARE(dlg().ListBoxMaxIteration2->currentItem()->text(), QString("250"));
            dlg().ButtonBerechnung->click();
            value = FormProgress->ProgressBarComp->value();
        });
        QVERIFY2(value > 0 && value <= 100, qPrintable(QString::number(value)));
        guitest::ExpectNoUnexpected(*svc_);
    }

    // A set that cannot be stored is reported as such, not as saved; the button stays for a retry.
    void failedSaveIsNotReportedAsSaved() {
        const QString file = QString::fromStdString(TTrafoPara::ParameterFilePath());
        QFile::remove(file);
        QVERIFY(QDir().mkdir(file));
        messages().Expect(platform::IDOK, "Info", "Calculation done");
        messages().Expect(platform::IDOK, "Error", "QV7p.dat");
        bool saveAfter = false;
        WithDialog([&] {
            LoadFiles();
            dlg().ButtonBerechnung->click();
            dlg().ButtonAbspeichern->click();
            saveAfter = dlg().ButtonAbspeichern->isEnabled();
        });
        QVERIFY(QDir().rmdir(file));
        QVERIFY(saveAfter);
        for (const auto& m : messages().Shown()) QVERIFY(m.text.find("Parameter saved") == std::string::npos);
        guitest::ExpectNoUnexpected(*svc_);
    }

    // ---- options and reset ------------------------------------------------------------------------

    // Reopening keeps the chosen list items but resets the fixed parameters and the option boxes.
    void reopeningResetsTheOptions() {
        WithDialog([&] {
            dlg().RdBtnRobust->click();
            QVERIFY(dlg().ListBoxC->isEnabled() && !dlg().ListBoxMaxIteration1->isEnabled());
            dlg().ListBoxMaxIteration2->setCurrentRow(1);
            dlg().CheckBoxEst[6]->setChecked(true);
            dlg().CheckBoxPointElimination->setChecked(false);
            QCOMPARE(dlg().PointElimination, (unsigned char)0);
            dlg().CheckBoxAusreisser->setChecked(false);
            QVERIFY(!dlg().EditSchwellwert->isEnabled());
        });
        WithDialog([&] {
            QCOMPARE(dlg().ListBoxMaxIteration2->currentRow(), 1);
            QCOMPARE(dlg().ListBoxMaxIteration1->currentRow(), 3);
            QVERIFY(dlg().RdBtnL2Norm->isChecked());
            QVERIFY(!dlg().ListBoxC->isEnabled());
            QVERIFY(!dlg().CheckBoxEst[6]->isChecked());
            QVERIFY(dlg().CheckBoxPointElimination->isChecked() && dlg().CheckBoxAusreisser->isChecked());
            QCOMPARE(dlg().PointElimination, (unsigned char)1);
            QVERIFY(dlg().EditSchwellwert->isEnabled());
            QCOMPARE(dlg().EditName7P->text(), QString("NoName"));
            QCOMPARE(dlg().LabelAnzStuetzGesamt->text(), QString("Number of identical points: 0"));
        });
        guitest::ExpectNoUnexpected(*svc_);
    }

    // With the scale held at its start value the other six are estimated around it.
    void fixedScaleIsKept() {
        messages().Expect(platform::IDOK, "Info", "Calculation done");
        WithDialog([&] {
            LoadFiles();
            dlg().CheckBoxEst[6]->setChecked(true);
            Type(dlg().EditEst[6], "6,7");
            dlg().ButtonBerechnung->click();
            QCOMPARE(dlg().EditEst[6]->text(), QString("6.7"));
            QCOMPARE(Number(dlg().Editppm), kKnown.ppm);
            QVERIFY(std::fabs(Number(dlg().Editz0) - kKnown.dz) <= 1e-4);
        });
        guitest::ExpectNoUnexpected(*svc_);
    }

    // The robust estimation without outlier test reaches the same set; its protocol names the
    // re-weighting.
    void robustEstimationWithoutOutlierTest() {
        messages().Expect(platform::IDOK, "Info", "Calculation done");
        WithDialog([&] {
            LoadFiles();
            dlg().RdBtnRobust->click();
            dlg().ListBoxSigmaNull->setCurrentRow(3);  // 0.01 m
            dlg().CheckBoxAusreisser->setChecked(false);
            dlg().ButtonBerechnung->click();
            QVERIFY(std::fabs(Number(dlg().Editx0) - kKnown.dx) <= 1e-4);
            QVERIFY(std::fabs(Number(dlg().Editez) - kKnown.rz) <= 1e-4);
            QVERIFY(std::fabs(Number(dlg().Editppm) - kKnown.ppm) <= 1e-4);
            QVERIFY(dlg().ButtonAbspeichern->isEnabled());
        });
        std::FILE* f = std::fopen(Path("proto7p.txt").c_str(), "r");
        QVERIFY(f);
        std::string all;
        char buf[512];
        while (std::fgets(buf, sizeof buf, f)) all += buf;
        std::fclose(f);
        QVERIFY(all.find("Test for outliers: off") != std::string::npos);
        QVERIFY(all.find("Factor for new weighting") != std::string::npos);
        guitest::ExpectNoUnexpected(*svc_);
    }

    // ---- weighting, area and views ----------------------------------------------------------------

    void weightingAndAreaFilter() {
        WithDialog([&] {
            LoadFiles();
            int firstRow = -1;
            WhenShown(QV7PGewichtung, [&] {
                firstRow = QV7PGewichtung->ItemIndex();
                QV7PGewichtung->Items[1]->setChecked(true);
                QV7PGewichtung->OKBtn->click();
            });
            dlg().btnGewicht->click();
            QCOMPARE(firstRow, 0);
            QCOMPARE(WeightingMode, 1);
            QVERIFY(dlg().EditP[0]->text() != QString("1.000"));

            // An area of 1 km round a point far from every start point leaves no pair; an invalid
            // field shows the area dialog again.
            messages().Expect(platform::IDOK, "Error", "Please correct input error");
            int shown = 0;
            std::function<void()> fill = [&] {
                ++shown;
                if (shown == 1) {
                    FormStuetzpunktfilter->EditLaenge->setText("abc");
                    WhenShown(FormStuetzpunktfilter, fill);
                } else {
                    FormStuetzpunktfilter->EditLaenge->setText("10,5");
                    FormStuetzpunktfilter->EditBreite->setText("0.3");
                    FormStuetzpunktfilter->EditHoehe->setText("0");
                    FormStuetzpunktfilter->EditRadius->setText("1");
                }
                FormStuetzpunktfilter->BitBtnOk->click();
            };
            WhenShown(FormStuetzpunktfilter, fill);
            dlg().btnPunktwahl->click();
            QTRY_COMPARE(shown, 2);
            QTRY_VERIFY(!FormStuetzpunktfilter->isVisible());
            QCOMPARE(FormStuetzpunktfilter->EditLaenge->text(), QString("10.50000000"));
            QCOMPARE(FormStuetzpunktfilter->EditRadius->text(), QString("1.000"));
            QCOMPARE(dlg().LabelAnzStuetzGesamt->text(), QString("Number of identical points: 0"));
            QVERIFY(dlg().Editlfd[0]->text().isEmpty());
        });
        // The filter stays for the run; a radius 0 means no filter.
        WithDialog([&] {
            WhenShown(FormStuetzpunktfilter, [&] {
                FormStuetzpunktfilter->EditRadius->setText("0");
                FormStuetzpunktfilter->BitBtnOk->click();
            });
            dlg().btnPunktwahl->click();
            LoadFiles();
            QCOMPARE(dlg().LabelAnzStuetzGesamt->text(), QString("Number of identical points: 30"));
        });
        WeightingMode = 0;
        guitest::ExpectNoUnexpected(*svc_);
    }

    void protocolAndFileViews() {
        WithDialog([&] {
            LoadFiles();
            dlg().CheckBoxViewStart->setChecked(true);
            QVERIFY(QVViewDatei1->isVisible());
            QVERIFY(QVViewDatei1->Memo()->toPlainText().startsWith("# identical points"));
            QCOMPARE(dlg().EditAnzDataStart->text().trimmed(), QString("32"));
            QVERIFY(!QVViewDatei1->close() || !dlg().CheckBoxViewStart->isChecked());
            QVERIFY(!dlg().CheckBoxViewStart->isChecked());

            dlg().CheckBoxViewErgebnis->setChecked(true);
            QVERIFY(ViewErgebnisTrafoBerechnung->isVisible());
            // Closing the view by its window button unchecks the box.
            ViewErgebnisTrafoBerechnung->close();
            QVERIFY(!dlg().CheckBoxViewErgebnis->isChecked());
            QVERIFY(!ViewErgebnisTrafoBerechnung->isVisible());

            // Another protocol path is created and shown.
            dialogs().ExpectSave(Path("other_protocol.txt"));
            dlg().SpdBtnDateiErgebnis->click();
            QCOMPARE(dlg().MemoDateiErgebnis->toPlainText(), QString::fromStdString(Path("other_protocol.txt")));
            QVERIFY(QFile::exists(QString::fromStdString(Path("other_protocol.txt"))));

            // Regression: choosing an existing file emptied it at once. A box asks first (No shows the
            // dialog again), and the file keeps what it holds until the computation writes into it.
            const std::string existing = Path("kept_protocol.txt");
            guitest::WriteAll(existing, "earlier protocol\n");
            dialogs().ExpectSave(existing);
            messages().Expect(platform::IDNO, "Confirmation", existing + "\nalready exists. Do you want to replace it?");
            dialogs().ExpectSave(std::nullopt);
            dlg().SpdBtnDateiErgebnis->click();
            QCOMPARE(dlg().MemoDateiErgebnis->toPlainText(), QString::fromStdString(Path("other_protocol.txt")));
            dialogs().ExpectSave(existing);
            messages().Expect(platform::IDYES, "Confirmation", "already exists");
            dlg().SpdBtnDateiErgebnis->click();
            QCOMPARE(dlg().MemoDateiErgebnis->toPlainText(), QString::fromStdString(existing));
            QCOMPARE(guitest::ReadAll(existing), std::string("earlier protocol\n"));
            messages().Expect(platform::IDOK, "Info", "Calculation done");
            dlg().ButtonBerechnung->click();
            const std::string written = guitest::ReadAll(existing);
            QVERIFY(!written.empty());
            QVERIFY2(written.find("earlier protocol") == std::string::npos, written.c_str());
        });
        guitest::ExpectNoUnexpected(*svc_);
    }

    // ---- languages --------------------------------------------------------------------------------

    void textsOfBothLanguages() {
        SwitchLanguage(0);
        WithDialog([&] {
            QCOMPARE(dlg().windowTitle(),
                     QString::fromUtf8("BRELMOND: Berechnung von Transformationsparametern (Bursa-Wolf-Modell)"));
            QCOMPARE(dlg().ButtonBerechnung->text(), QString("Start der Berechnung   "));
            QCOMPARE(dlg().Labels0->text(), QString("s0 der  Gewichtseinheit: "));
            QCOMPARE(dlg().LabelAnzStuetzGesamt->text(), QString::fromUtf8("Anzahl der Stützpunkte: 0"));
        });
        QCOMPARE(QV7PGewichtung->Items[3]->text(), QString("nat. Logarithmus (pi = const / ln(1+si) )"));
        QCOMPARE(FormStuetzpunktfilter->LabelLaenge->text(), QString::fromUtf8("Geogr. Länge (dez)"));
        SwitchLanguage(1);
        WithDialog([&] {
            QCOMPARE(dlg().windowTitle(), QString("BRELMOND: Calculation of transformation parameter (Bursa-Wolf-Model)"));
            QCOMPARE(dlg().ButtonBerechnung->text(), QString("Start calculation   "));
            QCOMPARE(dlg().btnPunktwahl->toolTip(), QString("Selet area of transformation for point selection"));
        });
        QCOMPARE(QV7PGewichtung->windowTitle(), QString("BRELMOND: Weights"));
        QCOMPARE(QV7PGewichtung->Items[3]->text(), QString("Log nat. (pi = const / ln(1+si) )"));
        QCOMPARE(FormStuetzpunktfilter->QVStuetzpunkt->title(), QString("Area of transformation"));
        // Every caption and hint of the dialog, as the user reads it in each language.
        for (int lang : {0, 1}) {
            SwitchLanguage(lang);
            WithDialog([&] {
                for (const ShownText& t : kComputeTexts) {
                    QWidget* w = dlg().findChild<QWidget*>(t.object);
                    QVERIFY2(w, t.object);
                    const QString expected = QString::fromUtf8(lang == 0 ? t.german : t.english);
                    QCOMPARE(t.hint ? w->toolTip() : CaptionOf(w), expected);
                }
            });
        }
        if (!qEnvironmentVariableIsEmpty("VORNEX_SCREENSHOT_DIR")) {
            for (int lang : {0, 1}) {
                SwitchLanguage(lang);
                messages().Expect(platform::IDOK, "Info");
                WithDialog([&] {
                    LoadFiles();
                    dlg().ButtonBerechnung->click();
                    dlg().grab().save(qEnvironmentVariable("VORNEX_SCREENSHOT_DIR") +
                                      QString("/trafo7_%1.png").arg(lang ? "en" : "de"));
                });
            }
            SwitchLanguage(1);
        }
        guitest::ExpectNoUnexpected(*svc_);
    }
};

QTEST_MAIN(TestTrafo7Compute)
#include "test_trafo7_compute.moc"
