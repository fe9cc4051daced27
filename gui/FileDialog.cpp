/*
 * Runs the host's modal dialogs. Each Execute clears the previous result first, collects the
 * host's answer in a local, and copies it over only when the user accepted, so a cancel leaves the
 * result empty.
 */
#include "gui/FileDialog.h"

#include "host/HostCall.h"
#include "host/Settings.h"

namespace px {

namespace {
// Null for an empty text: the host's default.
const char16_t* OrNull(const String& text) { return text.IsEmpty() ? nullptr : text.c_str(); }
}  // namespace

void OpenFileDialog::LoadImageFilters() {
  // Replaces any filters set before.
  filters_ = Settings::GlobalString("FileFormat/ReadFilters");
}

bool OpenFileDialog::Execute() {
  fileNames_.clear();
  api_bool accepted = 0;
  std::vector<String> chosen;
  // The host fills `chosen` through AppendText; empty directory and filter texts go to the host as
  // null.
  TRVX_HOST_CALL(Dialog, ExecuteOpenMultipleFilesDialog, caption_.c_str(), OrNull(directory_),
                 OrNull(filters_), &accepted, &AppendText, &chosen);
  if (accepted == 0) return false;
  fileNames_ = std::move(chosen);
  return true;
}

bool GetDirectoryDialog::Execute() {
  chosen_.Clear();
  api_bool accepted = 0;
  String chosen;
  TRVX_HOST_CALL(Dialog, ExecuteGetDirectoryDialog, caption_.c_str(), OrNull(directory_),
                 &accepted, &StoreText, &chosen);
  if (accepted == 0) return false;
  chosen_ = chosen;
  return true;
}

}  // namespace px
