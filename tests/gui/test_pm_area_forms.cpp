// The prime-meridian list and the area list with their entry forms, worked as a user works them: the
// prime-meridian list opened from the main window's hidden menu item, records entered, changed and
// deleted, OK and Cancel; the file on disk checked after each. Both lists keep their texts in either
// interface language and speak English in their messages.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <utility>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/display.h"
#include "app/forms/area_forms.h"
#include "app/forms/prime_meridian_forms.h"
#include "app/forms/tqv.h"
#include "app/language.h"
#include "app/program.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "gui_support.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Answers a modal dialog each time it comes up, one step per showing, in order. A step ends by
// closing the dialog. A showing with no step left is cancelled and counted as a fault. Showings are
// counted by the dialog's show events, so a form that comes back at once counts again.
class DialogScript : public QObject {
public:
    DialogScript(QDialog* dialog, std::vector<std::function<void()>> steps) : dialog_(dialog), steps_(std::move(steps)) {
        dialog_->installEventFilter(this);
    }
    ~DialogScript() override { dialog_->removeEventFilter(this); }
    // Every step used and no showing beyond them.
    bool Done() const { return next_ == steps_.size() && extra_ == 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == dialog_ && event->type() == QEvent::Show) {
            // The step runs once the dialog's own event loop is going.
            QTimer::singleShot(0, this, [this] {
                if (next_ < steps_.size()) {
                    steps_[next_++]();
                } else {
                    ++extra_;
                    dialog_->reject();
                }
            });
        }
        return false;
    }

private:
    QDialog* dialog_;
    std::vector<std::function<void()>> steps_;
    std::size_t next_ = 0;
    int extra_ = 0;
};

void Type(QLineEdit* e, const QString& text) {
    e->clear();
    QTest::keyClicks(e, text);
}

bool IsRed(QLineEdit* e) { return e->palette().color(QPalette::Text) == kTextRed; }

std::vector<char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Names BoxItems(QComboBox* box) {
    Names v;
    for (int i = 0; i < box->count(); ++i) v.push_back(box->itemText(i).toStdString());
    return v;
}

Names PmFileNames() {
    std::vector<PrimeMeridianRecord> r;
    ReadPrimeMeridians(TFormPrimeMeridian::FilePath(), &r);
    Names v;
    for (const auto& x : r) v.push_back(refdata::FieldText(x.name));
    return v;
}

Names AreaFileNames() {
    std::vector<AreaRecord> r;
    ReadAreas(TFormTrafoArea::FilePath(), &r);
    Names v;
    for (const auto& x : r) v.push_back(refdata::FieldText(x.name));
    return v;
}

}  // namespace

class TestPmAreaForms : public QObject, protected guitest::ProgramFormsTest {
    Q_OBJECT

private:
    TFormPrimeMeridian* pm_ = nullptr;
    TFormPrimeMeridianEdit* pmEdit_ = nullptr;
    TFormTrafoArea* area_ = nullptr;
    TFormAreaEdit* areaEdit_ = nullptr;

    platform::testing::ScriptedMessages& messages() { return svc_->messages; }

    // The list file holds Greenwich and the given meridians; the list form is then shown (not
    // modally, so that the test can work its buttons) and reads it.
    void OpenPm(const std::vector<PrimeMeridianRecord>& more) {
        std::vector<PrimeMeridianRecord> v = {DefaultPrimeMeridian()};
        v.insert(v.end(), more.begin(), more.end());
        QCOMPARE(WritePrimeMeridians(TFormPrimeMeridian::FilePath(), v), refdata::ListFileResult::Ok);
        pm_->show();
        QVERIFY(QTest::qWaitForWindowExposed(pm_));
    }

    void OpenArea(const std::vector<AreaRecord>& more) {
        std::vector<AreaRecord> v = {DefaultArea()};
        v.insert(v.end(), more.begin(), more.end());
        QCOMPARE(WriteAreas(TFormTrafoArea::FilePath(), v), refdata::ListFileResult::Ok);
        area_->show();
        QVERIFY(QTest::qWaitForWindowExposed(area_));
    }

    void SelectPm(const QString& name) {
        pm_->ComboPrimeMeridian->setCurrentIndex(pm_->ComboPrimeMeridian->findText(name));
        QCOMPARE(pm_->ComboPrimeMeridian->currentText(), name);
    }

    void SelectArea(const QString& name) {
        area_->ComboBoxArea->setCurrentIndex(area_->ComboBoxArea->findText(name));
        QCOMPARE(area_->ComboBoxArea->currentText(), name);
    }

