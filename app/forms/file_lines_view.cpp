/*
 * Paints a text held in lines_ row by row and lets keys and mouse scroll, select and copy it. The
 * vertical bar counts lines and the horizontal bar pixels, and both painting and hit testing start
 * from their values. A Position counts bytes of a line; DisplayText and DisplayColumn turn these
 * into painted columns with the tabs widened, so the two must follow the same tab rule. The
 * selection is the pair anchor_ and cursor_, kept as bytes until it is copied. After new contents
 * ResetForNewLines has to run before anything uses the old positions or scroll ranges.
 */
#include "app/forms/file_lines_view.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

#include "app/forms/form_controls.h"
#include "platform/services.h"

namespace {

// Bounds a double-clicked word: punctuation counts as part of it, so a double click in "a,b c" on
// the comma takes "a,b".
bool Blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

FileLinesView::FileLinesView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // With both bars always shown, a new range never shows or hides one, so UpdateScrollBars
    // cannot change the viewport's size and set off another resize.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The viewport is filled with the base colour before each painting; paintEvent relies on this
    // and draws only text and selection bands.
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    UpdateScrollBars();
}

// ---- contents ------------------------------------------------------------------------------------

void FileLinesView::ResetForNewLines() {
    // Positions of the former text could lie behind the new one's end, and BytesBetween reads
    // lines without a range check.
    anchor_ = cursor_ = Position{};
    selecting_ = false;
    autoScroll_.stop();
    // Must be zero before the bars are set, or the horizontal range would keep the width of the
    // former text.
    widestColumns_ = 0;
    UpdateScrollBars();
}

bool FileLinesView::LoadFile(const std::string& path) {
    const bool ok = lines_.Load(path);
    // Runs after a failed load too, so that no selection of the old text survives. A new range
    // only limits a bar's value, which is why both bars are also set to 0 explicitly.
    ResetForNewLines();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    return ok;
}

void FileLinesView::Clear() {
    lines_.Clear();
    // Without lines the vertical range becomes 0 to 0, which brings its value back to 0.
    ResetForNewLines();
    viewport()->update();
}

QString FileLinesView::LineText(qsizetype i) const {
    // An index outside the text gives the same empty string as an empty line; only LineCount tells
    // them apart.
    if (i < 0 || i >= LineCount()) return {};
    return formctl::FromCp1252(std::string(lines_.Line(static_cast<std::size_t>(i))));
}

QString FileLinesView::toPlainText() const {
    if (LineCount() == 0) return {};
    const qsizetype last = LineCount() - 1;
    // The end column is the last line's byte length, so the text gets no line feed after its last
    // line: "ab" and "c" give "ab\nc".
    return formctl::FromCp1252(BytesBetween({0, 0}, {last, static_cast<qsizetype>(lines_.Line(static_cast<std::size_t>(last)).size())}));
}

qsizetype FileLinesView::FirstVisibleLine() const { return verticalScrollBar()->value(); }

// Counts whole rows: 100 pixels at 15 per line give 6. At least 1, so that a page step always
// moves.
qsizetype FileLinesView::VisibleLineCount() const { return std::max(1, viewport()->height() / LineHeight()); }

// ---- selection -----------------------------------------------------------------------------------

FileLinesView::Position FileLinesView::Clamped(Position p) const {
    // The clamp below needs an upper bound that is not below 0, which an empty text does not have.
    if (LineCount() == 0) return {};
    p.line = std::clamp<qsizetype>(p.line, 0, LineCount() - 1);
    // The line is settled first because the column's limit depends on it. In a text of 3 lines
    // whose last has 4 bytes, {9, 50} becomes {2, 4}; column 4 is the place behind the last byte.
    const auto length = static_cast<qsizetype>(lines_.Line(static_cast<std::size_t>(p.line)).size());
    p.column = std::clamp<qsizetype>(p.column, 0, length);
    return p;
}

void FileLinesView::Ordered(Position* from, Position* to) const {
    // A drag upwards or to the left leaves the cursor before the anchor. Equal places count as
    // forward, which gives an empty span.
    const bool forward = anchor_.line < cursor_.line || (anchor_.line == cursor_.line && anchor_.column <= cursor_.column);
    *from = forward ? anchor_ : cursor_;
    *to = forward ? cursor_ : anchor_;
}

void FileLinesView::Select(Position anchor, Position cursor) {
    anchor_ = Clamped(anchor);
    cursor_ = Clamped(cursor);
    viewport()->update();
}

void FileLinesView::SelectAll() {
    if (LineCount() == 0) return;
    const qsizetype last = LineCount() - 1;
    Select({0, 0}, {last, static_cast<qsizetype>(lines_.Line(static_cast<std::size_t>(last)).size())});
}

