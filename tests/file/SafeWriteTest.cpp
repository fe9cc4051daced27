// Writing whole files without losing any: a file being replaced stays intact
// until its replacement is complete, whatever stops the write (a full disk, a
// signal, an exception), and nothing half-written is left behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Exception.h"
#include "file/File.h"
#include "tests/support/FileErrorOf.h"
#include "tests/support/ModulePath.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempDir.h"

using px::File;
using px::IsoString;
using trvx::test::Entries;
using trvx::test::FileErrorOf;
using trvx::test::ReadFileBytes;
using trvx::test::S;
using trvx::test::TempDir;

namespace {

TEST(SafeWrite, FullDiskKeepsTheOldFileAndLeavesNothingBehind) {
  trvx::test::SmallDisk disk("64k");
  if (!disk.Mounted()) GTEST_SKIP() << disk.Reason();
  std::string old = std::string(8000, 'o');
  std::string target = disk / "out.xnml";
  {
    std::ofstream(target, std::ios::binary) << old;
  }
  disk.FillLeaving(16 * 1024);
  IsoString big(std::string(200 * 1024, 'n'));
  std::string msg = FileErrorOf([&] { File::WriteTextFile(S(target), big); });
  EXPECT_NE(msg.find(std::strerror(ENOSPC)), std::string::npos) << msg;
  EXPECT_TRUE(msg.ends_with(": " + target)) << msg;
  EXPECT_TRUE(ReadFileBytes(target) == old) << "size now " << ReadFileBytes(target).size();
  EXPECT_EQ(Entries(disk.Path()), (std::vector<std::string>{"filler", "out.xnml"}));

  // A new file that does not fit leaves no file at all.
  msg = FileErrorOf([&] { File::WriteTextFile(S(disk / "new.xnml"), big); });
  EXPECT_NE(msg.find(std::strerror(ENOSPC)), std::string::npos) << msg;
  EXPECT_EQ(Entries(disk.Path()), (std::vector<std::string>{"filler", "out.xnml"}));
}

// A File abandoned while open (an exception between Open and Close) leaves
// the file it was to replace as it was.
TEST(SafeWrite, AbandonedWriteKeepsTheOldFile) {
  TempDir tmp;
  std::string target = tmp.Touch("out.xnml", "old content");
  {
    File f;
    f.Open(S(target), File::WriteCreate);
    f.Write("new", 3);
    f.Flush();
    EXPECT_EQ(ReadFileBytes(target), "old content");
  }
  EXPECT_EQ(ReadFileBytes(target), "old content");
  EXPECT_EQ(Entries(tmp.Path()), std::vector<std::string>{"out.xnml"});
  // Closing completes the replacement.
  File f;
  f.Open(S(target), File::WriteCreate);
  f.Write("new", 3);
  f.Close();
  EXPECT_EQ(ReadFileBytes(target), "new");
  EXPECT_EQ(Entries(tmp.Path()), std::vector<std::string>{"out.xnml"});
}

// A replacement larger than the steps in which its writeback starts early,
// written in pieces that do not fall on those steps: every byte arrives in
// order, and the old file stays as it was until Close().
TEST(SafeWrite, LargeReplacementArrivesWhole) {
  TempDir tmp;
  std::string target = tmp.Touch("out.xnml", "old content");
  std::string bytes(size_t(27) << 20, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 2654435761u) >> 13);
  File f;
  f.Open(S(target), File::WriteCreate);
  for (size_t at = 0, piece = 1; at < bytes.size(); at += piece, piece = piece * 3 + 4099)
    f.Write(bytes.data() + at, int64_t(std::min(piece, bytes.size() - at)));
  EXPECT_EQ(ReadFileBytes(target), "old content");
  f.Close();
  EXPECT_TRUE(ReadFileBytes(target) == bytes);
  EXPECT_EQ(Entries(tmp.Path()), std::vector<std::string>{"out.xnml"});
}

// Stops a child process with `sig` in the middle of its write of `target`:
// opened, half written and flushed, not closed. Checks that the signal ended
// it.
void StopMidWrite(const std::string& target, int sig) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(ready[0]);
    File f;
    f.Open(S(target), File::WriteCreate);
    std::string half(50000, 'n');
    f.Write(half.data(), int64_t(half.size()));
    f.Flush();
    (void)!::write(ready[1], "w", 1);
    for (;;) ::pause();  // stopped here by the signal
  }
  ::close(ready[1]);
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(::kill(pid, sig), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
}

