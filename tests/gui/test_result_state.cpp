// What the main window shows between computations: the parameter column always names the set the
// next computation uses, whatever dialog was closed or language chosen before; a result on screen
// follows a change of the grid or the geoid model as it follows a change of the target system.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/display.h"
#include "app/forms/geoid_model.h"
#include "app/forms/grid_datum.h"
#include "app/forms/tqv.h"
#include "app/forms/trafo_para.h"
#include "app/globals.h"
#include "app/program.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/testing/doubles.h"
#include "platform/text_files.h"
#include "refdata/crs_table.h"
#include "gui_support.h"

namespace {

using guitest::ChooseSystem;

std::string Text(const QLineEdit* e) { return e->text().toStdString(); }
std::string Text(const QLabel* l) { return l->text().toStdString(); }

std::string Fmt(const char* format, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

const CrsRecord& Row(const char* area, const char* datum, const char* projection) {
    const int32_t i = FindCrs(area, datum, projection);
    if (i < 0) throw std::runtime_error(std::string("no system row: ") + area + " / " + datum + " / " + projection);
    return CrsRow(i);
}

}  // namespace

class TestResultState : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    std::unique_ptr<platform::testing::TestServices> svc_;
    std::unique_ptr<TQV> qv_;
    TQV* qv() { return qv_.get(); }

    // The parameter column as it shows the automatic set of DHDN -> ETRS89 (the start row's shift
    // minus the target row's, which is zero).
    void ExpectAutomaticSetShown(const char* after) {
        const CrsRecord& dhdn = Row("Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
        QVERIFY2(Text(qv()->EditNamePara) == "Automatic", (std::string(after) + ": " + Text(qv()->EditNamePara)).c_str());
        QVERIFY2(Text(qv()->LabelXPara) == Fmt("X0 = %6.1lf m", dhdn.dx), (std::string(after) + ": " + Text(qv()->LabelXPara)).c_str());
        QVERIFY2(Text(qv()->LabelezPara) == Fmt("ez = %6.2lf \"", dhdn.rz), (std::string(after) + ": " + Text(qv()->LabelezPara)).c_str());
        QVERIFY2(Text(qv()->LabelppmPara) == Fmt("m = %6.2lf ppm", dhdn.ds), (std::string(after) + ": " + Text(qv()->LabelppmPara)).c_str());
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        const QString program = dir_.path();
        {
            QFile def(program + "/Brelmond.def");  // no user systems: the start reports nothing
            QVERIFY(def.open(QIODevice::WriteOnly));
        }
        qputenv("VORNEX_PROGRAM_DIR", program.toUtf8());
        qputenv("VORNEX_USER_DIR", (program + "/user").toUtf8());
        qputenv("VORNEX_CONFIG_DIR", (program + "/config").toUtf8());
        platform::UseCNumericLocale();
        QVERIFY(QDir::setCurrent(program));
        svc_ = std::make_unique<platform::testing::TestServices>();
        qv_.reset(CreateProgramForms());
        CompleteMainForm(*qv());
        qv()->show();
        QVERIFY(QTest::qWaitForWindowExposed(qv()));
        svc_->messages.Clear();
    }

    void cleanupTestCase() {
        qv_.reset();
        svc_.reset();
    }

    void parameterColumnShowsTheSetInUse() {
        ChooseSystem(*qv(), 1, "Germany", "DHDN (Bessel 1841)", "GK Zone 3 (CM 9E)");
        ChooseSystem(*qv(), 2, "Germany", "ETRS89 (GRS 80)", "UTM Zone 32N");
        QVERIFY(!qv()->CheckBoxUser7Para->isChecked());
        ExpectAutomaticSetShown("systems chosen");

        qv()->LangEnglischClick();
        ExpectAutomaticSetShown("language switched");
        qv()->LangGermanClick();

        guitest::WhenShown(FormGeoidmodellBrelmond, [] { FormGeoidmodellBrelmond->BitBtnCancel->click(); });
        qv()->BtnGeoidPara->click();
        ExpectAutomaticSetShown("geoid dialog cancelled");

        guitest::WhenShown(FormGridDatum, [] { FormGridDatum->reject(); });
        qv()->btnGridDatumshiftClick();
        ExpectAutomaticSetShown("grid dialog cancelled");

        svc_->messages.Expect(platform::IDOK, "Hinweis", "QV7p.dat");  // the missing set file is created
        guitest::WhenShown(TrafoPara, [] { TrafoPara->accept(); });
        qv()->MenuTrafoPara->trigger();
        ExpectAutomaticSetShown("parameter-set list closed by OK");

        // With the user's set in use, the column keeps showing it.
        qv()->CheckBoxUser7Para->click();
        QVERIFY(qv()->CheckBoxUser7Para->isChecked());
        guitest::WhenShown(FormGeoidmodellBrelmond, [] { FormGeoidmodellBrelmond->BitBtnCancel->click(); });
        qv()->BtnGeoidPara->click();
        QCOMPARE(Text(qv()->EditNamePara), std::string("Null-Parameter"));
        QCOMPARE(Text(qv()->LabelXPara), std::string("X0 =     0.000 m"));
        qv()->CheckBoxUser7Para->click();
        ExpectAutomaticSetShown("user set switched off");
        const std::string faults = svc_->ExpectNoUnexpected();
        QVERIFY2(faults.empty(), faults.c_str());
    }
};

QTEST_MAIN(TestResultState)
#include "test_result_state.moc"
