// The logfile qvlog.txt as a user meets it in the main window: an entry after a point computed with
// a start control and after a file run, none for a recomputation, a failed computation or with
// logging switched off; the switch, the view and the clearing commands. The file's bytes are read as
// written (Windows-1252) and compared line by line.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QtTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/forms/tqv.h"
#include "app/globals.h"
#include "app/logfile.h"
#include "app/program.h"
#include "app/text_editor.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "points/point_lines.h"
#include "gui/gui_support.h"
#include "faults/stdio_faults.h"

namespace {

using guitest::Type;
using guitest::Choose;

using guitest::ReadAll;
using guitest::WriteAll;

const std::string kSeparator(74, '-');

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

// Lines split at "\n" (the entry writes no CR); a last empty piece after the final line end is kept.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    lines.push_back(text.substr(from));
    return lines;
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The line that a point-line writer gives for a side's point (without its line end).
std::string WriterLine(void (*write)(std::FILE*, const SystemState&, char*, const char*), const SystemState& s,
                       const char* name) {
    char* buf = nullptr;
    std::size_t size = 0;
    std::FILE* f = open_memstream(&buf, &size);
    char n[100] = {};
    std::strncpy(n, name, sizeof n - 1);
    write(f, s, n, "");
    std::fclose(f);
    std::string line(buf, size);
    std::free(buf);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

std::string Cp(const QLabel* l) { return platform::Utf8ToCp1252(l->text().toStdString()); }

}  // namespace

class TestLogfile : public QObject, protected guitest::ProgramFormsTest {
    Q_OBJECT

private:
    std::string Log() const { return LogfilePath(); }

    void ChooseSystems() {
        Choose(qv()->ComboArea1, "Germany");
        Choose(qv()->ComboGeoDatum1, "DHDN (Bessel 1841)");
        Choose(qv()->ComboProjection1, "GK Zone 3 (CM 9E)");
        Choose(qv()->ComboArea2, "Germany");
        Choose(qv()->ComboGeoDatum2, "ETRS89 (GRS 80)");
        Choose(qv()->ComboProjection2, "UTM Zone 32N");
    }

    // Back to manual input with the start inputs free and the projected panels shown on both sides.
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
        qv()->RdBtn1GK->setChecked(true);
        qv()->RdBtn2GK->setChecked(true);
        qv()->ButtonNeu1GK->click();
    }

    // A projected start point typed in and computed with the start button.
    void ComputeGk(const QString& name) {
        qv()->ButtonNeu1GK->click();
        Type(qv()->EditRechts1GK, "3512345.678");
        Type(qv()->EditHoch1GK, "5712345.678");
        Type(qv()->EditName1GK, name);
        Type(qv()->EditHoehe1GK, "123.456");
        qv()->SpdBtn1To2->click();
        QVERIFY(qv()->EditRechts1GK->isReadOnly());  // the result is shown
    }

    // The datum-shift and geoid lines of the window as the entry must repeat them.
    std::string ParameterLine(const char* word) {
        return std::string(word) + Cp(qv()->LabelXPara) + ", " + Cp(qv()->LabelYPara) + ", " + Cp(qv()->LabelZPara) +
               ", " + Cp(qv()->LabelexPara) + ", " + Cp(qv()->LabeleyPara) + ", " + Cp(qv()->LabelezPara) + ", " +
               Cp(qv()->LabelppmPara);
    }

    void ExpectTimeLine(const std::string& line, const char* words) {
        static const QRegularExpression kTime(
            "^(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 123]\\d "
            "\\d\\d:\\d\\d:\\d\\d \\d{4}$");
        const std::string head = std::string(words) + "\t\t";
        QCOMPARE(line.substr(0, head.size()), head);
        QVERIFY2(kTime.match(QString::fromStdString(line.substr(head.size()))).hasMatch(), line.c_str());
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(guitest::UseProgramDir(dir_.path()));
        CreateProgram();
        qv()->WireSinglePoint();
        qv()->WirePointFiles();
        WireLogfile(*qv());
        qv()->FillSystemLists();
        qv()->show();
        QVERIFY(QTest::qWaitForWindowExposed(qv()));
        QCOMPARE(QString::fromStdString(Log()), QDir(dir_.path()).canonicalPath() + "/qvlog.txt");
        ChooseSystems();
        svc().messages.Clear();
    }

