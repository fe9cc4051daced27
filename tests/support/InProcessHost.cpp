/*
 * Lets tests run against the host application's real functions and read what they print to its
 * console. Bind points px::API at the host's own resolver. A ConsoleCapture mutes the terminal and
 * records console writes for its lifetime, and Text joins the recorded writes as UTF-8.
 */
#include "tests/support/InProcessHost.h"

#include "host/APIInterface.h"
#include "hostapp/base/TextCodec.h"
#include "hostapp/services/Resolver.h"

namespace trvx::test {

void InProcessHost::Bind() {
  // Only the first Bind creates an interface; later calls keep it.
  if (px::API == nullptr) px::API = new px::APIInterface(&hostapp::ResolveHostFunction);
}

void InProcessHost::Unbind() {
  delete px::API;
  px::API = nullptr;
}

ConsoleCapture::ConsoleCapture() {
  auto& console = hostapp::HostConsole::Instance();
  // The previous sink is kept so the destructor can restore it.
  previousSink_ = console.SetTerminalSink(nullptr);
  console.StartRecording();
}

ConsoleCapture::~ConsoleCapture() {
  auto& console = hostapp::HostConsole::Instance();
  console.StopRecording();
  console.SetTerminalSink(previousSink_);
}

std::string ConsoleCapture::Text() const {
  std::string text;
  for (const auto& w : Writes()) {
    text += hostapp::Utf16ToUtf8(w.text);
    // A write "a" with newline followed by "b" gives "a\nb".
    if (w.newline) text += '\n';
  }
  return text;
}

std::vector<hostapp::ConsoleWrite> ConsoleCapture::Writes() const {
  return hostapp::HostConsole::Instance().Recorded();
}

int ConsoleCapture::ShowCount() const { return hostapp::HostConsole::Instance().RecordedShowCount(); }

}  // namespace trvx::test
