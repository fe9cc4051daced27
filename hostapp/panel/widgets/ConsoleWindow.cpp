/*
 * Builds the Process Console: a ConsolePane above a hidden row holding a progress bar, an item
 * label and a Cancel button. The caller drives the row. ShowProgress updates and shows it;
 * ShowCancelling fixes the label and disables Cancel until EndProgress hides the row and clears
 * the cancelling state. Cancel clicks are only forwarded as cancelRequested; the window itself
 * stops nothing.
 */
#include "hostapp/panel/widgets/ConsoleWindow.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "hostapp/panel/widgets/ConsolePane.h"

namespace hostapp::panel {

namespace {

// The host's text size at pixel ratio 1 (PanelApplication.h), kept here so
// that the widgets need nothing above them.
constexpr int kFontPixels = 12;

}  // namespace

ConsoleWindow::ConsoleWindow(double pixelRatio)
    : text_(new ConsolePane(this)),
      row_(new QWidget(this)),
      bar_(new QProgressBar(row_)),
      item_(new QLabel(row_)),
      cancel_(new QPushButton("Cancel", row_)) {
  setWindowTitle("Process Console");
  // The module shows the console at each target; it must not take the focus.
  setAttribute(Qt::WA_ShowWithoutActivating);
  QFont mono("DejaVu Sans Mono");
  mono.setStyleHint(QFont::Monospace);
  // The size follows the ratio, for example lround(12 * 1.5) = 18 pixels.
  mono.setPixelSize(int(std::lround(kFontPixels * pixelRatio)));
  text_->setFont(mono);

  auto* layout = new QVBoxLayout(this);
  // Margins and spacing scale the same way, so 4 pixels become 8 at ratio 2.
  const int margin = int(std::lround(4 * pixelRatio));
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(text_, 1);
  layout->addWidget(row_);
  auto* row = new QHBoxLayout(row_);
  row->setContentsMargins(margin, margin, margin, margin);
  row->setSpacing(margin);
  bar_->setTextVisible(true);
  // With range 0..total this reads, for example, "3 of 10"; for a total of 0 the maximum is 1 and
  // it reads "0 of 1".
  bar_->setFormat("%v of %m");
  bar_->setMinimumWidth(int(std::lround(240 * pixelRatio)));
  item_->setTextFormat(Qt::PlainText);
  item_->setMinimumWidth(1);  // a long name is cut, never widens the window
  cancel_->setToolTip("Stop the run after the target being converted");
  cancel_->setAutoDefault(false);
  row->addWidget(bar_);
  row->addWidget(item_, 1);
  row->addWidget(cancel_);
  row_->hide();
  connect(cancel_, &QPushButton::clicked, this, &ConsoleWindow::cancelRequested);
}

QString ConsoleWindow::PlainText() const { return text_->toPlainText(); }

void ConsoleWindow::ShowProgress(int done, int total, const QString& item) {
  // A hidden row also counts as a change, so the first ShowProgress after EndProgress emits even
  // when the figures are the same as before.
  const bool changed = done != done_ || total != total_ || !row_->isVisibleTo(this);
  done_ = done;
  total_ = total;
  // A total of 0 or less gets the range 0..1, because a 0..0 range makes QProgressBar show a busy
  // indicator.
  bar_->setRange(0, total > 0 ? total : 1);
  bar_->setValue(done);
  // While cancelling, the label keeps its cancelling message and Cancel stays disabled.
  if (!cancelling_) {
    if (item_->text() != item) item_->setText(item);
    cancel_->setEnabled(true);
  }
  row_->show();
  if (changed) emit progressChanged(done, total);
}

void ConsoleWindow::ShowCancelling() {
  cancelling_ = true;
  cancel_->setEnabled(false);
  item_->setText("Cancelling after the current target...");
}

void ConsoleWindow::EndProgress() {
  // Cleared so that the next run's ShowProgress shows item names and enables Cancel again.
  cancelling_ = false;
  row_->hide();
  cancel_->setEnabled(false);
}

bool ConsoleWindow::ProgressShown() const { return row_->isVisibleTo(this); }

}  // namespace hostapp::panel
