// The Google Earth and map buttons of the target side as a user works them: a point transformed and
// shown in Google Earth (the KML file byte for byte, the program started with it), a file run shown
// point by point, the web map opened at the point, and every failure box. Positions of targets off
// WGS84 are checked against PROJ (the system's shift to WGS84 and the WGS84 axes), to 1e-9 degrees.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QtTest>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/forms/tqv.h"
#include "app/globals.h"
#include "app/google_earth.h"
#include "app/program.h"
#include "platform/paths.h"
#include "platform/qt/qt_services.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "support/proj_ref.h"
#include "support/proj_steps.h"
#include "gui/gui_support.h"

namespace {

using guitest::Choose;

using guitest::ReadAll;
using guitest::WriteAll;

constexpr double kToleranceDeg = 1e-9;
constexpr double kToleranceM = 0.001;

// The KML file's first and last lines around the placemarks.
const char* const kKmlHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<kml xmlns=\"http://earth.google.com/kml/2.0\">\n"
    "<Folder>\n"
    "<name>temp.kml</name>\n";
const char* const kKmlTail = "</Folder>\n</kml>\n";

struct Placemark {
    std::string name;
    double lon = 0, lat = 0, h = 0;
};

// The placemarks of a KML file as this program writes it, read back.
std::vector<Placemark> Placemarks(const std::string& kml) {
    std::vector<Placemark> out;
    std::istringstream s(kml);
    std::string line;
    Placemark p;
    while (std::getline(s, line)) {
        if (line.rfind("<name>", 0) == 0 && line != "<name>temp.kml</name>") p.name = line.substr(6, line.size() - 13);
        if (line.rfind("<coordinates>", 0) == 0) {
            std::sscanf(line.c_str(), "<coordinates>%lf,%lf,%lf", &p.lon, &p.lat, &p.h);
            out.push_back(p);
        }
    }
    return out;
}

// From a side's cartesian point to WGS84 degrees by the system's shift, as PROJ does it.
std::unique_ptr<testref::ProjOp> ShiftToWgs84(const CrsRecord& r) {
    return std::make_unique<testref::ProjOp>(
        "+proj=pipeline +step" + testref::HelmertStep(r) + " +step +inv +proj=cart +a=6378137 +b=6356752.314"
        " +step +proj=unitconvert +xy_in=rad +xy_out=deg");
}

}  // namespace

class TestGoogleEarth : public QObject, protected guitest::ProgramFormsTest {
    Q_OBJECT

private:
    QByteArray path_;

    std::string KmlPath() const { return platform::MapFixedWindowsPath("c:\\brelmond.kml"); }

    void ChooseSystem(int side, const char* area, const char* datum, const char* projection) {
        Choose(side == 1 ? qv()->ComboArea1 : qv()->ComboArea2, area);
        Choose(side == 1 ? qv()->ComboGeoDatum1 : qv()->ComboGeoDatum2, datum);
        Choose(side == 1 ? qv()->ComboProjection1 : qv()->ComboProjection2, projection);
    }

    void Type(QLineEdit* e, const QString& text) {
        e->selectAll();
        e->del();
        // keyClicks knows only ASCII keys; other characters arrive as typed text
        for (const QChar ch : text) {
            if (ch.unicode() < 0x80)
                QTest::keyClick(e, ch.toLatin1());
            else
                e->insert(QString(ch));
        }
    }

    // Manual input: a geographic decimal start point typed and transformed.
    void TransformPoint(const char* lon, const char* lat, const char* name, const char* height) {
        qv()->MenuManuelleEingabe->setChecked(true);
        qv()->MenuDateiEingabe->setChecked(false);
        qv()->RdBtn1EllDez->click();
        qv()->ButtonNeu1GK->click();
        Type(qv()->EditLaenge1EllDez, lon);
        Type(qv()->EditBreite1EllDez, lat);
        Type(qv()->EditName1EllDez, QString::fromUtf8(name));
        Type(qv()->EditHoehe1EllDez, height);
        qv()->SpdBtn1To2->click();
    }

