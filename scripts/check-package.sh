#!/usr/bin/env bash
# Builds the Debian package of a build with CPack, shows it (dpkg-deb --info
# and --contents) and checks it:
#  - its name and version, and a changelog whose latest entry is that version;
#  - a Depends line computed by dpkg-shlibdeps (the C and C++ runtimes and LZ4
#    that the binaries link) plus the panel's font and SVG plugin, Recommends
#    bash-completion, and the build's Maintainer;
#  - no maintainer script or trigger that runs ldconfig (the module is private);
#  - the installed files under /usr: programs, module, both manual pages,
#    completion, the copyright file in the machine-readable format, the README
#    and docs; a desktop entry that starts /usr/bin/trvxnml, not one on PATH;
#  - lintian reports no error (its warnings are shown);
#  - the packaged trvxnml, unpacked anywhere, loads the packaged module.
# Usage: check-package.sh BUILD_DIR VERSION [OUT_DIR]
#   The package is kept in OUT_DIR when given, else built in a temporary one.
set -euo pipefail
build=$1 version=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=${3:-$work/package}
rm -rf "$out"
if ! cpack --config "$build/CPackConfig.cmake" -B "$out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
debs=("$out"/*.deb)
((${#debs[@]} == 1)) || { echo "check-package: expected one package in $out: ${debs[*]}"; exit 1; }
deb=${debs[0]}

failed=0
fail() {
  echo "check-package: $*"
  failed=1
}

info=$(dpkg-deb --info "$deb")
contents=$(dpkg-deb --contents "$deb")
echo "$ dpkg-deb --info $deb"
echo "$info"
echo "$ dpkg-deb --contents $deb"
echo "$contents"

field() { dpkg-deb --field "$deb" "$1"; }
[[ $(basename "$deb") == trvxnml_"$version"_$(dpkg --print-architecture).deb ]] ||
  fail "package file is $(basename "$deb")," \
    "expected trvxnml_${version}_$(dpkg --print-architecture).deb"
[[ $(field Package) == trvxnml ]] || fail "package name is '$(field Package)', expected trvxnml"
[[ $(field Version) == "$version" ]] || fail "version is '$(field Version)', expected $version"
depends=$(field Depends)
for library in libc6 libstdc++6 libgcc-s1 liblz4-1; do
  pattern="(^|, )${library//+/\\+} \(>= [^)]+\)(,|\$)"
  [[ $depends =~ $pattern ]] ||
    fail "Depends does not name $library with a minimum version: $depends"
done
# The panel loads these without linking them: dpkg-shlibdeps cannot see them.
for package in fonts-dejavu-core libqt6svg6; do
  [[ $depends =~ (^|, )$package(,|$) ]] || fail "Depends does not name $package: $depends"
done
[[ $(field Recommends) =~ (^|, )bash-completion(,|$) ]] ||
  fail "Recommends does not name bash-completion: '$(field Recommends)'"
maintainer=$(sed -n 's/^TRVX_PACKAGE_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
[[ $(field Maintainer) == "$maintainer" ]] ||
  fail "Maintainer is '$(field Maintainer)', the build sets '$maintainer'"
address='[^@<>[:space:]]+@[^@<>[:space:].]+(\.[^@<>[:space:].]+)+'
[[ $(field Maintainer) =~ ^[^\<\>]+\ \<$address\>$ ]] ||
  fail "Maintainer is not 'Name <user@host.domain>': '$(field Maintainer)'"

# The module is a private library, not on the loader's path: nothing may run
# ldconfig for it, neither a maintainer script nor a trigger.
control=$work/control
dpkg-deb --control "$deb" "$control"
for script in preinst postinst prerm postrm triggers; do
  [[ -f $control/$script ]] || continue
  ! grep -q ldconfig "$control/$script" ||
    fail "the package's $script runs ldconfig: $(cat "$control/$script")"
done

doc=./usr/share/doc/trvxnml
for path in ./usr/bin/trvxnml ./usr/bin/trvxnml-panel ./usr/bin/trvxnml-view \
            ./usr/lib/trvxnml/TRVXnml-pxm.so \
            ./usr/share/man/man1/trvxnml.1.gz ./usr/share/man/man1/trvxnml-panel.1.gz \
            ./usr/share/bash-completion/completions/trvxnml \
            ./usr/share/applications/trvxnml.desktop \
            $doc/copyright $doc/changelog.gz $doc/README.md $doc/docs/decisions.md \
            $doc/docs/performance.md $doc/docs/panel-scripts.md $doc/docs/panel.png \
            $doc/docs/view.png $doc/docs/sheet.png; do
  grep -qE " ${path//./\\.}\$" <<<"$contents" || fail "the package does not contain $path"
done
grep -qF ' ./usr/share/man/man1/trvxnml-view.1.gz -> trvxnml.1.gz' <<<"$contents" ||
  fail "the package does not link trvxnml-view(1) to trvxnml(1)"
grep -qE '^-rw-r--r-- .* \./usr/lib/trvxnml/TRVXnml-pxm\.so$' <<<"$contents" ||
  fail "the module library is not installed rw-r--r--"

unpacked=$work/unpacked
dpkg-deb -x "$deb" "$unpacked"
copyright=$unpacked/$doc/copyright
if [[ -f $copyright ]]; then
  format='Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'
  [[ $(head -1 "$copyright") == "$format" ]] ||
    fail "the copyright file is not in the machine-readable format: $(head -1 "$copyright")"
  grep -q '^Files: \*$' "$copyright" || fail "the copyright file has no 'Files: *' paragraph"
fi
if [[ -f $unpacked/$doc/changelog.gz ]]; then
  latest=$(zcat "$unpacked/$doc/changelog.gz" | head -1)
  [[ $latest == "trvxnml ($version) "* ]] ||
    fail "the changelog's latest entry is not version $version: $latest"
fi
desktop=$unpacked/usr/share/applications/trvxnml.desktop
if [[ -f $desktop ]]; then
  grep -qx 'Exec=/usr/bin/trvxnml panel' "$desktop" ||
    fail "the desktop entry does not start /usr/bin/trvxnml panel: $(grep '^Exec=' "$desktop")"
fi

# lintian: errors fail the check, warnings are shown. It exits 2 on errors
# and 1 when it cannot check; it says on stderr when it runs as root, which
# is not a finding.
if command -v lintian >/dev/null; then
  status=0
  report=$(lintian "$deb" 2>"$work/lintian-err.txt") || status=$?
  if grep -q '^[EW]: ' <<<"$report"; then echo "$ lintian $deb"$'\n'"$report"; fi
  if grep -q '^E: ' <<<"$report"; then
    fail "lintian reports errors"
  elif ((status != 0)); then
    fail "lintian could not check the package (exit $status):" \
      "$(grep -v 'running with root privileges is not recommended' "$work/lintian-err.txt")"
  fi
else
  fail "lintian is not installed (bash scripts/deps.sh installs it)"
fi
if out=$("$unpacked/usr/bin/trvxnml" describe 2>&1); then
  grep -qE "^  library: +$unpacked/usr/lib/trvxnml/TRVXnml-pxm.so\$" <<<"$out" ||
    fail "the packaged trvxnml loaded another module: $(head -3 <<<"$out")"
else
  fail "the packaged trvxnml describe failed: $out"
fi

if ((failed)); then exit 1; fi
echo "package $(basename "$deb"): version $version, Depends: $depends"
