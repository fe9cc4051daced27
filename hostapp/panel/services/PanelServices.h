// The panel host's widget services: every "Control/", "Sizer/", "Label/",
// "Frame/", "Button/", "Bitmap/", "Edit/", "Font/", "TreeBox/", "Dialog/"
// and "ImageWindow/" function on Qt widgets, and the "Global/" functions
// that need the panel (settings, keyboard, screen, file filters, console,
// launches, documentation). They
// replace the host's fallbacks (HOSTAPP_REPLACE) through
// InstallInterfaceServices.
#ifndef TRVX_HOSTAPP_PANEL_SERVICES_PANELSERVICES_H
#define TRVX_HOSTAPP_PANEL_SERVICES_PANELSERVICES_H

#include <QString>

#include <cstdint>

#include "host/api/Types.h"

namespace hostapp {
class ServiceRegistry;
}

namespace hostapp::panel {

void RegisterPanelServices(ServiceRegistry& registry);

// One per file of this folder.
void RegisterControlServices(ServiceRegistry& registry);
void RegisterSizerServices(ServiceRegistry& registry);
void RegisterLabelServices(ServiceRegistry& registry);
void RegisterButtonServices(ServiceRegistry& registry);
void RegisterEditServices(ServiceRegistry& registry);
void RegisterTreeBoxServices(ServiceRegistry& registry);
void RegisterDialogServices(ServiceRegistry& registry);
void RegisterImageWindowServices(ServiceRegistry& registry);
void RegisterPanelGlobalServices(ServiceRegistry& registry);
void RegisterDocumentationServices(ServiceRegistry& registry);

// Helpers shared by the service files.
// The Qt alignment of API_TEXT_ALIGN_* bits.
int QtAlignment(int32_t apiAlignment);
// A text the module passed; null is the empty text.
QString QtText(const char16_t* text);
// Hands `text` to the module's text sink.
void SendText(api_text_sink sink, void* context, const QString& text);

}  // namespace hostapp::panel

#endif
