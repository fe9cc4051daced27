#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Usage: deps.sh [PACKAGE...]    the packages named are installed the same way
#                                (a script's own tools, such as fuzz.sh's clang)
set -euo pipefail

# CLI11 and nlohmann/json for the command line and instance files; dpkg-dev
# (dpkg-shlibdeps) and file for the Debian package; man-db to render the
# manual page and desktop-file-utils to validate the desktop entry in the
# install test. Qt widgets for the panel host, its SVG plugins for the module
# icon, and one font family so that panel sizes and screenshots are the same
# everywhere.
packages=(g++ cmake make pkg-config liblz4-dev libzstd-dev zlib1g-dev libexpat1-dev
          libgtest-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev dpkg-dev file man-db
          desktop-file-utils qt6-base-dev libqt6svg6 fonts-dejavu-core "$@")
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=""
  if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "missing packages: ${missing[*]} (run as root to install them)" >&2; exit 1; }
    sudo="sudo"
  fi
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# A decimal-comma locale lets the tests prove that header numbers are read
# independently of the process locale; without it that one test is skipped.
if [[ $(id -u) -eq 0 ]] && command -v localedef >/dev/null && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  localedef -i de_DE -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1 || true
fi
