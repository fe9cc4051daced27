#include "hostapp/panel/widgets/ToolWindow.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <cmath>

namespace hostapp::panel {

ToolWindow::ToolWindow(double pixelRatio) : client_(new QWidget(this)), bar_(new QFrame(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The window's own limits follow the client's limits plus the bar.
  layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
  layout->addWidget(client_, 1);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  layout->addWidget(line);
  layout->addWidget(bar_);
  // The bar keeps its height, so the client's height limits are the window's.
  bar_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  barLayout_ = new QHBoxLayout(bar_);
  auto scaled = [pixelRatio](int pixels) { return int(std::lround(pixels * pixelRatio)); };
  barLayout_->setContentsMargins(scaled(6), scaled(4), scaled(6), scaled(4));
  barLayout_->setSpacing(scaled(4));
  barLayout_->addStretch(1);
  // The platform window exists from now on, so that its frame is known and
  // a position given while hidden is where the client shows.
  winId();
}

QPushButton* ToolWindow::AddBarButton(const QString& text, const QString& toolTip,
                                      std::function<void()> onClick) {
  auto* button = new QPushButton(text, bar_);
  button->setToolTip(toolTip);
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, [onClick = std::move(onClick)] { onClick(); });
  // Buttons sit left of the closing stretch.
  barLayout_->insertWidget(barLayout_->count() - 1, button);
  barButtons_.push_back(button);
  return button;
}

void ToolWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Some window managers offer Maximise whatever the size hints say.
  if (event->type() == QEvent::WindowStateChange && isMaximized() && SizeFixed())
    QTimer::singleShot(0, this, [this] {
      if (isMaximized() && SizeFixed()) showNormal();
    });
}

QPoint ToolWindow::ClientPosition() const {
  return geometry().topLeft() + client_->pos();
}

void ToolWindow::MoveClientTo(QPoint topLeft) {
  // move() places the frame; the client sits inside it, below the title bar.
  const QMargins frame = windowHandle()->frameMargins();
  // A position restored from anywhere may lie near the end of int's range,
  // where the frame's far corner overflows Qt's geometry; no screen reaches
  // half of it, so a position beyond is held there.
  auto held = [](long long v) { return int(std::clamp<long long>(v, -INT_MAX / 2, INT_MAX / 2)); };
  move(held(1LL * topLeft.x() - frame.left() - client_->pos().x()),
       held(1LL * topLeft.y() - frame.top() - client_->pos().y()));
}

void ToolWindow::ResizeClient(QSize size) {
  UpdateLayout();
  resize(width() + size.width() - client_->width(), height() + size.height() - client_->height());
  UpdateLayout();
}

void ToolWindow::UpdateLayout() {
  QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  if (client_->layout() != nullptr) client_->layout()->activate();
  layout()->activate();
  ApplyLayouts(*this);
}

void ApplyLayouts(QWidget& widget) {
  // A hidden widget gets its resize events only when shown, so its layout
  // would place nothing until then; placing explicitly, parents first, gives
  // every control its geometry now.
  if (QLayout* l = widget.layout()) {
    l->activate();
    l->setGeometry(widget.rect());
  }
  for (QObject* child : widget.children())
    if (auto* w = qobject_cast<QWidget*>(child); w != nullptr && !w->isWindow()) ApplyLayouts(*w);
}

}  // namespace hostapp::panel
