// Printing the point files as a user works it in the main window: the "Datei drucken..." buttons of
// both sides and the two print menu items (unlocked by the printer set-up). The printer is the
// recording double at A4, 600 dpi (4961 x 7016 pixels) with a 50-pixel font, so a page has
//   lh = trunc(50 x 1.4) = 70, rowsLimit = 7016 div 70 - 4 = 96,
//   header rule at trunc(70 x 2.5) - 2 = 173, footer rule at 7016 - 140 - 2 = 6874,
//   page number at y 7016 - 70 = 6946, centred between x 20 and 4961,
// and lines in rows 4 to 96 (93 per page) at x 300, y row x 70. One print through the real Qt back
// end writes a PDF and checks its page count.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/forms/tqv.h"
#include "app/globals.h"
#include "app/printing.h"
#include "app/program.h"
#include "platform/qt/qt_services.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "gui/gui_support.h"

namespace {

using guitest::WriteAll;

constexpr int kLh = 70;
constexpr int kRowsLimit = 96;
constexpr int kLinesPerPage = kRowsLimit - 3;

void SetSide(SystemState* s, const std::string& path, int count) {
    std::memset(s->PointFile, 0, sizeof s->PointFile);
    std::strncpy(s->PointFile, path.c_str(), sizeof s->PointFile - 1);
    s->PointCount = count;
}

std::string PointLine(int i) { return "P" + std::to_string(i) + "  3500000.0000  5700000.0000  100.0000"; }

// The lines of a point file with "\n" line ends.
std::string PointFileText(int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i) text += PointLine(i) + "\n";
    return text;
}

std::string PageNumberCall(int page) {
    const std::string text = "Seite " + std::to_string(page);
    const int width = static_cast<int>(text.size()) * 50 / 2;
    return "TextOut " + std::to_string(20 + (4961 - 20 - width) / 2) + " 6946 " + text;
}

int OpenDescriptors() { return static_cast<int>(QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size()); }

}  // namespace

class TestPrinting : public QObject, protected guitest::ProgramFormsTest {
    Q_OBJECT

private:
    platform::testing::RecordingPrinter& printer() { return svc().printer; }


    // The texts printed at x 300 (the point lines), in order.
    std::vector<std::string> PrintedLines() {
        std::vector<std::string> lines;
        for (const auto& t : printer().texts)
            if (t.x == 300) lines.push_back(t.text);
        return lines;
    }

    // The calls of the last document, from BeginDoc to EndDoc.
    std::vector<std::string> DocumentCalls() {
        const auto& c = printer().calls;
        auto begin = c.end();
        for (auto it = c.begin(); it != c.end(); ++it)
            if (it->rfind("BeginDoc", 0) == 0) begin = it;
        return {begin, c.end()};
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(guitest::UseProgramDir(dir_.path()));
        CreateProgram();
        WirePrinting(*qv());
        // As built: the print menu items wait for a printer set-up, the two buttons always work.
        QVERIFY(!qv()->MenuDruckStart->isEnabled());
        QVERIFY(!qv()->MenuDruckZiel->isEnabled());
        QVERIFY(qv()->Button1Druck->isEnabled());
        QVERIFY(qv()->Button2Druck->isEnabled());
        qv()->LangGermanClick();
        qv()->show();
        QVERIFY(QTest::qWaitForWindowExposed(qv()));
        svc().messages.Clear();
    }

    void cleanupTestCase() { EndProgram(); }

    void init() {
        qv()->LangGermanClick();
        svc().messages.Clear();
        printer().calls.clear();
        printer().texts.clear();
        printer().printDialogAnswer = true;
        printer().setupDialogAnswer = true;
        printer().beginDocAnswer = true;
    }

    void cleanup() { guitest::ExpectNoUnexpected(svc()); }

    // ---- one page: header, rules, lines and footer ------------------------------------------------

    void startFileOnOnePage() {
        const std::string path = Path("start.txt");
        WriteAll(path, PointFileText(3));
        SetSide(&StartSystem, path, 3);
        SetSide(&TargetSystem, Path("target-unused.txt"), 0);
        qv()->Button1Druck->click();
        const std::vector<std::string> expected = {
            "PrintDialog",
            "BeginDoc BRELMOND - " + path,
            "TextOut 100 50 Datei: " + path,
            "Line 10 173 4951 173",
            "TextOut 300 280 " + PointLine(1),
            "TextOut 300 350 " + PointLine(2),
            "TextOut 300 420 " + PointLine(3),
            "Line 10 6874 4951 6874",
            PageNumberCall(1),
            "EndDoc",
        };
        QCOMPARE(printer().calls, expected);
    }

