/*
 * Exercises HostConsole, a process-wide singleton reached through Instance(), which passes each
 * UTF-16 write through an optional gate and on to an observer, a recorder, a raw log file, and the
 * terminal and error sinks. The raw log keeps the text as sent, markup and escapes included,
 * encoded as UTF-8, while the terminal gets the rendered form. The singleton outlives each test,
 * so the fixture closes the log, turns colour off and deletes the file afterwards, and tests that
 * swap a sink, gate or observer put the previous one back. A testing::RecordedConsole in scope
 * supplies what was shown and the writes received.
 */
#include "hostapp/console/HostConsole.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "tests/support/hostapp/HostServicesFixture.h"

namespace hostapp {
namespace {

// Reads in binary mode so the comparisons below see the bytes exactly, with no newline
// translation.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HostConsoleTest : public ::testing::Test {
 protected:
  // Runs even after a failed assertion, so a log left open or colour left on cannot reach the next
  // test through the singleton.
  void TearDown() override {
    HostConsole::Instance().CloseRawLog();
    HostConsole::Instance().SetKeepColor(false);
    std::remove(logPath_.c_str());
  }
  // The process id in the name keeps test processes running at the same time from sharing one
  // file.
  std::string logPath_ = ::testing::TempDir() + "trvx_console_raw_" + std::to_string(::getpid()) + ".log";
};

// Each newline flag adds "\n" to the log after the text as sent. The terminal shows the rendered
// text with the colour stripped, because colour is off. "*** Error: x" has no newline, so the
// emoji joins its line. After CloseRawLog, writes still reach the terminal but no longer the log.
TEST_F(HostConsoleTest, RawLogHoldsTheExactTextSentWhileTheTerminalRendersIt) {
  testing::RecordedConsole recorded;
  HostConsole& console = HostConsole::Instance();
  console.SetKeepColor(false);
  console.OpenRawLog(logPath_);
  console.Write(u"Creating xnml for /d/xnml_\u00e4.xisf", true);
  console.Write(u"<end><cbr>Writing output file: <raw>/d/\u00e4.xnml</raw>", true);
  console.Write(u"\x1b[31m*** Error: x\x1b[39m", false);
  console.Write(u"\U0001F600", true);
  console.CloseRawLog();
  console.Write(u"after close", true);

  EXPECT_EQ(ReadFile(logPath_),
            "Creating xnml for /d/xnml_\xc3\xa4.xisf\n"
            "<end><cbr>Writing output file: <raw>/d/\xc3\xa4.xnml</raw>\n"
            "\x1b[31m*** Error: x\x1b[39m"
            "\xf0\x9f\x98\x80\n");
  EXPECT_EQ(recorded.Shown(),
            "Creating xnml for /d/xnml_\xc3\xa4.xisf\n"
            "Writing output file: /d/\xc3\xa4.xnml\n"
            "*** Error: x\xf0\x9f\x98\x80\n"
            "after close\n");
}

// Show calls are counted only while recording: the Show before StartRecording is forgotten, and
// the two after it give the count of 2. Write's third argument appears as the third field of the
// recorded ConsoleWrite.
TEST_F(HostConsoleTest, RecordsWritesAndShowsWhileRecording) {
  HostConsole& console = HostConsole::Instance();
  testing::RecordedConsole recorded;
  console.StopRecording();
  console.Write(u"before", true);
  console.Show();
  console.StartRecording();  // forgets what came before
  console.Show();
  console.Write(u"a", false);
  console.Write(u"b", true, true);
  console.Show();
  std::vector<ConsoleWrite> expected = {{u"a", false, false}, {u"b", true, true}};
  EXPECT_EQ(recorded.Writes(), expected);
  EXPECT_EQ(console.RecordedShowCount(), 2);
}

TEST_F(HostConsoleTest, ANullSinkKeepsTheTerminalQuietButStillRecords) {
  testing::RecordedConsole recorded;
  HostConsole& console = HostConsole::Instance();
  // SetTerminalSink returns the sink it replaces so that it can be restored. With a null sink
  // nothing reaches the terminal, yet the recorder still gets the write.
  auto previous = console.SetTerminalSink(nullptr);
  console.Write(u"quiet", true);
  console.SetTerminalSink(previous);
  EXPECT_EQ(recorded.Shown(), "");
  ASSERT_EQ(recorded.Writes().size(), 1u);
  EXPECT_EQ(recorded.Writes()[0].text, u"quiet");
}

// The gate decides before anything sees a write: a refused write fails, a
// swallowed one succeeds unseen; host notes reach the terminal only.
TEST_F(HostConsoleTest, TheGateRefusesOrSwallowsAndNotesStayOutOfTheLog) {
  testing::RecordedConsole recorded;
  HostConsole& console = HostConsole::Instance();
  console.OpenRawLog(logPath_);
  std::vector<std::u16string> observed;
  auto previousObserver = console.SetWriteObserver(
      [&observed](std::u16string_view text, bool, bool) { observed.emplace_back(text); });
  // Trace: "kept" is accepted and seen by everything. "refuse" makes Write return false and
  // nothing sees it. "swallow" returns true but reaches neither the observer, the recorder, the
  // log nor the terminal. The Note reaches only the terminal.
  auto previousGate = console.SetWriteGate([](std::u16string_view text, bool) {
    if (text == u"refuse") return HostConsole::Verdict::Refuse;
    if (text == u"swallow") return HostConsole::Verdict::Swallow;
    return HostConsole::Verdict::Accept;
  });
  EXPECT_TRUE(console.Write(u"kept", true));
  EXPECT_FALSE(console.Write(u"refuse", true));
  EXPECT_TRUE(console.Write(u"swallow", true));
  console.Note(u"a note of the host");
  console.SetWriteGate(previousGate);
  console.SetWriteObserver(previousObserver);
  EXPECT_TRUE(console.Write(u"refuse", true)) << "no gate: accepted";
  console.CloseRawLog();

  // The observer was restored before the last write, so it saw only "kept".
  EXPECT_EQ(observed, (std::vector<std::u16string>{u"kept"}));
  EXPECT_EQ(recorded.Writes(), (std::vector<ConsoleWrite>{{u"kept", true, false},
                                                          {u"refuse", true, false}}));
  EXPECT_EQ(recorded.Shown(), "kept\na note of the host\nrefuse\n");
  EXPECT_EQ(ReadFile(logPath_), "kept\nrefuse\n");
}

// The log is appended to; a write that fails is not lost in silence: closing
// says why, once.
TEST_F(HostConsoleTest, TheRawLogAppendsAndClosingReportsAFailedWrite) {
  testing::RecordedConsole recorded;
  HostConsole& console = HostConsole::Instance();
  // The temporary ofstream writes its line and closes at the end of this statement, so the file
  // already holds "earlier\n" when the log opens it.
  std::ofstream(logPath_) << "earlier\n";
  console.OpenRawLog(logPath_);
  console.Write(u"later", true);
  EXPECT_EQ(console.CloseRawLog(), "");
  EXPECT_EQ(ReadFile(logPath_), "earlier\nlater\n");

  // /dev/full opens normally, but every write to it fails with ENOSPC. The two failed writes
  // produce a single report at closing.
  console.OpenRawLog("/dev/full");
  console.Write(u"lost", true);
  console.Write(u"also lost", true);
  EXPECT_EQ(console.CloseRawLog(), std::strerror(ENOSPC));
  EXPECT_EQ(console.CloseRawLog(), "") << "nothing open, nothing to report";
}

TEST_F(HostConsoleTest, ALogThatCannotBeCreatedIsRefused) {
  // A log that cannot be opened throws, and it leaves no path behind as the open log.
  EXPECT_THROW(HostConsole::Instance().OpenRawLog("/nonexistent-dir/trvx/console.log"),
               std::runtime_error);
  EXPECT_EQ(HostConsole::Instance().RawLogPath(), "");
}

// A FIFO that no process reads would block the opening for good: it fails
// at once instead, saying why. With a reader it is a log like any other.
TEST_F(HostConsoleTest, AFifoWithoutAReaderFailsAtOnce) {
  HostConsole& console = HostConsole::Instance();
  // Makes the log path a FIFO; TearDown's remove deletes it.
  ASSERT_EQ(::mkfifo(logPath_.c_str(), 0600), 0);
  try {
    console.OpenRawLog(logPath_);
    ADD_FAILURE() << "opened a FIFO without a reader";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "cannot create console log " + logPath_ + ": a FIFO that no process reads");
  }
  // The read end is opened non-blocking, so this open does not wait for a writer. Once it exists,
  // OpenRawLog finds a reader and succeeds.
  const int reader = ::open(logPath_.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  console.OpenRawLog(logPath_);
  EXPECT_EQ(console.RawLogPath(), logPath_);
  console.Write(u"through the FIFO", true);
  char text[64] = {};
  // 17 bytes: the 16 characters of "through the FIFO" plus the newline. The zeroed buffer supplies
  // the terminator that EXPECT_STREQ needs.
  EXPECT_EQ(::read(reader, text, sizeof text), 17);
  EXPECT_STREQ(text, "through the FIFO\n");
  EXPECT_EQ(console.CloseRawLog(), "");
  ::close(reader);
}

// With an error sink, red text goes there and the rest to the terminal
// sink; without one, everything goes to the terminal sink as before.
TEST_F(HostConsoleTest, AnErrorSinkTakesTheRedLines) {
  testing::RecordedConsole recorded;
  HostConsole& console = HostConsole::Instance();
  std::string errors;
  // Passing nullptr to SetErrorSink below removes the error sink, and red text goes back to the
  // terminal sink.
  console.SetErrorSink([&](std::string_view s) { errors += s; }, false);
  console.Write(u"plain", true);
  console.Write(u"\x1b[31m**ERROR** red\x1b[39m", true);
  console.SetErrorSink(nullptr, false);
  console.Write(u"\x1b[31mred again\x1b[39m", true);
  EXPECT_EQ(recorded.Shown(), "plain\nred again\n");
  EXPECT_EQ(errors, "**ERROR** red\n");
}

// Any non-empty NO_COLOR turns colour off; an empty or unset NO_COLOR defers to whether stdout is
// a terminal. The previous value is saved and put back at the end. If NO_COLOR was unset to begin
// with, it stays unset after the unsetenv call.
TEST_F(HostConsoleTest, ColourIsWantedOnlyOnATerminalWithoutNoColor) {
  const char* saved = std::getenv("NO_COLOR");
  std::string savedValue = saved != nullptr ? saved : "";
  setenv("NO_COLOR", "1", 1);
  EXPECT_FALSE(HostConsole::ColorWanted());
  setenv("NO_COLOR", "", 1);  // empty counts as unset
  EXPECT_EQ(HostConsole::ColorWanted(), isatty(fileno(stdout)) != 0);
  unsetenv("NO_COLOR");
  EXPECT_EQ(HostConsole::ColorWanted(), isatty(fileno(stdout)) != 0);
  if (saved != nullptr) setenv("NO_COLOR", savedValue.c_str(), 1);
}

}  // namespace
}  // namespace hostapp
