// "Edit/...": one-line text edits. Widget rules: Control.h.
#ifndef TRVX_HOST_API_EDIT_H
#define TRVX_HOST_API_EDIT_H

#include "host/api/Types.h"

extern "C" {

// The user has finished editing `sender` (Enter, or the edit lost the keyboard
// focus; the host decides which end an edit). Called once per completed edit.
typedef void (*api_edit_event_routine)(api_handle sender, void* context);

}  // extern "C"

#define TRVX_API_EDIT(X)                                                                           \
  /* A new empty edit, child of `parent` (null: none). */                                          \
  X(Edit, CreateEdit, api_handle, (api_handle parent))                                             \
  /* The text of `edit`, handed to sink(context, text) once. */                                    \
  X(Edit, GetEditText, api_bool, (api_handle edit, api_text_sink sink, void* context))             \
  /* Registers (or with null removes) the routine called when editing completes. */                \
  X(Edit, SetEditCompletedEventRoutine, api_bool,                                                  \
    (api_handle edit, void* context, api_edit_event_routine routine))                              \
  /* 1 selects the whole text, 0 clears the selection. */                                          \
  X(Edit, SetEditSelected, api_bool, (api_handle edit, api_bool selectAll))                        \
  /* Replaces the text; calls no routine. */                                                       \
  X(Edit, SetEditText, api_bool, (api_handle edit, const char16_t* text))

#endif  // TRVX_HOST_API_EDIT_H
