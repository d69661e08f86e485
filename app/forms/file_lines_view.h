// A read-only view of a text file's lines as a memo with both scroll bars shows them, for files of any
// length: the file is held as its bytes with the place of every line (platform::TextLines), and only
// the lines in sight are decoded (Windows-1252) and painted, so that a view fills in the time of one
// reading of the file, whatever it holds. Tabs stand at every eighth column.
//
// Scrolls by its bars, the wheel and the keys (arrows, Page Up / Page Down, Space / Backspace, Home /
// End and Ctrl+Home / Ctrl+End for the first and the last line). The mouse selects: a drag, a Shift
// click to extend, a double click for a word; Ctrl+A selects everything; Ctrl+C and the context menu
// copy the selection, its lines joined by line feeds, through the platform's clipboard.
#pragma once

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>

#include <string>

#include "platform/text_files.h"

class FileLinesView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit FileLinesView(QWidget* parent = nullptr);

    // Shows the file's lines from the first, nothing selected. False when it cannot be read or the
    // memory runs out: the view is empty then.
    bool LoadFile(const std::string& path);
    void Clear();
    const platform::TextLines& Lines() const { return lines_; }

    qsizetype LineCount() const { return static_cast<qsizetype>(lines_.LineCount()); }
    // Line i decoded, as it stands in the file (tabs included).
    QString LineText(qsizetype i) const;
    // Every line, joined by line feeds: the text a memo holds.
    QString toPlainText() const;

    // The first line in sight and the number of lines the view shows whole.
    qsizetype FirstVisibleLine() const;
    qsizetype VisibleLineCount() const;

    // A place in the text: a line and a character of it (0 before its first one).
    struct Position {
        qsizetype line = 0;
        qsizetype column = 0;
    };
    // The selection from anchor to cursor; places beyond the text are brought onto it.
    void Select(Position anchor, Position cursor);
    void SelectAll();
    bool HasSelection() const;
    QString SelectedText() const;
    // The selected text to the clipboard; nothing happens without a selection.
    void Copy() const;

    // The place under a point of the viewport.
    Position PositionAt(QPoint viewportPoint) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    static constexpr int kTabColumns = 8;
    static constexpr int kMarginPx = 4;

    // The line as painted: tabs widened to spaces, control characters shown as blanks.
    QString DisplayText(qsizetype line) const;
    // The painted column of a character column of a line.
    qsizetype DisplayColumn(qsizetype line, qsizetype column) const;
    // x of a character column in viewport coordinates.
    int ColumnX(qsizetype line, qsizetype column) const;
    int LineHeight() const;
    Position Clamped(Position p) const;
    // The selection's start and end in text order.
    void Ordered(Position* from, Position* to) const;
    // The bytes from one place to a later one, lines joined by line feeds (Windows-1252).
    std::string BytesBetween(Position from, Position to) const;
    std::string SelectedBytes() const;
    void UpdateScrollBars();
    // After new contents: no selection and no drag, the scroll ranges of the new lines.
    void ResetForNewLines();
    // Scrolls toward the mouse while a drag is outside the view.
    void DragTo(QPoint viewportPoint);

    platform::TextLines lines_;
    Position anchor_, cursor_;
    bool selecting_ = false;
    QPoint lastDragPoint_;
    QBasicTimer autoScroll_;
    qsizetype widestColumns_ = 0;  // the widest painted line so far, in columns
};
