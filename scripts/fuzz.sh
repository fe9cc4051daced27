#!/usr/bin/env bash
# Builds a libFuzzer target with clang and runs it on its seed corpus:
#   scripts/fuzz.sh [SECONDS=600] [BUILD_DIR=build-fuzz] [TARGET=xisf]
# TARGET: xisf (the XISF reader), xnml (the XNML reader of `trvxnml inspect`),
# keywords (the TRV keyword reader with output naming), script (the panel's
# script parser and checker) or instance (the instance-file reader of
# `convert --instance` and the panel's import). New inputs go to
# BUILD_DIR/fuzz/TARGET/corpus, crashes to BUILD_DIR/fuzz/TARGET/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
build="${2:-build-fuzz}"
target="${3:-xisf}"

bash scripts/deps.sh clang-14 libclang-rt-14-dev

CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTRVX_BUILD_FUZZ=ON -DTRVX_BUILD_TESTS=OFF -DTRVX_BUILD_BENCH=OFF >/dev/null
work="$build/fuzz/$target"
seeds="$work/seeds"
mkdir -p "$seeds" "$work/corpus" "$work/artifacts"
case "$target" in
  xisf)
    cmake --build "$build" -j2 --target xisf_reader_fuzzer xisf_make_corpus
    "$build/fuzz/xisf_make_corpus" "$seeds"
    fuzzer="$build/fuzz/xisf_reader_fuzzer"
    options=(-dict=fuzz/xisf.dict -max_len=8192 -rss_limit_mb=2048)
    ;;
  xnml)
    cmake --build "$build" -j2 --target xnml_reader_fuzzer xnml_make_corpus
    "$build/fuzz/xnml_make_corpus" "$seeds"
    fuzzer="$build/fuzz/xnml_reader_fuzzer"
    # Declared sizes must be checked against the input before allocating:
    # any single allocation beyond 64 MiB is reported as a finding.
    options=(-dict=fuzz/xnml.dict -max_len=16384 -rss_limit_mb=2048 -malloc_limit_mb=64)
    ;;
  keywords)
    cmake --build "$build" -j2 --target keyword_naming_fuzzer
    cp fuzz/keyword_seeds/* "$seeds"/
    fuzzer="$build/fuzz/keyword_naming_fuzzer"
    options=(-dict=fuzz/keywords.dict -max_len=2048 -rss_limit_mb=2048)
    ;;
  script)
    cmake --build "$build" -j2 --target script_parser_fuzzer
    cp fuzz/script_seeds/* "$seeds"/
    fuzzer="$build/fuzz/script_parser_fuzzer"
    options=(-dict=fuzz/script.dict -max_len=4096 -rss_limit_mb=2048)
    ;;
  instance)
    cmake --build "$build" -j2 --target instance_file_fuzzer
    cp fuzz/instance_seeds/* "$seeds"/
    fuzzer="$build/fuzz/instance_file_fuzzer"
    # A file's text is held whole; nothing in it may make the reader take
    # more than a small multiple of it.
    options=(-dict=fuzz/instance.dict -max_len=4096 -rss_limit_mb=2048 -malloc_limit_mb=64)
    ;;
  *)
    echo "unknown fuzz target '$target' (xisf, xnml, keywords, script or instance)" >&2
    exit 2
    ;;
esac
# New inputs go to the first corpus directory; the seeds stay as written.
"$fuzzer" "$work/corpus" "$seeds" "${options[@]}" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$work/artifacts/"