    // Google Earth installed where the registry says.
    void InstallGoogleEarth(const std::string& folder) {
        svc().registry.SetOtherKeyString("Software\\Google\\Google Earth Plus", "InstallDir", folder);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(guitest::UseProgramDir(dir_.path()));
        path_ = qgetenv("PATH");
        CreateProgram();
        CompleteMainForm(*qv());
        qv()->LangGermanClick();
        qv()->show();
        QVERIFY(QTest::qWaitForWindowExposed(qv()));
        svc().messages.Clear();
    }

    void cleanupTestCase() { EndProgram(); }

    void init() {
        qv()->ActiveGrid = &qv()->GridKeine;
        qv()->CheckBoxUser7Para->setChecked(false);
        qv()->CheckBoxInversePara->setChecked(false);
        CurrentGeoid.model = 0;
        svc().messages.Clear();
        svc().processes.started.clear();
        svc().processes.documents.clear();
        svc().processes.failing.clear();
        svc().registry.otherKeys.clear();
        qv()->MenuManuelleEingabe->setChecked(true);
        qv()->MenuDateiEingabe->setChecked(false);
        // no Google Earth on the search path unless a test puts one there
        qputenv("PATH", QFile::encodeName(dir_.path() + "/empty-path"));
        QFile::remove(QString::fromStdString(KmlPath()));
    }

    void cleanup() {
        qputenv("PATH", path_);
        guitest::ExpectNoUnexpected(svc());
    }

    // ---- one point --------------------------------------------------------------------------------

    void buttonsWaitForAComputation() {
        qv()->SpdBtnResetClick();
        svc().messages.Clear();
        for (QPushButton* b : qv()->GoogleEarthAndMapButtons()) QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        ChooseSystem(1, "Germany", "ETRS89 (GRS 80)", "ETRS89-LCC");
        ChooseSystem(2, "Germany", "ETRS89 (GRS 80)", "ETRS89-LCC");
        qv()->RdBtn2EllDez->click();
        TransformPoint("13.5", "52.25", "A", "1");
        QVERIFY(qv()->ButtonGoogleEarthEllDez->isEnabled());
        QVERIFY(qv()->ButtonMapEllDez->isEnabled());
    }

    // Regression: "Transform" turned the buttons on even when the computation failed, so that they
    // offered a point that was never shown. They are on only while a result is shown.
    void buttonsStayOffWhenTheComputationFails() {
        ChooseSystem(1, "Germany", "ETRS89 (GRS 80)", "ETRS89-LCC");
        ChooseSystem(2, "Germany", "ETRS89 (GRS 80)", "ETRS89-LCC");
        qv()->RdBtn2EllDez->click();
        TransformPoint("13.5", "52.25", "A", "1");
        QVERIFY(qv()->ButtonGoogleEarthEllDez->isEnabled());
        // BeTA2007 (Bessel to GRS 80) does not fit two GRS 80 systems: the point is refused
        QVERIFY(guitest::UseGrid(*qv(), testref::ProjData("BETA2007.gsb"), "Germany (DHDN <-> ETRS89)"));
        svc().messages.Expect(platform::IDOK, "Error", "Gitter-Systemen");
        TransformPoint("13.5", "52.25", "B", "1");
        QCOMPARE(svc().messages.Shown().size(), std::size_t(1));
        for (QPushButton* b : qv()->GoogleEarthAndMapButtons()) QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        qv()->ActiveGrid = &qv()->GridKeine;
    }