    // The entry form filled as a user types it.
    void EnterPm(const QString& name, const QString& d, const QString& m, const QString& s, bool west) {
        Type(pmEdit_->EditNamePM, name);
        Type(pmEdit_->EditLonDeg, d);
        Type(pmEdit_->EditLonMin, m);
        Type(pmEdit_->EditLonSec, s);
        pmEdit_->ComboHem->setCurrentIndex(west ? 1 : 0);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(guitest::UseProgramDir(dir_.path()));
        platform::UseCNumericLocale();
        svc_ = std::make_unique<platform::testing::TestServices>();
        qv_ = std::make_unique<TQV>();
        pm_ = new TFormPrimeMeridian(qv_.get());
        pmEdit_ = new TFormPrimeMeridianEdit(qv_.get());
        areaEdit_ = new TFormAreaEdit(qv_.get());
        area_ = new TFormTrafoArea(qv_.get());
        WirePrimeMeridian(*qv_);
        qv_->show();
        QVERIFY(QTest::qWaitForWindowExposed(qv_.get()));
        messages().Clear();
    }

    void cleanupTestCase() { EndProgram(); }

    void init() {
        // German interface: the messages of these forms are English all the same.
        SwitchLanguage(0);
        messages().Clear();
    }

    void cleanup() {
        if (pm_->isVisible()) pm_->reject();
        if (area_->isVisible()) area_->reject();
    }

    // ---- prime meridians ----------------------------------------------------------------------

    void menuItemCreatesAMissingFileWithGreenwich() {
        std::remove(TFormPrimeMeridian::FilePath().c_str());
        QVERIFY(!qv_->MenuPrimeMeridianClick->isVisible());
        messages().Expect(platform::IDOK, "Info", "Could not find file qvpmer.dat.\nA new on will be created.");
        Names items;
        QString deg, min, sec, hem, desc;
        bool edit = true, del = true;
        DialogScript list(pm_, {[&] {
                              items = BoxItems(pm_->ComboPrimeMeridian);
                              deg = pm_->EditLonDeg->text();
                              min = pm_->EditLonMin->text();
                              sec = pm_->EditLonSec->text();
                              hem = pm_->ComboHem->text();
                              desc = pm_->MemoDescriptionPM->toPlainText();
                              edit = pm_->ButtonEdit->isEnabled();
                              del = pm_->ButtonDelete->isEnabled();
                              pm_->BtnCancel->click();
                          }});
        qv_->MenuPrimeMeridianClick->trigger();
        QVERIFY(list.Done());
        QCOMPARE(items, Names{"Greenwich"});
        QCOMPARE(deg, QString("   0"));
        QCOMPARE(min, QString("   0"));
        QCOMPARE(sec, QString(" 0.00000"));
        QCOMPARE(hem, QString("E"));
        QCOMPARE(desc, QString("Default value.\nMost geographical coordinates are given to Prime-Meridian  Greenwich."));
        QVERIFY(!edit && !del);
        QCOMPARE(pm_->windowTitle(), QString("Nullmeridian"));
        QCOMPARE(PmFileNames(), Names{"Greenwich"});
        guitest::ExpectNoUnexpected(*svc_);
    }

    // 2° 20' 14.025" W: stored as the negative decimal longitude, shown again as typed.
    void newMeridianWestIsStoredNegativeAndShownAgain() {
        OpenPm({});
        DialogScript entry(pmEdit_, {[&] {
                               QVERIFY(pmEdit_->EditNamePM->text().isEmpty());
                               QCOMPARE(pmEdit_->ComboHem->currentText(), QString("E"));
                               EnterPm("Paris", "2", "20", "14.025", true);
                               pmEdit_->BtnOK->click();
                           }});
        pm_->BtnNewPM->click();
        QVERIFY(entry.Done());
        QCOMPARE(pm_->ComboPrimeMeridian->currentText(), QString("Paris"));
        QCOMPARE(pm_->EditLonDeg->text(), QString("   2"));
        QCOMPARE(pm_->EditLonMin->text(), QString("  20"));
        QCOMPARE(pm_->EditLonSec->text(), QString("14.02500"));
        QCOMPARE(pm_->ComboHem->text(), QString("W"));
        QVERIFY(pm_->ButtonEdit->isEnabled() && pm_->ButtonDelete->isEnabled());
        QCOMPARE(PmFileNames(), Names{"Greenwich"});  // nothing written before OK
        pm_->BtnOK->click();
        QVERIFY(!pm_->isVisible());
        std::vector<PrimeMeridianRecord> r;
        QCOMPARE(ReadPrimeMeridians(TFormPrimeMeridian::FilePath(), &r), refdata::ListFileResult::Ok);
        QCOMPARE(r.size(), std::size_t{2});
        QVERIFY(std::fabs(r[1].longitude - (-2.3372291666666667)) < 1e-12);
        guitest::ExpectNoUnexpected(*svc_);
    }

