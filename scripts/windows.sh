#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the command line for 64-bit Windows on Debian: build/windows/zud4.exe, which needs no DLL
# beside it, and build/windows/zud4-VERSION-windows-x64.zip holding it, the licence and README-windows.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

build=build/windows
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DZUD4_BUILD_UI=OFF -DZUD4_BUILD_BENCH=OFF
cmake --build "$build" -j "$(nproc)" --target zud4
x86_64-w64-mingw32-strip -o "$build/zud4.exe" "$build/src/cli/zud4.exe"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=zud4-$version-windows-x64
rm -rf "${build:?}/$name" "$build/$name.zip"
mkdir "$build/$name"
cp "$build/zud4.exe" "$build/$name/"
# Notepad reads CR LF, and the mark at the start tells it the text is UTF-8.
for text in LICENSE:LICENSE.txt data/windows/README-windows.txt:README-windows.txt; do
    { printf '\xEF\xBB\xBF'; sed 's/$/\r/' "${text%%:*}"; } >"$build/$name/${text##*:}"
done
(cd "$build" && zip -q -X -r "$name.zip" "$name")
rm -rf "${build:?}/$name"
echo "built $build/zud4.exe and $build/$name.zip"
