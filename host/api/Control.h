// "Control/...": user-interface controls (widgets) and the tool window of an
// interface. The rules below hold for every widget group (Control, Sizer,
// Label, Frame, Button, Edit, TreeBox, Font, Bitmap, Dialog, ImageWindow):
//  - Calls, and the event routines the host calls back, run on the host's
//    user-interface thread only.
//  - Objects created for the module (controls, sizers, tree box viewports and
//    unattached nodes, fonts, bitmaps, image windows, views) are the module's:
//    it releases each handle with Global/DestroyObject. Releasing a control or
//    a sizer destroys it and takes it out of its parent and sizer. An object
//    also goes with the object that holds it (a control with its parent, a
//    sizer with the control or sizer it is in); its handle then stays valid for
//    Global/DestroyObject only and every other call with it fails. Releasing a
//    viewport, image window or view handle leaves the object itself alone.
//  - The tool window whose handle the interface initialisation routine receives
//    (InterfaceDefinition.h) belongs to the host; the module never releases it.
//  - Controls are created with no text, enabled, with their own visibility flag
//    on (shown once their parent is) and no size constraints. A control created
//    without a parent is not shown on its own: it becomes a child of the control
//    whose sizer it is put into (directly or through nested sizers).
//  - Sizes and positions are device pixels. In size constraints, -1 leaves that
//    dimension unchanged and 2147483647 means no maximum.
//  - Texts passed in are NUL-terminated UTF-16, copied by the host; null is an
//    empty text. Texts handed back go through an api_text_sink (Types.h).
//  - Event routines: at most one per control and event, registered with a
//    context pointer; registering replaces the previous routine and a null
//    routine removes it. The host calls routine(sender, context, ...) with the
//    very handle the routine was registered on and the context unchanged, and
//    never after that handle was released. Changes the module makes (text,
//    checked state, selection) never call routines.
//  - A failed call returns 0 or null, sets the host's last error
//    (Global/LastError, Global/ErrorMessage) and leaves out-parameters alone.
#ifndef TRVX_HOST_API_CONTROL_H
#define TRVX_HOST_API_CONTROL_H

#include "host/api/Types.h"

extern "C" {

// Local files dragged over a control: position in the control's client
// coordinates; `paths` holds `count` absolute paths ("/"-separated, no URLs),
// the host's, valid during the call only; `modifiers` is the API_KEYMOD_* mask
// at the time. *accept enters as 1 and the drag is accepted when the routine
// leaves it 1. Called only for drags that carry at least one local path.
typedef void (*api_file_drag_event_routine)(api_handle sender, void* context, int32_t x,
                                            int32_t y, const char16_t* const* paths,
                                            uint32_t count, uint32_t modifiers, api_bool* accept);

// Local files dropped on a control, arguments as for dragging. A control with a
// drag routine receives only drops its drag routine accepted.
typedef void (*api_file_drop_event_routine)(api_handle sender, void* context, int32_t x,
                                            int32_t y, const char16_t* const* paths,
                                            uint32_t count, uint32_t modifiers);

}  // extern "C"

