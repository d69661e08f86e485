// The main window driven headless: start-up with an empty and with a filled settings store, the
// reading order of the stored values, malformed stored records, RESET, the exit paths, the data
// folder's fallback, the language switch and its text tables, the result display and the small forms.
// Message boxes are answered through the scripted platform doubles; the two modal forms (exit
// question, about box) are answered by clicking their buttons once they are up.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <unistd.h>

#include "app/display.h"
#include "app/forms/geoid_model.h"
#include "app/forms/small_forms.h"
#include "app/forms/tqv.h"
#include "app/forms/trafo_para.h"
#include "app/globals.h"
#include "app/language.h"
#include "app/program.h"
#include "app/reset.h"
#include "app/settings.h"
#include "app/text_editor.h"
#include "app/texts/text_table.h"
#include "platform/paths.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "gui_support.h"

using guitest::ChooseSystem;
using guitest::Field;
using platform::testing::TestServices;

namespace {

// A scratch program directory (with an empty user-systems file, so the start-up reports nothing),
// made current as the program expects at start.
struct ProgramFolder {
    QTemporaryDir dir;
    ProgramFolder() { guitest::WriteNoUserSystems(dir.path()); }
    std::string path() const { return dir.path().toStdString(); }
    std::string file(const char* rel) const { return platform::JoinPath(path(), rel); }
};

// Starts the program's forms in the folder: the main form's creation is the normal start.
std::unique_ptr<TQV> Start(const ProgramFolder& folder) {
    if (::chdir(folder.path().c_str()) != 0) return nullptr;
    std::unique_ptr<TQV> qv(CreateProgramForms());
    CompleteMainForm(*qv);
    return qv;
}

// Clicks a button of the next modal form once it is shown.
void ClickInNextModal(const char* buttonName) {
    const std::string name = buttonName;
    QTimer::singleShot(0, [name] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (auto* b = modal->findChild<QPushButton*>(QString::fromStdString(name))) b->click();
    });
}

// Closes the next modal form by its window button.
void CloseNextModal() {
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
}

std::string Text(QLineEdit* e) { return e->text().toStdString(); }
std::string Text(QLabel* l) { return l->text().toStdString(); }

// A stored pair as a normal run leaves it: defaults with a chosen point and formats.
SystemPair StoredPair() {
    SystemPair p{};
    for (int i = 0; i < 2; ++i) {
        SystemState& s = p.side[i];
        s.Ellipsoid = {6378137.0, 6356752.314245, (6378137.0 - 6356752.314245) / 6378137.0, "WGS84"};
        CopyField(s.GKPoint.name, "P1");
        s.GKPoint.x = 3500123.25;
        s.GKPoint.y = 5800456.5;
        s.GKPoint.z = 101.0;
        CopyField(s.GeoPoint.name, "P1");
        s.GeoPoint.x = 52.5;
        s.GeoPoint.y = 13.25;
        CopyField(s.XYZPoint.name, "P1");
        CopyField(s.UTMPoint.name, "P1");
        s.UtmMeridianPreset = -1;
        s.UtmFalseEasting = 500000.0;
        CopyField(s.PointFile, "/elsewhere/points.ein");
        s.GKFormat = 1;
        s.GeoFormat = 2;
        s.UTMFormat = 0;
        s.XYZFormat = 0;
        s.GKOrder = 1;
        CopyField(s.Set7P.name, "Stored set");
        s.Set7P.X0 = 598.1;
        CopyField(s.Crs.area, "Deutschland");
        CopyField(s.Crs.datum, "DHDN (Bessel 1841)");
        CopyField(s.Crs.projection, "Gauss-Krueger 3");
        s.Crs.a = 6377397.155;
        s.Crs.b = 6356078.963;
        s.Crs.i0 = 3;
        s.Crs.epsg = 31467;
    }
    return p;
}

GeoidSettings StoredGeoid() {
    GeoidSettings g{};
    g.model = 2;
    g.setHeightShift(0.25);
    g.geoidHeightLabels = 1;
    return g;
}

void StoreAll(platform::testing::MemoryRegistry& reg, const SystemPair& pair, const GeoidSettings& g) {
    reg.WriteBinary("Ini-Werte", &pair, sizeof pair);
    reg.WriteBinary("Geoid-Werte", &g, sizeof g);
    reg.WriteInteger("Language", 0);
    reg.WriteInteger("LogfileOnOff", 0);
    reg.WriteInteger("Inverse7P", 1);
    reg.WriteInteger("User7P", 1);
    reg.WriteInteger("Fenster\\Main\\Top", 14);  // inside the 800 x 600 test screen
    reg.WriteInteger("Fenster\\Main\\Left", 12);
}

// Every text a table row writes, read back from its control: caption, or tool tip and status text.
std::map<std::string, std::string> ReadTexts(QObject* root, std::span<const texts::TextRow> rows) {
    std::map<std::string, std::string> out;
    for (const texts::TextRow& row : rows) {
        QObject* t = texts::FindTextTarget(root, row.object);
        std::string v;
        if (row.prop == texts::Prop::Caption) {
            if (auto* l = qobject_cast<QLabel*>(t)) v = l->text().toStdString();
            else if (auto* b = qobject_cast<QAbstractButton*>(t)) v = b->text().toStdString();
            else if (auto* m = qobject_cast<QMenu*>(t)) v = m->title().toStdString();
            else if (auto* a = qobject_cast<QAction*>(t)) v = a->text().toStdString();
        } else if (row.prop == texts::Prop::Hint) {
            auto* w = qobject_cast<QWidget*>(t);
            v = w->toolTip().toStdString() + "|" + w->property("vornexHint").toString().toStdString();
        } else {
            v = static_cast<QWidget*>(t)->windowTitle().toStdString();
        }
        out[std::string(row.object) + (row.prop == texts::Prop::Hint ? "#hint" : "")] = v;
    }
    return out;
}

std::string Expected(const texts::TextRow& row, int language) {
    const char* t = language == 0 ? row.german : row.english;
    if (!t) t = row.german;
    if (row.prop != texts::Prop::Hint) return t;
    return texts::HintShort(t) + "|" + texts::HintLong(t);
}

struct FormTable {
    const char* name;
    std::function<QObject*()> root;
    std::span<const texts::TextRow> rows;
};

std::vector<FormTable> AllTables() {
    return {{"menu", [] { return static_cast<QObject*>(QV); }, texts::MainMenuTexts()},
            {"main form", [] { return static_cast<QObject*>(QV); }, texts::MainFormTexts()},
            {"about box", [] { return static_cast<QObject*>(QVAboutBox); }, texts::AboutBoxTexts()},
            {"progress", [] { return static_cast<QObject*>(FormProgress); }, texts::ProgressTexts()},
            {"exit question", [] { return static_cast<QObject*>(QVEnde); }, texts::EndeTexts()}};
}

// Notes the main window's status text at the moment each message box is shown, then lets the box
// go on to the scripted answers.
class StatusAtEachBox final : public platform::MessageBoxes {
public:
    explicit StatusAtEachBox(const TQV& qv) : qv_(qv), inner_(platform::Current().messages) {
        platform::Current().messages = this;
    }
    ~StatusAtEachBox() override { platform::Current().messages = inner_; }
    StatusAtEachBox(const StatusAtEachBox&) = delete;
    StatusAtEachBox& operator=(const StatusAtEachBox&) = delete;
    int Show(const std::string& caption, const std::string& text, platform::Icon icon,
             platform::Buttons buttons) override {
        statuses.push_back(qv_.StatusPanelText(0));
        return inner_->Show(caption, text, icon, buttons);
    }
    std::vector<std::string> statuses;

private:
    const TQV& qv_;
    platform::MessageBoxes* inner_;
};

}  // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { platform::UseCNumericLocale(); }
    void init();
    void firstStartGivesDefaultsAndWritesThemOnClose();
    void secondStartReadsTheStoredSettings();
    void settingsWrittenOnCloseAreReadAtTheNextStart();
    void dialogsNotShownKeepTheirPlaces();
    void missingValueEndsTheReading();
    void malformedStoredRecordIsNotTaken_data();
    void malformedStoredRecordIsNotTaken();
    void storedGeoidRecordIsTakenWhateverItsCode_data();
    void storedGeoidRecordIsTakenWhateverItsCode();
    void storedLanguageOtherThanZeroIsEnglish();
    void resetAnsweredNoChangesNothing();
    void resetAnsweredYesRestoresDefaultsKeepsLanguage();
    void menuExitAsksAndSavesOnYesOnly();
    void closingTheWindowSavesWithoutQuestion();
    void regularFileNamedDataGivesTheFallback();
    void languageSwitchRestoresEveryText();
    void qtDialogTextsFollowTheLanguage();
    void everyTextRowNamesAnExistingControl();
    void statusTextsFollowTheLanguage();
    void parameterDisplayFormats();
    void gridHidesTheParameterDisplay();
    void geoidNamesAndHeightCaptions();
    void languageSwitchRewritesComposedTexts();
    void longNamesShowTheirBeginning();
    void cutTextsShowWholeAsToolTips();
    void systemListsShowWholeNames();
    void coordinatesDmsAndEpsgDisplay();
    void dataFormatLabels_data();
    void dataFormatLabels();
    void lockAndUnlockOfStartInputs();
    void switchesSoundAutoSaveBars();
    void closingAViewUnchecksItsBox();
    void aboutBoxAndExitQuestionTexts();
    void windowHasTheDesignSizeAndNoClippedText();
    void swapAndCopyOfTheSides();
    void defaultPointFilesAreKeptAndCounted();
    void returnToManualInputAsksFirst();
    void textEditorCommandsStartTheEditor();
    void editorThatDoesNotStartClaimsNoLoading();
    void editorBoxNamesANonAsciiFileAsItIs();
    void userGaussKruegerSystemOfAnotherZoneWidthCannotBeChosen();

private:
    std::unique_ptr<TestServices> svc_;
};

void TestMainWindow::init() {
    svc_.reset();
    svc_ = std::make_unique<TestServices>();
    Systems = SystemPair{};
    CurrentGeoid = GeoidSettings{};
    LogfileActive = true;  // its value at program start
    platform::UiLanguage = 1;
}