    // A WGS84 target writes its geographic values unchanged; the name is escaped and in UTF-8.
    void wgs84TargetPointByteForByte() {
        ChooseSystem(1, "Germany", "ETRS89 (GRS 80)", "ETRS89-LCC");
        ChooseSystem(2, "Germany", "ETRS89 (GRS 80)", "ETRS89-LCC");
        qv()->RdBtn2EllDez->click();
        TransformPoint("13.5", "52.25", "M\xC3\xBChle<&\"7'>", "34.5");
        InstallGoogleEarth("/opt/google/earth/pro");
        qv()->ButtonGoogleEarthEllDez->click();

        const std::string expected = std::string(kKmlHead) +
                                     "<Placemark>\n"
                                     "<name>M\xC3\xBChle&lt;&amp;&quot;7&apos;&gt;</name>\n"
                                     "<Point>\n"
                                     "<coordinates>13.5000000000,52.2500000000,34.5000</coordinates>\n"
                                     "</Point>\n"
                                     "</Placemark>\n" +
                                     kKmlTail;
        QCOMPARE(QByteArray::fromStdString(ReadAll(KmlPath())), QByteArray::fromStdString(expected));
        QCOMPARE(svc().processes.started.size(), std::size_t(1));
        QCOMPARE(svc().processes.started[0].program, std::string("/opt/google/earth/pro/google-earth-pro"));
        QCOMPARE(svc().processes.started[0].args, std::vector<std::string>{KmlPath()});
    }

    // Any other ellipsoid goes through the system's shift to WGS84.
    void besselTargetPointThroughTheShift() {
        ChooseSystem(1, "Germany", "ETRS89 (GRS 80)", "ETRS89-LCC");
        ChooseSystem(2, "Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
        qv()->RdBtn2GK->click();
        TransformPoint("9.75", "50.5", "P1", "200");
        QVERIFY(!IsWgs84Ellipsoid(TargetSystem.Ellipsoid));
        InstallGoogleEarth("/opt/ge");
        qv()->ButtonGoogleEarthGK->click();

        const std::vector<Placemark> p = Placemarks(ReadAll(KmlPath()));
        QCOMPARE(p.size(), std::size_t(1));
        QCOMPARE(p[0].name, std::string("P1"));
        const PointRecord& xyz = TargetSystem.XYZPoint;
        const auto r = ShiftToWgs84(TargetSystem.Crs)->Fwd(xyz.x, xyz.y, xyz.z);
        QVERIFY2(std::fabs(p[0].lon - r[0]) < kToleranceDeg && std::fabs(p[0].lat - r[1]) < kToleranceDeg &&
                     std::fabs(p[0].h - r[2]) < kToleranceM,
                 qPrintable(QString::number(p[0].lon - r[0]) + " " + QString::number(p[0].lat - r[1])));
        // and the way there and back lands on the typed point within a few millimetres
        QVERIFY(std::fabs(p[0].lon - 9.75) < 1e-7 && std::fabs(p[0].lat - 50.5) < 1e-7);
    }

    // ---- finding and starting Google Earth --------------------------------------------------------

    // Folders stored with either separator give the same program path; the values are tried in
    // order, machine key first, then the user key.
    void googleEarthFolderFromTheRegistry() {
        struct Case {
            const char* key;
            const char* value;
            const char* folder;
            const char* program;
        } cases[] = {
            {"Software\\Google\\Google Earth Plus", "InstallDir", "/opt/google/earth", "/opt/google/earth/google-earth-pro"},
            {"Software\\Google\\Google Earth Plus", "AppPath", "\\opt\\ge\\pro", "/opt/ge/pro/google-earth-pro"},
            {"Software\\Google\\Google Earth Plus", "InstallRoot", "/opt/ge\\x", "/opt/ge/x/google-earth-pro"},
            {"Software\\Google\\Google Earth Plus\\autoupdate", "InstallDir", "/home/u/ge", "/home/u/ge/google-earth-pro"},
        };
        for (const Case& c : cases) {
            svc().registry.otherKeys.clear();
            svc().processes.started.clear();
            svc().registry.SetOtherKeyString(c.key, c.value, c.folder);
            std::string folder;
            QCOMPARE(GetGoogleEarthPath(&folder), 0);
            qv()->ButtonGoogleEarthEllDez->click();
            QCOMPARE(svc().processes.started.size(), std::size_t(1));
            QCOMPARE(svc().processes.started[0].program, std::string(c.program));
        }
        // the machine key wins over the user key, InstallDir over AppPath
        svc().registry.SetOtherKeyString("Software\\Google\\Google Earth Plus", "AppPath", "/second");
        svc().registry.SetOtherKeyString("Software\\Google\\Google Earth Plus", "InstallDir", "/first");
        std::string folder;
        QCOMPARE(GetGoogleEarthPath(&folder), 0);
        QCOMPARE(folder, std::string("/first"));
    }

    void googleEarthOnThePath() {
        const QString bin = dir_.path() + "/bin";
        QVERIFY(QDir().mkpath(bin));
        QFile exe(bin + "/google-earth-pro");
        QVERIFY(exe.open(QIODevice::WriteOnly));
        exe.write("#!/bin/sh\n");
        exe.close();
        exe.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(dir_.path() + "/nothing:" + bin));
        qv()->ButtonGoogleEarthEllDez->click();
        QCOMPARE(svc().processes.started.size(), std::size_t(1));
        QCOMPARE(svc().processes.started[0].program, (bin + "/google-earth-pro").toStdString());
        QCOMPARE(svc().processes.started[0].args, std::vector<std::string>{KmlPath()});
    }

