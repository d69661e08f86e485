// Heights of a computed point with a geoid model that gives no undulation, as a user meets them in
// the main window: a stored code with no model behind it, a model whose grid file or outside library
// is missing, a point outside the model's grid. The window never shows or writes an ellipsoidal height
// as a height above the geoid: the projected and UTM heights stay ellipsoidal under their own caption,
// the model's name field says what is missing, the user is told once which file or library that is,
// and the saved line and the clipboard's box say that the height is ellipsoidal. Heights against PROJ.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QtTest>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/display.h"
#include "app/forms/tqv.h"
#include "app/globals.h"
#include "app/program.h"
#include "geoid/geoid_settings.h"
#include "geoid/kzq_grid.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "support/geoid_grid_files.h"
#include "support/proj_ref.h"
#include "support/proj_steps.h"
#include "gui_support.h"

namespace {

using testref::TmStep;
using testref::TmViaShifts;
using testref::ToWgs84Steps;

using guitest::Shown;
using guitest::Text;

constexpr double kToleranceM = 0.001;
constexpr double kRaf98UndulationM = 45.25;

std::string LastLine(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::string line, last;
    while (std::getline(f, line))
        if (!line.empty()) last = line;
    return last;
}

}  // namespace

class TestGeoidHeights : public QObject, protected guitest::ProgramFormsTest {
    Q_OBJECT

private:
    // DHDN Gauss-Krueger zone 3 to ETRS89 UTM 32N on the projected panels, computed by the start button.
    void Compute(double east, double north, double h) { guitest::ComputeGK(*qv(), east, north, h); }

    // The target's ellipsoidal height by PROJ, and the start point's height on WGS84 through the start
    // system's own shift (the geoid step's height).
    double EllipsoidalTargetHeight(double e, double n, double h) {
        return testref::ProjOp(TmViaShifts(StartSystem.Crs, TargetSystem.Crs)).Fwd(e, n, h)[2];
    }
    double Wgs84Height(double e, double n, double h) {
        return testref::ProjOp("+proj=pipeline +step +inv" + TmStep(StartSystem.Crs) + ToWgs84Steps(StartSystem.Crs))
            .Fwd(e, n, h)[2];
    }

    void UseStoredModel(int code, double heightShift) {
        CurrentGeoid.model = code;
        CurrentGeoid.setHeightShift(heightShift);
        ShowParametersInUse();
    }

    void ExpectEllipsoidalTarget(double e, double n, double h, const char* what) {
        const double hEll = EllipsoidalTargetHeight(e, n, h);
        QVERIFY2(std::fabs(Shown(qv()->EditHoehe2GK) - hEll) < kToleranceM,
                 qPrintable(QString(what) + ": " + qv()->EditHoehe2GK->text() + " vs " + QString::number(hEll, 'f', 4)));
        QVERIFY2(std::fabs(TargetSystem.UTMPoint.z - hEll) < kToleranceM, what);
        const std::string ell = platform::Tr("Ell.-Höhe", "Ell.-Height");
        QCOMPARE(Text(qv()->LabelHoehe2GK), ell);
        QCOMPARE(Text(qv()->LabelHoehe2UTM), ell);
        QVERIFY2(qv()->SpdBtnSave->isEnabled(), what);  // offered, not saved on its own
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QString program = dir_.path();
        namespace fs = std::filesystem;
        const fs::path folder = program.toStdString();
        fs::create_directories(folder / "Geoid" / "Trimble");
        testgeoid::WriteConstantGeoidGrid(folder / "Geoid" / "raf98.kzq", "Brelmond-RAF98Binary", kRaf98UndulationM);
        QVERIFY(StartProgramInGerman(program));
        guitest::ChooseGkToUtm(*qv());
        svc_->messages.Clear();
    }

    void init() {
        qv()->LangGermanClick();
        qv()->MenuAutoSave->setChecked(true);
        svc_->messages.Clear();
    }

    void cleanup() {
        SetGeoidSettingsDefaults(&CurrentGeoid);
        ShowParametersInUse();
        qv()->MenuAutoSave->setChecked(false);
        guitest::ExpectNoUnexpected(*svc_);
    }

