/*
 * Carries out parsed script lines against a PanelHost. Run takes the lines in order and turns each
 * line's exception into an error message on err_. After each line it pumps the Qt event loop
 * before the next one starts. RunLine dispatches on the action word and handles first the actions
 * that need no control. It then requires a launched interface, resolves the second word through
 * Names() into a Target, and sends the tree-box actions on through TreeOf. names_ is built lazily
 * from the creation log and emptied on unload, so the first Names() after the next launch rebuilds
 * it.
 */
#include "hostapp/panel/script/ScriptRunner.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <map>

#include "hostapp/panel/driver/PanelHost.h"
#include "hostapp/panel/platform/DialogAnswers.h"
#include "hostapp/panel/script/InputSimulator.h"
#include "hostapp/panel/script/PanelState.h"
#include "hostapp/panel/view/PictureFile.h"
#include "hostapp/panel/widgets/ConsoleWindow.h"
#include "hostapp/panel/widgets/ToolWindow.h"
#include "hostapp/panel/widgets/TreeBoxView.h"

namespace hostapp::panel {

namespace {

// The whole word must be an integer. std::stoi stops at the first bad character, so "12x" leaves
// used at 2 of 3 and is rejected, while "-1" uses both characters and gives -1.
int Integer(const std::string& word, const char* what) {
  size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(word, &used);
  } catch (const std::exception&) {
    // Non-numeric or out-of-int-range words make stoi throw; resetting used sends them to the same
    // message as trailing junk.
    used = 0;
  }
  if (used != word.size() || word.empty())
    throw PanelError(std::string(what) + " '" + word + "' is not an integer");
  return value;
}

// Relative paths are resolved against the current working directory, and cleanPath drops "." and
// ".." parts. For example, "out/../a.png" with working directory /w becomes /w/a.png.
QString AbsolutePath(const std::string& path) {
  return QDir::cleanPath(QDir::current().absoluteFilePath(QString::fromStdString(path)));
}

// An empty range gives an empty list, so "answer-files" with no paths queues an empty answer.
QStringList AbsolutePaths(std::vector<std::string>::const_iterator first,
                          std::vector<std::string>::const_iterator last) {
  QStringList paths;
  for (auto it = first; it != last; ++it) paths << AbsolutePath(*it);
  return paths;
}

}  // namespace

// A failing line does not stop the script; it only turns the result false.
bool ScriptRunner::Run(const std::vector<ScriptLine>& lines) {
  bool allRan = true;
  for (const ScriptLine& line : lines) {
    try {
      RunLine(line);
    } catch (const std::exception& e) {
      err_ << LineTag(line.number) << line.words[0] << ": " << e.what() << std::endl;
      allRan = false;
    }
    // Lets events posted by this line's clicks, drops and layout changes run before the next line
    // inspects the interface.
    QApplication::processEvents();
  }
  return allRan;
}

namespace {

// The named control's widget, or PanelError.
struct Target {
  // The map entry that matched the name.
  const NamedObject* named;
  // The entry's handle as a ControlObject, valid only because sizers were rejected first.
  ControlObject* object;
  // The object's widget, known to be non-null when the Target is made.
  QWidget* widget;
};

// The checks run in this order: unknown name, then sizer, then destroyed widget. The static_cast
// is only correct after the sizer check.
Target Find(const NameMap& names, const std::string& name) {
  const NamedObject* named = names.Find(name);
  if (named == nullptr) throw PanelError("no control named '" + name + "'");
  if (named->IsSizer()) throw PanelError("'" + name + "' is a sizer, not a control");
  auto* object = static_cast<ControlObject*>(named->handle);
  if (object->Widget() == nullptr) throw PanelError("'" + name + "' no longer exists");
  return {named, object, object->Widget()};
}

// A real user can reach only a control that is shown and enabled.
void RequireReachable(const Target& t, const std::string& name) {
  // Only click and type call this; toggle checks visibility itself, and drag and drop check
  // neither.
  if (!t.widget->isVisible()) throw PanelError("'" + name + "' is hidden");
  if (!t.widget->isEnabled()) throw PanelError("'" + name + "' is disabled");
}

TreeBoxView& TreeOf(const Target& t, const std::string& name) {
  if (t.object->Tree() == nullptr) throw PanelError("'" + name + "' is not a tree box");
  return *t.object->Tree();
}

// Indexes count only the root's children. With 3 nodes, index 3 throws "index 3 is out of range (3
// nodes)".
TreeNode* NodeAt(TreeBoxView& tree, int index) {
  const auto& nodes = tree.Model().Children(nullptr);
  if (index < 0 || size_t(index) >= nodes.size())
    throw PanelError("index " + std::to_string(index) + " is out of range (" +
                     std::to_string(nodes.size()) + " nodes)");
  return nodes[size_t(index)];
}

// The view's index of a node's cell, through the sort proxy.
QModelIndex ViewIndex(TreeBoxView& tree, const TreeNode* node, int column) {
  // The view's model is taken to be the sort proxy. Mapping the source index through it makes
  // selection and activation hit the node's row as currently sorted.
  auto* proxy = static_cast<QAbstractProxyModel*>(tree.model());
  return proxy->mapFromSource(tree.Model().IndexOf(node, column));
}

// A picture of `widget`, written whole (WritePngFile): a failed write leaves
// a picture already at `path` as it was. Empty, or what went wrong.
std::string WritePicture(QWidget& widget, const QString& path) {
  // Returns the error text instead of throwing, so each caller chooses the prefix and the moment
  // to fail. ApplyGlobal keeps the text and throws only after the run.
  try {
    WritePngFile(widget.grab().toImage(), path.toStdString());
  } catch (const PictureFileError& e) {
    return e.what();
  }
  return {};
}

}  // namespace