    void cleanupTestCase() { EndProgram(); }

    void init() {
        qv()->LangGermanClick();
        qv()->ActiveGrid = &qv()->GridKeine;
        qv()->CheckBoxUser7Para->setChecked(false);
        qv()->CheckBoxInversePara->setChecked(false);
        CurrentGeoid.model = 0;
        QVERIFY(LogfileActive);
        ManualInput();
        std::remove(Log().c_str());
        svc().messages.Clear();
        svc().processes.started.clear();
    }

    void cleanup() { guitest::ExpectNoUnexpected(svc()); }

    // ---- the entry of a single point ------------------------------------------------------------

    void singlePointEntry() {
        // Logging is on from the start, with its check mark.
        QVERIFY(qv()->Logfileon->isChecked());
        ComputeGk("Tor 7");
        const std::string text = ReadAll(Log());
        const std::vector<std::string> l = Lines(text);
        QCOMPARE(l.size(), std::size_t(13));
        ExpectTimeLine(l[0], "Datum und Uhrzeit der Berechnung:");
        QCOMPARE(l[1], std::string());
        QCOMPARE(l[2], std::string("Startsystem: DHDN (Bessel 1841), GK Zone 3 (CM 9E)"));
        // The start point by the start side's point line, its name without blanks.
        QCOMPARE(l[3], WriterLine(WritePointLineGK, StartSystem, "Tor7"));
        QVERIFY(l[3].find("Tor7") != std::string::npos && l[3].find("3512345.678") != std::string::npos);
        QCOMPARE(l[4], std::string());
        QCOMPARE(l[5], ParameterLine("Datums\xFC" "bergang: "));
        QVERIFY(l[5].find("X0 = ") != std::string::npos && l[5].find(" ppm") != std::string::npos);
        // The height-shift label begins with a blank: two blanks between the colon and "=".
        QCOMPARE(l[6], std::string("Geoidmodell: Kein Geoidmodell\tH\xF6henshift:  =  0.000 m"));
        QCOMPARE(l[7], std::string());
        QCOMPARE(l[8], std::string("Zielsystem: ETRS89 (GRS 80), UTM Zone 32N"));
        QCOMPARE(l[9], WriterLine(WritePointLineGK, TargetSystem, "Tor7"));
        QCOMPARE(l[10], kSeparator);
        QCOMPARE(l[11], std::string());
        QCOMPARE(l[12], std::string());  // the text ends with the separator and two line ends
        QCOMPARE(text.substr(text.size() - 76), kSeparator + "\n\n");

        // A second computation appends one more entry; the first stays as it was.
        ComputeGk("P2");
        const std::string two = ReadAll(Log());
        QCOMPARE(two.substr(0, text.size()), text);
        QCOMPARE(Count(two, kSeparator), 2);
    }

    // Every start control logs; the recomputation by the target lists does not.
    void onlyComputationsStartedByTheUser() {
        ComputeGk("A");
        QCOMPARE(Count(ReadAll(Log()), kSeparator), 1);
        // While the result is shown, a change of the target datum recomputes without an entry.
        const double before = TargetSystem.GKPoint.x;
        Choose(qv()->ComboGeoDatum2, "DHDN (Bessel 1841)");
        QVERIFY(TargetSystem.GKPoint.x != before);
        QCOMPARE(Count(ReadAll(Log()), kSeparator), 1);
        Choose(qv()->ComboArea2, "Germany");
        Choose(qv()->ComboGeoDatum2, "ETRS89 (GRS 80)");
        Choose(qv()->ComboProjection2, "UTM Zone 32N");

        // The panel's start button and the menu item.
        qv()->ButtonNeu1GK->click();
        qv()->BitBtnStart1To2GK->click();
        qv()->ButtonNeu1GK->click();
        qv()->IDM_StartderTransformation1->trigger();
        QCOMPARE(Count(ReadAll(Log()), kSeparator), 3);
    }

