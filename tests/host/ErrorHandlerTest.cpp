/*
 * Tests HandleErrors, which runs a callable and turns whatever it throws into a report. When a
 * RecordingHost console is bound, the report goes to that console between colour sequences and the
 * console is shown. Without a host console, or before any binding, the report goes to standard
 * error with simple markup reduced to line breaks. ProcessAborted and CaughtException produce no
 * report, while FatalError is rethrown. The file also checks how APIError adds the host's error
 * code and text, and the FormatInfo and Caption of several exception classes.
 */
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "core/Exception.h"
#include "file/File.h"
#include "host/APIError.h"
#include "host/APIInterface.h"
#include "host/ErrorHandler.h"
#include "tests/support/RecordingHost.h"

namespace px {
namespace {

using trvx::test::RecordingHost;

const std::string kRed = "\x1b[31m";
const std::string kDefault = "\x1b[39m";

// The console report of an exception whose report text is `report`.
std::string ConsoleReport(const std::string& report) {
  // A thrown Error("x") yields the colour sequence, "<end><cbr>*** Error: x", two default-colour
  // sequences, and a final "<end><cbr>".
  return kRed + "<end><cbr>*** " + report + kDefault + kDefault + "<end><cbr>";
}

class ErrorHandlerOnConsole : public ::testing::Test {
 protected:
  void SetUp() override { host.Bind(); }
  RecordingHost host;
};

TEST_F(ErrorHandlerOnConsole, ErrorIsWrittenAsCriticalTextAndTheConsoleIsShown) {
  // In this form the first argument is the value returned when the callable throws, so the result
  // is 7 rather than anything the lambda produces.
  int result = HandleErrors(7, []() -> int { throw Error("x"); });
  EXPECT_EQ(result, 7);
  EXPECT_EQ(host.console, ConsoleReport("Error: x"));
  EXPECT_EQ(host.consoleShown, 1);
}

TEST_F(ErrorHandlerOnConsole, EachKindOfThrownValueBecomesItsReport) {
  struct Case {
    const char* what;
    void (*raise)();
    std::string report;  // empty: nothing is reported
  };
  // Each report is the caption, then ": ", then the text. A File::Error adds ": path" only when
  // its path is non-empty. Values of unknown types, such as an int, fall back to "Unknown
  // exception".
  const Case cases[] = {
      {"File::Error", [] { throw File::Error("Unable to create file", "/d/f.xnml"); },
       "Error: File I/O Error: Unable to create file: /d/f.xnml"},
      {"File::Error without path", [] { throw File::Error("Unable to create file", ""); },
       "Error: File I/O Error: Unable to create file"},
      {"APIFunctionError", [] { throw APIFunctionError("GetConsole"); },
       "PixInsight API Error: GetConsole(): API function error"},
      {"thrown String", [] { throw String("plain text"); }, "Error: plain text"},
      {"bad_alloc", [] { throw std::bad_alloc(); }, "Error: Out of memory"},
      {"int", [] { throw 42; }, "Error: Unknown exception"},
      {"ProcessAborted", [] { throw ProcessAborted(); }, ""},
      {"CaughtException", [] { throw CaughtException(); }, ""},
  };
  for (const Case& c : cases) {
    // The recorded console and its shown count are reset so each case is checked on its own.
    host.Clear();
    // The callable would return false if it finished, so true proves that the handler returned its
    // neutral value.
    bool result = HandleErrors(true, [&] {
      c.raise();
      return false;
    });
    EXPECT_TRUE(result) << c.what << ": the neutral value is returned";
    EXPECT_EQ(host.console, c.report.empty() ? "" : ConsoleReport(c.report)) << c.what;
    EXPECT_EQ(host.consoleShown, c.report.empty() ? 0 : 1) << c.what;
  }
}

TEST_F(ErrorHandlerOnConsole, FatalErrorPassesThroughUnreported) {
  // The one-argument form does not catch FatalError, and nothing is written to the console.
  EXPECT_THROW(HandleErrors([] { throw FatalError("must reach the host"); }), FatalError);
  EXPECT_EQ(host.console, "");
}

TEST_F(ErrorHandlerOnConsole, VoidCallsRunAndReport) {
  int runs = 0;
  HandleErrors([&] { ++runs; });
  HandleErrors([&] {
    ++runs;
    throw Error("late");
  });
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(host.console, ConsoleReport("Error: late"));
}

TEST_F(ErrorHandlerOnConsole, APIErrorAddsTheCodeAndTheHostText) {
  struct Case {
    const char* message;
    std::u16string hostText;
    std::string info;
  };
  const Case cases[] = {
      {"Call failed", u"", "Call failed (0x002a)"},
      {"Call failed", u"No such view", "Call failed (0x002a): No such view"},
      {"", u"", "API error code 0x002a"},
      {"", u"No such view", "API error code 0x002a: No such view"},
  };
  host.lastError = 0x2a;
  for (const Case& c : cases) {
    host.errorText = c.hostText;
    APIError e{String(c.message)};
    EXPECT_EQ(e.ErrorCode(), 0x2au);
    EXPECT_EQ(e.FormatInfo().ToStdUTF8(), c.info);
  }
  // With error code 0, the info is the message alone.
  host.lastError = 0;
  EXPECT_EQ(APIError(String("Call failed")).FormatInfo().ToStdUTF8(), "Call failed");
}

TEST_F(ErrorHandlerOnConsole, WithoutAHostConsoleTheReportGoesToStandardError) {
  // With no host console, the same report goes to standard error as "\n*** Error: x\n" and the
  // recorded console stays empty.
  host.hasConsole = false;
  ::testing::internal::CaptureStderr();
  HandleErrors([] { throw Error("x"); });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "\n*** Error: x\n");
  EXPECT_EQ(host.console, "");
}

TEST(ErrorHandlerBeforeBinding, ReportGoesToStandardErrorWithTagsSimplified) {
  // There is no fixture here, so no host is bound yet.
  ASSERT_EQ(API, nullptr);
  struct Case {
    const char* message;
    const char* written;
  };
  // Each <p> and </p> becomes a newline, and <b> and </b> are dropped. So "<p>First</p><p>Second
  // <b>bold</b></p>" gives "\nFirst\n\nSecond bold\n\n". Both <br> and <br/> become newlines.
  const Case cases[] = {
      {"x", "\n*** Error: x\n"},
      {"<p>First</p><p>Second <b>bold</b></p>", "\n*** Error: \nFirst\n\nSecond bold\n\n"},
      {"a<br/>b<br>c", "\n*** Error: a\nb\nc\n"},
      {"1 < 2 > 0 <i2>", "\n*** Error: 1 < 2 > 0 <i2>\n"},  // not tags: kept
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    HandleErrors([&] { throw Error(c.message); });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.written) << c.message;
  }
}

TEST(ErrorHandlerBeforeBinding, SilentCasesWriteNothing) {
  ::testing::internal::CaptureStderr();
  HandleErrors([] { throw ProcessAborted(); });
  HandleErrors([] { throw CaughtException(); });
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(ExceptionFormat, FormatInfoJoinsClassAndMessage) {
  // For ProcessAborted and Error, FormatInfo is the bare text. A File::Error adds its class name
  // in front and its path at the end.
  EXPECT_EQ(ProcessAborted().FormatInfo().ToStdUTF8(), "Process aborted");
  EXPECT_EQ(Error("m").FormatInfo().ToStdUTF8(), "m");
  EXPECT_EQ(File::Error("m", "/p").FormatInfo().ToStdUTF8(), "File I/O Error: m: /p");
  EXPECT_EQ(CaughtException().Caption().ToStdUTF8(), "Exception");
  EXPECT_EQ(FatalError("m").Caption().ToStdUTF8(), "Error");
}

}  // namespace
}  // namespace px
