// The point files as a user works them in the main window: a computed point saved into both files,
// another file chosen by "save as", a start file opened (file mode), the two file views, and the
// file transformation started by "Transform" in file mode. Target values are checked against PROJ
// built from the same system rows, to 1 mm; the target file is compared line by line.
// The core's line rules (formats, notes, error-list texts) are tested with the points library.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QtTest>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/forms/gk_para.h"
#include "app/forms/small_forms.h"
#include "app/forms/tqv.h"
#include "app/globals.h"
#include "app/program.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "points/point_lines.h"
#include "refdata/crs_table.h"
#include "support/proj_ref.h"
#include "support/proj_steps.h"
#include "gui/gui_support.h"
#include "faults/stdio_faults.h"

namespace {

using guitest::Choose;
using guitest::ChooseSystem;
using guitest::Field;
using guitest::Lines;
using guitest::ReadAll;
using guitest::Type;
using guitest::WriteAll;

constexpr double kToleranceM = 0.001;

using testref::ProjData;

using testref::Ellps;
using testref::ShiftSteps;
using testref::TmStep;
using testref::TmViaShifts;

}  // namespace

class TestPointFilesRun : public QObject, protected guitest::ProgramFormsTest {
    Q_OBJECT

private:


    // DHDN Gauss-Krueger zone 3 to ETRS89 UTM zone 32N (projected panel), both sides projected.
    void ChooseGkToUtm() { guitest::ChooseGkToUtm(*qv()); }

    std::unique_ptr<testref::ProjOp> GkToUtmReference() {
        const CrsRecord& s = StartSystem.Crs;
        const CrsRecord& t = TargetSystem.Crs;
        return std::make_unique<testref::ProjOp>(TmViaShifts(s, t));
    }

    // Back to manual input with the start inputs free, as after a reset of the panels.
    void ManualInput() {
        qv()->MenuManuelleEingabe->setChecked(true);
        qv()->MenuDateiEingabe->setChecked(false);
        for (QFrame* p : {qv()->PanelEdit1GK, qv()->PanelEdit2GK}) {
            p->setEnabled(true);
            p->setVisible(true);
        }
        for (QFrame* p : {qv()->PanelEdit1UTM, qv()->PanelEdit1XYZ, qv()->PanelEdit1EllDez, qv()->PanelEdit1EllDMS,
                          qv()->PanelEdit2UTM, qv()->PanelEdit2XYZ, qv()->PanelEdit2EllDez, qv()->PanelEdit2EllDMS}) {
            p->setEnabled(true);
            p->setVisible(false);
        }
        qv()->ButtonNeu1GK->click();
    }

    // A start file opened through the open command and its scripted dialog.
    void OpenStartFile(const std::string& path) {
        svc().fileDialogs.ExpectOpen(path);
        qv()->SpdBtn1OpenDatei->click();
        QCOMPARE(Field(StartSystem.PointFile, sizeof StartSystem.PointFile), path);
    }

    void SetTargetFile(const std::string& path) {
        svc().fileDialogs.ExpectSave(path);
        qv()->SpdBtn2FileSaveAs->click();
        QCOMPARE(Field(TargetSystem.PointFile, sizeof TargetSystem.PointFile), path);
    }

    // The GK target lines of a file as points, read by the side's own line format.
    std::vector<PointRecord> TargetPoints(const std::string& path) {
        std::vector<PointRecord> points;
        for (const std::string& l : Lines(ReadAll(path))) {
            if (l.empty() || l[0] == '#') continue;
            SystemState s = TargetSystem;
            ParsePointLineGK(l.c_str(), &s);
            points.push_back(s.GKPoint);
        }
        return points;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(guitest::UseProgramDir(dir_.path()));
        CreateProgram();
        qv()->WireSinglePoint();
        qv()->WirePointFiles();
        qv()->FillSystemLists();
        qv()->LangGermanClick();
        QCOMPARE(platform::UiLanguage, 0);
        qv()->show();
        QVERIFY(QTest::qWaitForWindowExposed(qv()));
        QVERIFY(QVViewDatei1 && QVViewDatei2 && FormProgress);
        svc().messages.Clear();
    }

    void cleanupTestCase() { EndProgram(); }

    void init() {
        qv()->ActiveGrid = &qv()->GridKeine;
        qv()->CheckBoxUser7Para->setChecked(false);
        qv()->CheckBoxInversePara->setChecked(false);
        qv()->CheckBox1View->setChecked(false);
        qv()->CheckBox2View->setChecked(false);
        qv()->MenuSound->setChecked(false);
        CurrentGeoid.model = 0;
        svc().sound.played.clear();
        svc().messages.Clear();
    }

    void cleanup() { guitest::ExpectNoUnexpected(svc()); }

    // ---- save -------------------------------------------------------------------------------------

