#!/bin/bash
# Sets up, builds and runs every test: a plain build, a sanitized build, and the
# fuzz targets over their corpora. Warnings are errors.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
"$top/tools/setup.sh"
# Quick checks first: the folders' layering and the committed images.
"$top/tools/checklayers.sh"
"$top/tools/checkimages.sh"
# The machine is shared: at most eight build and test jobs.
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$top/tests/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A hung test fails after this many seconds instead of holding CI.
timeout=300

cmake -S . -B build/plain -DVERNALIX_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/plain -j"$jobs"
ctest --test-dir build/plain --output-on-failure --timeout "$timeout" -j"$jobs"

cmake -S . -B build/asan -DVERNALIX_WERROR=ON -DVERNALIX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/asan -j"$jobs"
ctest --test-dir build/asan --output-on-failure --timeout "$timeout" -j"$jobs"

cmake -S . -B build/fuzz -DVERNALIX_WERROR=ON -DVERNALIX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz -j"$jobs" --target fuzz_targets
ctest --test-dir build/fuzz --output-on-failure --timeout "$timeout" -L fuzz -j"$jobs"
