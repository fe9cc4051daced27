// "Global/BrowseProcessDocumentation": the process's HTML page in the host's
// help window (PanelContext::documentation names the pages).
#include <string>

#include "hostapp/console/HostConsole.h"
#include "hostapp/loader/ProcessCatalog.h"
#include "hostapp/panel/platform/PanelContext.h"
#include "hostapp/panel/services/PanelServices.h"
#include "hostapp/panel/widgets/HelpWindow.h"
#include "hostapp/panel/widgets/ScreenPlacement.h"
#include "hostapp/panel/widgets/ToolWindow.h"
#include "hostapp/services/HostErrors.h"
#include "hostapp/services/ServiceRegistry.h"

namespace hostapp::panel {

namespace {

api_bool BrowseProcessDocumentation(api_handle process, uint32_t /*flags*/) {
  const ProcessDefinition* p = ProcessCatalog::FindProcess(process);
  if (p == nullptr) {
    SetHostError(kHostErrorInvalidHandle, std::string("Unknown process handle"));
    return 0;
  }
  PanelContext& c = Context();
  // The page is found by the process's id. A process with no entry fails and writes to the console
  // before any window is made.
  const auto page = c.documentation.find(p->id);
  if (page == c.documentation.end()) {
    HostConsole::Instance().WriteError(u"No documentation is available for " +
                                       QString::fromStdString(p->id).toStdU16String() + u".");
    SetHostError(kHostErrorState, "Global/BrowseProcessDocumentation: no page for " + p->id);
    return 0;
  }
  // `opened` records whether a help window existed before this call. It settles two things: a
  // failed ShowPage deletes the window only when this call made it, and only a new window is
  // positioned, so a reused one stays where the user left it.
  const bool opened = c.help != nullptr;
  if (!opened) {
    // One help window is shared across calls. WA_DeleteOnClose makes closing it free the widget.
    c.help = new HelpWindow(c.displayPixelRatio);
    c.help->setAttribute(Qt::WA_DeleteOnClose);
  }
  QString why;
  if (!c.help->ShowPage(page->second, &why)) {
    // One line naming the file and the cause: an installation lacks it.
    const QString line = page->second + ": cannot show the documentation: " + why;
    HostConsole::Instance().WriteError(line.toStdU16String());
    SetHostError(kHostErrorFileOpen, "Global/BrowseProcessDocumentation: " + line.toStdString());
    if (!opened) delete c.help.data();
    return 0;
  }
  c.help->show();
  if (!opened && c.toolWindow != nullptr)
    PlaceBeside(*c.help, *c.toolWindow);
  else if (!opened)
    BringOntoScreen(*c.help);
  // Raising and activating runs for new and reused windows alike, so a help window behind others
  // comes to the front.
  c.help->raise();
  c.help->activateWindow();
  return 1;
}

}  // namespace

void RegisterDocumentationServices(ServiceRegistry& r) {
  HOSTAPP_REPLACE(r, Global, BrowseProcessDocumentation, BrowseProcessDocumentation);
}

}  // namespace hostapp::panel
