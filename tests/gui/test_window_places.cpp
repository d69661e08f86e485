// Window places on the visible screen: the rectangle helper with given available rectangles, and the
// whole program started with places stored on a larger screen, on two screens side by side (the
// offscreen platform configured with a 1024 x 768 primary screen and a 1600 x 1200 one to its left).
// Every window opens wholly on the screen it is on, keeping its size where it fits, and a place is
// restored as it was stored, however often the window opens.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolTip>
#include <QWindow>
#include <QtTest/QtTest>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/display.h"
#include "app/forms/data_format.h"
#include "app/forms/geoid_model.h"
#include "app/forms/small_forms.h"
#include "app/forms/system_view.h"
#include "app/forms/tqv.h"
#include "app/forms/trafo7_views.h"
#include "app/program.h"
#include "app/settings.h"
#include "platform/qt/qt_help.h"
#include "platform/qt/window_place.h"
#include "gui/gui_support.h"

namespace {

const QRect kSmall(0, 0, 1024, 768);
const QRect kLarge(-1600, 0, 1600, 1200);

// The offscreen platform's configuration of the two screens (it takes them in the order of their
// names, the first as the primary screen); each window gets a frame of 2 pixels.
bool ConfigureScreens(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return false;
    f.write(R"({"windowFrameMargins": true, "screens": [
        {"name": "Small", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "Wide", "x": -1600, "y": 0, "width": 1600, "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
    ]})");
    return true;
}

bool Inside(const QRect& frame, const QRect& available) { return available.contains(frame); }

}  // namespace

class TestWindowPlaces : public QObject, guitest::ProgramFormsTest {
    Q_OBJECT

