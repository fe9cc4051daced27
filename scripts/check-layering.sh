#!/usr/bin/env bash
# The include rules of the tree, checked on every quoted include:
#  - The module's folders are layers in one order, lowest first (LAYERS). A
#    file of a layer includes only its own folder and the layers before it,
#    never a folder outside the module. A layer's folder may be missing or
#    empty. CMakeLists.txt (TRVX_LAYERS) and docs/architecture.md state the
#    same order; the check fails when either differs.
#  - The stand-in host (hostapp/) meets the module only through the host API
#    declarations (host/HostAPI.h, host/api/*.h) and host/EntryPoints.h.
#  - The stand-in host's own folders are in one order too, lowest first
#    (HOST_FOLDERS, relative to hostapp/): the generic host, the panel's rooms
#    among them, then the TRVXnml application and its two programs. A file
#    belongs to the longest folder of the order its path begins with, and
#    includes only from its own folder and the folders before it. Every
#    source file of hostapp/ belongs to one. docs/architecture.md states the
#    same order.
# Usage: check-layering.sh [ROOT]    ROOT defaults to this checkout.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

LAYERS=(core file host gui compression xml xnml engine framework process interface module)
OUTSIDE=(hostapp tests bench fuzz scripts tools)
HOST_FOLDERS=(base xisf xnml console services definition loader
              panel/widgets panel/view panel/platform panel/objects panel/services panel/driver panel/script
              trvxnml cli panel/program)
DOCS=docs/architecture.md

failed=0
fail() {
  echo "$1"
  failed=1
}

order="${LAYERS[*]}"
grep -qxF "set(TRVX_LAYERS $order)" CMakeLists.txt ||
  fail "CMakeLists.txt: TRVX_LAYERS is not: $order"
grep -qxF "    ${order// / < }" "$DOCS" 2>/dev/null ||
  fail "$DOCS: the module's layers are not given as: ${order// / < }"
host_order="${HOST_FOLDERS[*]}"
grep -qxF "    ${host_order// / < }" "$DOCS" 2>/dev/null ||
  fail "$DOCS: the host's folders are not given as: ${host_order// / < }"

declare -A rank
for i in "${!LAYERS[@]}"; do rank[${LAYERS[$i]}]=$i; done
declare -A host_rank
for i in "${!HOST_FOLDERS[@]}"; do host_rank[${HOST_FOLDERS[$i]}]=$i; done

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

# The host folder of a path below hostapp/ (without "hostapp/"): the longest
# folder of the order it begins with; empty when there is none.
host_folder() {
  local path=$1 best="" folder
  for folder in "${HOST_FOLDERS[@]}"; do
    [[ $path == "$folder"/* && ${#folder} -gt ${#best} ]] && best=$folder
  done
  echo "$best"
}

if [[ -d hostapp ]]; then
  while IFS= read -r file; do
    [[ -n $(host_folder "${file#hostapp/}") ]] ||
      fail "$file: not in a folder of the host's order"
  done < <(find hostapp -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

  while IFS=: read -r file line path; do
    top=${path%%/*}
    if [[ -n ${rank[$top]+set} ]]; then
      [[ $path =~ ^host/(HostAPI|EntryPoints|api/[A-Za-z0-9_]+)\.h$ ]] ||
        fail "$file:$line: hostapp includes the module's $path"
      continue
    fi
    [[ $top == hostapp ]] || continue
    from=$(host_folder "${file#hostapp/}")
    to=$(host_folder "${path#hostapp/}")
    [[ -n $from ]] || continue  # reported above
    if [[ -z $to ]]; then
      fail "$file:$line: $from includes $path from outside the host's order"
    elif ((host_rank[$to] > host_rank[$from])); then
      fail "$file:$line: $from includes $path from the folder above it"
    fi
  done < <(includes hostapp)
fi

if ((failed)); then exit 1; fi
echo "layers include only themselves and the layers below; hostapp includes only the host API" \
  "and its own folders below"