    void failedComputationWritesNothing() {
        qv()->ButtonNeu1GK->click();
        Type(qv()->EditRechts1GK, "35x2345");
        qv()->SpdBtn1To2->click();
        QVERIFY(!qv()->EditRechts1GK->isReadOnly());
        QVERIFY(!Exists(Log()));
    }

    void switchedOffWritesNothing() {
        qv()->Logfileon->trigger();
        QVERIFY(!LogfileActive);
        QVERIFY(!qv()->Logfileon->isChecked());
        QCOMPARE(qv()->StatusPanelText(0), std::string("Status: ok | Logfile aus"));
        ComputeGk("Off");
        QVERIFY(!Exists(Log()));

        qv()->LangEnglischClick();
        qv()->Logfileon->trigger();
        QVERIFY(LogfileActive);
        QVERIFY(qv()->Logfileon->isChecked());
        QCOMPARE(qv()->StatusPanelText(0), std::string("Status: ok | Logfile on"));
        qv()->Logfileon->trigger();
        QCOMPARE(qv()->StatusPanelText(0), std::string("Status: ok | Logfile off"));
        qv()->Logfileon->trigger();
        QCOMPARE(qv()->StatusPanelText(0), std::string("Status: ok | Logfile on"));
        ComputeGk("On");
        QCOMPARE(Count(ReadAll(Log()), kSeparator), 1);
    }

    // English: the projected start header keeps its wording, the other types are English.
    void englishEntries() {
        qv()->LangEnglischClick();
        ComputeGk("E1");
        std::vector<std::string> l = Lines(ReadAll(Log()));
        ExpectTimeLine(l[0], "Date and time of calculation:");
        QCOMPARE(l[2], std::string("Startsystem: DHDN (Bessel 1841), GK Zone 3 (CM 9E)"));
        QCOMPARE(l[5], ParameterLine("Datum shift: "));
        QCOMPARE(l[6], std::string("Geoid model: No Geoidmodel\tHeight shift:  =  0.000 m"));
        QCOMPARE(l[8], std::string("Target system: ETRS89 (GRS 80), UTM Zone 32N"));

        // Geographic decimal start, cartesian target.
        std::remove(Log().c_str());
        qv()->RdBtn1EllDez->setChecked(true);
        qv()->RdBtn2XYZ->setChecked(true);
        qv()->ButtonNeu1GK->click();
        Type(qv()->EditLaenge1EllDez, "9.5");
        Type(qv()->EditBreite1EllDez, "51.25");
        Type(qv()->EditName1EllDez, "G 2");
        Type(qv()->EditHoehe1EllDez, "100");
        qv()->SpdBtn1To2->click();
        l = Lines(ReadAll(Log()));
        QCOMPARE(l.size(), std::size_t(13));
        QCOMPARE(l[2], std::string("Startsystem: DHDN (Bessel 1841), Geographical coordinates (decimal)"));
        QCOMPARE(l[3], WriterLine(WritePointLineGeo, StartSystem, "G2"));
        QCOMPARE(l[8], std::string("Target system: ETRS89 (GRS 80),  XYZ-coordinates"));
        QCOMPARE(l[9], WriterLine(WritePointLineXYZ, TargetSystem, "G2"));
    }

