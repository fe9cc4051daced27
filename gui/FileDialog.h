// The host's modal dialogs for choosing files to open and a folder. A
// dialog object keeps the user's choice of its last Execute(). Errors: a
// refused host call throws APIFunctionError; cancelling is not an error.
#ifndef TRVX_GUI_FILEDIALOG_H
#define TRVX_GUI_FILEDIALOG_H

#include <vector>

#include "core/String.h"

namespace px {

// One or more existing files ("Dialog/ExecuteOpenMultipleFilesDialog").
class OpenFileDialog {
 public:
  void SetCaption(const String& caption) { caption_ = caption; }
  // Empty: the host's choice.
  void SetInitialDirectory(const String& directory) { directory_ = directory; }
  // The host's filter text (Dialog.h); empty: every file.
  void SetFilters(const String& filters) { filters_ = filters; }
  // The filters of every image format the host can read
  // ("Global/GetGlobalString" with "FileFormat/ReadFilters").
  void LoadImageFilters();

  // True when the user confirmed; FileNames() then lists the chosen paths in
  // the dialog's order. A cancelled dialog leaves FileNames() empty.
  bool Execute();
  const std::vector<String>& FileNames() const { return fileNames_; }

 private:
  String caption_, directory_, filters_;
  std::vector<String> fileNames_;
};

// One existing folder ("Dialog/ExecuteGetDirectoryDialog").
class GetDirectoryDialog {
 public:
  void SetCaption(const String& caption) { caption_ = caption; }
  void SetInitialDirectory(const String& directory) { directory_ = directory; }

  // True when the user confirmed; Directory() is then the chosen folder as
  // the host gives it. A cancelled dialog leaves Directory() empty.
  bool Execute();
  const String& Directory() const { return chosen_; }

 private:
  String caption_, directory_, chosen_;
};

}  // namespace px

#endif
