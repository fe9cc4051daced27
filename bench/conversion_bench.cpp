// `trvxnml convert` measured as a user runs it, against the work no
// conversion can avoid (bench/support/Floor.h), in one run:
//   - the floor and the conversion of one 4096 x 4096 RGB Float32 target,
//     best of five each, and their ratio;
//   - the converting child's peak resident memory over the input's pixel
//     bytes;
//   - linearity: the time per pixel of a 2048^2 target, an 8192^2 target and
//     100 targets of 1024^2 in one process, against the 4096^2 figure.
// Targets: ratio <= 1.5, peak RSS <= 3 x pixel bytes, per-pixel times within
// 20% of the 4096^2 figure.
//
// Usage: bench_conversion_bench [--trvxnml PATH] [--repetitions N]
//                               [--no-linearity] [google benchmark flags]
// PATH defaults to the trvxnml program of the same build tree.
#include <benchmark/benchmark.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchTargets.h"
#include "bench/support/ConvertProcess.h"
#include "bench/support/Floor.h"

namespace {

namespace fs = std::filesystem;

struct Figures {
  double best = 1e30;  // seconds
  long peakRSS = 0;    // bytes, the largest over the repetitions
  long pageFaults = 0; // of the fastest repetition
  bench::FloorTimes floorParts;
};

std::map<std::string, Figures> g_figures;

struct Case {
  std::string name;
  std::vector<bench::Target> targets;
  size_t Pixels() const {
    size_t n = 0;
    for (const auto& t : targets) n += size_t(t.side) * size_t(t.side);
    return n;
  }
  size_t PixelBytes() const {
    size_t n = 0;
    for (const auto& t : targets) n += t.PixelBytes();
    return n;
  }
};

std::string g_trvxnml;
fs::path g_dir;

void Record(const std::string& name, double seconds, long rss, long pageFaults = 0) {
  Figures& f = g_figures[name];
  if (seconds < f.best) f.pageFaults = pageFaults;
  f.best = std::min(f.best, seconds);
  f.peakRSS = std::max(f.peakRSS, rss);
}

void RegisterFloor(const Case& c, int repetitions) {
  auto floor = std::make_shared<bench::Floor>(c.targets.front(), (g_dir / ("floor_" + c.name + ".out")).string());
  std::string name = "Floor/" + c.name;
  benchmark::RegisterBenchmark(name.c_str(), [floor, name](benchmark::State& state) {
    for (auto _ : state) {
      bench::FloorTimes t = floor->Run();
      state.SetIterationTime(t.Total());
      Figures& f = g_figures[name];
      if (t.Total() < f.best) f.floorParts = t;
      Record(name, t.Total(), 0);
    }
    state.counters["writtenMiB"] = double(floor->WrittenBytes()) / (1 << 20);
  })->UseManualTime()->Iterations(1)->Repetitions(repetitions)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

void RegisterConvert(const Case& c, int repetitions) {
  std::vector<std::string> paths;
  for (const auto& t : c.targets) paths.push_back(t.path);
  std::string name = "Convert/" + c.name;
  std::string output = (g_dir / ("out_" + c.name)).string();
  benchmark::RegisterBenchmark(name.c_str(), [paths, name, output](benchmark::State& state) {
    for (auto _ : state) {
      bench::ProcessRun run = bench::RunConvert(g_trvxnml, output, paths);
      state.SetIterationTime(run.seconds);
      state.counters["peakRSSMiB"] = double(run.peakRSS) / (1 << 20);
      Record(name, run.seconds, run.peakRSS, run.pageFaults);
    }
  })->UseManualTime()->Iterations(1)->Repetitions(repetitions)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

std::string FirstLine(const std::string& file, const std::string& prefix) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) {
      size_t at = line.find(':');
      at = at == std::string::npos ? 0 : line.find_first_not_of(" \t", at + 1);
      return at == std::string::npos ? std::string() : line.substr(at);
    }
  return "?";
}

std::string Slurp(const std::string& file) {
  std::ifstream in(file);
  std::string s;
  std::getline(in, s);
  return s;
}

void PrintMachine() {
  utsname u{};
  ::uname(&u);
  std::printf("machine: %s, %ld CPUs, %s RAM, Linux %s, transparent huge pages %s\n",
              FirstLine("/proc/cpuinfo", "model name").c_str(), ::sysconf(_SC_NPROCESSORS_ONLN),
              FirstLine("/proc/meminfo", "MemTotal").c_str(), u.release,
              Slurp("/sys/kernel/mm/transparent_hugepage/enabled").c_str());
  std::printf("load average: %s\n", Slurp("/proc/loadavg").c_str());
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

}  // namespace

int main(int argc, char** argv) {
  int repetitions = 5;
  bool linearity = true;
  g_trvxnml = (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "trvxnml").string();
  std::vector<char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--trvxnml") == 0 && i + 1 < argc) g_trvxnml = argv[++i];
    else if (std::strcmp(argv[i], "--repetitions") == 0 && i + 1 < argc) repetitions = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--no-linearity") == 0) linearity = false;
    else rest.push_back(argv[i]);
  }
  g_trvxnml = fs::absolute(g_trvxnml).string();
  bench::StartLauncher();
  g_dir = fs::temp_directory_path() / ("trvxnml-bench-" + std::to_string(::getpid()));
  fs::create_directories(g_dir);