    void newMeridianRefusals() {
        OpenPm({MakePrimeMeridian("Paris", 2.3372291666666667, "", "")});
        // A taken name and then a bad longitude bring the entry form back with the inputs; a name
        // that is not valid ends the entry.
        messages().Expect(platform::IDOK, "Info", "Name exists already.");
        messages().Expect(platform::IDOK, "Error", "Input Error");
        bool redSeconds = false;
        QString keptName;
        std::vector<std::function<void()>> steps = {[&] {
                                         EnterPm("Paris", "2", "20", "14", false);
                                         pmEdit_->BtnOK->click();
                                     },
                                     [&] {
                                         keptName = pmEdit_->EditNamePM->text();
                                         Type(pmEdit_->EditNamePM, "Ferro");
                                         Type(pmEdit_->EditLonSec, "1x");
                                         pmEdit_->BtnOK->click();
                                     },
                                     [&] {
                                         redSeconds = IsRed(pmEdit_->EditLonSec);
                                         pmEdit_->BtnCancel->click();
                                     }};
        {
            DialogScript entry(pmEdit_, std::move(steps));
            pm_->BtnNewPM->click();
            QVERIFY(entry.Done());
        }
        QCOMPARE(keptName, QString("Paris"));
        QVERIFY(redSeconds);
        for (const QString& bad : {QString(), QString("Greenwich")}) {
            messages().Expect(platform::IDOK, "Info", "Name not valid.");
            DialogScript again(pmEdit_, {[&] {
                                   EnterPm(bad, "1", "0", "0", false);
                                   pmEdit_->BtnOK->click();
                               }});
            pm_->BtnNewPM->click();
            QVERIFY(again.Done());
        }
        QCOMPARE(BoxItems(pm_->ComboPrimeMeridian), (Names{"Greenwich", "Paris"}));
        QCOMPARE(messages().Shown().size(), std::size_t{4});
        QVERIFY(messages().Shown()[2].icon == platform::Icon::Error);
        guitest::ExpectNoUnexpected(*svc_);
    }

    void changeMeridian() {
        OpenPm({MakePrimeMeridian("Paris", 2.3372291666666667, "Pantheon", ""),
                MakePrimeMeridian("Ferro", -17.666666666666668, "", "")});
        SelectPm("Paris");
        // Another record's name is refused and the form comes back; a bad minute stays red without a
        // box and the form comes back; the own name is kept. The shown "   2" is copied as "2": the
        // three-character degree field once cut the blank-padded text to blanks, and 0 was stored.
        messages().Expect(platform::IDOK, "Info", "Name exists already.");
        QString copiedDeg, copiedSec, copiedDesc;
        bool redMinutes = false;
        DialogScript entry(pmEdit_, {[&] {
                                         copiedDeg = pmEdit_->EditLonDeg->text();
                                         copiedSec = pmEdit_->EditLonSec->text();
                                         copiedDesc = pmEdit_->MemoDescriptionPM->toPlainText();
                                         Type(pmEdit_->EditNamePM, "Ferro");
                                         pmEdit_->BtnOK->click();
                                     },
                                     [&] {
                                         Type(pmEdit_->EditNamePM, "Paris");
                                         Type(pmEdit_->EditLonMin, "x");
                                         pmEdit_->BtnOK->click();
                                     },
                                     [&] {
                                         redMinutes = IsRed(pmEdit_->EditLonMin);
                                         Type(pmEdit_->EditLonMin, "21");
                                         pmEdit_->BtnOK->click();
                                     }});
        pm_->ButtonEdit->click();
        QVERIFY(entry.Done());
        QCOMPARE(copiedDeg, QString("2"));
        QCOMPARE(copiedSec, QString("14.02500"));
        QCOMPARE(copiedDesc, QString("Pantheon"));
        QVERIFY(redMinutes);
        QCOMPARE(pm_->EditLonMin->text(), QString("  21"));
        QCOMPARE(pm_->ComboHem->text(), QString("E"));
        QCOMPARE(BoxItems(pm_->ComboPrimeMeridian), (Names{"Ferro", "Greenwich", "Paris"}));
        pm_->BtnOK->click();
        QVERIFY(!pm_->isVisible());
        std::vector<PrimeMeridianRecord> r;
        ReadPrimeMeridians(TFormPrimeMeridian::FilePath(), &r);
        QCOMPARE(r.size(), std::size_t{3});
        QVERIFY(std::fabs(r[1].longitude - (2.0 + 21.0 / 60.0 + 14.025 / 3600.0)) < 1e-9);
        guitest::ExpectNoUnexpected(*svc_);
    }