// There is no separate flag: equal places mean no selection, so a plain click clears it by setting
// both.
bool FileLinesView::HasSelection() const { return anchor_.line != cursor_.line || anchor_.column != cursor_.column; }

// Expects from not behind to, and both within the text. With the lines "abc", "" and "de", {0, 1}
// to {2, 1} gives "bc\n\nd": the first line is cut in front, the last behind, and those between
// are taken whole.
std::string FileLinesView::BytesBetween(Position from, Position to) const {
    std::string out;
    for (qsizetype i = from.line; i <= to.line; ++i) {
        const std::string_view line = lines_.Line(static_cast<std::size_t>(i));
        const auto begin = static_cast<std::size_t>(i == from.line ? from.column : 0);
        const std::size_t end = i == to.line ? static_cast<std::size_t>(to.column) : line.size();
        // The lengths are unsigned, so end - begin may only be formed when end is the larger.
        if (end > begin) out.append(line.substr(begin, end - begin));
        if (i < to.line) out += '\n';
    }
    return out;
}

std::string FileLinesView::SelectedBytes() const {
    if (!HasSelection() || LineCount() == 0) return {};
    Position from, to;
    Ordered(&from, &to);
    return BytesBetween(from, to);
}

QString FileLinesView::SelectedText() const { return formctl::FromCp1252(SelectedBytes()); }

void FileLinesView::Copy() const {
    // Leaves the clipboard's content alone instead of replacing it with an empty text.
    if (!HasSelection()) return;
    platform::Current().clipboard->SetText(platform::Cp1252ToUtf8(SelectedBytes()));
}

// ---- layout --------------------------------------------------------------------------------------

int FileLinesView::LineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

// Each byte gives exactly one character except a tab, so out.size() is also the current painted
// column. In "ab\tc" the tab adds 8 - 2 = 6 blanks and c stands at column 8; a tab already at
// column 8 adds a full 8.
QString FileLinesView::DisplayText(qsizetype i) const {
    const std::string_view bytes = lines_.Line(static_cast<std::size_t>(i));
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) {
        if (c == '\t') {
            out.append(QString(kTabColumns - out.size() % kTabColumns, QLatin1Char(' ')));
            continue;
        }
        // Without the cast to unsigned char, bytes from 0x80 on would be negative where char is
        // signed.
        const char32_t cp = platform::Cp1252CodePoint(static_cast<unsigned char>(c));
        // A control character still takes one column, or the count in DisplayColumn would no
        // longer fit.
        out.append(cp < 0x20 || cp == 0x7F ? QChar(u' ') : QChar(static_cast<char16_t>(cp)));
    }
    return out;
}

// Walks the bytes before the column and jumps to the next multiple of 8 at a tab: in "ab\tc"
// column 2 stays 2 and column 3 becomes 8. A column behind the line's end gives the end.
qsizetype FileLinesView::DisplayColumn(qsizetype i, qsizetype column) const {
    const std::string_view bytes = lines_.Line(static_cast<std::size_t>(i));
    qsizetype shown = 0;
    for (qsizetype k = 0; k < column && k < static_cast<qsizetype>(bytes.size()); ++k)
        shown = bytes[static_cast<std::size_t>(k)] == '\t' ? (shown / kTabColumns + 1) * kTabColumns : shown + 1;
    return shown;
}

int FileLinesView::ColumnX(qsizetype i, qsizetype column) const {
    const QString shown = DisplayText(i);
    // Measures the painted text before the column, so proportional fonts work as well; the result
    // is negative for text scrolled out to the left.
    return kMarginPx - horizontalScrollBar()->value() +
           fontMetrics().horizontalAdvance(shown.left(DisplayColumn(i, column)));
}