void TestMainWindow::firstStartGivesDefaultsAndWritesThemOnClose() {
    ProgramFolder folder;
    auto qv = Start(folder);
    QVERIFY(qv);
    QCOMPARE(platform::UiLanguage, 1);
    QCOMPARE(qv->SpdBtn1To2->text(), QString("Transform   "));
    QCOMPARE(Text(qv->EditNamePara), std::string("Null-Parameter"));
    QCOMPARE(Text(qv->EditGridDatumshift), std::string("None"));
    QCOMPARE(Text(qv->EditNameGeoidmodell), std::string("No Geoidmodel"));
    QVERIFY(!qv->MenuAutoSave->isChecked());
    QVERIFY(!qv->MenuSound->isChecked());
    QVERIFY(qv->MenuManuelleEingabe->isChecked());
    QVERIFY(qv->PanelEdit1GK->isVisibleTo(qv.get()));
    QVERIFY(!qv->PanelEdit1UTM->isVisibleTo(qv.get()));
    QVERIFY(qv->PanelEdit2EllDMS->isVisibleTo(qv.get()));
    QVERIFY(!qv->PanelEdit2GK->isVisibleTo(qv.get()));
    QVERIFY(qv->RdBtn1GK->isChecked() && qv->RdBtn2EllDMS->isChecked());
    QVERIFY(!qv->CheckBoxInversePara->isEnabled() && !qv->CheckBoxInversePara->isChecked());
    QVERIFY(!qv->MenuKarte->isVisible());
    QVERIFY(!qv->ButtonGoogleEarthGK->isEnabled() && !qv->ButtonMapEllDez->isEnabled());
    QCOMPARE(qv->ActiveGrid, static_cast<CGridTrans*>(&qv->GridKeine));
    QCOMPARE(qv->StatusPanelText(0), std::string("Status: ok | program start"));
    QCOMPARE(HelpFile, std::string("BRELMONDE.hlp"));

    const std::string data = folder.file("DATA");
    QCOMPARE(std::string(platform::DataDir), data);
    QCOMPARE(std::string(StartSystem.PointFile), platform::JoinPath(data, "NoName.ein"));
    QCOMPARE(std::string(TargetSystem.PointFile), platform::JoinPath(data, "NoName.aus"));
    QVERIFY(std::filesystem::is_regular_file(StartSystem.PointFile));
    QVERIFY(std::filesystem::is_regular_file(TargetSystem.PointFile));
    QCOMPARE(qv->Memo1DateiName->toPlainText().toStdString(), std::string(StartSystem.PointFile));
    QCOMPARE(Text(qv->Edit1AnzData), std::string("    0"));
    // Defaults of the records: start and target differ only in the zone switch and the file.
    QCOMPARE(StartSystem.UtmZoneInEasting, uint8_t{1});
    QCOMPARE(TargetSystem.UtmZoneInEasting, uint8_t{0});
    QCOMPARE(double(StartSystem.XYZPoint.z), 6377397.1551);
    QCOMPARE(Text(qv->LabelSystem1GK).substr(0, 2), std::string("[]"));  // no system chosen yet: empty datum
    QCOMPARE(Text(qv->EditRechts1GK), std::string("  500000.0000"));

    qv->close();
    const auto& reg = svc_->registry;
    QCOMPARE(reg.binaries.at("Ini-Werte").size(), std::size_t{3296});
    QCOMPARE(reg.binaries.at("Geoid-Werte").size(), std::size_t{476});
    QCOMPARE(reg.integers.at("Language"), 1);
    QCOMPARE(reg.integers.at("Inverse7P"), 0);
    QCOMPARE(reg.integers.at("User7P"), 0);
    QCOMPARE(reg.integers.at("LogfileOnOff"), 1);
    QVERIFY(qv->Logfileon->isChecked());
    for (const char* name : {"Fenster\\Main\\Top", "Fenster\\Main\\Left", "Fenster\\View1\\Top", "Fenster\\View1\\Left",
                             "Fenster\\View1\\Height", "Fenster\\View1\\Width", "Fenster\\View2\\Top",
                             "Fenster\\View2\\Left", "Fenster\\View2\\Height", "Fenster\\View2\\Width"})
        QVERIFY2(reg.integers.count(name) == 1, name);
    QCOMPARE(std::memcmp(reg.binaries.at("Ini-Werte").data(), &Systems, 3296), 0);
    guitest::ExpectNoUnexpected(*svc_);
}

void TestMainWindow::secondStartReadsTheStoredSettings() {
    ProgramFolder folder;
    const SystemPair pair = StoredPair();
    StoreAll(svc_->registry, pair, StoredGeoid());
    svc_->registry.WriteInteger("Fenster\\View1\\Top", 11);
    svc_->registry.WriteInteger("Fenster\\View1\\Left", 12);
    svc_->registry.WriteInteger("Fenster\\View1\\Height", 300);
    svc_->registry.WriteInteger("Fenster\\View1\\Width", 400);
    auto qv = Start(folder);
    QVERIFY(qv);
    QCOMPARE(platform::UiLanguage, 0);
    QCOMPARE(qv->SpdBtn1To2->text(), QString("Transformiere   "));
    QCOMPARE(qv->StatusPanelText(0), std::string("Status: ok | Programmstart"));
    QVERIFY(!LogfileActive);
    QVERIFY(!qv->Logfileon->isChecked());
    QVERIFY(qv->CheckBoxUser7Para->isChecked());
    QVERIFY(qv->CheckBoxInversePara->isChecked() && qv->CheckBoxInversePara->isEnabled());
    QCOMPARE(qv->geometry().topLeft(), QPoint(12, 14));
    QCOMPARE(QVViewDatei1->geometry().size(), QSize(400, 300));
    QCOMPARE(QVViewDatei1->geometry().topLeft(), QPoint(12, 11));
    // The stored point and formats are in force; the parameter set and the point files are not.
    QCOMPARE(double(StartSystem.GKPoint.x), 3500123.25);
    QCOMPARE(StartSystem.GKFormat, 1);
    QCOMPARE(Text(qv->EditRechts1GK), std::string(" 3500123.2500"));
    QCOMPARE(Text(qv->EditNamePara), std::string("Null-Parameter"));
    QCOMPARE(std::string(StartSystem.Set7P.name), std::string("Null-Parameter"));
    QCOMPARE(std::string(TargetSystem.Set7P.name), std::string("Stored set"));
    QCOMPARE(std::string(StartSystem.PointFile), platform::JoinPath(folder.file("DATA"), "NoName.ein"));
    QCOMPARE(CurrentGeoid.model, 2);
    QCOMPARE(Text(qv->EditNameGeoidmodell), std::string("EGM96 (fehlt)"));  // no grid file in this folder
    QCOMPARE(Text(qv->GeoidOffset), std::string(" =  0.250 m"));
    QCOMPARE(HelpFile, std::string("BRELMOND.hlp"));
    guitest::ExpectNoUnexpected(*svc_);
}

void TestMainWindow::settingsWrittenOnCloseAreReadAtTheNextStart() {
    ProgramFolder folder;
    {
        auto qv = Start(folder);
        qv->show();
        qv->LangGermanClick();
        qv->CheckBoxUser7Para->setChecked(true);
        qv->CheckBoxInversePara->setChecked(true);
        qv->Logfileon->setChecked(false);
        LogfileActive = false;
        qv->setGeometry(QRect(QPoint(13, 4), qv->size()));
        StartSystem.GKPoint.x = 3456789.5;
        TargetSystem.GKFormat = 2;
        CurrentGeoid.model = 5;
        QVViewDatei2->setGeometry(70, 80, 300, 200);
        qv->close();
    }
    Systems = SystemPair{};
    CurrentGeoid = GeoidSettings{};
    LogfileActive = true;
    platform::UiLanguage = 1;
    auto qv = Start(folder);
    QCOMPARE(platform::UiLanguage, 0);
    QCOMPARE(double(StartSystem.GKPoint.x), 3456789.5);
    QCOMPARE(TargetSystem.GKFormat, 2);
    QCOMPARE(CurrentGeoid.model, 5);
    QCOMPARE(Text(qv->EditNameGeoidmodell), std::string("GCG05 (fehlt)"));  // no database file chosen
    QVERIFY(!LogfileActive && !qv->Logfileon->isChecked());
    QVERIFY(qv->CheckBoxUser7Para->isChecked() && qv->CheckBoxInversePara->isChecked());
    QCOMPARE(qv->geometry().topLeft(), QPoint(13, 4));
    QCOMPARE(QVViewDatei2->geometry().topLeft(), QPoint(70, 80));
    QCOMPARE(QVViewDatei2->size(), QSize(300, 200));
    guitest::ExpectNoUnexpected(*svc_);
}

// Regression: closing the program stored Top 0 / Left 0 for every dialog that was not opened in the
// run, so that each of them opened in the screen's top-left corner at the next start.
void TestMainWindow::dialogsNotShownKeepTheirPlaces() {
    ProgramFolder folder;
    auto& reg = svc_->registry;
    reg.WriteInteger("Fenster\\Geoidmodell\\Top", 300);
    reg.WriteInteger("Fenster\\Geoidmodell\\Left", 200);
    reg.WriteInteger("Fenster\\Ellipsoide\\Top", 90);
    reg.WriteInteger("Fenster\\Ellipsoide\\Left", 0);  // a stored place may well be 0
    auto qv = Start(folder);
    QVERIFY(qv);
    qv->show();
    qv->close();

    const struct {
        const char* key;
        std::optional<QPoint> place;  // Left, Top after the run; none: no value stored
    } cases[] = {
        {"Datenformat", std::nullopt},
        {"EllPara", std::nullopt},
        {"GKPara", std::nullopt},
        {"View1", QPoint(60, 120)},  // the views' designed places
        {"View2", QPoint(800 - 480, 120)},  // moved onto the 800-pixel wide test screen
        {"Trafo7Comp", std::nullopt},
        {"TrafoPara", std::nullopt},
        {"TrafoParaNeu", std::nullopt},
        {"View3", std::nullopt},
        {"Geoidmodell", QPoint(200, 300)},  // the stored places, unchanged
        {"Ellipsoide", QPoint(0, 90)},
        {"EllipsoideEdit", std::nullopt},
    };
    QCOMPARE(std::size(cases) + 1, WindowPlaceKeys().size());  // every dialog with a place, besides Main
    for (const auto& c : cases) {
        const std::string top = std::string("Fenster\\") + c.key + "\\Top";
        const std::string left = std::string("Fenster\\") + c.key + "\\Left";
        if (!c.place) {
            QVERIFY2(!reg.integers.count(top) && !reg.integers.count(left), c.key);
            continue;
        }
        QVERIFY2(reg.integers.count(top) && reg.integers.count(left), c.key);
        QCOMPARE(QPoint(reg.integers.at(left), reg.integers.at(top)), *c.place);
    }
    QVERIFY(reg.integers.count("Fenster\\Main\\Top") && reg.integers.count("Fenster\\Main\\Left"));
    guitest::ExpectNoUnexpected(*svc_);
}

void TestMainWindow::missingValueEndsTheReading() {
    ProgramFolder folder;
    const SystemPair pair = StoredPair();
    const GeoidSettings g = StoredGeoid();
    auto& reg = svc_->registry;
    reg.WriteBinary("Ini-Werte", &pair, sizeof pair);
    reg.WriteBinary("Geoid-Werte", &g, sizeof g);
    // no "Language": the switches and the window place behind it keep their defaults
    reg.WriteInteger("LogfileOnOff", 0);
    reg.WriteInteger("Inverse7P", 1);
    reg.WriteInteger("User7P", 1);
    auto qv = Start(folder);
    QVERIFY(qv);
    QCOMPARE(platform::UiLanguage, 1);
    QVERIFY(LogfileActive && qv->Logfileon->isChecked());
    QVERIFY(!qv->CheckBoxUser7Para->isChecked());
    QVERIFY(!qv->CheckBoxInversePara->isChecked());
    QCOMPARE(double(StartSystem.GKPoint.x), 3500123.25);  // read before the gap
    QCOMPARE(CurrentGeoid.model, 2);
    qv.reset();

    // A missing first value leaves everything at its default.
    init();
    svc_->registry.WriteInteger("Language", 0);
    auto qv2 = Start(folder);
    QCOMPARE(platform::UiLanguage, 1);
    QCOMPARE(double(StartSystem.GKPoint.x), 500000.0);
    guitest::ExpectNoUnexpected(*svc_);
}

