/*
 * Supplies the TRVXnml process to the panel host. That is its id, its documentation page, and two
 * callbacks that move parameters between instance files and process instances. Both callbacks turn
 * file and instance errors into PanelError, so the host handles one kind of error. The file also
 * picks the documentation page from the candidate paths and keeps the fixed list of GUIData
 * members that scripts use to name controls.
 */
#include "hostapp/panel/program/TrvxnmlPanel.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "hostapp/base/ExecutableDirectory.h"
#include "hostapp/loader/LoaderErrors.h"
#include "hostapp/trvxnml/InstanceFile.h"
#include "hostapp/trvxnml/InstanceParameters.h"

namespace hostapp::panel {

namespace {

// Creates a fresh instance of `process` and writes the file's parameters into it. A file that
// cannot be read becomes a PanelError that keeps the file error's message unchanged.
ProcessInstance ReadInstance(const std::string& path, const ProcessDefinition& process) {
  InstanceParameters parameters;
  try {
    parameters = ReadInstanceFile(path);
  } catch (const InstanceFileError& e) {
    throw PanelError(e.what());
  }
  ProcessInstance instance = ProcessInstance::Create(process);
  WriteInstanceParameters(instance, parameters);
  return instance;
}

// Reading the parameters back out of the live instance comes first, so a failure there writes
// nothing. Those errors get the prefix "instance: ", while file errors keep their own message.
void WriteInstance(const std::string& path, const InterfaceInstance& instance) {
  InstanceParameters parameters;
  try {
    parameters = ReadInstanceParameters(instance.Process(), instance.Handle());
  } catch (const ProcessInstanceError& e) {
    throw PanelError(std::string("instance: ") + e.what());
  }
  try {
    WriteInstanceFile(path, parameters);
  } catch (const InstanceFileError& e) {
    throw PanelError(e.what());
  }
}

}  // namespace

PanelProcess TrvxnmlProcess() {
  return PanelProcess{kTRVXnmlProcessId, TrvxnmlDocumentationPath(), &ReadInstance,
                      &WriteInstance};
}

std::vector<std::string> TrvxnmlDocumentationCandidates() {
  return BesideOrInstalled("TRVXnml.html", TRVX_INSTALLED_DATA_DIR);
}

std::string TrvxnmlDocumentationPath() {
  const std::vector<std::string> candidates = TrvxnmlDocumentationCandidates();
  for (const std::string& path : candidates) {
    // With an error_code, an unreadable or missing path simply counts as absent instead of
    // throwing, and the search moves on.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  // The last candidate is the installed place, so a missing page is reported where an installation
  // would put it.
  return candidates.back();
}

const std::vector<GuiMember>& TrvxnmlGuiMembers() {
  using C = MemberClass;
  // Built once on the first call; the returned reference stays valid for the rest of the program.
  // RunPanelMain's runner.Names() checks the launched panel against this list, in this order, and
  // refuses a mismatch before any script runs.
  static const std::vector<GuiMember> members = {
      {"Global_Sizer", C::Sizer},
      {"Info_SectionBar", C::SectionBar},
      {"Info_Control", C::Control},
      {"Info_Sizer", C::Sizer},
      {"Info_Label", C::Label},
      {"TargetImages_SectionBar", C::SectionBar},
      {"TargetImages_Control", C::Control},
      {"TargetImages_Sizer", C::Sizer},
      {"TargetImages_TreeBox", C::TreeBox},
      {"TargetButtons_Sizer", C::Sizer},
      {"AddFiles_PushButton", C::PushButton},
      {"Clear_PushButton", C::PushButton},
      {"InvertSelection_PushButton", C::PushButton},
      {"RemoveSelected_PushButton", C::PushButton},
      {"FullPaths_CheckBox", C::CheckBox},
      {"OutputFiles_SectionBar", C::SectionBar},
      {"OutputFiles_Control", C::Control},
      {"OutputFiles_Sizer", C::Sizer},
      {"OutputDirectory_Sizer", C::Sizer},
      {"OutputDirectory_Label", C::Label},
      {"OutputDirectory_Edit", C::Edit},
      {"OutputDirectory_ToolButton", C::ToolButton},
      {"OutputOptions_Sizer", C::Sizer},
      {"OverwriteExistingFiles_CheckBox", C::CheckBox},
      {"UseWeightPostfix_CheckBox", C::CheckBox},
  };
  return members;
}

}  // namespace hostapp::panel
