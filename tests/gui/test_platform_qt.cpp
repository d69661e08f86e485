// The Qt back end of the platform layer: registry file store, PDF printing, process start by argv.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/qt/qt_services.h"

using namespace platform;

class TestPlatformQt : public QObject {
    Q_OBJECT
private slots:
    void registryRoundTrip();
    void registryKeepsOldFileWhenWriteFails();
    void registryDamagedFileStartsEmpty();
    void registryNamesAreTheSameAfterASaveAndALoad();
    void registryOtherKeys();
    void pdfPrinterWritesPages();
    void processStartByArgv();
    void fileFilterConversion();
    void messageBoxIsWideEnoughForItsCaption();
};

void TestPlatformQt::registryRoundTrip() {
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/registry.txt").toStdString();
    unsigned char image[3296];
    for (int i = 0; i < 3296; ++i) image[i] = static_cast<unsigned char>(i * 7 + 3);
    {
        FileRegistry r(path);
        QVERIFY(!r.ReadInteger("Language").has_value());
        QVERIFY(r.WriteBinary("Ini-Werte", image, sizeof image));
        QVERIFY(r.WriteInteger("Language", 0));
        QVERIFY(r.WriteInteger("Fenster\\Main\\Top", -120));
        QVERIFY(r.WriteInteger("Inverse7P", INT32_MIN));
        QVERIFY(r.WriteBinary("Leer", nullptr, 0));
    }
    FileRegistry r(path);
    auto bin = r.ReadBinary("Ini-Werte");
    QVERIFY(bin.has_value());
    QCOMPARE(bin->size(), sizeof image);
    QVERIFY(std::equal(bin->begin(), bin->end(), image));
    QCOMPARE(*r.ReadInteger("Language"), 0);
    QCOMPARE(*r.ReadInteger("Fenster\\Main\\Top"), -120);
    QCOMPARE(*r.ReadInteger("Inverse7P"), INT32_MIN);
    QVERIFY(r.ReadBinary("Leer").has_value());
    QVERIFY(r.ReadBinary("Leer")->empty());
    // a plain name with backslashes is not a group: no other value appears under its parts
    QVERIFY(!r.ReadInteger("Fenster").has_value());
    QVERIFY(!r.ReadInteger("Ini-Werte").has_value());  // wrong type reads as missing
    // no temporary file is left beside the store
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

void TestPlatformQt::registryKeepsOldFileWhenWriteFails() {
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/registry.txt").toStdString();
    FileRegistry r(path);
    QVERIFY(r.WriteInteger("Language", 1));
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // A disk that fills up while the new store is written (a file size limit stands in for it):
    // the write fails, the old store stays whole and no temporary file is left.
    struct rlimit old {};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &old) == 0);
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
    std::vector<unsigned char> big(100000, 0x5A);
    const bool written = r.WriteBinary("Ini-Werte", big.data(), big.size());
    ::setrlimit(RLIMIT_FSIZE, &old);
    QVERIFY(!written);
    QVERIFY(!r.ReadBinary("Ini-Werte").has_value());  // memory agrees with the file
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    FileRegistry again(path);
    QCOMPARE(*again.ReadInteger("Language"), 1);
}

void TestPlatformQt::registryDamagedFileStartsEmpty() {
    QTemporaryDir dir;
    const QString path = dir.path() + "/registry.txt";
    const char* damaged[] = {"", "garbage\n", "VORNEX-REGISTRY 1\nI\tx12\tLanguage\n",
                             "VORNEX-REGISTRY 1\nB\t0g\tIni-Werte\n", "VORNEX-REGISTRY 1\nI\t99999999999\tLanguage\n"};
    for (const char* text : damaged) {
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        }
        FileRegistry r(path.toStdString());
        QVERIFY2(!r.ReadInteger("Language").has_value(), text);
        QVERIFY(QFileInfo::exists(path + ".bad"));
        QVERIFY(r.WriteInteger("Language", 1));
        FileRegistry again(path.toStdString());
        QCOMPARE(*again.ReadInteger("Language"), 1);
    }
}

// Regression: a value name read from a line that ended in CR CR LF kept one CR; the next save wrote
// it with that CR before the LF, and the load after it cut the CR: the name changed from one run to
// the next. Every CR at a line's end belongs to the line end; a CR inside a name, which the store
// never writes, marks a damaged file.
void TestPlatformQt::registryNamesAreTheSameAfterASaveAndALoad() {
    const struct {
        const char* what;
        const char* line;  // behind the header line
        const char* name;  // the name read, or nullptr: the file is damaged
    } cases[] = {
        {"LF", "I\t5\tLanguage\n", "Language"},
        {"CR LF", "I\t5\tLanguage\r\n", "Language"},
        {"CR CR LF", "I\t5\tLanguage\r\r\n", "Language"},
        {"CR CR at the file's end", "I\t5\tFenster\\Main\\Top\r\r", "Fenster\\Main\\Top"},
        {"CR inside the name", "I\t5\tLang\ruage\n", nullptr},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.path() + "/registry.txt";
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray("VORNEX-REGISTRY 1\r\n") + c.line);
        }
        FileRegistry first(path.toStdString());
        if (!c.name) {
            QVERIFY2(QFileInfo::exists(path + ".bad"), c.what);
            QVERIFY2(!first.ReadInteger("Lang\ruage") && !first.ReadInteger("Language"), c.what);
            continue;
        }
        QVERIFY2(first.ReadInteger(c.name) == 5, c.what);
        QVERIFY(first.WriteInteger("LogfileOnOff", 1));  // a save
        FileRegistry second(path.toStdString());
        QVERIFY2(second.ReadInteger(c.name) == 5, c.what);
        QVERIFY2(second.ReadInteger("LogfileOnOff") == 1, c.what);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(!f.readAll().contains('\r'), c.what);
    }
}