#define TRVX_API_CONTROL(X)                                                                        \
  /* Resizes `control` (a window: its client area) to the size its contents ask for, */            \
  /* within its own size constraints. */                                                           \
  X(Control, AdjustControlToContents, api_bool, (api_handle control))                              \
  /* A new plain control (a container for other controls), child of `parent`, or of */             \
  /* no control when parent is null. Released with Global/DestroyObject. */                        \
  X(Control, CreateControl, api_handle, (api_handle parent))                                       \
  /* Lays out `control` and everything inside it now, so that client rectangles and */             \
  /* positions reflect its current contents and constraints. */                                    \
  X(Control, EnsureControlLayoutUpdated, api_bool, (api_handle control))                           \
  /* The client area of `control` in its own coordinates, as of the last layout: */                \
  /* x0 = y0 = 0, x1 = width, y1 = height. */                                                      \
  X(Control, GetClientRect, api_bool, (api_handle control, api_rect* rect))                        \
  /* Device pixels per logical pixel of the screen showing `control` (1.0 on */                    \
  /* ordinary screens), into *ratio. */                                                            \
  X(Control, GetControlDisplayPixelRatio, api_bool, (api_handle control, double* ratio))           \
  /* A copy of the font `control` draws its text with; the caller's, released with */              \
  /* Global/DestroyObject. */                                                                      \
  X(Control, GetControlFont, api_handle, (api_handle control))                                     \
  /* The maximum size set on `control` (2147483647: no maximum), as the module set it, */          \
  /* whatever minimum the host's layout adds. */                                                   \
  X(Control, GetControlMaxSize, api_bool, (api_handle control, int32_t* width, int32_t* height))   \
  /* The minimum size set on `control` (0: none), as the module set it. */                         \
  X(Control, GetControlMinSize, api_bool, (api_handle control, int32_t* width, int32_t* height))   \
  /* Where `control` is: for a window the top-left corner of its client area on the */             \
  /* screen, for other controls relative to its parent's client area. */                           \
  X(Control, GetControlPosition, api_bool, (api_handle control, int32_t* x, int32_t* y))           \
  /* The pixel ratio of the icon resources `control` should use (1.0, 1.5, 2.0, ...; */            \
  /* see Bitmap.h for scaled resource folders), into *ratio. */                                    \
  X(Control, GetControlResourcePixelRatio, api_bool, (api_handle control, double* ratio))          \
  /* The control's own visibility flag (not whether its parents are shown). */                     \
  X(Control, GetControlVisible, api_bool, (api_handle control, api_bool* visible))                 \
  /* The top-level window holding `control`: the tool window (the handle the */                    \
  /* interface initialisation routine received) when the control is inside it, else */             \
  /* the outermost control holding it, or `control` itself when it has no parent. */               \
  /* Not to be released by the caller. */                                                          \
  X(Control, GetControlWindow, api_bool, (api_handle control, api_handle* window))                 \
  /* Enables (1) or disables (0) user input to `control` and its children. */                      \
  X(Control, SetControlEnabled, api_bool, (api_handle control, api_bool enabled))                  \
  /* Minimum = maximum = the given width and height; -1 leaves that dimension's */                 \
  /* constraints unchanged. The layout gives the control exactly that size. */                     \
  X(Control, SetControlFixedSize, api_bool, (api_handle control, int32_t width, int32_t height))   \
  /* Gives the keyboard focus to `control`. */                                                     \
  X(Control, SetControlFocus, api_bool, (api_handle control))                                      \
  /* Maximum width and height; -1 leaves a dimension, 2147483647 means no maximum. */              \
  X(Control, SetControlMaxSize, api_bool, (api_handle control, int32_t width, int32_t height))     \
  /* Minimum width and height; -1 leaves a dimension, 0 means no minimum. */                       \
  X(Control, SetControlMinSize, api_bool, (api_handle control, int32_t width, int32_t height))     \
  /* Moves `control` (positions as for GetControlPosition); a window may be placed */              \
  /* partly or wholly off the screen. */                                                           \
  X(Control, SetControlPosition, api_bool, (api_handle control, int32_t x, int32_t y))             \
  /* Resizes `control` (a window: its client area) within its constraints; -1 keeps */             \
  /* that dimension. */                                                                            \
  X(Control, SetControlSize, api_bool, (api_handle control, int32_t width, int32_t height))        \
  /* `sizer` (Sizer.h) lays out the client area of `control`; the controls in it, */               \
  /* also through nested sizers, become children of `control`. The sizer handle stays */           \
  /* the module's. */                                                                              \
  X(Control, SetControlSizer, api_bool, (api_handle control, api_handle sizer))                    \
  /* 0 suspends repainting of `control` and its children while the module changes */               \
  /* them; 1 resumes it and repaints. */                                                           \
  X(Control, SetControlUpdatesEnabled, api_bool, (api_handle control, api_bool enabled))           \
  /* Sets the control's own visibility flag (1 shown, 0 hidden). */                                \
  X(Control, SetControlVisible, api_bool, (api_handle control, api_bool visible))                  \
  /* Registers (or with null removes) the routine called while local files are */                  \
  /* dragged over `control`. */                                                                    \
  X(Control, SetFileDragEventRoutine, api_bool,                                                    \
    (api_handle control, void* context, api_file_drag_event_routine routine))                      \
  /* Registers (or with null removes) the routine called when local files are */                   \
  /* dropped on `control`. */                                                                      \
  X(Control, SetFileDropEventRoutine, api_bool,                                                    \
    (api_handle control, void* context, api_file_drop_event_routine routine))                      \
  /* The title of window `control`. */                                                             \
  X(Control, SetWindowTitle, api_bool, (api_handle control, const char16_t* title))                \
  /* The tooltip of `control` (rich text allowed); empty: none. */                                 \
  X(Control, SetWindowToolTip, api_bool, (api_handle control, const char16_t* toolTip))

#endif  // TRVX_HOST_API_CONTROL_H
