#!/usr/bin/env bash
# The demo: builds trvxnml and the module (no tests, benchmarks or panel),
# writes the bundled sample set into a new folder and converts it. Says first
# what it will install and roughly how long it takes; ends with how to run
# trvxnml.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=$(bash scripts/deps.sh --missing --program)
echo "TRVXnml demo: builds trvxnml and the module into build/, writes the sample set into a new"
echo "folder and converts it into .xnml files."
if [[ -n $missing ]]; then
  echo "It first installs these missing Debian packages with apt-get (a few minutes, depending"
  echo "on the network): $missing"
else
  echo "Every Debian package it needs is installed."
fi
if [[ -x build/trvxnml && -f build/TRVXnml-pxm.so ]]; then
  echo "The build is there already: bringing it up to date takes seconds to a few minutes."
else
  echo "The first build takes about a minute on 2 cores."
fi
echo

bash scripts/build.sh --program

# A new folder every time: demo, then demo-2, demo-3, ... (mkdir fails on a
# taken name, so nothing of an earlier run is touched).
folder=demo
n=1
until mkdir "$folder" 2>/dev/null; do
  n=$((n + 1))
  folder=demo-$n
  ((n < 1000)) || { echo "demo: cannot create a new folder demo-N here" >&2; exit 1; }
done

echo
echo "\$ build/trvxnml sample $folder"
build/trvxnml sample "$folder"
echo
echo "\$ build/trvxnml convert --output-dir $folder/out $folder/xnml_*.xisf"
build/trvxnml convert --output-dir "$folder/out" "$folder"/xnml_*.xisf
echo
echo "\$ build/trvxnml inspect $folder/out/*.xnml"
build/trvxnml inspect "$folder"/out/*.xnml

cat <<TEXT

The demo's files are in $folder/. To run trvxnml yourself, use the build's program:

    $PWD/build/trvxnml --help

or build the rest (the panel, the manual pages) and install it all:

    TRVX_BUILD_TESTS=OFF bash scripts/build.sh && cmake --install build [--prefix DIR]
TEXT
