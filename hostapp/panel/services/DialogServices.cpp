// "Dialog/...": the file and folder dialogs, through DialogAnswers (Qt's
// dialogs, or the answers a script queued).
#include "hostapp/panel/objects/ObjectRegistry.h"
#include "hostapp/panel/platform/DialogAnswers.h"
#include "hostapp/panel/platform/PanelContext.h"
#include "hostapp/panel/services/PanelServices.h"
#include "hostapp/panel/widgets/ToolWindow.h"
#include "hostapp/services/ServiceRegistry.h"

namespace hostapp::panel {

namespace {

// Asks DialogAnswers for one directory, parented to the tool window; a null caption or start
// directory becomes empty text through QtText. On a cancel, *accepted is 0 and the sink is never
// called, but the function still returns 1. Only a null out-argument or a missing dialog provider
// counts as a failure.
api_bool ExecuteGetDirectoryDialog(const char16_t* caption, const char16_t* initialDirectory,
                                   api_bool* accepted, api_text_sink sink, void* context) {
  if (accepted == nullptr || sink == nullptr)
    return Fail("Dialog/ExecuteGetDirectoryDialog", "null result or sink");
  PanelContext& c = Context();
  if (c.dialogs == nullptr) return Fail("Dialog/ExecuteGetDirectoryDialog", "no dialogs");
  std::optional<QString> chosen =
      c.dialogs->Directory(c.toolWindow, QtText(caption), QtText(initialDirectory));
  *accepted = chosen ? 1 : 0;
  if (chosen) SendText(sink, context, *chosen);
  return 1;
}

api_bool ExecuteOpenMultipleFilesDialog(const char16_t* caption, const char16_t* initialDirectory,
                                        const char16_t* filters, api_bool* accepted,
                                        api_text_sink sink, void* context) {
  if (accepted == nullptr || sink == nullptr)
    return Fail("Dialog/ExecuteOpenMultipleFilesDialog", "null result or sink");
  PanelContext& c = Context();
  if (c.dialogs == nullptr) return Fail("Dialog/ExecuteOpenMultipleFilesDialog", "no dialogs");
  // OpenFiles takes the filters before the initial directory, which is the reverse of this
  // service's own parameter order. Each chosen path reaches the sink in its own call, in list
  // order. A cancel sets *accepted to 0, sends nothing and still returns 1.
  std::optional<QStringList> chosen = c.dialogs->OpenFiles(
      c.toolWindow, QtText(caption), QtText(filters), QtText(initialDirectory));
  *accepted = chosen ? 1 : 0;
  if (chosen)
    for (const QString& path : *chosen) SendText(sink, context, path);
  return 1;
}

}  // namespace

void RegisterDialogServices(ServiceRegistry& r) {
  HOSTAPP_REPLACE(r, Dialog, ExecuteGetDirectoryDialog, ExecuteGetDirectoryDialog);
  HOSTAPP_REPLACE(r, Dialog, ExecuteOpenMultipleFilesDialog, ExecuteOpenMultipleFilesDialog);
}

}  // namespace hostapp::panel
