// Profiles as a user works them in the main window: the whole setting saved by the file menu's
// "save profile" item, everything changed, and the profile loaded back by "load profile", which
// restores both side records, the geoid settings and the two switches byte for byte and shows them.
// Damaged and foreign files are refused with "Falsches Dateiformat." and change nothing. The file
// dialogs and message boxes are the platform doubles.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest/QtTest>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/forms/tqv.h"
#include "app/globals.h"
#include "app/profiles.h"
#include "app/program.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "faults/injected_fault.h"
#include "gui/gui_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Fills one coordinate record. The name is taken as raw bytes, so callers pass Windows-1252 text
// and not UTF-8.
void SetPoint(PointRecord* p, const char* name, double x, double y, double z) {
    CopyField(p->name, name);
    p->x = x;
    p->y = y;
    p->z = z;
}

// A missing file yields an empty vector just as an empty file does, so callers compare the size or
// the whole content.
Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Binary mode and truncation matter here: the damaged profiles must reach the disk with exactly
// these bytes and no rest of an earlier, longer file.
void WriteAll(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Line ends are written as given, so a test can mix "\r\n" and "\n" files. The text ends at its
// first zero byte; content with zeros in it needs WriteAll.
void WriteText(const std::string& path, const char* text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A raw copy of both side records in memory. Comparing it catches changes that no field check
// would see, such as bytes behind the end of a name or in padding.
Bytes SystemsBytes() {
    const auto* p = reinterpret_cast<const uint8_t*>(&Systems);
    return Bytes(p, p + sizeof Systems);
}

// The same kind of raw copy for the geoid record, which has its own block in the profile behind
// the two side records.
Bytes GeoidBytes() {
    const auto* p = reinterpret_cast<const uint8_t*>(&CurrentGeoid);
    return Bytes(p, p + sizeof CurrentGeoid);
}

// Reads a fixed-size text field that may fill its whole array without a terminating zero; strnlen
// stops at n in that case instead of running into the next field.
std::string Field(const char* f, std::size_t n) { return std::string(f, ::strnlen(f, n)); }

}  // namespace

// All tests share one program and one main window, and the global records keep what the test
// before left in them. A test that depends on the records therefore sets them up first. A failing
// QVERIFY or QCOMPARE inside a helper returns only from that helper; the test goes on, but is
// counted as failed.
class TestProfiles : public QObject, protected guitest::ProgramFormsTest {
    Q_OBJECT

private:


    // Picks a list entry as a user does. setCurrentIndex alone does not emit textActivated, which
    // Qt reserves for user action, so the signal is emitted by hand for the slots connected to it.
    // A text missing from the list gives -1 and fails with the name of the box.
    void Choose(QComboBox* box, const QString& text) {
        const int i = box->findText(text);
        QVERIFY2(i >= 0, qPrintable(box->objectName() + ": no entry " + text));
        box->setCurrentIndex(i);
        emit box->textActivated(box->itemText(i));
    }

    // The first area of the list that is not the given one.
    QString OtherArea(const QString& area) {
        for (int i = 0; i < qv()->ComboArea2->count(); ++i)
            if (qv()->ComboArea2->itemText(i) != area) return qv()->ComboArea2->itemText(i);
        // Empty when the list has no second area; ChangeEverything checks for that before it uses
        // the result.
        return {};
    }

    // A full setting "A": German systems on both sides, points in every form, own point files, a
    // geoid model with a height shift, a user set with both switches on.
    void SetUpSettingA(bool userSet) {
        Choose(qv()->ComboArea1, "Germany");
        Choose(qv()->ComboGeoDatum1, "DHDN (Bessel 1841)");
        Choose(qv()->ComboProjection1, "GK Zone 3 (CM 9E)");
        Choose(qv()->ComboArea2, "Germany");
        Choose(qv()->ComboGeoDatum2, "ETRS89 (GRS 80)");
        Choose(qv()->ComboProjection2, "UTM Zone 32N");
        // Record texts are Windows-1252: "\xFC" is the u-umlaut the window shows.
        SetPoint(&StartSystem.GKPoint, "Kirchturm S\xFC" "d", 3512345.6789, 5723456.7891, 123.4567);
        // The literal is split before the "d" because a hex escape takes every hex digit that
        // follows: "\xFCd" would be read as one number too large for a char.
        SetPoint(&StartSystem.GeoPoint, "Kirchturm S\xFC" "d", 51.6543210987, 9.1234567891, 123.4567);
        SetPoint(&StartSystem.XYZPoint, "Kirchturm S\xFC" "d", 3929000.1234, 631000.5678, 4979000.9012);
        SetPoint(&TargetSystem.UTMPoint, "Ziel 7", 512345.1234, 5723000.4321, 80.125);
        // The two files differ in line ends and in length, two lines against one, so a mix-up of
        // the sides shows in the displayed counts.
        WriteText(Path("a.ein"), "P1 1 2 3\r\nP2 4 5 6\r\n");
        WriteText(Path("a.aus"), "Q1 1 2 3\n");
        CopyField(StartSystem.PointFile, Path("a.ein").c_str());
        CopyField(TargetSystem.PointFile, Path("a.aus").c_str());
        StartSystem.PointCount = 2;  // the files' lines
        TargetSystem.PointCount = 1;
        StartSystem.GKFormat = 2;
        TargetSystem.UTMOrder = 1;
        CopyField(StartSystem.Set7P.name, "Landesnetz 2026");
        StartSystem.Set7P.X0 = 582.123;
        StartSystem.Set7P.ez = -2.345678;
        StartSystem.Set7P.m = 9.876543;
        CurrentGeoid.model = 3;
        // Shown in the window with three decimals, as " =  1.250 m", which the test of the geoid
        // codes checks after a load.
        CurrentGeoid.setHeightShift(1.25);
        CurrentGeoid.geoidHeightLabels = 0;
        CopyField(CurrentGeoid.databasePath, "/daten/geoid.dat");
        // Both switches are set explicitly in either case, since the window still has the state
        // the previous test or data row left.
        qv()->CheckBoxUser7Para->setChecked(userSet);
        qv()->CheckBoxInversePara->setChecked(userSet);
    }

    // Everything different from setting "A".
    void ChangeEverything() {
        // Must differ from the area of setting A, otherwise choosing it would leave the systems as
        // they were.
        const QString other = OtherArea("Germany");
        QVERIFY(!other.isEmpty());
        Choose(qv()->ComboArea2, other);
        Choose(qv()->ComboArea1, other);
        SetPoint(&StartSystem.GKPoint, "anders", 1.0, 2.0, 3.0);
        SetPoint(&TargetSystem.UTMPoint, "anders", 4.0, 5.0, 6.0);
        WriteText(Path("b.ein"), "X 1 2 3\n");
        CopyField(StartSystem.PointFile, Path("b.ein").c_str());
        CopyField(TargetSystem.PointFile, Path("b.ein").c_str());
        StartSystem.GKFormat = 0;
        TargetSystem.UTMOrder = 0;
        CopyField(StartSystem.Set7P.name, "Null");
        StartSystem.Set7P.X0 = 0.0;
        CurrentGeoid.model = 0;
        CurrentGeoid.setHeightShift(0.0);
        CurrentGeoid.geoidHeightLabels = 1;
        // Inverted and not set to a fixed value, so that it differs from the saved state for both
        // values of userSet. The inverse switch goes to off, which is a change only if the setting
        // was made with userSet true.
        qv()->CheckBoxUser7Para->setChecked(!qv()->CheckBoxUser7Para->isChecked());
        qv()->CheckBoxInversePara->setChecked(false);
    }

    // Saves through the menu item and expects success. The boxes are announced before the trigger
    // because the double answers them while the menu action is still running. Tests in which the
    // save is cancelled or fails announce their own boxes instead.
    void SaveProfile(const std::string& path) {
        svc().fileDialogs.ExpectSave(path);
        // an existing file is replaced after its question, answered Yes
        if (QFile::exists(QString::fromStdString(path)))
            svc().messages.Expect(platform::IDYES, platform::Tr("Sicherheitsabfrage", "Confirmation"), path);
        // The expected text is a fragment of the box text, and Tr picks the German or English one
        // by the language set at the time of the call, so the helper works in both languages.
        svc().messages.Expect(platform::IDOK, "Info", platform::Tr("Profile gespeichert.", "Profile stored"));
        qv()->Profilspeichern->trigger();
        QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Information);
    }

    // The counterpart for loading, for a profile that is accepted and whose point files can be
    // read. An unreadable point file brings one more box, which this helper does not announce.
    void LoadProfile(const std::string& path) {
        svc().fileDialogs.ExpectOpen(path);
        svc().messages.Expect(platform::IDOK, "Info", platform::Tr("Profile geladen", "Profile loaded"));
        qv()->Profilladen->trigger();
        QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Information);
    }

    // What a refused or failed load must leave as it is.
    struct Snapshot {
        Bytes systems, geoid;
        // The members are filled by position, inverse before user, in Take and in the test of
        // longer files. Swapping the two would still compile and compare the wrong switches.
        bool inverse, user;
    };
    Snapshot Take() {
        return {SystemsBytes(), GeoidBytes(), qv()->CheckBoxInversePara->isChecked(),
                qv()->CheckBoxUser7Para->isChecked()};
    }
    // Compares the present state with a snapshot. It serves refused loads, where nothing may
    // change, and also successful ones, where the snapshot is the setting that was saved.
    void ExpectUnchanged(const Snapshot& s) {
        QVERIFY(SystemsBytes() == s.systems);
        QVERIFY(GeoidBytes() == s.geoid);
        QCOMPARE(qv()->CheckBoxInversePara->isChecked(), s.inverse);
        QCOMPARE(qv()->CheckBoxUser7Para->isChecked(), s.user);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // The program directory is set before CreateProgram so that the program starts in the
        // temporary directory of this run.
        QVERIFY(guitest::UseProgramDir(dir_.path()));
        CreateProgram();
        CompleteMainForm(*qv());
        qv()->show();
        QVERIFY(QTest::qWaitForWindowExposed(qv()));
        // Drops the boxes recorded during the start, so that they are not counted in the first
        // test.
        svc().messages.Clear();
    }

    void cleanupTestCase() { EndProgram(); }

    // Runs before each test and each data row. It undoes the English setting some tests leave
    // behind and empties the recorded boxes and requests, so that Shown()[0], back() and the size
    // checks refer to the current test only.
    void init() {
        qv()->LangGermanClick();
        svc().messages.Clear();
        svc().fileDialogs.saveRequests.clear();
        svc().fileDialogs.openRequests.clear();
    }

    void cleanup() { guitest::ExpectNoUnexpected(svc()); }

    // ---- save and load -----------------------------------------------------------------------------

    void saveWritesTheWholeSettingInItsLayout() {
        // With true both switches are on, which gives the last eight bytes of the file a value
        // other than zero to check.
        SetUpSettingA(true);
        const std::string file = Path("job.prf");
        SaveProfile(file);

        const platform::FileDialogRequest& r = svc().fileDialogs.saveRequests.back();
        QCOMPARE(QString::fromStdString(r.title), QString("Profil speichern unter ..."));
        // The dialog is opened with a title only: no suggested name, filter, extension or folder.
        QVERIFY(r.fileName.empty() && r.filter.empty() && r.defaultExt.empty() && r.initialDir.empty());

        const Bytes bytes = ReadAll(file);
        // 19 bytes of magic, 3296 for the two side records (2 x 1648), 476 for the geoid record
        // and 8 for the switches make 3799.
        QCOMPARE(bytes.size(), std::size_t(3799));
        // The magic is stored without a terminating zero; the first side record follows directly
        // at byte 19.
        QCOMPARE(std::string(bytes.begin(), bytes.begin() + 19), std::string("ID_BRELMOND_PROFILE"));
        QVERIFY(Bytes(bytes.begin() + 19, bytes.begin() + 3315) == SystemsBytes());
        QVERIFY(Bytes(bytes.begin() + 3315, bytes.begin() + 3791) == GeoidBytes());
        // Each switch is a 4-byte integer with its low byte first, 1 for on.
        const Bytes switches = {1, 0, 0, 0, 1, 0, 0, 0};
        QVERIFY(Bytes(bytes.begin() + 3791, bytes.end()) == switches);
    }

    void loadRestoresEverythingByteForByte_data() {
        QTest::addColumn<bool>("userSet");
        QTest::newRow("user set and inverse on") << true;
        QTest::newRow("automatic set") << false;
    }
    void loadRestoresEverythingByteForByte() {
        QFETCH(bool, userSet);
        SetUpSettingA(userSet);
        // Taken before the save, so the final comparison also covers the save itself: it may not
        // alter the records.
        const Snapshot saved = Take();
        const std::string file = Path("roundtrip.prf");
        SaveProfile(file);

        ChangeEverything();
        // Makes sure the setting really differs before the load. Without these checks a load that
        // does nothing could pass the comparison below.
        QVERIFY(SystemsBytes() != saved.systems);
        QVERIFY(GeoidBytes() != saved.geoid);
        QVERIFY(qv()->CheckBoxUser7Para->isChecked() != saved.user);

        LoadProfile(file);
        const platform::FileDialogRequest& r = svc().fileDialogs.openRequests.back();
        QCOMPARE(QString::fromStdString(r.title), QString("Profil laden..."));
        QVERIFY(r.fileName.empty() && r.filter.empty() && r.defaultExt.empty() && r.initialDir.empty());

        // The automatic set recomputed after the load is the one saved: the systems are the same.
        ExpectUnchanged(saved);
        // The parameter button and the inverse switch can be used only with the user set on, so a
        // load has to bring their enabled state along with the check marks.
        QCOMPARE(qv()->BtnTrafoPara2->isEnabled(), userSet);
        QCOMPARE(qv()->CheckBoxInversePara->isEnabled(), userSet);

        // The window shows the loaded records.
        QCOMPARE(qv()->ComboArea1->currentText(), QString("Germany"));
        QCOMPARE(qv()->ComboGeoDatum2->currentText(), QString("ETRS89 (GRS 80)"));
        QCOMPARE(qv()->ComboProjection2->currentText(), QString("UTM Zone 32N"));
        QCOMPARE(qv()->EditName1GK->text(), QString("Kirchturm Süd"));
        // Trimmed because only the number matters here, not the blanks the field may have around
        // it.
        QCOMPARE(qv()->EditRechts1GK->text().trimmed(), QString("3512345.6789"));
        QCOMPARE(qv()->EditName2UTM->text(), QString("Ziel 7"));
        QCOMPARE(qv()->Memo1DateiName->toPlainText().toStdString(), Path("a.ein"));
        QCOMPARE(qv()->Memo2DateiName->toPlainText().toStdString(), Path("a.aus"));
        // Matches both the counts stored in the profile and the lines in the files, 2 and 1.
        // countGoesOnFromTheLoadedFiles covers the case where they differ.
        QCOMPARE(qv()->Edit1AnzData->text().trimmed(), QString("2"));
        QCOMPARE(qv()->Edit2AnzData->text().trimmed(), QString("1"));
        if (userSet) QCOMPARE(qv()->EditNamePara->text(), QString("Landesnetz 2026"));
    }

    void englishTitlesAndMessages() {
        qv()->LangEnglischClick();
        SetUpSettingA(false);
        const std::string file = Path("english.prf");
        SaveProfile(file);
        QCOMPARE(QString::fromStdString(svc().fileDialogs.saveRequests.back().title), QString("Save profile in ..."));
        LoadProfile(file);
        QCOMPARE(QString::fromStdString(svc().fileDialogs.openRequests.back().title), QString("Load profile..."));

        // Has the exact length of a profile, so it is the content and not the size that leads to
        // the refusal.
        WriteAll(Path("english-bad.prf"), Bytes(3799, 'x'));
        svc().fileDialogs.ExpectOpen(Path("english-bad.prf"));
        svc().messages.Expect(platform::IDOK, "Info", "Wrong file format.");
        qv()->Profilladen->trigger();
    }

    // ---- damaged and foreign files -------------------------------------------------------------------

    void damagedFileIsRefusedAndNothingChanges_data() {
        QTest::addColumn<QString>("damage");
        for (const char* d : {"empty", "magic only", "one byte short", "garbage", "foreign magic",
                              "start point file unterminated", "target latitude NaN", "start ellipsoid axis zero",
                              "data format out of range"})
            QTest::newRow(d) << QString(d);
    }
    // Starts from a valid profile and spoils one thing per row, so that each row is refused for
    // its own reason. A row name without a branch below would leave the file valid, and the test
    // would fail because the load succeeds.
    void damagedFileIsRefusedAndNothingChanges() {
        QFETCH(QString, damage);
        SetUpSettingA(true);
        const std::string good = Path("good.prf");
        SaveProfile(good);
        Bytes b = ReadAll(good);
        // Guards the fixed offsets below: with a shorter file they would write past the end of the
        // vector.
        QCOMPARE(b.size(), kProfileFileSize);

        // Copied bytewise since the offsets are not aligned: the axis, for instance, lies at 19 +
        // 16 = 35.
        auto putDouble = [&b](std::size_t at, double v) { std::memcpy(&b[at], &v, sizeof v); };
        auto putInt = [&b](std::size_t at, int32_t v) { std::memcpy(&b[at], &v, sizeof v); };
        // The second side record starts at 19 + 1648 = 1667 and ends at 3315, where the geoid
        // record begins.
        const std::size_t start = 19, target = 19 + 1648;
        // Examples of the offsets: the start side's point file takes the 256 bytes from 19 + 768 =
        // 787 to 1042 and is filled without a zero, and the target's data format is the integer
        // directly behind its own point file, at 1667 + 768 + 256 = 2691. The garbage row keeps
        // the full length, but its first byte is 11 and not the "I" of the magic.
        if (damage == "empty") b.clear();
        else if (damage == "magic only") b.resize(19);
        else if (damage == "one byte short") b.pop_back();
        else if (damage == "garbage") for (std::size_t i = 0; i < b.size(); ++i) b[i] = uint8_t(i * 37 + 11);
        else if (damage == "foreign magic") b[11] = 'p';
        else if (damage == "start point file unterminated") std::memset(&b[start + 768], 'A', 256);
        else if (damage == "target latitude NaN") putDouble(target + 364 + 100, std::numeric_limits<double>::quiet_NaN());
        else if (damage == "start ellipsoid axis zero") putDouble(start + 16, 0.0);
        else if (damage == "data format out of range") putInt(target + 1024, 7);
        const std::string bad = Path("bad.prf");
        WriteAll(bad, b);

        // Most of the spoiled files still hold nearly all of setting A. With other records in
        // memory, a load that copies a part before it refuses the file would be noticed.
        ChangeEverything();
        // Typed into the window only; the record says "anders". A redisplay would therefore
        // replace this text, which is how the last check detects one.
        qv()->EditName1GK->setText("unverändert");
        const Snapshot before = Take();

        svc().fileDialogs.ExpectOpen(bad);
        svc().messages.Expect(platform::IDOK, "Info", "Falsches Dateiformat.");
        qv()->Profilladen->trigger();
        // A refusal has the caption "Info" like a success, so the icon is checked as well.
        QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Error);
        ExpectUnchanged(before);
        // Nothing is redisplayed after a refused file.
        QCOMPARE(qv()->EditName1GK->text(), QString("unverändert"));
    }

    // Regression: a profile with bytes behind its 3799 (a line end another tool appended) and one whose
    // geoid model code has no row in the catalogue were refused with "Falsches Dateiformat.". The
    // bytes behind the profile are not read; the geoid record is taken as stored.
    void longerFileOrUnlistedGeoidCodeIsLoaded_data() {
        QTest::addColumn<QByteArray>("appended");
        QTest::addColumn<int>("geoidCode");
        QTest::newRow("line end appended") << QByteArray("\r\n") << 3;
        QTest::newRow("one zero byte more") << QByteArray(1, '\0') << 3;
        // This row doubles the file to 7598 bytes, with nothing usable in the second half.
        QTest::newRow("a second profile behind it") << QByteArray(3799, 'x') << 3;
        QTest::newRow("geoid code 999") << QByteArray() << 999;
        QTest::newRow("geoid code -1") << QByteArray() << -1;
    }
    void longerFileOrUnlistedGeoidCodeIsLoaded() {
        QFETCH(QByteArray, appended);
        QFETCH(int, geoidCode);
        SetUpSettingA(true);
        const std::string file = Path("longer.prf");
        SaveProfile(file);
        Bytes b = ReadAll(file);
        // The model code is the first integer of the geoid record, at 19 + 3296 = 3315. The rows
        // with code 3 write back the value already there.
        std::memcpy(&b[3315], &geoidCode, sizeof geoidCode);
        // Taken from the file bytes and not from memory, because the patched code exists only in
        // the file. The two true values are the switches of SetUpSettingA(true).
        const Snapshot expected{Bytes(b.begin() + 19, b.begin() + 3315), Bytes(b.begin() + 3315, b.begin() + 3791),
                                true, true};
        b.insert(b.end(), appended.begin(), appended.end());
        WriteAll(file, b);

        ChangeEverything();
        LoadProfile(file);
        ExpectUnchanged(expected);
        QCOMPARE(CurrentGeoid.model, geoidCode);
        // The path stored beside the code must survive even if the code is not in the catalogue.
        QCOMPARE(Field(CurrentGeoid.databasePath, sizeof CurrentGeoid.databasePath), std::string("/daten/geoid.dat"));
        QCOMPARE(qv()->GeoidOffset->text(), QString(" =  1.250 m"));
        QCOMPARE(qv()->EditName1GK->text(), QString("Kirchturm Süd"));
    }

    void fileThatCannotBeOpenedChangesNothing() {
        SetUpSettingA(true);
        const Snapshot before = Take();
        // The folder does not exist, so opening fails and the user gets two boxes: first the one
        // offering a retry, then, after Cancel, the final report.
        const std::string missing = Path("nowhere/missing.prf");
        svc().fileDialogs.ExpectOpen(missing);
        svc().messages.Expect(platform::IDCANCEL, "Fehler", missing);  // the retry box: Cancel
        svc().messages.Expect(platform::IDOK, "Info", "Datei '" + missing + "' kann nicht geöffnet werden.");
        qv()->Profilladen->trigger();
        QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Error);
        ExpectUnchanged(before);
    }

    // ---- cancelled dialogs ---------------------------------------------------------------------------

    void cancelledSaveWritesNothing() {
        // Counts the files before and after, so a file created under any name in this directory
        // would show.
        const int before = QDir(dir_.path()).entryList(QDir::Files).size();
        // An empty optional stands for a dialog the user cancels.
        svc().fileDialogs.ExpectSave(std::nullopt);
        qv()->Profilspeichern->trigger();
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files).size(), before);
        QVERIFY(svc().messages.Shown().empty());
    }

    // Regression: saving onto an existing file replaced it without a question. Now a box asks
    // first; No shows the dialog again (here cancelled) and the file stays as it was; Yes replaces it.
    void savingOntoAnExistingFileAsksFirst() {
        const std::string path = Path("existing.prf");
        const Bytes earlier = {'k', 'e', 'e', 'p', '\n'};
        WriteAll(path, earlier);
        const std::string question =
            platform::Tr("\nbesteht bereits. Soll sie ersetzt werden?", "\nalready exists. Do you want to replace it?");
        // The two answers are used in order: the existing file first, then, when No brings the
        // dialog back, a cancel. That makes two save requests but only one box.
        svc().fileDialogs.ExpectSave(path);
        svc().messages.Expect(platform::IDNO, platform::Tr("Sicherheitsabfrage", "Confirmation"), path + question);
        svc().fileDialogs.ExpectSave(std::nullopt);
        qv()->Profilspeichern->trigger();
        QCOMPARE(ReadAll(path), earlier);
        QCOMPARE(svc().fileDialogs.saveRequests.size(), std::size_t(2));
        QCOMPARE(svc().messages.Shown().size(), std::size_t(1));
        QCOMPARE(svc().messages.Shown()[0].icon, platform::Icon::Question);

        // The file exists, so this helper announces the question with Yes. Its two boxes, the
        // question and the success message, follow the one already recorded: three in all, with
        // the second question at index 1.
        SaveProfile(path);
        QCOMPARE(ReadAll(path).size(), std::size_t(3799));
        QCOMPARE(svc().messages.Shown().size(), std::size_t(3));
        QVERIFY(svc().messages.Shown()[1].text.find(question) != std::string::npos);
    }

    void cancelledLoadShowsTheCurrentRecords() {
        SetUpSettingA(true);
        const Snapshot before = Take();
        // Changes only the text in the window. After the cancel the window must show the name from
        // the record again, while the record itself stays as it was.
        qv()->EditName1GK->setText("getippt");
        svc().fileDialogs.ExpectOpen(std::nullopt);
        qv()->Profilladen->trigger();
        QVERIFY(svc().messages.Shown().empty());
        ExpectUnchanged(before);
        QCOMPARE(qv()->EditName1GK->text(), QString("Kirchturm Süd"));
    }

    // ---- point files of a profile --------------------------------------------------------------------

    void unreadablePointFileGivesWayToTheDefaultFile() {
        SetUpSettingA(true);
        // This file is never written, so the profile is valid but the point file it names cannot
        // be read.
        CopyField(StartSystem.PointFile, Path("gone.ein").c_str());
        const std::string file = Path("gone.prf");
        SaveProfile(file);
        ChangeEverything();

        // Not done by LoadProfile, since a box for the line count comes on top of the success
        // message.
        svc().fileDialogs.ExpectOpen(file);
        svc().messages.Expect(platform::IDOK, "Info", "Profile geladen");
        svc().messages.Expect(platform::IDCANCEL, "Fehler", Path("gone.ein"));  // the line count's retry box
        qv()->Profilladen->trigger();

        const std::string fallback = platform::JoinPath(platform::DataDir, "NoName.ein");
        QCOMPARE(Field(StartSystem.PointFile, sizeof StartSystem.PointFile), fallback);
        QCOMPARE(qv()->Memo1DateiName->toPlainText().toStdString(), fallback);
        // The default file must exist on disk after the load, not merely be named in the record.
        QVERIFY(QFile::exists(QString::fromStdString(fallback)));
        // Only the side with the unreadable file is changed; the other keeps its own.
        QCOMPARE(Field(TargetSystem.PointFile, sizeof TargetSystem.PointFile), Path("a.aus"));
    }

    // Regression: a loaded profile showed its files' line counts but went on counting from the
    // number stored with it, when the files were shorter: the next saved point showed a count one
    // above that old number (and a print of the file stopped there). The count goes on from the file.
    void countGoesOnFromTheLoadedFiles() {
        SetUpSettingA(false);
        const std::string file = Path("count.prf");
        SaveProfile(file);
        // Lengthens the files after the profile has stored the counts 2 and 1. After the load the
        // window must show 5 and 3, the lines now on disk.
        WriteText(Path("a.ein"), "P1 1 2 3\r\nP2 4 5 6\r\nP3 7 8 9\r\nP4 1 2 3\r\nP5 4 5 6\r\n");
        WriteText(Path("a.aus"), "Q1 1 2 3\nQ2 4 5 6\nQ3 7 8 9\n");
        LoadProfile(file);
        QCOMPARE(qv()->Edit1AnzData->text().trimmed(), QString("5"));
        QCOMPARE(qv()->Edit2AnzData->text().trimmed(), QString("3"));

        // Enters a new point on the start side, transforms it and saves it. The save adds one line
        // to each file, so the counts go from 5 to 6 and from 3 to 4; counting on from the stored
        // numbers would give 3 and 2.
        qv()->RdBtn1GK->click();
        qv()->RdBtn2GK->click();
        qv()->ButtonNeu1GK->click();
        guitest::Type(qv()->EditRechts1GK, "3512345.678");
        guitest::Type(qv()->EditHoch1GK, "5312345.678");
        guitest::Type(qv()->EditHoehe1GK, "321.5");
        svc().messages.Expect(platform::IDOK, "Info", "EGG97");  // the profile's geoid model has no file here
        qv()->SpdBtn1To2->click();
        qv()->SpdBtnSave->click();
        QCOMPARE(guitest::Lines(guitest::ReadAll(Path("a.ein"))).size(), std::size_t(6));
        QCOMPARE(qv()->Edit1AnzData->text().trimmed(), QString("6"));
        QCOMPARE(qv()->Edit2AnzData->text().trimmed(), QString("4"));
    }

    // ---- flags ---------------------------------------------------------------------------------------

    void flagsFollowTheLoadedSystems() {
        SetUpSettingA(true);
        QDir().mkpath(QString::fromStdString(platform::JoinPath(platform::ProgramDir, "Flags")));
        // The picture is made here so that the test does not depend on flag files being installed.
        QImage picture(16, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(QString::fromStdString(platform::JoinPath(platform::ProgramDir, "Flags\\pf.bmp")), "BMP"));
        CopyField(StartSystem.Crs.flag, "pf.bmp");
        CopyField(TargetSystem.Crs.flag, "nix.bmp");  // no such picture
        const std::string file = Path("flags.prf");
        SaveProfile(file);

        // Both are set to the opposite of what is expected, so it must be the load that changes
        // them.
        qv()->FlagStart->setVisible(false);
        qv()->FlagTarget->setVisible(true);
        LoadProfile(file);
        // isVisibleTo asks whether the label would be shown within the window, whatever the state
        // of the window itself on the screen.
        QVERIFY(qv()->FlagStart->isVisibleTo(qv()));
        QVERIFY(!qv()->FlagTarget->isVisibleTo(qv()));

        // A row without a flag hides the picture.
        CopyField(StartSystem.Crs.flag, "");
        // The second save meets the file of the first, so SaveProfile also answers the question
        // about replacing it. The start flag is visible at this point, which makes its
        // disappearance the work of the load.
        SaveProfile(file);
        LoadProfile(file);
        QVERIFY(!qv()->FlagStart->isVisibleTo(qv()));
    }

    // ---- a profile that does not reach the disk ------------------------------------------------------

    void incompleteWriteIsNotReportedAsStored() {
        // Regression: a full disk used to be answered with "Profile gespeichert.".
        if (!QFile::exists("/dev/full")) QSKIP("no /dev/full on this machine");
        SetUpSettingA(true);
        // On Linux this device can be opened like a file, but writing to it fails with "no space
        // left", so the error appears only while the data is written out.
        svc().fileDialogs.ExpectSave(std::string("/dev/full"));
        svc().messages.Expect(platform::IDYES, "Sicherheitsabfrage", "/dev/full");  // it exists
        svc().messages.Expect(platform::IDOK, "Info", "nicht vollständig");
        qv()->Profilspeichern->trigger();
        // Exactly two boxes, the question and the error: a success message in addition would be a
        // third.
        QCOMPARE(svc().messages.Shown().size(), std::size_t(2));
        QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Error);
    }

    // Regression: a profile was overwritten in place, so a full disk, a failed sync or a kill while
    // it was written left a file of 0 bytes in place of the old profile.
    void failedOverwriteKeepsTheOldProfile() {
        SetUpSettingA(true);
        const std::string path = Path("kept.prf");
        SaveProfile(path);
        const Bytes before = ReadAll(path);
        QCOMPARE(before.size(), kProfileFileSize);
        // Makes the new content differ from the stored one. Otherwise a profile that was
        // overwritten after all would look the same as one that was kept.
        qv()->CheckBoxInversePara->setChecked(!qv()->CheckBoxInversePara->isChecked());
        // Lets each step of the save fail in turn: writing the data, forcing it to disk and
        // putting it in the place of the old file.
        for (const char* call : {"write", "fsync", "rename"}) {
            // Declared inside the loop so that each pass has a fault of its own, for its own call.
            const faulttest::InjectedFault fault("kept.prf", call, ENOSPC);
            svc().fileDialogs.ExpectSave(path);
            svc().messages.Expect(platform::IDYES, "Sicherheitsabfrage", "besteht bereits");
            svc().messages.Expect(platform::IDOK, "Info", "nicht vollständig");
            qv()->Profilspeichern->trigger();
            QCOMPARE(svc().messages.Shown().back().icon, platform::Icon::Error);
            QVERIFY2(ReadAll(path) == before, call);
            // The pattern and the Hidden flag also find a temporary file with a related name,
            // including one that starts with a dot. After a failed save only the profile itself
            // may be left.
            QCOMPARE(QDir(QString::fromStdString(Path(""))).entryList({"*kept*"}, QDir::Files | QDir::Hidden),
                     QStringList{"kept.prf"});
        }
    }

    void fileThatCannotBeCreatedIsReported() {
        // Needs no setting of its own: the folder is missing, so the save ends before the content
        // matters, and the result is the retry box, answered with Cancel, and then the report.
        const std::string path = Path("nowhere/new.prf");
        svc().fileDialogs.ExpectSave(path);
        svc().messages.Expect(platform::IDCANCEL, "Fehler", path);
        svc().messages.Expect(platform::IDOK, "Info", "Datei '" + path + "' kann nicht angelegt werden.");
        qv()->Profilspeichern->trigger();
        QVERIFY(!QFile::exists(QString::fromStdString(path)));
    }
};

QTEST_MAIN(TestProfiles)
#include "test_profiles.moc"
