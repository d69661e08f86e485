// The read-only view of a point file's lines: the lines decoded from Windows-1252 whatever their line
// ends, scrolling to the last line by keys, bars and wheel, selection by mouse and keys with copy
// through the platform's clipboard, an empty and an unreadable file, and a file of a million lines
// held as its bytes and painted a screenful at a time.
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <QWheelEvent>
#include <QtTest/QtTest>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/forms/file_lines_view.h"
#include "app/forms/small_forms.h"
#include "platform/paths.h"
#include "platform/testing/doubles.h"
#include "gui/gui_support.h"

namespace {

using Position = FileLinesView::Position;

}  // namespace

class TestFileLinesView : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<platform::testing::TestServices> svc_;
    std::unique_ptr<FileLinesView> view_;

    std::string Write(const char* name, const std::string& bytes) {
        const std::string path = (dir_.path() + "/" + name).toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    FileLinesView& View() { return *view_; }
    std::string Clipboard() { return svc_->clipboard.text; }
    // The middle of the character boundary in front of `column` on visible row `row` (plain ASCII
    // lines without tabs: every character one advance wide).
    QPoint At(int row, int column) {
        const QFontMetrics fm = View().fontMetrics();
        return QPoint(4 + column * fm.horizontalAdvance(QLatin1Char('M')), row * fm.lineSpacing() + fm.lineSpacing() / 2);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(guitest::UseProgramDir(dir_.path()));
        svc_ = std::make_unique<platform::testing::TestServices>();
    }

    void init() {
        view_ = std::make_unique<FileLinesView>();
        QFont mono = view_->font();
        mono.setFamily("Monospace");
        mono.setStyleHint(QFont::TypeWriter);
        view_->setFont(mono);
        view_->resize(320, 200);
        view_->show();
        QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
        svc_->clipboard.text = "before";
    }

    void cleanup() { view_.reset(); }

    void linesAreTheFilesLinesDecoded_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("LF") << QByteArray("P1 1 2\nP2 3 4\n") << QStringList{"P1 1 2", "P2 3 4"};
        QTest::newRow("CR LF, an empty line, a last line without line end")
            << QByteArray("# Kopf\r\n\r\nP1 1 2\r\nletzte") << QStringList{"# Kopf", "", "P1 1 2", "letzte"};
        QTest::newRow("a CR ending the file") << QByteArray("a\r\nb\r") << QStringList{"a", "b"};
        QTest::newRow("Windows-1252: umlaut, sharp s, euro, an undefined byte, a tab")
            << QByteArray("Stra\xDF" "e \xE4\r\n\x80 5\n\x81\tEnde")
            << QStringList{QString::fromUtf8("Straße ä"), QString::fromUtf8("€ 5"), QString::fromUtf8("\uFFFD\tEnde")};
    }
    void linesAreTheFilesLinesDecoded() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QVERIFY(View().LoadFile(Write("lines.txt", bytes.toStdString())));
        QCOMPARE(View().LineCount(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) QCOMPARE(View().LineText(i), lines[i]);
        QCOMPARE(View().toPlainText(), lines.join('\n'));
        // the view shows from the first line, nothing selected
        QCOMPARE(View().FirstVisibleLine(), 0);
        QVERIFY(!View().HasSelection());
    }

    void emptyFile() {
        QVERIFY(View().LoadFile(Write("empty.txt", "")));
        QCOMPARE(View().LineCount(), 0);
        QCOMPARE(View().toPlainText(), QString());
        QCOMPARE(View().verticalScrollBar()->maximum(), 0);
        QTest::keyClick(&View(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&View(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(&View(), Qt::Key_End, Qt::ControlModifier);
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, At(2, 3));
        QVERIFY(!View().HasSelection());
        QCOMPARE(Clipboard(), std::string("before"));
    }

    void unreadableFileLeavesTheViewEmpty() {
        QVERIFY(View().LoadFile(Write("some.txt", "a\nb\n")));
        QVERIFY(!View().LoadFile((dir_.path() + "/nowhere/none.txt").toStdString()));
        QCOMPARE(View().LineCount(), 0);
        QCOMPARE(View().toPlainText(), QString());
    }

    void scrollsToTheLastLine() {
        std::string bytes;
        for (int i = 0; i < 500; ++i) bytes += "line " + std::to_string(i) + "\r\n";
        QVERIFY(View().LoadFile(Write("many.txt", bytes)));
        const qsizetype rows = View().VisibleLineCount();
        QVERIFY(rows >= 3 && rows < 500);

        QTest::keyClick(&View(), Qt::Key_Down);
        QCOMPARE(View().FirstVisibleLine(), 1);
        QTest::keyClick(&View(), Qt::Key_PageDown);
        QCOMPARE(View().FirstVisibleLine(), 1 + rows);
        QTest::keyClick(&View(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(View().FirstVisibleLine() + rows, 500);
        // the last visible row is the file's last line
        const Position last = View().PositionAt(At(static_cast<int>(rows) - 1, 0));
        QCOMPARE(last.line, 499);
        QCOMPARE(View().LineText(last.line), QString("line 499"));
        QTest::keyClick(&View(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(View().FirstVisibleLine(), 0);

        // the wheel scrolls three lines a notch, the bar to its end
        const QPoint inside = At(1, 1);
        QWheelEvent wheel(inside, View().viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(View().viewport(), &wheel);
        QCOMPARE(View().FirstVisibleLine(), 3);
        View().verticalScrollBar()->setValue(View().verticalScrollBar()->maximum());
        QCOMPARE(View().FirstVisibleLine() + rows, 500);

        // a wide line scrolls sideways
        QVERIFY(View().LoadFile(Write("wide.txt", std::string(400, 'x') + "\n")));
        QVERIFY(View().horizontalScrollBar()->maximum() > 0);
        QTest::keyClick(&View(), Qt::Key_End);
        QCOMPARE(View().horizontalScrollBar()->value(), View().horizontalScrollBar()->maximum());
    }

    void selectionIsCopied() {
        QVERIFY(View().LoadFile(Write("sel.txt", "P1 3500000.000 5500000.000\r\nP2 3500010.000 5500010.000\r\nP3 1 2")));
        // a drag from the third character of the first line to the fifth of the second
        QTest::mousePress(View().viewport(), Qt::LeftButton, {}, At(0, 3));
        QTest::mouseMove(View().viewport(), At(1, 5));
        QTest::mouseRelease(View().viewport(), Qt::LeftButton, {}, At(1, 5));
        QVERIFY(View().HasSelection());
        QCOMPARE(View().SelectedText(), QString("3500000.000 5500000.000\nP2 35"));
        QTest::keyClick(&View(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), std::string("3500000.000 5500000.000\nP2 35"));

        // Shift and a click extend it backwards; a plain click clears it
        QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::ShiftModifier, At(0, 0));
        QCOMPARE(View().SelectedText(), QString("P1 "));
        QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, At(2, 1));
        QVERIFY(!View().HasSelection());
        svc_->clipboard.text = "kept";
        QTest::keyClick(&View(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), std::string("kept"));

        // a double click takes a word
        QTest::mouseDClick(View().viewport(), Qt::LeftButton, {}, At(1, 6));
        QCOMPARE(View().SelectedText(), QString("3500010.000"));

        // Ctrl+A takes everything, with its lines joined by line feeds
        QTest::keyClick(&View(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&View(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), std::string("P1 3500000.000 5500000.000\nP2 3500010.000 5500010.000\nP3 1 2"));
    }

    void copiesWindows1252AsUnicode() {
        QVERIFY(View().LoadFile(Write("cp.txt", "H\xF6he \x80\n")));
        View().SelectAll();
        View().Copy();
        QCOMPARE(Clipboard(), std::string("Höhe €"));
    }

    void aMillionLinesAreHeldAsBytes() {
        std::string line = "P0000000    3512345.6789    5712345.6789     123.4567\n";
        std::string bytes;
        bytes.reserve(line.size() * 1000000);
        for (int i = 0; i < 1000000; ++i) {
            std::snprintf(line.data() + 1, 8, "%07d", i);
            line[8] = ' ';
            bytes += line;
        }
        QVERIFY(View().LoadFile(Write("million.txt", bytes)));
        QCOMPARE(View().LineCount(), 1000000);
        QCOMPARE(View().LineText(999999), QString("P0999999    3512345.6789    5712345.6789     123.4567"));
        QTest::keyClick(&View(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(View().FirstVisibleLine() + View().VisibleLineCount(), 1000000);
        View().repaint();
        // no text document or text box stands behind the view
        QVERIFY(View().findChildren<QTextDocument*>().isEmpty());
        QVERIFY(View().findChildren<QPlainTextEdit*>().isEmpty());
        QVERIFY(View().findChildren<QTextEdit*>().isEmpty());
    }

    // A look at the target file's view with a selection: with VORNEX_SCREENSHOT_DIR set it is saved as
    // a picture (under a virtual X server for the real font and style).
    void pictureOfAFileView() {
        const QByteArray out = qgetenv("VORNEX_SCREENSHOT_DIR");
        if (out.isEmpty()) QSKIP("VORNEX_SCREENSHOT_DIR not set");
        std::string bytes = "# Ziel: ETRS89 UTM Zone 32N\r\n";
        for (int i = 0; i < 200; ++i) {
            char line[96];
            std::snprintf(line, sizeof line, "P%04d   32500%03d.1234   5712%03d.5678   %7.4f  H\xF6he\r\n", i, i, i, 100.0 + i);
            bytes += line;
        }
        TQVViewDatei2 target;
        target.resize(560, 360);
        target.show();
        QVERIFY(QTest::qWaitForWindowExposed(&target));
        QVERIFY(target.MemoDatei2->LoadFile(Write("ziel.txt", bytes)));
        QTest::keyClick(target.MemoDatei2, Qt::Key_Down);
        QTest::mousePress(target.MemoDatei2->viewport(), Qt::LeftButton, {}, At(1, 2));
        QTest::mouseMove(target.MemoDatei2->viewport(), At(3, 20));
        QTest::mouseRelease(target.MemoDatei2->viewport(), Qt::LeftButton, {}, At(3, 20));
        QVERIFY(target.grab().save(QString::fromLocal8Bit(out) + "/fileview-target.png"));
    }

    void theFileViewsShowTheirFilesInThisView() {
        TQVViewDatei1 start;
        TQVViewDatei2 target;
        for (TQVViewDatei* v : {static_cast<TQVViewDatei*>(&start), static_cast<TQVViewDatei*>(&target)}) {
            QVERIFY(v->Memo() != nullptr);
            QCOMPARE(v->Memo()->parentWidget(), v);
            QCOMPARE(v->Memo()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QCOMPARE(v->Memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        }
        QCOMPARE(start.MemoDatei1->objectName(), QString("MemoDatei1"));
        QCOMPARE(target.MemoDatei2->objectName(), QString("MemoDatei2"));
        QCOMPARE(start.windowTitle(), QString("BRELMOND: Inhalt  der Datei 'Start-System'"));
        QCOMPARE(target.windowTitle(), QString("BRELMOND: Inhalt der Datei 'Zielsystem'"));
    }
};

QTEST_MAIN(TestFileLinesView)
#include "test_file_lines_view.moc"