void TestMainWindow::malformedStoredRecordIsNotTaken_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QByteArray>("geoid");
    auto bytes = [](const auto& v) { return QByteArray(reinterpret_cast<const char*>(&v), sizeof v); };
    const SystemPair good = StoredPair();
    const GeoidSettings goodGeoid = StoredGeoid();
    QTest::newRow("pair too short") << bytes(good).left(3000) << bytes(goodGeoid);
    QTest::newRow("pair too long") << bytes(good) + QByteArray(8, '\0') << bytes(goodGeoid);
    SystemPair p = good;
    std::memset(p.side[0].GKPoint.name, 'A', sizeof p.side[0].GKPoint.name);
    QTest::newRow("point name without terminator") << bytes(p) << bytes(goodGeoid);
    p = good;
    std::memset(p.side[1].PointFile, 'x', sizeof p.side[1].PointFile);
    QTest::newRow("point file without terminator") << bytes(p) << bytes(goodGeoid);
    p = good;
    p.side[0].GKFormat = 7;
    QTest::newRow("format out of range") << bytes(p) << bytes(goodGeoid);
    p = good;
    p.side[1].GeoOrder = 2;
    QTest::newRow("axis order out of range") << bytes(p) << bytes(goodGeoid);
    p = good;
    p.side[0].Crs.type = 0;
    p.side[0].Crs.i0 = 4;
    QTest::newRow("zone width 4") << bytes(p) << bytes(goodGeoid);
    p = good;
    p.side[1].GeoPoint.x = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("NaN latitude") << bytes(p) << bytes(goodGeoid);
    p = good;
    p.side[0].Ellipsoid.a = std::numeric_limits<double>::infinity();
    QTest::newRow("infinite axis") << bytes(p) << bytes(goodGeoid);
    p = good;
    p.side[1].Crs.p[7] = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("NaN projection parameter") << bytes(p) << bytes(goodGeoid);
    GeoidSettings g = goodGeoid;
    g.constBlock[0] = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("NaN height shift") << bytes(good) << bytes(g);
    g = goodGeoid;
    std::memset(g.databasePath, 'd', sizeof g.databasePath);
    QTest::newRow("database path without terminator") << bytes(good) << bytes(g);
    QTest::newRow("geoid record too short") << bytes(good) << bytes(goodGeoid).left(100);
}

void TestMainWindow::malformedStoredRecordIsNotTaken() {
    QFETCH(QByteArray, ini);
    QFETCH(QByteArray, geoid);
    ProgramFolder folder;
    auto& reg = svc_->registry;
    StoreAll(reg, StoredPair(), StoredGeoid());
    reg.WriteBinary("Ini-Werte", ini.constData(), static_cast<std::size_t>(ini.size()));
    reg.WriteBinary("Geoid-Werte", geoid.constData(), static_cast<std::size_t>(geoid.size()));
    const SystemPair good = StoredPair();
    const bool pairWasGood = ini.size() == 3296 && std::memcmp(ini.constData(), &good, 3296) == 0;
    const GeoidSettings goodGeoid = StoredGeoid();
    const bool geoidWasGood = geoid.size() == 476 && std::memcmp(geoid.constData(), &goodGeoid, 476) == 0;
    // The start says once which stored record it did not take (in the stored language, German).
    const std::string refused = !pairWasGood && !geoidWasGood ? "\"Ini-Werte\", \"Geoid-Werte\""
                                : !pairWasGood               ? "\"Ini-Werte\" sind"
                                                             : "\"Geoid-Werte\" sind";
    svc_->messages.Expect(platform::IDOK, "BRELMOND 3.002", "Die gespeicherten Einstellungen " + refused);
    auto qv = Start(folder);
    QVERIFY(qv);
    const bool pairTaken = std::memcmp(&Systems.side[0].GKPoint, &good.side[0].GKPoint, sizeof(PointRecord)) == 0;
    QCOMPARE(pairTaken, pairWasGood);
    if (!pairTaken) {
        QCOMPARE(double(StartSystem.GKPoint.x), 500000.0);
        QCOMPARE(StartSystem.GKFormat, 3);
        QCOMPARE(double(TargetSystem.GeoPoint.x), 0.0);
    }
    QCOMPARE(CurrentGeoid.model, geoidWasGood ? 2 : 0);
    QVERIFY(std::isfinite(CurrentGeoid.heightShift()));
    // The reading goes on behind a refused record.
    QCOMPARE(platform::UiLanguage, 0);
    QVERIFY(qv->CheckBoxUser7Para->isChecked());
    qv->close();
    guitest::ExpectNoUnexpected(*svc_);
}

// Regression: a stored geoid record whose model code has no row in the catalogue was refused whole,
// and with it the height shift and the database path. A code without an evaluator means N = 0.
void TestMainWindow::storedGeoidRecordIsTakenWhateverItsCode_data() {
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("fitKind");
    QTest::addColumn<int>("largeEasting");
    QTest::newRow("code behind the last Trimble grid") << 47 << 0 << 0;
    QTest::newRow("code 999") << 999 << 0 << 0;
    QTest::newRow("negative code") << -3 << 0 << 0;
    QTest::newRow("code 2000000") << 2000000 << 0 << 0;
    QTest::newRow("fit kind 9 of the height-offset fit") << 2 << 9 << 0;
    QTest::newRow("large-easting flag 2") << 2 << 0 << 2;
}

void TestMainWindow::storedGeoidRecordIsTakenWhateverItsCode() {
    QFETCH(int, model);
    QFETCH(int, fitKind);
    QFETCH(int, largeEasting);
    ProgramFolder folder;
    GeoidSettings g = StoredGeoid();
    g.model = model;
    g.offsetSurfaceKind = fitKind;
    g.largeEastingFlag = static_cast<uint8_t>(largeEasting);
    CopyField(g.databasePath, "/daten/gcg05.dat");
    StoreAll(svc_->registry, StoredPair(), g);
    auto qv = Start(folder);
    QVERIFY(qv);
    QCOMPARE(std::memcmp(&CurrentGeoid, &g, sizeof g), 0);
    QCOMPARE(Text(qv->GeoidOffset), std::string(" =  0.250 m"));
    // taken, but the name field says that no model stands behind the code (or that its file is missing)
    QCOMPARE(Text(qv->EditNameGeoidmodell),
             model == 2 ? std::string("EGM96 (fehlt)") : "Geoidmodell " + std::to_string(model) + " fehlt");
    QCOMPARE(Text(qv->LabelHoehe2GK), std::string("Ell.-Höhe"));
    qv->close();
    const std::vector<uint8_t>& stored = svc_->registry.binaries.at("Geoid-Werte");
    QCOMPARE(stored.size(), sizeof g);
    QCOMPARE(std::memcmp(stored.data(), &g, sizeof g), 0);
    guitest::ExpectNoUnexpected(*svc_);
}

void TestMainWindow::storedLanguageOtherThanZeroIsEnglish() {
    ProgramFolder folder;
    StoreAll(svc_->registry, StoredPair(), StoredGeoid());
    svc_->registry.WriteInteger("Language", 7);
    auto qv = Start(folder);
    QCOMPARE(platform::UiLanguage, 1);
    QCOMPARE(qv->SpdBtn1To2->text(), QString("Transform   "));
    QCOMPARE(qv->Datei1->title(), QString("&File"));
}

void TestMainWindow::resetAnsweredNoChangesNothing() {
    ProgramFolder folder;
    auto qv = Start(folder);
    StartSystem.GKPoint.x = 4321.0;
    qv->MenuAutoSaveClick();
    qv->ActiveGrid = &qv->GridNTv2;
    qv->GridIndex = 3;
    svc_->messages.Expect(platform::IDNO, "Reset - Confirmation", "Reset to default values ?");
    qv->SpdBtnReset->click();
    QCOMPARE(double(StartSystem.GKPoint.x), 4321.0);
    QVERIFY(qv->MenuAutoSave->isChecked());
    QCOMPARE(qv->GridIndex, 3);
    QCOMPARE(qv->ActiveGrid, static_cast<CGridTrans*>(&qv->GridNTv2));
    guitest::ExpectNoUnexpected(*svc_);
}

void TestMainWindow::resetAnsweredYesRestoresDefaultsKeepsLanguage() {
    ProgramFolder folder;
    StoreAll(svc_->registry, StoredPair(), StoredGeoid());
    auto qv = Start(folder);
    QCOMPARE(platform::UiLanguage, 0);
    qv->MenuAutoSaveClick();
    qv->MenuSoundClick();
    qv->ActiveGrid = &qv->GridNTv2;
    qv->GridIndex = 2;
    const CrsRecord crs = StartSystem.Crs;
    const auto writesBefore = svc_->registry.integers.size();
    svc_->registry.integers.erase("Language");  // RESET reads nothing: a gap here would not matter
    svc_->messages.Expect(platform::IDYES, "Reset - Sicherheitsabfrage", "Reset auf Defaultwerte ?");
    qv->SpdBtnReset->click();
    QCOMPARE(platform::UiLanguage, 0);
    QCOMPARE(qv->StatusPanelText(0), std::string("Status: ok | Reset"));
    QCOMPARE(double(StartSystem.GKPoint.x), 500000.0);
    QCOMPARE(StartSystem.GKFormat, 3);
    QCOMPARE(CurrentGeoid.model, 0);
    QCOMPARE(CurrentGeoid.geoidHeightLabels, uint8_t{1});
    QCOMPARE(Text(qv->EditNameGeoidmodell), std::string("Kein Geoidmodell"));
    QVERIFY(!qv->MenuAutoSave->isChecked() && !qv->MenuSound->isChecked());
    QVERIFY(qv->SpdBtnSave->isVisibleTo(qv.get()));
    QCOMPARE(qv->GridIndex, 0);
    QCOMPARE(qv->ActiveGrid, static_cast<CGridTrans*>(&qv->GridKeine));
    QVERIFY(!qv->CheckBoxUser7Para->isChecked());
    QCOMPARE(std::memcmp(&StartSystem.Crs, &crs, sizeof crs), 0);  // the chosen system stays
    QCOMPARE(svc_->registry.integers.size(), writesBefore - 1);   // nothing written
    guitest::ExpectNoUnexpected(*svc_);
}

void TestMainWindow::menuExitAsksAndSavesOnYesOnly() {
    ProgramFolder folder;
    auto qv = Start(folder);
    qv->show();
    // No: nothing is written, the window stays.
    ClickInNextModal("BitBtn2");
    qv->MenuEnde->trigger();
    QVERIFY(svc_->registry.binaries.empty());
    QVERIFY(qv->isVisible());
    QCOMPARE(QVEnde->windowTitle(), QString("BRELMOND: Exit"));
    // Closing the question by its window button counts as No.
    CloseNextModal();
    qv->MenuEnde->trigger();
    QVERIFY(svc_->registry.binaries.empty());
    QVERIFY(qv->isVisible());
    // Yes: the settings are written and the window closes.
    ClickInNextModal("BitBtn1");
    qv->MenuEnde->trigger();
    QCOMPARE(svc_->registry.binaries.count("Ini-Werte"), std::size_t{1});
    QVERIFY(!qv->isVisible());
    guitest::ExpectNoUnexpected(*svc_);
}

void TestMainWindow::closingTheWindowSavesWithoutQuestion() {
    ProgramFolder folder;
    auto qv = Start(folder);
    qv->show();
    qv->LangGermanClick();
    qv->close();
    QCOMPARE(svc_->registry.integers.at("Language"), 0);
    QCOMPARE(svc_->messages.Shown().size(), std::size_t{0});
    qv.reset();

    // A store that refuses the values: the user learns that the settings are not saved.
    init();
    auto qv2 = Start(folder);
    svc_->registry.failWrites = true;
    svc_->messages.Expect(platform::IDOK, "BRELMOND 3.002", "settings could not be saved");
    qv2->close();
    guitest::ExpectNoUnexpected(*svc_);
}