    // Each print command prints its own side's file.
    void eachCommandPrintsItsSide_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::newRow("start button") << "Button1Druck" << "start";
        QTest::newRow("target button") << "Button2Druck" << "target";
        QTest::newRow("start menu item") << "MenuDruckStart" << "start";
        QTest::newRow("target menu item") << "MenuDruckZiel" << "target";
    }
    void eachCommandPrintsItsSide() {
        QFETCH(QString, command);
        QFETCH(QString, file);
        WriteAll(Path("start.txt"), "S1 1.0 2.0 3.0\n");
        WriteAll(Path("target.txt"), "T1 4.0 5.0 6.0\n");
        SetSide(&StartSystem, Path("start.txt"), 1);
        SetSide(&TargetSystem, Path("target.txt"), 1);
        qv()->MenuDruckereinrichten->trigger();  // unlocks the menu items
        if (auto* button = qv()->findChild<QPushButton*>(command)) {
            button->click();
        } else {
            auto* item = qv()->findChild<QAction*>(command);
            QVERIFY(item && item->isEnabled());
            item->trigger();
        }
        const std::string path = Path(file == "start" ? "start.txt" : "target.txt");
        QCOMPARE(DocumentCalls().front(), "BeginDoc BRELMOND - " + path);
        QCOMPARE(PrintedLines(), std::vector<std::string>{file == "start" ? "S1 1.0 2.0 3.0" : "T1 4.0 5.0 6.0"});
    }

    // ---- page breaks -----------------------------------------------------------------------------

    void pagesBreakAfterRowsLimit_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("pages");
        QTest::newRow("one line") << 1 << 1;
        QTest::newRow("page full") << kLinesPerPage << 1;
        QTest::newRow("one line more") << kLinesPerPage + 1 << 2;
        QTest::newRow("three pages") << 2 * kLinesPerPage + 5 << 3;
    }
    void pagesBreakAfterRowsLimit() {
        QFETCH(int, lines);
        QFETCH(int, pages);
        const std::string path = Path("long.txt");
        WriteAll(path, PointFileText(lines));
        SetSide(&StartSystem, path, lines);
        qv()->Button1Druck->click();
        QCOMPARE(printer().pages, pages);

        // Every page: the header and its rule first, its lines in rows 4.., then its footer.
        const std::vector<std::string> calls = DocumentCalls();
        std::vector<std::string> expected = {"BeginDoc BRELMOND - " + path};
        for (int page = 1, line = 1; page <= pages; ++page) {
            if (page > 1) expected.push_back("NewPage");
            expected.push_back("TextOut 100 50 Datei: " + path);
            expected.push_back("Line 10 173 4951 173");
            for (int row = 4; row <= kRowsLimit && line <= lines; ++row, ++line)
                expected.push_back("TextOut 300 " + std::to_string(row * kLh) + " " + PointLine(line));
            expected.push_back("Line 10 6874 4951 6874");
            expected.push_back(PageNumberCall(page));
        }
        expected.push_back("EndDoc");
        QCOMPARE(calls, expected);
    }

    void emptyFilePrintsOnePageWithFooterOnly() {
        const std::string path = Path("empty.txt");
        WriteAll(path, "");
        SetSide(&StartSystem, path, 0);
        qv()->Button1Druck->click();
        const std::vector<std::string> expected = {"BeginDoc BRELMOND - " + path, "Line 10 6874 4951 6874",
                                                   PageNumberCall(1), "EndDoc"};
        QCOMPARE(DocumentCalls(), expected);
        QCOMPARE(printer().pages, 1);
    }

    // The side's count of data lines limits the print; a count that could not be taken prints none.
    void pointCountLimitsTheLines_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("printed");
        QTest::newRow("4 of 10") << 4 << 4;
        QTest::newRow("all 10") << 10 << 10;
        QTest::newRow("count failed") << -1 << 0;
    }
    void pointCountLimitsTheLines() {
        QFETCH(int, count);
        QFETCH(int, printed);
        const std::string path = Path("counted.txt");
        WriteAll(path, PointFileText(10));
        SetSide(&StartSystem, path, count);
        qv()->Button1Druck->click();
        std::vector<std::string> expected;
        for (int i = 1; i <= printed; ++i) expected.push_back(PointLine(i));
        QCOMPARE(PrintedLines(), expected);
        QCOMPARE(printer().pages, 1);
    }

    // ---- line ends and long lines ----------------------------------------------------------------

    // Only the line end is removed; a line without one (the last of a hand-edited file, the first
    // piece of an overlong line) keeps its last character and is printed.
    void lineEndsRemovedWithoutLosingCharacters_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("LF") << QByteArray("A 1\nB 2\n") << 2 << QStringList{"A 1", "B 2"};
        QTest::newRow("CR LF") << QByteArray("A 1\r\nB 2\r\n") << 2 << QStringList{"A 1", "B 2"};
        QTest::newRow("last line without line end") << QByteArray("A 1\nB 2") << 2 << QStringList{"A 1", "B 2"};
        QTest::newRow("empty line") << QByteArray("A 1\n\nB 2\n") << 3 << QStringList{"A 1", "", "B 2"};
        const QByteArray longLine(250, 'x');
        QTest::newRow("250 characters in two rows")
            << (longLine + "\nB 2\n") << 3 << QStringList{QString(199, 'x'), QString(51, 'x'), "B 2"};
        QTest::newRow("Windows-1252 name") << QByteArray("M\xfcller 1\n") << 1 << QStringList{"Müller 1"};
    }
    void lineEndsRemovedWithoutLosingCharacters() {
        QFETCH(QByteArray, file);
        QFETCH(int, count);
        QFETCH(QStringList, printed);
        const std::string path = Path("ends.txt");
        WriteAll(path, file.toStdString());
        SetSide(&StartSystem, path, count);
        qv()->Button1Druck->click();
        std::vector<std::string> expected;
        for (const QString& l : printed) expected.push_back(l.toStdString());
        QCOMPARE(PrintedLines(), expected);
    }

    // ---- cancelled and failing prints ------------------------------------------------------------

    void cancelledPrintDialogPrintsNothing() {
        const std::string path = Path("start.txt");
        WriteAll(path, PointFileText(3));
        SetSide(&StartSystem, path, 3);
        printer().printDialogAnswer = false;
        const int descriptors = OpenDescriptors();
        qv()->Button1Druck->click();
        QCOMPARE(printer().calls, std::vector<std::string>{"PrintDialog"});
        QCOMPARE(OpenDescriptors(), descriptors);  // the file is closed again
    }

    void unopenableFileIsReported_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("German") << false << "Fehler" << "Datei kann nicht geöffnet werden!";
        QTest::newRow("English") << true << "Error" << "Could not open file!";
    }
    void unopenableFileIsReported() {
        QFETCH(bool, english);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        if (english) qv()->LangEnglischClick();
        SetSide(&TargetSystem, Path("missing/none.txt"), 5);
        svc().messages.Expect(platform::IDOK, caption.toStdString(), text.toStdString());
        qv()->Button2Druck->click();
        QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Error);
        QVERIFY(printer().calls.empty());
    }

    void failingPrintJobIsReported() {
        const std::string path = Path("start.txt");
        WriteAll(path, PointFileText(3));
        SetSide(&StartSystem, path, 3);
        printer().beginDocAnswer = false;
        svc().messages.Expect(platform::IDOK, "Fehler", "Druckauftrag");
        qv()->Button1Druck->click();
        QCOMPARE(printer().calls, (std::vector<std::string>{"PrintDialog", "BeginDoc BRELMOND - " + path}));
    }

    // ---- printer set-up --------------------------------------------------------------------------

    void setupUnlocksThePrintMenuItems() {
        qv()->MenuDruckStart->setEnabled(false);
        qv()->MenuDruckZiel->setEnabled(false);
        // No printer: the box, and the items stay locked.
        printer().setupDialogAnswer = false;
        svc().messages.Expect(platform::IDOK, "Fehler", "Es ist kein Windows-Drucker vorhanden.");
        qv()->MenuDruckereinrichten->trigger();
        QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Error);
        QVERIFY(!qv()->MenuDruckStart->isEnabled());
        QVERIFY(!qv()->MenuDruckZiel->isEnabled());
        // A printer: the dialog is shown and both items work from now on.
        printer().setupDialogAnswer = true;
        qv()->MenuDruckereinrichten->trigger();
        QCOMPARE(printer().calls, (std::vector<std::string>{"PrinterSetupDialog", "PrinterSetupDialog"}));
        QVERIFY(qv()->MenuDruckStart->isEnabled());
        QVERIFY(qv()->MenuDruckZiel->isEnabled());
        // A later failure locks them again.
        printer().setupDialogAnswer = false;
        svc().messages.Expect(platform::IDOK, "Fehler");
        qv()->MenuDruckereinrichten->trigger();
        QVERIFY(!qv()->MenuDruckStart->isEnabled());
        QVERIFY(!qv()->MenuDruckZiel->isEnabled());
    }

    void setupFailureInEnglish() {
        qv()->LangEnglischClick();
        printer().setupDialogAnswer = false;
        svc().messages.Expect(platform::IDOK, "Error", "There is no windows printer.");
        qv()->MenuDruckereinrichten->trigger();
    }

    // ---- the real printer back end ---------------------------------------------------------------

    // A long file through the Qt printer into a PDF: one PDF page per printed page.
    void qtPrinterWritesThePages() {
        const std::string pdf = Path("print.pdf");
        platform::QtPrinter qtPrinter(pdf);
        const PrintPageGeometry g = ComputePrintPageGeometry(qtPrinter);
        QVERIFY(g.lineHeight > 0 && g.rowsLimit > 10);
        const int perPage = g.rowsLimit - 3;
        const std::string path = Path("pdf.txt");
        WriteAll(path, PointFileText(2 * perPage + 1));
        SetSide(&StartSystem, path, 2 * perPage + 1);

        platform::Services s = platform::Current();
        s.printer = &qtPrinter;
        platform::Install(s);
        qv()->Button1Druck->click();
        s.printer = &printer();
        platform::Install(s);

        QFile f(QString::fromStdString(pdf));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 3);
    }
};

QTEST_MAIN(TestPrinting)
#include "test_printing.moc"
