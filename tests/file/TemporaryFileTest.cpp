// The temporary file of a write has no name until it is complete where the
// system allows; where it does not (no O_TMPFILE on the file system or in
// the kernel, no /proc to link through), a hidden named file takes its place
// and the write still completes and leaves nothing else behind.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "file/File.h"
#include "file/FileFaults.h"
#include "hostapp/base/TextCodec.h"
#include "tests/support/ModulePath.h"
#include "tests/support/TempDir.h"

using px::File;
using px::FileFaults;
using px::FileWriteStep;
using trvx::test::Entries;
using trvx::test::ReadFileBytes;
using trvx::test::S;
using trvx::test::TempDir;

namespace {

bool IsHiddenTemporary(const std::string& name, const std::string& target) {
  return name.starts_with("." + target + ".") && name.ends_with(".tmp");
}

// Writes `target` in `dir` and returns the directory's entries while the
// file was open; afterwards only the target, with the bytes, may be there.
std::vector<std::string> WriteWatchingTheDirectory(const TempDir& tmp) {
  File f;
  f.Open(S(tmp / "out.xnml"), File::WriteCreate);
  f.Write("new bytes", 9);
  f.Flush();
  std::vector<std::string> whileOpen = Entries(tmp.Path());
  f.Close();
  EXPECT_EQ(Entries(tmp.Path()), std::vector<std::string>{"out.xnml"});
  EXPECT_EQ(ReadFileBytes(tmp / "out.xnml"), "new bytes");
  return whileOpen;
}

TEST(TemporaryFile, HasNoNameUntilComplete) {
  for (bool replacing : {false, true}) {
    SCOPED_TRACE(replacing ? "replacing" : "new file");
    TempDir tmp;
    if (replacing) tmp.Touch("out.xnml", "old");
    EXPECT_EQ(WriteWatchingTheDirectory(tmp),
              replacing ? std::vector<std::string>{"out.xnml"} : std::vector<std::string>{});
  }
}

// The errors by which the system says it cannot make an unnamed file there
// (a kernel without O_TMPFILE opens the directory itself: EISDIR).
TEST(TemporaryFile, WithoutUnnamedFilesAHiddenNamedOneIsUsed) {
  for (int err : {EOPNOTSUPP, EISDIR, EINVAL}) {
    SCOPED_TRACE(std::strerror(err));
    TempDir tmp;
    FileFaults::Arm(FileWriteStep::Create, err);
    const std::vector<std::string> whileOpen = WriteWatchingTheDirectory(tmp);
    FileFaults::Disarm();
    ASSERT_EQ(whileOpen.size(), 1u);
    EXPECT_TRUE(IsHiddenTemporary(whileOpen[0], "out.xnml")) << whileOpen[0];
  }
}

// A long name is shortened for the hidden name without splitting a
// character, whichever byte of a character the limit falls on; the name
// carries the writer's process id, by which its own interrupt handling finds
// it.
TEST(TemporaryFile, HiddenNamesAreCutOnCharacterBoundaries) {
  for (size_t lead : {98u, 99u, 100u}) {
    SCOPED_TRACE(lead);
    TempDir tmp;
    std::string name = std::string(lead, 'a');
    for (int i = 0; i < 20; ++i) name += "\xc3\xa9\xe2\x82\xac";  // e-acute, euro sign
    name += ".xnml";
    FileFaults::Arm(FileWriteStep::Create, EOPNOTSUPP);
    File f;
    f.Open(S(tmp / name), File::WriteCreate);
    FileFaults::Disarm();
    const std::vector<std::string> whileOpen = Entries(tmp.Path());
    f.Close();
    ASSERT_EQ(whileOpen.size(), 1u);
    const std::string& hidden = whileOpen[0];
    EXPECT_TRUE(hostapp::IsValidUtf8(hidden)) << hidden;
    EXPECT_TRUE(name.starts_with(hidden.substr(1, hidden.find('.', 1 + lead) - 1)));
    EXPECT_LE(hidden.find('.', 1 + lead), 101u);
    EXPECT_NE(hidden.find("." + std::to_string(::getpid()) + "-"), std::string::npos) << hidden;
    EXPECT_EQ(Entries(tmp.Path()), std::vector<std::string>{name});
  }
}

// The unnamed file is linked through /proc: a process that sees /proc
// writes through an unnamed file, and once /proc is gone from its view (a
// mount namespace of its own, which needs root) through a hidden named one.
TEST(TemporaryFile, WithoutProcAHiddenNamedOneIsUsed) {
  TempDir tmp;
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // What the directory held while the file was open; 9 when the write
    // did not complete.
    auto write = [&](const std::string& name) -> std::vector<std::string> {
      File f;
      f.Open(S(tmp / name), File::WriteCreate);
      f.Write("new bytes", 9);
      std::vector<std::string> whileOpen = Entries(tmp.Path());
      f.Close();
      if (ReadFileBytes(tmp / name) != "new bytes") ::_exit(9);
      return whileOpen;
    };
    if (write("a.xnml") != std::vector<std::string>{}) ::_exit(1);
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::umount2("/proc", MNT_DETACH) != 0 || std::filesystem::exists("/proc/self/fd"))
      ::_exit(77);
    const std::vector<std::string> whileOpen = write("b.xnml");
    const bool named = whileOpen.size() == 2 && IsHiddenTemporary(whileOpen[0], "b.xnml");
    const bool clean = Entries(tmp.Path()) == std::vector<std::string>{"a.xnml", "b.xnml"};
    ::_exit(!named ? 2 : !clean ? 3 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot hide /proc in a mount namespace";
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "1: a named file with /proc, 2: no hidden named file without it, 3: a file left, "
         "9: a write incomplete";
}

}  // namespace
