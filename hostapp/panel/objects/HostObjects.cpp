/*
 * Sizers get a box layout with no margins or spacing, deleted with the object if it still exists.
 * Each node registers itself in the handle table. Releasing its handle removes it through its tree
 * view, takes it from its model, or deletes it when it was never inserted.
 */
#include "hostapp/panel/objects/HostObjects.h"

#include "hostapp/panel/widgets/TreeBoxView.h"
#include "hostapp/services/HandleTable.h"

namespace hostapp::panel {

SizerObject::SizerObject(bool vertical)
    : layout_(new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight)),
      vertical_(vertical) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
}

SizerObject::~SizerObject() { delete layout_.data(); }

NodeObject::NodeObject() {
  HandleTable::Add(this, HandleKind::TreeNode, [this] {
    // A node the module releases: out of its tree, if inserted, and gone.
    TreeBoxModel* model = Model();
    auto* view = model != nullptr ? qobject_cast<TreeBoxView*>(model->QObject::parent()) : nullptr;
    if (view != nullptr)
      view->RemoveNode(this);
    else if (model != nullptr)
      model->Take(this);
    else
      delete this;
  });
}

NodeObject::~NodeObject() { HandleTable::Forget(this); }

}  // namespace hostapp::panel
