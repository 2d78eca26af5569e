#!/bin/bash
# Builds the benchmarks optimised and runs them, or only those named: tools/bench.sh [name...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
"$top/tools/setup.sh"
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release >/dev/null
jobs=${VERNALIX_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
cmake --build build/bench -j"$jobs" --target benchmarks
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8
names=("$@")
(( ${#names[@]} )) || names=($(cd bench && ls bench_*.cpp | sed 's/\.cpp$//'))
for name in "${names[@]}"; do
    echo "== $name"
    "build/bench/bench/$name"
done