void TestMainWindow::regularFileNamedDataGivesTheFallback() {
    ProgramFolder folder;
    {
        QFile f(QString::fromStdString(folder.file("DATA")));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    svc_->messages.Expect(platform::IDOK, "Problem", "Directory ...\\Data could not be created.");
    auto qv = Start(folder);
    QVERIFY(qv);
    const std::string prog = std::filesystem::current_path().string();
    QCOMPARE(std::string(platform::DataDir), std::string(platform::ProgramDir));
    QCOMPARE(std::string(platform::ErrorListDir), std::string(platform::ProgramDir));
    QCOMPARE(std::string(StartSystem.PointFile), platform::JoinPath(platform::ProgramDir, "NoName.ein"));
    QVERIFY(std::filesystem::is_regular_file(folder.file("NoName.aus")));
    QCOMPARE(prog, std::string(platform::ProgramDir));
    QVERIFY(svc_->messages.Shown().at(0).text.find("Return-Code= -1") != std::string::npos);
    guitest::ExpectNoUnexpected(*svc_);
}

void TestMainWindow::languageSwitchRestoresEveryText() {
    ProgramFolder folder;
    auto qv = Start(folder);
    qv->LangGermanClick();
    std::map<std::string, std::map<std::string, std::string>> german;
    for (const FormTable& t : AllTables()) {
        german[t.name] = ReadTexts(t.root(), t.rows);
        for (const texts::TextRow& row : t.rows) {
            const std::string key = std::string(row.object) + (row.prop == texts::Prop::Hint ? "#hint" : "");
            QVERIFY2(german[t.name][key] == Expected(row, 0), (std::string(t.name) + ": " + key).c_str());
        }
    }
    QCOMPARE(HelpFile, std::string("BRELMOND.hlp"));
    qv->LangEnglischClick();
    QCOMPARE(HelpFile, std::string("BRELMONDE.hlp"));
    for (const FormTable& t : AllTables()) {
        const auto english = ReadTexts(t.root(), t.rows);
        for (const texts::TextRow& row : t.rows) {
            const std::string key = std::string(row.object) + (row.prop == texts::Prop::Hint ? "#hint" : "");
            QVERIFY2(english.at(key) == Expected(row, 1), (std::string(t.name) + ": " + key).c_str());
        }
    }
    // Controls no table names keep their form texts in both languages.
    QCOMPARE(qv->LabelX2XYZ->text(), QString("X [m]"));
    QCOMPARE(qv->SpeedLogfile->text(), QString("Logfile"));
    QCOMPARE(qv->SpeedLogfile->toolTip(), QString("View Logfile"));
    qv->LangGermanClick();
    for (const FormTable& t : AllTables()) QVERIFY2(ReadTexts(t.root(), t.rows) == german[t.name], t.name);
    QCOMPARE(qv->SpdBtn1To2->text(), QString("Transformiere   "));
}

// Qt's own file dialogs (open and save of point files, profiles, the estimation's files) speak the
// interface language from the start and after every switch, a second switch to German included.
void TestMainWindow::qtDialogTextsFollowTheLanguage() {
    const QString folderQm = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(folderQm + "/qtbase_de.qm"))
        QSKIP(qPrintable("Qt's German translation " + folderQm + "/qtbase_de.qm is not installed"));
    const auto acceptText = [] {
        QFileDialog dlg;
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        auto* box = dlg.findChild<QDialogButtonBox*>();
        return box && box->button(QDialogButtonBox::Save) ? box->button(QDialogButtonBox::Save)->text() : QString();
    };
    ProgramFolder folder;
    StoreAll(svc_->registry, StoredPair(), StoredGeoid());
    auto qv = Start(folder);
    QCOMPARE(platform::UiLanguage, 0);
    QCOMPARE(QCoreApplication::translate("QFileDialog", "&Open"), QString::fromUtf8("&Öffnen"));
    QCOMPARE(acceptText(), QString("S&peichern"));
    qv->LangEnglischClick();
    QCOMPARE(QCoreApplication::translate("QFileDialog", "&Open"), QString("&Open"));
    QCOMPARE(acceptText(), QString("&Save"));
    qv->LangGermanClick();
    qv->LangGermanClick();
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Suchen in:"));
    qv->LangEnglischClick();
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QString("Look in:"));
    QCOMPARE(acceptText(), QString("&Save"));
}

void TestMainWindow::everyTextRowNamesAnExistingControl() {
    ProgramFolder folder;
    auto qv = Start(folder);
    for (const FormTable& t : AllTables()) {
        QObject* root = t.root();
        QVERIFY(root);
        for (const texts::TextRow& row : t.rows) {
            QObject* target = texts::FindTextTarget(root, row.object);
            QVERIFY2(target, (std::string(t.name) + ": no control " + row.object).c_str());
            QVERIFY2(texts::TextTargetFits(target, row.prop), (std::string(t.name) + ": " + row.object).c_str());
        }
        QCOMPARE(texts::ApplyTexts(root, t.rows, 0), 0);
        QCOMPARE(texts::ApplyTexts(root, t.rows, 1), 0);
    }
    // Any language but 0 and 1 writes nothing.
    qv->SpdBtn1To2->setText("unchanged");
    texts::ApplyTexts(qv.get(), texts::MainFormTexts(), 2);
    QCOMPARE(qv->SpdBtn1To2->text(), QString("unchanged"));
}

void TestMainWindow::statusTextsFollowTheLanguage() {
    ProgramFolder folder;
    auto qv = Start(folder);
    QCOMPARE(InputStatusTexts[0], std::string("Status: bad | Invalid Input Longitude (Deg)"));
    QCOMPARE(InputStatusTexts[11], std::string("Status: bad | Invalid Input Z-Value"));
    qv->LangGermanClick();
    QCOMPARE(InputStatusTexts[7], std::string("Status: ungültig | Fehleingabe Breite (Vorzeichen)"));
    QCOMPARE(InputStatusTexts[8], std::string("Status: ungültig | Fehleingabe Höhe"));
    // The hint's long part goes to status panel 1.
    qv->OnHint(qv->SpdBtnReset->property("vornexHint").toString());
    QCOMPARE(qv->StatusPanelText(1), std::string(" Hinweis: RESET "));
    QCOMPARE(qv->SpdBtnReset->toolTip(), QString("RESET auf Default-Werte "));
    // Pointing at a control shows the long part; leaving it clears the panel.
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(qv->SpdBtn1To2, &enter);
    QCOMPARE(qv->StatusPanelText(1), std::string(" Hinweis: Hier wird die Berechnung gestartet"));
    QApplication::sendEvent(qv->SpdBtn1To2, &leave);
    QCOMPARE(qv->StatusPanelText(1), std::string());
    QApplication::sendEvent(qv->BevelPara, &enter);
    QCOMPARE(qv->StatusPanelText(1), std::string(" Aktuell gültiger Parametersatz"));
    QVERIFY(qv->BevelPara->toolTip().isEmpty());
}

void TestMainWindow::parameterDisplayFormats() {
    ProgramFolder folder;
    auto qv = Start(folder);
    SystemState s = StartSystem;
    CopyField(s.Set7P.name, "DHDN-Set");
    s.Set7P = {"DHDN-Set", 598.1, 73.7, 418.2, 0.202, 0.045, -2.455, 6.7};
    ShowTransformationParameters(s, CurrentGeoid);
    QCOMPARE(Text(qv->EditNamePara), std::string("DHDN-Set"));
    QCOMPARE(Text(qv->LabelXPara), std::string("X0 =  598.1 m"));
    QCOMPARE(Text(qv->LabelezPara), std::string("ez =  -2.46 \""));
    QCOMPARE(Text(qv->LabelppmPara), std::string("m =   6.70 ppm"));
    qv->CheckBoxUser7Para->setChecked(true);
    ShowTransformationParameters(s, CurrentGeoid);
    QCOMPARE(Text(qv->LabelXPara), std::string("X0 =   598.100 m"));
    QCOMPARE(Text(qv->LabelexPara), std::string("ex =  0.202000 \""));
    qv->CheckBoxInversePara->setChecked(true);  // its switch redraws with the start record
    ShowTransformationParameters(s, CurrentGeoid);
    QCOMPARE(Text(qv->LabelXPara), std::string("X0 =  -598.100 m"));
    QCOMPARE(Text(qv->LabelezPara), std::string("ez =  2.455000 \""));
    QCOMPARE(Text(qv->LabelppmPara), std::string("m = -6.700000 ppm"));
    // Regression: the zero values of "Null-Parameter" read "-0.000" under the inverse switch.
    s.Set7P = {"Null-Parameter", 0, 0, 0, 0, 0, 0, 0};
    ShowTransformationParameters(s, CurrentGeoid);
    QCOMPARE(Text(qv->LabelXPara), std::string("X0 =     0.000 m"));
    QCOMPARE(Text(qv->LabelezPara), std::string("ez =  0.000000 \""));
    QCOMPARE(Text(qv->LabelppmPara), std::string("m =  0.000000 ppm"));
    // Unchecking the user set disables and unchecks the inverse switch.
    qv->CheckBoxUser7Para->setChecked(false);
    QVERIFY(!qv->CheckBoxInversePara->isChecked() && !qv->CheckBoxInversePara->isEnabled());
    QVERIFY(!qv->BtnTrafoPara2->isEnabled());
}

void TestMainWindow::gridHidesTheParameterDisplay() {
    ProgramFolder folder;
    auto qv = Start(folder);
    qv->GridNTv2.listName = "Germany (DHDN <--> ETRS89) BeTA2007";
    qv->ActiveGrid = &qv->GridNTv2;
    ShowTransformationParameters(StartSystem, CurrentGeoid);
    QCOMPARE(Text(qv->EditNamePara), std::string("None (Grid-Shift)"));
    QCOMPARE(Text(qv->EditGridDatumshift), std::string("Germany (DHDN <--> ETRS89) BeTA2007"));
    for (QWidget* w : std::initializer_list<QWidget*>{qv->LabelXPara, qv->LabelppmPara, qv->CheckBoxInversePara,
                                                      qv->CheckBoxUser7Para, qv->BtnTrafoPara2, qv->Label4Para})
        QVERIFY2(!w->isVisibleTo(qv.get()), w->objectName().toLatin1().constData());
    qv->ChooseNoGrid();
    ShowTransformationParameters(StartSystem, CurrentGeoid);
    QCOMPARE(Text(qv->EditGridDatumshift), std::string("None"));
    QCOMPARE(Text(qv->EditNamePara), std::string("Null-Parameter"));
    QVERIFY(qv->LabelXPara->isVisibleTo(qv.get()) && qv->BtnTrafoPara2->isVisibleTo(qv.get()));
}

// The data of the models in the program folder, as empty files (nothing here evaluates them).
void PutGeoidData(const ProgramFolder& folder) {
    std::filesystem::create_directories(folder.file("Geoid"));
    for (const char* rel : {"Geoid\\ww15mgh.grd", "Geoid\\Und_min10x10_egm2008_isw=82_WGS84_TideFree_SE",
                            "Geoid\\geoid_au_wgs84.kzq", "Geoid\\CR2005.kzq", "libdfhbfman.so"}) {
        std::FILE* f = std::fopen(folder.file(rel).c_str(), "w");
        QVERIFY(f);
        std::fclose(f);
    }
}

