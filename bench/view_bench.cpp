// `trvxnml view --sheet` on a batch against `trvxnml inspect` on the same
// files, both run as a user runs them: inspect reads and decodes every
// matrix too, so the difference is what the contact sheet costs beyond
// reading the files. The files are the module's own outputs: 300 targets
// (512 x 512 RGB by default) converted by `trvxnml convert`. Best of the
// repetitions each, the page cache warm; wall time and the child's processor
// time (user + system), which a busy machine disturbs less.
// Target: the sheet takes no more than a few seconds beyond inspect.
//
// Usage: bench_view_bench [--trvxnml PATH] [--files N] [--side S] [--channels 1|3]
//                         [--repetitions R] [google benchmark flags]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/BenchTargets.h"
#include "bench/support/ConvertProcess.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Best wall time and best processor time (user + system) per benchmark:
// on a shared machine the second says more about the work itself.
struct Best {
  double wall = 1e30, cpu = 1e30;
};
std::map<std::string, Best> g_best;

struct Times {
  double wall = 0, cpu = 0;
};

// Runs `argv` with stdout into `out`; throws when it fails.
Times Run(const std::vector<std::string>& args, const std::string& out) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " + args[0]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  Times t;
  t.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  auto seconds = [](const timeval& v) { return double(v.tv_sec) + double(v.tv_usec) * 1e-6; };
  t.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(args[0] + " " + args[1] + " failed (status " + std::to_string(status) + ")");
  return t;
}

void Register(const std::string& name, std::vector<std::string> args, const std::vector<std::string>& files,
              const std::string& out, int repetitions) {
  args.insert(args.end(), files.begin(), files.end());
  benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
    for (auto _ : state) {
      for (const std::string& f : files) bench::WarmUp(f);
      const Times t = Run(args, out);
      state.SetIterationTime(t.wall);
      state.counters["cpu_s"] = t.cpu;
      Best& best = g_best[name];
      best.wall = std::min(best.wall, t.wall);
      best.cpu = std::min(best.cpu, t.cpu);
    }
  })->UseManualTime()->Iterations(1)->Repetitions(repetitions)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

}  // namespace

int main(int argc, char** argv) {
  bench::StartLauncher();
  int files = 300, side = 512, channels = 3, repetitions = 3;
  std::string trvxnml = (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "trvxnml").string();
  std::vector<char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    auto number = [&] { return std::atoi(argv[++i]); };
    if (std::strcmp(argv[i], "--trvxnml") == 0 && i + 1 < argc) trvxnml = argv[++i];
    else if (std::strcmp(argv[i], "--files") == 0 && i + 1 < argc) files = number();
    else if (std::strcmp(argv[i], "--side") == 0 && i + 1 < argc) side = number();
    else if (std::strcmp(argv[i], "--channels") == 0 && i + 1 < argc) channels = number();
    else if (std::strcmp(argv[i], "--repetitions") == 0 && i + 1 < argc) repetitions = number();
    else rest.push_back(argv[i]);
  }
  int restCount = int(rest.size());
  benchmark::Initialize(&restCount, rest.data());

  const fs::path dir = fs::temp_directory_path() / ("trvxnml-view-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  int status = 0;
  try {
    std::printf("writing and converting %d targets of %d x %d, %d channel%s ...\n", files, side, side,
                channels, channels == 1 ? "" : "s");
    std::fflush(stdout);
    std::vector<std::string> targets;
    for (const bench::Target& t : bench::WriteTargets(dir / "targets", "frame", side, channels, files))
      targets.push_back(t.path);
    bench::RunConvert(trvxnml, (dir / "xnml").string(), targets);
    std::vector<std::string> xnml;
    for (const auto& e : fs::directory_iterator(dir / "xnml")) xnml.push_back(e.path().string());
    std::sort(xnml.begin(), xnml.end());
    uintmax_t bytes = 0;
    for (const std::string& f : xnml) bytes += fs::file_size(f);

    const std::string label = std::to_string(files) + "_files";
    Register("Inspect/" + label, {trvxnml, "inspect"}, xnml, (dir / "inspect.txt").string(), repetitions);
    Register("Sheet/" + label, {trvxnml, "view", "--sheet", (dir / "sheet.png").string()}, xnml,
             (dir / "sheet.txt").string(), repetitions);
    benchmark::RunSpecifiedBenchmarks();

    const Best inspect = g_best["Inspect/" + label], sheet = g_best["Sheet/" + label];
    std::ifstream pages(dir / "sheet.txt");
    const long pageCount = std::count(std::istreambuf_iterator<char>(pages), std::istreambuf_iterator<char>(), '\n');
    std::printf("\n%d XNML files, %.0f MiB, best of %d, load average at the end %s\n", files,
                double(bytes) / (1 << 20), repetitions, LoadAverage().c_str());
    std::printf("  inspect         wall %6.2f s   processor %6.2f s\n", inspect.wall, inspect.cpu);
    std::printf("  view --sheet    wall %6.2f s   processor %6.2f s   (%ld page%s)\n", sheet.wall,
                sheet.cpu, pageCount, pageCount == 1 ? "" : "s");
    std::printf("  beyond inspect  wall %6.2f s   processor %6.2f s   target: a few seconds: %s\n",
                sheet.wall - inspect.wall, sheet.cpu - inspect.cpu,
                sheet.cpu - inspect.cpu <= 3.0 ? "met" : "MISSED");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_view_bench: %s\n", e.what());
    status = 1;
  }
  fs::remove_all(dir);
  benchmark::Shutdown();
  return status;
}
