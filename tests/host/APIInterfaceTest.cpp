/*
 * Tests how APIInterface binds its function pointers through a resolver callback. The constructor
 * must ask for every name in FunctionNames, in that sorted order and without duplicates. If one
 * name resolves to null, the constructor throws Error and asks for nothing after it. The globals
 * g_asked and g_missing are shared between Resolve and the tests, and the fixture resets them in
 * SetUp. The last test expands the TRVX_API_GROUPS list itself to check how it is ordered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Exception.h"
#include "host/APIInterface.h"

namespace px {
namespace {

// A resolver that knows every name except one, and records what it was asked.
std::vector<std::string> g_asked;
// The one name for which Resolve returns nullptr.
std::string g_missing;

void Dummy() {}

// Logs every name it is asked for. It then returns either nullptr or Dummy's address, so every
// bound pointer can be compared with Dummy.
void* Resolve(const char* name) {
  g_asked.emplace_back(name);
  if (g_missing == name) return nullptr;
  return reinterpret_cast<void*>(&Dummy);
}

class APIBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    g_asked.clear();
    g_missing.clear();
  }
};

TEST_F(APIBinding, ResolvesEveryNameInAscendingByteOrder) {
  APIInterface api(&Resolve);
  std::vector<std::string> names = APIInterface::FunctionNames();
  // Equality shows that every name was asked for, each once, in the order FunctionNames gives.
  EXPECT_EQ(g_asked, names);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "duplicate name";
  // Pointers from two different groups check that resolved addresses land in the matching members.
  EXPECT_EQ(reinterpret_cast<void*>(api.Global.WriteConsole), reinterpret_cast<void*>(&Dummy));
  EXPECT_EQ(reinterpret_cast<void*>(api.Thread.WaitThread), reinterpret_cast<void*>(&Dummy));
}

TEST_F(APIBinding, OneMissingNameFailsAndStopsThere) {
  // One name is taken from each of three groups, and each is made the missing one in turn.
  for (const char* missing : {"FileFormat/BeginKeywordExtraction", "Global/WriteConsole",
                              "Thread/WaitThread"}) {
    g_asked.clear();
    g_missing = missing;
    try {
      APIInterface api(&Resolve);
      ADD_FAILURE() << "binding succeeded without " << missing;
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), String("Unable to resolve host API interface."));
    }
    ASSERT_FALSE(g_asked.empty());
    // The missing name being the last one asked shows that binding stopped at the first failure.
    EXPECT_EQ(g_asked.back(), missing) << "names after the missing one were asked";
  }
}

TEST_F(APIBinding, NamesAreGroupSlashFunction) {
  std::vector<std::string> names = APIInterface::FunctionNames();
  for (const char* expected : {"Global/GetConsole", "Global/ShowConsole", "Global/WriteConsole",
                               "FileFormat/OpenImageFileEx", "FileFormat/ReadImage",
                               "Thread/CreateThread", "ProcessDefinition/BeginProcessDefinition",
                               "ModuleDefinition/EnterModuleDefinitionContext"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

// Each group header lists its functions in byte order, and the groups are
// listed in byte order; binding relies on neither, but a misplaced entry is
// how a duplicate or a missing contract slips in.
TEST_F(APIBinding, GroupsAndTheirFunctionsAreListedInByteOrder) {
  std::vector<std::string> groups;
  std::vector<std::vector<std::string>> functions;
// Each function in a group's list adds its name to the list opened most recently.
#define TRVX_TEST_FUNCTION(Group, Function, Ret, Params) functions.back().push_back(#Function);
// For each group, pushes its name, opens an empty function list, and expands the group's List
// macro with TRVX_TEST_FUNCTION.
#define TRVX_TEST_GROUP(Group, List) \
  groups.push_back(#Group);          \
  functions.emplace_back();          \
  List(TRVX_TEST_FUNCTION)
  TRVX_API_GROUPS(TRVX_TEST_GROUP)
#undef TRVX_TEST_GROUP
#undef TRVX_TEST_FUNCTION
  EXPECT_TRUE(std::is_sorted(groups.begin(), groups.end()));
  for (size_t g = 0; g < groups.size(); ++g) {
    // An empty group fails on its own line, which keeps it separate from a sorting failure.
    EXPECT_FALSE(functions[g].empty()) << groups[g];
    EXPECT_TRUE(std::is_sorted(functions[g].begin(), functions[g].end())) << groups[g];
  }
}

}  // namespace
}  // namespace px
