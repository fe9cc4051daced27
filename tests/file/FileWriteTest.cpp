/*
 * Tests File::Error formatting and File's writing paths: whole-file writes with WriteTextFile and
 * the File object's Open, Write, Flush and Close. Failures are compared as message text through
 * FileErrorOf, using the system's strerror text and the path.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/Exception.h"
#include "file/File.h"
#include "tests/support/FileErrorOf.h"
#include "tests/support/ModulePath.h"
#include "tests/support/TempDir.h"

using px::File;
using px::IsoString;
using px::String;
using trvx::test::FileErrorOf;
using trvx::test::S;
using trvx::test::TempDir;

namespace {

TEST(FileError, ReportsMessageAndPath) {
  // Message joins text and path with ": ". An empty path leaves the text alone, and FormatInfo
  // puts the class name in front.
  File::Error withPath(S("Unable to close file"), S("/d/f.xnml"));
  EXPECT_EQ(withPath.Message().ToStdUTF8(), "Unable to close file: /d/f.xnml");
  EXPECT_EQ(withPath.ExceptionClass().ToStdUTF8(), "File I/O Error");
  EXPECT_EQ(withPath.FormatInfo().ToStdUTF8(), "File I/O Error: Unable to close file: /d/f.xnml");
  File::Error noPath(S("Invalid or empty file name"), String());
  EXPECT_EQ(noPath.Message().ToStdUTF8(), "Invalid or empty file name");
  // Catchable as the class library's Error.
  try {
    throw File::Error(S("x"), S("/p"));
  } catch (const px::Error& e) {
    EXPECT_EQ(e.Message().ToStdUTF8(), "x: /p");
  }
}

TEST(WriteTextFile, ReplacesTheWholeContent) {
  TempDir tmp;
  std::string p = tmp.Touch("out.xnml", "a much longer previous content");
  // The whole longer old content is replaced, not just a prefix. A byte above 0x7F passes through
  // unchanged.
  File::WriteTextFile(S(p), IsoString("<xml/>\n\xAC"));
  EXPECT_EQ(trvx::test::ReadFileBytes(p), "<xml/>\n\xAC");
  // An empty IsoString leaves the file existing with zero length.
  File::WriteTextFile(S(p), IsoString());
  EXPECT_TRUE(std::filesystem::exists(p));
  EXPECT_EQ(std::filesystem::file_size(p), 0u);
}

TEST(WriteTextFile, NonLatinPathsReachTheSystemAsUTF8) {
  TempDir tmp;
  // The name holds multibyte UTF-8; reading it back through the same bytes shows the path reached
  // the system unchanged.
  std::string p = tmp / "\xE6\x98\x9F \xC3\xA9.xnml";
  File::WriteTextFile(S(p), IsoString("x"));
  EXPECT_EQ(trvx::test::ReadFileBytes(p), "x");
}

TEST(WriteTextFile, MissingDirectoryFailsWithTheSystemText) {
  TempDir tmp;
  std::string p = tmp / "nodir/out.xnml";
  EXPECT_EQ(FileErrorOf([&] { File::WriteTextFile(S(p), IsoString("x")); }),
            "Unable to create file: " + std::string(std::strerror(ENOENT)) + ": " + p);
}

TEST(FileObject, StateErrors) {
  // On a File that was never opened, Write and Flush throw, while Close does nothing.
  File f;
  EXPECT_EQ(FileErrorOf([&] { f.Write("x", 1); }), "File::Write(): File must be open.");
  EXPECT_EQ(FileErrorOf([&] { f.Flush(); }), "File::Flush(): File must be open.");
  EXPECT_NO_THROW(f.Close());
  EXPECT_EQ(FileErrorOf([&] { f.Open(String(), File::WriteCreate); }), "Invalid or empty file name");

  TempDir tmp;
  std::string p = tmp.Touch("in.fit", "abc");
  // Read mode refuses Write and Flush with the path in the message and leaves the content intact.
  f.Open(S(p), File::ModeRead);
  EXPECT_TRUE(f.IsOpen());
  EXPECT_EQ(FileErrorOf([&] { f.Write("x", 1); }), "File::Write(): File is open in read-only mode: " + p);
  EXPECT_EQ(FileErrorOf([&] { f.Flush(); }), "File::Flush(): File is open in read-only mode: " + p);
  f.Close();
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(trvx::test::ReadFileBytes(p), "abc");

  EXPECT_EQ(FileErrorOf([&] { f.Open(S(tmp / "missing.fit"), File::ModeRead); }),
            "Unable to open file: " + std::string(std::strerror(ENOENT)) + ": " + (tmp / "missing.fit"));
}

TEST(FileObject, RecordsTheFullPathAndWritesInOrder) {
  TempDir tmp;
  trvx::test::ScopedChdir cd(tmp.Path());
  tmp.MakeDir("sub");
  File f;
  // FilePath records the resolved absolute path: "./sub/../out.bin" run from tmp becomes
  // tmp/out.bin.
  f.Open(S("./sub/../out.bin"), File::WriteCreate);
  EXPECT_EQ(f.FilePath().ToStdUTF8(), tmp / "out.bin");
  f.Write("ab", 2);
  // Zero and negative lengths write nothing, so only "ab" and "cd" arrive, in order.
  f.Write("ignored", 0);
  f.Write("ignored", -5);
  f.Write("cd", 2);
  f.Flush();
  f.Close();
  EXPECT_EQ(trvx::test::ReadFileBytes(tmp / "out.bin"), "abcd");
}

TEST(FileObject, ReopeningClosesThePreviousStream) {
  TempDir tmp;
  File f;
  f.Open(S(tmp / "a"), File::WriteCreate);
  f.Write("1", 1);
  // Opening an open File ends the previous stream first, so "a" keeps its byte.
  f.Open(S(tmp / "b"), File::WriteCreate);  // flushes and closes "a"
  f.Write("2", 1);
  f.Close();
  EXPECT_EQ(trvx::test::ReadFileBytes(tmp / "a"), "1");
  EXPECT_EQ(trvx::test::ReadFileBytes(tmp / "b"), "2");
}

TEST(FileObject, SystemWriteFailuresCarryTheSystemText) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "/dev/full not available";
  File f;
  // /dev/full accepts the open, but every write to it fails with ENOSPC. Since Write only buffers,
  // the error shows up at Flush.
  f.Open(S("/dev/full"), File::WriteCreate);
  f.Write("x", 1);  // buffered; the device refuses it on flush
  EXPECT_EQ(FileErrorOf([&] { f.Flush(); }), "File flush failed: " + std::string(std::strerror(ENOSPC)) + ": /dev/full");
}

}  // namespace