    platform::testing::MemoryRegistry& Reg() { return svc().registry; }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), kSmall);
        QVERIFY(guitest::WriteNoUserSystems(dir_.path()));
        QVERIFY(guitest::UseProgramDir(dir_.path()));
        platform::UseCNumericLocale();
        svc_ = std::make_unique<platform::testing::TestServices>();
        // A first run leaves every setting that the start reads before the main window's place.
        qv_.reset(CreateProgramForms());
        CompleteMainForm(*qv_);
        QVERIFY(SaveSettings());
        qv_.reset();
        // Places stored by a run on a larger screen than the one the program starts on now.
        auto place = [&](const char* key, int left, int top, int width = 0, int height = 0) {
            const std::string k = std::string("Fenster\\") + key + "\\";
            Reg().WriteInteger(k + "Top", top);
            Reg().WriteInteger(k + "Left", left);
            if (width == 0) return;
            Reg().WriteInteger(k + "Height", height);
            Reg().WriteInteger(k + "Width", width);
        };
        place("Main", 1200, 900);                   // beyond the small screen's corner
        place("View1", 3000, 1500, 480, 360);       // on no screen: the primary one
        place("View2", -300, -200, 1500, 1000);     // larger than the small screen it is on
        place("View3", -700, 1100, 686, 250);       // on the large screen, its bottom off it
        place("Datenformat", 100, 200);             // inside: kept as it is
        place("EllPara", -1300, 400);               // inside the large screen: kept there
        qv_.reset(CreateProgramForms());
        CompleteMainForm(*qv_);
        qv_->show();
        QVERIFY(QTest::qWaitForWindowExposed(qv_.get()));
        svc().messages.Clear();
    }

    void cleanupTestCase() { EndProgram(); }
    void cleanup() { guitest::ExpectNoPendingShow(); }

    // ---- the rectangle --------------------------------------------------------------------------

    void placeInsideAnAvailableRectangle_data() {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        const QRect panelled(0, 30, 1024, 708);  // a screen less a panel at the top and one below
        QTest::newRow("inside") << QRect(10, 40, 300, 200) << panelled << QRect(10, 40, 300, 200);
        QTest::newRow("beyond right and bottom") << QRect(900, 700, 300, 200) << panelled << QRect(724, 538, 300, 200);
        QTest::newRow("left of and above") << QRect(-50, 0, 300, 200) << panelled << QRect(0, 30, 300, 200);
        QTest::newRow("far away") << QRect(5000, -5000, 300, 200) << panelled << QRect(724, 30, 300, 200);
        QTest::newRow("wider and taller") << QRect(100, 100, 1200, 900) << panelled << QRect(0, 30, 1024, 708);
        QTest::newRow("exactly the rectangle") << panelled << panelled << panelled;
        QTest::newRow("second screen") << QRect(-700, 1100, 686, 250) << kLarge << QRect(-700, 950, 686, 250);
        QTest::newRow("no screen") << QRect(900, 700, 300, 200) << QRect() << QRect(900, 700, 300, 200);
    }
    void placeInsideAnAvailableRectangle() {
        QFETCH(QRect, rect);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(platform::PlaceInside(rect, available), expected);
    }

    // The frame the window system adds counts: the frame lies inside, the client within it.
    void clientPlaceKeepsItsFrameInside() {
        const QMargins frame(1, 20, 1, 1);
        const QRect client = platform::ClientPlaceInside(QRect(900, 700, 300, 200), frame, kSmall);
        QCOMPARE(client, QRect(1024 - 1 - 300, 768 - 1 - 200, 300, 200));
        QCOMPARE(platform::ClientPlaceInside(QRect(-5, -5, 300, 200), frame, kSmall).topLeft(), QPoint(1, 20));
    }

    void availableGeometryOfTheScreenARectangleIsOn() {
        QCOMPARE(platform::AvailableGeometryFor(QRect(-500, 100, 200, 100)), kLarge);
        QCOMPARE(platform::AvailableGeometryFor(QRect(-100, 100, 200, 100)), kSmall);   // its centre on the small one
        QCOMPARE(platform::AvailableGeometryFor(QRect(-1750, 100, 200, 100)), kLarge);  // overlapping the large one
        QCOMPARE(platform::AvailableGeometryFor(QRect(9000, 9000, 10, 10)), kSmall);   // on none: the primary
    }

    // ---- the program's windows ---------------------------------------------------------------------

    void everyWindowOpensWhollyOnItsScreen() {
        // moved by as little as brings it in: into the screen's corner it lay beyond
        QVERIFY2(Inside(qv()->frameGeometry(), kSmall), "main window");
        QCOMPARE(qv()->frameGeometry().bottomRight(), kSmall.bottomRight());

        struct Case {
            QWidget* window;
            QRect screen;
            QSize size;
        } cases[] = {
            {QVViewDatei1, kSmall, QSize(480, 360)},
            {QVViewDatei2, kSmall, QSize(1024 - 4, 768 - 4)},  // cut to the screen, frame included
            {ViewErgebnisTrafoBerechnung, kLarge, QSize(686, 250)},
            {QVDatenformat, kSmall, QVDatenformat->size()},
        };
        for (const Case& c : cases) {
            const QString name = c.window->objectName();
            // before the first showing, at the window's place (its frame not yet known)
            QVERIFY2(c.screen.contains(c.window->geometry()), qPrintable(name));
            c.window->show();
            QVERIFY(QTest::qWaitForWindowExposed(c.window));
            QVERIFY2(Inside(c.window->frameGeometry(), c.screen), qPrintable(name));
            QCOMPARE(c.window->size(), c.size);
            c.window->hide();
        }
        // a place inside a screen is not touched
        QCOMPARE(QVDatenformat->geometry().topLeft(), QPoint(100, 200));
        QCOMPARE(QVEllPara->geometry().topLeft(), QPoint(-1300, 400));
    }

    // A dialog opens where it was stored, at its first and at every later opening, and the place it
    // stores is the place it restores.
    void aPlaceIsRestoredAsItWasStored() {
        for (int opening = 1; opening <= 3; ++opening) {
            QVDatenformat->show();
            QVERIFY(QTest::qWaitForWindowExposed(QVDatenformat));
            QCOMPARE(QVDatenformat->geometry().topLeft(), QPoint(100, 200));
            QVDatenformat->hide();
        }
        QVERIFY(SaveSettings());
        QCOMPARE(Reg().integers.at("Fenster\\Datenformat\\Left"), 100);
        QCOMPARE(Reg().integers.at("Fenster\\Datenformat\\Top"), 200);

        // What it stores after the user moved it comes back at its next creation.
        QVDatenformat->setGeometry(QRect(QPoint(140, 230), QVDatenformat->size()));
        QVERIFY(SaveSettings());
        TQVDatenformat* original = QVDatenformat;
        {
            TQVDatenformat again(qv());
            again.show();
            QVERIFY(QTest::qWaitForWindowExposed(&again));
            QCOMPARE(again.geometry().topLeft(), QPoint(140, 230));
            QCOMPARE(again.frameGeometry().topLeft(), original->frameGeometry().topLeft());
        }
        QVDatenformat = original;
        RegisterWindowPlace("Datenformat", original);
    }

    // Regression: a dialog with no stored place was placed over the main window again at every
    // opening, back from where the user had moved it, and from its second opening on by its frame,
    // one frame lower and further right than at its first. It opens where it was closed.
    void aDialogOpensWhereItWasClosed() {
        QWidget* dialog = FormGeoidmodellBrelmond;
        QVERIFY(dialog);
        QVERIFY(!Reg().integers.count("Fenster\\Geoidmodell\\Top"));
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const QRect first = dialog->geometry();
        dialog->hide();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCOMPARE(dialog->geometry(), first);

        // moved by the user through the window system, not by the program
        const QPoint moved = first.topLeft() + QPoint(-40, 30);
        dialog->windowHandle()->setPosition(moved);
        QTRY_COMPARE(dialog->geometry().topLeft(), moved);
        for (int opening = 3; opening <= 4; ++opening) {
            dialog->hide();
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QCOMPARE(dialog->geometry().topLeft(), moved);
        }
        dialog->hide();
        QVERIFY(SaveSettings());
        QCOMPARE(Reg().integers.at("Fenster\\Geoidmodell\\Left"), moved.x());
        QCOMPARE(Reg().integers.at("Fenster\\Geoidmodell\\Top"), moved.y());
    }
};

