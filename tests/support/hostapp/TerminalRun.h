// Runs the real trvxnml executable on a pseudo-terminal, as a user at a
// terminal runs it: stdout and stderr are the terminal, whose bytes the test
// receives in the order written.
#ifndef TRVX_TESTS_SUPPORT_HOSTAPP_TERMINALRUN_H
#define TRVX_TESTS_SUPPORT_HOSTAPP_TERMINALRUN_H

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace trvx::test {

struct TerminalOutcome {
  int status = -1;  // exit status; 128 + N when killed by signal N; -1 when it could not start
  std::string text;  // everything written to the terminal
};

// `trvxnml ARGS` in `dir` on a terminal of `columns` columns, with the
// variables of `environment` set ("NAME=value"). Stopped after `seconds`.
inline TerminalOutcome TrvxnmlOnTerminal(const std::vector<std::string>& args,
                                         const std::string& dir,
                                         const std::vector<std::string>& environment = {},
                                         unsigned short columns = 100, int seconds = 60) {
  TerminalOutcome outcome;
  winsize size{};
  size.ws_row = 24;
  size.ws_col = columns;
  int terminal = -1;
  const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, &size);
  if (pid < 0) return outcome;
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    for (const std::string& variable : environment) ::putenv(const_cast<char*>(variable.c_str()));
    std::vector<char*> argv{const_cast<char*>(TRVX_TEST_HOST_EXE)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  char buffer[4096];
  for (;;) {
    pollfd p{terminal, POLLIN, 0};
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      break;
    }
    if (::poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = ::read(terminal, buffer, sizeof buffer);
    if (n > 0) {
      outcome.text.append(buffer, size_t(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO: the program has closed the terminal
    }
  }
  ::close(terminal);
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return outcome;
}

}  // namespace trvx::test

#endif
