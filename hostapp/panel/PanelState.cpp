/*
 * Builds a JSON snapshot of a launched tool window: the window's title, client position, size and
 * size limits, the state of every named control, the first tree box found among them and the
 * current instance parameters. StateJson walks the host's name table, and each helper writes one
 * JSON object into the shared writer. Keys and objects must therefore be opened and closed in the
 * order shown.
 */
#include "hostapp/panel/PanelState.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "hostapp/cli/JsonWriter.h"
#include "hostapp/panel/PanelContext.h"
#include "hostapp/panel/PanelHost.h"
#include "hostapp/panel/widgets/ToolWindow.h"
#include "hostapp/panel/widgets/TreeBoxView.h"
#include "hostapp/services/TextConversion.h"

namespace hostapp::panel {

namespace {

std::string Utf8(const QString& s) { return s.toStdString(); }

// A handle from the name table is taken to address a ControlObject; the cast does no check.
ControlObject& Object(api_handle h) { return *static_cast<ControlObject*>(h); }

void Limits(JsonWriter& w, const SizeLimits& l) {
  w.Key("minWidth").Int(l.minWidth).Key("minHeight").Int(l.minHeight);
  w.Key("maxWidth").Int(l.maxWidth).Key("maxHeight").Int(l.maxHeight);
}

// Takes the text from the first matching widget kind, trying label, then line edit, then button;
// any other kind gives an empty text.
QString TextOf(const ControlObject& c) {
  if (auto* l = c.As<QLabel>()) return l->text();
  if (auto* e = c.As<QLineEdit>()) return e->text();
  if (auto* b = c.As<QAbstractButton>()) return b->text();
  return {};
}

// A section bar shows its title object's text, not its own. Controls without a widget report
// disabled, with zero size and an empty tooltip.
void Control(JsonWriter& w, const NamedObject& named) {
  ControlObject& c = Object(named.handle);
  QWidget* widget = c.Widget();
  auto* button = c.As<QAbstractButton>();
  const QString text =
      named.memberClass == MemberClass::SectionBar ? TextOf(Object(named.title)) : TextOf(c);
  w.BeginObject()
      .Key("visible").Bool(c.VisibleFlag())
      .Key("enabled").Bool(widget != nullptr && widget->isEnabled())
      .Key("text").String(Utf8(text))
      .Key("checked").Bool(button != nullptr && button->isChecked())
      .Key("toolTip").String(widget != nullptr ? Utf8(widget->toolTip()) : "")
      .Key("width").Int(widget != nullptr ? widget->width() : 0)
      .Key("height").Int(widget != nullptr ? widget->height() : 0);
  Limits(w, c.Limits());
  w.Key("icon").String(Utf8(c.IconPath())).EndObject();
}

// Only top-level nodes are listed. "current" is the index of the tree's current node among them,
// or -1 when it is not one of them; with no tree the object is empty.
void Tree(JsonWriter& w, TreeBoxView* tree) {
  w.BeginObject();
  if (tree == nullptr) {
    w.EndObject();
    return;
  }
  const TreeBoxModel& m = tree->Model();
  const int columns = m.ColumnCount();
  w.Key("headers").BeginArray();
  for (int c = 0; c < columns; ++c) w.String(Utf8(m.HeaderText(c)));
  w.EndArray().Key("columnVisible").BeginArray();
  for (int c = 0; c < columns; ++c) w.Bool(tree->ColumnVisible(c));
  w.EndArray().Key("sortColumn").Int(tree->SortColumn()).Key("nodes").BeginArray();
  int current = -1;
  const auto& nodes = m.Children(nullptr);
  for (size_t i = 0; i < nodes.size(); ++i) {
    const TreeNode* n = nodes[i];
    if (n == tree->CurrentNode()) current = int(i);
    w.BeginObject().Key("text").BeginArray();
    for (int c = 0; c < columns; ++c) w.String(Utf8(n->Text(c)));
    w.EndArray().Key("toolTip").BeginArray();
    for (int c = 0; c < columns; ++c) w.String(Utf8(n->ToolTip(c)));
    w.EndArray().Key("selected").Bool(n->IsSelected()).EndObject();
  }
  w.EndArray().Key("current").Int(current).EndObject();
}

void Instance(JsonWriter& w, const InstanceParameters& p) {
  w.BeginObject().Key("targetItems").BeginArray();
  for (const auto& [target, output] : p.targetItems)
    w.BeginArray().String(Utf16ToUtf8(target)).String(Utf16ToUtf8(output)).EndArray();
  w.EndArray()
      .Key("outputDirectory").String(Utf16ToUtf8(p.outputDirectory))
      .Key("overwriteExistingFiles").Bool(p.overwriteExistingFiles)
      .Key("useWeightPostfix").Bool(p.useWeightPostfix)
      .Key("usePSFScaleSNR").Bool(p.usePSFScaleSNR)
      .Key("version").Number(p.version)
      .EndObject();
}

}  // namespace

std::string StateJson(PanelHost& host) {
  // Throws before touching the window, which only a launched interface has.
  if (!host.Launched()) throw PanelError("state: the interface is not launched");
  ToolWindow& window = host.Window();
  // The layout is brought up to date first, so the size and position reported are current.
  window.UpdateLayout();
  const QPoint at = window.ClientPosition();
  JsonWriter w;
  w.BeginObject().Key("window").BeginObject()
      .Key("title").String(Utf8(window.windowTitle()))
      .Key("x").Int(at.x()).Key("y").Int(at.y())
      .Key("width").Int(window.Client().width()).Key("height").Int(window.Client().height());
  Limits(w, Context().toolWindowObject->Limits());
  w.EndObject().Key("controls").BeginObject();
  TreeBoxView* tree = nullptr;
  for (const std::string& name : host.Names().ControlNames()) {
    const NamedObject& named = *host.Names().Find(name);
    // Only the first tree box in name order is reported under "tree".
    if (tree == nullptr && named.memberClass == MemberClass::TreeBox)
      tree = Object(named.handle).Tree();
    w.Key(name);
    Control(w, named);
  }
  w.EndObject().Key("tree");
  Tree(w, tree);
  w.Key("instance");
  Instance(w, host.CurrentInstance());
  w.EndObject();
  return w.Text();
}

}  // namespace hostapp::panel