// A height is shown under "Orthom. Höhe" / "MSL-Height" only while the chosen model can give an
// undulation. Regression: a stored code without a model (77, a Trimble grid not found at this
// start), a model whose file is missing and a model without data showed the ellipsoidal height
// under that caption, and nothing said so.
void TestMainWindow::geoidNamesAndHeightCaptions() {
    ProgramFolder folder;
    PutGeoidData(folder);
    auto qv = Start(folder);
    struct Case {
        int32_t model;
        uint8_t targetLabels;
        int language;
        const char* name;
        const char* start;
        const char* target;
    };
    const Case cases[] = {
        {0, 1, 1, "No Geoidmodel", "Ell.-Height", "Ell.-Height"},
        {0, 1, 0, "Kein Geoidmodell", "Ell.-Höhe", "Ell.-Höhe"},
        {1, 1, 0, "EGM2008", "Ell.-Höhe", "Orthom. Höhe"},
        {2, 0, 1, "EGM96", "MSL-Height", "Ell.-Height"},
        {19, 1, 1, "Austria-Geoid (WGS84)", "Ell.-Height", "MSL-Height"},
        {26, 1, 1, "CR2005 (Czech)", "Ell.-Height", "MSL-Height"},
        {1000, 1, 1, "DFHBF", "Ell.-Height", "MSL-Height"},
        {27, 1, 1, "Geoid model 27 missing", "Ell.-Height", "Ell.-Height"},  // no Trimble grid found at this start
        {77, 1, 0, "Geoidmodell 77 fehlt", "Ell.-Höhe", "Ell.-Höhe"},
        {6, 1, 1, "RAF98 (missing)", "Ell.-Height", "Ell.-Height"},  // raf98.kzq is not in Geoid
        {6, 0, 0, "RAF98 (fehlt)", "Ell.-Höhe", "Ell.-Höhe"},
        {8, 1, 1, "NLGeo2004 (no data)", "Ell.-Height", "Ell.-Height"},
    };
    for (const Case& c : cases) {
        platform::UiLanguage = c.language;
        GeoidSettings g = CurrentGeoid;
        g.model = c.model;
        g.geoidHeightLabels = c.targetLabels;
        ShowTransformationParameters(StartSystem, g);
        QCOMPARE(Text(qv->EditNameGeoidmodell), std::string(c.name));
        QCOMPARE(Text(qv->LabelHoehe1GK), std::string(c.start));
        QCOMPARE(Text(qv->LabelHoehe1UTM), std::string(c.start));
        QCOMPARE(Text(qv->LabelHoehe2GK), std::string(c.target));
        QCOMPARE(Text(qv->LabelHoehe2UTM), std::string(c.target));
    }
}

// Regression: a language switch left the texts that the display composes in the old language or
// with the wrong meaning: the "no geoid model" name, the target's height captions (heights above the
// geoid read as "Ell.-Height [m]") and the data-format labels of the file panels.
void TestMainWindow::languageSwitchRewritesComposedTexts() {
    ProgramFolder folder;
    PutGeoidData(folder);
    auto qv = Start(folder);
    QCOMPARE(Text(qv->EditNameGeoidmodell), std::string("No Geoidmodel"));
    qv->LangGermanClick();
    QCOMPARE(Text(qv->EditNameGeoidmodell), std::string("Kein Geoidmodell"));

    CurrentGeoid.model = 2;
    ShowTransformationParameters(StartSystem, CurrentGeoid);
    QCOMPARE(Text(qv->LabelHoehe2GK), std::string("Orthom. Höhe"));
    qv->LangEnglischClick();
    QCOMPARE(Text(qv->EditNameGeoidmodell), std::string("EGM96"));
    QCOMPARE(Text(qv->LabelHoehe2GK), std::string("MSL-Height"));
    QCOMPARE(Text(qv->LabelHoehe2UTM), std::string("MSL-Height"));
    QCOMPARE(Text(qv->LabelHoehe1GK), std::string("Ell.-Height"));
    CurrentGeoid.geoidHeightLabels = 0;  // the start side's heights are the ones above the geoid
    qv->LangGermanClick();
    QCOMPARE(Text(qv->LabelHoehe1UTM), std::string("Orthom. Höhe"));
    QCOMPARE(Text(qv->LabelHoehe2GK), std::string("Ell.-Höhe"));

    // File mode: the format labels follow the switch.
    qv->MenuManuelleEingabe->setChecked(false);
    qv->MenuDateiEingabe->setChecked(true);
    StartSystem.GKFormat = TargetSystem.GKFormat = 3;
    StartSystem.GKOrder = TargetSystem.GKOrder = 0;
    qv->RdBtn1GK->setChecked(true);
    qv->RdBtn2GK->setChecked(true);
    ShowDataFormatLabels(&StartSystem);
    QCOMPARE(qv->LabelFormat1->text(), QString::fromUtf8("Eingabeformat: Name Rechts Hoch Höhe"));
    qv->LangEnglischClick();
    QCOMPARE(qv->LabelFormat1->text(), QString("Input Format: Name East North Height"));
    QCOMPARE(qv->LabelFormat2->text(), QString("Output Format: Name East North Height"));
}

// Regression: the read-only name fields of the parameter column showed the end of a name longer than
// the field ("007 (DHDN <--> ETRS89)" for the BeTA2007 grid).
void TestMainWindow::longNamesShowTheirBeginning() {
    ProgramFolder folder;
    auto qv = Start(folder);
    qv->show();
    QVERIFY(QTest::qWaitForWindowExposed(qv.get()));
    SystemState s = StartSystem;
    CopyField(s.Set7P.name, "A parameter set whose name is far longer than its field in the main window");
    qv->CheckBoxUser7Para->setChecked(true);
    ShowTransformationParameters(s, CurrentGeoid);
    QCOMPARE(qv->EditNamePara->cursorPosition(), 0);
    qv->GridNTv2.listName = "Germany Hochsauerlandkreis (DHDN90 <-> ETRS89) ";
    qv->ActiveGrid = &qv->GridNTv2;
    ShowTransformationParameters(s, CurrentGeoid);
    QVERIFY(qv->fontMetrics().horizontalAdvance(qv->EditGridDatumshift->text()) > qv->EditGridDatumshift->width());
    QCOMPARE(qv->EditGridDatumshift->cursorPosition(), 0);
    QCOMPARE(qv->EditNamePara->cursorPosition(), 0);
    GeoidSettings g = CurrentGeoid;
    g.model = 19;  // "Austria-Geoid (WGS84)"
    ShowTransformationParameters(s, g);
    QCOMPARE(qv->EditNameGeoidmodell->cursorPosition(), 0);
    qv->ChooseNoGrid();
}

// The tool tip that pointing at the place of a control shows, empty when none.
QString ToolTipAt(QWidget* w, const QPoint& at) {
    QToolTip::hideText();  // the tip goes after a short delay
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000)) return "(the last tip stays)";
    QHelpEvent e(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &e);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Names and hints longer than the fields and panels the window's design fixes (the grid name
// "Germany BeTA2007 (DHD", a parameter set's name, the hint in the right status panel, the rows of
// the geoid model and parameter-set lists) show whole as a tool tip; texts that fit show none.
void TestMainWindow::cutTextsShowWholeAsToolTips() {
    ProgramFolder folder;
    auto qv = Start(folder);
    qv->show();
    QVERIFY(QTest::qWaitForWindowExposed(qv.get()));
    const QString grid = "Germany BeTA2007 (DHDN90 <-> ETRS89)";
    qv->GridNTv2.listName = grid.toStdString();
    qv->ActiveGrid = &qv->GridNTv2;
    ShowTransformationParameters(StartSystem, CurrentGeoid);
    QCOMPARE(qv->EditGridDatumshift->text(), grid);
    QCOMPARE(ToolTipAt(qv->EditGridDatumshift, {5, 5}), grid);
    qv->ChooseNoGrid();
    ShowTransformationParameters(StartSystem, CurrentGeoid);
    QCOMPARE(ToolTipAt(qv->EditGridDatumshift, {5, 5}), QString());  // "None" fits

    SystemState s = StartSystem;
    const char* longSet = "Helmert DHDN -> ETRS89 Niedersachsen Landesamt 2011 (mittlere Parameter)";
    CopyField(s.Set7P.name, longSet);
    ShowTransformationParameters(s, CurrentGeoid);
    QCOMPARE(ToolTipAt(qv->EditNamePara, {5, 5}), QString(longSet));

    QLabel* hint = qv->findChild<QLabel*>("StatusPanel1");
    QVERIFY(hint);
    const QString longHint = QString::fromUtf8("Öffnet die Liste der gespeicherten 7-Parametersätze und wählt einen "
                                               "Satz für die Transformation aus");
    qv->SetStatusPanel(1, longHint.toStdString());
    QCOMPARE(ToolTipAt(hint, {5, 5}), longHint);
    qv->SetStatusPanel(1, "Info");
    QCOMPARE(ToolTipAt(hint, {5, 5}), QString());

    // The rows of the lists: the longest geoid model row, and a parameter set's long name.
    FormGeoidmodellBrelmond->show();
    QVERIFY(QTest::qWaitForWindowExposed(FormGeoidmodellBrelmond));
    QListWidget* models = FormGeoidmodellBrelmond->ListBoxGeoidModell;
    int longest = 0, shortest = 0;
    for (int r = 0; r < models->count(); ++r) {
        const int wide = models->fontMetrics().horizontalAdvance(models->item(r)->text());
        if (wide > models->fontMetrics().horizontalAdvance(models->item(longest)->text())) longest = r;
        if (wide < models->fontMetrics().horizontalAdvance(models->item(shortest)->text())) shortest = r;
    }
    QVERIFY2(models->fontMetrics().horizontalAdvance(models->item(longest)->text()) > models->viewport()->width(),
             "a geoid model row is wider than its list");
    for (int r : {longest, shortest}) {
        models->scrollToItem(models->item(r));
        const QPoint at = models->visualItemRect(models->item(r)).center();
        const bool cut = r == longest;
        QCOMPARE(ToolTipAt(models->viewport(), at), cut ? models->item(r)->text() : QString());
    }
    FormGeoidmodellBrelmond->hide();

    TrafoPara->show();
    QVERIFY(QTest::qWaitForWindowExposed(TrafoPara));
    TrafoPara->ListBoxNamen->clear();
    TrafoPara->ListBoxNamen->addItem(longSet);
    TrafoPara->ListBoxNamen->addItem("Null-Parameter");
    for (int r : {0, 1}) {
        const QPoint at = TrafoPara->ListBoxNamen->visualItemRect(TrafoPara->ListBoxNamen->item(r)).center();
        QCOMPARE(ToolTipAt(TrafoPara->ListBoxNamen->viewport(), at), r == 0 ? QString(longSet) : QString());
    }
    TrafoPara->ListBoxNamen->clear();
    TrafoPara->hide();
    QToolTip::hideText();
    guitest::ExpectNoUnexpected(*svc_);
}

