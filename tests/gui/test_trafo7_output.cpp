// The estimation dialog's two output commands, worked as a user works them: the dialog opened from
// the main window's menu item, the protocol printed with "Print..." and the identical points shown
// with "Google E." (and the small "GE" button).
//
// The printer is the recording double at A4, 600 dpi with a 50-pixel font: lh = 70, rowsLimit =
// 7016 div 70 - 4 = 96, rows 4 to 96 (93 lines a page) at x 200, y row x 70; header at (100, 50) with
// its rule at y 173; footer rule at y 6874 and "Seite n" at y 6946, centred between x 20 and 4961.
//
// The KML positions are checked against PROJ's geocentric-to-geographic conversion on the axes
// a = 6378137.0, b = 6356752.314: 1e-9 degrees (0.1 mm) and 0.2 mm in height.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QtTest>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/forms/small_forms.h"
#include "app/forms/tqv.h"
#include "app/forms/trafo7_compute.h"
#include "app/forms/trafo7_views.h"
#include "app/forms/trafo_para.h"
#include "app/google_earth.h"
#include "app/language.h"
#include "app/program.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "points/point_lines.h"
#include "support/proj_ref.h"
#include "gui/gui_support.h"

namespace {

using guitest::WhenShown;
using guitest::ReadAll;
using guitest::WriteAll;

constexpr int kLh = 70;
constexpr int kLinesPerPage = 93;
constexpr int kLineX = 200;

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

std::string PageNumberCall(int page) {
    const std::string text = "Seite " + std::to_string(page);
    const int width = static_cast<int>(text.size()) * 50 / 2;
    return "TextOut " + std::to_string(20 + (4961 - 20 - width) / 2) + " 6946 " + text;
}

// Identical points: start positions spread over Europe, targets moved by some hundred metres.
struct IdenticalPoint {
    std::string name;
    std::array<double, 3> start, target;
};

std::vector<IdenticalPoint> Points() {
    const testref::ProjOp cart("+proj=cart +a=6378137.0 +b=6356752.314");
    const struct {
        const char* name;
        double lat, lon, h;
    } geo[] = {{"P1", 52.5, 13.4, 40.0}, {"A<&B", 48.1, 11.6, 520.0}, {"P3", 47.3, 8.5, 410.0},
               {"P4", 50.9, 6.9, 55.0},  {"P5", 53.6, 10.0, 12.0}};
    std::vector<IdenticalPoint> v;
    for (const auto& g : geo) {
        const auto p = cart.Fwd(g.lon * M_PI / 180.0, g.lat * M_PI / 180.0, g.h);
        v.push_back({g.name, {p[0], p[1], p[2]}, {p[0] + 582.0 + g.lat, p[1] + 105.0, p[2] + 414.0 - g.lon}});
    }
    return v;
}

}  // namespace

class TestTrafo7Output : public QObject, protected guitest::ProgramFormsTest {
    Q_OBJECT

private:
    std::string startFile_, targetFile_;
    QByteArray path_;

    platform::testing::RecordingPrinter& printer() { return svc_->printer; }
    TTrafo7Compute& dlg() { return *Trafo7Compute; }

    std::string KmlPath() const { return platform::MapFixedWindowsPath(kKmlWindowsPath); }

    void WritePointFiles() {
        std::FILE* s = std::fopen(startFile_.c_str(), "w");
        std::FILE* t = std::fopen(targetFile_.c_str(), "w");
        QVERIFY(s && t);
        for (const auto& p : Points()) {
            WriteLine(s, p.name, p.start[0], p.start[1], p.start[2]);
            WriteLine(t, p.name, p.target[0], p.target[1], p.target[2]);
        }
        std::fclose(s);
        std::fclose(t);
    }

    void LoadFiles() {
        svc().fileDialogs.ExpectOpen(startFile_);
        dlg().SpdBtnDateiStart->click();
        svc().fileDialogs.ExpectOpen(targetFile_);
        dlg().SpdBtnDateiZiel->click();
    }

