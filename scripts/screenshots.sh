#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the editor, opens a synthetic save under Xvfb and writes pictures of the three pages and the
# about box to docs/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${ZUD4_BUILD_DIR:-build/release}
if [ ! -f "$build/build.ninja" ]; then
    cmake --preset release >/dev/null
fi
cmake --build "$build" --target zud4 zud4-editor

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/src/cli/zud4" sample "$work/sample.sav"
# A few national team names so the first selector does not read "error"; zud4.ini is code page 936.
if command -v iconv >/dev/null; then
    printf '[球队名单]\r\nName 0=中国\r\nName 1=日本\r\nName 2=韩国\r\nName 3=巴西\r\n' | iconv -f UTF-8 -t GBK >"$work/zud4.ini"
fi

out="$PWD/docs/screenshots"
mkdir -p "$out"
editor="$PWD/$build/src/ui/zud4-editor"
(cd "$work" && xvfb-run -a -s "-screen 0 1280x1024x24" "$editor" --screenshot-dir "$out" sample.sav)
ls "$out"
