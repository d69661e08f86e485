#include "platform/qt/window_place.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

// How long after its showing a window is looked at again, by then framed by the window system.
constexpr int kFramedAfterMs = 250;

// Keeps a window on the screen whenever it is about to appear (the show event comes before the
// window is mapped, so it opens at the corrected place).
class OnScreenWatch final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            QPointer<QWidget> w = static_cast<QWidget*>(watched);
            KeepOnScreen(w);
            // Once the window system has framed it, by its own frame (windows of other kinds carry
            // other frames than the one guessed from).
            QTimer::singleShot(kFramedAfterMs, w, [w] {
                if (w && w->isVisible()) KeepOnScreen(w);
            });
        }
        // A window closed keeps its place for its next opening, as a client rectangle: otherwise a
        // dialog is placed over its parent again at every opening (back from where the user moved it),
        // and then by its frame, one frame lower than it was.
        // (A hide from the window system, such as minimising, is no closing.)
        if (event->type() == QEvent::Hide && !event->spontaneous() && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow()) w->setGeometry(w->geometry());
        }
        return false;
    }
};

OnScreenWatch& Watch() {
    static OnScreenWatch watch;
    return watch;
}

int Shift(int begin, int length, int availableBegin, int availableLength) {
    // the far edge first, then the near one: a window larger than the screen keeps its near edge in
    if (begin + length > availableBegin + availableLength) begin = availableBegin + availableLength - length;
    return std::max(begin, availableBegin);
}

QMargins MarginsOf(const QWidget* w) {
    const QRect frame = w->frameGeometry();
    const QRect client = w->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

}  // namespace

QRect PlaceInside(const QRect& rect, const QRect& available) {
    if (available.isEmpty()) return rect;
    const int w = std::min(rect.width(), available.width());
    const int h = std::min(rect.height(), available.height());
    return {Shift(rect.left(), w, available.left(), available.width()),
            Shift(rect.top(), h, available.top(), available.height()), w, h};
}

QRect ClientPlaceInside(const QRect& client, const QMargins& frame, const QRect& available) {
    return PlaceInside(client.marginsAdded(frame), available).marginsRemoved(frame);
}

QRect AvailableGeometryFor(const QRect& rect) {
    if (QScreen* s = QGuiApplication::screenAt(rect.center())) return s->availableGeometry();
    QScreen* best = nullptr;
    long long bestArea = 0;
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect common = s->geometry().intersected(rect);
        const long long area = common.isEmpty() ? 0 : 1LL * common.width() * common.height();
        if (area > bestArea) {
            best = s;
            bestArea = area;
        }
    }
    if (!best) best = QGuiApplication::primaryScreen();
    return best ? best->availableGeometry() : QRect();
}

QMargins FrameMargins(const QWidget* window) {
    if (window && window->frameGeometry() != window->geometry()) return MarginsOf(window);
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && w->frameGeometry() != w->geometry()) return MarginsOf(w);
    return {};
}

void KeepOnScreen(QWidget* window) {
    // a window without a place of its own is placed by the window system
    if (!window || !window->isWindow() || !window->testAttribute(Qt::WA_Moved)) return;
    const QRect client = window->geometry();
    const QMargins frame = FrameMargins(window);
    QRect inside = ClientPlaceInside(client, frame, AvailableGeometryFor(client.marginsAdded(frame)));
    // a window cannot be made smaller than its layout allows
    inside.setSize(inside.size().expandedTo(window->minimumSize()));
    if (inside != client) window->setGeometry(inside);
}

void KeepOnScreenWhenShown(QWidget* window) {
    if (!window) return;
    window->removeEventFilter(&Watch());
    window->installEventFilter(&Watch());
}

void SetClientPlace(QWidget* window, int left, int top) {
    if (window) window->setGeometry(left, top, window->width(), window->height());
}

void SetClientPlace(QWidget* window, int left, int top, int width, int height) {
    if (window) window->setGeometry(left, top, width, height);
}

}  // namespace platform
