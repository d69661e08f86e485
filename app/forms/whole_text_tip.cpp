#include "app/forms/whole_text_tip.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace formctl {

namespace {

// Room a line edit or combo box keeps around its text (frame and inner margins).
constexpr int kTextMarginPx = 8;

struct CutText {
    QString text;       // the whole text, empty when it fits
    QString ownTip;     // the control's own tool tip
};

// The width of a control that can be seen: a label that its text made wider than the room its
// window gives it is cut by the window, not by its own edge.
int SeenWidth(const QWidget* w) {
    const QRect seen = w->visibleRegion().boundingRect();
    return seen.isEmpty() ? w->width() : std::min(seen.width(), w->width());
}

bool Wider(const QWidget* w, const QString& text, int room) {
    return !text.isEmpty() && w->fontMetrics().horizontalAdvance(text) > room;
}

CutText Examine(QWidget* w, const QPoint& pos, const QAbstractItemView* view) {
    CutText c;
    c.ownTip = w->toolTip();
    if (view) {
        const QModelIndex index = view->indexAt(pos);
        c.ownTip = index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
        if (index.isValid()) {
            // cut where the row's text runs past the visible part of the list (scrolled or too long)
            const QRect row = view->visualRect(index);
            const QString text = index.data(Qt::DisplayRole).toString();
            const int textRight = row.left() + kTextMarginPx / 2 + w->fontMetrics().horizontalAdvance(text);
            if (!text.isEmpty() && (row.left() < 0 || textRight > w->width())) c.text = text;
        }
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        const int frame = l->width() - l->contentsRect().width() + 2 * l->margin();
        if (!l->wordWrap() && Wider(l, l->text(), SeenWidth(l) - frame)) c.text = l->text();
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (Wider(e, e->text(), SeenWidth(e) - kTextMarginPx)) c.text = e->text();
    } else if (auto* b = qobject_cast<QComboBox*>(w)) {
        const int arrow = b->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, b);
        if (Wider(b, b->currentText(), SeenWidth(b) - arrow - kTextMarginPx)) c.text = b->currentText();
    }
    return c;
}

class WholeTextTip final : public QObject {
public:
    WholeTextTip(QWidget* target, const QAbstractItemView* view) : QObject(target), view_(view) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        auto* help = static_cast<QHelpEvent*>(event);
        const CutText c = Examine(w, help->pos(), view_);
        if (c.text.isEmpty()) return false;  // it fits: the control's own tip, if any
        QToolTip::showText(help->globalPos(), c.ownTip.isEmpty() ? c.text : c.text + "\n" + c.ownTip, w);
        return true;
    }

private:
    const QAbstractItemView* view_;  // the list whose viewport this is, or null
};

}  // namespace

void ShowWholeTextWhenCut(QWidget* control) {
    if (!control) return;
    auto* view = qobject_cast<QAbstractItemView*>(control);
    QWidget* target = view ? view->viewport() : control;
    target->installEventFilter(new WholeTextTip(target, view));
}

}  // namespace formctl