// Watches the console only while host_.ApplyGlobal() runs. The lambda captures these locals by
// reference, so the disconnect must come before they go out of scope.
void ScriptRunner::ApplyGlobal(const RunWatch& watch) {
  ConsoleWindow& console = host_.Console();
  bool clicked = false, pictured = false;
  std::string pictureError;
  // progressChanged fires once per finished target. The flags make each step happen once, and ">="
  // still triggers when done jumps past the threshold, for example from 1 to 3 with N = 2. With
  // both N set to 2, the picture is written before the click.
  const QMetaObject::Connection connection = QObject::connect(
      &console, &ConsoleWindow::progressChanged, [&](int done, int) {
        // The picture first: it shows the run before the click.
        if (watch.pictureAt >= 0 && !pictured && done >= watch.pictureAt) {
          pictured = true;
          pictureError = WritePicture(console, watch.picture);
        }
        // A real click on the Process Console's Cancel.
        if (watch.cancelAfter >= 0 && !clicked && done >= watch.cancelAfter) {
          clicked = true;
          input::Click(console.CancelButton());
        }
      });
  host_.ApplyGlobal();
  QObject::disconnect(connection);
  // The run finished with fewer targets done than pictureAt, so the lambda never took the picture.
  if (watch.pictureAt >= 0 && !pictured)
    throw PanelError("the run ended before " + std::to_string(watch.pictureAt) +
                     " targets were done: no picture");
  if (!pictureError.empty()) throw PanelError(watch.picture.toStdString() + ": " + pictureError);
}

// An empty map means "not yet built". Before a launch it stays empty and is returned as such.
const NameMap& ScriptRunner::Names() {
  if (names_.Empty() && host_.Launched()) {
    try {
      names_ = NameMap::FromCreationLog(host_.LaunchedObjects(), members_);
    } catch (const NameMapError& e) {
      // Converted so Run reports a creation-log mismatch as this line's failure.
      throw PanelError(e.what());
    }
  }
  return names_;
}

