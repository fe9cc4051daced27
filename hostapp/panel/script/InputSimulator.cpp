/*
 * Builds Qt mouse, key and drag-and-drop events on the stack and delivers each one synchronously
 * with QApplication::sendEvent, so the widget has handled it before the call returns. Click aims
 * at ClickPoint. PressKey and TypeText send a press and then a release. DropFiles runs DragFiles
 * first and sends the drop only when both the enter and the move were accepted. Each drag and each
 * drop builds its own file-URL mime data and frees it when the call ends.
 */
#include "hostapp/panel/script/InputSimulator.h"

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QUrl>

namespace hostapp::panel::input {

namespace {

// The button that changes is always the left one, and `buttons` is the state after the change, so
// a press passes LeftButton and a release passes NoButton; the global position is mapToGlobal of
// the same local point.
void SendMouse(QWidget& widget, QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(local), QPointF(widget.mapToGlobal(local)), Qt::LeftButton,
                    buttons, Qt::NoModifier);
  QApplication::sendEvent(&widget, &event);
}

QMimeData* FileData(const QStringList& paths) {
  auto* data = new QMimeData;
  QList<QUrl> urls;
  for (const QString& p : paths) urls.push_back(QUrl::fromLocalFile(p));
  data->setUrls(urls);
  return data;
}

}  // namespace

// A check box gets the centre of its style's click rectangle, found from an option that carries
// its text and icon, so the point lies inside the area that toggles it. Any other widget gets the
// centre of its rectangle: a 100×24 widget gives (49, 11).
QPoint ClickPoint(const QWidget& widget) {
  if (auto* box = qobject_cast<const QCheckBox*>(&widget)) {
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    option.icon = box->icon();
    option.iconSize = box->iconSize();
    return box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box).center();
  }
  return widget.rect().center();
}

void Click(QWidget& widget) {
  const QPoint at = ClickPoint(widget);
  SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
  SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

void PressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(&widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(&widget, &release);
}

void TypeText(QWidget& widget, const QString& text) {
  for (QChar c : text) {
    // Key code 0 with the character as the event's text, so receivers that read text() get the
    // character whatever key would produce it.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(&widget, &release);
  }
}

bool DragFiles(QWidget& target, const QStringList& paths, Qt::KeyboardModifiers modifiers) {
  std::unique_ptr<QMimeData> data(FileData(paths));
  const QPoint at = target.rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, modifiers);
  // Reset to not accepted before sending, so isAccepted afterwards shows only what the target
  // decided.
  enter.setAccepted(false);
  QApplication::sendEvent(&target, &enter);
  if (!enter.isAccepted()) return false;
  QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, modifiers);
  move.setAccepted(false);
  QApplication::sendEvent(&target, &move);
  bool accepted = move.isAccepted();
  QDragLeaveEvent leave;
  // A refused move is followed by a leave so the target can clear its drag state; an accepted drag
  // is left open for the drop.
  if (!accepted) QApplication::sendEvent(&target, &leave);
  return accepted;
}

bool DropFiles(QWidget& target, const QStringList& paths, Qt::KeyboardModifiers modifiers) {
  if (!DragFiles(target, paths, modifiers)) return false;
  // Fresh mime data for the drop, since the data DragFiles used was freed when it returned.
  std::unique_ptr<QMimeData> data(FileData(paths));
  QDropEvent drop(QPointF(target.rect().center()), Qt::CopyAction, data.get(), Qt::LeftButton,
                  modifiers);
  QApplication::sendEvent(&target, &drop);
  // True once the drop is sent, whether or not the target accepted the drop event itself.
  return true;
}

}  // namespace hostapp::panel::input
