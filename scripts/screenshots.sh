#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the editor, opens a synthetic save under Xvfb and writes pictures of the four pages and the player
# page's appearance tab (the player table with three players on its radar), the comparison with a
# changed copy and the about box to docs/screenshots/: Chinese at 100 % in the folder itself, then
# zh-150/, en-100/ and en-150/, and dark/ in Chinese at 100 % with the Fusion style and a dark palette.
# At 100 % the screen is 1024x700, the smallest the window is made for; at 150 % it is 1920x1080.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${ZUD4_BUILD_DIR:-build/release}
if [ ! -f "$build/build.ninja" ]; then
    cmake --preset release >/dev/null
fi
cmake --build "$build" --target zud4 zud4-editor

# A folder of a fixed name: the status bar shows where zud4.ini was read, so the pictures come out the
# same on every run.
work=/tmp/zud4-screenshots
rm -rf "$work"
mkdir "$work"
trap 'rm -rf "$work"' EXIT
# The sample comes with a zud4.ini naming the national teams.
"$build/src/cli/zud4" sample "$work/sample.sav"
# A copy with a few players changed, for the comparison.
"$build/src/cli/zud4" set "$work/sample.sav" --where 'number=0..4' agility+=3 -o "$work/changed.sav" >/dev/null

out="$PWD/docs/screenshots"
editor="$PWD/$build/src/ui/zud4-editor"
# Pictures of one language at one scale into a folder, with more options for the editor.
shoot() {
    local language=$1 scale=$2 folder=$3
    shift 3
    local screen=1024x700x24
    if [ "$scale" != 100 ]; then
        screen=1920x1080x24
    fi
    mkdir -p "$folder"
    # Settings of their own, so the user's language choice and window geometry play no part.
    (cd "$work" && rm -rf config && XDG_CONFIG_HOME="$work/config" LC_ALL="$language.UTF-8" LANGUAGE= \
        QT_SCALE_FACTOR=$(awk "BEGIN { print $scale / 100 }") \
        xvfb-run -a -s "-screen 0 $screen" "$editor" --screenshot-dir "$folder" \
        --screenshot-compare changed.sav "$@" sample.sav)
}

for language in zh_CN en; do
    for scale in 100 150; do
        folder="$out/${language%%_*}-$scale"
        if [ "$language" = zh_CN ] && [ "$scale" = 100 ]; then
            folder="$out"
        fi
        shoot "$language" "$scale" "$folder"
    done
done
shoot zh_CN 100 "$out/dark" --screenshot-dark
ls -R "$out"
