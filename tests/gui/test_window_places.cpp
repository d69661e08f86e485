// Window places on the visible screen: the rectangle helper with given available rectangles, and the
// whole program started with places stored on a larger screen, on two screens side by side (the
// offscreen platform configured with a 1024 x 768 primary screen and a 1600 x 1200 one to its left).
// Every window opens wholly on the screen it is on, keeping its size where it fits, and a place is
// restored as it was stored, however often the window opens.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/forms/data_format.h"
#include "app/forms/small_forms.h"
#include "app/forms/system_view.h"
#include "app/forms/tqv.h"
#include "app/forms/trafo7_views.h"
#include "app/program.h"
#include "app/settings.h"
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
};

int main(int argc, char** argv) {
    QTemporaryDir config;
    if (!config.isValid() || !ConfigureScreens(config.filePath("screens.json"))) return 2;
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.filePath("screens.json")).toUtf8());
    QApplication app(argc, argv);
    TestWindowPlaces test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_places.moc"
