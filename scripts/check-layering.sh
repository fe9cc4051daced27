#!/usr/bin/env bash
# The include rules of the tree, checked on every quoted include:
#  - The module's folders are layers in one order, lowest first (LAYERS). A
#    file of a layer includes only its own folder and the layers before it,
#    never a folder outside the module. A layer's folder may be missing or
#    empty. CMakeLists.txt (TRVX_LAYERS) and the README (Layout) state the same
#    order; the check fails when either differs.
#  - The stand-in host (hostapp/) meets the module only through the host API
#    declarations (host/HostAPI.h, host/api/*.h) and host/EntryPoints.h.
# Usage: check-layering.sh [ROOT]    ROOT defaults to this checkout.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

LAYERS=(core file host gui compression xml xnml engine framework process interface module)
OUTSIDE=(hostapp tests bench fuzz scripts)

failed=0
fail() {
  echo "$1"
  failed=1
}

order="${LAYERS[*]}"
grep -qxF "set(TRVX_LAYERS $order)" CMakeLists.txt ||
  fail "CMakeLists.txt: TRVX_LAYERS is not: $order"
grep -qxF "    ${order// / < }" README.md ||
  fail "README.md: the Layout section does not give the layers as: ${order// / < }"

declare -A rank
for i in "${!LAYERS[@]}"; do rank[${LAYERS[$i]}]=$i; done

# "file:line:included/path" for every quoted include with a folder, under $1.
includes() {
  grep -rnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]+/[^"]+"' "$1" 2>/dev/null |
    sed -E 's/:[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)"$/:\1/' || true
}

for layer in "${LAYERS[@]}"; do
  [[ -d $layer ]] || continue
  while IFS=: read -r file line path; do
    top=${path%%/*}
    if [[ -n ${rank[$top]+set} ]]; then
      ((rank[$top] <= rank[$layer])) ||
        fail "$file:$line: $layer includes $path from the layer above it"
    elif [[ " ${OUTSIDE[*]} " == *" $top "* ]]; then
      fail "$file:$line: $layer includes $path from outside the module"
    fi
  done < <(includes "$layer")
done

if [[ -d hostapp ]]; then
  while IFS=: read -r file line path; do
    top=${path%%/*}
    [[ -n ${rank[$top]+set} ]] || continue
    [[ $path =~ ^host/(HostAPI|EntryPoints|api/[A-Za-z0-9_]+)\.h$ ]] ||
      fail "$file:$line: hostapp includes the module's $path"
  done < <(includes hostapp)
fi

if ((failed)); then exit 1; fi
echo "layers include only themselves and the layers below; hostapp includes only the host API"