    void googleEarthNotFound() {
        svc().messages.Expect(platform::IDOK, "Fehler", "Error: Could not read Google Earth settings from Registry!");
        qv()->ButtonGoogleEarthEllDez->click();
        QVERIFY(svc().processes.started.empty());
        QVERIFY(!svc().messages.Shown().empty());
        QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Error);
        // the file is written all the same
        QVERIFY(ReadAll(KmlPath()).find("</kml>\n") != std::string::npos);
    }

    // A Google Earth that does not start: the box keeps its line "Unable to start program" and says on
    // the next why, in the interface's language (it used to give no reason). The program's own process
    // start reports a program that is not there and a file that is no program.
    void googleEarthFailsToStart_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("present");    // a file without execute permission where the program should be
        QTest::addColumn<QString>("reason");  // %1: the program's path
        QTest::newRow("missing, German") << 0 << false << "Das Programm \"%1\" ist nicht vorhanden.";
        QTest::newRow("missing, English") << 1 << false << "The program \"%1\" does not exist.";
        QTest::newRow("no program, German") << 0 << true << QString::fromUtf8("\"%1\" ist kein ausführbares Programm.");
        QTest::newRow("no program, English") << 1 << true << "\"%1\" is not an executable program.";
    }
    void googleEarthFailsToStart() {
        QFETCH(int, language);
        QFETCH(bool, present);
        QFETCH(QString, reason);
        ChooseSystem(1, "Germany", "ETRS89 (GRS 80)", "ETRS89-LCC");
        ChooseSystem(2, "Germany", "ETRS89 (GRS 80)", "ETRS89-LCC");
        qv()->RdBtn2EllDez->click();
        TransformPoint("13.5", "52.25", "P1", "34.5");
        const QString folder = dir_.path() + "/ge";
        const QString program = folder + "/" + kGoogleEarthProgram;
        QVERIFY(QDir().mkpath(folder));
        QFile::remove(program);
        if (present) {
            QFile exe(program);
            QVERIFY(exe.open(QIODevice::WriteOnly));
            exe.write("#!/bin/sh\n");
            exe.close();
            QVERIFY(exe.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        }
        InstallGoogleEarth(folder.toStdString());
        if (language == 0) qv()->LangGermanClick();
        else qv()->LangEnglischClick();

        const std::string expected = "Unable to start program\n" + reason.arg(program).toStdString();
        svc().messages.Expect(platform::IDOK, "", expected);
        platform::QtProcesses desktop;  // nothing it is given here can start
        platform::Processes* const scripted = platform::Current().processes;
        platform::Current().processes = &desktop;
        qv()->ButtonGoogleEarthEllDez->click();
        platform::Current().processes = scripted;
        qv()->LangGermanClick();

        QVERIFY(!svc().messages.Shown().empty());
        const platform::testing::ShownMessage& box = svc().messages.Shown().back();
        QCOMPARE(box.text, expected);
        QCOMPARE(box.caption, std::string());
        QCOMPARE(box.icon, platform::Icon::None);
        QCOMPARE(box.buttons, platform::Buttons::Ok);
    }

    void kmlFileCannotBeCreated() {
        // a folder where the file should be
        QVERIFY(QDir().mkpath(QString::fromStdString(KmlPath())));
        InstallGoogleEarth("/opt/ge");
        qv()->LangEnglischClick();
        svc().messages.Expect(platform::IDOK, "Error", "Error: Could not open KML-file!");
        qv()->ButtonGoogleEarthEllDez->click();
        qv()->LangGermanClick();
        QVERIFY(QDir().rmdir(QString::fromStdString(KmlPath())));
        QVERIFY(svc().processes.started.empty());
    }

    // A KML file cut short (disk full) is reported, and Google Earth is not started on it.
    void kmlFileThatCannotBeWrittenWhole() {
        if (!QFile::exists("/dev/full")) QSKIP("no /dev/full here");
        QVERIFY(QFile::link("/dev/full", QString::fromStdString(KmlPath())));
        InstallGoogleEarth("/opt/ge");
        svc().messages.Expect(platform::IDOK, "Fehler", "Error: Could not open KML-file!");
        qv()->ButtonGoogleEarthEllDez->click();
        QVERIFY(QFile::remove(QString::fromStdString(KmlPath())));
        QVERIFY(svc().processes.started.empty());
    }

    // ---- the web map ------------------------------------------------------------------------------

    // The address carries latitude first; the browser's program is the quoted path of its command.
    void mapOpensTheBrowserOfTheRegistry() {
        ChooseSystem(1, "Germany", "ETRS89 (GRS 80)", "ETRS89-LCC");
        ChooseSystem(2, "Germany", "ETRS89 (GRS 80)", "ETRS89-LCC");
        qv()->RdBtn2EllDez->click();
        TransformPoint("13.123456789", "52.987654321", "A", "1");
        svc().registry.SetOtherKeyString("htmlfile\\shell\\open\\command", "",
                                         "\"/usr/lib/firefox/firefox\" -osint -url \"%1\"");
        qv()->ButtonMapEllDez->click();
        QCOMPARE(svc().processes.started.size(), std::size_t(1));
        QCOMPARE(svc().processes.started[0].program, std::string("/usr/lib/firefox/firefox"));
        QCOMPARE(svc().processes.started[0].args,
                 std::vector<std::string>{"https://maps.google.com/maps?q=52.9876543,13.1234568"});
        QVERIFY(svc().processes.documents.empty());
    }

    void mapOpensTheDefaultBrowserOtherwise() {
        ChooseSystem(1, "Germany", "ETRS89 (GRS 80)", "ETRS89-LCC");
        ChooseSystem(2, "Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
        qv()->RdBtn2GK->click();
        TransformPoint("9.75", "50.5", "P1", "200");
        qv()->ButtonMapGK->click();
        QVERIFY(svc().processes.started.empty());
        QCOMPARE(svc().processes.documents.size(), std::size_t(1));
        // the target point carried back to WGS84
        double lat = 0, lon = 0;
        QCOMPARE(std::sscanf(svc().processes.documents[0].c_str(), "https://maps.google.com/maps?q=%lf,%lf", &lat, &lon),
                 2);
        QVERIFY(std::fabs(lat - 50.5) < 2e-7 && std::fabs(lon - 9.75) < 2e-7);

        // No browser for it: a box names the address and the reason (it used to say nothing).
        const std::string address = svc().processes.documents[0];
        svc().processes.openDocumentAnswer = false;
        svc().processes.openDocumentReason = "No web browser is set up on this desktop for the address.";
        svc().messages.Expect(platform::IDOK, platform::Tr("Fehler", "Error"),
                              platform::Tr("Fehler: \"", "Error: Cannot open \"") + address + "\"");
        qv()->ButtonMapGK->click();
        QVERIFY(!svc().messages.Shown().empty());
        QVERIFY2(svc().messages.Shown().back().text.find("No web browser is set up") != std::string::npos,
                 svc().messages.Shown().back().text.c_str());
        svc().processes.openDocumentAnswer = true;
        // A browser of the registry that does not start: the same box with its reason.
        svc().registry.SetOtherKeyString("htmlfile\\shell\\open\\command", "", "\"/no/such/browser\" \"%1\"");
        svc().processes.failing.push_back("/no/such/browser");
        svc().messages.Expect(platform::IDOK, platform::Tr("Fehler", "Error"), "/no/such/browser: not found");
        qv()->ButtonMapGK->click();
        svc().processes.failing.clear();
        svc().registry.otherKeys.clear();
    }

    void browserProgramOfACommand() {
        QCOMPARE(BrowserProgram("\"C:\\Program Files\\B\\b.exe\" -- \"%1\""), std::string("C:\\Program Files\\B\\b.exe"));
        QCOMPARE(BrowserProgram("/usr/bin/browser \"%1\""), std::string("/usr/bin/browser "));
        QCOMPARE(BrowserProgram("/usr/bin/browser"), std::string("/usr/bin/browser"));
    }

    // The line rules of each target type, against PROJ; lines the file transformation would refuse
    // give no placemark (a point at a made-up position is worse than none).
    void targetLinesOfEachType() {
        ChooseSystem(2, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
        SystemState side = TargetSystem;
        side.GKFormat = side.UTMFormat = side.GeoFormat = 3;
        side.GKOrder = side.UTMOrder = side.GeoOrder = 0;
        side.GeoDecimal = 1;
        side.XYZFormat = 1;
        side.UtmZoneInEasting = 1;
        side.UtmSouth = 0;
        side.UtmMeridianPreset = -1;
        const std::string grs80 = " +a=6378137 +b=6356752.31414";
        const std::string toDeg = " +step +proj=unitconvert +xy_in=rad +xy_out=deg";
        struct Case {
            const char* what;
            CoordType type;
            const char* lines;
            std::string reference;  // empty: no placemark
            double in[3];
        } cases[] = {
            {"cartesian", CoordType::XYZ, "X1 3900000.125 900000.5 4900000.25\n",
             "+proj=pipeline +step +inv +proj=cart" + grs80 + toDeg, {3900000.125, 900000.5, 4900000.25}},
            {"UTM with zone number", CoordType::UTM, "U1 32512345.678 5612345.678 50\n",
             "+proj=pipeline +step +inv +proj=utm +zone=32" + grs80 + toDeg, {512345.678, 5612345.678, 50}},
            {"UTM northing beyond the pole", CoordType::UTM, "U2 32512345.678 10512345.678 50\n", "", {}},
            {"projected, unreadable easting", CoordType::GK, "R 51x2345 5612345.678 50\n", "", {}},
            {"comment and short line", CoordType::XYZ, "# X Y Z\na\n\n", "", {}},
            // Lines without all coordinates of their layout used to become placemarks at (0, 0).
            {"cartesian name alone", CoordType::XYZ, "Nameonly\n", "", {}},
            {"cartesian without Z", CoordType::XYZ, "X2 3900000.125 900000.5\n", "", {}},
            {"UTM without northing", CoordType::UTM, "U3 32512345.678\n", "", {}},
            {"geographic name alone", CoordType::EllDez, "Muehle\n", "", {}},
            {"geographic without longitude", CoordType::EllDez, "G1 52.25\n", "", {}},
            {"projected name alone", CoordType::GK, "Name\n", "", {}},
            {"lines of a binary file", CoordType::XYZ, "\x7F" "ELF\x02\x01\x01\n\x01\x02\x03\n", "", {}},
        };
        for (const Case& c : cases) {
            const std::string in = Path("lines.aus"), out = Path("lines.kml");
            WriteAll(in, c.lines);
            std::FILE* fi = std::fopen(in.c_str(), "rb");
            std::FILE* fo = std::fopen(out.c_str(), "wb");
            QVERIFY(fi && fo);
            const int n = WriteKmlPointFile(fi, fo, side, c.type);
            std::fclose(fi);
            std::fclose(fo);
            const std::vector<Placemark> p = Placemarks(ReadAll(out));
            QCOMPARE(int(p.size()), n);
            if (c.reference.empty()) {
                QVERIFY2(p.empty(), c.what);
                continue;
            }
            QVERIFY2(p.size() == 1, c.what);
            const auto r = testref::ProjOp(c.reference).Fwd(c.in[0], c.in[1], c.in[2]);
            QVERIFY2(std::fabs(p[0].lon - r[0]) < kToleranceDeg && std::fabs(p[0].lat - r[1]) < kToleranceDeg &&
                         std::fabs(p[0].h - r[2]) < kToleranceM,
                     qPrintable(QString(c.what) + ": " + QString::number(p[0].lon - r[0]) + " " +
                                QString::number(p[0].lat - r[1]) + " " + QString::number(p[0].h - r[2])));
        }
        svc().messages.Clear();
        svc().status.history.clear();
    }

    // ---- the target point file (file mode stays on from here) ----------------------------------

    // A file run that did not run (start and target are one file) leaves the buttons off.
    void fileRunThatFailsLeavesTheButtonsOff() {
        ChooseSystem(1, "Germany", "ETRS89 (GRS 80)", "ETRS89-LCC");
        ChooseSystem(2, "Germany", "ETRS89 (GRS 80)", "ETRS89-LCC");
        qv()->RdBtn2EllDez->click();
        TransformPoint("13.5", "52.25", "A", "1");
        QVERIFY(qv()->ButtonGoogleEarthDatei->isEnabled());
        const std::string start = Path("same.ein");
        WriteAll(start, "P 52.25 13.5 34.5\n");
        svc().fileDialogs.ExpectOpen(start);
        qv()->SpdBtn1OpenDatei->click();
        svc().fileDialogs.ExpectSave(start);
        qv()->SpdBtn2FileSaveAs->click();
        QVERIFY(qv()->MenuDateiEingabe->isChecked());
        svc().messages.Expect(platform::IDOK, "Brelmond 3.002", "identisch");
        qv()->SpdBtn1To2->click();
        QCOMPARE(svc().messages.Shown().size(), std::size_t(1));
        for (QPushButton* b : qv()->GoogleEarthAndMapButtons()) QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    }

    // After a file run: comment lines and short lines give no placemark, every other line one.
    void fileRunByteForByte() {
        ChooseSystem(1, "Germany", "ETRS89 (GRS 80)", "ETRS89-LCC");
        ChooseSystem(2, "Germany", "ETRS89 (GRS 80)", "ETRS89-LCC");
        qv()->RdBtn1EllDez->click();
        qv()->RdBtn2EllDez->click();
        for (SystemState* s : {&StartSystem, &TargetSystem}) {
            s->GeoFormat = 3;
            s->GeoOrder = 0;
            s->GeoDecimal = 1;
        }
        const std::string start = Path("run.ein"), target = Path("run.aus");
        WriteAll(start, "# Punkte\nP<&1 52.25 13.5 34.5\nx\nM\xFChle 48.125 11.5 500\n");
        WriteAll(target, "");
        svc().fileDialogs.ExpectOpen(start);
        qv()->SpdBtn1OpenDatei->click();
        svc().fileDialogs.ExpectSave(target);
        qv()->SpdBtn2FileSaveAs->click();
        QVERIFY(qv()->MenuDateiEingabe->isChecked());
        svc().messages.Expect(platform::IDOK);  // the run's final message
        qv()->SpdBtn1To2->click();
        svc().messages.Clear();
        QVERIFY(ReadAll(target).find("# Punkte\n") != std::string::npos);

        InstallGoogleEarth("/opt/ge/");
        QVERIFY(qv()->ButtonGoogleEarthDatei->isEnabled());
        qv()->ButtonGoogleEarthDatei->click();
        const std::string expected = std::string(kKmlHead) +
                                     "<Placemark>\n<name>P&lt;&amp;1</name>\n<Point>\n"
                                     "<coordinates>13.5000000000,52.2500000000,34.5000</coordinates>\n"
                                     "</Point>\n</Placemark>\n"
                                     "<Placemark>\n<name>M\xC3\xBChle</name>\n<Point>\n"
                                     "<coordinates>11.5000000000,48.1250000000,500.0000</coordinates>\n"
                                     "</Point>\n</Placemark>\n" +
                                     kKmlTail;
        QCOMPARE(QByteArray::fromStdString(ReadAll(KmlPath())), QByteArray::fromStdString(expected));
        QCOMPARE(svc().processes.started.size(), std::size_t(1));
        QCOMPARE(svc().processes.started[0].program, std::string("/opt/ge/google-earth-pro"));
    }

    // Projected target lines are taken back by their projection and shifted to WGS84.
    void projectedTargetFileThroughTheShift() {
        ChooseSystem(2, "Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
        qv()->RdBtn2GK->click();
        TargetSystem.GKFormat = 3;
        TargetSystem.GKOrder = 0;
        const std::string target = Path("gk.aus");
        WriteAll(target, "# DHDN\r\nA 3512345.678 5612345.678 100.5\r\n\r\nB 3498765.432 5598765.432 20\r\n");
        CopyField(TargetSystem.PointFile, target.c_str());
        qv()->MenuManuelleEingabe->setChecked(false);
        qv()->MenuDateiEingabe->setChecked(true);
        InstallGoogleEarth("/opt/ge");
        qv()->ButtonGoogleEarthDatei->click();

        const std::vector<Placemark> p = Placemarks(ReadAll(KmlPath()));
        QCOMPARE(p.size(), std::size_t(2));
        const CrsRecord& c = TargetSystem.Crs;
        testref::ProjOp ref("+proj=pipeline +step +inv" + testref::TmStep(c) + testref::ToWgs84Steps(c) +
                            " +step +proj=unitconvert +xy_in=rad +xy_out=deg");
        const double in[2][3] = {{3512345.678, 5612345.678, 100.5}, {3498765.432, 5598765.432, 20}};
        for (int i = 0; i < 2; ++i) {
            const auto r = ref.Fwd(in[i][0], in[i][1], in[i][2]);
            QVERIFY2(std::fabs(p[i].lon - r[0]) < kToleranceDeg && std::fabs(p[i].lat - r[1]) < kToleranceDeg &&
                         std::fabs(p[i].h - r[2]) < kToleranceM,
                     qPrintable(QString::number(i) + ": " + QString::number(p[i].lon - r[0]) + " " +
                                QString::number(p[i].lat - r[1]) + " " + QString::number(p[i].h - r[2])));
        }
        QCOMPARE(p[0].name, std::string("A"));
        QCOMPARE(p[1].name, std::string("B"));
    }

    void missingTargetFileEndsTheCommand() {
        CopyField(TargetSystem.PointFile, Path("missing.aus").c_str());
        qv()->MenuManuelleEingabe->setChecked(false);
        qv()->MenuDateiEingabe->setChecked(true);
        InstallGoogleEarth("/opt/ge");
        svc().messages.Expect(platform::IDCANCEL, "Fehler", "missing.aus");  // Retry / Cancel
        svc().messages.Expect(platform::IDOK, "Fehler", "Error: Could not open file!");
        qv()->ButtonGoogleEarthDatei->click();
        QVERIFY(svc().processes.started.empty());
        QVERIFY(!svc().messages.Shown().empty());
        QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Error);
    }
};

QTEST_MAIN(TestGoogleEarth)
#include "test_google_earth.moc"