    void cleanupTestCase() { EndProgram(); }

    // Regression: a stored code without a model (77) gave N = 0 as a success, so the ellipsoidal
    // height stood under "Orthom. Höhe" (48 m off) with nothing to say so.
    void storedCodeWithoutModel() {
        UseStoredModel(77, 1.5);
        QCOMPARE(Text(qv()->EditNameGeoidmodell), std::string("Geoidmodell 77 fehlt"));
        QCOMPARE(Text(qv()->LabelHoehe2GK), std::string("Ell.-Höhe"));

        const double e = 3512345.678, n = 5712345.678, h = 123.456;
        svc_->messages.Expect(platform::IDOK, "Info", "Geoidmodell-Code 77 nennt kein Geoidmodell");
        Compute(e, n, h);
        ExpectEllipsoidalTarget(e, n, h, "code 77");
        QCOMPARE(svc_->messages.Shown().back().icon, platform::Icon::Warning);

        // Told once: a recompute and a second point bring no box again.
        emit qv()->ComboArea2Left();
        Compute(e + 1000.0, n, h);
        ExpectEllipsoidalTarget(e + 1000.0, n, h, "second point");

        // Save writes the line with the file transformation's note of a height without undulation.
        const std::string target(TargetSystem.PointFile, ::strnlen(TargetSystem.PointFile, sizeof TargetSystem.PointFile));
        qv()->SpdBtnSave->click();
        const std::string line = LastLine(target);
        QVERIFY2(line.find("*** Fehler beim Berechnen der Geoidundulation!!") != std::string::npos, line.c_str());
        char height[32];
        std::snprintf(height, sizeof height, "%9.4lf", EllipsoidalTargetHeight(e + 1000.0, n, h));
        QVERIFY2(line.find(height) != std::string::npos, line.c_str());

        // The clipboard's line has no caption: its box says that the height is ellipsoidal.
        svc_->messages.Expect(platform::IDOK, "Info", "Die Höhe ist ellipsoidisch");
        qv()->SpdBtnToClipboard->click();
    }

