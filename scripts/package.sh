#!/usr/bin/env bash
# Builds the Debian package with CPack into build/package/ (trvxnml_VERSION_ARCH.deb),
# then shows its control data and contents and checks them (check-package.sh).
# The tests are not built for it.
set -euo pipefail
cd "$(dirname "$0")/.."
TRVX_BUILD_TESTS=OFF bash scripts/build.sh
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/CMakeCache.txt)
bash scripts/check-package.sh build "$version" build/package
