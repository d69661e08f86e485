// The form tests' dialog driver: a step waits for its dialog only as long as the test that armed it
// runs; a dialog that never appears fails that test and its step never runs in a later one.
#include <QDialog>
#include <QtTest/QtTest>

#include "gui/gui_support.h"

class TestGuiSupport : public QObject {
    Q_OBJECT

private slots:
    void stepRunsInsideTheShownDialog() {
        QDialog d;
        bool visibleInStep = false;
        guitest::WhenShown(&d, [&] {
            visibleInStep = d.isVisible();
            d.accept();
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QVERIFY(visibleInStep);
        guitest::ExpectNoPendingShow();
    }

    // The dialog appears only after the time limit: the wait has failed and the step stays unrun.
    void dialogNotShownInTimeFailsTheTest() {
        QDialog d;
        d.setObjectName("Late");
        bool ran = false;
        guitest::WhenShown(&d, [&] { ran = true; d.reject(); }, 50);
        QEXPECT_FAIL("", "the dialog is not shown within 50 ms", Continue);
        QTest::qWait(300);
        QVERIFY(!ran);  // a pass here, were the time limit not reported, would be an XPASS
        QTimer::singleShot(100, &d, &QDialog::reject);
        d.exec();
        QVERIFY(!ran);
        guitest::ExpectNoPendingShow();  // nothing left waiting
    }

    // A dialog the test never shows fails that test at its end.
    void dialogNeverShownFailsItsOwnTest() {
        QDialog d;
        d.setObjectName("Never");
        bool ran = false;
        guitest::WhenShown(&d, [&] { ran = true; });
        QEXPECT_FAIL("", "the dialog Never is not shown", Continue);
        guitest::ExpectNoPendingShow();
        QTimer::singleShot(100, &d, &QDialog::reject);
        d.exec();
        QVERIFY(!ran);
    }
};

QTEST_MAIN(TestGuiSupport)
#include "test_gui_support.moc"