    // Opens the dialog from the main window's menu item, runs the step and cancels the dialog.
    void WithDialog(std::function<void()> step) {
        WhenShown(Trafo7Compute, [this, step] {
            step();
            dlg().BitBtn2->click();
        });
        qv_->BerechnungderTransformationsParameter1->trigger();
        QTRY_VERIFY(!dlg().isVisible());
    }

    // Prints the given protocol text (written to a file of the user's choice) with the print button.
    void PrintProtocol(const std::string& text) {
        const std::string path = Path("protocol.txt");
        WriteAll(path, text);
        WithDialog([&] {
            dlg().ProtocolPath = path;
            dlg().BtnDruck->click();
        });
    }

    // The texts printed in the protocol column, in order.
    std::vector<std::string> PrintedLines() const {
        std::vector<std::string> lines;
        for (const auto& t : svc_->printer.texts)
            if (t.x == kLineX) lines.push_back(t.text);
        return lines;
    }

    // The lines of the KML file; the coordinate lines checked against PROJ for the expected points
    // (start or target positions) and replaced by "<coordinates/>".
    std::vector<std::string> KmlLinesChecked(const std::vector<std::array<double, 3>>& expected) {
        const testref::ProjOp cart("+proj=cart +a=6378137.0 +b=6356752.314");
        std::vector<std::string> lines;
        std::istringstream in(ReadAll(KmlPath()));
        std::string line;
        std::size_t k = 0;
        const QRegularExpression format("^<coordinates>(-?\\d+\\.\\d{10}),(-?\\d+\\.\\d{10}),(-?\\d+\\.\\d{4})</coordinates>$");
        while (std::getline(in, line)) {
            if (line.rfind("<coordinates>", 0) == 0) {
                const auto m = format.match(QString::fromStdString(line));
                if (!m.hasMatch() || k >= expected.size()) {
                    QTest::qFail(("unexpected coordinates line " + line).c_str(), __FILE__, __LINE__);
                    return {};
                }
                const auto g = cart.Inv(expected[k][0], expected[k][1], expected[k][2]);
                const double lon = m.captured(1).toDouble(), lat = m.captured(2).toDouble(), h = m.captured(3).toDouble();
                const bool close = std::fabs(lon - g[0] * 180.0 / M_PI) < 1e-9 &&
                                   std::fabs(lat - g[1] * 180.0 / M_PI) < 1e-9 && std::fabs(h - g[2]) < 2e-4;
                if (!close) {
                    QTest::qFail(("position off: " + line).c_str(), __FILE__, __LINE__);
                    return {};
                }
                ++k;
                line = "<coordinates/>";
            }
            lines.push_back(line);
        }
        return lines;
    }

    static std::vector<std::string> ExpectedKml(const std::vector<std::string>& names) {
        std::vector<std::string> v = {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                      "<kml xmlns=\"http://earth.google.com/kml/2.0\">", "<Folder>",
                                      "<name>temp.kml</name>"};
        for (const auto& n : names)
            for (const std::string& l :
                 {std::string("<Placemark>"), "<name>" + n + "</name>", std::string("<Point>"),
                  std::string("<coordinates/>"), std::string("</Point>"), std::string("</Placemark>")})
                v.push_back(l);
        v.push_back("</Folder>");
        v.push_back("</kml>");
        return v;
    }

    // Google Earth installed where the registry says.
    void InstallGoogleEarth() {
        svc().registry.SetOtherKeyString("Software\\Google\\Google Earth Plus", "InstallDir", "/opt/google/earth/pro");
    }

    // Both files read, the third pair (P3) deselected by a weight below 0.0005, then Google Earth
    // asked for with the given answer to the side question.
    void ExportWithThirdPairDeselected(int answer, QAbstractButton* (*button)(TTrafo7Compute&)) {
        svc().messages.Expect(answer, "Question", "Show coordinates of Start system in Google Earth?");
        WithDialog([&] {
            LoadFiles();
            // leaving the weight field is a real focus change only in the active window
            guitest::FocusIn(dlg().EditP[2]);
            dlg().EditP[2]->selectAll();
            dlg().EditP[2]->del();
            QTest::keyClicks(dlg().EditP[2], "0.0001");
            guitest::FocusIn(dlg().EditP[0]);
            QTRY_COMPARE(dlg().EditP[2]->text(), QString("0.000"));
            QVERIFY(!dlg().ChkBoxStuetz[2]->isChecked());
            button(dlg())->click();
        });
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(guitest::UseProgramDir(dir_.path()));
        path_ = qgetenv("PATH");
        platform::UseCNumericLocale();
        svc_ = std::make_unique<platform::testing::TestServices>();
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
        QVERIFY(Trafo7Compute);
        startFile_ = Path("start.xyz");
        targetFile_ = Path("target.xyz");
        WritePointFiles();
        svc().messages.Clear();
    }

