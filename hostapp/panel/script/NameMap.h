// Script names of the panel's controls: the member names of the interface's
// GUIData record (a table the application hands over), mapped to the host
// objects the module created for them.
//
// The module constructs the members in declaration order, each through one
// host "Create..." call with no parent, during the interface's first launch;
// a SectionBar member creates four objects (bar, title label, toggle tool
// button, sizer), of which the first is the bar. So the n-th member is the
// n-th object created after the launch began, skipping each section bar's
// three inner objects. Objects created later (viewports, fonts, bitmaps,
// nodes) are not controls or sizers of their own and are not logged.
#ifndef TRVX_HOSTAPP_PANEL_SCRIPT_NAMEMAP_H
#define TRVX_HOSTAPP_PANEL_SCRIPT_NAMEMAP_H

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "hostapp/panel/objects/ObjectRegistry.h"

namespace hostapp::panel {

enum class MemberClass {
  Sizer,
  SectionBar,
  Control,
  Label,
  TreeBox,
  PushButton,
  ToolButton,
  CheckBox,
  Edit
};

struct GuiMember {
  const char* name;
  MemberClass memberClass;
};

struct NamedObject {
  MemberClass memberClass = MemberClass::Control;
  api_handle handle = nullptr;  // a section bar's bar
  api_handle title = nullptr;   // section bars only
  api_handle toggle = nullptr;  // section bars only
  bool IsSizer() const { return memberClass == MemberClass::Sizer; }
};

class NameMapError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class NameMap {
 public:
  NameMap() = default;
  // From the objects created during the first launch and the GUIData
  // `members` in declaration order. Throws NameMapError when they do not
  // match.
  static NameMap FromCreationLog(const std::vector<CreatedObject>& log,
                                 const std::vector<GuiMember>& members);

  // Null for an unknown name.
  const NamedObject* Find(const std::string& name) const;
  bool Empty() const { return objects_.empty(); }
  // Control members (not sizers), in declaration order.
  std::vector<std::string> ControlNames() const;

 private:
  std::map<std::string, NamedObject> objects_;
  std::vector<std::string> order_;
};

}  // namespace hostapp::panel

#endif