// Regression: the drop-down lists of the systems were as wide as their boxes and shortened longer
// names in the middle ("Pulkovo 1942(58...rassovski 1940)"), so entries could not be told apart.
void TestMainWindow::systemListsShowWholeNames() {
    ProgramFolder folder;
    auto qv = Start(folder);
    qv->show();
    QVERIFY(QTest::qWaitForWindowExposed(qv.get()));
    ChooseSystem(*qv, 2, "Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
    for (QComboBox* c : {qv->ComboArea2, qv->ComboGeoDatum2, qv->ComboProjection2}) {
        QVERIFY(c->count() > 0);
        int widest = 0;
        for (int i = 0; i < c->count(); ++i)
            widest = std::max(widest, c->view()->fontMetrics().horizontalAdvance(c->itemText(i)));
        c->showPopup();
        QAbstractItemView* list = c->view();
        QVERIFY2(list->viewport()->width() > widest,
                 qPrintable(QString("%1: %2 px for %3 px").arg(c->objectName()).arg(list->viewport()->width()).arg(widest)));
        QCOMPARE(list->textElideMode(), Qt::ElideNone);
        c->hidePopup();
    }
}

void TestMainWindow::coordinatesDmsAndEpsgDisplay() {
    ProgramFolder folder;
    auto qv = Start(folder);
    SystemState s = TargetSystem;
    s.GeoPoint.x = -0.5;
    s.GeoPoint.y = 190.0;
    s.GeoPoint.z = 12.34567;
    CopyField(s.Crs.datum, "ETRS89 (GRS 1980)");
    s.Crs.epsg = 25832;
    ShowSystemCoordinates(s, 2);
    QCOMPARE(Text(qv->EditBreiteVZ2EllDMS), std::string("-"));
    QCOMPARE(Text(qv->EditBreiteGrad2EllDMS), std::string("  0"));
    QCOMPARE(Text(qv->EditBreiteMin2EllDMS), std::string(" 30"));
    QCOMPARE(Text(qv->EditBreiteSek2EllDMS), std::string(" 0.00000"));
    QCOMPARE(Text(qv->EditLaengeVZ2EllDMS), std::string("-"));
    QCOMPARE(Text(qv->EditLaengeGrad2EllDMS), std::string("170"));
    QCOMPARE(Text(qv->EditLaenge2EllDez), std::string("190.0000000000"));
    QCOMPARE(Text(qv->EditBreite2EllDez), std::string("-0.5000000000"));
    QCOMPARE(Text(qv->EditHoehe2EllDMS), std::string("      12.3457"));
    QCOMPARE(Text(qv->LabelSystem2UTM), std::string("[ETRS89 (GRS 1980)]"));
    QCOMPARE(Text(qv->LabelSystem2Datei), std::string("[ETRS89 (GRS 1980)]"));
    // The code shows only while the projected type is checked; codes from 100000 are ESRI codes.
    QCOMPARE(Text(qv->EditEPSG2), std::string("-1"));
    QCOMPARE(Text(qv->Label2EPSG), std::string("EPSG-Code"));
    qv->RdBtn2GK->setChecked(true);
    s.Crs.epsg = 102100;
    ShowSystemCoordinates(s, 2);
    QCOMPARE(Text(qv->EditEPSG2), std::string("102100"));
    QCOMPARE(Text(qv->Label2EPSG), std::string("ESRI-Code"));
    // Seconds that round to 60 carry into the minutes.
    s.GeoPoint.x = 10.0 + 59.0 / 60.0 + 59.9999999 / 3600.0;
    ShowSystemCoordinates(s, 2);
    QCOMPARE(Text(qv->EditBreiteGrad2EllDMS), std::string(" 11"));
    QCOMPARE(Text(qv->EditBreiteMin2EllDMS), std::string("  0"));
    QCOMPARE(Text(qv->EditBreiteSek2EllDMS), std::string(" 0.00000"));
}

void TestMainWindow::dataFormatLabels_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("startType");
    QTest::addColumn<QString>("targetType");
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("target");
    QTest::newRow("GK 3/0 de") << 0 << "GK" << "GK" << 3 << 0 << QString::fromUtf8("Eingabeformat: Name Rechts Hoch Höhe")
                               << QString::fromUtf8("Ausgabeformat: Name Rechts Hoch Höhe");
    QTest::newRow("GK 1/1 en") << 1 << "GK" << "GK" << 1 << 1 << "Input Format: North East Height"
                               << "Output Format: North East Height";
    QTest::newRow("GK 3/1 en regular") << 1 << "GK" << "GK" << 3 << 1 << "Input Format: Name North East Height"
                                       << "Output Format: Name North East Height";
    QTest::newRow("UTM 3/1 en as designed") << 1 << "UTM" << "UTM" << 3 << 1 << "InputFormat: Name North East Height"
                                            << "Output: Name North East Height";
    QTest::newRow("UTM 2/0 de") << 0 << "UTM" << "UTM" << 2 << 0 << "Eingabeformat: Name Rechts Hoch"
                                << "Ausgabeformat: Name Rechts Hoch";
    QTest::newRow("geo 0/0 en as designed") << 1 << "EllDez" << "EllDMS" << 0 << 0 << "Input Format: Lat Long"
                                            << "Output Format: Lat Long";
    QTest::newRow("geo 2/1 de") << 0 << "EllDMS" << "EllDez" << 2 << 1
                                << QString::fromUtf8("Eingabeformat: Name Länge Breite")
                                << QString::fromUtf8("Ausgabeformat: Name Länge Breite");
    QTest::newRow("geo 9 n/a") << 1 << "EllDez" << "EllDez" << 9 << 0 << "Input Format: n/a" << "Output Format: n/a";
    QTest::newRow("XYZ 1 de") << 0 << "XYZ" << "XYZ" << 1 << 0 << "Eingabeformat: Name X-Wert Y-Wert Z-Wert"
                              << "Ausgabeformat: Name X-Wert Y-Wert Z-Wert";
    QTest::newRow("XYZ 0 en") << 1 << "XYZ" << "XYZ" << 0 << 0 << "Input Format: X-Value Y-Value Z-Value"
                              << "Output Format: X-Value Y-Value Z-Value";
    QTest::newRow("NMEA en") << 1 << "InputFormat" << "GK" << 0 << 0 << "Input Format: NMEA GGA"
                             << "Output Format: East North";
}

void TestMainWindow::dataFormatLabels() {
    QFETCH(int, language);
    QFETCH(QString, startType);
    QFETCH(QString, targetType);
    QFETCH(int, format);
    QFETCH(int, order);
    QFETCH(QString, start);
    QFETCH(QString, target);
    ProgramFolder folder;
    auto qv = Start(folder);
    platform::UiLanguage = language;
    for (SystemState* s : {&StartSystem, &TargetSystem}) {
        s->GKFormat = s->UTMFormat = s->GeoFormat = s->XYZFormat = format;
        s->GKOrder = s->UTMOrder = s->GeoOrder = order;
    }
    qv->RdBtn1InputFormat->setEnabled(true);
    qv->findChild<QRadioButton*>("RdBtn1" + startType)->setChecked(true);
    qv->findChild<QRadioButton*>("RdBtn2" + targetType)->setChecked(true);
    ShowDataFormatLabels(&StartSystem);
    QCOMPARE(qv->LabelFormat1->text(), start);
    QCOMPARE(qv->LabelFormat2->text(), target);
}

void TestMainWindow::lockAndUnlockOfStartInputs() {
    ProgramFolder folder;
    auto qv = Start(folder);
    // The start file's first line shows in the file panel.
    {
        QFile f(QString::fromLocal8Bit(StartSystem.PointFile));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("# Punkte \xe4\n1 2 3\n");
    }
    ShowDataFormatLabels(&StartSystem);
    QCOMPARE(qv->MemoDateiStart->toPlainText(), QString::fromUtf8("# Punkte ä\n"));
    CopyField(StartSystem.PointFile, "/no/such/folder/x.ein");
    ShowDataFormatLabels(&StartSystem);
    QCOMPARE(qv->MemoDateiStart->toPlainText(), QString::fromUtf8("# Punkte ä\n"));

    LockStartInputs();
    for (QLineEdit* e : qv->CoordinateEdits(1)) QVERIFY(e->isReadOnly());
    QVERIFY(!qv->SpdBtn1To2->isEnabled() && !qv->BitBtnStart1To2File->isEnabled());
    QVERIFY(!qv->IDM_StartderTransformation1->isEnabled() && !qv->ButtonStart1EllDMS->isEnabled());
    qv->ButtonGoogleEarthGK->setEnabled(true);
    qv->SpdBtnSave->setEnabled(true);
    SetCoordinateEditColors(kTextNavy, kTextNavy);
    // Entering "Neue Eingabe" restores the input state.
    qv->ButtonNeu1GK->click();
    for (QLineEdit* e : qv->CoordinateEdits(1)) QVERIFY(!e->isReadOnly());
    for (QLineEdit* e : qv->CoordinateEdits(2)) QVERIFY(e->isReadOnly());
    QVERIFY(qv->SpdBtn1To2->isEnabled() && qv->IDM_StartderTransformation1->isEnabled());
    QVERIFY(!qv->ButtonGoogleEarthGK->isEnabled() && !qv->SpdBtnSave->isEnabled());
    QCOMPARE(qv->EditRechts1GK->palette().color(QPalette::Text), kTextBlack);
    QCOMPARE(qv->EditRechts2GK->palette().color(QPalette::Text), kTextGrey);
    QCOMPARE(qv->StatusPanelText(0), std::string("Status: ok | New calculation ..."));
}

void TestMainWindow::switchesSoundAutoSaveBars() {
    ProgramFolder folder;
    auto qv = Start(folder);
    qv->MenuSound->trigger();
    QVERIFY(qv->MenuSound->isChecked());
    QCOMPARE(svc_->sound.played.size(), std::size_t{1});
    QCOMPARE(svc_->sound.played[0], platform::Sound::ID_WAVE_OK2);
    qv->MenuSound->trigger();
    QVERIFY(!qv->MenuSound->isChecked());
    QCOMPARE(svc_->sound.played.size(), std::size_t{1});

    qv->MenuAutoSave->trigger();
    QVERIFY(qv->MenuAutoSave->isChecked() && !qv->SpdBtnSave->isVisibleTo(qv.get()));
    qv->MenuAutoSave->trigger();
    QVERIFY(!qv->MenuAutoSave->isChecked() && qv->SpdBtnSave->isVisibleTo(qv.get()));

    qv->MenuStatusBar->trigger();
    QVERIFY(!qv->StatusBar->isVisibleTo(qv.get()) && !qv->MenuStatusBar->isChecked());
    qv->MenuPanelSpdBtn->trigger();
    QVERIFY(!qv->SpeedPanel->isVisibleTo(qv.get()) && !qv->MenuPanelSpdBtn->isChecked());
    qv->MenuStatusBar->trigger();
    QVERIFY(qv->StatusBar->isVisibleTo(qv.get()) && qv->MenuStatusBar->isChecked());

    qv->MenuHilfe->trigger();
    QCOMPARE(svc_->help.shown.back(), std::string("BRELMONDE.hlp"));
    QCOMPARE(std::filesystem::current_path().string(), std::string(platform::ProgramDir));
    // F1 on the two choice buttons opens the help as well.
    const auto shownBefore = svc_->help.shown.size();
    QTest::keyClick(qv->BtnTrafoPara2, Qt::Key_F1);
    QTest::keyClick(qv->BtnGeoidPara, Qt::Key_F1);
    QCOMPARE(svc_->help.shown.size(), shownBefore + 2);
    // A help file that cannot be shown is reported.
    svc_->help.answer = false;
    svc_->messages.Expect(platform::IDOK, "Info", "The help file");
    qv->MenuHilfe->trigger();
    QCOMPARE(svc_->messages.Shown().back().text,
             "The help file '" + folder.file("BRELMONDE.hlp") + "' cannot be opened.");
    guitest::ExpectNoUnexpected(*svc_);
}

void TestMainWindow::closingAViewUnchecksItsBox() {
    ProgramFolder folder;
    auto qv = Start(folder);
    QCOMPARE(QVViewDatei1->windowTitle(), QString("BRELMOND: Inhalt  der Datei 'Start-System'"));
    QCOMPARE(QVViewDatei2->windowTitle(), QString("BRELMOND: Inhalt der Datei 'Zielsystem'"));
    int estimationBox = 0;
    QVViewDatei1->onClosed.push_back([&] { ++estimationBox; });
    qv->CheckBox1View->setChecked(true);
    qv->CheckBox2View->setChecked(true);
    QVViewDatei1->show();
    QVViewDatei1->close();
    QVERIFY(!qv->CheckBox1View->isChecked());
    QVERIFY(qv->CheckBox2View->isChecked());
    QCOMPARE(estimationBox, 1);
    QVViewDatei2->show();
    QVViewDatei2->close();
    QVERIFY(!qv->CheckBox2View->isChecked());
    // The views and the map live on while hidden.
    QVERIFY(QVViewDatei1 && QVViewDatei2);
    qv->MenuKarteClick();
    QVERIFY(FormMap->isVisible());
    QCOMPARE(FormMap->Map->size(), QSize(926, 453));
    QCOMPARE(FormMap->Map->pixmap().size(), QSize(926, 453));
    QVERIFY(!QPixmap(":/images/worldmap.jpg").isNull());  // the picture, not the stand-in
    QCOMPARE(FormMap->Scroll->horizontalScrollBar()->value(), 258);
    QCOMPARE(FormMap->windowTitle(), QString("Map"));
    FormMap->close();
}

