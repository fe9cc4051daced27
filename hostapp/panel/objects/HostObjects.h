// The objects behind the module's other widget handles: sizers, fonts,
// bitmaps, tree box nodes, image windows and views. Controls are in
// ControlObject.h.
#ifndef TRVX_HOSTAPP_PANEL_OBJECTS_HOSTOBJECTS_H
#define TRVX_HOSTAPP_PANEL_OBJECTS_HOSTOBJECTS_H

#include <QBoxLayout>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include "hostapp/panel/widgets/ImageWindow.h"
#include "hostapp/panel/widgets/TreeBoxModel.h"

namespace hostapp::panel {

// A sizer: a Qt box layout. The object owns the layout until a control or
// another sizer takes it; releasing it deletes the layout if it still exists
// (its controls stay with their parent).
class SizerObject {
 public:
  explicit SizerObject(bool vertical);
  ~SizerObject();
  QBoxLayout* Layout() const { return layout_; }  // null once deleted with its holder
  bool Vertical() const { return vertical_; }

 private:
  QPointer<QBoxLayout> layout_;
  bool vertical_;
};

struct FontObject {
  QFont font;
};

// A bitmap and the path it was loaded from (empty when it could not be read).
struct BitmapObject {
  QPixmap pixmap;
  QString path;
};

// A tree box node; its handle is this object. Inserted nodes belong to the
// tree box, and a node's handle ends with the node (see TreeBox.h).
class NodeObject : public TreeNode {
 public:
  NodeObject();
  ~NodeObject() override;
};

// A handle to an image window; releasing it leaves the window open.
struct ImageWindowObject {
  QPointer<ImageWindow> window;
};

// The main view of an image window.
struct ViewObject {
  QPointer<ImageWindow> window;
};

}  // namespace hostapp::panel

#endif
