#!/usr/bin/env bash
# Redraws docs/panel.png: the panel at pixel ratio 1 after adding the demo
# set's targets (trvxnml sample), taken on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/trvxnml sample "$work/demo" >/dev/null
cat >"$work/shot.panel" <<SCRIPT
answer-files "$work/demo/xnml_frame02.xisf" "$work/demo/xnml_frame03_rgb.xisf" "$work/demo/xnml_ref_frame.xisf"
click AddFiles_PushButton
SCRIPT
mkdir -p docs
build/trvxnml panel --settings "$work/settings.ini" --pixel-ratio 1 --script "$work/shot.panel" \
  --screenshot "$PWD/docs/panel.png"
echo "docs/panel.png"
