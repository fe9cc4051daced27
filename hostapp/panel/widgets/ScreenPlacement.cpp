#include "hostapp/panel/widgets/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace hostapp::panel {

namespace {

long long Area(const QRect& r) { return r.isEmpty() ? 0 : 1LL * r.width() * r.height(); }

// The available area of the screen `frame` overlaps most; null when none.
QRect BestArea(const QRect& frame) {
  QRect best;
  long long most = 0;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    const long long overlap = Area(area.intersected(frame));
    if (overlap > most) {
      most = overlap;
      best = area;
    }
  }
  return best;
}

QRect PrimaryArea() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

// Moves `window` so that its frame's top-left corner is at `frameTopLeft`.
void MoveFrame(QWidget& window, QPoint frameTopLeft) {
  window.move(window.pos() + frameTopLeft - window.frameGeometry().topLeft());
}

// Whether a frame at `topLeft` of `size` has corners an int can hold (a
// position restored from anywhere may not).
bool Representable(QPoint topLeft, QSize size) {
  return 1LL * topLeft.x() + size.width() < INT_MAX && 1LL * topLeft.y() + size.height() < INT_MAX;
}

}  // namespace

QRect MovedInto(const QRect& frame, const QRect& area) {
  QRect r = frame;
  if (r.right() > area.right()) r.moveRight(area.right());
  if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
  if (r.left() < area.left()) r.moveLeft(area.left());
  if (r.top() < area.top()) r.moveTop(area.top());
  return r;
}

void BringOntoScreen(QWidget& window) {
  const QPoint topLeft = window.pos();  // the frame's, for a top-level window
  const QSize size = window.frameSize();
  const QRect frame = Representable(topLeft, size) ? QRect(topLeft, size) : QRect();
  QRect area = frame.isNull() ? QRect() : BestArea(frame);
  QRect placed;
  if (area.isNull()) {
    area = PrimaryArea();
    if (area.isNull()) return;
    placed = QRect(QPoint(0, 0), size);
    placed.moveCenter(area.center());
    placed = MovedInto(placed, area);
  } else {
    placed = MovedInto(frame, area);
  }
  if (placed.topLeft() != topLeft) MoveFrame(window, placed.topLeft());
}

void PlaceBeside(QWidget& window, const QWidget& anchor) {
  const QRect a = anchor.frameGeometry();
  QRect area = BestArea(a);
  if (area.isNull()) area = PrimaryArea();
  if (area.isNull()) return;
  QRect f = window.frameGeometry();
  struct Side {
    QRect frame;
    bool keepsX;  // beside: the x that puts it there stays; above or below: the y
  };
  const Side sides[] = {
      {QRect(QPoint(a.right() + 1, a.top()), f.size()), true},
      {QRect(QPoint(a.left() - f.width(), a.top()), f.size()), true},
      {QRect(QPoint(a.left(), a.bottom() + 1), f.size()), false},
      {QRect(QPoint(a.left(), a.top() - f.height()), f.size()), false},
  };
  for (const Side& side : sides) {
    // Slid along its side until it is on the screen; the side has room when
    // it then lies wholly on the screen without covering the anchor.
    const QRect moved = MovedInto(side.frame, area);
    const bool stayed = side.keepsX ? moved.left() == side.frame.left()
                                    : moved.top() == side.frame.top();
    if (stayed && area.contains(moved) && !moved.intersects(a)) {
      MoveFrame(window, moved.topLeft());
      return;
    }
  }
  f.moveBottomLeft(QPoint(area.left(), area.bottom()));
  MoveFrame(window, MovedInto(f, area).topLeft());
}

}  // namespace hostapp::panel