    void cleanupTestCase() { EndProgram(); }

    void init() {
        SwitchLanguage(1);
        svc().messages.Clear();
        printer().calls.clear();
        printer().texts.clear();
        printer().printDialogAnswer = true;
        printer().beginDocAnswer = true;
        svc().processes.started.clear();
        svc().processes.failing.clear();
        svc().registry.otherKeys.clear();
        // no Google Earth on the search path unless the registry names one
        qputenv("PATH", QFile::encodeName(dir_.path() + "/empty-path"));
        QFile::remove(QString::fromStdString(KmlPath()));
    }

    void cleanup() {
        guitest::ExpectNoPendingShow();
        qputenv("PATH", path_);
        guitest::ExpectNoUnexpected(svc());
    }

    // ---- printing the protocol ------------------------------------------------------------------

    // The protocol of a computation, printed whole: header with the protocol's path, every line at
    // x 200, and the footer.
    void computedProtocolIsPrinted() {
        std::string path;
        svc().messages.Expect(platform::IDOK, "Info", "Calculation done");
        WithDialog([&] {
            LoadFiles();
            dlg().ButtonBerechnung->click();
            path = dlg().ProtocolPath;
            dlg().BtnDruck->click();
        });
        QCOMPARE(path, Path("proto7p.txt"));
        std::vector<std::string> fileLines;
        std::istringstream in(ReadAll(path));
        for (std::string l; std::getline(in, l);) fileLines.push_back(l);
        QVERIFY(fileLines.size() > 10);
        QCOMPARE(PrintedLines(), fileLines);
        const auto& c = printer().calls;
        QCOMPARE(c[0], std::string("PrintDialog"));
        QCOMPARE(c[1], "BeginDoc BRELMOND - " + path);
        QCOMPARE(c[2], "TextOut 100 50 Datei: " + path);
        QCOMPARE(c[3], std::string("Line 10 173 4951 173"));
        QCOMPARE(c[4], "TextOut 200 280 " + fileLines[0]);
        QCOMPARE(c.back(), std::string("EndDoc"));
    }

