#!/usr/bin/env bash
# Redraws the panel's pictures in docs/, or the PNG files given: the panel at
# pixel ratio 1 after adding the demo set's targets (trvxnml sample), and the
# Process Console in the middle of Apply Global on them, with its progress
# bar; both taken on Qt's offscreen platform.
# Usage: panel-screenshot.sh [PANEL.png [CONSOLE.png]]
set -euo pipefail
shown=${1:-docs/panel.png}
shownConsole=${2:-docs/panel-console.png}
# A path given is taken against the caller's directory, before the cd.
output=$(realpath -m "${1:-$(dirname "$0")/../docs/panel.png}")
consoleOutput=$(realpath -m "${2:-$(dirname "$0")/../docs/panel-console.png}")
cd "$(dirname "$0")/.."
bash scripts/build.sh
work=$(mktemp -d /tmp/session.XXXXXX)
trap 'rm -rf "$work"' EXIT
build/trvxnml sample "$work/demo" >/dev/null
mkdir "$work/out"
cat >"$work/shot.panel" <<SCRIPT
answer-files "$work/demo/xnml_frame02.xisf" "$work/demo/xnml_frame03_rgb.xisf" "$work/demo/xnml_ref_frame.xisf"
click AddFiles_PushButton
SCRIPT
mkdir -p "$(dirname "$output")" "$(dirname "$consoleOutput")"
build/trvxnml panel --settings "$work/settings.ini" --pixel-ratio 1 --script "$work/shot.panel" \
  --screenshot "$output"
# The picture is taken once the first target is done, while the second is
# converted.
cat >>"$work/shot.panel" <<SCRIPT
type OutputDirectory_Edit "$work/out"
apply-global --console-picture-at 1 "$consoleOutput"
SCRIPT
build/trvxnml panel --settings "$work/settings.ini" --pixel-ratio 1 --script "$work/shot.panel" \
  2>/dev/null
echo "$shown"
echo "$shownConsole"
