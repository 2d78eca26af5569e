#!/bin/bash
# Sets up, builds the plain build and starts the editor: on the named files, or on a
# copy of the sample in the build folder, so that trying it out leaves the checkout as
# it is. Usage: tools/run.sh [FILE]
set -euo pipefail
caller=$PWD
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
"$top/tools/setup.sh"
# The machine may be shared: at most eight build jobs unless VERNALIX_JOBS says.
jobs=${VERNALIX_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
cmake -S . -B build/plain -DVERNALIX_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/plain -j"$jobs" --target vernalix

# Without a display Qt aborts with advice to reinstall; say what is really missing.
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
    cat >&2 <<'TEXT'
The editor is a desktop program and needs a graphical session, but no display is set
(neither DISPLAY nor WAYLAND_DISPLAY). Start it from a desktop session, or under a
virtual display (set-up installed Xvfb):

    xvfb-run -a tools/run.sh [FILE]
TEXT
    exit 1
fi

program=$top/build/plain/mainwindow/vernalix
if (( $# == 0 )); then
    sample=$top/build/plain/harbour_de.trs
    # Made once: a copy the user saved into is kept.
    [[ -f $sample ]] || cp "$top/examples/harbour_de.trs" "$sample"
    exec "$program" "$sample"
fi
# File names are the caller's, relative to where tools/run.sh was started.
cd "$caller"
exec "$program" "$@"
