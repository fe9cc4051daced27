// "ImageWindow/...": image windows opened from files with the host's own
// reader. Windows and views handed to the module are handles that leave the
// windows open when released.
#include <set>

#include "hostapp/console/HostConsole.h"
#include "hostapp/panel/objects/ObjectRegistry.h"
#include "hostapp/panel/platform/ImageFiles.h"
#include "hostapp/panel/platform/PanelContext.h"
#include "hostapp/panel/services/PanelServices.h"
#include "hostapp/services/HostErrors.h"
#include "hostapp/services/ServiceRegistry.h"
#include "hostapp/xisf/XisfTypes.h"

namespace hostapp::panel {

namespace {

// `wanted`, or with the lowest "_<n>" suffix that no open window has.
QString UniqueIdentifier(const QString& wanted) {
  // Collects the open windows' identifiers, then tries `wanted`, `wanted_1`, `wanted_2` and so on.
  // For example, with "M31" and "M31_1" open, "M31" yields "M31_2". The loop ends because the set
  // of taken names is finite.
  std::set<QString> taken;
  for (ImageWindow* w : Context().OpenImageWindows()) taken.insert(w->Identifier());
  if (taken.count(wanted) == 0) return wanted;
  for (int n = 1;; ++n)
    if (QString id = wanted + "_" + QString::number(n); taken.count(id) == 0) return id;
}

api_handle GetImageWindowMainView(api_handle window) {
  ImageWindowObject* w = LookupImageWindow(window, "ImageWindow/GetImageWindowMainView");
  if (w == nullptr) return nullptr;
  // Each call registers a new ViewObject for the same window, so repeated calls return distinct
  // handles that all name it.
  return RegisterView(new ViewObject{w->window});
}

api_bool LoadImageWindows(const char16_t* path, const char* id, const char* /*hints*/,
                          api_bool /*asCopy*/, api_bool allowMessages, api_handle_sink sink,
                          void* context) {
  // The hints and asCopy arguments are ignored. A file may hold several images, and each one gets
  // its own window and handle, sent to the sink in read order.
  if (path == nullptr || sink == nullptr)
    return Fail("ImageWindow/LoadImageWindows", "null path or sink");
  const QString file = QString::fromUtf16(path);
  std::vector<ScreenImage> images;
  try {
    images = ReadScreenImages(file);
  } catch (const std::exception& e) {
    const std::string why = file.toStdString() + ": cannot open the image: " + e.what();
    if (allowMessages)
      HostConsole::Instance().WriteError(QString::fromStdString(why).toStdU16String());
    SetHostError(kHostErrorFileOpen, "ImageWindow/LoadImageWindows: " + why);
    return 0;
  }
  // A nonempty `id` is read as Latin-1 and used as the base name; otherwise the name comes from
  // the file path. Every image of the file starts from this base, and UniqueIdentifier picks the
  // suffix from the windows open at that moment.
  const QString base =
      id != nullptr && id[0] != '\0' ? QString::fromLatin1(id) : IdentifierFromPath(file);
  for (ScreenImage& image : images) {
    auto* window = new ImageWindow(UniqueIdentifier(base), file, std::move(image.image), image.rgb);
    Context().imageWindows.push_back(window);
    sink(context, RegisterImageWindow(new ImageWindowObject{window}));
  }
  return 1;
}

api_bool SetImageWindowCurrentView(api_handle window, api_handle view) {
  ImageWindowObject* w = LookupImageWindow(window, "ImageWindow/SetImageWindowCurrentView");
  // The view is looked up only when the window was found, so a bad window handle reports one
  // error, not two. A success checks only that the view belongs to this window.
  ViewObject* v =
      w != nullptr ? LookupView(view, "ImageWindow/SetImageWindowCurrentView") : nullptr;
  if (v == nullptr) return 0;
  if (v->window != w->window)
    return Fail("ImageWindow/SetImageWindowCurrentView", "the view belongs to another window");
  return 1;  // a window has one view, its main view
}

api_bool SetImageWindowVisible(api_handle window, api_bool visible) {
  ImageWindowObject* w = LookupImageWindow(window, "ImageWindow/SetImageWindowVisible");
  if (w == nullptr) return 0;
  w->window->setVisible(visible != 0);
  // The imageWindowShown callback runs after the window is made visible, and only when one is
  // installed. Hiding a window notifies no one.
  if (visible != 0 && Context().imageWindowShown) Context().imageWindowShown(*w->window);
  return 1;
}

api_bool ZoomImageWindowToFit(api_handle window) {
  ImageWindowObject* w = LookupImageWindow(window, "ImageWindow/ZoomImageWindowToFit");
  if (w == nullptr) return 0;
  w->window->ZoomToFit();
  return 1;
}

}  // namespace

void RegisterImageWindowServices(ServiceRegistry& r) {
  HOSTAPP_REPLACE(r, ImageWindow, GetImageWindowMainView, GetImageWindowMainView);
  HOSTAPP_REPLACE(r, ImageWindow, LoadImageWindows, LoadImageWindows);
  HOSTAPP_REPLACE(r, ImageWindow, SetImageWindowCurrentView, SetImageWindowCurrentView);
  HOSTAPP_REPLACE(r, ImageWindow, SetImageWindowVisible, SetImageWindowVisible);
  HOSTAPP_REPLACE(r, ImageWindow, ZoomImageWindowToFit, ZoomImageWindowToFit);
}

}  // namespace hostapp::panel
