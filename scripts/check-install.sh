#!/usr/bin/env bash
# Installs a build into a staging prefix, moves the staged tree elsewhere and
# runs it from there, so that nothing may depend on the build tree or on where
# the tree was installed:
#  - the installed files are in place, and no installed binary's RUNPATH or
#    text names the build tree;
#  - the installed trvxnml loads the installed module and runs sample, convert,
#    inspect (text and --json), describe, view (--png, offscreen) and --version;
#  - `man -l` renders the installed manual pages without warnings; trvxnml(1)
#    and the bash completion name every command and every option that
#    `trvxnml COMMAND --help` lists, trvxnml-panel(1) every panel option;
#  - the completion completes commands, options and their values;
#  - the desktop entry is valid and starts trvxnml by the absolute path it was
#    installed at (quoted as the format wants in a prefix with blanks, "%" or
#    "$"), and its icon is installed; the installed panel host runs a script
#    offscreen and shows the process's documentation page, installed in
#    share/trvxnml;
#  - the README, docs/, the copyright file and the changelog are in
#    share/doc/trvxnml.
# Usage: check-install.sh BUILD_DIR VERSION MODULE_DIR MAN_DIR COMPLETIONS_DIR
#   (the last three relative to the prefix, as CMake installs them)
set -euo pipefail
build=$(cd "$1" && pwd) version=$2 moduleDir=$3 manDir=$4 completionsDir=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "check-install: $*"
  failed=1
}

cmake --install "$build" --prefix "$work/staged" >/dev/null
mv "$work/staged" "$work/moved"
prefix=$work/moved
exe=$prefix/bin/trvxnml
viewer=$prefix/bin/trvxnml-view
module=$prefix/$moduleDir/TRVXnml-pxm.so
manual=$prefix/$manDir/man1/trvxnml.1.gz
panelManual=$prefix/$manDir/man1/trvxnml-panel.1.gz
viewManual=$prefix/$manDir/man1/trvxnml-view.1.gz
completion=$prefix/$completionsDir/trvxnml
datadir=$prefix/${completionsDir%/bash-completion/completions}
desktop=$datadir/applications/trvxnml.desktop
icon=$datadir/icons/hicolor/scalable/apps/trvxnml.svg
doc=$datadir/doc/trvxnml
page=$datadir/trvxnml/TRVXnml.html

for f in "$exe" "$viewer" "$module" "$manual" "$panelManual" "$viewManual" "$completion" \
         "$desktop" "$icon" \
         "$page" \
         "$doc/README.md" "$doc/copyright" "$doc/changelog.gz" "$doc/docs/decisions.md" \
         "$doc/docs/performance.md" "$doc/docs/panel-scripts.md" "$doc/docs/panel.png" \
         "$doc/docs/view.png" "$doc/docs/sheet.png"; do
  [[ -f $f ]] || fail "not installed: ${f#"$prefix"/}"
done
((failed == 0)) || exit 1

for f in "$exe" "$module"; do
  runpath=$(readelf -d "$f" | grep -E 'R(UN)?PATH' || true)
  [[ $runpath != *"$build"* ]] || fail "${f#"$prefix"/} has the build tree in its RUNPATH: $runpath"
  ! grep -qF "$build" "$f" || fail "${f#"$prefix"/} names the build tree $build"
done

# Runs the installed trvxnml in $work; stdout to $work/out.txt.
run() {
  (cd "$work" && "$exe" "$@") >"$work/out.txt" 2>"$work/err.txt" || {
    fail "trvxnml $* exited with $?: $(cat "$work/err.txt")"
    return 1
  }
}
lines() { wc -l <"$work/out.txt"; }

# describe (below) shows which module is loaded; --version only its version.
if run --version; then
  [[ $(cat "$work/out.txt") == "trvxnml $version (module TRVXnml $version)" ]] ||
    fail "--version does not name version $version of the program and the module: $(cat "$work/out.txt")"
fi
if run sample demo; then
  (($(lines) == 6)) || fail "sample listed $(lines) files, expected 6"
fi
if run convert --output-dir=out demo/xnml_ref_frame.xisf demo/xnml_frame02.xisf \
  demo/xnml_frame03_rgb.xisf; then
  grep -qF "[3/3] Creating xnml for $work/demo/" "$work/out.txt" ||
    fail "convert showed no progress: $(cat "$work/out.txt")"
  count=$(find "$work/out" -name '*.xnml' | wc -l)
  ((count == 3)) || fail "convert wrote $count .xnml files, expected 3"
fi
if run inspect "$work"/out/*.xnml; then
  valid=$(grep -c ': valid XNML 1.0$' "$work/out.txt" || true)
  ((valid == 3)) || fail "inspect found $valid valid files, expected 3"
fi
if run inspect --json "$work"/out/*.xnml; then
  (($(lines) == 3)) && grep -q '^{"file":.*"channels":\[{"width":64,"height":48,' "$work/out.txt" ||
    fail "inspect --json did not print one object per file: $(head -c 300 "$work/out.txt")"
fi
if run view --png "$work/rgb.png" "$work/out/frame03_rgb_n_w.xnml"; then
  [[ $(head -c 8 "$work/rgb.png" | od -An -c | tr -d ' ') == '211PNG\r\n032\n' ]] ||
    fail "view --png wrote no PNG picture: $(cat "$work/out.txt")"
fi
if run describe; then
  grep -qE "^  library: +$module\$" "$work/out.txt" ||
    fail "describe did not load the installed module"
  grep -q '^Process TRVXnml$' "$work/out.txt" || fail "describe shows no process TRVXnml"
fi

# The manual pages render without warnings: render PAGE TEXT SECTION...
render() {
  local page=$1 text=$2 section
  shift 2
  if LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$text" 2>"$work/man-err.txt"; then
    [[ ! -s $work/man-err.txt ]] || fail "man -l ${page##*/} warns: $(cat "$work/man-err.txt")"
    for section in "$@"; do
      grep -q "^$section\$" "$text" || fail "the manual page ${page##*/} has no section $section"
    done
    grep -qF "trvxnml $version" "$text" ||
      fail "the manual page ${page##*/} does not give version $version"
  else
    fail "man -l $page failed: $(cat "$work/man-err.txt")"
  fi
}
render "$manual" "$work/manual.txt" NAME SYNOPSIS DESCRIPTION COMMANDS "FILE FORMATS" \
  "EXIT STATUS" FILES EXAMPLES
