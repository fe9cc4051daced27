#!/usr/bin/env bash
# Builds with the benchmarks and runs the conversion benchmark: `trvxnml
# convert` on a 4096 x 4096 RGB Float32 target against the unavoidable work,
# best of five each, the child's peak memory, and the time per pixel of
# smaller, larger and many targets (a few minutes; several GiB of scratch
# files under the temporary directory). Extra arguments go to the benchmark
# program, e.g. --no-linearity or --repetitions 3. Timings are only
# meaningful on an otherwise idle machine: the load average is printed.
# With --panel it runs instead the panel's drop of a folder of 10,000
# targets; with --view the contact sheet of 300 converted targets against
# `trvxnml inspect` on the same files.
set -euo pipefail
cd "$(dirname "$0")/.."
TRVX_BUILD_BENCH=ON bash scripts/build.sh
if [[ ${1:-} == --panel ]]; then
  shift
  QT_QPA_PLATFORM=offscreen build/bench/bench_panel_drop_bench "$@"
elif [[ ${1:-} == --view ]]; then
  shift
  build/bench/bench_view_bench "$@"
else
  build/bench/bench_conversion_bench "$@"
fi
