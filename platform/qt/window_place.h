// Window places kept on the visible screen. A place stored on a larger screen, or on a screen no
// longer there, would open a window partly or wholly outside what the user can see; every window
// that is given a stored or designed place goes through these helpers.
//
// A place is the window's client rectangle (what QWidget::geometry gives and setGeometry takes). It
// is stored and restored as that one rectangle: the frame around it is added by the window system,
// and a frame position stored but a client position restored would move a window by its frame at
// every opening.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace platform {

// The rectangle moved by as little as brings it wholly inside `available`, keeping its size where it
// fits; a rectangle wider or taller than `available` is cut to its width or height.
QRect PlaceInside(const QRect& rect, const QRect& available);

// The client rectangle whose frame (the client grown by `frame`) lies wholly inside `available`.
QRect ClientPlaceInside(const QRect& client, const QMargins& frame, const QRect& available);

// The available geometry (the screen less its panels) of the screen a rectangle lies on: the screen
// holding its centre, else the one it overlaps most, else the primary screen. Empty without a screen.
QRect AvailableGeometryFor(const QRect& rect);

// The frame the window system puts around a top-level window: its own once it has been shown,
// else that of another shown window of the program (the frames of one desktop agree), else none.
QMargins FrameMargins(const QWidget* window);

// Moves (and where it does not fit, shrinks) a top-level window so that it opens wholly on the
// screen it is on.
void KeepOnScreen(QWidget* window);

// The same at every showing of the window, for windows whose place can change while they are hidden
// (a dialog shown again, a window given a new parent).
void KeepOnScreenWhenShown(QWidget* window);

// A stored place: sets the client position (and with a size, the client size) of a top-level window.
void SetClientPlace(QWidget* window, int left, int top);
void SetClientPlace(QWidget* window, int left, int top, int width, int height);

}  // namespace platform