render "$panelManual" "$work/panel-manual.txt" NAME SYNOPSIS DESCRIPTION OPTIONS SCRIPTS \
  "EXIT STATUS" FILES EXAMPLES

# The desktop entry names the program by the path it was installed at (a menu
# does not search PATH), and the icon; the panel it starts runs from the moved
# tree.
validate() {
  local validation
  validation=$(desktop-file-validate "$1" 2>&1) || fail "desktop entry invalid: $validation"
  [[ -z $validation ]] || fail "desktop-file-validate: $validation"
}
validate "$desktop"
grep -qxF "Exec=$work/staged/bin/trvxnml panel" "$desktop" ||
  fail "the desktop entry does not start $work/staged/bin/trvxnml panel:" \
    "$(grep '^Exec=' "$desktop")"
# In a prefix holding reserved characters the path is quoted, with "$" and
# "\" escaped inside the quotes, "%" doubled and every "\" doubled again.
odd="$work/odd prefix 100%\$"
cmake --install "$build" --prefix "$odd" >/dev/null
oddDesktop=$odd/${desktop#"$prefix"/}
validate "$oddDesktop"
grep -qxF "Exec=\"$work/odd prefix 100%%\\\\\$/bin/trvxnml\" panel" "$oddDesktop" ||
  fail "the desktop entry in '$odd' is not quoted as expected: $(grep '^Exec=' "$oddDesktop")"
rm -rf "$odd"
grep -qx 'Icon=trvxnml' "$desktop" || fail "the desktop entry does not name the icon trvxnml"
grep -q '<svg' "$icon" || fail "the installed icon is not an SVG image"
printf 'press Documentation\nstate\n' >"$work/state.script"
if run panel --script "$work/state.script" --settings "$work/panel.ini"; then
  grep -qF '{"window":{"title":"TRVXnml",' "$work/out.txt" ||
    fail "the installed panel did not show its window: $(head -c 300 "$work/out.txt")"
  grep -qF "\"help\":{\"visible\":true,\"source\":\"$page\"" "$work/out.txt" ||
    fail "the installed panel did not show $page: $(grep -o '"help":{[^}]*}' "$work/out.txt")"
fi

# Completions offered for the words typed so far ("" is the word being typed).
complete_words() {
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _trvxnml
           printf "%s\n" "${COMPREPLY[@]}"' _ "$completion" "$@"
}

# Every command of `trvxnml --help` and every option of `trvxnml COMMAND
# --help` is in the manual page and offered by the completion.
run --help
commands=$(sed -n '/^Commands:/,/^$/p' "$work/out.txt" | awk 'NF && !/:$/ {print $1}')
[[ -n $commands ]] || fail "trvxnml --help lists no commands"
for command in $commands; do
  grep -qE "^ +$command( |$)" "$work/manual.txt" ||
    fail "the manual page does not describe the command $command"
  complete_words trvxnml "${command:0:3}" | grep -qx "$command" ||
    fail "completion does not offer $command"
  [[ $command == help ]] && continue
  run "$command" --help
  offered=$(complete_words trvxnml "$command" --)
  for option in $(grep -oE -- '--[a-z][a-z-]*' "$work/out.txt" | sort -u); do
    grep -qF -- "$option" "$work/manual.txt" ||
      fail "the manual page does not mention $command $option"
    if [[ $command == panel && $option != --help ]]; then
      grep -qF -- "$option" "$work/panel-manual.txt" ||
        fail "trvxnml-panel(1) does not mention $option"
    fi
    grep -qx -- "$option" <<<"$offered" || fail "completion does not offer $command $option"
  done
done

# Commands, options, values of options, and the file arguments of commands.
mkdir -p "$work/dirs/sub" && touch "$work/dirs/a.xisf" "$work/dirs/b.xnml" "$work/dirs/c.json"
check_completion() {
  local expected=$1
  shift
  local got
  got=$(cd "$work/dirs" && complete_words "$@" | sort | tr '\n' ' ')
  [[ $got == "$expected" ]] || fail "completing '$*' gave '$got', expected '$expected'"
}
check_completion "convert " trvxnml con
check_completion "--help --version " trvxnml --
check_completion "--output-dir --overwrite " trvxnml convert --o
check_completion "--json " trvxnml inspect --j
check_completion "sub " trvxnml convert --output-dir ""
check_completion "sub " trvxnml convert --output-dir = ""
check_completion "a.xisf b.xnml c.json sub " trvxnml convert --instance ""
check_completion "a.xisf sub " trvxnml convert ""
check_completion "b.xnml sub " trvxnml inspect ""
check_completion "b.xnml sub " trvxnml view ""
check_completion "--png " trvxnml view --p
check_completion "sub " trvxnml sample ""
check_completion "describe " trvxnml help d

if ((failed)); then exit 1; fi
echo "the installed tree works after a move: sample, convert, inspect, describe, view, --version," \
  "manual pages, completion, desktop entry, panel, documentation"
