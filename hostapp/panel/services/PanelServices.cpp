/*
 * Registers every panel service group and holds the text and alignment conversions the groups
 * share. RegisterPanelServices calls the groups in a fixed order. RegisterPanelGlobalServices
 * looks up the registry's current Global entries before replacing them, so it wraps whatever is
 * registered under those names at that point.
 */
#include "hostapp/panel/services/PanelServices.h"

#include <Qt>

#include <string>

#include "host/HostAPI.h"

namespace hostapp::panel {

void RegisterPanelServices(ServiceRegistry& registry) {
  RegisterControlServices(registry);
  RegisterSizerServices(registry);
  RegisterLabelServices(registry);
  RegisterButtonServices(registry);
  RegisterEditServices(registry);
  RegisterTreeBoxServices(registry);
  RegisterDialogServices(registry);
  RegisterImageWindowServices(registry);
  RegisterPanelGlobalServices(registry);
  RegisterDocumentationServices(registry);
}

int QtAlignment(int32_t a) {
  int q = 0;
  if (a & API_TEXT_ALIGN_LEFT) q |= Qt::AlignLeft;
  if (a & API_TEXT_ALIGN_RIGHT) q |= Qt::AlignRight;
  if (a & API_TEXT_ALIGN_HCENTER) q |= Qt::AlignHCenter;
  if (a & API_TEXT_ALIGN_JUSTIFY) q |= Qt::AlignJustify;
  if (a & API_TEXT_ALIGN_TOP) q |= Qt::AlignTop;
  if (a & API_TEXT_ALIGN_BOTTOM) q |= Qt::AlignBottom;
  if (a & API_TEXT_ALIGN_VCENTER) q |= Qt::AlignVCenter;
  return q;
}

QString QtText(const char16_t* text) {
  return text != nullptr ? QString::fromUtf16(text) : QString();
}

void SendText(api_text_sink sink, void* context, const QString& text) {
  const std::u16string t = text.toStdU16String();
  // The UTF-16 copy lives only until this function returns, so the pointer the sink receives is
  // valid only during the sink call.
  sink(context, t.c_str());
}

}  // namespace hostapp::panel
