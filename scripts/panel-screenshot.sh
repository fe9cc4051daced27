#!/usr/bin/env bash
# Redraws docs/panel.png, or the PNG file given: the panel at pixel ratio 1
# after adding the demo set's targets (trvxnml sample), taken on Qt's
# offscreen platform.
# Usage: panel-screenshot.sh [OUTPUT.png]
set -euo pipefail
shown=${1:-docs/panel.png}
# A path given is taken against the caller's directory, before the cd.
output=$(realpath -m "${1:-$(dirname "$0")/../docs/panel.png}")
cd "$(dirname "$0")/.."
bash scripts/build.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/trvxnml sample "$work/demo" >/dev/null
cat >"$work/shot.panel" <<SCRIPT
answer-files "$work/demo/xnml_frame02.xisf" "$work/demo/xnml_frame03_rgb.xisf" "$work/demo/xnml_ref_frame.xisf"
click AddFiles_PushButton
SCRIPT
mkdir -p "$(dirname "$output")"
build/trvxnml panel --settings "$work/settings.ini" --pixel-ratio 1 --script "$work/shot.panel" \
  --screenshot "$output"
echo "$shown"