void TestPlatformQt::registryOtherKeys() {
    QTemporaryDir dir;
    const QString other = dir.path() + "/other-keys.txt";
    {
        QFile f(other);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("# key\tvalue\tdata\r\nSoftware\\Google\\Google Earth Plus\tInstallDir\t/opt/google/earth\r\n");
    }
    FileRegistry r((dir.path() + "/registry.txt").toStdString(), other.toStdString());
    QCOMPARE(r.ReadOtherKeyString("Software\\Google\\Google Earth Plus", "InstallDir").value_or(""),
             std::string("/opt/google/earth"));
    QVERIFY(!r.ReadOtherKeyString("Software\\Google\\Google Earth Plus", "AppPath").has_value());
}

void TestPlatformQt::pdfPrinterWritesPages() {
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/out.pdf";
    {
        QtPrinter p(pdf.toStdString());
        QVERIFY(p.PrintDialog());
        QVERIFY(p.BeginDoc("Protokoll"));
        // A4 at 600 dpi, less the printer margins
        QVERIFY(p.PageWidth() > 4000 && p.PageWidth() <= 4961);
        QVERIFY(p.PageHeight() > 6000 && p.PageHeight() <= 7016);
        p.SetFont("Courier New", 50, false);
        QVERIFY(p.TextHeight("Xg") >= 50 && p.TextHeight("Xg") < 80);
        QVERIFY(p.TextWidth("abcdefghij") > p.TextWidth("abc"));
        p.TextOut(100, 100, "Rechts 3500000.0000 Hoch 5800000.0000 Höhe");
        p.Line(100, 200, 4000, 200);
        p.NewPage();
        p.SetFont("Arial", 80, true);
        p.TextOut(100, 100, "Seite 2");
        p.EndDoc();
    }
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
}

void TestPlatformQt::processStartByArgv() {
    QTemporaryDir dir;
    const QString marker = dir.path() + "/one argument; touch injected $(touch injected2)";
    QtProcesses proc;
    // The argument reaches the program whole: a shell would have split it at the ';'.
    QVERIFY(proc.Start("touch", {marker.toStdString()}));
    for (int i = 0; i < 100 && !QFileInfo::exists(marker); ++i) QThread::msleep(20);
    QVERIFY(QFileInfo::exists(marker));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    QVERIFY(!QFileInfo::exists("injected") && !QFileInfo::exists("injected2"));
    QVERIFY(!QtProcesses::Resolve("touch").empty());
    // What could not be started or opened comes back with its reason, for the box that reports it.
    const int language = platform::UiLanguage;
    platform::UiLanguage = 1;
    using Status = platform::ProcessOutcome::Status;
    const std::string missing = (dir.path() + "/missing").toStdString();
    const std::string plainFile = (dir.path() + "/plain.txt").toStdString();
    QVERIFY(QFile(QString::fromStdString(plainFile)).open(QIODevice::WriteOnly));
    const struct {
        platform::ProcessOutcome outcome;
        Status status;
        std::string reason;
    } cases[] = {
        {proc.Start("no-such-program-vornex", {}), Status::ProgramNotFound,
         "The program \"no-such-program-vornex\" is not on the search path (PATH)."},
        {proc.Start(missing, {}), Status::ProgramNotFound, "The program \"" + missing + "\" does not exist."},
        {proc.Start(plainFile, {}), Status::ProgramNotFound, "\"" + plainFile + "\" is not an executable program."},
        {proc.OpenDocument(missing), Status::NotOpened, "The file does not exist."},
    };
    for (const auto& c : cases) {
        QVERIFY(!c.outcome);
        QCOMPARE(c.outcome.status, c.status);
        QCOMPARE(c.outcome.reason, c.reason);
    }
    platform::UiLanguage = 0;
    QCOMPARE(proc.Start("no-such-program-vornex", {}).reason,
             std::string("Das Programm \"no-such-program-vornex\" ist im Suchpfad (PATH) nicht zu finden."));
    platform::UiLanguage = language;
    QVERIFY(proc.Start("touch", {(dir.path() + "/second").toStdString()}).reason.empty());
}

void TestPlatformQt::fileFilterConversion() {
    QCOMPARE(QtFileDialogs::QtFilter("Punktdateien (*.ein)|*.ein;*.aus|Alle Dateien (*.*)|*.*"),
             std::string("Punktdateien (*.ein) (*.ein *.aus);;Alle Dateien (*.*) (*)"));
    QCOMPARE(QtFileDialogs::QtFilter(""), std::string());
}

QTEST_MAIN(TestPlatformQt)
#include "test_platform_qt.moc"

// Regression: a box with a short text was narrower than its caption, which the window manager then
// shortened ("Reset - ... rmation"); the desktop's own boxes grow to show their caption whole.
void TestPlatformQt::messageBoxIsWideEnoughForItsCaption() {
    QtMessageBoxes boxes;
    const std::string caption = "Reset - Sicherheitsabfrage";
    int width = 0, need = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        QFont bold = box->font();
        bold.setBold(true);
        need = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
        width = box->width();
        box->button(QMessageBox::No)->click();
    });
    QCOMPARE(boxes.Show(caption, "Reset auf Defaultwerte ?", Icon::Question, Buttons::YesNo), IDNO);
    QVERIFY(need > 0);
    // the caption, the window's icon and its three title-bar buttons
    QVERIFY2(width >= need + 100, qPrintable(QString("%1 px for a caption of %2 px").arg(width).arg(need)));
}
