/*
 * Keeps the fake host's objects and plays the user's actions back into the code under test.
 * Objects are appended to a deque the fake owns, and their raw addresses serve as handles. Live
 * checks a handle against that store. Click, CompleteEdit, Drag, Drop and Activate call the event
 * routines that the code registered through the host functions. The constructor makes this
 * instance the one Current returns and installs the fake host functions into the inherited
 * override table. WantedSize and Layout compute sizes for the simple layout model.
 */
#include "tests/support/FakeWidgetHost.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "core/String.h"
#include "tests/support/FakeWidgetServices.h"

namespace trvx::test {

using namespace fake;

namespace {
// The instance the host functions reach through Current; each constructor overwrites it, so the
// newest fake wins.
FakeWidgetHost* g_fake = nullptr;
}  // namespace

FakeWidgetHost::FakeWidgetHost() {
  g_fake = this;
  RegisterFakeWidgetServices(overrides);
}

FakeWidgetHost::~FakeWidgetHost() {
  // Cleared only while this is still the current fake, so destroying an older fake after a newer
  // one was built leaves the newer one reachable.
  if (g_fake == this) g_fake = nullptr;
}

// Dereferences without a check, so it needs a live fake.
FakeWidgetHost& FakeWidgetHost::Current() { return *g_fake; }

FakeObject* FakeWidgetHost::New(const std::string& kind) {
  // Each object sits behind its own unique_ptr, so its address stays fixed while more are added;
  // that is what lets the pointer act as a handle.
  objects.push_back(std::make_unique<FakeObject>());
  objects.back()->kind = kind;
  return objects.back().get();
}

FakeObject* FakeWidgetHost::CreateWindow() { return New("Window"); }

// Linear search by address; a handle never made here, null included, is not live. A released
// object is never live, whatever kind is asked for.
bool FakeWidgetHost::Live(api_handle handle, const char* kind) const {
  for (const auto& o : objects)
    if (o.get() == handle) {
      if (o->released) return false;
      if (kind == nullptr) return IsControl(o.get()) || IsButton(o.get());
      return o->kind == kind;
    }
  return false;
}

void FakeWidgetHost::Fail(const std::string& why) {
  // Overwrites any earlier failure with code 1 and the reason converted from UTF-8 to UTF-16.
  lastError = 1;
  errorText = px::String::UTF8ToUTF16(why).Str();
}

void FakeWidgetHost::WantedSize(const FakeObject* o, int& width, int& height) {
  int w = 0, h = 0;
  if (o->kind == "Sizer") {
    int along = 0, across = 0, count = 0;
    for (const auto& item : o->items) {
      int iw = 0, ih = 0;
      if (item.object != nullptr) {
        // Hidden controls take no room, but nested sizers always count regardless of their visible
        // flag.
        if (item.object->kind != "Sizer" && !item.object->visible) continue;
        WantedSize(item.object, iw, ih);
      } else if (o->vertical) {
        ih = item.spacing;
      } else {
        iw = item.spacing;
      }
      // Example: a vertical sizer with margin 4 and spacing 6 holding two visible 100 x 20
      // controls and a 10-pixel spacing item gives along = 20 + 20 + 10 = 50 and across = 100; the
      // spacing adds 6 * 2, so it wants 108 x 70.
      along += o->vertical ? ih : iw;
      across = std::max(across, o->vertical ? iw : ih);
      ++count;
    }
    // Every item counted above, stretch items included (they add zero size), gets spacing between
    // it and the next; a single item gets none.
    if (count > 1) along += o->spacing * (count - 1);
    w = (o->vertical ? across : along) + 2 * o->margin;
    h = (o->vertical ? along : across) + 2 * o->margin;
    // Sizers return here, before any clamping, because only controls have size constraints.
    width = w;
    height = h;
    return;
  }
  if (o->sizer != nullptr) {
    WantedSize(o->sizer, w, h);
  } else if (o->kind == "TreeBox") {
    w = 200;
    h = 100;
  } else {
    w = 100;
    h = 20;
  }
  // Built-in sizes and a sizer's wanted size alike pass through the control's minimum and maximum.
  width = Clamp(w, o->minWidth, o->maxWidth);
  height = Clamp(h, o->minHeight, o->maxHeight);
}

void FakeWidgetHost::Layout(FakeObject* control) {
  // Only controls reached through the sizer are resized; the control itself keeps its size.
  if (control->sizer == nullptr) return;
  std::vector<FakeObject*> children;
  ControlsOf(control->sizer, children);
  for (FakeObject* c : children) {
    // Each child gets its wanted size whatever its parent's size, and is sized before its own
    // children are laid out.
    WantedSize(c, c->width, c->height);
    Layout(c);
  }
}

void FakeWidgetHost::Click(api_handle button) {
  FakeObject* b = O(button);
  // Checked before any state changes, so a refused click leaves the button untouched.
  if (!Live(button) || !IsButton(b)) throw std::logic_error("Click: not a live button");
  // Toggled before the routine runs, so the routine sees the new state; its last argument is true
  // only for a checkbox that is now checked.
  if (b->kind == "CheckBox") b->checked = !b->checked;
  if (b->click != nullptr) b->click(button, b->clickContext, b->kind == "CheckBox" && b->checked);
}

void FakeWidgetHost::CompleteEdit(api_handle edit, const std::u16string& text) {
  if (!Live(edit, "Edit")) throw std::logic_error("CompleteEdit: not a live edit");
  // The text is stored before the routine runs, so a routine reading the edit's text gets the
  // completed value.
  O(edit)->text = text;
  if (O(edit)->completed != nullptr) O(edit)->completed(edit, O(edit)->completedContext);
}

namespace {
// The pointers point into `paths`' strings and are valid only while `paths` lives unchanged.
std::vector<const char16_t*> Pointers(const std::vector<std::u16string>& paths) {
  std::vector<const char16_t*> p;
  for (const auto& s : paths) p.push_back(s.c_str());
  return p;
}
}  // namespace

bool FakeWidgetHost::Drag(api_handle control, const std::vector<std::u16string>& paths,
                          uint32_t mods) {
  if (!Live(control)) throw std::logic_error("Drag: not a live control");
  FakeObject* c = O(control);
  if (c->drag == nullptr) return true;
  auto p = Pointers(paths);
  // Starts accepted, so a routine that leaves the flag alone accepts; the position passed is
  // always 0, 0.
  api_bool accept = 1;
  c->drag(control, c->dragContext, 0, 0, p.data(), uint32_t(p.size()), mods, &accept);
  return accept != 0;
}

bool FakeWidgetHost::Drop(api_handle control, const std::vector<std::u16string>& paths,
                          uint32_t mods) {
  // Every drop first runs the drag routine; a refused drag ends here without a drop.
  if (!Drag(control, paths, mods)) return false;
  FakeObject* c = O(control);
  // An accepted drag with no drop routine still reports the drop as undelivered.
  if (c->drop == nullptr) return false;
  auto p = Pointers(paths);
  const uint32_t outside = modifiers;
  // The drop's modifiers replace the fake's for the routine's duration, so
  // Global/GetKeyboardModifiers called inside it reports them; the outside value is put back
  // afterwards.
  modifiers = mods;
  c->drop(control, c->dropContext, 0, 0, p.data(), uint32_t(p.size()), mods);
  modifiers = outside;
  return true;
}

void FakeWidgetHost::Activate(api_handle treeBox, int index, int column) {
  if (!Live(treeBox, "TreeBox")) throw std::logic_error("Activate: not a live tree box");
  FakeObject* t = O(treeBox);
  FakeObject* node = Child(t, index);
  // A null from Child, meaning no node at that index, becomes a logic error.
  if (node == nullptr) throw std::logic_error("Activate: no such node");
  if (t->activated != nullptr) t->activated(treeBox, t->activatedContext, node, column);
}

}  // namespace trvx::test
