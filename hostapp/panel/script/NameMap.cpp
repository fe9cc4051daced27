/*
 * Matches the GUIData members against the log of created objects by walking both in order. Each
 * member uses the next log entry, and a section bar uses four, and every entry must have the
 * expected sizer flag and control kind. The matches are stored by name, while a separate list
 * keeps declaration order for ControlNames; Find looks names up in the map.
 */
#include "hostapp/panel/script/NameMap.h"

namespace hostapp::panel {

namespace {

// Words used in the error when the log runs out before this member's object.
const char* ClassName(MemberClass c) {
  switch (c) {
    case MemberClass::Sizer: return "sizer";
    case MemberClass::SectionBar: return "section bar";
    case MemberClass::Control: return "control";
    case MemberClass::Label: return "label";
    case MemberClass::TreeBox: return "tree box";
    case MemberClass::PushButton: return "push button";
    case MemberClass::ToolButton: return "tool button";
    case MemberClass::CheckBox: return "check box";
    case MemberClass::Edit: return "edit";
  }
  return "control";
}

// Sizer and SectionBar fall back to Control here; a sizer is matched by its flag, not its kind,
// and section bars are handled apart before this is called.
ControlKind KindOf(MemberClass c) {
  switch (c) {
    case MemberClass::Label: return ControlKind::Label;
    case MemberClass::TreeBox: return ControlKind::TreeBox;
    case MemberClass::PushButton: return ControlKind::PushButton;
    case MemberClass::ToolButton: return ControlKind::ToolButton;
    case MemberClass::CheckBox: return ControlKind::CheckBox;
    case MemberClass::Edit: return ControlKind::Edit;
    default: return ControlKind::Control;
  }
}

std::string Describe(const CreatedObject& o) {
  return o.sizer ? "a sizer" : std::string("a ") + ControlKindName(o.kind);
}

}  // namespace

NameMap NameMap::FromCreationLog(const std::vector<CreatedObject>& log,
                                 const std::vector<GuiMember>& members) {
  NameMap map;
  size_t next = 0;
  // `next` is shared by all members, so a mismatch anywhere shifts every later member. The error
  // counts from one: a bad third entry reports object 3.
  auto take = [&](const GuiMember& m, bool sizer, ControlKind kind, const char* part) {
    if (next >= log.size())
      throw NameMapError(std::string("cannot name the panel's controls: the module created no ") +
                         part + " for " + m.name + " (only " + std::to_string(log.size()) +
                         " objects)");
    const CreatedObject& o = log[next++];
    // For a sizer only the flag is compared and the kind is ignored.
    if (o.sizer != sizer || (!sizer && o.kind != kind))
      throw NameMapError(std::string("cannot name the panel's controls: ") + m.name +
                         " should be " +
                         (sizer ? "a sizer" : std::string("a ") + ControlKindName(kind)) +
                         " but object " + std::to_string(next) + " is " + Describe(o));
    return o.handle;
  };
  for (const GuiMember& m : members) {
    NamedObject named;
    named.memberClass = m.memberClass;
    if (m.memberClass == MemberClass::SectionBar) {
      named.handle = take(m, false, ControlKind::Control, "bar");
      named.title = take(m, false, ControlKind::Label, "title");
      named.toggle = take(m, false, ControlKind::ToolButton, "toggle");
      // The bar's sizer is used up to keep the count aligned with the log, but it is not kept.
      take(m, true, ControlKind::Control, "bar sizer");
    } else {
      named.handle = take(m, m.memberClass == MemberClass::Sizer, KindOf(m.memberClass),
                          ClassName(m.memberClass));
    }
    // A repeated name overwrites the earlier entry in objects_ but is listed twice in order_.
    map.objects_[m.name] = named;
    map.order_.push_back(m.name);
  }
  return map;
}

const NamedObject* NameMap::Find(const std::string& name) const {
  auto it = objects_.find(name);
  return it == objects_.end() ? nullptr : &it->second;
}

std::vector<std::string> NameMap::ControlNames() const {
  std::vector<std::string> names;
  for (const std::string& n : order_)
    if (!objects_.at(n).IsSizer()) names.push_back(n);
  return names;
}

}  // namespace hostapp::panel