    // Page breaks: every page has its header and footer, the page numbers count on, the last page
    // ends with its footer; nothing limits the number of lines.
    void pagesOfALongProtocol_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("pages");
        QTest::newRow("page full") << kLinesPerPage << 1;
        QTest::newRow("one line more") << kLinesPerPage + 1 << 2;
        QTest::newRow("five pages") << 4 * kLinesPerPage + 7 << 5;
    }
    void pagesOfALongProtocol() {
        QFETCH(int, lines);
        QFETCH(int, pages);
        std::string text;
        std::vector<std::string> expected;
        for (int i = 1; i <= lines; ++i) {
            expected.push_back("line " + std::to_string(i) + " of the protocol");
            text += expected.back() + "\r\n";
        }
        PrintProtocol(text);
        QCOMPARE(PrintedLines(), expected);
        const std::string header = "TextOut 100 50 Datei: " + Path("protocol.txt");
        std::vector<std::string> footers, headers;
        int newPages = 0;
        for (const auto& c : printer().calls) {
            if (c.find(" 6946 Seite ") != std::string::npos) footers.push_back(c);
            if (c == header) headers.push_back(c);
            if (c == "NewPage") ++newPages;
        }
        std::vector<std::string> expectedFooters;
        for (int p = 1; p <= pages; ++p) expectedFooters.push_back(PageNumberCall(p));
        QCOMPARE(footers, expectedFooters);
        QCOMPARE(int(headers.size()), pages);
        QCOMPARE(newPages, pages - 1);
        // The last line of a full page stands in row 96, the first of the next in row 4.
        const auto& t = printer().texts;
        const auto last = std::find_if(t.begin(), t.end(), [](const auto& x) { return x.x == kLineX && x.page == 1; });
        QCOMPARE(last->y, 4 * kLh);
        int lastRowOfPage1 = 0;
        for (const auto& x : t)
            if (x.x == kLineX && x.page == 1) lastRowOfPage1 = x.y / kLh;
        QCOMPARE(lastRowOfPage1, std::min(lines, kLinesPerPage) + 3);
        QCOMPARE(printer().calls.back(), std::string("EndDoc"));
    }

    // An empty protocol gives a single page with only its footer, page number 1.
    void emptyProtocolPrintsTheFooterOnly() {
        PrintProtocol("");
        const std::vector<std::string> expected = {"PrintDialog", "BeginDoc BRELMOND - " + Path("protocol.txt"),
                                                   "Line 10 6874 4951 6874", PageNumberCall(1), "EndDoc"};
        QCOMPARE(printer().calls, expected);
    }

    // A line longer than 199 characters goes on in the next row, without losing a character; the
    // protocol's Windows-1252 bytes print as their characters.
    void longLineAndUmlauts() {
        const std::string longLine(250, 'x');
        PrintProtocol(longLine + "\nStandardabweichung \xe4\xf6\xfc\xdf 3\xb0\n");
        const std::vector<std::string> expected = {std::string(199, 'x'), std::string(51, 'x'),
                                                   "Standardabweichung äöüß 3°"};
        QCOMPARE(PrintedLines(), expected);
    }

    // Cancel in the print dialog prints nothing; a printer that cannot begin the job is reported.
    void cancelAndFailingPrinter() {
        printer().printDialogAnswer = false;
        PrintProtocol("a line\n");
        QCOMPARE(printer().calls, std::vector<std::string>{"PrintDialog"});

        printer().calls.clear();
        printer().printDialogAnswer = true;
        printer().beginDocAnswer = false;
        svc().messages.Expect(platform::IDOK, "Error", "The print job could not be started.");
        PrintProtocol("a line\n");
        QVERIFY(PrintedLines().empty());
    }

    // A protocol that cannot be opened: the Retry / Cancel box; Cancel prints nothing.
    void missingProtocol() {
        svc().messages.Expect(platform::IDCANCEL, "Error", "Error: Cannot open File");
        WithDialog([&] {
            dlg().ProtocolPath = Path("no-such-dir/proto7p.txt");
            dlg().BtnDruck->click();
        });
        QVERIFY(printer().calls.empty());
        QCOMPARE(svc().messages.Shown().back().buttons, platform::Buttons::RetryCancel);
    }

    // ---- Google Earth ---------------------------------------------------------------------------

    // Yes: the start coordinates of the selected pairs, in pair order, the name escaped; Google
    // Earth started from its registered folder with the KML file as its one argument.
    void startCoordinatesOfSelectedPairs() {
        InstallGoogleEarth();
        ExportWithThirdPairDeselected(platform::IDYES, [](TTrafo7Compute& d) -> QAbstractButton* { return d.btnGoogleEarth; });
        const auto pts = Points();
        const std::vector<std::string> expected = ExpectedKml({"P1", "A&lt;&amp;B", "P4", "P5"});
        QCOMPARE(KmlLinesChecked({pts[0].start, pts[1].start, pts[3].start, pts[4].start}), expected);
        QCOMPARE(svc().messages.Shown().front().icon, platform::Icon::Warning);
        QCOMPARE(svc().messages.Shown().front().buttons, platform::Buttons::YesNo);
        QCOMPARE(svc().processes.started.size(), std::size_t(1));
        QCOMPARE(svc().processes.started[0].program, std::string("/opt/google/earth/pro/google-earth-pro"));
        QCOMPARE(svc().processes.started[0].args, std::vector<std::string>{KmlPath()});
    }

    // No: the target coordinates under the start points' names; the "GE" button does the same.
    void targetCoordinatesUnderStartNames() {
        InstallGoogleEarth();
        ExportWithThirdPairDeselected(platform::IDNO,
                                      [](TTrafo7Compute& d) -> QAbstractButton* { return d.ButtonGoogleEarthEllDMS1; });
        const auto pts = Points();
        QCOMPARE(KmlLinesChecked({pts[0].target, pts[1].target, pts[3].target, pts[4].target}),
                 ExpectedKml({"P1", "A&lt;&amp;B", "P4", "P5"}));
        QCOMPARE(svc().processes.started.size(), std::size_t(1));
    }

    // Every pair deselected: a file without placemarks.
    void noSelectedPairs() {
        InstallGoogleEarth();
        svc().messages.Expect(platform::IDYES, "Question");
        WithDialog([&] {
            LoadFiles();
            for (auto& s : dlg().Points.PairSelected) s = 0;
            dlg().btnGoogleEarth->click();
        });
        QCOMPARE(KmlLinesChecked({}), ExpectedKml({}));
    }

    // The failures, each with its box, in both languages.
    void failures_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        QTest::newRow("no pairs en") << 1 << "no pairs" << "Error" << "Error: No data!";
        QTest::newRow("no pairs de") << 0 << "no pairs" << "Fehler" << "Fehler: Keine Punkte vorhanden.";
        QTest::newRow("no kml en") << 1 << "no kml" << "Error" << "Error: Could not open KML-file!";
        QTest::newRow("no kml de") << 0 << "no kml" << "Fehler" << "Fehler: KML-Datei kann nicht geöffnet werden.";
        QTest::newRow("no folder en") << 1 << "no folder" << "Error"
                                      << "Error: Could not read Google Earth settings from Registry!";
        QTest::newRow("no folder de") << 0 << "no folder" << "Fehler"
                                      << "Fehler: Google Earth konnte nicht in der Registry gefunden werden.";
        // the reason follows the box's own line
        QTest::newRow("start fails") << 1 << "start fails" << ""
                                     << "Unable to start program\n/opt/google/earth/pro/google-earth-pro: not found";
    }
    void failures() {
        QFETCH(int, language);
        QFETCH(QString, what);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        SwitchLanguage(language);
        if (what != "no folder") InstallGoogleEarth();
        if (what == "start fails") svc().processes.failing.push_back("/opt/google/earth/pro/google-earth-pro");
        const QString kmlPath = QString::fromStdString(KmlPath());
        if (what == "no kml") QVERIFY(QDir().mkpath(kmlPath));  // a folder where the file should go
        svc().messages.Expect(platform::IDYES, language == 0 ? "Frage" : "Question",
                              language == 0 ? "Koordinaten Startsystem in Goolge Earth zeigen?\n\n(Ansonsten Koordinaten Zielsystem.)"
                                            : "Show coordinates of Start system in Google Earth?\n\n(Otherwise coordinates of Target system.)");
        svc().messages.Expect(platform::IDOK, caption.toStdString(), message.toStdString());
        WithDialog([&] {
            if (what != "no pairs") LoadFiles();
            dlg().btnGoogleEarth->click();
        });
        if (what == "no kml") QVERIFY(QDir().rmdir(kmlPath));
        const auto& shown = svc().messages.Shown();
        QCOMPARE(shown.size(), std::size_t(2));
        QCOMPARE(shown[1].text, message.toStdString());
        QCOMPARE(shown[1].icon, what == "start fails" ? platform::Icon::None : platform::Icon::Error);
        QCOMPARE(svc().processes.started.size(), std::size_t(what == "start fails" ? 1 : 0));
        if (what == "no pairs") QVERIFY(!QFile::exists(kmlPath));
        if (what == "no folder") {
            // The file is written before the folder is looked up: every pair of the two files.
            const std::string kml = ReadAll(KmlPath());
            int placemarks = 0;
            for (std::size_t at = kml.find("<Placemark>"); at != std::string::npos; at = kml.find("<Placemark>", at + 1))
                ++placemarks;
            QCOMPARE(placemarks, 5);
        }
    }
};

QTEST_MAIN(TestTrafo7Output)
#include "test_trafo7_output.moc"