void TestMainWindow::aboutBoxAndExitQuestionTexts() {
    ProgramFolder folder;
    auto qv = Start(folder);
    ClickInNextModal("OKButton");
    qv->MenuAbout->trigger();
    QCOMPARE(QVAboutBox->windowTitle(), QString("BRELMOND: About"));
    QCOMPARE(QVAboutBox->LabelName->text(), QString("Brelmond 3.002\n\n"));
    QCOMPARE(QVAboutBox->Label1->text(), QString("Geodetic 3D-Transformations"));
    // The project's own details and the sources of the shipped data with their terms; no invented
    // maker, address or telephone number.
    const QString english[] = {
        QString::fromUtf8("Vornex 3.2 © the Vornex developers"),
        QString::fromUtf8("System table: EPSG Dataset v10.076, © IOGP, terms of use: https://epsg.org/terms-of-use.html"),
        "NTv2 grids and EGM96: Debian package proj-data; grids public domain, otherwise MIT licence (Expat), see "
        "/usr/share/doc/proj-data/copyright",
        "World map: NASA Visible Earth, free with credit to NASA; flags: famfamfam (Mark James), public domain"};
    const QString german[] = {
        QString::fromUtf8("Vornex 3.2 © die Vornex-Entwickler"),
        QString::fromUtf8(
            "Systemtabelle: EPSG Dataset v10.076, © IOGP, Nutzungsbedingungen: https://epsg.org/terms-of-use.html"),
        "NTv2-Gitter und EGM96: Debian-Paket proj-data; Gitter gemeinfrei, sonst MIT-Lizenz (Expat), siehe "
        "/usr/share/doc/proj-data/copyright",
        "Weltkarte: NASA Visible Earth, frei mit Nennung der NASA; Flaggen: famfamfam (Mark James), gemeinfrei"};
    QLabel* const makerLines[] = {QVAboutBox->LabelCopyright, QVAboutBox->LabelHomepage, QVAboutBox->LabelAboutTel,
                                  QVAboutBox->LabelAboutEMail};
    for (int i = 0; i < 4; ++i) QCOMPARE(makerLines[i]->text(), english[i]);
    QCOMPARE(QVEnde->BitBtn1->text(), QString("&Yes"));
    QCOMPARE(FormProgress->windowTitle(), QString("BRELMOND: Computation running ..."));
    QCOMPARE(FormProgress->ProgressBarComp->maximum(), 100);
    qv->LangGermanClick();
    QCOMPARE(QVAboutBox->Label1->text(), QString::fromUtf8("Geodätische 3D-Transformationen"));
    for (int i = 0; i < 4; ++i) QCOMPARE(makerLines[i]->text(), german[i]);
    QCOMPARE(QVEnde->Label1->text(), QString("Programm beenden ?"));
    QCOMPARE(QVEnde->BitBtn2->text(), QString("&Nein"));
    QCOMPARE(FormProgress->windowTitle(), QString::fromUtf8("BRELMOND: Berechnung läuft ..."));
    ClickInNextModal("BitBtn2");
    qv->MenuEnde->trigger();
    QCOMPARE(QVEnde->windowTitle(), QString("BRELMOND: Beenden"));
}

void TestMainWindow::windowHasTheDesignSizeAndNoClippedText() {
    ProgramFolder folder;
    auto qv = Start(folder);
    qv->show();
    QVERIFY(QTest::qWaitForWindowExposed(qv.get()));
    QCOMPARE(qv->centralWidget()->width(), 778);
    QCOMPARE(qv->centralWidget()->height() + qv->statusBar()->height(), 563);
    // A look at the window: with VORNEX_SCREENSHOT_DIR set, both languages are saved as pictures.
    const QByteArray shots = qgetenv("VORNEX_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        for (int language : {1, 0}) {
            SwitchLanguage(language);
            QTest::qWait(100);
            const QString file = QString::fromLocal8Bit(shots) + (language ? "/mainwindow-en.png" : "/mainwindow-de.png");
            QVERIFY(qv->grab().save(file));
        }
        QVAboutBox->LabelName->setText("Brelmond 3.002\n\n");
        QVERIFY(QVAboutBox->grab().save(QString::fromLocal8Bit(shots) + "/aboutbox-de.png"));
        SwitchLanguage(1);
        QVERIFY(QVAboutBox->grab().save(QString::fromLocal8Bit(shots) + "/aboutbox-en.png"));
        SwitchLanguage(0);
        QVERIFY(QVEnde->grab().save(QString::fromLocal8Bit(shots) + "/exit-de.png"));
        QVERIFY(FormProgress->grab().save(QString::fromLocal8Bit(shots) + "/progress-de.png"));
        FormMap->show();
        QVERIFY(FormMap->grab().save(QString::fromLocal8Bit(shots) + "/worldmap.png"));
        FormMap->hide();
    }
    for (int language : {0, 1}) {
        SwitchLanguage(language);
        QStringList clipped;
        for (QWidget* w : qv->findChildren<QWidget*>()) {
            QString text;
            int room = 0;
            if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && l->pixmap().isNull()) {
                text = l->text();
                room = l->contentsRect().width();
            } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->icon().isNull()) {
                text = b->text();
                room = b->width() - (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b) ? 20 : 6);
            }
            if (text.isEmpty()) continue;
            text.remove('&');
            if (w->fontMetrics().horizontalAdvance(text.trimmed()) > room)
                clipped << QString("%1 \"%2\" (%3 > %4 px)").arg(w->objectName(), text).arg(w->fontMetrics().horizontalAdvance(text.trimmed())).arg(room);
        }
        QVERIFY2(clipped.isEmpty(), (QString("language %1: ").arg(language) + clipped.join(", ")).toUtf8().constData());
    }
}

