#!/bin/bash
# Builds tools/drawimages and checks that the committed images are exactly what it draws:
# the same files under images/, byte for byte.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
cmake -S tools/drawimages -B build/drawimages -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/drawimages -j"$jobs" >/dev/null
drawn=$(mktemp -d)
trap 'rm -rf "$drawn"' EXIT
QT_QPA_PLATFORM=offscreen build/drawimages/drawimages "$drawn" >/dev/null
differ=0
while IFS= read -r file; do
    if ! cmp -s "$drawn/$file" "images/$file"; then
        echo "images/$file differs from what tools/drawimages draws" >&2
        differ=1
    fi
done < <(cd "$drawn" && find . -name '*.png' | sed 's|^\./||' | sort)
# Every committed image must be one that is drawn.
while IFS= read -r file; do
    [[ -f $drawn/$file ]] || { echo "images/$file is not drawn by tools/drawimages" >&2; differ=1; }
done < <(cd images && find . -name '*.png' | sed 's|^\./||' | sort)
(( differ == 0 )) && echo "images: as drawn"
exit "$differ"
