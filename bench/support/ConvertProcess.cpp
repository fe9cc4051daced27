/*
 * Runs conversions through a launcher forked early. StartLauncher joins the benchmark process to a
 * child looping in Serve with two pipes. RunConvert sends each command line down one pipe as a
 * length followed by NUL-terminated arguments, then reads a fixed-size Reply from the other. The
 * launcher forks and execs trvxnml, waits with wait4 and returns the child's wall time, peak RSS
 * and minor faults. RunConvert then checks the exit status and the number of outputs written.
 */
#include "bench/support/ConvertProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "bench/support/BenchTargets.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

// This struct is sent as raw bytes. Both ends are the same forked program, so the layout matches.
// status stays -1 if fork or wait4 fails; that is not a normal exit, so RunConvert throws.
struct Reply {
  double seconds = 0;
  long maxrssKiB = 0;
  long minorFaults = 0;
  int status = -1;
};

int g_requests = -1;  // to the launcher
int g_replies = -1;   // from the launcher

void WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n <= 0) throw std::runtime_error("launcher pipe write failed");
    p += n;
    size -= size_t(n);
  }
}

bool ReadAll(int fd, void* data, size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = ::read(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= size_t(n);
  }
  return true;
}

// The launcher's loop: one request is a length and NUL-separated arguments.
[[noreturn]] void Serve(int requests, int replies) {
  for (;;) {
    uint64_t length = 0;
    // End of file on the request pipe ends the launcher. It comes once the benchmark process has
    // closed its write end or exited.
    if (!ReadAll(requests, &length, sizeof length)) ::_exit(0);
    std::string blob(length, '\0');
    if (!ReadAll(requests, blob.data(), length)) ::_exit(0);
    std::vector<char*> argv;
    // Each argument begins just past the previous one's NUL.
    for (size_t at = 0; at < blob.size(); at += std::char_traits<char>::length(blob.data() + at) + 1)
      argv.push_back(blob.data() + at);
    argv.push_back(nullptr);

    Reply reply;
    // The timing spans fork, exec, the conversion and the wait.
    auto start = std::chrono::steady_clock::now();
    pid_t pid = ::fork();
    if (pid == 0) {
      // Only stdout is discarded; stderr stays shared, so a failing conversion's messages still
      // appear. A failed exec exits with 127.
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, STDOUT_FILENO);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    rusage usage{};
    if (pid > 0 && ::wait4(pid, &reply.status, 0, &usage) == pid) {
      reply.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      reply.maxrssKiB = usage.ru_maxrss;
      reply.minorFaults = usage.ru_minflt;
    }
    WriteAll(replies, &reply, sizeof reply);
  }
}

}  // namespace

void StartLauncher() {
  int down[2], up[2];
  if (::pipe(down) != 0 || ::pipe(up) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::close(down[1]);
    ::close(up[0]);
    Serve(down[0], up[1]);
  }
  ::close(down[0]);
  ::close(up[1]);
  g_requests = down[1];
  g_replies = up[0];
}

ProcessRun RunConvert(const std::string& trvxnml, const std::string& outputDir,
                      const std::vector<std::string>& targets) {
  fs::remove_all(outputDir);
  fs::create_directories(outputDir);
  ::sync();  // leave no write-back of earlier runs to compete with this one
  for (const std::string& t : targets) WarmUp(t);

  std::string blob;
  // The first argument is the program path, which execv takes as the file to run.
  for (const std::string& a : {trvxnml, std::string("convert"), std::string("--overwrite"),
                               std::string("--output-dir"), outputDir}) {
    blob += a;
    blob.push_back('\0');
  }
  for (const std::string& t : targets) {
    blob += t;
    blob.push_back('\0');
  }
  uint64_t length = blob.size();
  WriteAll(g_requests, &length, sizeof length);
  WriteAll(g_requests, blob.data(), blob.size());
  Reply reply;
  if (!ReadAll(g_replies, &reply, sizeof reply)) throw std::runtime_error("the launcher died");
  if (!WIFEXITED(reply.status) || WEXITSTATUS(reply.status) != 0)
    throw std::runtime_error("trvxnml convert failed (status " + std::to_string(reply.status) + ")");

  size_t written = 0;
  for (const auto& e : fs::directory_iterator(outputDir))
    if (e.path().extension() == ".xnml" && e.file_size() > 0) ++written;
  if (written != targets.size())
    throw std::runtime_error("trvxnml convert wrote " + std::to_string(written) + " of " +
                             std::to_string(targets.size()) + " files");

  ProcessRun run;
  run.seconds = reply.seconds;
  // On Linux ru_maxrss is in KiB, so 2,000,000 KiB becomes 2,048,000,000 bytes.
  run.peakRSS = reply.maxrssKiB * 1024L;
  run.pageFaults = reply.minorFaults;
  return run;
}

}  // namespace bench
