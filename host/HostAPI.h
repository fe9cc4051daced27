// The host API as the module sees it: plain C types and one declaration per
// host function ("Group/Function"), one header per group under host/api/. This
// header and those are the whole contract between the module and any host;
// they include nothing of the module.
//
// Every function is listed once in its group's list, in byte order of the
// function names, as
//   X(Group, Function, ReturnType, (Parameters))
// preceded by its contract. The module binds all of them by name at
// initialisation, in one table; a host implements each with exactly the
// declared type (HostAPI_<Group>_<Function>_fn). A new group is a new header
// in host/api/ plus one line in TRVX_API_GROUPS.
//
// A failed call sets the host's last error of the calling thread, read with
// Global/LastError and Global/ErrorMessage. Conventions for handles, texts and
// sizes: host/api/Types.h.
#ifndef TRVX_HOST_HOSTAPI_H
#define TRVX_HOST_HOSTAPI_H

#include "host/api/Bitmap.h"
#include "host/api/Button.h"
#include "host/api/Control.h"
#include "host/api/Dialog.h"
#include "host/api/Edit.h"
#include "host/api/FileFormat.h"
#include "host/api/Font.h"
#include "host/api/Frame.h"
#include "host/api/Global.h"
#include "host/api/ImageWindow.h"
#include "host/api/InterfaceDefinition.h"
#include "host/api/Label.h"
#include "host/api/ModuleDefinition.h"
#include "host/api/Process.h"
#include "host/api/ProcessDefinition.h"
#include "host/api/Sizer.h"
#include "host/api/Thread.h"
#include "host/api/TreeBox.h"
#include "host/api/Types.h"

// Every group, in byte order of the group names.
#define TRVX_API_GROUPS(G)                                                                         \
  G(Bitmap, TRVX_API_BITMAP)                                                                       \
  G(Button, TRVX_API_BUTTON)                                                                       \
  G(Control, TRVX_API_CONTROL)                                                                     \
  G(Dialog, TRVX_API_DIALOG)                                                                       \
  G(Edit, TRVX_API_EDIT)                                                                           \
  G(FileFormat, TRVX_API_FILEFORMAT)                                                               \
  G(Font, TRVX_API_FONT)                                                                           \
  G(Frame, TRVX_API_FRAME)                                                                         \
  G(Global, TRVX_API_GLOBAL)                                                                       \
  G(ImageWindow, TRVX_API_IMAGEWINDOW)                                                             \
  G(InterfaceDefinition, TRVX_API_INTERFACEDEFINITION)                                             \
  G(Label, TRVX_API_LABEL)                                                                         \
  G(ModuleDefinition, TRVX_API_MODULEDEFINITION)                                                   \
  G(Process, TRVX_API_PROCESS)                                                                     \
  G(ProcessDefinition, TRVX_API_PROCESSDEFINITION)                                                 \
  G(Sizer, TRVX_API_SIZER)                                                                         \
  G(Thread, TRVX_API_THREAD)                                                                       \
  G(TreeBox, TRVX_API_TREEBOX)

// Function pointer types: HostAPI_Global_WriteConsole_fn and so on.
#define TRVX_API_DECLARE_FN_TYPE(Group, Function, Ret, Params)                                     \
  typedef Ret(*HostAPI_##Group##_##Function##_fn) Params;
#define TRVX_API_DECLARE_GROUP_TYPES(Group, List) List(TRVX_API_DECLARE_FN_TYPE)
extern "C" {
TRVX_API_GROUPS(TRVX_API_DECLARE_GROUP_TYPES)
}
#undef TRVX_API_DECLARE_GROUP_TYPES
#undef TRVX_API_DECLARE_FN_TYPE

#endif  // TRVX_HOST_HOSTAPI_H