// Pictures of the whole screen of a virtual X server (VORNEX_SCREENSHOT_DIR set, run under xvfb-run
// at the screen size to look at): the program started in each language with places stored on a
// larger screen, its main window, the two file views, the protocol view and the data-format dialog
// opened where they open, then the help window over them.
class WindowPlacePictures : public QObject, guitest::ProgramFormsTest {
    Q_OBJECT

    QString out_ = QString::fromLocal8Bit(qgetenv("VORNEX_SCREENSHOT_DIR"));
    platform::QtHelp help_;

    void StoreLargeScreenPlaces(platform::testing::MemoryRegistry& reg) {
        auto place = [&](const char* key, int left, int top, int width = 0, int height = 0) {
            const std::string k = std::string("Fenster\\") + key + "\\";
            reg.WriteInteger(k + "Top", top);
            reg.WriteInteger(k + "Left", left);
            if (width == 0) return;
            reg.WriteInteger(k + "Height", height);
            reg.WriteInteger(k + "Width", width);
        };
        place("Main", 800, 600);
        place("View1", 1700, 300, 480, 360);
        place("View2", 1300, 900, 600, 400);
        place("View3", 1900, 1300, 686, 250);
        place("Datenformat", 1500, 1100);
    }

private slots:
    void pictures() {
        QVERIFY(dir_.isValid());
        QVERIFY(guitest::WriteNoUserSystems(dir_.path()));
        // the help pages of the build's program directory, beside the folder of the tests
        const QString built = QDir(QCoreApplication::applicationDirPath() + "/..").absolutePath();
        for (const char* help : {"BRELMOND", "BRELMONDE"}) {
            QVERIFY2(QFileInfo(built + "/" + help + "/index.html").isFile(), "build the whole program first");
            QVERIFY(QFile::link(built + "/" + help, dir_.path() + "/" + help));
        }
        QVERIFY(guitest::UseProgramDir(dir_.path()));
        platform::UseCNumericLocale();
        const QSize screen = QGuiApplication::primaryScreen()->size();
        for (int language : {0, 1}) {
            svc_ = std::make_unique<platform::testing::TestServices>();
            platform::Services services = platform::Current();
            services.help = &help_;
            platform::Install(services);
            qv_.reset(CreateProgramForms());
            CompleteMainForm(*qv_);
            QVERIFY(SaveSettings());
            svc().registry.WriteInteger("Language", language);
            StoreLargeScreenPlaces(svc().registry);
            qv_.reset();
            qv_.reset(CreateProgramForms());
            CompleteMainForm(*qv_);
            qv_->show();
            QVERIFY(QTest::qWaitForWindowExposed(qv_.get()));
            for (QWidget* w : {static_cast<QWidget*>(QVViewDatei1), static_cast<QWidget*>(QVViewDatei2),
                               static_cast<QWidget*>(ViewErgebnisTrafoBerechnung),
                               static_cast<QWidget*>(QVDatenformat)}) {
                w->show();
                QVERIFY(QTest::qWaitForWindowExposed(w));
            }
            auto picture = [&](const char* what) {
                QTest::qWait(300);
                const QString name = QString("%1/%2-%3x%4-%5.png")
                                         .arg(out_)
                                         .arg(what)
                                         .arg(screen.width())
                                         .arg(screen.height())
                                         .arg(language == 0 ? "de" : "en");
                return QGuiApplication::primaryScreen()->grabWindow(0).save(name);
            };
            QVERIFY(picture("places"));
            qv_->MenuHilfe->trigger();
            QVERIFY(picture("help"));
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w != qv_.get())
                    qInfo("%s %d,%d %dx%d", qPrintable(w->objectName()), w->frameGeometry().x(), w->frameGeometry().y(),
                          w->frameGeometry().width(), w->frameGeometry().height());
            if (platform::QtHelp::Window()) platform::QtHelp::Window()->hide();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != qv_.get()) w->hide();
            // A grid name longer than its field, pointed at.
            qv_->GridNTv2.listName = "Germany BeTA2007 (DHDN90 <-> ETRS89)";
            qv_->ActiveGrid = &qv_->GridNTv2;
            ShowTransformationParameters(StartSystem, CurrentGeoid);
            const QPoint at(20, 8);
            qv_->activateWindow();
            QTest::mouseMove(qv_.get(), QPoint(5, 5));
            QTest::qWait(100);
            QTest::mouseMove(qv_->EditGridDatumshift, at);
            QTest::qWait(1500);  // the pointer rests: the window system's tool tip delay
            // (a window manager may keep the tip back from a window that is not active)
            if (QToolTip::text() != QString::fromStdString(qv_->GridNTv2.listName))
                qWarning("the grid name's tool tip did not show: '%s'", qPrintable(QToolTip::text()));
            const QRect around(qv_->EditGridDatumshift->mapToGlobal(QPoint(-40, -60)), QSize(420, 140));
            QVERIFY(QGuiApplication::primaryScreen()
                        ->grabWindow(0, around.x(), around.y(), around.width(), around.height())
                        .save(QString("%1/grid-name-tip-%2.png").arg(out_).arg(language == 0 ? "de" : "en")));
            qv_->ChooseNoGrid();
            EndProgram();
        }
    }
};

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("VORNEX_SCREENSHOT_DIR")) {
        QApplication app(argc, argv);
        WindowPlacePictures pictures;
        return QTest::qExec(&pictures, argc, argv);
    }
    QTemporaryDir config;
    if (!config.isValid() || !ConfigureScreens(config.filePath("screens.json"))) return 2;
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.filePath("screens.json")).toUtf8());
    QApplication app(argc, argv);
    TestWindowPlaces test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_places.moc"
