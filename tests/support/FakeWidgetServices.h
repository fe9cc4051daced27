// Shared by the fake widget host and its host functions.
#ifndef TRVX_TESTS_SUPPORT_FAKEWIDGETSERVICES_H
#define TRVX_TESTS_SUPPORT_FAKEWIDGETSERVICES_H

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/support/FakeWidgetHost.h"

namespace trvx::test {

// Puts the fake's host functions in `overrides` under their names.
void RegisterFakeWidgetServices(std::map<std::string, void*>& overrides);

namespace fake {

inline FakeObject* O(api_handle h) { return static_cast<FakeObject*>(h); }

inline bool IsControl(const FakeObject* o) {
  static const char* const kinds[] = {"Window",   "Control", "Label",   "PushButton", "ToolButton",
                                      "CheckBox", "Edit",    "TreeBox", "Viewport"};
  return std::find(std::begin(kinds), std::end(kinds), o->kind) != std::end(kinds);
}

inline bool IsButton(const FakeObject* o) {
  return o->kind == "PushButton" || o->kind == "ToolButton" || o->kind == "CheckBox";
}

inline int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); }

// Every control laid out by `sizer`, also through nested sizers.
inline void ControlsOf(FakeObject* sizer, std::vector<FakeObject*>& out) {
  for (auto& item : sizer->items) {
    if (item.object == nullptr) continue;
    if (item.object->kind == "Sizer")
      ControlsOf(item.object, out);
    else
      out.push_back(item.object);
  }
}

// The root's child of `tree` at `index`, or null.
inline FakeObject* Child(FakeObject* tree, int index) {
  return index >= 0 && index < int(tree->nodes.size()) ? tree->nodes[size_t(index)] : nullptr;
}

}  // namespace fake
}  // namespace trvx::test

#endif
