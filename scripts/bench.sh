#!/usr/bin/env bash
# Builds with the benchmarks and runs the conversion benchmark (a 4096 x 4096
# RGB target; about a minute), or with --panel the panel's drop of a folder
# of 10,000 targets. Extra arguments go to the benchmark program, e.g.
# --size 2048.
set -euo pipefail
cd "$(dirname "$0")/.."
TRVX_BUILD_BENCH=ON bash scripts/build.sh
if [[ ${1:-} == --panel ]]; then
  shift
  QT_QPA_PLATFORM=offscreen build/bench/bench_panel_drop_bench "$@"
else
  build/bench/bench_conversion_bench "$@"
fi
