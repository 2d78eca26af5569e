#!/bin/bash
# Sets up, builds the plain build and starts the editor on the sample file.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
"$top/tools/setup.sh"
# The machine may be shared: at most eight build jobs, as tools/test.sh.
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
cmake -S . -B build/plain -DVERNALIX_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/plain -j"$jobs" --target vernalix
exec build/plain/mainwindow/vernalix examples/harbour_de.trs
