// The loader and the instance layer against the built TRVXnml module library,
// through the tests' shared load of it.
#include <dlfcn.h>
#include <elf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "hostapp/console/HostConsole.h"
#include "hostapp/loader/LoaderErrors.h"
#include "hostapp/loader/ModuleDescription.h"
#include "hostapp/loader/ModuleLoader.h"
#include "hostapp/loader/ParameterExchange.h"
#include "hostapp/loader/ProcessCatalog.h"
#include "hostapp/loader/ProcessInstance.h"
#include "hostapp/loader/SharedObjectFile.h"
#include "hostapp/services/Resolver.h"
#include "tests/support/TempDir.h"
#include "tests/support/hostapp/HostServicesFixture.h"
#include "tests/support/hostapp/SharedModule.h"

namespace hostapp {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;


// All tests here share one loaded copy of the library;
// UnloadingLeavesNothingSoTheLibraryLoadsAgain releases it and then calls Module() again, relying
// on a fresh load.
LoadedModule& Module() { return test::SharedModule(); }

// The identification is copied out of the library into the host's record; absent fields stay empty
// optionals, as company shows.
TEST(ModuleLoader, CopiesTheIdentificationRecord) {
  const ModuleIdentification& id = Module().Identification();
  EXPECT_EQ(id.uniqueId, 0u);
  EXPECT_EQ(id.name, "TRVXnml");
  EXPECT_EQ(id.version, "PIXINSIGHT_MODULE_VERSION_1.0.5.0.eng");
  ASSERT_TRUE(id.description.has_value());
  // rfind with position 0 only matches at the start, so this checks that the description begins
  // with the given line.
  EXPECT_EQ(id.description->rfind(
                u"Converts TRV xnml images into Local Normalization '.xnml' files.\n", 0),
            0u);
  EXPECT_FALSE(id.company.has_value());
  EXPECT_TRUE(id.author.has_value());
  EXPECT_TRUE(id.copyright.has_value());
  EXPECT_EQ(id.tradeMarks, u"PixInsight");
  EXPECT_EQ(id.originalFileName, u"TRVXnml-pxm.dylib");
  EXPECT_EQ(id.releaseYear, 2023);
  EXPECT_EQ(id.releaseMonth, 7);
  EXPECT_EQ(id.releaseDay, 7);
  EXPECT_EQ(id.apiVersion, 387u);
  // The path recorded is the one the tests were built with, passed unchanged to the loader.
  EXPECT_EQ(Module().Path(), TRVX_TEST_MODULE_PATH);
}

// Takes the slice of recorded calls from entering to leaving the process context and compares the
// function names, without their "ProcessDefinition/" group prefix, with the full expected
// sequence.
TEST(ModuleLoader, RecordsTheProcessDefinitionSequenceInOrder) {
  const std::vector<std::string> names = Module().Definitions().CallNames();
  auto from =
      std::find(names.begin(), names.end(), "ProcessDefinition/EnterProcessDefinitionContext");
  auto to = std::find(names.begin(), names.end(), "ProcessDefinition/ExitProcessDefinitionContext");
  ASSERT_NE(from, names.end());
  ASSERT_NE(to, names.end());
  std::vector<std::string> process;
  // The loop includes the exit call itself; substr after the first '/' drops the group name.
  for (auto it = from; it <= to; ++it) process.push_back(it->substr(it->find('/') + 1));

  std::vector<std::string> expected = {"EnterProcessDefinitionContext",
                                       "BeginProcessDefinition",
                                       "SetProcessCategory",
                                       "SetProcessVersion",
                                       "SetProcessDescription",
                                       "SetProcessIconSVGFile",
                                       "SetProcessClassInitializationRoutine",
                                       "SetProcessCreationRoutine",
                                       "SetProcessDestructionRoutine",
                                       "SetProcessClonationRoutine",
                                       "SetProcessTestClonationRoutine",
                                       "SetProcessSetServerHandleRoutine",
                                       "SetProcessAssignmentRoutine",
                                       "SetProcessBrowseDocumentationRoutine",
                                       "SetProcessExecutionPreferencesRoutine",
                                       "SetProcessExecutionValidationRoutine",
                                       "SetProcessMaskValidationRoutine",
                                       "SetProcessHistoryUpdateValidationRoutine",
                                       "SetProcessUndoModeRoutine",
                                       "SetProcessPreExecutionRoutine",
                                       "SetProcessExecutionRoutine",
                                       "SetProcessPostExecutionRoutine",
                                       "SetProcessGlobalExecutionValidationRoutine",
                                       "SetProcessPreGlobalExecutionRoutine",
                                       "SetProcessGlobalExecutionRoutine",
                                       "SetProcessPostGlobalExecutionRoutine",
                                       "SetProcessDefaultInterfaceSelectionRoutine",
                                       "SetProcessInterfaceSelectionRoutine",
                                       "SetProcessInterfaceValidationRoutine",
                                       "SetProcessPreReadingRoutine",
                                       "SetProcessPostReadingRoutine",
                                       "SetProcessPreWritingRoutine",
                                       "SetProcessPostWritingRoutine"};
  // Four setters every parameter and column receives right after its Begin call, before its
  // type-specific setters.
  const std::vector<std::string> common = {"SetParameterProcessVersionRange",
                                           "SetParameterRequired", "SetParameterReadOnly",
                                           "SetParameterLockRoutine"};
  // Appends one parameter's calls: its begin call, the common setters, the type-specific ones,
  // then its end call.
  auto parameter = [&](const char* begin, std::vector<std::string> type, const char* end) {
    expected.push_back(begin);
    expected.insert(expected.end(), common.begin(), common.end());
    expected.insert(expected.end(), type.begin(), type.end());
    expected.push_back(end);
  };
  // Setters the variable-length kinds (the table and the strings) receive after the common ones.
  const std::vector<std::string> variable = {"SetParameterAllocationRoutine",
                                             "SetParameterLengthQueryRoutine"};
  // targetItems with its two columns inside it
  expected.push_back("BeginParameterDefinition");
  expected.insert(expected.end(), common.begin(), common.end());
  expected.insert(expected.end(), variable.begin(), variable.end());
  parameter("BeginTableColumnDefinition", variable, "EndTableColumnDefinition");
  parameter("BeginTableColumnDefinition", variable, "EndTableColumnDefinition");
  expected.push_back("EndParameterDefinition");
  parameter("BeginParameterDefinition", variable, "EndParameterDefinition");  // outputDirectory
  // The three boolean parameters, which receive only a default value.
  for (int i = 0; i < 3; ++i)
    parameter("BeginParameterDefinition", {"SetDefaultBooleanValue"}, "EndParameterDefinition");
  // The numeric parameter receives a default, a precision and the scientific-notation flag.
  parameter("BeginParameterDefinition",
            {"SetDefaultNumericValue", "SetPrecision", "SetScientificNotation"},
            "EndParameterDefinition");  // version
  expected.push_back("EndProcessDefinition");
  expected.push_back("ExitProcessDefinitionContext");
  EXPECT_EQ(process, expected);

  // Every call of the module's whole definition must have been accepted, not just those of the
  // process slice.
  for (const DefinitionCall& c : Module().Definitions().calls)
    EXPECT_TRUE(c.accepted) << c.function;
  // The module context opens and closes the entire recorded sequence.
  EXPECT_EQ(names.front(), "ModuleDefinition/EnterModuleDefinitionContext");
  EXPECT_EQ(names.back(), "ModuleDefinition/ExitModuleDefinitionContext");
}

TEST(ModuleLoader, KnowsTheProcessAndItsParameters) {
  const ModuleDefinition& m = Module().Definitions();
  EXPECT_NE(m.onUnload, nullptr);
  ASSERT_EQ(m.processes.size(), 1u);
  const ProcessDefinition& p = Module().Process("TRVXnml");
  EXPECT_EQ(p.category, "ImageCalibration");
  // 261 is 0x105, which is how describe shows it in DescribeListsTheProcessAndItsParameters.
  EXPECT_EQ(p.version, 261u);
  EXPECT_EQ(
      p.description,
      u"<html>Convert TRV 'xnml_*.xisf' images into Local Normalization '.xnml' files.</html>");
  EXPECT_EQ(p.iconSVGFile, u"@module_icons_dir/TRVXnml.svg");

  struct Expected {
    const char* id;
    int32_t type;
    bool readOnly;
  };
  // Parameters are expected in the order the module defined them, each with its type code and
  // read-only flag.
  const Expected parameters[] = {{"targetItems", API_PARTYPE_TABLE, false},
                                 {"outputDirectory", API_PARTYPE_STRING, false},
                                 {"overwriteExistingFiles", API_PARTYPE_BOOLEAN, false},
                                 {"useWeightPostfix", API_PARTYPE_BOOLEAN, false},
                                 {"usePSFScaleSNR", API_PARTYPE_BOOLEAN, true},
                                 {"version", API_PARTYPE_DOUBLE, true}};
  ASSERT_EQ(p.parameters.size(), std::size(parameters));
  for (size_t i = 0; i < std::size(parameters); ++i) {
    EXPECT_EQ(p.parameters[i].id, parameters[i].id);
    EXPECT_EQ(p.parameters[i].typeCode, parameters[i].type) << parameters[i].id;
    EXPECT_EQ(p.parameters[i].readOnly, parameters[i].readOnly) << parameters[i].id;
    EXPECT_FALSE(p.parameters[i].required) << parameters[i].id;
  }
  const ParameterDefinition& table = p.parameters[0];
  ASSERT_EQ(table.columns.size(), 2u);
  EXPECT_EQ(table.columns[0].id, "targetPath");
  EXPECT_EQ(table.columns[1].id, "outputXnmlPath");
  EXPECT_EQ(p.FindParameter("overwriteExistingFiles")->defaultBoolean, false);
  EXPECT_EQ(p.FindParameter("useWeightPostfix")->defaultBoolean, true);
  EXPECT_EQ(p.FindParameter("version")->defaultNumeric, 5.0);
  // A precision of -1 is what the record holds for "version", although SetPrecision was among its
  // calls.
  EXPECT_EQ(p.FindParameter("version")->precision, -1);
  // Asking for a process id the module did not define throws instead of returning a default.
  EXPECT_THROW(Module().Process("Other"), ProcessInstanceError);
}

// Writes to read-only parameters throw, and the value stays at its default 5.0.
TEST(ModuleInstances, ReadOnlyParametersAreNotWritten) {
  ProcessInstance i = ProcessInstance::Create(Module().Process("TRVXnml"));
  EXPECT_THROW(i.Write("version", 6.0), ProcessInstanceError);
  EXPECT_THROW(i.Write("usePSFScaleSNR", false), ProcessInstanceError);
  EXPECT_EQ(std::get<double>(i.Read("version")), 5.0);
}

// The original is created and destroyed inside the lambda, so reading the returned clone
// afterwards shows that the clone does not depend on it and that writes to either copy stay
// separate.
TEST(ModuleInstances, ACloneOutlivesItsOriginalAndDoesNotShareWrites) {
  ProcessInstance clone = [] {
    ProcessInstance original = ProcessInstance::Create(Module().Process("TRVXnml"));
    original.Write("outputDirectory", std::u16string(u"/first"));
    ProcessInstance c = original.Clone();
    c.Write("outputDirectory", std::u16string(u"/second"));
    EXPECT_EQ(std::get<std::u16string>(original.Read("outputDirectory")), u"/first");
    return c;
  }();  // the original is destroyed here
  EXPECT_EQ(std::get<std::u16string>(clone.Read("outputDirectory")), u"/second");
}

// RecordedConsole captures the console writes made during the test; global execution of an
// instance with no target rows is refused with the module's own reason text.
TEST(ModuleInstances, AnEmptyTargetListIsRefusedWithTheModulesReason) {
  testing::RecordedConsole quiet;
  ProcessInstance i = ProcessInstance::Create(Module().Process("TRVXnml"));
  const GlobalExecutionResult r = i.ExecuteGlobal();
  EXPECT_EQ(r.outcome, GlobalExecutionResult::Outcome::Refused);
  EXPECT_EQ(r.reason, u"No target images have been defined.");
}

// Host functions are looked up by their "Group/Function" name and cast to the typed pointers, then
// called the way the module would call them.
TEST(ModuleInstances, TheHostFunctionsReachTheModulesInstances) {
  testing::RecordedConsole quiet;
  const ProcessDefinition& p = Module().Process("TRVXnml");
  ProcessInstance i = ProcessInstance::Create(p);
  i.Write("outputDirectory", std::u16string(u"/cloned"));
  auto clone = reinterpret_cast<HostAPI_Process_CloneProcessInstance_fn>(
      ResolveHostFunction("Process/CloneProcessInstance"));
  // The copy is a raw handle, not a ProcessInstance, so it is read through ReadParameter and
  // destroyed explicitly at the end.
  api_handle copy = clone(nullptr, i.Handle(), 0);
  ASSERT_NE(copy, nullptr);
  const ParameterDefinition& directory = *p.FindParameter("outputDirectory");
  EXPECT_EQ(std::get<std::u16string>(ReadParameter(directory, copy)), u"/cloned");

  // Launching the copy globally with no targets: refused, with the reason on the console.
  auto launch = reinterpret_cast<HostAPI_Global_LaunchProcessInstance_fn>(
      ResolveHostFunction("Global/LaunchProcessInstance"));
  // A global launch of the copy with no targets returns 0, and the refusal reason goes to the
  // console.
  EXPECT_EQ(launch(p.handle, copy, API_LAUNCH_GLOBAL, 0), 0);
  const auto writes = HostConsole::Instance().Recorded();
  ASSERT_FALSE(writes.empty());
  // The reason is written between the ANSI escapes for red and default foreground colour.
  EXPECT_EQ(writes.back().text, u"\x1b[31mNo target images have been defined.\x1b[39m");
  reinterpret_cast<HostAPI_Global_DestroyObject_fn>(ResolveHostFunction("Global/DestroyObject"))(copy);
}

// The interface record comes from the same shared load; the check on call order shows the
// interface context opens only after the process context has closed.
TEST(ModuleInterface, IsDefinedAfterTheProcessWithItsCallsInOrder) {
  const ModuleDefinition& d = Module().Definitions();
  ASSERT_EQ(d.interfaces.size(), 1u);
  const InterfaceDefinition& i = d.interfaces[0];
  EXPECT_EQ(i.id, "TRVXnml");
  EXPECT_NE(i.handle, nullptr);
  EXPECT_EQ(i.version, 256u);
  EXPECT_EQ(i.features, 0x885u);
  EXPECT_EQ(i.iconSVGFile, u"@module_icons_dir/TRVXnml.svg");
  // The module never calls the setter for this slot, so it stays nullptr, as the expected call
  // list below confirms by leaving it out.
  EXPECT_EQ(i.routines.processTestInstantiation, nullptr);
  std::vector<std::string> names = d.CallNames();
  const auto processEnd =
      std::find(names.begin(), names.end(), "ProcessDefinition/ExitProcessDefinitionContext");
  const auto from =
      std::find(names.begin(), names.end(), "InterfaceDefinition/EnterInterfaceDefinitionContext");
  ASSERT_NE(from, names.end());
  EXPECT_LT(processEnd, from) << "the interface is defined before the process";
  std::vector<std::string> expected = {"EnterInterfaceDefinitionContext",
                                       "BeginInterfaceDefinition", "SetInterfaceVersion",
                                       "SetInterfaceIconSVGFile", "SetInterfaceFeatures"};
  for (const char* routine :
       {"Initialization", "Launch", "ProcessInstantiation", "ProcessValidation", "ProcessImport",
        "Apply", "ApplyGlobal", "Execute", "Cancel", "BrowseDocumentation",
        "RealTimePreviewUpdated", "TrackViewUpdated", "EditPreferences", "Reset",
        "RealTimeUpdateQuery", "RealTimeGenerationFlags", "RealTimeGeneration", "RealTimeCancel"})
    expected.push_back(std::string("SetInterface") + routine + "Routine");
  expected.push_back("EndInterfaceDefinition");
  expected.push_back("ExitInterfaceDefinitionContext");
  for (std::string& e : expected) e = "InterfaceDefinition/" + e;
  // The slice must fit with one more call after it, which is dereferenced below as the module
  // exit.
  ASSERT_GE(names.end() - from, std::ptrdiff_t(expected.size() + 1));
  EXPECT_EQ(std::vector<std::string>(from, from + expected.size()), expected);
  // Nothing follows the interface context except the closing of the module context.
  EXPECT_EQ(*(from + expected.size()), "ModuleDefinition/ExitModuleDefinitionContext");
}

// Calls the interface routines directly with host-created instances, then launches the interface
// without a user interface and checks the failure is reported on the console.
TEST(ModuleInterface, ItsRoutinesWorkOnHostInstancesAndALaunchFailsCleanlyWithoutAnInterface) {
  testing::RecordedConsole quiet;
  const ProcessDefinition& p = Module().Process("TRVXnml");
  const InterfaceDefinition& iface = Module().Definitions().interfaces.at(0);
  const InterfaceRoutines& r = iface.routines;
  ProcessInstance i = ProcessInstance::Create(p);
  i.Write("outputDirectory", std::u16string(u"/imported"));
  std::u16string buffer(32, u'#');
  // The validation routine gets a 32-character buffer pre-filled with '#', and accepts the
  // instance.
  EXPECT_EQ(r.processValidation(iface.handle, i.Handle(), buffer.data(), 32), 1);
  EXPECT_EQ(r.processImport(iface.handle, i.Handle()), 1);
  api_handle process = nullptr;
  // Instantiation returns a new instance and writes the process handle through its out parameter;
  // the copy carries the imported value.
  api_handle copy = r.processInstantiation(iface.handle, &process);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(process, p.handle);
  EXPECT_EQ(std::get<std::u16string>(ReadParameter(*p.FindParameter("outputDirectory"), copy)),
            u"/imported");
  // The copy came from the module, so it is freed through the process's own destruction routine.
  p.routines.destruction(copy);

  api_bool dynamic = 1;
  uint32_t flags = 0;
  // Launch with null instance arguments returns 0; dynamic and flags are set beforehand so the
  // call has valid out pointers.
  EXPECT_EQ(r.launch(iface.handle, nullptr, nullptr, &dynamic, &flags), 0);
  bool reported = false;
  for (const ConsoleWrite& w : HostConsole::Instance().Recorded())
    reported = reported || w.text.find(u"this host has no user interface") != std::u16string::npos;
  EXPECT_TRUE(reported) << "the failed launch was not reported";
}

// Describes the real library and checks fragments, since its full text depends on the module's
// long description; 0x105 is 261 and 0x100 is 256.
TEST(ModuleInstances, DescribeListsTheProcessAndItsParameters) {
  std::ostringstream out;
  DescribeModule(Module(), out);
  const std::string text = out.str();
  EXPECT_THAT(text, StartsWith("Module TRVXnml\n"));
  EXPECT_THAT(text, HasSubstr("PIXINSIGHT_MODULE_VERSION_1.0.5.0.eng"));
  EXPECT_THAT(text, HasSubstr("2023-07-07"));
  EXPECT_THAT(text, HasSubstr("\nProcess TRVXnml\n"));
  EXPECT_THAT(text, HasSubstr("ImageCalibration"));
  EXPECT_THAT(text, HasSubstr("261 (0x105)"));
  EXPECT_THAT(text, HasSubstr("    targetItems (table)\n"));
  EXPECT_THAT(text, HasSubstr("        targetPath (string)\n"));
  EXPECT_THAT(text, HasSubstr("    usePSFScaleSNR (boolean)  [read-only]\n"));
  EXPECT_THAT(text, HasSubstr("    version (double)  [read-only]\n"));
  EXPECT_THAT(text, HasSubstr("      default:            5.0\n"));
  EXPECT_THAT(text, HasSubstr("GlobalExecutionValidation"));
  EXPECT_THAT(text, HasSubstr("\nInterface TRVXnml\n  version:            256 (0x100)\n"
                              "  icon:               @module_icons_dir/TRVXnml.svg\n"
                              "  features:           2181 (0x885)\n"));
  EXPECT_THAT(text, HasSubstr("  definition calls:\n    EnterInterfaceDefinitionContext\n"
                              "    BeginInterfaceDefinition TRVXnml\n"
                              "    SetInterfaceVersion 256\n"
                              "    SetInterfaceIconSVGFile @module_icons_dir/TRVXnml.svg\n"
                              "    SetInterfaceFeatures 2181 0\n"
                              "    SetInterfaceInitializationRoutine\n"));
  EXPECT_THAT(text, HasSubstr("    SetInterfaceRealTimeCancelRoutine\n"
                              "    EndInterfaceDefinition TRVXnml\n"
                              "    ExitInterfaceDefinitionContext\n"));
}

// Releases the shared load and loads the library privately, creating and destroying an instance in
// an inner scope, then checks that nothing keeps the library mapped.
TEST(ModuleLoader, UnloadingLeavesNothingSoTheLibraryLoadsAgain) {
  test::ReleaseSharedModule();
  {
    std::unique_ptr<LoadedModule> first = LoadedModule::Load(TRVX_TEST_MODULE_PATH);
    ProcessInstance i = ProcessInstance::Create(first->Process("TRVXnml"));
    i.Write("outputDirectory", std::u16string(u"/before"));
  }
  // RTLD_NOLOAD returns a handle only if the library is still resident; when it does, dlclose
  // drops the reference this probe added.
  void* resident = dlopen(TRVX_TEST_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD);
  EXPECT_EQ(resident, nullptr);
  if (resident != nullptr) dlclose(resident);

  // A fresh installation: new module object, new binding, new definitions.
  ProcessInstance i = ProcessInstance::Create(Module().Process("TRVXnml"));
  // The instance from the fresh load reads the default "" rather than the "/before" written under
  // the previous load.
  EXPECT_EQ(std::get<std::u16string>(i.Read("outputDirectory")), u"");
  EXPECT_EQ(Module().Definitions().processes.size(), 1u);
}

// ---------------------------------------------------------------------------
// Failures name the file and say what went wrong, in one message.

std::string LoadError(const std::string& path) {
  // The returned module is discarded at once, so a successful load unloads again; only
  // ModuleLoadError is caught, and any other exception propagates to the test.
  try {
    LoadedModule::Load(path);
  } catch (const ModuleLoadError& e) {
    return e.what();
  }
  return "(loaded)";
}

TEST(ModuleLoaderErrors, MissingFile) {
  // The message starts with the loader's prefix and the path, then gives the system's reason for
  // the missing file.
  const std::string path = "/nonexistent/dir/TRVXnml-pxm.so";
  EXPECT_THAT(LoadError(path), StartsWith("cannot load module " + path + ": "));
  EXPECT_THAT(LoadError(path), HasSubstr("No such file"));
}

TEST(ModuleLoaderErrors, NotALibrary) {
  // The process id in the name keeps concurrent runs from sharing the file; it is removed before
  // the checks so a failed expectation does not leave it behind.
  const auto path = std::filesystem::temp_directory_path() / ("trvx_loader_not_a_library_" + std::to_string(::getpid()) + ".so");
  std::ofstream(path) << "this is text, not a shared library\n";
  const std::string message = LoadError(path.string());
  std::filesystem::remove(path);
  EXPECT_THAT(message, StartsWith("cannot load module " + path.string() + ": "));
  // The dynamic loader's own message repeats the path, so the path appears twice in the whole
  // message.
  EXPECT_THAT(message, HasSubstr(path.string() + ": "));  // the dynamic loader's reason
}

// A truncated copy of the library is refused before the dynamic loader maps
// it: mapped segments past the end of the file would kill the process with
// SIGBUS on first touch.
TEST(ModuleLoaderErrors, AnIncompleteLibraryIsRefusedBeforeItIsMapped) {
  trvx::test::TempDir dir;
  const std::string library = trvx::test::ReadFileBytes(TRVX_TEST_MODULE_PATH);
  // The library must be bigger than one page, or the "first page" cut would not truncate it.
  ASSERT_GT(library.size(), 4096u);
  const struct {
    const char* name;
    size_t length;
  } cuts[] = {
      {"signature only", 16},
      {"ELF header only", 64},
      {"part of the program headers", 100},
      {"first page", 4096},
      {"half", library.size() / 2},
      {"all but the last byte", library.size() - 1},
  };
  for (const auto& cut : cuts) {
    SCOPED_TRACE(cut.name);
    const std::string path =
        dir.Touch(std::string(cut.name) + ".so", library.substr(0, cut.length));
    EXPECT_THAT(LoadError(path),
                StartsWith("cannot load module " + path + ": the file is incomplete (" +
                           std::to_string(cut.length) + " bytes): "));
  }
}

// The first 64 bytes of an ELF shared object of the given class, byte
// order and machine, the rest of its header zero.
std::string ElfHeader(unsigned char elfClass, unsigned char byteOrder, uint16_t machine) {
  // Bytes 0-3 hold the magic, then class, byte order and version in e_ident; e_type sits at 16-17
  // and e_machine at 18-19 in both classes, with byte order choosing which byte is low. For 0x1234
  // little-endian, byte 18 is 0x34 and byte 19 is 0x12, reported as machine 4660.
  std::string header(64, '\0');
  header.replace(0, 4, ELFMAG);
  header[EI_CLASS] = char(elfClass);
  header[EI_DATA] = char(byteOrder);
  header[EI_VERSION] = char(EV_CURRENT);
  const bool big = byteOrder == ELFDATA2MSB;
  header[big ? 17 : 16] = char(ET_DYN);
  header[big ? 18 : 19] = char(machine >> 8);
  header[big ? 19 : 18] = char(machine & 0xFF);
  return header;
}

// The check reads headers only and never blocks; what is not a complete
// shared object for this machine is named, and the real library passes.
TEST(SharedObjectFile, NamesWhatIsWrongWithTheFile) {
  trvx::test::TempDir dir;
  const std::string fifo = dir / "fifo.so";
  // A FIFO with no writer; the expected "not a regular file" means the check rejects it from its
  // type without reading it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string executable = trvx::test::ReadFileBytes(TRVX_TEST_MODULE_PATH);
  // The real library relabelled ET_EXEC, which is 2, so the message reports "ELF type 2".
  executable[16] = char(ET_EXEC);  // e_type, little-endian
  // The library built for another machine: only e_machine differs.
  std::string aarch64 = trvx::test::ReadFileBytes(TRVX_TEST_MODULE_PATH);
  // The machine number fits in the low byte, so the high byte is cleared.
  aarch64[18] = char(EM_AARCH64), aarch64[19] = 0;
  const struct {
    std::string path;
    std::string problem;
  } cases[] = {
      {TRVX_TEST_MODULE_PATH, ""},
      {dir / "missing.so", ""},  // the dynamic loader names the system's reason
      {fifo, "not a regular file"},
      {dir.MakeDir("directory.so"), "not a regular file"},
      {dir.Touch("text.so", "this is text, not a shared library\n"), "not an ELF file"},
      {dir.Touch("empty.so"), "not an ELF file"},
      {dir.Touch("executable.so", executable), "not a shared object (ELF type 2)"},
      {dir.Touch("aarch64.so", aarch64), "the library is for another machine (AArch64)"},
      // Bare headers of other classes and byte orders.
      {dir.Touch("i386.so", ElfHeader(ELFCLASS32, ELFDATA2LSB, EM_386)),
       "the library is for another machine (i386)"},
      {dir.Touch("ppc64.so", ElfHeader(ELFCLASS64, ELFDATA2MSB, EM_PPC64)),
       "the library is for another machine (PowerPC 64)"},
      {dir.Touch("unknown.so", ElfHeader(ELFCLASS64, ELFDATA2LSB, 0x1234)),
       "the library is for another machine (ELF machine 4660)"},
  };
  // Each path is named in the failure message, since several cases share a problem text.
  for (const auto& c : cases) EXPECT_EQ(SharedObjectFileProblem(c.path), c.problem) << c.path;
}

// A library for another machine is named as such, not as a missing file.
TEST(ModuleLoaderErrors, ALibraryForAnotherMachine) {
  trvx::test::TempDir dir;
  // A bare 64-byte header for another machine is refused with that reason alone, before any
  // dynamic loader reason is added.
  const std::string path = dir.Touch("arm64.so", ElfHeader(ELFCLASS64, ELFDATA2LSB, EM_AARCH64));
  EXPECT_EQ(LoadError(path),
            "cannot load module " + path + ": the library is for another machine (AArch64)");
}

TEST(ModuleLoaderErrors, ALibraryWithoutEntryPoints) {
  Dl_info info{};
  // dladdr finds the shared object that contains dlopen, a real shared library for this machine
  // that does not export the module entry point.
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&dlopen), &info), 0);  // the C library
  ASSERT_NE(info.dli_fname, nullptr);
  EXPECT_EQ(LoadError(info.dli_fname), std::string("cannot load module ") + info.dli_fname +
                                           ": missing entry point IdentifyPixInsightModule");
}

TEST(ModuleLoaderErrors, TheSameLibraryIsNotLoadedTwice) {
  // Ensures the shared load exists before the second load of the same path is tried.
  Module();
  EXPECT_EQ(LoadError(TRVX_TEST_MODULE_PATH),
            std::string("cannot load module ") + TRVX_TEST_MODULE_PATH +
                ": the library is already loaded in this process");
  // The refused second load leaves the shared module loaded.
  EXPECT_TRUE(Module().IsLoaded());
}

}  // namespace
}  // namespace hostapp