FileLinesView::Position FileLinesView::PositionAt(QPoint point) const {
    if (LineCount() == 0) return {};
    const int lh = LineHeight();
    // Integer division rounds toward zero, which would put points just above the view into row 0.
    // With 15-pixel lines, y = -1 to -15 gives row -1 and y = -16 gives row -2.
    const int row = point.y() >= 0 ? point.y() / lh : -1 - (-point.y() - 1) / lh;
    const qsizetype line = FirstVisibleLine() + row;
    // Points above the text mean its start and points below it the end of the last line, so a drag
    // beyond either edge selects up to there.
    if (line < 0) return {0, 0};
    if (line >= LineCount())
        return {LineCount() - 1, static_cast<qsizetype>(lines_.Line(lines_.LineCount() - 1).size())};
    // the character boundary nearest to the point
    const std::string_view bytes = lines_.Line(static_cast<std::size_t>(line));
    const QFontMetrics fm = fontMetrics();
    const int target = point.x() - kMarginPx + horizontalScrollBar()->value();
    const QString shown = DisplayText(line);
    int x = 0;
    qsizetype shownColumn = 0;
    for (qsizetype k = 0; k < static_cast<qsizetype>(bytes.size()); ++k) {
        const qsizetype next =
            bytes[static_cast<std::size_t>(k)] == '\t' ? (shownColumn / kTabColumns + 1) * kTabColumns : shownColumn + 1;
        // A tab is measured as the whole run of blanks it was widened to, so it is hit as one
        // character.
        const int w = fm.horizontalAdvance(shown.mid(shownColumn, next - shownColumn));
        // The left half of a character means the place before it, the right half the one after:
        // for one 10 pixels wide at x = 20, target 24 stays before it and 25 goes on.
        if (target < x + w / 2) return {line, k};
        x += w;
        shownColumn = next;
    }
    return {line, static_cast<qsizetype>(bytes.size())};
}

void FileLinesView::UpdateScrollBars() {
    const int rows = static_cast<int>(VisibleLineCount());
    const qsizetype lines = std::min<qsizetype>(LineCount(), INT_MAX);
    QScrollBar* v = verticalScrollBar();
    v->setSingleStep(1);
    v->setPageStep(rows);
    // The highest value puts the last line in the last whole row: 100 lines with 30 rows give 0 to
    // 70.
    v->setRange(0, static_cast<int>(std::max<qsizetype>(0, lines - rows)));

    const int cw = std::max(1, fontMetrics().horizontalAdvance(QLatin1Char('M')));
    // LongestLine knows nothing of widened tabs; widestColumns_ adds what paintEvent has measured
    // so far.
    const qsizetype columns = std::max<qsizetype>(static_cast<qsizetype>(lines_.LongestLine()), widestColumns_);
    // The width is worked out in qsizetype and capped before it becomes the bar's int.
    const qsizetype width = std::min<qsizetype>(columns * cw + 2 * kMarginPx, INT_MAX / 2);
    QScrollBar* h = horizontalScrollBar();
    h->setSingleStep(cw);
    h->setPageStep(std::max(1, viewport()->width()));
    h->setRange(0, static_cast<int>(std::max<qsizetype>(0, width - viewport()->width())));
}

// ---- painting ------------------------------------------------------------------------------------

void FileLinesView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QFontMetrics fm = fontMetrics();
    const int lh = LineHeight();
    const qsizetype first = FirstVisibleLine();
    // One row more than fits whole, for the line cut off at the lower edge.
    const int rows = viewport()->height() / lh + 1;
    const int left = kMarginPx - horizontalScrollBar()->value();
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    const QColor text = palette().color(group, QPalette::Text);
    const QColor highlight = palette().color(group, QPalette::Highlight);
    const QColor highlightedText = palette().color(group, QPalette::HighlightedText);
    Position from, to;
    Ordered(&from, &to);
    const bool selection = HasSelection();
    qsizetype widest = widestColumns_;

    painter.setPen(text);
    for (int r = 0; r < rows; ++r) {
        const qsizetype i = first + r;
        if (i >= LineCount()) break;
        const QString shown = DisplayText(i);
        widest = std::max(widest, shown.size());
        const int top = r * lh;
        const int baseline = top + fm.ascent();
        // The whole line is drawn in the normal colour first; the selected part is then painted
        // over it.
        painter.drawText(left, baseline, shown);
        if (!selection || i < from.line || i > to.line) continue;
        // the selected part: highlighted, with a blank's width for the line end inside the selection
        const qsizetype a = DisplayColumn(i, i == from.line ? from.column : 0);
        const qsizetype b = i == to.line ? DisplayColumn(i, to.column) : shown.size();
        const int x1 = left + fm.horizontalAdvance(shown.left(a));
        int x2 = left + fm.horizontalAdvance(shown.left(b));
        // Makes a selected line end visible, also on an empty line, which would otherwise show no
        // band.
        if (i < to.line) x2 += fm.horizontalAdvance(QLatin1Char(' '));
        // Happens when the selection ends at column 0 of its last line.
        if (x2 <= x1) continue;
        const QRect band(x1, top, x2 - x1, lh);
        painter.fillRect(band, highlight);
        painter.save();
        // Draws the full line again but shows only the band, so the characters stand exactly where
        // they did before. The restore keeps clip and pen from reaching the next row.
        painter.setClipRect(band);
        painter.setPen(highlightedText);
        painter.drawText(left, baseline, shown);
        painter.restore();
    }
    if (widest > widestColumns_) {
        // a line wider than its byte count (tabs): the horizontal bar grows after this painting
        widestColumns_ = widest;
        // Queued, because a new range can scroll the view, which must not happen during painting.
        // widestColumns_ only grows between resets, so the repeated painting comes to an end.
        QMetaObject::invokeMethod(this, [this] { UpdateScrollBars(); }, Qt::QueuedConnection);
    }
}

