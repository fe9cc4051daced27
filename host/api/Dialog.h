// "Dialog/...": the host's modal file and folder dialogs. A cancelled dialog
// is not a failure. Widget rules: Control.h.
//
// File filters are one text: filters separated by ";;", each a description
// with its patterns in parentheses, e.g.
//   "XISF Files (*.xisf);;FITS Files (*.fit *.fits *.fts)"
// as "Global/GetGlobalString" gives "FileFormat/ReadFilters". Null or empty:
// every file.
#ifndef TRVX_HOST_API_DIALOG_H
#define TRVX_HOST_API_DIALOG_H

#include "host/api/Types.h"

#define TRVX_API_DIALOG(X)                                                                         \
  /* Lets the user choose one existing folder. `caption` titles the dialog; */                     \
  /* `initialDirectory` null or empty: the host's choice. *accepted = 1 when the */                \
  /* user confirmed, and then sink(context, path) receives the folder's absolute path */           \
  /* once; 0 when cancelled, and the sink is not called. */                                        \
  X(Dialog, ExecuteGetDirectoryDialog, api_bool,                                                   \
    (const char16_t* caption, const char16_t* initialDirectory, api_bool* accepted,                \
     api_text_sink sink, void* context))                                                           \
  /* Lets the user choose one or more existing files, offering `filters`. As for the */            \
  /* folder dialog; when confirmed the sink receives each chosen file's absolute path, */          \
  /* in the dialog's order. */                                                                     \
  X(Dialog, ExecuteOpenMultipleFilesDialog, api_bool,                                              \
    (const char16_t* caption, const char16_t* initialDirectory, const char16_t* filters,           \
     api_bool* accepted, api_text_sink sink, void* context))

#endif  // TRVX_HOST_API_DIALOG_H
