// Real input events for scripts and tests: mouse clicks, key presses, file
// drags and drops, sent through QApplication so that event filters, widgets
// and signals see them as they see a user's.
#ifndef TRVX_HOSTAPP_PANEL_SCRIPT_INPUTSIMULATOR_H
#define TRVX_HOSTAPP_PANEL_SCRIPT_INPUTSIMULATOR_H

#include <QPoint>
#include <QStringList>
#include <Qt>

class QWidget;

namespace hostapp::panel::input {

// Where a click on `widget` lands: the middle of a check box's indicator
// and text, else the middle of the widget.
QPoint ClickPoint(const QWidget& widget);

// Left button pressed and released at ClickPoint.
void Click(QWidget& widget);

// A key pressed and released while `widget` has the focus.
void PressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types `text` one character at a time into the focused `widget`.
void TypeText(QWidget& widget, const QString& text);

// A drag of local files entering `target` and moving over its middle; true
// when the target accepts it.
bool DragFiles(QWidget& target, const QStringList& paths,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// DragFiles, then, when accepted, the drop. Returns whether it was dropped.
bool DropFiles(QWidget& target, const QStringList& paths,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace hostapp::panel::input

#endif
