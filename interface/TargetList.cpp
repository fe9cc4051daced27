// The target section of the panel: which files the list takes, the row order,
// the view that mirrors the rows, the list buttons, drag and drop, and
// opening a listed file.
#include <algorithm>
#include <vector>

#include "core/Exception.h"
#include "file/File.h"
#include "framework/View.h"
#include "gui/FileDialog.h"
#include "gui/Keyboard.h"
#include "gui/TextAlign.h"
#include "host/Console.h"
#include "host/FileFormat.h"
#include "interface/GUIData.h"
#include "interface/TargetPaths.h"

namespace px {

namespace {

// Screen updates of a tree box suspended for the life of this object.
class UpdatesSuspended {
 public:
  explicit UpdatesSuspended(Control& control) : control_(control) { control_.DisableUpdates(); }
  ~UpdatesSuspended() {
    try {
      control_.EnableUpdates();
    } catch (...) {
      // An error already on its way out says more than this one.
    }
  }

 private:
  Control& control_;
};

}  // namespace

void TRVXInterface::appendTargetImage(const String& path) {
  try {
    if (IsTargetImagePath(path)) instance.targetItems.Mutable().push_back({path, String()});
  } catch (const CaughtException&) {
    Console().WarningLn("Failed to read file: " + path);
  }
}

void TRVXInterface::SortTargetItems() { SortTargetRows(instance.targetItems.Mutable()); }

void TRVXInterface::UpdateTargetImagesList() {
  TreeBox& tree = GUI->TargetImages_TreeBox;
  const TreeBox::Node current = tree.CurrentNode();
  const int currentIndex = current.IsNull() ? -1 : tree.ChildIndex(current);
  const bool fullPaths = GUI->FullPaths_CheckBox.IsChecked();
  UpdatesSuspended suspended(tree);
  tree.Clear();
  for (const TRVXInstance::Item& item : instance.targetItems.Get()) {
    TreeBox::Node node(tree);
    node.SetText(0, item.targetPath);
    node.SetText(1, fullPaths ? item.targetPath : File::ExtractNameAndExtension(item.targetPath));
    node.SetToolTip(1, item.targetPath);
    node.SetAlignment(1, TextAlign::Left);
  }
  tree.AdjustColumnWidthToContents(1);
  // The current position follows the index, not the file.
  if (!instance.targetItems.Get().empty() && currentIndex >= 0 &&
      currentIndex < tree.NumberOfChildren())
    tree.SetCurrentNode(tree.Child(currentIndex));
}

void TRVXInterface::e_TargetButtonClicked(Button& sender, bool) {
  TreeBox& tree = GUI->TargetImages_TreeBox;
  if (sender == GUI->AddFiles_PushButton) {
    OpenFileDialog d;
    d.SetCaption("TRVXnml: Select Target Images");
    d.LoadImageFilters();
    if (!d.Execute()) return;
    for (const String& path : d.FileNames()) appendTargetImage(path);
    SortTargetItems();
    UpdateTargetImagesList();
  } else if (sender == GUI->Clear_PushButton) {
    instance.targetItems = TRVXInstance::ItemArray();
    UpdateTargetImagesList();
  } else if (sender == GUI->InvertSelection_PushButton) {
    const int n = tree.NumberOfChildren();
    for (int i = 0; i < n; ++i) {
      TreeBox::Node node = tree.Child(i);
      node.Select(!node.IsSelected());
    }
  } else if (sender == GUI->RemoveSelected_PushButton) {
    // The rows are rebuilt from the nodes that stay; the view is not.
    instance.targetItems = TRVXInstance::ItemArray();
    std::vector<TRVXInstance::Item>& rows = instance.targetItems.Mutable();
    for (int i = tree.NumberOfChildren(); --i >= 0;) {
      TreeBox::Node node = tree.Child(i);
      if (node.IsSelected())
        tree.Remove(i);
      else
        rows.push_back({node.Text(0), String()});
    }
    tree.AdjustColumnWidthToContents(1);
    SortTargetItems();
  } else if (sender == GUI->FullPaths_CheckBox) {
    UpdateTargetImagesList();
  }
}

void TRVXInterface::e_FileDrag(Control& sender, const Point&, const Control::StringList& files,
                               unsigned, bool& wantsFiles) {
  if (sender == GUI->TargetImages_TreeBox.Viewport()) {
    wantsFiles = true;
  } else if (sender == GUI->OutputDirectory_Edit) {
    // An empty name is no folder (and the existence test would throw on it).
    wantsFiles = files.size() == 1 && !files[0].Trimmed().IsEmpty() &&
                 File::DirectoryExists(files[0]);
  }
}

void TRVXInterface::e_FileDrop(Control& sender, const Point&, const Control::StringList& files,
                               unsigned) {
  if (sender == GUI->TargetImages_TreeBox.Viewport()) {
    const bool recursive = (KeyboardModifiers() & KeyModifier::Meta) != 0;
    std::vector<String> candidates;
    for (const String& path : files) {
      if (path.Trimmed().IsEmpty()) continue;  // no such file: skipped like any other
      if (File::Exists(path)) {
        candidates.push_back(path);
      } else if (File::DirectoryExists(path)) {
        const std::vector<String> found =
            FileFormat::SupportedImageFiles(path, true, false, recursive, true);
        candidates.insert(candidates.end(), found.begin(), found.end());
      }
    }
    for (const String& path : candidates) appendTargetImage(path);
    SortTargetItems();
    UpdateTargetImagesList();
  } else if (sender == GUI->OutputDirectory_Edit) {
    if (!files.empty() && !files[0].Trimmed().IsEmpty() && File::DirectoryExists(files[0])) {
      instance.outputDirectory = files[0];
      GUI->OutputDirectory_Edit.SetText(files[0]);
    }
  }
}

void TRVXInterface::e_NodeActivated(TreeBox& sender, TreeBox::Node& node, int) {
  const int index = sender.ChildIndex(node);
  if (index < 0 || size_t(index) >= instance.targetItems.Get().size())
    throw Error("TRVXnmlInterface: *Warning* Corrupted interface structures");
  const bool asCopy = false, allowMessages = true;
  for (ImageWindow& window :
       ImageWindow::Open(node.Text(0), IsoString(), IsoString(), asCopy, allowMessages)) {
    window.SelectView(window.MainView());
    window.Show();
    window.ZoomToFit();
  }
}

}  // namespace px
