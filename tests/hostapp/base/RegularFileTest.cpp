#include "hostapp/base/RegularFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "tests/support/TempDir.h"

namespace hostapp {
namespace {

using Kind = RegularFileError::Kind;

// Whatever is named, the read never waits: a FIFO without a writer and an
// endless device are refused at once, a directory says so, a missing file
// gives the system's reason, and the bound counts every byte.
TEST(RegularFile, ReadsRegularFilesWithinTheBoundOnly) {
  trvx::test::TempDir tmp;
  const std::string file = tmp.Touch("a.json", "0123456789");
  const std::string fifo = tmp / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_EQ(ReadRegularFile(file, 10), "0123456789");
  EXPECT_EQ(ReadRegularFile(tmp.Touch("empty"), 0), "");
  const struct {
    std::string path;
    uint64_t limit;
    Kind kind;
    std::string cause;
  } cases[] = {
      {file, 9, Kind::TooLarge, "10 bytes"},
      {tmp.MakeDir("dir"), 100, Kind::Directory, std::strerror(EISDIR)},
      {fifo, 100, Kind::NotRegular, "not a regular file"},
      {"/dev/zero", 100, Kind::NotRegular, "not a regular file"},
      {tmp / "missing", 100, Kind::Open, std::strerror(ENOENT)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      ReadRegularFile(c.path, c.limit);
      ADD_FAILURE() << "read";
    } catch (const RegularFileError& e) {
      EXPECT_EQ(int(e.kind), int(c.kind));
      EXPECT_EQ(std::string(e.what()), c.cause);
    }
  }
}

TEST(RegularFile, TheHeadIsAtMostTheCountOfARegularFile) {
  trvx::test::TempDir tmp;
  const std::string file = tmp.Touch("x.xisf", "XISF0100 and more");
  EXPECT_EQ(ReadFileHead(file, 8), "XISF0100");
  EXPECT_EQ(ReadFileHead(file, 100), "XISF0100 and more");
  const std::string fifo = tmp / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  EXPECT_EQ(ReadFileHead(fifo, 8), "");
  EXPECT_EQ(ReadFileHead(tmp / "missing", 8), "");
  EXPECT_EQ(ReadFileHead(tmp.MakeDir("d"), 8), "");
}

}  // namespace
}  // namespace hostapp