  std::printf("writing targets into %s\n", g_dir.c_str());
  std::fflush(stdout);
  Case main{"4096x4096_RGB", bench::WriteTargets(g_dir / "4096", "frame", 4096, 3, 1)};
  std::vector<Case> others;
  if (linearity) {
    others.push_back({"2048x2048_RGB", bench::WriteTargets(g_dir / "2048", "frame", 2048, 3, 1)});
    others.push_back({"8192x8192_RGB", bench::WriteTargets(g_dir / "8192", "frame", 8192, 3, 1)});
    others.push_back({"1024x1024_RGB_x100", bench::WriteTargets(g_dir / "1024", "frame", 1024, 3, 100)});
  }

  RegisterFloor(main, repetitions);
  RegisterConvert(main, repetitions);
  for (const Case& c : others) {
    // The floor of a single target too: it shows what of a departure from
    // linearity is the machine's own (the system's write-back, the virtual
    // machine's memory) rather than the conversion's.
    if (c.targets.size() == 1) RegisterFloor(c, repetitions);
    RegisterConvert(c, repetitions);
  }

  // Repetitions of all cases run in a shuffled order, so that a busy spell
  // of the machine does not fall on one case only.
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  rest.insert(rest.begin() + 1, interleave.data());
  int bargc = int(rest.size());
  benchmark::Initialize(&bargc, rest.data());
  benchmark::RunSpecifiedBenchmarks();

  const Figures& floor = g_figures["Floor/" + main.name];
  const Figures& convert = g_figures["Convert/" + main.name];
  const double pixelBytes = double(main.PixelBytes());
  const double ratio = convert.best / floor.best;
  const double rss = double(convert.peakRSS) / pixelBytes;

  std::printf("\n");
  PrintMachine();
  std::printf("trvxnml: %s\n\n", g_trvxnml.c_str());
  std::printf("4096 x 4096 RGB Float32 target, %.0f MiB of pixels\n", pixelBytes / (1 << 20));
  const bench::FloorTimes& p = floor.floorParts;
  if (floor.best >= 1e30) std::printf("floor                      not run\n");
  else std::printf("floor, best of %d          %7.3f s  (touch %.3f, read %.3f, lz4 %.3f, write %.3f;\n"
              "                                     then fsync of the written file %.3f, not counted)\n",
              repetitions, floor.best, p.touch, p.read, p.lz4, p.write, p.sync);
  if (convert.best >= 1e30) std::printf("trvxnml convert            not run\n");
  else std::printf("trvxnml convert, best of %d %7.3f s\n", repetitions, convert.best);
  // A case left out by --benchmark_filter keeps its best at 1e30.
  const bool bothRan = floor.best < 1e30 && convert.best < 1e30;
  if (bothRan)
    std::printf("ratio                      %7.2f    target <= 1.50  %s\n", ratio, Verdict(ratio <= 1.5));
  else
    std::printf("ratio                      not measured (the floor or the conversion did not run)\n");
  std::printf("child peak RSS             %7.1f MiB = %.2f x pixel bytes  target <= 3.00  %s\n",
              double(convert.peakRSS) / (1 << 20), rss, Verdict(convert.peakRSS > 0 && rss <= 3.0));

  if (!others.empty()) {
    const double reference = convert.best / double(main.Pixels());
    const double floorReference = floor.best / double(main.Pixels());
    std::printf("\nlinearity: time per pixel against the 4096^2 figure (%.2f ns/pixel); the same for the\n"
                "floor; peak RSS over one target's pixel bytes; fresh pages touched (minor faults) over\n"
                "all targets' pixel bytes\n",
                reference * 1e9);
    auto line = [&](const Case& c, const Figures& f) {
      if (f.best >= 1e30 || convert.best >= 1e30) {
        std::printf("  %-20s not run\n", c.name.c_str());
        return 1.0;
      }
      double perPixel = f.best / double(c.Pixels());
      auto fl = g_figures.find("Floor/" + c.name);
      std::string floorRel = fl == g_figures.end() ? std::string("  -  ")
                                                   : std::to_string(fl->second.best / double(c.Pixels()) / floorReference)
                                                         .substr(0, 4);
      std::printf("  %-20s %7.3f s  %6.2f ns/pixel  %5.2f x  floor %s x  peak RSS %.2f x  fresh pages %.2f x\n",
                  c.name.c_str(), f.best, perPixel * 1e9, perPixel / reference, floorRel.c_str(),
                  double(f.peakRSS) / double(c.targets.front().PixelBytes()),
                  double(f.pageFaults) * 4096.0 / double(c.PixelBytes()));
      return perPixel / reference;
    };
    line(main, convert);
    bool all = true;
    for (const Case& c : others) {
      double rel = line(c, g_figures["Convert/" + c.name]);
      all = all && rel >= 0.8 && rel <= 1.2;
    }
    std::printf("within 20%%: %s\n", Verdict(all));
  }
  fs::remove_all(g_dir);
  return 0;
}