// Words are indexed without bounds checks, so word counts must already match each action.
void ScriptRunner::RunLine(const ScriptLine& line) {
  const std::string& action = line.words[0];
  const std::vector<std::string>& w = line.words;

  if (action == "answer-files")
    return host_.Dialogs().QueueFiles(AbsolutePaths(w.begin() + 1, w.end()));
  // Answers are queued for later dialogs. Paths become absolute now, against the directory current
  // at this line.
  if (action == "answer-directory") return host_.Dialogs().QueueDirectory(AbsolutePath(w[1]));
  if (action == "answer-cancel") return host_.Dialogs().QueueCancel();
  if (action == "launch") {
    host_.Launch();
    // Naming right after launch makes a creation-log mismatch fail this line instead of a later
    // one.
    Names();
    return;
  }
  if (action == "reset") return host_.Reset();
  if (action == "apply") return host_.Apply();
  if (action == "apply-global") {
    RunWatch watch;
    // Options may come in either order. ++i consumes an option's values, and other words are
    // skipped. "apply-global --cancel-after 3" gives cancelAfter 3 and pictureAt -1.
    for (size_t i = 1; i < w.size(); ++i) {
      if (w[i] == "--cancel-after") watch.cancelAfter = Integer(w[++i], "N");
      if (w[i] == "--console-picture-at") {
        watch.pictureAt = Integer(w[++i], "N");
        watch.picture = AbsolutePath(w[++i]);
      }
    }
    return ApplyGlobal(watch);
  }
  if (action == "press") {
    QPushButton* button = nullptr;
    for (QPushButton* b : host_.Window().BarButtons())
      if (b->text().toStdString() == w[1]) button = b;
    if (button == nullptr) throw PanelError("the bar has no button '" + w[1] + "'");
    if (!button->isVisible() || !button->isEnabled())
      throw PanelError("'" + w[1] + "' cannot be pressed now");
    return input::Click(*button);
  }
  if (action == "import") return host_.Import(AbsolutePath(w[1]).toStdString());
  if (action == "export") return host_.Export(AbsolutePath(w[1]).toStdString());
  if (action == "unload") {
    // Cleared first so the next Names() after a launch rebuilds from the new creation log instead
    // of keeping entries for objects that are unloaded.
    names_ = {};
    return host_.Unload();
  }
  if (action == "load") {
    host_.Load();
    host_.Launch();
    Names();
    return;
  }
  if (action == "state") {
    out_ << StateJson(host_, Names()) << std::endl;
    return;
  }
  if (action == "move") {
    host_.Window().MoveClientTo(QPoint(Integer(w[1], "X"), Integer(w[2], "Y")));
    return;
  }
  if (action == "screenshot") {
    ToolWindow& window = host_.Window();
    // Settles the layout so the picture shows the window as laid out.
    window.UpdateLayout();
    if (const std::string error = WritePicture(window, AbsolutePath(w[1])); !error.empty())
      throw PanelError(w[1] + ": " + error);
    return;
  }

  // Every action below names a control in w[1].
  if (!host_.Launched()) throw PanelError("the interface is not launched");
  const Target t = Find(Names(), w[1]);
  if (action == "click") {
    RequireReachable(t, w[1]);
    return input::Click(*t.widget);
  }
  if (action == "toggle") {
    if (t.named->memberClass != MemberClass::SectionBar)
      throw PanelError("'" + w[1] + "' is not a section bar");
    // A section bar is toggled through its separate toggle control, not the bar widget. Only
    // visibility is checked here.
    auto* toggle = static_cast<ControlObject*>(t.named->toggle)->Widget();
    if (toggle == nullptr || !toggle->isVisible()) throw PanelError("'" + w[1] + "' is hidden");
    return input::Click(*toggle);
  }
  if (action == "type") {
    auto* edit = qobject_cast<QLineEdit*>(t.widget);
    if (edit == nullptr) throw PanelError("'" + w[1] + "' is not an edit");
    RequireReachable(t, w[1]);
    edit->setFocus(Qt::OtherFocusReason);
    // The text is set in one step rather than key by key; the Return press that follows goes to
    // the focused edit.
    edit->setText(QString::fromStdString(w[2]));
    return input::PressKey(*edit, Qt::Key_Return);
  }
  if (action == "drag" || action == "drop") {
    const bool meta = action == "drop" && w[2] == "--meta";
    // Tree boxes get the events on their viewport, where item views receive drags and drops. Only
    // "drop" reads --meta, and the paths then start one word later.
    QWidget& target = t.object->Tree() != nullptr ? *t.object->Tree()->viewport() : *t.widget;
    const QStringList paths = AbsolutePaths(w.begin() + (meta ? 3 : 2), w.end());
    const Qt::KeyboardModifiers keys = meta ? Qt::ControlModifier : Qt::NoModifier;
    if (action == "drag") {
      out_ << (input::DragFiles(target, paths, keys) ? "accepted" : "refused") << std::endl;
      return;
    }
    input::DropFiles(target, paths, keys);
    return;
  }

  // The remaining actions work only on tree boxes.
  TreeBoxView& tree = TreeOf(t, w[1]);
  if (action == "select") {
    QItemSelection selection;
    const int last = tree.Model().ColumnCount() - 1;
    // Each index selects its whole row, from column 0 to the last column. All indexes are checked
    // before the selection changes, so a bad one leaves the old selection in place. No indexes
    // clears it.
    for (auto it = w.begin() + 2; it != w.end(); ++it) {
      const TreeNode* node = NodeAt(tree, Integer(*it, "INDEX"));
      selection.select(ViewIndex(tree, node, 0), ViewIndex(tree, node, last));
    }
    tree.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    return;
  }
  if (action == "current") {
    const int index = Integer(w[2], "INDEX");
    // -1 gives an invalid index, which clears the current node. NoUpdate leaves the selection as
    // it is.
    const QModelIndex at = index == -1 ? QModelIndex() : ViewIndex(tree, NodeAt(tree, index), 0);
    tree.selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    return;
  }
  if (action == "activate") {
    const TreeNode* node = NodeAt(tree, Integer(w[2], "INDEX"));
    int column = -1;
    if (w.size() > 3) {
      column = Integer(w[3], "COLUMN");
      if (column < 0 || column >= tree.Model().ColumnCount())
        throw PanelError("column " + w[3] + " is out of range");
    } else {
      // Without COLUMN, the first visible column is used, or 0 when none is visible. With column 0
      // hidden and column 1 shown, the result is 1.
      for (int c = 0; c < tree.Model().ColumnCount() && column < 0; ++c)
        if (tree.ColumnVisible(c)) column = c;
      column = std::max(column, 0);
    }
    // Emits the view's activated signal directly rather than simulating a double click.
    emit tree.activated(ViewIndex(tree, node, column));
    return;
  }
  // No action above matched the first word.
  throw PanelError("unknown action");
}

}  // namespace hostapp::panel