void FileLinesView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Both page steps and both ranges depend on the viewport's size.
    UpdateScrollBars();
}

void FileLinesView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // A new font changes the line height and the column width from which the ranges are made.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        UpdateScrollBars();
        viewport()->update();
    }
}

// The distances are not needed: paintEvent reads the bars' values afresh.
void FileLinesView::scrollContentsBy(int, int) { viewport()->update(); }

// ---- keys and mouse ------------------------------------------------------------------------------

void FileLinesView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        Copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        SelectAll();
        return;
    }
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    // The movement keys scroll the view and leave the selection as it is; triggerAction stays
    // within the bar's range.
    case Qt::Key_Up: v->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: v->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_Left: h->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Right: h->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_PageUp:
    case Qt::Key_Backspace: v->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown:
    case Qt::Key_Space: v->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_Home: (ctrl ? v : h)->triggerAction(QAbstractSlider::SliderToMinimum); break;
    case Qt::Key_End: (ctrl ? v : h)->triggerAction(QAbstractSlider::SliderToMaximum); break;
    // Returns before accept(), so the base class decides whether the key goes on to the parent,
    // such as Escape in a dialog.
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

void FileLinesView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const Position at = PositionAt(event->position().toPoint());
    // With Shift the old anchor stays and the selection reaches from there to the new place;
    // before a first click that is the start of the text.
    if (!(event->modifiers() & Qt::ShiftModifier)) anchor_ = at;
    cursor_ = at;
    selecting_ = true;
    viewport()->update();
}

void FileLinesView::mouseMoveEvent(QMouseEvent* event) {
    if (selecting_ && (event->buttons() & Qt::LeftButton)) DragTo(event->position().toPoint());
}

void FileLinesView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        selecting_ = false;
        autoScroll_.stop();
    }
}

void FileLinesView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || LineCount() == 0) return;
    const Position at = PositionAt(event->position().toPoint());
    const std::string_view line = lines_.Line(static_cast<std::size_t>(at.line));
    // Both ends move outwards from the click until a blank: in "ab cd" column 4 gives 3 to 5.
    // Between two blanks nothing is selected.
    auto begin = static_cast<std::size_t>(at.column), end = begin;
    while (begin > 0 && !Blank(line[begin - 1])) --begin;
    while (end < line.size() && !Blank(line[end])) ++end;
    Select({at.line, static_cast<qsizetype>(begin)}, {at.line, static_cast<qsizetype>(end)});
    // Keeps the word selected when the mouse moves before the button is let go.
    selecting_ = false;
}

void FileLinesView::DragTo(QPoint point) {
    // A mouse held still outside the view sends no more moves, so timerEvent works with this
    // point.
    lastDragPoint_ = point;
    cursor_ = PositionAt(point);
    // The timer is started only when it is idle: restarting it at every move would put off its
    // next tick.
    if (viewport()->rect().contains(point)) autoScroll_.stop();
    else if (!autoScroll_.isActive()) autoScroll_.start(50, this);
    viewport()->update();
}

void FileLinesView::timerEvent(QTimerEvent* event) {
    if (event->timerId() != autoScroll_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    const QRect r = viewport()->rect();
    const QPoint p = lastDragPoint_;
    // Up or down and left or right are tested separately, so a point off a corner scrolls both
    // ways.
    if (p.y() < r.top()) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (p.y() > r.bottom()) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (p.x() < r.left()) horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (p.x() > r.right()) horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // After the scrolling another place of the text lies under the same point.
    cursor_ = PositionAt(p);
    viewport()->update();
}

void FileLinesView::contextMenuEvent(QContextMenuEvent* event) {
    // the entries of a read-only text box
    QMenu menu(this);
    // The part behind the tab only shows the shortcut; the key itself is handled in keyPressEvent.
    QAction* copy =
        menu.addAction(QStringLiteral("&Copy\t") + QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText));
    copy->setEnabled(HasSelection());
    menu.addSeparator();
    QAction* all = menu.addAction(QStringLiteral("Select All\t") +
                                  QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText));
    all->setEnabled(LineCount() > 0);
    // Null when the menu is dismissed, which matches neither entry.
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == copy) Copy();
    else if (chosen == all) SelectAll();
}
