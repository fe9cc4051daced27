/*
 * Builds the state line by reading live Qt widgets and host objects into an ordered JSON document,
 * section by section: window, named controls, the first tree box, the instance's parameters, the
 * console, the bar buttons and the help window. StateJson updates the window's layout before
 * reading, so sizes and positions are current, and turns an instance failure into PanelError.
 * Handles come from the NameMap and are cast to ControlObject. A missing widget reads as zero,
 * false or empty rather than failing.
 */
#include "hostapp/panel/script/PanelState.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <nlohmann/json.hpp>

#include "hostapp/base/TextCodec.h"
#include "hostapp/loader/LoaderErrors.h"
#include "hostapp/loader/ParameterExchange.h"
#include "hostapp/panel/driver/PanelHost.h"
#include "hostapp/panel/platform/PanelContext.h"
#include "hostapp/panel/script/NameMap.h"
#include "hostapp/panel/widgets/ConsoleWindow.h"
#include "hostapp/panel/widgets/HelpWindow.h"
#include "hostapp/panel/widgets/ToolWindow.h"
#include "hostapp/panel/widgets/TreeBoxView.h"

namespace hostapp::panel {

namespace {

// Members stay in the order they are set.
using Json = nlohmann::ordered_json;

std::string Utf8(const QString& s) { return s.toStdString(); }

// Every handle in the NameMap is taken to point at a ControlObject.
ControlObject& Object(api_handle h) { return *static_cast<ControlObject*>(h); }

void Limits(Json& j, const SizeLimits& l) {
  j["minWidth"] = l.minWidth;
  j["minHeight"] = l.minHeight;
  j["maxWidth"] = l.maxWidth;
  j["maxHeight"] = l.maxHeight;
}

// Tried in this order; a widget of none of these kinds gives an empty string.
QString TextOf(const ControlObject& c) {
  if (auto* l = c.As<QLabel>()) return l->text();
  if (auto* e = c.As<QLineEdit>()) return e->text();
  if (auto* b = c.As<QAbstractButton>()) return b->text();
  return {};
}

// A widget's top-left corner relative to the client area's.
void Position(Json& j, const QWidget* widget, ToolWindow& window) {
  // Both corners are mapped into window coordinates and subtracted: a widget at (20, 60) in a
  // window whose client area starts at (0, 30) reports (20, 30). With no widget the result is (0,
  // 0).
  const QPoint at = widget != nullptr ? widget->mapTo(&window, QPoint(0, 0)) -
                                            window.Client().mapTo(&window, QPoint(0, 0))
                                      : QPoint();
  j["x"] = at.x();
  j["y"] = at.y();
}

Json Control(const NamedObject& named, ToolWindow& window) {
  ControlObject& c = Object(named.handle);
  QWidget* widget = c.Widget();
  auto* button = c.As<QAbstractButton>();
  // A section bar's handle is the bar itself, so the text is read from its title label instead.
  const QString text =
      named.memberClass == MemberClass::SectionBar ? TextOf(Object(named.title)) : TextOf(c);
  Json j;
  // The control object's own flag, not the widget's computed visibility.
  j["visible"] = c.VisibleFlag();
  j["enabled"] = widget != nullptr && widget->isEnabled();
  j["text"] = Utf8(text);
  j["checked"] = button != nullptr && button->isChecked();
  j["toolTip"] = widget != nullptr ? Utf8(widget->toolTip()) : "";
  Position(j, widget, window);
  j["width"] = widget != nullptr ? widget->width() : 0;
  j["height"] = widget != nullptr ? widget->height() : 0;
  Limits(j, c.Limits());
  j["icon"] = Utf8(c.IconPath());
  return j;
}

Json Tree(TreeBoxView* tree) {
  // An empty object, not null, when the panel has no tree box.
  Json j = Json::object();
  if (tree == nullptr) return j;
  const TreeBoxModel& m = tree->Model();
  const int columns = m.ColumnCount();
  Json headers = Json::array(), visible = Json::array(), nodes = Json::array();
  for (int c = 0; c < columns; ++c) {
    headers.push_back(Utf8(m.HeaderText(c)));
    visible.push_back(tree->ColumnVisible(c));
  }
  int current = -1;
  // Only top-level nodes, the children of the null parent, are listed.
  const auto& children = m.Children(nullptr);
  for (size_t i = 0; i < children.size(); ++i) {
    const TreeNode* n = children[i];
    // Found by pointer comparison among the top-level nodes; current stays -1 when the current
    // node is deeper or there is none.
    if (n == tree->CurrentNode()) current = int(i);
    Json text = Json::array(), tips = Json::array();
    for (int c = 0; c < columns; ++c) {
      text.push_back(Utf8(n->Text(c)));
      tips.push_back(Utf8(n->ToolTip(c)));
    }
    Json node;
    node["text"] = std::move(text);
    node["toolTip"] = std::move(tips);
    node["selected"] = n->IsSelected();
    nodes.push_back(std::move(node));
  }
  j["headers"] = std::move(headers);
  j["columnVisible"] = std::move(visible);
  j["sortColumn"] = tree->SortColumn();
  j["nodes"] = std::move(nodes);
  j["current"] = current;
  return j;
}

// One overload per kind of parameter or cell value, so std::visit picks the right one by type;
// tables recurse into their cells.
Json ToJson(const std::u16string& text) { return Utf16ToUtf8(text); }
Json ToJson(bool flag) { return flag; }
Json ToJson(double number) { return number; }
Json ToJson(const TableValue& table) {
  Json rows = Json::array();
  for (const TableRow& row : table) {
    Json cells = Json::array();
    for (const CellValue& cell : row)
      cells.push_back(std::visit([](const auto& v) { return ToJson(v); }, cell));
    rows.push_back(std::move(cells));
  }
  return rows;
}

// The instance's parameters by id, in the order the process defines them.
Json Instance(const InterfaceInstance& instance) {
  Json j = Json::object();
  // Each parameter is read through the instance handle, and its key is set in process order, which
  // the ordered JSON keeps.
  for (const ParameterDefinition& parameter : instance.Process().parameters)
    j[parameter.id] = std::visit([](const auto& v) { return ToJson(v); },
                                 ReadParameter(parameter, instance.Handle()));
  return j;
}

Json Console(const ConsoleWindow& console) {
  Json j;
  j["visible"] = console.isVisible();
  j["text"] = Utf8(console.PlainText());
  Json progress;
  progress["done"] = console.Done();
  progress["total"] = console.Total();
  progress["shown"] = console.ProgressShown();
  j["progress"] = std::move(progress);
  return j;
}

}  // namespace

std::string StateJson(PanelHost& host, const NameMap& names) {
  if (!host.Launched()) throw PanelError("state: the interface is not launched");
  ToolWindow& window = host.Window();
  // The layout is updated first so the geometry read below reflects any pending changes.
  window.UpdateLayout();
  const QPoint at = window.ClientPosition();
  Json w;
  w["title"] = Utf8(window.windowTitle());
  w["x"] = at.x();
  w["y"] = at.y();
  w["width"] = window.Client().width();
  w["height"] = window.Client().height();
  Limits(w, Context().toolWindowObject->Limits());

  Json controls = Json::object();
  TreeBoxView* tree = nullptr;
  for (const std::string& name : names.ControlNames()) {
    // Find cannot return null here, since ControlNames lists only names held in the map.
    const NamedObject& named = *names.Find(name);
    // Only the first tree box in declaration order feeds "tree"; any later one appears only among
    // the controls.
    if (tree == nullptr && named.memberClass == MemberClass::TreeBox)
      tree = Object(named.handle).Tree();
    controls[name] = Control(named, window);
  }
  Json state;
  state["window"] = std::move(w);
  state["controls"] = std::move(controls);
  state["tree"] = Tree(tree);
  try {
    // Instantiate may throw ProcessInstanceError; it is rethrown as PanelError so callers catch a
    // single error type.
    state["instance"] = Instance(host.Instantiate());
  } catch (const ProcessInstanceError& e) {
    throw PanelError(std::string("instance: ") + e.what());
  }
  state["console"] = Console(host.Console());
  Json bar = Json::array();
  // Bar buttons are listed in the order the window gives them, with positions relative to the
  // client area, so their y lies beyond its height.
  for (const QPushButton* button : window.BarButtons()) {
    Json b;
    b["text"] = Utf8(button->text());
    b["enabled"] = button->isEnabled();
    Position(b, button, window);
    b["width"] = button->width();
    b["height"] = button->height();
    bar.push_back(std::move(b));
  }
  state["bar"] = std::move(bar);
  Json help;
  const HelpWindow* helpWindow = Context().help;
  // With no help window, help reads as not visible, with empty source and title.
  help["visible"] = helpWindow != nullptr && helpWindow->isVisible();
  help["source"] = helpWindow != nullptr ? Utf8(helpWindow->PagePath()) : "";
  help["title"] = helpWindow != nullptr ? Utf8(helpWindow->windowTitle()) : "";
  state["help"] = std::move(help);
  // Invalid UTF-8 cannot arise (texts come from UTF-16), but never throw on it.
  return state.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace hostapp::panel
