#!/bin/bash
# Installs what a fresh Debian 12 lacks for building and testing, and lays out the
# UiTools development files (headers and CMake package only) under build/uitools.
# Quick when everything is already there.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

packages=(cmake g++ make clang libclang-rt-14-dev
          qt6-base-dev qt6-base-dev-tools qt6-5compat-dev libqt6opengl6-dev
          libqt6uitools6 qt6-qpa-plugins fonts-dejavu-core xauth xvfb poppler-utils)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
sudo=""
(( EUID == 0 )) || sudo=sudo
if (( ${#missing[@]} )); then
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null 2>&1 \
        || $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The UiTools headers and CMake files live in a package that drags in the whole
# Qt developer tool set; take just those files and pair them with the runtime library.
prefix="$top/build/uitools"
if [[ ! -f $prefix/stamp ]]; then
    rm -rf "$prefix"
    mkdir -p "$prefix"
    # apt fetches as its own user, which must be able to reach the folder.
    download=$(mktemp -d)
    trap 'rm -rf "$download"' EXIT
    chmod a+rwx "$download"
    # Package lists may be missing even when every package is installed.
    if ! (cd "$download" && apt-get download qt6-tools-dev >/dev/null 2>&1); then
        $sudo apt-get update -qq
        (cd "$download" && apt-get download qt6-tools-dev >/dev/null)
    fi
    deb=$(ls "$download"/qt6-tools-dev_*.deb)
    # dpkg-architecture belongs to dpkg-dev, which a fresh system lacks.
    arch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
    dpkg-deb --fsys-tarfile "$deb" | tar -x -C "$prefix" \
        "./usr/include/$arch/qt6/QtUiTools" "./usr/include/$arch/qt6/QtUiPlugin" \
        "./usr/lib/$arch/cmake/Qt6UiTools" "./usr/lib/$arch/cmake/Qt6UiPlugin" \
        "./usr/lib/$arch/libQt6UiTools.so"
    for lib in /usr/lib/"$arch"/libQt6UiTools.so.6*; do
        ln -sf "$lib" "$prefix/usr/lib/$arch/"
    done
    touch "$prefix/stamp"
fi
