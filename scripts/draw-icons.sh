#!/usr/bin/env bash
# Redraws the panel's button icons into hostapp/panel/resources/icons with the
# drawing tool of tools/draw-icons (the CMake target draw-icons).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target draw-icons >/dev/null
build/draw-icons hostapp/panel/resources/icons
