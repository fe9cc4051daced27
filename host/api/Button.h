// "Button/...": push buttons, tool buttons (small, usually icon only) and check
// boxes. Widget rules: Control.h.
#ifndef TRVX_HOST_API_BUTTON_H
#define TRVX_HOST_API_BUTTON_H

#include "host/api/Types.h"

extern "C" {

// The user clicked `sender`; `checked` is its checked state after the click (a
// check box toggles before the routine is called; other buttons report 0).
typedef void (*api_button_click_event_routine)(api_handle sender, void* context,
                                               api_bool checked);

}  // extern "C"

#define TRVX_API_BUTTON(X)                                                                         \
  /* A new unchecked check box with no text, child of `parent` (null: none). */                    \
  X(Button, CreateCheckBox, api_handle, (api_handle parent))                                       \
  /* A new push button with no text and no icon, child of `parent` (null: none). */                \
  X(Button, CreatePushButton, api_handle, (api_handle parent))                                     \
  /* A new tool button (flat, sized for an icon) with no text and no icon, child of */             \
  /* `parent` (null: none). */                                                                     \
  X(Button, CreateToolButton, api_handle, (api_handle parent))                                     \
  /* The checked state of `button` (0 for buttons that cannot be checked). */                      \
  X(Button, GetButtonChecked, api_bool, (api_handle button, api_bool* checked))                    \
  /* Checks (1) or unchecks (0) a check box; calls no routine. false: the button */                \
  /* cannot be checked. */                                                                         \
  X(Button, SetButtonChecked, api_bool, (api_handle button, api_bool checked))                     \
  /* Registers (or with null removes) the routine called after each user click. */                 \
  X(Button, SetButtonClickEventRoutine, api_bool,                                                  \
    (api_handle button, void* context, api_button_click_event_routine routine))                    \
  /* Shows `bitmap` (Bitmap.h) as the button's icon, beside any text; the host keeps */            \
  /* its own copy, so the bitmap may be released afterwards. null removes the icon. */             \
  X(Button, SetButtonIcon, api_bool, (api_handle button, api_handle bitmap))                       \
  /* The button's text (plain; empty: none). */                                                    \
  X(Button, SetButtonText, api_bool, (api_handle button, const char16_t* text))

#endif  // TRVX_HOST_API_BUTTON_H
