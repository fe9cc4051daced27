/*
 * Tests how File checks names on disk and how File::EnsureNewUniqueFile reserves a fresh, empty
 * regular file. Each test builds entries in a TempDir, passes names wrapped by S, and checks the
 * outcome with std::filesystem. EnsureNewUniqueFile rewrites the caller's String to the name it
 * actually reserved. Its result reports whether the requested name was taken and whether that name
 * is reused for overwriting. File::UniqueNameScope carries suffix memory across calls, and
 * FileFaults counts probes. Errors are compared as message text through FileErrorOf.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <filesystem>
#include <set>
#include <thread>
#include <vector>

#include "core/Exception.h"
#include "file/File.h"
#include "file/FileFaults.h"
#include "tests/support/FileErrorOf.h"
#include "tests/support/ModulePath.h"
#include "tests/support/TempDir.h"

using px::File;
using px::String;
using trvx::test::FileErrorOf;
using trvx::test::S;
using trvx::test::TempDir;

namespace {

TEST(FileExistence, DistinguishesFilesFromDirectories) {
  TempDir tmp;
  std::string file = tmp.Touch("f.fit", "x");
  std::string dir = tmp.MakeDir("sub");
  // Exists is false for a directory and DirectoryExists is false for a regular file, so for these
  // entries the two never both hold.
  EXPECT_TRUE(File::Exists(S(file)));
  EXPECT_FALSE(File::Exists(S(dir)));
  EXPECT_TRUE(File::DirectoryExists(S(dir)));
  EXPECT_TRUE(File::DirectoryExists(S(dir + "/")));
  EXPECT_FALSE(File::DirectoryExists(S(file)));
  EXPECT_FALSE(File::Exists(S(tmp / "missing")));
  EXPECT_FALSE(File::DirectoryExists(S(tmp / "missing")));
  // Blanks and tabs around a name are trimmed before the check, so the padded path still finds the
  // file.
  EXPECT_TRUE(File::Exists(S("  " + file + "\t")));
  EXPECT_TRUE(File::DirectoryExists(S("/")));
}

TEST(FileExistence, RelativeNamesResolveAgainstTheWorkingDirectory) {
  TempDir tmp;
  tmp.Touch("d/f.fit");
  // The ScopedChdir lasts for the rest of the test, so the relative names below resolve under tmp.
  // "d/../d/./f.fit" shows that dot and dot-dot segments resolve too.
  trvx::test::ScopedChdir cd(tmp.Path());
  EXPECT_TRUE(File::Exists(S("d/f.fit")));
  EXPECT_TRUE(File::Exists(S("d/../d/./f.fit")));
  EXPECT_TRUE(File::DirectoryExists(S("d")));
}

TEST(FileExistence, BlankNamesThrow) {
  // A name that is empty after trimming throws File::Error instead of returning false. The message
  // says "file" or "directory" according to the function called.
  EXPECT_EQ(FileErrorOf([] { File::Exists(S("   ")); }), "Invalid or empty file name");
  EXPECT_EQ(FileErrorOf([] { File::Exists(S("")); }), "Invalid or empty file name");
  EXPECT_EQ(FileErrorOf([] { File::DirectoryExists(S(" \t")); }), "Invalid or empty directory name");
}

TEST(UniqueFile, FreeNameIsCreatedEmpty) {
  TempDir tmp;
  String path = S("  " + (tmp / "f.xnml") + " ");
  // With false for overwrite, a free name is simply created. exists is false because nothing held
  // the name.
  File::UniqueFileResult r = File::EnsureNewUniqueFile(path, false);
  EXPECT_EQ(path.ToStdUTF8(), tmp / "f.xnml");  // trimmed in place
  EXPECT_FALSE(r.exists);
  EXPECT_FALSE(r.overwrite);
  ASSERT_TRUE(std::filesystem::is_regular_file(tmp / "f.xnml"));
  EXPECT_EQ(std::filesystem::file_size(tmp / "f.xnml"), 0u);
}

// The suffix "_N" goes before the last extension, so "a.b.xnml" becomes "a.b_1.xnml" and "f"
// becomes "f_1". The first free N is taken, not one past the highest: with f_2.xnml present,
// f_1.xnml is chosen. A directory under a name counts as taken.
TEST(UniqueFile, TakenNamesGetTheFirstFreeSuffix) {
  const struct {
    const char* name;
    std::vector<std::string> files;
    std::vector<std::string> dirs;
    const char* expected;
  } cases[] = {
      {"f.xnml", {"f.xnml"}, {}, "f_1.xnml"},
      {"f.xnml", {"f.xnml", "f_1.xnml"}, {}, "f_2.xnml"},
      {"f.xnml", {"f.xnml", "f_2.xnml"}, {}, "f_1.xnml"},
      {"f.xnml", {}, {"f.xnml"}, "f_1.xnml"},
      {"f.xnml", {"f.xnml"}, {"f_1.xnml"}, "f_2.xnml"},
      {"f", {"f"}, {}, "f_1"},
      {"a.b.xnml", {"a.b.xnml"}, {}, "a.b_1.xnml"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    TempDir tmp;
    for (const auto& f : c.files) tmp.Touch(f, "old");
    for (const auto& d : c.dirs) tmp.MakeDir(d);
    String path = S(tmp / c.name);
    File::UniqueFileResult r = File::EnsureNewUniqueFile(path, false);
    EXPECT_EQ(path.ToStdUTF8(), tmp / c.expected);
    // exists is true in every case because the requested name was always occupied.
    EXPECT_TRUE(r.exists);
    EXPECT_FALSE(r.overwrite);
    ASSERT_TRUE(std::filesystem::is_regular_file(tmp / c.expected));
    EXPECT_EQ(std::filesystem::file_size(tmp / c.expected), 0u);
    // The taken name is left alone.
    if (!c.files.empty() && c.files[0] == c.name) {
      // Only a taken name that was a file can be read back; its content must still be "old".
      EXPECT_EQ(trvx::test::ReadFileBytes(tmp / c.name), "old");
    }
  }
}

TEST(UniqueFile, OverwriteKeepsTheNameAndTheFile) {
  TempDir tmp;
  tmp.Touch("f.xnml", "old");
  String path = S(tmp / "f.xnml");
  // With overwrite true and a regular file at the name, the path is kept and overwrite is true.
  // The file is not truncated by the reservation itself, and no suffixed file is made.
  File::UniqueFileResult r = File::EnsureNewUniqueFile(path, true);
  EXPECT_EQ(path.ToStdUTF8(), tmp / "f.xnml");
  EXPECT_TRUE(r.exists);
  EXPECT_TRUE(r.overwrite);
  EXPECT_EQ(trvx::test::ReadFileBytes(tmp / "f.xnml"), "old");
  EXPECT_FALSE(std::filesystem::exists(tmp / "f_1.xnml"));
}

TEST(UniqueFile, Errors) {
  TempDir tmp;
  String blank = S("  ");
  EXPECT_EQ(FileErrorOf([&] { File::EnsureNewUniqueFile(blank, false); }), "Invalid or empty file name");
  String uncreatable = S(tmp / "missing/f.xnml");
  std::string msg = FileErrorOf([&] { File::EnsureNewUniqueFile(uncreatable, false); });
  // A file that cannot be created reports the system's text for the errno followed by the path.
  EXPECT_EQ(msg, "Unable to create file: " + std::string(std::strerror(ENOENT)) + ": " + (tmp / "missing/f.xnml"));
}

// Four threads make ten reservations each on one name, which must give 40 distinct names. Since
// the first free suffix is used, the set should run from same.xnml up to same_39.xnml (4 × 10 −
// 1).
TEST(UniqueFile, ConcurrentCallersNeverShareAName) {
  TempDir tmp;
  constexpr int threads = 4, perThread = 10;
  std::vector<std::vector<std::string>> names(threads);
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      for (int i = 0; i < perThread; ++i) {
        String path = S(tmp / "same.xnml");
        File::EnsureNewUniqueFile(path, false);
        names[t].push_back(path.ToStdUTF8());
      }
    });
  for (auto& th : pool) th.join();
  std::set<std::string> all;
  for (auto& v : names) all.insert(v.begin(), v.end());
  EXPECT_EQ(all.size(), size_t(threads * perThread));
  EXPECT_TRUE(all.count(tmp / "same.xnml"));
  EXPECT_TRUE(all.count(tmp / ("same_" + std::to_string(threads * perThread - 1) + ".xnml")));
}

// Makes `name` a FIFO, a socket, a dangling symbolic link, a link to a
// directory, or a link to a FIFO.
void MakeSpecialEntry(const TempDir& tmp, const std::string& kind, const std::string& name) {
  // Each kind leaves a non-regular entry at p; "link to fifo" also creates "pipe". An unknown kind
  // creates nothing.
  std::string p = tmp / name;
  if (kind == "fifo") {
    ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
  } else if (kind == "socket") {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path is a fixed array, so the path and its terminator must fit before strcpy.
    ASSERT_LT(p.size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, p.c_str());
    // bind creates the socket entry on disk; closing the descriptor leaves that entry in place.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
  } else if (kind == "dangling link") {
    // The target lies under a missing "nowhere" directory. The test later checks that the link was
    // never followed to create it.
    std::filesystem::create_symlink(tmp / "nowhere/target.xnml", p);
  } else if (kind == "link to directory") {
    std::filesystem::create_symlink(tmp.MakeDir("somedir"), p);
  } else if (kind == "link to fifo") {
    ASSERT_EQ(::mkfifo((tmp / "pipe").c_str(), 0644), 0);
    std::filesystem::create_symlink(tmp / "pipe", p);
  }
}

// Within a naming scope, a name taken many times costs one probe per
// reservation: the next suffix after the last one taken. A fault armed on the
// third probe shows how many a reservation makes.
TEST(UniqueFile, AScopeContinuesFromTheLastSuffixTaken) {
  TempDir tmp;
  File::UniqueNameScope scope;
  for (int i = 0; i < 10; ++i) {
    String path = S(tmp / "f.xnml");
    File::EnsureNewUniqueFile(path, false);
  }
  // Ten reservations in the scope give f.xnml and then f_1.xnml through f_9.xnml.
  ASSERT_TRUE(std::filesystem::exists(tmp / "f_9.xnml"));
  String path = S(tmp / "f.xnml");
  px::FileFaults::Arm(px::FileWriteStep::Reserve, EIO, 2);
  // Success here means fewer than three probes were made. Without the scope's memory the search
  // would walk f_1 to f_9 first and reach the armed fault.
  File::EnsureNewUniqueFile(path, false);  // probes f.xnml, then f_10.xnml
  // The fault stays armed until Disarm, so it is cleared straight after the one call it is meant
  // for.
  px::FileFaults::Disarm();
  EXPECT_EQ(path.ToStdUTF8(), tmp / "f_10.xnml");
}

TEST(UniqueFile, ScopeMemoryNeverReusesAndEndsWithTheScope) {
  TempDir tmp;
  auto reserve = [&](const char* name) {
    String path = S(tmp / name);
    File::EnsureNewUniqueFile(path, false);
    return path.ToStdUTF8();
  };
  tmp.Touch("f.xnml");
  {
    File::UniqueNameScope outer;
    // f.xnml already exists, so the first reservation is f_1.xnml.
    EXPECT_EQ(reserve("f.xnml"), tmp / "f_1.xnml");
    {
      File::UniqueNameScope inner;  // nested: the memory goes on
      EXPECT_EQ(reserve("f.xnml"), tmp / "f_2.xnml");
    }
    std::filesystem::remove(tmp / "f_1.xnml");
    tmp.Touch("f_3.xnml");  // taken meanwhile by someone else
    // The scope continues after f_2 rather than rescanning. The freed f_1 is skipped, and f_3 is
    // found taken, so f_4 follows.
    EXPECT_EQ(reserve("f.xnml"), tmp / "f_4.xnml");
    // Memory is kept per name: a free "g" is taken as is, and then "g_1".
    EXPECT_EQ(reserve("g"), tmp / "g");  // other names are not affected
    EXPECT_EQ(reserve("g"), tmp / "g_1");
  }
  // Outside any scope the first free suffix is taken again.
  EXPECT_EQ(reserve("f.xnml"), tmp / "f_1.xnml");
}

// Nothing but a regular file is ever taken over: every other entry counts as
// taken, with or without overwriting, and is left as it was.
TEST(UniqueFile, SpecialEntriesCountAsTaken) {
  // Every special kind is tried both with and without overwrite.
  for (const char* kind :
       {"fifo", "socket", "dangling link", "link to directory", "link to fifo"}) {
    for (bool overwrite : {false, true}) {
      SCOPED_TRACE(std::string(kind) + (overwrite ? ", overwrite" : ""));
      TempDir tmp;
      MakeSpecialEntry(tmp, kind, "f.xnml");
      auto before = std::filesystem::symlink_status(tmp / "f.xnml").type();
      String path = S(tmp / "f.xnml");
      File::UniqueFileResult r = File::EnsureNewUniqueFile(path, overwrite);
      EXPECT_EQ(path.ToStdUTF8(), tmp / "f_1.xnml");
      EXPECT_TRUE(r.exists);
      // overwrite comes back false even when requested, because only a regular file is reused.
      EXPECT_FALSE(r.overwrite);
      EXPECT_TRUE(std::filesystem::is_regular_file(tmp / "f_1.xnml"));
      // symlink_status does not follow links, so a link is compared as a link and must be
      // unchanged.
      EXPECT_EQ(std::filesystem::symlink_status(tmp / "f.xnml").type(), before);
      EXPECT_FALSE(std::filesystem::exists(tmp / "nowhere"));
    }
  }
}

// With overwriting, a link to a regular file is kept: the file it names will
// be replaced, the link stays.
TEST(UniqueFile, OverwriteKeepsALinkToARegularFile) {
  TempDir tmp;
  tmp.Touch("real.xnml", "old");
  std::filesystem::create_symlink(tmp / "real.xnml", tmp / "f.xnml");
  String path = S(tmp / "f.xnml");
  // The link resolves to a regular file, so with overwrite the name is kept and the link itself is
  // not replaced.
  File::UniqueFileResult r = File::EnsureNewUniqueFile(path, true);
  EXPECT_EQ(path.ToStdUTF8(), tmp / "f.xnml");
  EXPECT_TRUE(r.overwrite);
  EXPECT_TRUE(std::filesystem::is_symlink(tmp / "f.xnml"));
  EXPECT_EQ(trvx::test::ReadFileBytes(tmp / "real.xnml"), "old");
}

// The name is tested where it is created: through the system's resolution of
// the path, so "lnk/.." is the parent of the link's target, not the link's
// own directory.
TEST(UniqueFile, TestsAndCreatesTheSamePath) {
  // lnk points to real/sub, so the system resolves "lnk/../f.xnml" to real/f.xnml, which holds
  // "precious". The name is therefore taken, and a different path is returned.
  TempDir tmp;
  tmp.MakeDir("real/sub");
  tmp.Touch("real/f.xnml", "precious");
  std::filesystem::create_symlink(tmp / "real/sub", tmp / "lnk");
  for (const char* given : {"lnk/../f.xnml", "./lnk/../f.xnml"}) {
    SCOPED_TRACE(given);
    trvx::test::ScopedChdir cd(tmp.Path());
    String path = S(given);
    File::EnsureNewUniqueFile(path, false);
    EXPECT_EQ(trvx::test::ReadFileBytes(tmp / "real/f.xnml"), "precious");
    EXPECT_NE(path.ToStdUTF8(), given);
    EXPECT_TRUE(std::filesystem::is_regular_file(path.ToStdUTF8()));
    EXPECT_EQ(std::filesystem::file_size(path.ToStdUTF8()), 0u);
    // Removing the created file lets the next spelling start from the same state.
    std::filesystem::remove(path.ToStdUTF8());
  }
  // Nothing was created in the link's own directory either.
  EXPECT_FALSE(std::filesystem::exists(tmp / "f.xnml"));
  // A lexical reading of "lnk/.." would have meant tmp/f.xnml; neither that name nor a suffixed
  // form of it may appear.
  EXPECT_FALSE(std::filesystem::exists(tmp / "f_1.xnml"));
}

// Several processes reserving the same name at once each get their own file.
TEST(UniqueFile, ProcessesNeverShareAName) {
  // Six children reserve 40 names each. Each child logs its names, or "error:" lines, to its own
  // names file, and the parent then checks all 240 names for duplicates.
  TempDir tmp;
  constexpr int processes = 6, perProcess = 40;
  std::vector<pid_t> children;
  for (int p = 0; p < processes; ++p) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // Child: one line per reserved name, then a plain exit.
      std::ofstream out(tmp / ("names" + std::to_string(p)));
      for (int i = 0; i < perProcess; ++i) {
        try {
          String path = S(tmp / "same.xnml");
          File::EnsureNewUniqueFile(path, false);
          out << path.ToStdUTF8() << "\n";
        } catch (const px::Exception& e) {
          out << "error: " << e.Message().ToStdUTF8() << "\n";
        }
      }
      // _exit runs no destructors, so the stream must be closed here for its lines to reach the
      // file. Skipping normal exit also keeps the child from removing tmp or going on to run
      // further tests.
      out.close();
      ::_exit(0);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::set<std::string> all;
  for (int p = 0; p < processes; ++p) {
    std::ifstream in(tmp / ("names" + std::to_string(p)));
    for (std::string line; std::getline(in, line);) {
      EXPECT_EQ(line.find("error"), std::string::npos) << line;
      // insert returns false in second for a name already seen, which means two reservations
      // shared it.
      EXPECT_TRUE(all.insert(line).second) << "reported twice: " << line;
    }
  }
  EXPECT_EQ(all.size(), size_t(processes * perProcess));
  size_t files = 0;
  // The log files start with "names", so only reserved files are counted. Exactly 240 means every
  // reported name has a file and there are no extras.
  for (auto& e : std::filesystem::directory_iterator(tmp.Path()))
    if (e.path().filename().string().starts_with("same")) ++files;
  EXPECT_EQ(files, size_t(processes * perProcess));
}

}  // namespace
