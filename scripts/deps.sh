#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Usage: deps.sh [--missing] [--program] [PACKAGE...]
#   --missing   print the missing packages on one line (nothing when none is
#               missing) and install nothing
#   --program   only what building trvxnml and the module needs (the demo),
#               not the tests, documentation and package tools
#   PACKAGE...  installed the same way (a script's own tools, such as
#               fuzz.sh's clang)
set -euo pipefail

report=0 program=0
while (($#)); do
  case $1 in
    --missing) report=1 ;;
    --program) program=1 ;;
    *) break ;;
  esac
  shift
done

# CLI11 and nlohmann/json for the command line and instance files. Qt widgets
# for the panel host, which the build configures even when only trvxnml is
# built.
packages=(g++ cmake make pkg-config liblz4-dev libzstd-dev zlib1g-dev libexpat1-dev
          libcli11-dev nlohmann-json3-dev qt6-base-dev)
# The rest of a full build and its checks: GoogleTest and Google Benchmark;
# go-md2man writes the panel's manual page from docs/panel-scripts.md;
# dpkg-dev (dpkg-shlibdeps), file and lintian for the Debian package; man-db
# to render the manual pages and desktop-file-utils to validate the desktop
# entry in the install test. The panel's SVG plugins for the module icon, and
# one font family so that panel sizes and screenshots are the same everywhere.
# Xvfb and xdotool for the panel's test in a real X server (real clicks and
# keystrokes).
if ((!program)); then
  packages+=(libgtest-dev libbenchmark-dev go-md2man dpkg-dev file lintian man-db
             desktop-file-utils libqt6svg6 fonts-dejavu-core xvfb xdotool)
fi
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done

if ((report)); then
  ((${#missing[@]} == 0)) || echo "${missing[*]}"
  exit 0
fi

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
if ((!program)) && [[ $(id -u) -eq 0 ]] && command -v localedef >/dev/null &&
   ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  localedef -i de_DE -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1 || true
fi
