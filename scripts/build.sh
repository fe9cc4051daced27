#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/.
# Usage: build.sh [--program]
#   --program   build only trvxnml and the module, and install only what they
#               need (the demo): no tests, benchmarks, panel or manual pages
# The cache options are set on every run, so that whatever ran before in this
# checkout, the build is the one asked for: TRVX_BUILD_TESTS (default ON; OFF
# with --program) and TRVX_BUILD_BENCH (default OFF; scripts/bench.sh sets
# ON) come from the environment.
# The build shows its progress; its log is kept in build/build.log, and on
# failure its errors and tail are shown.
set -euo pipefail
cd "$(dirname "$0")/.."

program=0
if [[ ${1:-} == --program ]]; then
  program=1
  TRVX_BUILD_TESTS=OFF
elif (($#)); then
  echo "usage: build.sh [--program]" >&2
  exit 2
fi

if ((program)); then bash scripts/deps.sh --program; else bash scripts/deps.sh; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTRVX_BUILD_TESTS="${TRVX_BUILD_TESTS:-ON}" \
  -DTRVX_BUILD_BENCH="${TRVX_BUILD_BENCH:-OFF}" >/dev/null
targets=()
((program)) && targets=(--target trvxnml TRVXnml-pxm)

# Make prints "[ 42%] Building CXX object ..." as it goes: on a terminal one
# line is rewritten in place, elsewhere (CI logs) a line every tenth.
progress() {
  local tty=0 width=80
  if [[ -t 1 ]]; then
    tty=1
    width=$(tput cols 2>/dev/null || echo 80)
  fi
  awk -v tty="$tty" -v width="$width" '
    match($0, /^\[ *[0-9]+%\] /) {
      percent = substr($0, RSTART + 1, RLENGTH - 3) + 0
      what = substr($0, RLENGTH + 1)
      sub(/ object CMakeFiles\/[^\/]*\.dir\//, " ", what)
      sub(/\.o$/, "", what)
      line = sprintf("building: %3d%% %s", percent, what)
      if (tty) {
        printf "\r\033[K%s", substr(line, 1, width - 1)
        fflush()
      } else if (int(percent / 10) > shown) {
        shown = int(percent / 10)
        print "building: " percent "%"
        fflush()
      }
    }
    END { if (tty) printf "\r\033[K" }'
}

mkdir -p build
if ! cmake --build build -j"$(nproc)" "${targets[@]}" 2>&1 | tee build/build.log | progress; then
  grep -E "error|Error" build/build.log | head -40
  tail -20 build/build.log
  exit 1
fi
echo "built into build/"
