// `trvxnml view --sheet` on a batch against `trvxnml inspect` on the same
// files, both run as a user runs them: inspect reads and decodes every
// matrix too, so the difference is what the contact sheet costs beyond
// reading the files. The files are the module's own outputs: 300 targets
// (512 x 512 RGB by default) converted by `trvxnml convert`. Best of the
// repetitions each, the page cache warm.
// Target: the sheet takes no more than a few seconds beyond inspect.
//
// Usage: bench_view_bench [--trvxnml PATH] [--files N] [--side S] [--channels 1|3]
//                         [--repetitions R] [google benchmark flags]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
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

std::map<std::string, double> g_best;

// Runs `argv` with stdout into `out`, returns its wall time; throws when it fails.
double Run(const std::vector<std::string>& args, const std::string& out) {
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
  ::waitpid(pid, &status, 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(args[0] + " " + args[1] + " failed (status " + std::to_string(status) + ")");
  return seconds;
}

void Register(const std::string& name, std::vector<std::string> args, const std::vector<std::string>& files,
              const std::string& out, int repetitions) {
  args.insert(args.end(), files.begin(), files.end());
  benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
    for (auto _ : state) {
      for (const std::string& f : files) bench::WarmUp(f);
      const double seconds = Run(args, out);
      state.SetIterationTime(seconds);
      double& best = g_best.try_emplace(name, 1e30).first->second;
      best = std::min(best, seconds);
    }
  })->UseManualTime()->Iterations(1)->Repetitions(repetitions)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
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

    const double inspect = g_best["Inspect/" + label], sheet = g_best["Sheet/" + label];
    std::ifstream pages(dir / "sheet.txt");
    const long pageCount = std::count(std::istreambuf_iterator<char>(pages), std::istreambuf_iterator<char>(), '\n');
    std::printf("\n%d XNML files, %.0f MiB: inspect %.2f s, view --sheet %.2f s (%ld page%s), "
                "%.2f s beyond inspect (target: a few seconds): %s\n",
                files, double(bytes) / (1 << 20), inspect, sheet, pageCount, pageCount == 1 ? "" : "s",
                sheet - inspect, sheet - inspect <= 3.0 ? "met" : "MISSED");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_view_bench: %s\n", e.what());
    status = 1;
  }
  fs::remove_all(dir);
  benchmark::Shutdown();
  return status;
}
