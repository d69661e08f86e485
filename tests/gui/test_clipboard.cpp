// One point through the clipboard as a user works it in the main window: the target point copied by
// the "to clipboard" speed button in the form of the shown target panel, and a start point pasted by
// the "from clipboard" speed button after the confirmation box, in the form of the shown start panel.
// The clipboard and the boxes are the platform doubles; texts are compared byte for byte.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QtTest>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/display.h"
#include "app/forms/tqv.h"
#include "app/forms/tqv_clipboard.h"
#include "app/globals.h"
#include "app/program.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "gui/gui_support.h"

namespace {

using guitest::Choose;

// Clears the whole name field first, so no bytes of a longer earlier name stay behind the new one;
// the tests compare whole records with memcmp, where such leftovers would count. The copy stops
// one short of the field's size, so the name keeps its closing NUL. The name is taken as bytes in
// the record's code page, not as UTF-8.
void SetPoint(PointRecord* p, const char* name, double x, double y, double z) {
    std::memset(p->name, 0, sizeof p->name);
    std::strncpy(p->name, name, sizeof p->name - 1);
    p->x = x;
    p->y = y;
    p->z = z;
}

// Bounded by the field's size, so a name that fills the field without a NUL is still read within
// it.
std::string Name(const PointRecord& p) { return std::string(p.name, ::strnlen(p.name, sizeof p.name)); }

// The text is trimmed first because the fields may pad their numbers with blanks. A text that is
// no number gives 0.0, so a comparison with 0 would not notice an empty field.
double Shown(const QLineEdit* e) { return e->text().trimmed().toDouble(); }

}  // namespace

// All test functions share one main window and the global StartSystem and TargetSystem, and Qt
// Test runs them in the order they are declared. init resets the language, the boxes and the
// target's geographic point, but not the start system, so a test of the start side sets the points
// it relies on or compares against its own snapshot.
class TestClipboard : public QObject, protected guitest::ProgramFormsTest {
    Q_OBJECT

private:
    // Copies the target point with the given target panel shown; returns the clipboard's text.
    std::string CopyTarget(QRadioButton* targetType) {
        targetType->setChecked(true);
        // The answer has to be scripted before the click, because the box is shown and answered
        // while click() runs. Tr picks the wording of the language now set, so a test that
        // switches the language must do so before calling this.
        svc().messages.Expect(platform::IDOK, "Info", platform::Tr("Ok: Zielkoordinaten ins Clipboard geschrieben...",
                                                                   "Ok: Target coordinates to clipboard ..."));
        qv()->SpdBtnToClipboard->click();
        // If the click wrote nothing, this is still the earlier text; the scripted answer then
        // stays unused and cleanup fails the test.
        return svc().clipboard.text;
    }

