#!/usr/bin/env bash
# Redraws the pictures of `trvxnml view` in docs/: view.png, the demo set's
# RGB frame (trvxnml sample, converted), and sheet.png, the contact sheet of
# a session of 30 frames in which two went wrong (tools/sample-batch),
# converted by the module. Drawn offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cmake --build build --target sample-batch >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/trvxnml sample "$work/demo" >/dev/null
build/trvxnml convert --output-dir "$work/out" "$work"/demo/xnml_*.xisf >/dev/null
build/trvxnml view --png docs/view.png "$work/out/frame03_rgb_n_w.xnml"
build/sample-batch "$work/session"
build/trvxnml convert --output-dir "$work/session/out" "$work"/session/xnml_*.xisf >/dev/null
build/trvxnml view --sheet docs/sheet.png "$work"/session/out/*.xnml