    void deletingTheOnlyOtherRecordShowsGreenwich() {
        OpenPm({MakePrimeMeridian("Paris", 2.3372291666666667, "", "")});
        SelectPm("Paris");
        messages().Expect(platform::IDNO, "Prime Meridian:", "Datensatz löschen ?");
        pm_->ButtonDelete->click();
        QCOMPARE(BoxItems(pm_->ComboPrimeMeridian), (Names{"Greenwich", "Paris"}));
        messages().Expect(platform::IDYES, "Prime Meridian:", "Datensatz löschen ?");
        pm_->ButtonDelete->click();
        QCOMPARE(BoxItems(pm_->ComboPrimeMeridian), Names{"Greenwich"});
        QCOMPARE(pm_->ComboPrimeMeridian->currentText(), QString("Greenwich"));
        QVERIFY(!pm_->ButtonDelete->isEnabled());
        // Cancel leaves the file as it was.
        pm_->BtnCancel->click();
        QCOMPARE(PmFileNames(), (Names{"Greenwich", "Paris"}));
        guitest::ExpectNoUnexpected(*svc_);
    }

    void greenwichIsGuardedAgainstCallsFromElsewhere() {
        OpenPm({});
        messages().Expect(platform::IDOK, "Info", "Greenwich could not be edited!");
        pm_->ButtonEditClick(nullptr);
        messages().Expect(platform::IDYES, "Prime Meridian:");
        messages().Expect(platform::IDOK, "Info", "Greenwich could not be deleted!");
        pm_->ButtonDeleteClick();
        QCOMPARE(pm_->Records().size(), std::size_t{1});
        guitest::ExpectNoUnexpected(*svc_);
    }