    // Pastes the clipboard's text with the given start panel shown, answering the box with answer.
    void Paste(QRadioButton* startType, const std::string& utf8, int answer = platform::IDOK) {
        // The panel is chosen first, since its form decides how the text is read and which record
        // of StartSystem receives the point.
        startType->setChecked(true);
        qv()->ButtonNeu1GK->click();  // a new input: the start inputs are free
        svc().clipboard.text = utf8;
        // Expects the whole text in the box, and no second box after it. Texts that are refused or
        // too long to be shown whole are therefore scripted by their tests and do not go through
        // this helper.
        svc().messages.Expect(answer, "Info", platform::Tr("Aus Clipboard: ", "From Clipboard: ") + utf8);
        qv()->SpdBtnFromClipboard->click();
        // A failure here returns only from Paste; the calling test goes on with its own checks.
        QCOMPARE(svc().messages.Shown().back().buttons, platform::Buttons::OkCancel);
    }

private slots:
    // The order matters: the program directory must be in use before the forms are created,
    // because the main form takes the current directory as its own at that moment, and the system
    // lists must be filled before Choose can find its entries.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(guitest::UseProgramDir(dir_.path()));
        CreateProgram();
        qv()->WireSinglePoint();
        qv()->WirePointFiles();
        WireClipboard(*qv());
        qv()->FillSystemLists();
        qv()->LangGermanClick();
        // Choose also emits textActivated, which setCurrentIndex alone does not, so the program
        // reacts as it does to a user's choice. A missing entry is reported inside Choose, which
        // returns only from itself.
        Choose(qv()->ComboArea1, "Germany");
        Choose(qv()->ComboGeoDatum1, "DHDN (Bessel 1841)");
        Choose(qv()->ComboProjection1, "GK Zone 3 (CM 9E)");
        Choose(qv()->ComboArea2, "Germany");
        Choose(qv()->ComboGeoDatum2, "ETRS89 (GRS 80)");
        Choose(qv()->ComboProjection2, "UTM Zone 32N");
        qv()->show();
        QVERIFY(QTest::qWaitForWindowExposed(qv()));
        svc().messages.Clear();
    }

    void cleanupTestCase() { EndProgram(); }

    // Runs before every test function and every data row. German is set again because englishBox
    // and noTextIsAnError leave the window in English.
    void init() {
        qv()->LangGermanClick();
        svc().messages.Clear();
        // A target point on the central meridians in use, so that no zone warning interferes.
        TargetSystem.UtmMeridian = 9;
        // GK zone 3 and UTM zone 32 both have 9 degrees east as their central meridian. Tests that
        // set only a projected or cartesian target point keep this geographic one beside it.
        SetPoint(&TargetSystem.GeoPoint, "T", 52.0, 9.0, 0.0);
    }

    // Runs after each data row as well, and also after a failed check. It catches what the tests
    // do not look at themselves: a box nobody scripted, or a scripted answer whose box never came.
    void cleanup() { guitest::ExpectNoUnexpected(svc()); }

    // ---- to the clipboard ------------------------------------------------------------------------

    void targetPointInTheShownPanelsForm_data() {
        // The expected texts fix the format: two blanks before each coordinate, eight decimals for
        // decimal degrees, four for metres, five for seconds. In the DMS form the degrees are
        // padded to three places, the minutes to two and the seconds to eight, which is why short
        // values seem to have extra blanks.
        QTest::addColumn<QString>("panel");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("z");
        QTest::addColumn<QString>("text");
        // Geographic points: x latitude, y longitude; the line has the longitude first.
        QTest::newRow("decimal") << "EllDez" << 52.5 << 13.25 << 40.0 << "P1  13.25000000  52.50000000  40.0000";
        // Every value keeps its own sign, and the last decimal is rounded, not cut: -70.123456789
        // becomes -70.12345679 and -12.34567 becomes -12.3457.
        QTest::newRow("decimal west south") << "EllDez" << -33.85678912 << -70.123456789 << -12.34567
                                            << "P1  -70.12345679  -33.85678912  -12.3457";
        QTest::newRow("DMS west") << "EllDMS" << 52.5 << -7.5 << 40.0 << "P1   -7 30  0.00000   52 30  0.00000  40.0000";
        // The whole degrees are 0 here, and an integer 0 has no sign, so the minus must be written
        // separately. Without it -0.5 and +0.5 would give the same text.
        QTest::newRow("DMS -0.5") << "EllDMS" << 52.5 << -0.5 << 40.0 << "P1   -0 30  0.00000   52 30  0.00000  40.0000";
        QTest::newRow("DMS +0.5") << "EllDMS" << 52.5 << 0.5 << 40.0 << "P1    0 30  0.00000   52 30  0.00000  40.0000";
        QTest::newRow("DMS south, lat -0.25") << "EllDMS" << -0.25 << 151.2153 << 58.0
                                               << "P1  151 12 55.08000   -0 15  0.00000  58.0000";
        // 59.999999 seconds round to 60.00000 at five decimals. The carry must go on through the
        // minutes to the degrees, giving -34 0 0 and never a text with 60 seconds or 60 minutes.
        QTest::newRow("DMS seconds carried") << "EllDMS" << -33.0 - 59.0 / 60.0 - 59.999999 / 3600.0 << 9.0 << 1.0
                                              << "P1    9  0  0.00000  -34  0  0.00000  1.0000";
        QTest::newRow("cartesian") << "XYZ" << 3924771.3371 << 697427.1154 << 4975305.0072
                                   << "P1  3924771.3371  697427.1154  4975305.0072";
        QTest::newRow("projected") << "GK" << 3512345.678 << 5712345.678 << 123.456
                                   << "P1  3512345.6780  5712345.6780  123.4560";
        // The two coordinates are rounded from below and from above to the same .6785. The height
        // rounds to zero but keeps its minus sign.
        QTest::newRow("UTM") << "UTM" << 32512345.67849 << 5712345.67851 << -0.00004
                             << "P1  32512345.6785  5712345.6785  -0.0000";
    }

    void targetPointInTheShownPanelsForm() {
        QFETCH(QString, panel);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, z);
        QFETCH(QString, text);
        // The panel column is the tail of the button's object name, so a misspelt row yields null
        // and stops at the next check.
        QRadioButton* radio = qv()->findChild<QRadioButton*>("RdBtn2" + panel);
        QVERIFY(radio);
        // Checked before the point is set and the snapshot taken. CopyTarget's own setChecked then
        // finds the button already checked and does nothing, so the comparison below covers the
        // copy alone.
        radio->setChecked(true);
        // EllDez and EllDMS both end in the last branch: they are two notations of the same
        // geographic point.
        PointRecord* p = panel == "XYZ"  ? &TargetSystem.XYZPoint
                         : panel == "GK" ? &TargetSystem.GKPoint
                         : panel == "UTM" ? &TargetSystem.UTMPoint
                                          : &TargetSystem.GeoPoint;
        SetPoint(p, "P1", x, y, z);
        const SystemState before = TargetSystem;
        QCOMPARE(QString::fromStdString(CopyTarget(radio)), text);
        QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Information);
        // Copying only reads: the rounding done for the text must not find its way back into the
        // record.
        QVERIFY(std::memcmp(&before, &TargetSystem, sizeof before) == 0);
    }

    // A name in the record's code page reaches the clipboard as the character it is.
    void nameInItsCharacters() {
        // In CP1252 the bytes FC and DF are the letters ü and ß, which take two bytes each in
        // UTF-8. A hex escape runs on as long as hex digits follow; it ends here because h is
        // none, but a letter from a to f after it would need a split literal.
        SetPoint(&TargetSystem.GKPoint, "M\xFChle\xDF", 1.0, 2.0, 3.0);
        QCOMPARE(CopyTarget(qv()->RdBtn2GK), std::string("M\xC3\xBChle\xC3\x9F  1.0000  2.0000  3.0000"));
    }

    // Regression: a value wider than a short number buffer was cut, so the text named another point.
    void hugeValueWrittenWhole() {
        // With four decimals 1e300 takes 301 digits before the point, 306 characters in all. Any
        // digit lost at the end would change the magnitude, which the exact comparisons below
        // would show.
        SetPoint(&TargetSystem.XYZPoint, "Far", 1e300, -2.5e200, 3.0);
        const std::string text = CopyTarget(qv()->RdBtn2XYZ);
        char* end = nullptr;
        // Skips the name and the two blanks behind it: 3 + 2 characters.
        const char* x = text.c_str() + 5;
        QCOMPARE(std::strtod(x, &end), 1e300);
        // Goes on where the first number ended; strtod skips the blanks between them. What is left
        // must be exactly the height, so nothing was dropped or added in between.
        QCOMPARE(std::strtod(end, &end), -2.5e200);
        QCOMPARE(std::string(end), std::string("  3.0000"));
    }

    void englishBox() {
        qv()->LangEnglischClick();
        SetPoint(&TargetSystem.XYZPoint, "E", 1.0, 2.0, 3.0);
        QCOMPARE(CopyTarget(qv()->RdBtn2XYZ), std::string("E  1.0000  2.0000  3.0000"));
        // Compared with a literal, so the wording is checked independently of the Tr call that
        // CopyTarget uses.
        QCOMPARE(svc().messages.Shown().back().text, std::string("Ok: Target coordinates to clipboard ..."));
    }

    // ---- from the clipboard ----------------------------------------------------------------------

    void cartesianStartPoint() {
        // Taken before Paste, so the choice of the panel and the click for a new input must leave
        // the other forms alone too.
        const SystemState before = StartSystem;
        Paste(qv()->RdBtn1XYZ, "Xyz 3924771.3371 697427.1154 4975305.0072");
        QCOMPARE(Name(StartSystem.XYZPoint), std::string("Xyz"));
        QCOMPARE(double(StartSystem.XYZPoint.x), 3924771.3371);
        QCOMPARE(double(StartSystem.XYZPoint.y), 697427.1154);
        QCOMPARE(double(StartSystem.XYZPoint.z), 4975305.0072);
        QCOMPARE(qv()->EditX1XYZ->text().trimmed(), QString("3924771.3371"));
        QCOMPARE(qv()->EditName1XYZ->text(), QString("Xyz"));
        // The other forms are not touched; nothing is computed.
        QVERIFY(std::memcmp(&before.GeoPoint, &StartSystem.GeoPoint, sizeof before.GeoPoint) == 0);
        QVERIFY(std::memcmp(&before.GKPoint, &StartSystem.GKPoint, sizeof before.GKPoint) == 0);
        // The compute button is disabled while a result is on screen, so an enabled one means that
        // the paste started no computation.
        QVERIFY(qv()->SpdBtn1To2->isEnabled());
        QCOMPARE(svc().messages.Shown().back().text,
                 std::string("Aus Clipboard: Xyz 3924771.3371 697427.1154 4975305.0072"));
    }

    void decimalStartPointLongitudeFirst() {
        Paste(qv()->RdBtn1EllDez, "P1  13.25000000  52.50000000  40.0000");
        QCOMPARE(Name(StartSystem.GeoPoint), std::string("P1"));
        // The text has the longitude first, but the record holds the latitude in x: 13.25 must
        // land in y and 52.5 in x.
        QCOMPARE(double(StartSystem.GeoPoint.x), 52.5);
        QCOMPARE(double(StartSystem.GeoPoint.y), 13.25);
        QCOMPARE(double(StartSystem.GeoPoint.z), 40.0);
        QCOMPARE(Shown(qv()->EditBreite1EllDez), 52.5);
        QCOMPARE(Shown(qv()->EditLaenge1EllDez), 13.25);
    }

    void dmsStartPoint_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("lon");
        QTest::addColumn<double>("lat");
        QTest::newRow("west") << "P1   -7 30  0.00000   52 30  0.00000  40.0000" << -7.5 << 52.5;
        QTest::newRow("-0 keeps its sign") << "P1   -0 30  0.00000   52 30  0.00000  40.0000" << -0.5 << 52.5;
        QTest::newRow("+0.5") << "P1    0 30  0.00000   52 30  0.00000  40.0000" << 0.5 << 52.5;
        // Single blanks and unpadded numbers are accepted as well, so the text need not come from
        // this program. 151 + 12/60 + 55.08/3600 is 151.2153, and 33 + 51/60 + 24.48/3600 is
        // 33.8568, with the sign of the degrees applied to the whole.
        QTest::newRow("south") << "P1 151 12 55.08 -33 51 24.48 40" << 151.2153 << -33.8568;
        QTest::newRow("-0 latitude") << "P1 151 12 55.08 -0 15 0 40" << 151.2153 << -0.25;
    }

    void dmsStartPoint() {
        QFETCH(QString, text);
        QFETCH(double, lon);
        QFETCH(double, lat);
        Paste(qv()->RdBtn1EllDMS, text.toStdString());
        // Adding degrees, minutes and seconds rounds in the last binary digits, so the comparison
        // allows 1e-12 degree. The 17 digits in the message are enough to tell any two doubles
        // apart.
        QVERIFY2(std::fabs(StartSystem.GeoPoint.y - lon) < 1e-12, qPrintable(QString::number(StartSystem.GeoPoint.y, 'g', 17)));
        QVERIFY2(std::fabs(StartSystem.GeoPoint.x - lat) < 1e-12, qPrintable(QString::number(StartSystem.GeoPoint.x, 'g', 17)));
        QCOMPARE(double(StartSystem.GeoPoint.z), 40.0);
        // The sign has a field of its own, which is what keeps -0.5 distinguishable on screen,
        // where the degrees alone are 0.
        QCOMPARE(qv()->EditLaengeVZ1EllDMS->text(), QString(lon < 0 ? "-" : "+"));
        QCOMPARE(qv()->EditBreiteVZ1EllDMS->text(), QString(lat < 0 ? "-" : "+"));
        // The expected minutes are the whole minutes modulo 60: 151.2153 * 60 is 9072.918, cut to
        // 9072, which leaves 12. The small addend keeps a product that falls just under a whole
        // minute from being cut to the minute before.
        QCOMPARE(qv()->EditLaengeMin1EllDMS->text().trimmed().toInt(), int(std::fabs(lon) * 60.0 + 1e-9) % 60);
    }

    // A projected start point fills the projected form only; the geographic one waits for the computation.
    void projectedStartPointOnly() {
        // Known values are set first, so that a geographic point derived from the pasted one would
        // differ from them.
        SetPoint(&StartSystem.GeoPoint, "Geo", 51.0, 10.0, 5.0);
        const PointRecord geo = StartSystem.GeoPoint;
        const PointRecord utm = StartSystem.UTMPoint;
        Paste(qv()->RdBtn1GK, "G1 3512345.678 5712345.678 123.456");
        QCOMPARE(Name(StartSystem.GKPoint), std::string("G1"));
        QCOMPARE(double(StartSystem.GKPoint.x), 3512345.678);
        QCOMPARE(double(StartSystem.GKPoint.y), 5712345.678);
        QCOMPARE(double(StartSystem.GKPoint.z), 123.456);
        QCOMPARE(qv()->EditRechts1GK->text().trimmed(), QString("3512345.6780"));
        QVERIFY(std::memcmp(&geo, &StartSystem.GeoPoint, sizeof geo) == 0);
        QVERIFY(std::memcmp(&utm, &StartSystem.UTMPoint, sizeof utm) == 0);
    }

    void utmStartPoint() {
        // A tab separates as a blank does, and a line end behind the last number is ignored, as in
        // a line copied from a table or an editor.
        Paste(qv()->RdBtn1UTM, "U1\t32512345.6785 5712345.6785 -1.5\r\n");
        QCOMPARE(Name(StartSystem.UTMPoint), std::string("U1"));
        QCOMPARE(double(StartSystem.UTMPoint.x), 32512345.6785);
        QCOMPARE(double(StartSystem.UTMPoint.y), 5712345.6785);
        QCOMPARE(double(StartSystem.UTMPoint.z), -1.5);
        QCOMPARE(qv()->EditHoehe1UTM->text().trimmed(), QString("-1.5000"));
    }

    // Decimal commas are read as every numeric field reads them.
    void decimalCommas() {
        Paste(qv()->RdBtn1GK, "PASTE2 3477300,5 5553800,25 151,5");
        QCOMPARE(Name(StartSystem.GKPoint), std::string("PASTE2"));
        QCOMPARE(double(StartSystem.GKPoint.x), 3477300.5);
        QCOMPARE(double(StartSystem.GKPoint.y), 5553800.25);
        QCOMPARE(double(StartSystem.GKPoint.z), 151.5);
        QCOMPARE(qv()->EditName1GK->text(), QString("PASTE2"));
        QCOMPARE(qv()->EditRechts1GK->text().trimmed(), QString("3477300.5000"));
    }

    // Regression: a text that was no whole point put its first word as the name over the previous
    // point's coordinates. Now it is refused with the box of wrong clipboard data and nothing changes.
    void refusedTexts_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        // Four words, as many as a whole projected point has, so the word count alone cannot
        // refuse it; the words after the name must be numbers.
        QTest::newRow("garbage") << "GK" << "Garbage text: the same";
        QTest::newRow("two decimal signs") << "GK" << "PASTE2 3477300,5,0 5553800,25 151,5";
        // Read from the left this would give the name Punkt, 7 as the easting and 3512345 as the
        // northing. The fifth word has to make the whole text invalid.
        QTest::newRow("name with a blank") << "GK" << "Punkt 7 3512345 5712345 10";
        QTest::newRow("no height") << "UTM" << "U 512345.5 5712345.5";
        QTest::newRow("not a number") << "XYZ" << "New 1.5 x 9";
        QTest::newRow("stops after the minutes") << "DMS" << "D -9 15";
        // Complete in its count of numbers, but the minutes and the seconds of the longitude are
        // both 60 or more.
        QTest::newRow("75 minutes") << "DMS" << "D 8 75 99.5  52 30 0  40";
    }

    void refusedTexts() {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QRadioButton* radio = type == "GK"    ? qv()->RdBtn1GK
                              : type == "UTM" ? qv()->RdBtn1UTM
                              : type == "XYZ" ? qv()->RdBtn1XYZ
                                              : qv()->RdBtn1EllDMS;
        radio->setChecked(true);
        // All four start records get known values, whichever form the row pastes into, so that a
        // partial write to any of them shows in the comparison.
        SetPoint(&StartSystem.GKPoint, "Old", 3500000.0, 5500000.0, 1.0);
        SetPoint(&StartSystem.UTMPoint, "Old", 500000.0, 5500000.0, 2.0);
        SetPoint(&StartSystem.XYZPoint, "Old", 10.0, 20.0, 30.0);
        SetPoint(&StartSystem.GeoPoint, "Old", 50.25, 8.0, 7.0);
        qv()->ButtonNeu1GK->click();
        // Puts the records just set into the fields before both are saved, so the fields checked
        // at the end show the old point and not what an earlier test left.
        ShowSystemCoordinates(StartSystem, 1);
        const SystemState before = StartSystem;
        QList<QString> shown;
        for (QLineEdit* e : qv()->CoordinateEdits(1)) shown << e->text();

        const std::string utf8 = text.toStdString();
        svc().clipboard.text = utf8;
        // Two boxes in this order: the text is offered for confirmation first, and only after OK
        // is it found to be wrong. Paste cannot be used, as it expects the confirmation to be the
        // last box.
        svc().messages.Expect(platform::IDOK, "Info", "Aus Clipboard: " + utf8);
        svc().messages.Expect(platform::IDOK, "Fehler", "Fehler : Falsche Daten im Clipboard!");
        qv()->SpdBtnFromClipboard->click();
        QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Error);
        QVERIFY(std::memcmp(&before, &StartSystem, sizeof before) == 0);
        QList<QString> after;
        for (QLineEdit* e : qv()->CoordinateEdits(1)) after << e->text();
        QCOMPARE(after, shown);
    }

    // The name is cut to what its field holds; the numbers behind a long name are still read.
    void longNameAndLongText() {
        const std::string name(120, 'N');
        // The text has 126 characters, well inside the 255 that are taken, so only the name is
        // shortened and the three numbers behind it survive.
        Paste(qv()->RdBtn1XYZ, name + " 1 2 3");
        QCOMPARE(Name(StartSystem.XYZPoint), std::string(99, 'N'));
        QCOMPARE(double(StartSystem.XYZPoint.x), 1.0);
        QCOMPARE(double(StartSystem.XYZPoint.z), 3.0);

        // Only the first 255 characters are taken; the confirmation shows at most 255 characters. A
        // point whose last number lies beyond them is no whole point and is refused.
        const std::string text = "L 4 5" + std::string(260, ' ') + "6";
        qv()->RdBtn1XYZ->setChecked(true);
        qv()->ButtonNeu1GK->click();
        SetPoint(&StartSystem.XYZPoint, "Old", 10.0, 20.0, 30.0);
        svc().clipboard.text = text;
        svc().messages.Expect(platform::IDOK, "Info", "Aus Clipboard: L 4 5");
        svc().messages.Expect(platform::IDOK, "Fehler", "Fehler : Falsche Daten im Clipboard!");
        qv()->SpdBtnFromClipboard->click();
        // The error box is the last one, so the confirmation is the one before it. The text
        // scripted for it is only its beginning, so the length is checked separately: 15
        // characters of prefix leave room for 240 of the text.
        QCOMPARE(svc().messages.Shown().at(svc().messages.Shown().size() - 2).text.size(), std::size_t(255));
        QCOMPARE(Name(StartSystem.XYZPoint), std::string("Old"));
        QCOMPARE(double(StartSystem.XYZPoint.y), 20.0);
        QCOMPARE(double(StartSystem.XYZPoint.z), 30.0);
    }

    void nameFromUtf8() {
        Paste(qv()->RdBtn1GK, "M\xC3\xBChle 1 2 3");
        // The record holds the name in its code page, one byte for the ü, while the field shows it
        // as the character again.
        QCOMPARE(Name(StartSystem.GKPoint), std::string("M\xFChle"));
        QCOMPARE(qv()->EditName1GK->text(), QString::fromUtf8("M\xC3\xBChle"));
    }

    void cancelLeavesTheStartAsItWas() {
        qv()->RdBtn1GK->setChecked(true);
        SetPoint(&StartSystem.GKPoint, "Keep", 1.0, 2.0, 3.0);
        // Clicked before the field and the record are saved, so that whatever the click does is
        // already in both when Paste clicks it again.
        qv()->ButtonNeu1GK->click();
        const QString shown = qv()->EditRechts1GK->text();
        const SystemState before = StartSystem;
        Paste(qv()->RdBtn1GK, "Other 7 8 9", platform::IDCANCEL);
        QVERIFY(std::memcmp(&before, &StartSystem, sizeof before) == 0);
        QCOMPARE(qv()->EditRechts1GK->text(), shown);
    }

    void noTextIsAnError() {
        const SystemState before = StartSystem;
        svc().clipboard.text.clear();
        // Only the error is scripted: with no text there is nothing to confirm, and a confirmation
        // box would count as unexpected.
        svc().messages.Expect(platform::IDOK, "Fehler", "Fehler : Falsche Daten im Clipboard!");
        qv()->SpdBtnFromClipboard->click();
        QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Error);
        QVERIFY(std::memcmp(&before, &StartSystem, sizeof before) == 0);

        qv()->LangEnglischClick();
        svc().messages.Expect(platform::IDOK, "Error", "Error : Wrong data in clipboard!");
        qv()->SpdBtnFromClipboard->click();
        svc().clipboard.text = "E 1 2 3";
        // A valid text answered with Cancel checks the English wording while the start still has
        // to stay as it was.
        svc().messages.Expect(platform::IDCANCEL, "Info", "From Clipboard: E 1 2 3");
        qv()->SpdBtnFromClipboard->click();
        QVERIFY(std::memcmp(&before, &StartSystem, sizeof before) == 0);
    }

    // A computed DMS target copied and pasted into the DMS start panel gives the target point back to
    // the seconds' fifth decimal (0.3 mm).
    void computedTargetBackAsStart() {
        qv()->RdBtn1GK->setChecked(true);
        qv()->RdBtn2EllDMS->setChecked(true);
        qv()->ButtonNeu1GK->click();
        // Each field is emptied first, since keyClicks adds to the text an earlier test left
        // there.
        for (QLineEdit* e : {qv()->EditRechts1GK, qv()->EditHoch1GK, qv()->EditName1GK, qv()->EditHoehe1GK}) {
            e->selectAll();
            e->del();
        }
        QTest::keyClicks(qv()->EditRechts1GK, "3512345.678");
        QTest::keyClicks(qv()->EditHoch1GK, "5712345.678");
        QTest::keyClicks(qv()->EditName1GK, "Ring");
        QTest::keyClicks(qv()->EditHoehe1GK, "45.5");
        qv()->SpdBtn1To2->click();
        // The start fields are locked while a result is shown, so this proves that the computation
        // ran before its target point is used.
        QVERIFY(qv()->EditRechts1GK->isReadOnly());
        // Kept as computed, before the text rounds it; the pasted point is compared with this
        // copy.
        const PointRecord target = TargetSystem.GeoPoint;
        const std::string text = CopyTarget(qv()->RdBtn2EllDMS);
        Paste(qv()->RdBtn1EllDMS, text);
        QCOMPARE(Name(StartSystem.GeoPoint), std::string("Ring"));
        // The text rounds to 0.00001 second, so each angle may be off by half of that, 0.5e-5 /
        // 3600 or about 1.4e-9 degree. The 1e-12 covers the rounding of the arithmetic. The height
        // is allowed half of its fourth decimal in the same way.
        QVERIFY(std::fabs(StartSystem.GeoPoint.x - target.x) < 0.5e-5 / 3600.0 + 1e-12);
        QVERIFY(std::fabs(StartSystem.GeoPoint.y - target.y) < 0.5e-5 / 3600.0 + 1e-12);
        QVERIFY(std::fabs(StartSystem.GeoPoint.z - target.z) < 0.5e-4 + 1e-9);
    }

    // File mode shows no target point: nothing goes to the clipboard and nothing is confirmed.
    void fileModeCopiesNothing() {
        // The state is made by hiding the target panels directly. Nothing here shows them again,
        // so a target test added below this one would start with them hidden.
        for (QFrame* p : {qv()->PanelEdit2GK, qv()->PanelEdit2UTM, qv()->PanelEdit2XYZ, qv()->PanelEdit2EllDez,
                          qv()->PanelEdit2EllDMS})
            p->setVisible(false);
        // A marker text: unlike an empty clipboard it tells an untouched one from one overwritten
        // with an empty text.
        svc().clipboard.text = "kept";
        qv()->SpdBtnToClipboard->click();
        QCOMPARE(svc().clipboard.text, std::string("kept"));
        QVERIFY(svc().messages.Shown().empty());
    }
};

// Creates the QApplication before the test object runs, which the widgets made in initTestCase
// need. The moc output is included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TestClipboard)
#include "test_clipboard.moc"