// A process stopped by a signal in the middle of its write: the file it was
// replacing is untouched.
TEST(SafeWrite, SignalDuringTheWriteKeepsTheOldFile) {
  for (int sig : {SIGINT, SIGKILL, SIGTERM}) {
    SCOPED_TRACE(strsignal(sig));
    TempDir tmp;
    std::string old(100000, 'o');
    std::string target = tmp.Touch("out.xnml", old);
    ASSERT_NO_FATAL_FAILURE(StopMidWrite(target, sig));
    EXPECT_TRUE(ReadFileBytes(target) == old) << "size now " << ReadFileBytes(target).size();
  }
}

// A process killed in the middle of its write, even by SIGKILL, which no
// cleanup can follow: the unfinished file had no name, so none is left, for a
// new file as for a replacement.
TEST(SafeWrite, KilledWriteLeavesNoTemporaryFile) {
  for (int sig : {SIGKILL, SIGINT}) {
    for (bool replacing : {false, true}) {
      SCOPED_TRACE(std::string(strsignal(sig)) + (replacing ? ", replacing" : ", new file"));
      TempDir tmp;
      std::string target = tmp / "out.xnml";
      if (replacing) tmp.Touch("out.xnml", "old");
      const std::vector<std::string> before = Entries(tmp.Path());
      ASSERT_NO_FATAL_FAILURE(StopMidWrite(target, sig));
      EXPECT_EQ(Entries(tmp.Path()), before);
      EXPECT_EQ(ReadFileBytes(target), replacing ? "old" : "");
    }
  }
}

TEST(SafeWrite, ReplacementKeepsPermissionsAndLinks) {
  TempDir tmp;
  std::string real = tmp.Touch("real.xnml", "old");
  ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
  std::filesystem::create_symlink("real.xnml", tmp / "link.xnml");
  File::WriteTextFile(S(tmp / "link.xnml"), IsoString("new"));
  EXPECT_TRUE(std::filesystem::is_symlink(tmp / "link.xnml"));
  EXPECT_EQ(ReadFileBytes(real), "new");
  struct stat st;
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(tmp.Path()), (std::vector<std::string>{"link.xnml", "real.xnml"}));

  // A new file gets the usual permissions of the process (0666 less umask).
  mode_t mask = ::umask(022);
  File::WriteTextFile(S(tmp / "fresh.xnml"), IsoString("x"));
  ::umask(mask);
  ASSERT_EQ(::stat((tmp / "fresh.xnml").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// What cannot be replaced fails as writing in place did, without harm.
TEST(SafeWrite, EntriesThatAreNotRegularFiles) {
  TempDir tmp;
  std::string dir = tmp.MakeDir("d.xnml");
  EXPECT_EQ(FileErrorOf([&] { File::WriteTextFile(S(dir), IsoString("x")); }),
            "Unable to create file: " + std::string(std::strerror(EISDIR)) + ": " + dir);
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  // Devices are written in place: /dev/null takes the bytes and stays a device.
  if (std::filesystem::exists("/dev/null")) {
    File::WriteTextFile(S("/dev/null"), IsoString("x"));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  }
}

// A file the user may not write is not replaced, even where the directory
// would allow it. Root may write anything, so the write is made by an
// unprivileged child process.
TEST(SafeWrite, ReadOnlyFileIsNotReplaced) {
  TempDir tmp;
  std::string target = tmp.Touch("ro.xnml", "keep");
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  const bool root = ::geteuid() == 0;
  const uid_t user = root ? 65534 : ::geteuid();
  if (root) {
    ASSERT_EQ(::chown(tmp.Path().c_str(), user, user), 0);
    ASSERT_EQ(::chown(target.c_str(), user, user), 0);
  }
  const std::string expected =
      "Unable to create file: " + std::string(std::strerror(EACCES)) + ": " + target;
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (root && (::setgid(user) != 0 || ::setuid(user) != 0)) ::_exit(2);
    try {
      File::WriteTextFile(S(target), IsoString("x"));
    } catch (const File::Error& e) {
      ::_exit(e.Message().ToStdUTF8() == expected ? 0 : 3);
    }
    ::_exit(4);  // replaced
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: cannot drop privileges, 3: other message, 4: replaced";
  EXPECT_EQ(ReadFileBytes(target), "keep");
}

}  // namespace
