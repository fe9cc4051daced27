#!/usr/bin/env bash
# Builds the Debian package of a build with CPack, shows it (dpkg-deb --info
# and --contents) and checks it: its name and version, a Depends line computed
# by dpkg-shlibdeps (the C and C++ runtimes and LZ4 that the binaries link),
# the installed files under /usr, and that the packaged trvxnml, unpacked
# anywhere, loads the packaged module.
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

for path in ./usr/bin/trvxnml ./usr/lib/trvxnml/TRVXnml-pxm.so ./usr/share/man/man1/trvxnml.1.gz \
            ./usr/share/bash-completion/completions/trvxnml; do
  grep -qE " $path\$" <<<"$contents" || fail "the package does not contain $path"
done
grep -qE '^-rw-r--r-- .* \./usr/lib/trvxnml/TRVXnml-pxm\.so$' <<<"$contents" ||
  fail "the module library is not installed rw-r--r--"

unpacked=$work/unpacked
dpkg-deb -x "$deb" "$unpacked"
if out=$("$unpacked/usr/bin/trvxnml" --version 2>&1); then
  [[ $out == *"($unpacked/usr/lib/trvxnml/TRVXnml-pxm.so)" ]] ||
    fail "the packaged trvxnml loaded another module: $out"
else
  fail "the packaged trvxnml --version failed: $out"
fi

if ((failed)); then exit 1; fi
echo "package $(basename "$deb"): version $version, Depends: $depends"