    void headersOfEveryType_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("startHeader");
        QTest::addColumn<QString>("targetHeader");
        QTest::newRow("DMS to DMS") << "EllDMS" << "EllDMS"
                                    << "Startsystem: DHDN (Bessel 1841), Geographische Koordinaten (DMS)"
                                    << "Zielsystem: ETRS89 (GRS 80), Geographische Koordinaten (DMS)";
        QTest::newRow("decimal to decimal") << "EllDez" << "EllDez"
                                            << "Startsystem: DHDN (Bessel 1841), Geographische Koordinaten (dezimal)"
                                            << "Zielsystem: ETRS89 (GRS 80), Geographische Koordinaten (dezimal)";
        QTest::newRow("UTM to UTM") << "UTM" << "UTM" << "Startsystem: DHDN (Bessel 1841), UTM-Koordinaten"
                                    << "Zielsystem: ETRS89 (GRS 80),  UTM-Koordinaten";
        QTest::newRow("XYZ to XYZ") << "XYZ" << "XYZ" << "Startsystem: DHDN (Bessel 1841), XYZ-Koordinaten"
                                    << "Zielsystem: ETRS89 (GRS 80),  XYZ-Koordinaten";
    }

    void headersOfEveryType() {
        QFETCH(QString, start);
        QFETCH(QString, target);
        QFETCH(QString, startHeader);
        QFETCH(QString, targetHeader);
        // A start point in every form, so that whichever panel is shown holds a valid point.
        StartSystem = TargetSystem;
        ComputeGk("Base");
        qv()->SpdBtnZiel2Start->click();
        Choose(qv()->ComboArea1, "Germany");
        Choose(qv()->ComboGeoDatum1, "DHDN (Bessel 1841)");
        Choose(qv()->ComboProjection1, "GK Zone 3 (CM 9E)");
        std::remove(Log().c_str());
        qv()->findChild<QRadioButton*>("RdBtn1" + start)->setChecked(true);
        qv()->findChild<QRadioButton*>("RdBtn2" + target)->setChecked(true);
        qv()->ButtonNeu1GK->click();
        qv()->SpdBtn1To2->click();
        const std::vector<std::string> l = Lines(ReadAll(Log()));
        QCOMPARE(l.size(), std::size_t(13));
        QCOMPARE(QString::fromStdString(platform::Cp1252ToUtf8(l[2])), startHeader);
        QCOMPARE(QString::fromStdString(platform::Cp1252ToUtf8(l[8])), targetHeader);
    }

    void gridShiftLine() {
        QVERIFY(guitest::UseGrid(*qv(), std::string(VORNEX_PROJ_DATA) + "/BETA2007.gsb", "Germany (DHDN <-> ETRS89)"));
        ComputeGk("Grid");
        std::vector<std::string> l = Lines(ReadAll(Log()));
        QCOMPARE(l[5], std::string("Gitter Datums\xFC" "bergang: Germany (DHDN <-> ETRS89)"));
        std::remove(Log().c_str());
        qv()->LangEnglischClick();
        ComputeGk("Grid");
        l = Lines(ReadAll(Log()));
        QCOMPARE(l[5], std::string("Grid-Shift: Germany (DHDN <-> ETRS89)"));
    }

    // ---- the entry of a file run ------------------------------------------------------------------

    void fileRunEntry() {
        const std::string start = Path("log_run.ein"), target = Path("log_run.aus");
        WriteAll(start, "TP1 3512345.678 5712345.678 123.456\r\nTP2 3498765.432 5598765.432 45.6\r\n");
        WriteAll(target, "");
        svc().fileDialogs.ExpectOpen(start);
        qv()->SpdBtn1OpenDatei->click();
        svc().fileDialogs.ExpectSave(target);
        qv()->SpdBtn2FileSaveAs->click();
        svc().messages.Expect(platform::IDOK, "Brelmond 3.002", "Transformation ok: 2 ");
        qv()->BitBtnStart1To2File->click();
        const std::vector<std::string> l = Lines(ReadAll(Log()));
        QCOMPARE(l.size(), std::size_t(15));
        ExpectTimeLine(l[0], "Datum und Uhrzeit der Berechnung:");
        QCOMPARE(l[1], std::string());
        QCOMPARE(l[2], std::string("Startsystem: DHDN (Bessel 1841),\tAbbildung: GK Zone 3 (CM 9E)"));
        QCOMPARE(l[3], "Datenformat: " + Cp(qv()->LabelFormat1));
        QVERIFY(!qv()->LabelFormat1->text().isEmpty());
        QCOMPARE(l[4], "Eingabedatei: " + start);
        QCOMPARE(l[5], std::string());
        QCOMPARE(l[6], ParameterLine("Datums\xFC" "bergang: "));
        QCOMPARE(l[7], std::string("Geoidmodell: Kein Geoidmodell\tH\xF6henshift:  =  0.000 m"));
        QCOMPARE(l[8], std::string());
        QCOMPARE(l[9], std::string("Zielsystem: ETRS89 (GRS 80),\tAbbildung: UTM Zone 32N"));
        QCOMPARE(l[10], "Datenformat: " + Cp(qv()->LabelFormat2));
        QCOMPARE(l[11], "Ausgabedatei: " + target);
        QCOMPARE(l[12], kSeparator);
    }

    // Another input format (NMEA GGA): no coordinate-type text; the data format follows on the line.
    void otherInputFormatEntry() {
        const std::string start = Path("log_gga.log"), target = Path("log_gga.aus");
        WriteAll(start, "$GPGGA,123519.00,5130.0000,N,00930.0000,E,1,08,0.9,100.0,M,47.0,M,,*47\r\n");
        WriteAll(target, "");
        svc().fileDialogs.ExpectOpen(start);
        qv()->SpdBtn1OpenDatei->click();
        svc().fileDialogs.ExpectSave(target);
        qv()->SpdBtn2FileSaveAs->click();
        QCOMPARE(qv()->ComboFileformat->currentText(), QString("NMEA GGA"));
        qv()->RdBtn1InputFormat->setChecked(true);
        qv()->LangEnglischClick();
        svc().messages.Expect(platform::IDOK, "Brelmond 3.002", "Transformation ok: 1 ");
        qv()->SpdBtn1To2->click();
        const std::vector<std::string> l = Lines(ReadAll(Log()));
        QCOMPARE(l[2], "Startsystem: DHDN (Bessel 1841),\tData format: " + Cp(qv()->LabelFormat1));
        QCOMPARE(l[3], "Inputfile: " + start);
        QCOMPARE(l[8], std::string("Target system: ETRS89 (GRS 80),\tProjection: UTM Zone 32N"));
        QCOMPARE(l[10], "Outputfile: " + target);
    }

    // ---- a logfile that cannot be written, shown, emptied ---------------------------------------

    void unwritableLogfileIsReportedAfterTheResult() {
        char saved[sizeof platform::ProgramDir];
        std::memcpy(saved, platform::ProgramDir, sizeof saved);
        const std::string missing = Path("no-such-folder");
        std::snprintf(platform::ProgramDir, sizeof platform::ProgramDir, "%s", missing.c_str());
        svc().messages.Expect(platform::IDOK, "Fehler", "Fehler: Logfile \"qvlog.txt\" kann nicht geoeffnet werden!");
        ComputeGk("NoLog");
        std::memcpy(platform::ProgramDir, saved, sizeof saved);
        QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Error);
        QCOMPARE(qv()->EditName2GK->text(), QString("NoLog"));  // the result stands
    }

    // A full disk or a lost drive while an entry is written: it used to pass for written, with no
    // word, and the next entry ran into the part that got through.
    void entryThatDoesNotReachTheFileIsReported_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("after");
        QTest::addColumn<int>("error");
        QTest::newRow("full disk at the first byte") << int(kStdioFaultWrite) << 0 << ENOSPC;
        QTest::newRow("full disk inside the entry") << int(kStdioFaultWrite) << 150 << ENOSPC;
        QTest::newRow("failing close") << int(kStdioFaultClose) << 0 << EIO;
    }
    void entryThatDoesNotReachTheFileIsReported() {
        QFETCH(int, op);
        QFETCH(int, after);
        QFETCH(int, error);
        ComputeGk("First");
        const std::string kept = ReadAll(Log());
        StdioFaultArm(Log().c_str(), op, after, error);
        svc().messages.Expect(platform::IDOK, "Fehler", "Fehler: Logfile \"qvlog.txt\" kann nicht geschrieben werden!");
        ComputeGk("Second");
        StdioFaultDisarm();
        QCOMPARE(StdioFaultStreamsOpened(), 1);
        QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Error);
        QCOMPARE(qv()->EditName2GK->text(), QString("Second"));  // the result stands
        // what got through (all of it, when only the close failed) is taken back
        QCOMPARE(ReadAll(Log()), kept);
        // the next entry follows the first whole
        ComputeGk("Third");
        const std::string text = ReadAll(Log());
        QCOMPARE(text.substr(0, kept.size()), kept);
        QCOMPARE(Count(text, kSeparator), 2);
    }

    void showOpensTheEditor() {
        qv()->SpeedLogfile->click();
        QVERIFY(!svc().processes.started.empty());
        QCOMPARE(svc().processes.started.front().args, std::vector<std::string>{Log()});
        QCOMPARE(qv()->StatusPanelText(0), std::string("Status: ok | View Logfile"));
        // No editor to be found and nothing on the desktop for the file: a box names the logfile and
        // says why (the failure used to go unreported); the status line says it was not opened (it
        // used to end with the "ok" of an opened logfile).
        for (const char* editor : kTextEditors) svc().processes.failing.push_back(editor);
        svc().processes.openDocumentAnswer = false;
        svc().processes.started.clear();
        svc().messages.Expect(platform::IDOK, "Fehler", "Fehler: \"" + Log() + "\" kann nicht geöffnet werden.\n");
        qv()->ShowLogfile->trigger();
        QCOMPARE(svc().processes.started.size(), std::size(kTextEditors));
        QVERIFY(!svc().messages.Shown().empty());
        const std::string& text = svc().messages.Shown().back().text;
        QVERIFY2(text.find("Keiner der Texteditoren gnome-text-editor, gedit") != std::string::npos, text.c_str());
        QVERIFY2(text.find("nothing opens it") != std::string::npos, text.c_str());
        QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Error);
        QCOMPARE(qv()->StatusPanelText(0), std::string("Status: bad | Logfile nicht geöffnet"));
        svc().processes.failing.clear();
        svc().processes.openDocumentAnswer = true;
    }

    void clearEmptiesAfterTheQuestion() {
        WriteAll(Log(), "old entry\n");
        svc().messages.Expect(platform::IDNO, "Sicherheitsabfrage", "Logfile l\xC3\xB6schen?");
        qv()->ClearLogfile->trigger();
        QCOMPARE(svc().messages.Shown().back().buttons, platform::Buttons::YesNo);
        QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Question);
        QCOMPARE(ReadAll(Log()), std::string("old entry\n"));

        svc().messages.Expect(platform::IDYES, "Sicherheitsabfrage", "Logfile l\xC3\xB6schen?");
        qv()->ClearLogfile->trigger();
        QVERIFY(Exists(Log()));
        QCOMPARE(ReadAll(Log()), std::string());

        // A missing file is created empty.
        std::remove(Log().c_str());
        qv()->LangEnglischClick();
        svc().messages.Expect(platform::IDYES, "Question", "Delete logfile?");
        qv()->ClearLogfile->trigger();
        QVERIFY(Exists(Log()));

        // A file that cannot be opened: the error box.
        char saved[sizeof platform::ProgramDir];
        std::memcpy(saved, platform::ProgramDir, sizeof saved);
        std::snprintf(platform::ProgramDir, sizeof platform::ProgramDir, "%s", Path("no-such-folder").c_str());
        svc().messages.Expect(platform::IDYES, "Question", "Delete logfile?");
        svc().messages.Expect(platform::IDOK, "Error", "Error: Could not delete logfile qvlog.txt!");
        qv()->ClearLogfile->trigger();
        std::memcpy(platform::ProgramDir, saved, sizeof saved);
    }

    // The time of an entry in the C library's fixed form, whatever the locale's names.
    void timeText() {
        for (std::time_t t : {std::time_t(0), std::time_t(951782400), std::time_t(1798675199), std::time(nullptr)}) {
            std::tm tm{};
            localtime_r(&t, &tm);
            char buf[32];
            std::string reference = asctime_r(&tm, buf);
            reference.pop_back();  // its line end
            QCOMPARE(LogfileTimeText(t), reference);
        }
    }
};

QTEST_MAIN(TestLogfile)
#include "test_logfile.moc"