    void saveAppendsTheShownPairWithoutBlanksInTheName() {
        ManualInput();
        ChooseGkToUtm();
        const std::string start = Path("save.ein"), target = Path("save.aus");
        WriteAll(start, "");
        WriteAll(target, "");
        svc().fileDialogs.ExpectSave(start);
        qv()->SpdBtn1FileSaveAs->click();
        SetTargetFile(target);
        QCOMPARE(qv()->Edit1AnzData->text(), QString("    0"));

        qv()->MenuSound->setChecked(true);
        for (int i = 0; i < 2; ++i) {
            ManualInput();
            Type(qv()->EditRechts1GK, i == 0 ? "3512345.678" : "3498765.432");
            Type(qv()->EditHoch1GK, i == 0 ? "5712345.678" : "5598765.4321");
            Type(qv()->EditName1GK, "Turm Nord 7");
            Type(qv()->EditHoehe1GK, "123.456");
            qv()->SpdBtn1To2->click();
            QVERIFY(qv()->SpdBtnSave->isEnabled());
            qv()->SpdBtnSave->click();
        }
        // The record keeps its name; the files carry it without blanks.
        QCOMPARE(Field(StartSystem.GKPoint.name, sizeof StartSystem.GKPoint.name), std::string("Turm Nord 7"));
        const std::vector<std::string> startLines = Lines(ReadAll(start));
        QCOMPARE(startLines.size(), std::size_t(2));
        SystemState back = StartSystem;
        ParsePointLineGK(startLines[1].c_str(), &back);
        QCOMPARE(Field(back.GKPoint.name, sizeof back.GKPoint.name), std::string("TurmNord7"));
        QVERIFY(std::fabs(back.GKPoint.x - 3498765.432) < kToleranceM);
        QVERIFY(std::fabs(back.GKPoint.y - 5598765.4321) < kToleranceM);

        const std::vector<PointRecord> saved = TargetPoints(target);
        QCOMPARE(saved.size(), std::size_t(2));
        const auto ref = GkToUtmReference()->Fwd(3498765.432, 5598765.4321, 123.456);
        QVERIFY2(std::fabs(saved[1].x - ref[0]) < kToleranceM && std::fabs(saved[1].y - ref[1]) < kToleranceM,
                 qPrintable(QString::number(saved[1].x, 'f', 4) + " " + QString::number(saved[1].y, 'f', 4)));
        QCOMPARE(Field(saved[1].name, sizeof saved[1].name), std::string("TurmNord7"));

        // Counts in twelve places, status, sound, green texts, the button used up.
        QCOMPARE(qv()->Edit1AnzData->text(), QString("           2"));
        QCOMPARE(qv()->Edit2AnzData->text(), QString("           2"));
        QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)), QString("Status: ok | Berechnung gespeichert"));
        QCOMPARE(svc().sound.played.back(), platform::Sound::ID_WAVE_OK1);
        QCOMPARE(qv()->EditRechts2GK->palette().color(QPalette::Text), QColor(0, 128, 0));
        QVERIFY(!qv()->SpdBtnSave->isEnabled());
    }

    // A full disk or a lost drive while a pair is saved: it used to say "Calculation stored" and count
    // both files up although a line was missing, and the two files no longer paired line for line.
    void savedPairThatDoesNotReachBothFilesIsTakenBack_data() {
        QTest::addColumn<bool>("onStart");
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("after");
        QTest::newRow("start file full") << true << int(kStdioFaultWrite) << 0;
        QTest::newRow("start file full inside the line") << true << int(kStdioFaultWrite) << 12;
        QTest::newRow("start file fails at its close") << true << int(kStdioFaultClose) << 0;
        QTest::newRow("target file full inside the line") << false << int(kStdioFaultWrite) << 12;
        QTest::newRow("target file fails at its close") << false << int(kStdioFaultClose) << 0;
    }
    void savedPairThatDoesNotReachBothFilesIsTakenBack() {
        QFETCH(bool, onStart);
        QFETCH(int, op);
        QFETCH(int, after);
        ManualInput();
        ChooseGkToUtm();
        const std::string start = Path("pair.ein"), target = Path("pair.aus");
        WriteAll(start, "S0 3512345.678 5712345.678 1\n");
        WriteAll(target, "T0 512345.678 5712345.678 1\n");
        svc().fileDialogs.ExpectSave(start);
        qv()->SpdBtn1FileSaveAs->click();
        SetTargetFile(target);
        const QString startCount = qv()->Edit1AnzData->text(), targetCount = qv()->Edit2AnzData->text();
        const std::string startBefore = ReadAll(start), targetBefore = ReadAll(target);

        Type(qv()->EditRechts1GK, "3512345.678");
        Type(qv()->EditHoch1GK, "5712345.678");
        Type(qv()->EditName1GK, "P1");
        qv()->SpdBtn1To2->click();
        QVERIFY(qv()->SpdBtnSave->isEnabled());
        StdioFaultArm((onStart ? start : target).c_str(), op, after, ENOSPC);
        svc().messages.Expect(platform::IDOK, "Fehler", "Fehler beim Schreiben der Datei \n" + (onStart ? start : target));
        qv()->SpdBtnSave->click();
        StdioFaultDisarm();
        QCOMPARE(StdioFaultStreamsOpened(), 1);
        QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Error);
        QCOMPARE(ReadAll(start), startBefore);
        QCOMPARE(ReadAll(target), targetBefore);
        QCOMPARE(qv()->Edit1AnzData->text(), startCount);
        QCOMPARE(qv()->Edit2AnzData->text(), targetCount);
        QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)), QString("Status: bad | Berechnung nicht gespeichert"));
        QVERIFY(qv()->SpdBtnSave->isEnabled());  // the pair can be saved once there is room again

        qv()->SpdBtnSave->click();
        QCOMPARE(Lines(ReadAll(start)).size(), std::size_t(2));
        QCOMPARE(Lines(ReadAll(target)).size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)), QString("Status: ok | Berechnung gespeichert"));
    }

    // Cancel in the box of a target file that cannot be opened: the start file gets no line either.
    void saveGivenUpAtTheTargetWritesNeitherFile() {
        ManualInput();
        ChooseGkToUtm();
        const std::string start = Path("alone.ein");
        WriteAll(start, "");
        svc().fileDialogs.ExpectSave(start);
        qv()->SpdBtn1FileSaveAs->click();
        const std::string target = Path("no-such-folder/alone.aus");
        CopyField(TargetSystem.PointFile, target.c_str());
        Type(qv()->EditRechts1GK, "3512345.678");
        Type(qv()->EditHoch1GK, "5712345.678");
        qv()->SpdBtn1To2->click();
        svc().messages.Expect(platform::IDCANCEL, "", target);
        qv()->SpdBtnSave->click();
        QCOMPARE(ReadAll(start), std::string());
        QCOMPARE(qv()->Edit1AnzData->text(), QString("    0"));
    }

    void autoSaveAppendsEveryComputedPair() {
        ManualInput();
        ChooseGkToUtm();
        const std::string start = Path("auto.ein"), target = Path("auto.aus");
        WriteAll(start, "");
        WriteAll(target, "");
        svc().fileDialogs.ExpectSave(start);
        qv()->SpdBtn1FileSaveAs->click();
        SetTargetFile(target);
        qv()->MenuAutoSave->setChecked(true);
        for (const char* east : {"3512345.678", "3512355.678", "3512365.678"}) {
            ManualInput();
            Type(qv()->EditRechts1GK, east);
            Type(qv()->EditHoch1GK, "5712345.678");
            Type(qv()->EditName1GK, "A");
            qv()->SpdBtn1To2->click();
        }
        qv()->MenuAutoSave->setChecked(false);
        QCOMPARE(Lines(ReadAll(start)).size(), std::size_t(3));
        QCOMPARE(TargetPoints(target).size(), std::size_t(3));
        QCOMPARE(qv()->Edit2AnzData->text(), QString("           3"));
        QVERIFY(!qv()->SpdBtnSave->isEnabled());
    }

    void saveAsCancelledKeepsTheFileAndRecounts() {
        const std::string target = Path("recount.aus");
        WriteAll(target, "a 1 2\r\nb 3 4\r\n#c\r\n");
        SetTargetFile(target);
        QCOMPARE(qv()->Edit2AnzData->text(), QString("    3"));
        QCOMPARE(qv()->Memo2DateiName->toPlainText(), QString::fromStdString(target));
        WriteAll(target, "a 1 2\nb 3 4\n#c\nd 5 6\n");
        qv()->CheckBox2View->setChecked(true);
        QVERIFY(QVViewDatei2->isVisible());
        svc().fileDialogs.ExpectSave(std::nullopt);
        qv()->SpdBtn2FileSaveAs->click();
        QCOMPARE(Field(TargetSystem.PointFile, sizeof TargetSystem.PointFile), target);
        QCOMPARE(TargetSystem.PointCount, 4);
        QCOMPARE(qv()->Edit2AnzData->text(), QString("    4"));
        // The shown view was closed for the new choice and stays closed.
        QVERIFY(!qv()->CheckBox2View->isChecked());
        QVERIFY(!QVViewDatei2->isVisible());
        QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)), QString("Status: ok | View Data"));
        QCOMPARE(svc().fileDialogs.saveRequests.back().title, std::string("Ziel-Koordinaten speichern unter ..."));
    }

    void pathTooLongForTheRecordIsRefused() {
        // Cutting the path to the record's 255 characters would append to another file.
        const std::string before = Field(TargetSystem.PointFile, sizeof TargetSystem.PointFile);
        svc().fileDialogs.ExpectSave("/tmp/" + std::string(300, 'x') + ".aus");
        svc().messages.Expect(platform::IDOK, "Fehler", "zu lang");
        qv()->SpdBtn2FileSaveAs->click();
        QCOMPARE(Field(TargetSystem.PointFile, sizeof TargetSystem.PointFile), before);
    }

    // ---- open and views ---------------------------------------------------------------------------

    void openSwitchesToFileMode() {
        ManualInput();
        const std::string start = Path("open.ein");
        WriteAll(start, "# Messung\r\nP1 3500000 5500000 1\r\nP2 3500010 5500010 2\r\n");
        OpenStartFile(start);
        QCOMPARE(qv()->Edit1AnzData->text(), QString("    3"));
        QCOMPARE(qv()->Memo1DateiName->toPlainText(), QString::fromStdString(start));
        for (QFrame* p : {qv()->PanelEdit1GK, qv()->PanelEdit1UTM, qv()->PanelEdit1XYZ, qv()->PanelEdit1EllDez,
                          qv()->PanelEdit1EllDMS, qv()->PanelEdit2GK, qv()->PanelEdit2UTM, qv()->PanelEdit2XYZ,
                          qv()->PanelEdit2EllDez, qv()->PanelEdit2EllDMS}) {
            QVERIFY2(!p->isVisibleTo(p->parentWidget()) && !p->isEnabledTo(p->parentWidget()),
                     qPrintable(p->objectName()));
        }
        QVERIFY(qv()->RdBtn1InputFormat->isEnabled());
        QVERIFY(qv()->ComboFileformat->isEnabled());
        QVERIFY(qv()->MenuDateiEingabe->isChecked());
        QVERIFY(!qv()->MenuManuelleEingabe->isChecked());
        QVERIFY(qv()->SpdBtn1To2->isEnabled() && qv()->BitBtnStart1To2File->isEnabled());
        QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)), QString("Status: ok | Start-Datei geladen..."));
        QCOMPARE(svc().fileDialogs.openRequests.back().title,
                 std::string("Datei mit Start-Koordinaten öffnen ..."));

        // The start view shows the file's lines; closing the view unchecks its box.
        qv()->CheckBox1View->setChecked(true);
        QVERIFY(QVViewDatei1->isVisible());
        QCOMPARE(QVViewDatei1->windowTitle(), QString("BRELMOND: Inhalt  der Datei 'Start-System'"));
        QCOMPARE(QVViewDatei1->MemoDatei1->toPlainText(),
                 QString("# Messung\nP1 3500000 5500000 1\nP2 3500010 5500010 2"));
        QVERIFY(QVViewDatei1->close());
        QVERIFY(!qv()->CheckBox1View->isChecked());
    }

    void openUnreadableFileStillSwitches() {
        ManualInput();
        const std::string missing = Path("nowhere/none.ein");
        svc().messages.Expect(platform::IDCANCEL, "", "none.ein");
        OpenStartFile(missing);
        QVERIFY(qv()->MenuDateiEingabe->isChecked());
        QVERIFY(!qv()->PanelEdit1GK->isVisibleTo(qv()->PanelEdit1GK->parentWidget()));
    }

    // ---- the file transformation ------------------------------------------------------------------

    void fileTransformationGkToUtm() {
        ManualInput();
        ChooseGkToUtm();
        const std::string start = Path("run.ein"), target = Path("run.aus");
        // Windows-1252 name, CRLF line ends, a comment, a line too short to count, a rejected line.
        WriteAll(start,
                 "# Festpunkte\r\n"
                 "M\xFChle 3512345.678 5712345.678 123.456\r\n"
                 "x\r\n"
                 "TP2 3498765.432 5598765.4321 45.6\r\n"
                 "TP3 3567890.123 5934567.891 0\r\n");
        WriteAll(target, "# alt\n");
        OpenStartFile(start);
        SetTargetFile(target);
        qv()->MenuSound->setChecked(true);
        svc().messages.Expect(platform::IDOK, "Brelmond 3.002",
                              "Transformation ok: 3 Datens\xC3\xA4tze wurden transformiert und gespeichert.");
        qv()->SpdBtn1To2->click();

        const std::vector<std::string> lines = Lines(ReadAll(target));
        QCOMPARE(lines.size(), std::size_t(5));
        QCOMPARE(lines[0], std::string("# alt"));
        QCOMPARE(lines[1], std::string("# Festpunkte"));  // written with the program's own line end
        const std::vector<PointRecord> out = TargetPoints(target);
        QCOMPARE(out.size(), std::size_t(3));
        const auto ref = GkToUtmReference();
        const double in[3][3] = {{3512345.678, 5712345.678, 123.456},
                                 {3498765.432, 5598765.4321, 45.6},
                                 {3567890.123, 5934567.891, 0.0}};
        const char* names[3] = {"M\xFChle", "TP2", "TP3"};
        for (int i = 0; i < 3; ++i) {
            const auto r = ref->Fwd(in[i][0], in[i][1], in[i][2]);
            QVERIFY2(std::fabs(out[i].x - r[0]) < kToleranceM && std::fabs(out[i].y - r[1]) < kToleranceM,
                     qPrintable(QString::number(out[i].x, 'f', 4) + " vs " + QString::number(r[0], 'f', 4)));
            QCOMPARE(Field(out[i].name, sizeof out[i].name), std::string(names[i]));
        }
        // The error list of the run is in the data folder, which is now the current directory.
        QVERIFY(QFileInfo::exists(QString::fromStdString(platform::JoinPath(platform::ErrorListDir, "error.lst"))));
        QCOMPARE(QDir::currentPath(), QString(platform::ErrorListDir));

        QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)),
                 QString("Status: ok | 3 Datensaetze transformiert und gespeichert."));
        QCOMPARE(qv()->Edit2AnzData->text(), QString("    5"));
        QCOMPARE(TargetSystem.PointCount, 5);
        QVERIFY(!FormProgress->isVisible());
        QVERIFY(svc().cursor.shape == platform::testing::RecordingCursor::Shape::Default);
        QCOMPARE(svc().sound.played.back(), platform::Sound::ID_WAVE_OK2);
        // The records hold the last line's points.
        QCOMPARE(Field(TargetSystem.GKPoint.name, sizeof TargetSystem.GKPoint.name), std::string("TP3"));
        QVERIFY(std::fabs(StartSystem.GKPoint.y - 5934567.891) < kToleranceM);
    }

    // Regression: a mistyped easting ("35x0000", read as 35) gave a wrong point in the target file, the
    // run reported every line as transformed and the error list stayed empty.
    void mistypedNumberIsListedNotTransformed() {
        ManualInput();
        ChooseGkToUtm();
        const std::string start = Path("typo.ein"), target = Path("typo.aus");
        WriteAll(start,
                 "P1 3512345.678 5712345.678 123.456\r\n"
                 "BAD   35x0000   5800000   1\r\n"
                 "P2 3498765.432 5598765.4321 45.6\r\n");
        WriteAll(target, "");
        OpenStartFile(start);
        SetTargetFile(target);
        // The box used to say "Transformation ok: 2 ..." and nothing of the refused line.
        const std::string errorList = platform::JoinPath(platform::ErrorListDir, "error.lst");
        svc().messages.Expect(platform::IDOK, "Brelmond 3.002",
                              "2 Datens\xC3\xA4tze wurden transformiert und gespeichert.\n1 Zeile wurde nicht "
                              "transformiert; die Fehlerliste nennt sie mit ihrem Grund:\n" + errorList);
        qv()->SpdBtn1To2->click();
        QVERIFY(svc().messages.Shown().back().text.find("Transformation ok") == std::string::npos);
        QVERIFY(svc().messages.Shown().back().icon == platform::Icon::Warning);
        const std::vector<PointRecord> out = TargetPoints(target);
        QCOMPARE(out.size(), std::size_t(2));
        QCOMPARE(Field(out[0].name, sizeof out[0].name), std::string("P1"));
        QCOMPARE(Field(out[1].name, sizeof out[1].name), std::string("P2"));
        QCOMPARE(ReadAll(platform::JoinPath(platform::ErrorListDir, "error.lst")),
                 std::string("falsche Eingabe: BAD   35x0000   5800000   1\n ung\xFCltige Zahl !\n"));
        QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)),
                 QString("Status: ok | 2 Datensaetze transformiert und gespeichert."));
    }

    // Regression: an unknown projection code (a user row with a misspelled keyword) gave the box, then
    // "Transformation ok" with every line written as 0, 0 or as one stale point. Now the dispatch's
    // box is the only one, nothing is written and the run is not reported as done.
    void unknownProjectionCodeStopsTheRun_data() {
        QTest::addColumn<int>("side");
        QTest::newRow("start") << 1;
        QTest::newRow("target") << 2;
    }

    void unknownProjectionCodeStopsTheRun() {
        QFETCH(int, side);
        ManualInput();
        ChooseGkToUtm();
        const std::string start = Path("unknown.ein"), target = Path("unknown.aus");
        WriteAll(start, "A1 3512345.678 5712345.678 10\r\nA2 3498765.432 5598765.4321 20\r\n");
        WriteAll(target, "# alt\n");
        OpenStartFile(start);
        SetTargetFile(target);
        (side == 1 ? StartSystem : TargetSystem).Crs.type = -1;
        svc().messages.Expect(platform::IDOK, "Error", "Could not find projection type");
        qv()->SpdBtn1To2->click();
        QCOMPARE(ReadAll(target), std::string("# alt\n"));
        const std::string status = qv()->StatusPanelText(0);
        QVERIFY2(status.rfind("Status: bad", 0) == 0, status.c_str());
        QVERIFY(!FormProgress->isVisible());
        QVERIFY(svc().cursor.shape == platform::testing::RecordingCursor::Shape::Default);
        ChooseGkToUtm();
    }

    void fileTransformationByGridIntoShownView() {
        ManualInput();
        ChooseGkToUtm();
        QVERIFY(guitest::UseGrid(*qv(), ProjData("BETA2007.gsb"), "Germany (DHDN <-> ETRS89)"));
        const std::string start = Path("grid.ein"), target = Path("grid.aus");
        WriteAll(start, "G1 3512345.678 5712345.678 10\n");
        WriteAll(target, "");
        OpenStartFile(start);
        SetTargetFile(target);
        qv()->CheckBox2View->setChecked(true);
        svc().messages.Expect(platform::IDOK, "Brelmond 3.002", "Transformation ok: 1 ");
        qv()->BitBtnStart1To2File->click();
        const CrsRecord& s = StartSystem.Crs;
        const CrsRecord& t = TargetSystem.Crs;
        testref::ProjOp ref("+proj=pipeline +step +inv" + TmStep(s) + " +step +proj=hgridshift +grids=" +
                            ProjData("BETA2007.gsb") + " +step" + TmStep(t));
        const auto r = ref.Fwd(3512345.678, 5712345.678, 10);
        const std::vector<PointRecord> out = TargetPoints(target);
        QCOMPARE(out.size(), std::size_t(1));
        QVERIFY(std::fabs(out[0].x - r[0]) < kToleranceM && std::fabs(out[0].y - r[1]) < kToleranceM);
        // The shown target view was reloaded with the new line.
        QCOMPARE(QVViewDatei2->MemoDatei2->toPlainText(), QString::fromStdString(Lines(ReadAll(target))[0]));
        QCOMPARE(QVViewDatei2->windowTitle(), QString::fromStdString(target));
        QCOMPARE(qv()->Edit2AnzData->text(), QString("    1"));
    }

    void failingGeoidModelAsksOncePerRun() {
        ManualInput();
        ChooseGkToUtm();
        const std::string start = Path("geoid.ein"), target = Path("geoid.aus");
        WriteAll(start, "H1 3512345.678 5712345.678 10\nH2 3512355.678 5712355.678 11\nH3 3512365.678 5712365.678 12\n");
        WriteAll(target, "");
        OpenStartFile(start);
        SetTargetFile(target);
        CurrentGeoid.model = 4;  // an own grid model whose grid file is not installed
        // The computation thread's box is answered on the window's thread, once for the run.
        svc().messages.Expect(platform::IDOK, "Error");
        // Every line carries the geoid note: the closing box says so instead of "Transformation ok".
        svc().messages.Expect(platform::IDOK, "Brelmond 3.002",
                              "Achtung: 3 Datens\xC3\xA4tze wurden transformiert und gespeichert, aber f\xC3\xBCr keinen "
                              "konnte die Geoidundulation berechnet werden");
        qv()->SpdBtn1To2->click();
        const std::string closing = svc().messages.Shown().back().text;
        QVERIFY(closing.find("Transformation ok") == std::string::npos);
        QVERIFY2(closing.find("Geoidundulation!!\" in jeder Zeile).") != std::string::npos, closing.c_str());  // whole
        CurrentGeoid.model = 0;
        QCOMPARE(svc().messages.Shown().size(), std::size_t(2));
        const std::vector<std::string> lines = Lines(ReadAll(target));
        QCOMPARE(lines.size(), std::size_t(3));
        for (const std::string& l : lines)
            QVERIFY2(l.find("*** Fehler beim Berechnen der Geoidundulation!!") != std::string::npos, l.c_str());
    }

    void englishTexts() {
        ManualInput();
        ChooseGkToUtm();
        qv()->LangEnglischClick();
        const std::string start = Path("en.ein"), target = Path("en.aus");
        WriteAll(start, "E1 3512345.678 5712345.678 10\n");
        WriteAll(target, "");
        OpenStartFile(start);
        QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)), QString("Status: ok | Load Start-File..."));
        SetTargetFile(target);
        svc().messages.Expect(platform::IDOK, "Brelmond 3.002", "Transformation ok: 1 data has been transformed and stored.");
        qv()->SpdBtn1To2->click();
        QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)), QString("Status: ok | 1 data calculated and stored."));
        SetTargetFile(start);
        svc().messages.Expect(platform::IDOK, "Brelmond 3.002", "Error: Sourcefile and Targetfile are identical!");
        qv()->SpdBtn1To2->click();
        QCOMPARE(svc().fileDialogs.saveRequests.back().title, std::string("Save Target-Coordinates in ..."));
        qv()->LangGermanClick();
    }

    void nmeaLogThroughTheOtherFormat() {
        ManualInput();
        ChooseGkToUtm();
        const std::string start = Path("gga.log"), target = Path("gga.aus");
        WriteAll(start,
                 "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39\r\n"
                 "$GPGGA,123519.00,5130.0000,N,00930.0000,E,1,08,0.9,100.0,M,47.0,M,,*47\r\n"
                 "$GNGGA,123520.00,5130.0600,N,00930.1200,E,1,08,0.9,101.5,M,47.0,M,,\r\n");
        WriteAll(target, "");
        OpenStartFile(start);
        SetTargetFile(target);
        QCOMPARE(qv()->ComboFileformat->currentText(), QString("NMEA GGA"));
        qv()->RdBtn1InputFormat->setChecked(true);
        svc().messages.Expect(platform::IDOK, "Brelmond 3.002", "Transformation ok: 2 ");
        qv()->SpdBtn1To2->click();
        qv()->RdBtn1GK->setChecked(true);
        // The sentences' positions taken on the start datum, at altitude + geoid separation.
        const CrsRecord& s = StartSystem.Crs;
        const CrsRecord& t = TargetSystem.Crs;
        testref::ProjOp ref("+proj=pipeline +step +proj=unitconvert +xy_in=deg +xy_out=rad" + ShiftSteps(s, t) +
                            " +step +inv +proj=cart" + Ellps(t) + " +step" + TmStep(t));
        const std::vector<PointRecord> out = TargetPoints(target);
        QCOMPARE(out.size(), std::size_t(2));
        const double in[2][3] = {{9.5, 51.5, 147.0}, {9.5 + 0.12 / 60.0, 51.5 + 0.06 / 60.0, 148.5}};
        const char* names[2] = {"123519.000", "123520.000"};
        for (int i = 0; i < 2; ++i) {
            const auto r = ref.Fwd(in[i][0], in[i][1], in[i][2]);
            QVERIFY2(std::fabs(out[i].x - r[0]) < kToleranceM && std::fabs(out[i].y - r[1]) < kToleranceM,
                     qPrintable(QString::number(out[i].x, 'f', 4) + " vs " + QString::number(r[0], 'f', 4)));
            QCOMPARE(Field(out[i].name, sizeof out[i].name), std::string(names[i]));
        }
    }

    // Regression: a grid that does not fit the two systems wrote every line "ERROR", left the error
    // list empty and ended with "Transformation ok: 3 ...". Each point is now listed with the reason,
    // none is counted, and the run ends as one that transformed nothing: its box says so and where the
    // reasons are (it used to show no box at all, only the status text), no sound.
    void gridThatDoesNotFitTransformsNothing() {
        ManualInput();
        ChooseSystem(*qv(), 1, "Germany", "WGS 84 (WGS84)", "UTM Zone 31N");
        ChooseSystem(*qv(), 2, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
        qv()->RdBtn2UTM->click();
        QVERIFY(guitest::UseGrid(*qv(), ProjData("BETA2007.gsb"), "Germany (DHDN <-> ETRS89)"));
        const std::string start = Path("wgs84.log"), target = Path("wgs84.aus");
        WriteAll(start,
                 "$GPGGA,123519.00,5130.0000,N,00930.0000,E,1,08,0.9,100.0,M,47.0,M,,*47\r\n"
                 "$GPGGA,123520.00,5130.0600,N,00930.1200,E,1,08,0.9,101.5,M,47.0,M,,*47\r\n"
                 "$GPGGA,123521.00,5130.1200,N,00930.2400,E,1,08,0.9,102.0,M,47.0,M,,*47\r\n");
        WriteAll(target, "# alt\n");
        OpenStartFile(start);
        SetTargetFile(target);
        qv()->RdBtn1InputFormat->setChecked(true);
        qv()->MenuSound->setChecked(true);
        svc().messages.Expect(platform::IDOK, "Brelmond 3.002",
                              "Fehler: Keine Datens\xC3\xA4tze wurden transformiert.\n3 Zeilen wurden nicht transformiert; "
                              "die Fehlerliste nennt jede mit ihrem Grund:\n" +
                                  platform::JoinPath(platform::ErrorListDir, "error.lst"));
        qv()->SpdBtn1To2->click();
        qv()->RdBtn1GK->setChecked(true);

        QCOMPARE(svc().messages.Shown().size(), std::size_t(1));
        QVERIFY(svc().messages.Shown()[0].icon == platform::Icon::Error);
        const std::vector<std::string> lines = Lines(ReadAll(target));
        QCOMPARE(lines.size(), std::size_t(4));
        for (std::size_t i = 1; i < lines.size(); ++i) {
            QVERIFY2(lines[i].rfind("ERROR ", 0) == 0, lines[i].c_str());
            QVERIFY2(lines[i].find("*** ERROR: Gitter passt nicht") != std::string::npos, lines[i].c_str());
        }
        QCOMPARE(ReadAll(platform::JoinPath(platform::ErrorListDir, "error.lst")),
                 std::string("123519.000: Gitter passt nicht zu Start- und Zielsystem !\n"
                             "123520.000: Gitter passt nicht zu Start- und Zielsystem !\n"
                             "123521.000: Gitter passt nicht zu Start- und Zielsystem !\n"));
        QCOMPARE(QString::fromStdString(qv()->StatusPanelText(0)), QString("Status: bad | Keine Daten transformiert!"));
        QVERIFY(svc().sound.played.empty());
        QCOMPARE(qv()->Edit2AnzData->text(), QString("    4"));
        QVERIFY(!FormProgress->isVisible());
        QVERIFY(svc().cursor.shape == platform::testing::RecordingCursor::Shape::Default);
    }

    // Regression: after Swap the next file run appended its results to the user's input file (the
    // former start file had become the target file). Now the former target file (the results) is the
    // start file, read by the options it was written with (the target's UTM eastings without zone
    // number, which the start side's dialog shows but does not let change), and the target side
    // writes into the default target file; the input file stays as it was.
    void swapAfterAFileRunNeverWritesIntoTheInput() {
        const SystemState startBefore = StartSystem, targetBefore = TargetSystem;
        ManualInput();
        ChooseGkToUtm();
        qv()->RdBtn2UTM->click();
        TargetSystem.UtmZoneInEasting = 0;
        TargetSystem.UtmMeridianPreset = 9;
        const std::string input = Path("swap.ein"), results = Path("swap.aus");
        const std::string points = "S1 3512345.678 5712345.678 10\nS2 3498765.432 5598765.432 20\n"
                                   "S3 3567890.123 5934567.891 30\n";
        WriteAll(input, points);
        WriteAll(results, "");
        OpenStartFile(input);
        SetTargetFile(results);
        svc().messages.Expect(platform::IDOK, "Brelmond 3.002", "Transformation ok: 3 ");
        qv()->SpdBtn1To2->click();
        const std::vector<std::string> utmLines = Lines(ReadAll(results));
        QCOMPARE(utmLines.size(), std::size_t(3));

        const std::string defaultTarget = platform::JoinPath(platform::DataDir, "NoName.aus");
        const std::size_t before = Lines(ReadAll(defaultTarget)).size();
        qv()->SpeedButtonSwap->click();
        QCOMPARE(Field(StartSystem.PointFile, sizeof StartSystem.PointFile), results);
        QCOMPARE(Field(TargetSystem.PointFile, sizeof TargetSystem.PointFile), defaultTarget);
        QCOMPARE(qv()->Memo1DateiName->toPlainText().toStdString(), results);
        QCOMPARE(qv()->Memo2DateiName->toPlainText().toStdString(), defaultTarget);
        QVERIFY(qv()->MemoDateiStart->toPlainText().startsWith(QString::fromStdString(utmLines[0])));
        QCOMPARE(StartSystem.UtmZoneInEasting, uint8_t{0});
        // The start side's dialog shows the switch of the file it reads, and keeps it.
        if (!QVGKPara) new TQVGKPara(qv());
        guitest::WhenShown(QVGKPara, [] {
            QVERIFY(!QVGKPara->ChkBoxHMKz1UTM->isChecked());
            QVERIFY(!QVGKPara->ChkBoxHMKz1UTM->isEnabled());
            QVGKPara->reject();
        });
        qv()->SpdBtn1GKParaClick(qv()->SpdBtn1GKPara);

        qv()->RdBtn1UTM->setChecked(true);
        qv()->RdBtn2GK->setChecked(true);
        svc().messages.Expect(platform::IDOK, "Brelmond 3.002", "Transformation ok: 3 ");
        qv()->SpdBtn1To2->click();
        qv()->RdBtn1GK->setChecked(true);
        QCOMPARE(ReadAll(input), points);
        QCOMPARE(Lines(ReadAll(results)), utmLines);
        const std::vector<std::string> all = Lines(ReadAll(defaultTarget));
        QCOMPARE(all.size(), before + 3);

        // The UTM eastings without zone number read as the target wrote them, against PROJ.
        CrsRecord utm = StartSystem.Crs;
        utm.p[0] = 9.0;
        utm.p[1] = 0.0;
        utm.p[2] = 0.9996;
        utm.p[3] = 500000.0;
        utm.p[4] = 0.0;
        testref::ProjOp ref(TmViaShifts(utm, TargetSystem.Crs));
        for (std::size_t i = 0; i < 3; ++i) {
            char name[100];
            double e = 0, n = 0, h = 0;
            QCOMPARE(std::sscanf(utmLines[i].c_str(), "%99s %lf %lf %lf", name, &e, &n, &h), 4);
            QVERIFY2(e < 1000000.0, utmLines[i].c_str());  // no zone number in front
            SystemState t = TargetSystem;
            ParsePointLineGK(all[before + i].c_str(), &t);
            const auto r = ref.Fwd(e, n, h);
            QVERIFY2(std::fabs(t.GKPoint.x - r[0]) < kToleranceM && std::fabs(t.GKPoint.y - r[1]) < kToleranceM,
                     all[before + i].c_str());
            QCOMPARE(Field(t.GKPoint.name, sizeof t.GKPoint.name), std::string(name));
        }
        StartSystem = startBefore;
        TargetSystem = targetBefore;
        ChooseGkToUtm();
    }

    // Regression: a run that counted no point (a start file of comments only) ended with the status
    // text alone; the box now says that nothing was transformed and why, in either language.
    void runWithoutPointsShowsItsBox_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("status");
        QTest::newRow("German") << 0
                                << QString("Fehler: Keine Datens\u00e4tze wurden transformiert.\nDie Startdatei "
                                           "enth\u00e4lt keine Punktzeile der gew\u00e4hlten Koordinatenart.")
                                << QString("Status: bad | Keine Daten transformiert!");
        QTest::newRow("English") << 1
                                 << QString("Error: No data has been transformed.\nThe start file holds no point line "
                                            "of the chosen coordinate type.")
                                 << QString("Status: bad | No data calculated!");
    }

    void runWithoutPointsShowsItsBox() {
        QFETCH(int, language);
        QFETCH(QString, text);
        QFETCH(QString, status);
        ManualInput();
        ChooseGkToUtm();
        if (language == 1) qv()->LangEnglischClick();
        const std::string start = Path("comments.ein"), target = Path("comments.aus");
        WriteAll(start, "# only a comment\n");
        WriteAll(target, "");
        OpenStartFile(start);
        SetTargetFile(target);
        svc().messages.Expect(platform::IDOK, "Brelmond 3.002", text.toStdString());
        qv()->SpdBtn1To2->click();
        const QString shownStatus = QString::fromStdString(qv()->StatusPanelText(0));
        qv()->LangGermanClick();
        QCOMPARE(svc().messages.Shown().size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(svc().messages.Shown()[0].text), text);
        QCOMPARE(shownStatus, status);
        QCOMPARE(ReadAll(target), std::string("# only a comment\n"));
    }

    void sameFileThroughALinkIsRefused() {
        ManualInput();
        ChooseGkToUtm();
        const std::string start = Path("same.ein"), link = Path("same-link.aus");
        const std::string content = "S1 3512345.678 5712345.678 1\n";
        WriteAll(start, content);
        QCOMPARE(::symlink(start.c_str(), link.c_str()), 0);
        OpenStartFile(start);
        for (const std::string& other : {link, Path("./same.ein"), start}) {
            SetTargetFile(other);
            svc().messages.Expect(platform::IDOK, "Brelmond 3.002", "Fehler: Startdatei und Zieldatei sind identisch!");
            qv()->SpdBtn1To2->click();
            QCOMPARE(ReadAll(start), content);
        }
        QVERIFY(svc().messages.Shown().back().icon == platform::Icon::Error);
    }

    void errorListThatCannotBeCreatedStopsBeforeOutput() {
        ManualInput();
        ChooseGkToUtm();
        const std::string start = Path("stop.ein"), target = Path("stop.aus");
        WriteAll(start, "S1 3512345.678 5712345.678 1\n");
        WriteAll(target, "# kept\n");
        OpenStartFile(start);
        SetTargetFile(target);
        // A folder in the place of the error list: it cannot be created.
        const std::string errorList = platform::JoinPath(platform::ErrorListDir, "error.lst");
        std::remove(errorList.c_str());
        QVERIFY(QDir().mkpath(QString::fromStdString(errorList)));
        svc().messages.Expect(platform::IDCANCEL, "", "error.lst");
        qv()->SpdBtn1To2->click();
        QVERIFY(QDir().rmdir(QString::fromStdString(errorList)));
        QCOMPARE(ReadAll(target), std::string("# kept\n"));
        QVERIFY(!FormProgress->isVisible());
    }

    void incompleteTargetIsNotReportedAsSuccess() {
        ManualInput();
        ChooseGkToUtm();
        const std::string start = Path("full.ein"), target = Path("full.aus");
        WriteAll(start, "F1 3512345.678 5712345.678 1\n");
        WriteAll(target, "# " + std::string(200, '-') + "\n");
        OpenStartFile(start);
        SetTargetFile(target);
        svc().messages.Expect(platform::IDOK, "Brelmond 3.002", "nicht vollst\xC3\xA4ndig geschrieben");
        // A disk that takes no more bytes: files may not grow past 100 bytes during the run.
        rlimit before{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = before;
        tight.rlim_cur = 100;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tight), 0);
        qv()->SpdBtn1To2->click();
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousHandler);
        QVERIFY(svc().messages.Shown().back().icon == platform::Icon::Error);
        QVERIFY(qv()->StatusPanelText(0).rfind("Status: bad | ", 0) == 0);
    }

    // A read error in the middle of the start file: the line it cut used to go into the target file
    // as a point (its first part) and a second line (its rest), the box came after, and the status
    // still read "ok". The run stops at the error and says so first; the status tells it incomplete.
    void readErrorOfTheStartFileEndsTheRunIncomplete() {
        ManualInput();
        ChooseGkToUtm();
        const std::string start = Path("eio.ein"), target = Path("eio.aus");
        std::string text;
        std::size_t cut = 0;
        for (int i = 0; i < 400; ++i) {
            char line[96];
            std::snprintf(line, sizeof line, "E%d %.3f %.3f 100.0\n", i, 3500000.0 + i * 10.0, 5712345.678);
            if (i == 300) cut = text.size() + 16;  // inside the northing of line 300
            text += line;
        }
        WriteAll(start, text);
        WriteAll(target, "");
        OpenStartFile(start);
        SetTargetFile(target);
        svc().messages.Clear();
        StdioFaultArm(start.c_str(), kStdioFaultRead, static_cast<long>(cut), EIO);
        svc().messages.Expect(platform::IDOK, "Brelmond 3.002", "Fehler beim Lesen der Datei \n" + start);
        qv()->SpdBtn1To2->click();
        StdioFaultDisarm();
        QCOMPARE(StdioFaultStreamsOpened(), 1);
        QCOMPARE(svc().messages.Shown().size(), std::size_t(1));  // no closing box of a whole run
        QVERIFY(svc().messages.Shown()[0].text.find("Die Transformation ist unvollst\xC3\xA4ndig") != std::string::npos);
        const std::vector<PointRecord> points = TargetPoints(target);
        QCOMPARE(points.size(), std::size_t(300));
        QCOMPARE(Field(points.back().name, sizeof points.back().name), std::string("E299"));
        QCOMPARE(qv()->StatusPanelText(0),
                 std::string("Status: bad | 300 Datensaetze transformiert, Startdatei nicht vollst\xC3\xA4ndig gelesen!"));
        QCOMPARE(qv()->Edit2AnzData->text(), QString("  300"));
        QVERIFY(!FormProgress->isVisible());
    }

    void progressIsShownWhileTheWindowStaysDrawn() {
        ManualInput();
        ChooseGkToUtm();
        const std::string start = Path("big.ein"), target = Path("big.aus");
        std::string text;
        const int n = 60000;
        text.reserve(n * 40);
        char line[96];
        for (int i = 0; i < n; ++i) {
            std::snprintf(line, sizeof line, "P%d %.3f %.3f 100.0\n", i, 3500000.0 + (i % 1000) * 50.0,
                          5500000.0 + (i / 1000) * 100.0);
            text += line;
        }
        WriteAll(start, text);
        WriteAll(target, "");
        OpenStartFile(start);
        SetTargetFile(target);
        QCOMPARE(StartSystem.PointCount, n);

        // Looks taken by the event loop while the lines are computed.
        struct Look {
            bool progressShown;
            bool modal;
            int value;
            std::string status;
        };
        std::vector<Look> looks;
        QTimer watch;
        watch.setInterval(2);
        connect(&watch, &QTimer::timeout, this, [&] {
            if (FormProgress->isVisible())
                looks.push_back({true, FormProgress->isModal() || FormProgress->windowModality() != Qt::NonModal,
                                 FormProgress->ProgressBarComp->value(), qv()->StatusPanelText(0)});
        });
        watch.start();
        svc().messages.Expect(platform::IDOK, "Brelmond 3.002", "Transformation ok: 60000 ");
        qv()->SpdBtn1To2->click();
        watch.stop();
        QCOMPARE(TargetPoints(target).size(), std::size_t(n));
        QVERIFY2(!looks.empty(), "the event loop never ran during the transformation");
        for (const Look& l : looks) {
            QVERIFY(l.modal);
            QVERIFY(l.value >= 0 && l.value <= 100);
            // Status texts during the run name a multiple of the refresh step (5000 for this count).
            if (l.status.rfind("Status: ok | Berechne Datensatz ", 0) == 0) {
                const int c = std::stoi(l.status.substr(32));
                QVERIFY2(c % 5000 == 0, l.status.c_str());
            }
        }
        QVERIFY(!FormProgress->isVisible());
    }
};

QTEST_MAIN(TestPointFilesRun)
#include "test_point_files_run.moc"
