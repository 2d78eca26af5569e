#!/bin/bash
# Sets up, builds the plain build and starts the editor on the sample file.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
"$top/tools/setup.sh"
cmake -S . -B build/plain -DVERNALIX_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/plain -j"$(nproc)" --target vernalix
exec build/plain/mainwindow/vernalix examples/harbour_de.trs