void TestMainWindow::swapAndCopyOfTheSides() {
    ProgramFolder folder;
    // Point files told apart by their counts: two points in the start file, one in the target file.
    QVERIFY(QDir().mkpath(QString::fromStdString(folder.file("DATA"))));
    for (auto [name, lines] : {std::pair<const char*, QByteArray>{"DATA/NoName.ein", "A 1 2 3\nB 4 5 6\n"},
                               std::pair<const char*, QByteArray>{"DATA/NoName.aus", "C 7 8 9\n"}}) {
        QFile f(QString::fromStdString(folder.file(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(lines);
    }
    auto qv = Start(folder);
    // The file fields name the files that saving and the file transformation use, after every command.
    auto fieldsShowTheRecords = [&](const char* startCount, const char* targetCount) {
        QCOMPARE(qv->Memo1DateiName->toPlainText().toStdString(), std::string(StartSystem.PointFile));
        QCOMPARE(qv->Memo2DateiName->toPlainText().toStdString(), std::string(TargetSystem.PointFile));
        QCOMPARE(Text(qv->Edit1AnzData), std::string(startCount));
        QCOMPARE(Text(qv->Edit2AnzData), std::string(targetCount));
    };
    fieldsShowTheRecords("    2", "    1");
    CopyField(StartSystem.GKPoint.name, "S");
    StartSystem.GKPoint.x = 1111.0;
    CopyField(TargetSystem.GeoPoint.name, "T");
    TargetSystem.GeoPoint.x = 47.25;
    StartSystem.Set7P.X0 = 5.0;
    const SystemState start = StartSystem, target = TargetSystem;
    // The former target file becomes the start file; the file that held the start points is not the
    // target of what follows (it used to be, and the next file run appended its results to it). The
    // default target file is the new start file here, so the target's file is asked for; Cancel
    // leaves both sides as they were.
    svc_->fileDialogs.ExpectSave(std::nullopt);
    qv->SpeedButtonSwap->click();
    // the dialog opens beside the default point files
    QCOMPARE(svc_->fileDialogs.saveRequests.back().initialDir, platform::DataDir);
    QCOMPARE(std::memcmp(&StartSystem, &start, sizeof(SystemState)), 0);
    QCOMPARE(std::memcmp(&TargetSystem, &target, sizeof(SystemState)), 0);
    fieldsShowTheRecords("    2", "    1");
    QCOMPARE(qv->StatusPanelText(0), std::string(platform::Tr("Status: ok | Tausch abgebrochen", "Status: ok | Swap cancelled")));
    const std::string own = folder.file("DATA/own.aus");
    svc_->fileDialogs.ExpectSave(own);
    qv->SpeedButtonSwap->click();
    QCOMPARE(std::memcmp(&StartSystem.GeoPoint, &target.GeoPoint, sizeof(PointRecord)), 0);
    QCOMPARE(std::memcmp(&TargetSystem.GKPoint, &start.GKPoint, sizeof(PointRecord)), 0);
    QCOMPARE(std::string(StartSystem.PointFile), std::string(target.PointFile));
    QCOMPARE(std::string(TargetSystem.PointFile), own);
    QVERIFY(QFile::exists(QString::fromStdString(own)));
    QCOMPARE(Text(qv->EditName1EllDMS), std::string("T"));
    QCOMPARE(Text(qv->EditRechts2GK), std::string("    1111.0000"));
    fieldsShowTheRecords("    1", "    0");
    // Back again: the default target file held the start points now, so it is asked for once more.
    const std::string startFile = own, targetFile = folder.file("DATA/NoName.ein");
    svc_->fileDialogs.ExpectSave(targetFile);
    qv->MenuSwapStartZiel->trigger();  // the menu item does the same
    QCOMPARE(double(StartSystem.GKPoint.x), 1111.0);
    QCOMPARE(double(TargetSystem.GeoPoint.x), 47.25);
    QCOMPARE(std::string(StartSystem.PointFile), startFile);
    QCOMPARE(std::string(TargetSystem.PointFile), targetFile);
    fieldsShowTheRecords("    0", "    2");

    // A copy carries the side's system, point, formats and options; each side keeps its own point
    // file and count (the copy used to take the start file along, and the next results went into it).
    ChooseSystem(*qv, 1, "Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
    ChooseSystem(*qv, 2, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
    StartSystem.GKFormat = 2;
    StartSystem.GeoOrder = 1;
    StartSystem.UtmMeridianPreset = 9;
    StartSystem.UtmSouth = 1;
    CopyField(StartSystem.Set7P.name, "User set");
    StartSystem.PointCount = 0;  // the counts the fields show
    TargetSystem.PointCount = 2;
    qv->SpBtnStart2Ziel->click();
    QCOMPARE(double(TargetSystem.GKPoint.x), 1111.0);
    QCOMPARE(Text(qv->EditRechts2GK), std::string("    1111.0000"));
    QCOMPARE(std::memcmp(&TargetSystem.Crs, &StartSystem.Crs, sizeof(CrsRecord)), 0);
    QCOMPARE(qv->ComboProjection2->currentText(), QString("GK Zone 3 (CM 9E)"));
    QCOMPARE(TargetSystem.GKFormat, 2);
    QCOMPARE(TargetSystem.GeoOrder, 1);
    QCOMPARE(TargetSystem.UtmMeridianPreset, 9);
    QCOMPARE(TargetSystem.UtmSouth, uint8_t{1});
    QCOMPARE(std::string(TargetSystem.PointFile), targetFile);
    QCOMPARE(TargetSystem.PointCount, 2);
    QCOMPARE(Field(TargetSystem.Set7P.name, sizeof TargetSystem.Set7P.name), std::string("Automatic"));
    fieldsShowTheRecords("    0", "    2");

    ChooseSystem(*qv, 2, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
    TargetSystem.GKPoint.x = 2222.0;
    TargetSystem.UTMFormat = 1;
    qv->SpdBtnZiel2Start->click();
    QCOMPARE(double(StartSystem.GKPoint.x), 2222.0);
    QCOMPARE(Text(qv->EditRechts1GK), std::string("    2222.0000"));
    QCOMPARE(qv->ComboGeoDatum1->currentText(), QString("ETRS89 (GRS 80)"));
    QCOMPARE(StartSystem.UTMFormat, 1);
    QCOMPARE(std::string(StartSystem.PointFile), startFile);
    QCOMPARE(StartSystem.PointCount, 0);
    QCOMPARE(Field(StartSystem.Set7P.name, sizeof StartSystem.Set7P.name), std::string("User set"));
    fieldsShowTheRecords("    0", "    2");
    guitest::ExpectNoUnexpected(*svc_);
}

void TestMainWindow::returnToManualInputAsksFirst() {
    ProgramFolder folder;
    auto qv = Start(folder);
    // As in file mode: every input panel hidden and disabled, the other-format choice enabled.
    for (QFrame* p : {qv->PanelEdit1GK, qv->PanelEdit1UTM, qv->PanelEdit1XYZ, qv->PanelEdit1EllDez,
                      qv->PanelEdit1EllDMS, qv->PanelEdit2GK, qv->PanelEdit2UTM, qv->PanelEdit2XYZ,
                      qv->PanelEdit2EllDez, qv->PanelEdit2EllDMS}) {
        p->setVisible(false);
        p->setEnabled(false);
    }
    qv->MenuManuelleEingabe->setChecked(false);
    qv->MenuDateiEingabe->setChecked(true);
    qv->RdBtn1InputFormat->setEnabled(true);
    svc_->messages.Expect(platform::IDNO, "Confirmation", "Activate manual input?");
    qv->Button1->click();
    QVERIFY(!qv->PanelEdit1GK->isVisibleTo(qv.get()) && qv->MenuDateiEingabe->isChecked());

    svc_->messages.Expect(platform::IDYES, "Confirmation", "Activate manual input?");
    qv->Button2->click();
    QVERIFY(qv->MenuManuelleEingabe->isChecked() && !qv->MenuDateiEingabe->isChecked());
    QVERIFY(!qv->RdBtn1InputFormat->isEnabled() && !qv->ComboFileformat->isEnabled());
    // The checked types show their panels, and only those, though their buttons were checked before.
    QVERIFY(qv->PanelEdit1GK->isVisibleTo(qv.get()) && qv->PanelEdit1GK->isEnabled());
    QVERIFY(!qv->PanelEdit1UTM->isVisibleTo(qv.get()) && !qv->PanelEdit1XYZ->isVisibleTo(qv.get()));
    QVERIFY(qv->PanelEdit2EllDMS->isVisibleTo(qv.get()));
    QVERIFY(!qv->PanelEdit2GK->isVisibleTo(qv.get()) && !qv->PanelEdit2UTM->isVisibleTo(qv.get()));
    QCOMPARE(qv->StatusPanelText(0), std::string("Status: ok | New calculation ..."));
    guitest::ExpectNoUnexpected(*svc_);
}

void TestMainWindow::textEditorCommandsStartTheEditor() {
    ProgramFolder folder;
    auto qv = Start(folder);
    auto& started = svc_->processes.started;
    // The first editor that starts wins; the file goes as one argument, never through a shell.
    svc_->processes.failing = {kTextEditors[0]};
    qv->EditStartdatei1->trigger();
    QCOMPARE(started.size(), std::size_t{2});
    QCOMPARE(started[1].program, std::string(kTextEditors[1]));
    QCOMPARE(started[1].args, std::vector<std::string>{StartSystem.PointFile});
    QCOMPARE(qv->StatusPanelText(0), std::string("Status: ok | Edit Data"));
    started.clear();
    qv->EditZieldatei1->trigger();
    QCOMPARE(started.back().args, std::vector<std::string>{TargetSystem.PointFile});
    qv->NutzerdefinierteSystemeBearbeiten->trigger();
    QCOMPARE(started.back().args, std::vector<std::string>{folder.file("Brelmond.def")});
    qv->Texteditor1->trigger();
    QVERIFY(started.back().args.empty());
    // No editor at all: the file goes to the desktop's application for it.
    started.clear();
    svc_->processes.failing.assign(std::begin(kTextEditors), std::end(kTextEditors));
    qv->EditZieldatei1->trigger();
    QCOMPARE(svc_->processes.documents.back(), std::string(TargetSystem.PointFile));
    // Nothing opens it either: a box says which file and why (the failure used to go unreported).
    svc_->processes.openDocumentAnswer = false;
    svc_->processes.openDocumentReason = "No program is set up on this desktop for this file.";
    const struct {
        QAction* command;
        std::string what;
        bool withFile;
    } cases[] = {{qv->EditStartdatei1, StartSystem.PointFile, true},
                 {qv->EditZieldatei1, TargetSystem.PointFile, true},
                 {qv->NutzerdefinierteSystemeBearbeiten, folder.file("Brelmond.def"), true},
                 {qv->Texteditor1, "Text editor", false}};
    for (const auto& c : cases) {
        svc_->messages.Expect(platform::IDOK, "Error", "Error: Cannot open \"" + c.what + "\".\n");
        const std::size_t boxes = svc_->messages.Shown().size();
        c.command->trigger();
        QCOMPARE(svc_->messages.Shown().size(), boxes + 1);
        const platform::testing::ShownMessage& box = svc_->messages.Shown().back();
        QCOMPARE(box.icon, platform::Icon::Error);
        QVERIFY2(box.text.find("None of the text editors gnome-text-editor, gedit, kate") != std::string::npos,
                 box.text.c_str());
        QCOMPARE(box.text.find("No program is set up on this desktop for this file.") != std::string::npos, c.withFile);
    }
    svc_->processes.failing.clear();
    svc_->processes.openDocumentAnswer = true;
    // Reloading the user systems reports what it loaded.
    const std::size_t boxes = svc_->messages.Shown().size();
    svc_->messages.Expect(platform::IDOK);
    qv->NutzerdefinierteSystemeRefresh->trigger();
    QCOMPARE(svc_->messages.Shown().size(), boxes + 1);
    guitest::ExpectNoUnexpected(*svc_);
}

// A file the user named "Müller.ein" is named so in the box (it read "MÃ¼ller.ein").
void TestMainWindow::editorBoxNamesANonAsciiFileAsItIs() {
    ProgramFolder folder;
    auto qv = Start(folder);
    const std::string muller = folder.file("DATA/M\xC3\xBCller.ein");
    CopyField(StartSystem.PointFile, muller.c_str());
    svc_->processes.failing.assign(std::begin(kTextEditors), std::end(kTextEditors));
    svc_->processes.openDocumentAnswer = false;
    svc_->processes.openDocumentReason = "No program is set up on this desktop for this file.";
    svc_->messages.Expect(platform::IDOK, "Error", "Error: Cannot open \"" + muller + "\".\n");
    qv->EditStartdatei1->trigger();
    svc_->processes.failing.clear();
    svc_->processes.openDocumentAnswer = true;
    guitest::ExpectNoUnexpected(*svc_);
}

// A user-defined Gauss-Krueger system with a zone width of 4 could be chosen, and the start after
// it refused the stored sides whole without a word. It is refused when the file is read, at the start
// and at the reload, and both say so.
void TestMainWindow::userGaussKruegerSystemOfAnotherZoneWidthCannotBeChosen() {
    ProgramFolder folder;
    const std::string gk = "{My Area;My Datum;Bessel;6377397.155;6356078.963;0;0;0;0;0;0;0;";
    guitest::WriteAll(folder.file("Brelmond.def"),
                      gk + "GK 4;A_GK;9;0;1;3500000;0;0;0;0;4}\n" + gk + "GK 3;A_GK;9;0;1;3500000;0;0;0;0;3}\n");
    svc_->messages.Expect(platform::IDOK, "Info",
                          "Brelmond.def:\n1 system line(s) of type A_GK with a zone width other than 3 or 6 skipped.");
    auto qv = Start(folder);
    QVERIFY(qv);
    QVERIFY(qv->ComboArea1->findText("My Area") >= 0);
    guitest::Choose(qv->ComboArea1, "My Area");
    guitest::Choose(qv->ComboGeoDatum1, "My Datum");
    QCOMPARE(qv->ComboProjection1->count(), 1);  // GK 3 only
    QCOMPARE(qv->ComboProjection1->itemText(0), QString("GK 3"));

    svc_->messages.Expect(platform::IDOK, "Info",
                          "1 coordinate system was loaded successfully to database.\n"
                          "1 system line(s) of type A_GK with a zone width other than 3 or 6 skipped.");
    qv->NutzerdefinierteSystemeRefresh->trigger();
    guitest::ExpectNoUnexpected(*svc_);
}

void TestMainWindow::defaultPointFilesAreKeptAndCounted() {
    ProgramFolder folder;
    QVERIFY(QDir().mkpath(QString::fromStdString(folder.file("DATA"))));
    const QByteArray lines = "# Kopf\r\nP1 3500000.0 5800000.0\r\n\r\nP2 3500010.0 5800010.0\n";
    {
        QFile f(QString::fromStdString(folder.file("DATA/NoName.ein")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(lines);
    }
    auto qv = Start(folder);
    QVERIFY(qv);
    // Comment lines count, the empty line does not; the file is not emptied.
    QCOMPARE(Text(qv->Edit1AnzData), std::string("    3"));
    QCOMPARE(Text(qv->Edit2AnzData), std::string("    0"));
    QFile f(QString::fromStdString(folder.file("DATA/NoName.ein")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), lines);
    // The count shown is the count kept: a saved point counts on from the file's lines.
    QCOMPARE(StartSystem.PointCount, 3);
    QCOMPARE(TargetSystem.PointCount, 0);
    guitest::ExpectNoUnexpected(*svc_);
}

// Regression: when no editor started, the box that says so stood over "Please wait -> Load data ...",
// which claimed a loading that was not going on, and then over "Status: ok | Edit Data", an "ok" for
// a file that was not opened. The status says it was not opened before the box.
void TestMainWindow::editorThatDoesNotStartClaimsNoLoading() {
    ProgramFolder folder;
    auto qv = Start(folder);
    QVERIFY(qv);
    svc_->processes.failing.assign(std::begin(kTextEditors), std::end(kTextEditors));
    svc_->processes.openDocumentAnswer = false;
    const struct {
        QAction* command;
        int language;
        const char* end;
    } cases[] = {{qv->EditStartdatei1, 1, "Status: bad | File not opened"},
                 {qv->EditZieldatei1, 1, "Status: bad | File not opened"},
                 {qv->ShowLogfile, 1, "Status: bad | Logfile not opened"},
                 {qv->EditStartdatei1, 0, "Status: bad | Datei nicht geöffnet"},
                 {qv->ShowLogfile, 0, "Status: bad | Logfile nicht geöffnet"}};
    for (const auto& c : cases) {
        if (c.language == 0)
            qv->LangGermanClick();
        else
            qv->LangEnglischClick();
        StatusAtEachBox boxes(*qv);
        svc_->messages.Expect(platform::IDOK, c.language == 0 ? "Fehler" : "Error");
        c.command->trigger();
        QCOMPARE(boxes.statuses.size(), std::size_t{1});
        QCOMPARE(boxes.statuses[0], std::string(c.end));
        QCOMPARE(qv->StatusPanelText(0), std::string(c.end));
    }
    guitest::ExpectNoUnexpected(*svc_);
}

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