    // A grid file, a Trimble grid and the outside library that are missing are named once each, with
    // their path; the name field says the model is missing, in both languages.
    void missingFileOrLibrary_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("box");
        const QString program = dir_.path();
        QTest::newRow("own grid") << 24 << 0 << "RAF09 (France) (fehlt)" << program + "/Geoid/raf09.kzq";
        QTest::newRow("own grid, English") << 25 << 1 << "hBG03 (Belgium) (missing)" << program + "/Geoid/ghbg03.kzq";
        QTest::newRow("library") << 1000 << 0 << "DFHBF (fehlt)" << program + "/libdfhbfman.so";
        QTest::newRow("no Trimble grid found") << 27 << 1 << "Geoid model 27 missing" << "names no geoid model";
    }

    void missingFileOrLibrary() {
        QFETCH(int, code);
        QFETCH(int, language);
        QFETCH(QString, name);
        QFETCH(QString, box);
        if (language == 1) qv()->LangEnglischClick();
        UseStoredModel(code, 0.0);
        QCOMPARE(qv()->EditNameGeoidmodell->text(), name);
        const double e = 3512345.678, n = 5712345.678, h = 10.0;
        svc_->messages.Expect(platform::IDOK, "Info", box.toStdString());
        Compute(e, n, h);
        ExpectEllipsoidalTarget(e, n, h, qPrintable(name));
        QCOMPARE(qv()->EditNameGeoidmodell->text(), name);
        Compute(e, n + 500.0, h);  // no second box
        ExpectEllipsoidalTarget(e, n + 500.0, h, qPrintable(name));
    }

    // A stored database path in Windows-1252 is shown with a replacement sign for each byte that is no
    // UTF-8, three bytes apiece: the box about its missing file runs far past 512 bytes and still shows
    // the whole path and its closing note.
    void missingFileWithLongPath() {
        const std::string stored = "/" + std::string(240, '\xE9') + "/g.bin";
        std::snprintf(CurrentGeoid.databasePath, sizeof CurrentGeoid.databasePath, "%s", stored.c_str());
        UseStoredModel(3, 0.0);
        const std::string shownPath = QString::fromLocal8Bit(stored.c_str()).toStdString();
        QVERIFY(shownPath.size() > 700);
        const double e = 3512345.678, n = 5712345.678, h = 10.0;
        svc_->messages.Expect(platform::IDOK, "Info", shownPath);
        Compute(e, n, h);
        std::memset(CurrentGeoid.databasePath, 0, sizeof CurrentGeoid.databasePath);
        ExpectEllipsoidalTarget(e, n, h, "long path");
        const std::string& text = svc_->messages.Shown().back().text;
        const std::string note = "\n\nOhne Geoidundulation zeigt das Fenster die ellipsoidischen Höhen.";
        QVERIFY2(text.size() > note.size() && text.compare(text.size() - note.size(), note.size(), note) == 0,
                 text.c_str());
    }

    // A model that has its grid gives heights above the geoid under their caption; a point outside its
    // grid gets the model's failure box every time and keeps its ellipsoidal height under its own
    // caption (it used to be h - 0 - shift under "Orthom. Höhe"), and the next point inside the grid
    // is a height above the geoid again.
    void pointOutsideTheModelsGrid() {
        UseStoredModel(6, 0.5);
        QCOMPARE(Text(qv()->EditNameGeoidmodell), std::string("RAF98"));
        const double e = 3512345.678, n = 5712345.678, h = 123.456;
        Compute(e, n, h);
        QVERIFY(std::fabs(Shown(qv()->EditHoehe2GK) - (Wgs84Height(e, n, h) - kRaf98UndulationM - 0.5)) < kToleranceM);
        QCOMPARE(Text(qv()->LabelHoehe2GK), std::string("Orthom. Höhe"));
        QVERIFY(!qv()->SpdBtnSave->isEnabled());  // saved by Auto-Save

        const double south = 5090000.0;  // about 45.9 N, south of the grid
        for (int i = 0; i < 2; ++i) {
            svc_->messages.Expect(platform::IDOK, "Fehlermeldung", "Fehler beim Berechnen der Geoidundulation");
            Compute(e, south + i, h);
            ExpectEllipsoidalTarget(e, south + i, h, "outside the grid");
            QCOMPARE(Text(qv()->EditNameGeoidmodell), std::string("RAF98"));
        }

        Compute(e, n, h);
        QCOMPARE(Text(qv()->LabelHoehe2GK), std::string("Orthom. Höhe"));
        QVERIFY(std::fabs(Shown(qv()->EditHoehe2GK) - (Wgs84Height(e, n, h) - kRaf98UndulationM - 0.5)) < kToleranceM);
        // The clipboard's box then carries its plain confirmation.
        svc_->messages.Expect(platform::IDOK, "Info");
        qv()->SpdBtnToClipboard->click();
        QCOMPARE(svc_->messages.Shown().back().text, std::string("Ok: Zielkoordinaten ins Clipboard geschrieben..."));
    }

    // Pictures of the window with a result computed by a model whose grid file is missing, in both
    // languages, saved when VORNEX_SCREENSHOT_DIR is set.
    void screenshot() {
        const QByteArray out = qgetenv("VORNEX_SCREENSHOT_DIR");
        if (out.isEmpty()) QSKIP("VORNEX_SCREENSHOT_DIR not set");
        UseStoredModel(26, 0.0);
        svc_->messages.Expect(platform::IDOK, "Info", "CR2005.kzq");
        Compute(3512345.678, 5712345.678, 123.456);
        QTest::qWait(200);
        QVERIFY(qv()->grab().save(QString::fromUtf8(out) + "/geoid-missing-de.png"));
        qv()->LangEnglischClick();
        QTest::qWait(200);
        QVERIFY(qv()->grab().save(QString::fromUtf8(out) + "/geoid-missing-en.png"));
    }
};

QTEST_MAIN(TestGeoidHeights)
#include "test_geoid_heights.moc"
