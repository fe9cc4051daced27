/*
 * Drives MetaProcess::PerformAPIDefinitions against a RecordingHost, which logs each host call as
 * text, and compares the logged calls with exact expected sequences. ConfigurableProcess turns
 * each published property and capability flag into a field, so a test sets fields, reruns the
 * definition and inspects what was sent. The DefinitionSequence fixture binds the host, opens a
 * module scope and then creates the process, in that order. Its Identity helper clears the log
 * before each run, so only the latest definition is compared. The tests cover identity calls, icon
 * precedence, which routines each flag registers, parameter and table-column definitions, refused
 * calls and how the module sequence wraps the process sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Exception.h"
#include "framework/MetaNumeric.h"
#include "framework/MetaString.h"
#include "framework/MetaTable.h"
#include "host/APIError.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/TestDescriptors.h"

namespace px {
namespace {

using test::BareProcess;
using test::ModuleScope;
using trvx::test::RecordingHost;
using Calls = std::vector<std::string>;

// A process whose every published property and flag is a field.
struct ConfigurableProcess : BareProcess {
  IsoString id = "Conf", aliases, categories, category, svg;
  String description, comment, svgFile, iconFile, smallIconFile;
  const char** xpm = nullptr;
  const char** smallXpm = nullptr;
  bool flip = false;  // every capability flag inverted

  IsoString Id() const override { return id; }
  IsoString Aliases() const override { return aliases; }
  IsoString Categories() const override { return categories; }
  // Falls back to Categories() when no single category is set. The identity test shows the
  // definition prefers Categories() and sends category only when categories is empty.
  IsoString Category() const override { return category.IsEmpty() ? Categories() : category; }
  String Description() const override { return description; }
  String ScriptComment() const override { return comment; }
  IsoString IconImageSVG() const override { return svg; }
  String IconImageSVGFile() const override { return svgFile; }
  const char** IconImageXPM() const override { return xpm; }
  String IconImageFile() const override { return iconFile; }
  const char** SmallIconImageXPM() const override { return smallXpm; }
  String SmallIconImageFile() const override { return smallIconFile; }
  // With flip false these return the MetaProcess defaults checked in DescriptorDefaultsTest, so
  // flip = true moves every capability to its non-default value.
  bool CanProcessViews() const override { return !flip; }
  bool CanProcessGlobal() const override { return !flip; }
  bool CanProcessImages() const override { return flip; }
  bool CanProcessCommandLines() const override { return flip; }
  bool CanEditPreferences() const override { return flip; }
  bool CanBrowseDocumentation() const override { return !flip; }
  bool IsAssignable() const override { return !flip; }
  bool NeedsInitialization() const override { return flip; }
  bool NeedsValidation() const override { return flip; }
  bool CanProcessIPCMessages() const override { return flip; }
};

// Returns, in their original order, the calls that do not contain fragment. Identity uses it to
// drop routine registrations, whose texts contain "Routine(", e.g.
// "SetProcessCreationRoutine(fn)".
std::vector<std::string> Without(const Calls& calls, const std::string& fragment) {
  Calls out;
  for (const auto& c : calls)
    if (c.find(fragment) == std::string::npos) out.push_back(c);
  return out;
}

class DefinitionSequence : public ::testing::Test {
 protected:
  void SetUp() override { host.Bind(); }
  // The process's own calls, without the routine registrations.
  Calls Identity() {
    // Clearing first keeps calls from earlier runs in the same test out of the comparison.
    host.Clear();
    process->PerformAPIDefinitions();
    // Keeps only process-definition calls and drops those containing "Routine(", so the expected
    // lists show identity and property calls alone.
    return Without(host.CallsOf("ProcessDefinition/"), "Routine(");
  }
  // Members are built in declaration order: host, then module scope, then process. Constructing a
  // MetaProcess without a live module throws, as DescriptorConstruction.RequiresParents shows.
  // Destruction runs in reverse, so the scope goes before the host.
  RecordingHost host;
  ModuleScope scope;
  ConfigurableProcess* process = new ConfigurableProcess;
  // Text of the MetaProcess* view of the process, the form the host logs as the first argument of
  // BeginProcessDefinition.
  std::string handle = RecordingHost::Text(static_cast<MetaProcess*>(process));
};

TEST_F(DefinitionSequence, IdentityCallsOnlyForWhatIsSet) {
  // With every field empty, only the bracket calls and the version are sent. 256 is the value
  // Version() returns by default.
  EXPECT_EQ(Identity(), (Calls{
                            "ProcessDefinition/EnterProcessDefinitionContext()",
                            "ProcessDefinition/BeginProcessDefinition(" + handle + ", \"Conf\")",
                            "ProcessDefinition/SetProcessVersion(256)",
                            "ProcessDefinition/EndProcessDefinition()",
                            "ProcessDefinition/ExitProcessDefinitionContext()",
                        }));
  // Surrounding whitespace, including tab and newline, is trimmed before sending, giving
  // "Old,Older".
  process->aliases = " \tOld,Older\n";
  process->categories = "A,B";
  process->category = "Single";
  process->description = "d";
  process->comment = "c";
  // The optional calls come in this order: category, version, aliases, description, script
  // comment. Each appears only because its field is now non-empty.
  EXPECT_EQ(Identity(), (Calls{
                            "ProcessDefinition/EnterProcessDefinitionContext()",
                            "ProcessDefinition/BeginProcessDefinition(" + handle + ", \"Conf\")",
                            "ProcessDefinition/SetProcessCategory(\"A,B\")",
                            "ProcessDefinition/SetProcessVersion(256)",
                            "ProcessDefinition/SetProcessAliasIdentifiers(\"Old,Older\")",
                            "ProcessDefinition/SetProcessDescription(\"d\")",
                            "ProcessDefinition/SetProcessScriptComment(\"c\")",
                            "ProcessDefinition/EndProcessDefinition()",
                            "ProcessDefinition/ExitProcessDefinitionContext()",
                        }));
  // With categories emptied, Category() falls back to the single category, so index 2 (after Enter
  // and Begin) now carries "Single".
  process->categories = "";
  Calls calls = Identity();
  EXPECT_EQ(calls[2], "ProcessDefinition/SetProcessCategory(\"Single\")");
}

TEST_F(DefinitionSequence, FirstIconSourceWins) {
  // RecordingHost::Text renders this array's address, which is what SetProcessIconImage logs, so
  // every case compares the same pointer text.
  static const char* xpmData[] = {"1 1 1 1", nullptr};
  struct Case {
    const char* svg;
    const char* svgFile;
    bool xpm;
    const char* file;
    bool smallXpm;
    const char* smallFile;
    Calls expected;
  };
  const std::string xpmText = RecordingHost::Text(xpmData);
  // Each row sets several icon sources, and expected lists only the icon calls that survive the
  // precedence for the large icon: inline SVG, then SVG file, then XPM, then image file. In rows
  // one and two an SVG source wins and no small icon is sent, although both small sources are set.
  // In rows three and four one small-icon call follows an image-based large icon, and the last row
  // sends nothing.
  const Case cases[] = {
      {"<svg/>", "f.svg", true, "i.png", true, "s.png",
       {"ProcessDefinition/SetProcessIconSVG(\"<svg/>\")"}},
      {"", "f.svg", true, "i.png", true, "s.png",
       {"ProcessDefinition/SetProcessIconSVGFile(\"f.svg\")"}},
      {"", "", true, "i.png", false, "s.png",
       {"ProcessDefinition/SetProcessIconImage(" + xpmText + ")",
        "ProcessDefinition/SetProcessIconSmallImageFile(\"s.png\")"}},
      {"", "", false, "i.png", true, "",
       {"ProcessDefinition/SetProcessIconImageFile(\"i.png\")",
        "ProcessDefinition/SetProcessIconSmallImage(" + xpmText + ")"}},
      {"", "", false, "", false, "", {}},
  };
  for (const Case& c : cases) {
    process->svg = c.svg;
    process->svgFile = c.svgFile;
    process->xpm = c.xpm ? xpmData : nullptr;
    process->iconFile = c.file;
    process->smallXpm = c.smallXpm ? xpmData : nullptr;
    process->smallIconFile = c.smallFile;
    Calls icons;
    // Keeps only icon calls, so the rest of the definition stays out of the comparison.
    for (const auto& call : Identity())
      if (call.find("SetProcessIcon") != std::string::npos) icons.push_back(call);
    EXPECT_EQ(icons, c.expected);
  }
}

// Lists the SetProcess...Routine(fn) registrations with the "ProcessDefinition/" prefix stripped,
// e.g. "SetProcessCreationRoutine(fn)". Parameter routines start with SetParameter, so they are
// left out.
Calls RoutineNames(const RecordingHost& host) {
  Calls names;
  for (const auto& call : host.CallsOf("ProcessDefinition/SetProcess"))
    if (call.find("Routine(fn)") != std::string::npos)
      names.push_back(call.substr(std::string("ProcessDefinition/").size()));
  return names;
}

TEST_F(DefinitionSequence, RoutinesFollowTheCapabilityFlags) {
  // Identity clears the log before each run, so each RoutineNames call sees a single definition.
  Identity();
  Calls standard = RoutineNames(host);
  process->flip = true;
  Identity();
  Calls flipped = RoutineNames(host);

  // Appends "Routine(fn)" to the bare name to match the stripped call text.
  auto has = [](const Calls& calls, const std::string& name) {
    return std::find(calls.begin(), calls.end(), name + "Routine(fn)") != calls.end();
  };
  // Fourteen routines registered whatever the flags say.
  for (const char* always : {"SetProcessClassInitialization", "SetProcessCreation",
                             "SetProcessDestruction", "SetProcessClonation", "SetProcessTestClonation",
                             "SetProcessSetServerHandle", "SetProcessExecutionPreferences",
                             "SetProcessDefaultInterfaceSelection", "SetProcessInterfaceSelection",
                             "SetProcessInterfaceValidation", "SetProcessPreReading",
                             "SetProcessPostReading", "SetProcessPreWriting",
                             "SetProcessPostWriting"}) {
    EXPECT_TRUE(has(standard, always)) << always;
    EXPECT_TRUE(has(flipped, always)) << always;
  }
  // Thirteen routines tied to flags that default to true (views, global, assignment,
  // documentation). They are present normally and gone when flip turns those flags off.
  for (const char* defaultOn :
       {"SetProcessAssignment", "SetProcessBrowseDocumentation", "SetProcessExecutionValidation",
        "SetProcessMaskValidation", "SetProcessHistoryUpdateValidation", "SetProcessUndoMode",
        "SetProcessPreExecution", "SetProcessExecution", "SetProcessPostExecution",
        "SetProcessGlobalExecutionValidation", "SetProcessPreGlobalExecution",
        "SetProcessGlobalExecution", "SetProcessPostGlobalExecution"}) {
    EXPECT_TRUE(has(standard, defaultOn)) << defaultOn;
    EXPECT_FALSE(has(flipped, defaultOn)) << defaultOn;
  }
  // Ten routines tied to flags that default to false (initialization, validation, command lines,
  // preferences, images, IPC). They appear only when flip is set.
  for (const char* defaultOff :
       {"SetProcessInitialization", "SetProcessValidation", "SetProcessCommandLineProcessing",
        "SetProcessEditPreferences", "SetProcessImageExecutionValidation",
        "SetProcessImageExecution", "SetProcessIPCStart", "SetProcessIPCStop",
        "SetProcessIPCSetParameters", "SetProcessIPCGetStatus"}) {
    EXPECT_FALSE(has(standard, defaultOff)) << defaultOff;
    EXPECT_TRUE(has(flipped, defaultOff)) << defaultOff;
  }
  // Nothing registered beyond the three groups.
  EXPECT_EQ(standard.size(), 27u);
  // 27 = 14 + 13 and 24 = 14 + 10, so any extra registration would change these counts.
  EXPECT_EQ(flipped.size(), 24u);
}

// Parameters with every optional property set.
struct RichDouble : MetaDouble {
  using MetaDouble::MetaDouble;
  IsoString Id() const override { return "rich"; }
  // Sent trimmed, as "old".
  IsoString Aliases() const override { return " old "; }
  String Description() const override { return "desc"; }
  String Comment() const override { return "cmt"; }
  // Each of these adds a call: SetParameterRequired(1), plus the unlock and validation routines,
  // which parameters with default flags do not register.
  bool IsRequired() const override { return true; }
  bool NeedsUnlocking() const override { return true; }
  bool NeedsValidation() const override { return true; }
  // Sent as SetParameterProcessVersionRange(2, 9). Parameters keeping the defaults send (0, 0).
  uint32_t FirstProcessVersion() const override { return 2; }
  uint32_t LastProcessVersion() const override { return 9; }
  double DefaultValue() const override { return 0.5; }
  double MinimumValue() const override { return -1; }
  double MaximumValue() const override { return 1; }
  int Precision() const override { return 3; }
  bool ScientificNotation() const override { return true; }
};
struct LimitedString : MetaString {
  using MetaString::MetaString;
  IsoString Id() const override { return "s"; }
  String DefaultValue() const override { return "def"; }
  String AllowedCharacters() const override { return "abc"; }
  size_t MinLength() const override { return 1; }
  // A maximum of 0 below a minimum of 1 is passed through unchanged, as SetStringLengthLimits(1,
  // 0).
  size_t MaxLength() const override { return 0; }
};
struct LimitedTable : MetaTable {
  using MetaTable::MetaTable;
  IsoString Id() const override { return "t"; }
  // Only the upper row limit is set, so SetTableRowLimits(0, 4) follows the table's columns.
  size_t MaxLength() const override { return 4; }
};

TEST_F(DefinitionSequence, ParametersPublishEveryPropertyThatIsSet) {
  // d is created before t, so it is defined first. s has the table as its parent and is therefore
  // defined as a column nested inside t's definition.
  auto* d = new RichDouble(process);
  auto* t = new LimitedTable(process);
  auto* s = new LimitedString(t);
  host.Clear();
  process->PerformAPIDefinitions();
  Calls calls = host.CallsOf("ProcessDefinition/");
  auto first = std::find_if(calls.begin(), calls.end(), [](const std::string& c) {
    return c.find("BeginParameterDefinition") != std::string::npos;
  });
  // Starts at the first parameter call and drops the last two calls, EndProcessDefinition and
  // ExitProcessDefinitionContext, leaving only the parameter block.
  Calls parameters(first, calls.end() - 2);
  const std::string P = "ProcessDefinition/";
  // Each parameter gets the version range, Required, ReadOnly and the lock routine. The
  // variable-length kinds (table and string) also get allocation and length-query routines.
  // Kind-specific calls come last, before the matching End call.
  EXPECT_EQ(parameters,
            (Calls{
                P + "BeginParameterDefinition(" + RecordingHost::Text(static_cast<MetaParameter*>(d)) +
                    ", \"rich\", 10)",
                P + "SetParameterProcessVersionRange(2, 9)",
                P + "SetParameterRequired(1)",
                P + "SetParameterReadOnly(0)",
                P + "SetParameterAliasIdentifiers(\"old\")",
                P + "SetParameterDescription(\"desc\")",
                P + "SetParameterScriptComment(\"cmt\")",
                P + "SetParameterLockRoutine(fn)",
                P + "SetParameterUnlockRoutine(fn)",
                P + "SetParameterValidationRoutine(fn)",
                P + "SetDefaultNumericValue(0.5)",
                P + "SetValidNumericRange(-1, 1)",
                P + "SetPrecision(3)",
                P + "SetScientificNotation(1)",
                P + "EndParameterDefinition()",
                P + "BeginParameterDefinition(" + RecordingHost::Text(static_cast<MetaParameter*>(t)) +
                    ", \"t\", 14)",
                P + "SetParameterProcessVersionRange(0, 0)",
                P + "SetParameterRequired(0)",
                P + "SetParameterReadOnly(0)",
                P + "SetParameterLockRoutine(fn)",
                P + "SetParameterAllocationRoutine(fn)",
                P + "SetParameterLengthQueryRoutine(fn)",
                P + "BeginTableColumnDefinition(" + RecordingHost::Text(static_cast<MetaParameter*>(s)) +
                    ", \"s\", 13)",
                P + "SetParameterProcessVersionRange(0, 0)",
                P + "SetParameterRequired(0)",
                P + "SetParameterReadOnly(0)",
                P + "SetParameterLockRoutine(fn)",
                P + "SetParameterAllocationRoutine(fn)",
                P + "SetParameterLengthQueryRoutine(fn)",
                P + "SetDefaultStringValue(\"def\")",
                P + "SetStringAllowedCharacters(\"abc\")",
                P + "SetStringLengthLimits(1, 0)",
                P + "EndTableColumnDefinition()",
                P + "SetTableRowLimits(0, 4)",
                P + "EndParameterDefinition()",
            }));
  // The static table-definition flag is false again once the definition finishes.
  EXPECT_FALSE(MetaParameter::inTableDefinition);
}

TEST_F(DefinitionSequence, RefusedCallIsAnAPIFunctionErrorNamingIt) {
  // A table with one string column, so the loop can also refuse a column call. (*process)[0] is
  // that table, the process's first child.
  new LimitedTable(process);
  new LimitedString(static_cast<MetaTable*>((*process)[0]));
  for (const char* name : {"ProcessDefinition/SetProcessVersion",
                           "ProcessDefinition/BeginTableColumnDefinition",
                           "ProcessDefinition/SetProcessCreationRoutine"}) {
    // The recording host refuses the named call. Each iteration replaces the previous name, so
    // only one call fails per run.
    host.failing = name;
    try {
      process->PerformAPIDefinitions();
      ADD_FAILURE() << name << " refused, yet the definition succeeded";
    } catch (const APIFunctionError& e) {
      // The message names the function without its context prefix, e.g. "SetProcessVersion(): API
      // function error".
      std::string function = std::string(name).substr(std::string("ProcessDefinition/").size());
      EXPECT_EQ(e.Message().ToStdUTF8(), function + "(): API function error");
    }
    EXPECT_FALSE(MetaParameter::inTableDefinition) << "the column flag is cleared after a failure";
  }
}

TEST_F(DefinitionSequence, ModuleSequenceWrapsItsChildren) {
  host.Clear();
  // Defining the module also defines its process, whose calls land in the same log as the module
  // calls.
  scope.module->PerformAPIDefinitions();
  Calls module = host.CallsOf("ModuleDefinition/");
  EXPECT_EQ(module, (Calls{"ModuleDefinition/EnterModuleDefinitionContext()",
                           "ModuleDefinition/SetModuleOnLoadRoutine(fn)",
                           "ModuleDefinition/SetModuleOnUnloadRoutine(fn)",
                           "ModuleDefinition/SetModuleAllocationRoutine(fn)",
                           "ModuleDefinition/SetModuleDeallocationRoutine(fn)",
                           "ModuleDefinition/ExitModuleDefinitionContext()"}));
  // Position of a call in the full, unfiltered log, used to check the nesting.
  auto at = [&](const std::string& call) {
    return std::find(host.calls.begin(), host.calls.end(), call) - host.calls.begin();
  };
  // module[4] is the deallocation routine and module[5] the exit call, so the whole process block
  // lies after the last module routine and before the module context is left.
  EXPECT_LT(at(module[4]), at("ProcessDefinition/EnterProcessDefinitionContext()"));
  EXPECT_GT(at(module[5]), at("ProcessDefinition/ExitProcessDefinitionContext()"));
}

}  // namespace
}  // namespace px