    // A damaged file the user keeps is shown as an empty list and OK writes nothing over it.
    void damagedFileKeptOrReplaced() {
        const std::string path = TFormPrimeMeridian::FilePath();
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << "qvellips";  // another list's header
        }
        const std::vector<char> before = Bytes(path);
        messages().Expect(platform::IDNO, "Info", "Error in file qvpmer.dat. Create a new one ?");
        pm_->show();
        QVERIFY(QTest::qWaitForWindowExposed(pm_));
        QCOMPARE(pm_->ComboPrimeMeridian->count(), 0);
        QVERIFY(!pm_->BtnOK->isEnabled());
        pm_->BtnOKClick();
        QVERIFY(!pm_->isVisible());
        QCOMPARE(Bytes(path), before);
        messages().Expect(platform::IDYES, "Info", "Error in file qvpmer.dat.");
        pm_->show();
        QVERIFY(QTest::qWaitForWindowExposed(pm_));
        QCOMPARE(BoxItems(pm_->ComboPrimeMeridian), Names{"Greenwich"});
        QCOMPARE(PmFileNames(), Names{"Greenwich"});
        guitest::ExpectNoUnexpected(*svc_);
    }

    // A list that cannot be saved stays on the form with the user's changes.
    void failedSaveKeepsTheChanges() {
        OpenPm({MakePrimeMeridian("Paris", 2.3, "", "")});
        SelectPm("Paris");
        messages().Expect(platform::IDYES, "Prime Meridian:");
        pm_->ButtonDelete->click();
        const std::string path = TFormPrimeMeridian::FilePath();
        std::remove(path.c_str());
        fs::create_directory(path);  // nothing can replace it
        messages().Expect(platform::IDOK, "Info", "Could not save File qvpmer.dat");
        pm_->BtnOK->click();
        QVERIFY(pm_->isVisible());
        QCOMPARE(pm_->Records().size(), std::size_t{1});
        fs::remove(path);
        pm_->BtnOK->click();
        QVERIFY(!pm_->isVisible());
        QCOMPARE(PmFileNames(), Names{"Greenwich"});
        guitest::ExpectNoUnexpected(*svc_);
    }

    // ---- areas --------------------------------------------------------------------------------

    // Regression: the default list was written after the box about the missing file, over a list
    // another program on the same program directory had saved while the box was shown.
    void areaListMadeByAnotherProgramWhileTheBoxIsShownIsKept() {
        std::remove(TFormTrafoArea::FilePath().c_str());
        messages().Expect(platform::IDOK, "Info", "Could not find file QVAREA.DAT.\nA new on will be created.");
        {
            const guitest::StepWhileBoxShown other([] {
                WriteAreas(TFormTrafoArea::FilePath(), {MakeArea("World", "WW", "", ""), MakeArea("Bayern", "BY", "", "")});
            });
            area_->show();
            QVERIFY(QTest::qWaitForWindowExposed(area_));
        }
        QCOMPARE(AreaFileNames(), (Names{"World", "Bayern"}));
        const Names shown = BoxItems(area_->ComboBoxArea);
        QVERIFY(std::find(shown.begin(), shown.end(), "Bayern") != shown.end());
        area_->reject();
        guitest::ExpectNoUnexpected(*svc_);
    }

    void missingAreaFileIsCreatedAndNothingIsPreset() {
        std::remove(TFormTrafoArea::FilePath().c_str());
        messages().Expect(platform::IDOK, "Info", "Could not find file QVAREA.DAT.\nA new on will be created.");
        area_->show();
        QVERIFY(QTest::qWaitForWindowExposed(area_));
        QCOMPARE(BoxItems(area_->ComboBoxArea), Names{"World"});
        QVERIFY(area_->ComboBoxArea->currentText().isEmpty());
        QVERIFY(area_->EditAreaCode->text().isEmpty());
        QVERIFY(!area_->ButtonEdit->isEnabled() && !area_->BtnOK->isEnabled());
        SelectArea("World");
        QCOMPARE(area_->EditAreaCode->text(), QString("WW"));
        QCOMPARE(area_->MemoDescription->toPlainText(), QString("Default\nThis dataset cannot be edited and deleted"));
        QVERIFY(!area_->ButtonEdit->isEnabled() && !area_->ButtonDelete->isEnabled() && area_->BtnOK->isEnabled());
        QCOMPARE(AreaFileNames(), Names{"World"});
        guitest::ExpectNoUnexpected(*svc_);
    }

    void newAreaCodeIsAtMostEightCharacters() {
        OpenArea({MakeArea("Bayern", "BY", "", "")});
        messages().Expect(platform::IDOK, "Info", "Name not valid.\nDataset will not be inserted.");
        messages().Expect(platform::IDOK, "Info", "Name exists already.\nDataset cannot be inserted.");
        QString typedCode;
        qsizetype memoLength = 0;
        bool infoButton = true;
        DialogScript entry(areaEdit_, {[&] {
                                           infoButton = areaEdit_->BtnInfoFile->isEnabled();
                                           Type(areaEdit_->EditArea, "World");
                                           Type(areaEdit_->EditAreaCode, "DE_DHDN_12");
                                           typedCode = areaEdit_->EditAreaCode->text();
                                           areaEdit_->BtnOK->click();
                                       },
                                       [&] {
                                           Type(areaEdit_->EditArea, "Bayern");
                                           areaEdit_->BtnOK->click();
                                       },
                                       [&] {
                                           Type(areaEdit_->EditArea, "Deutschland");
                                           areaEdit_->MemoDescription->setPlainText(QString(1100, 'd'));
                                           memoLength = areaEdit_->MemoDescription->toPlainText().size();
                                           areaEdit_->MemoDescription->setPlainText("Zeile 1\nZeile 2");
                                           Type(areaEdit_->EditInfoFile, "de.txt");
                                           areaEdit_->BtnOK->click();
                                       }});
        area_->ButtonNeu->click();
        QVERIFY(entry.Done());
        QVERIFY(!infoButton);
        QCOMPARE(typedCode, QString("DE_DHDN_"));
        QCOMPARE(memoLength, qsizetype{1023});
        QCOMPARE(area_->ComboBoxArea->currentText(), QString("Deutschland"));
        QCOMPARE(BoxItems(area_->ComboBoxArea), (Names{"Bayern", "Deutschland", "World"}));
        area_->BtnOK->click();
        std::vector<AreaRecord> r;
        QCOMPARE(ReadAreas(TFormTrafoArea::FilePath(), &r), refdata::ListFileResult::Ok);
        QCOMPARE(r.size(), std::size_t{3});
        QCOMPARE(refdata::FieldText(r[2].code), std::string("DE_DHDN_"));
        QCOMPARE(refdata::FieldText(r[2].description), std::string("Zeile 1\r\nZeile 2"));
        QCOMPARE(refdata::FieldText(r[2].infoFile), std::string("de.txt"));
        guitest::ExpectNoUnexpected(*svc_);
    }

    void changeAndDeleteArea() {
        OpenArea({MakeArea("Bayern", "BY", "", ""), MakeArea("Sachsen", "SN", "", "")});
        SelectArea("Bayern");
        messages().Expect(platform::IDOK, "Info", "Name exists already.\n");
        messages().Expect(platform::IDOK, "Info", "Name not valid.\n");
        QString copied;
        DialogScript entry(areaEdit_, {[&] {
                                           copied = areaEdit_->EditAreaCode->text();
                                           Type(areaEdit_->EditArea, "Sachsen");
                                           areaEdit_->BtnOK->click();
                                       },
                                       [&] {
                                           Type(areaEdit_->EditArea, "");
                                           areaEdit_->BtnOK->click();
                                       },
                                       [&] {
                                           Type(areaEdit_->EditArea, "Bayern");
                                           Type(areaEdit_->EditAreaCode, "BAY");
                                           areaEdit_->BtnOK->click();
                                       }});
        area_->ButtonEdit->click();
        QVERIFY(entry.Done());
        QCOMPARE(copied, QString("BY"));
        QCOMPARE(area_->EditAreaCode->text(), QString("BAY"));
        messages().Expect(platform::IDYES, "Area:", "Delete dataset ?");
        area_->ButtonDelete->click();
        QCOMPARE(BoxItems(area_->ComboBoxArea), (Names{"Sachsen", "World"}));
        QCOMPARE(area_->ComboBoxArea->currentText(), QString("World"));
        messages().Expect(platform::IDOK, "Area:", "World is default dataset.\r\nThis dataset cannot be edited.");
        area_->ButtonEditClick(nullptr);
        messages().Expect(platform::IDYES, "Area:", "Delete dataset ?");
        messages().Expect(platform::IDOK, "Area:", "World is default dataset.\r\nThis dataset cannot be deleted.");
        area_->ButtonDeleteClick();
        area_->BtnOK->click();
        QCOMPARE(AreaFileNames(), (Names{"World", "Sachsen"}));
        guitest::ExpectNoUnexpected(*svc_);
    }

    void damagedAreaFileKeptIsNotOverwritten() {
        const std::string path = TFormTrafoArea::FilePath();
        QVERIFY(WriteDefaultAreaFile(path));
        fs::resize_file(path, fs::file_size(path) - 1);
        const std::vector<char> before = Bytes(path);
        messages().Expect(platform::IDNO, "Info", "Error in file QVAREA.DAT. Create a new one ?\n(Attention: All Area-Data will be lost)");
        area_->show();
        QVERIFY(QTest::qWaitForWindowExposed(area_));
        QCOMPARE(area_->ComboBoxArea->count(), 0);
        area_->BtnOKClick();
        QCOMPARE(Bytes(path), before);
        guitest::ExpectNoUnexpected(*svc_);
    }

    // ---- both languages ------------------------------------------------------------------------

    void textsStayAsTheyAreInEitherLanguage() {
        for (int language : {1, 0}) {
            SwitchLanguage(language);
            QCOMPARE(pm_->windowTitle(), QString("Nullmeridian"));
            QCOMPARE(pmEdit_->windowTitle(), QString("Edit Nullmeridian"));
            QCOMPARE(pm_->BtnNewPM->text(), QString("&Neu"));
            QCOMPARE(pm_->ButtonEdit->text(), QString::fromUtf8("&Ändern"));
            QCOMPARE(area_->windowTitle(), QString("Transformationsgebiet"));
            QCOMPARE(areaEdit_->windowTitle(), QString("Edit Transformationsgebiet"));
            QCOMPARE(area_->ButtonDelete->text(), QString::fromUtf8("&Löschen"));
        }
        // English interface: the same English messages.
        SwitchLanguage(1);
        OpenPm({});
        messages().Expect(platform::IDOK, "Info", "Name not valid.");
        DialogScript entry(pmEdit_, {[&] {
                               EnterPm("Greenwich", "0", "0", "0", false);
                               pmEdit_->BtnOK->click();
                           }});
        pm_->BtnNewPM->click();
        QVERIFY(entry.Done());
        guitest::ExpectNoUnexpected(*svc_);
    }
};

QTEST_MAIN(TestPmAreaForms)
#include "test_pm_area_forms.moc"
