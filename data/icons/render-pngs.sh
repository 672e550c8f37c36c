#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders zud4-editor.svg into the PNG sizes of the hicolor theme kept beside it. Run it after changing
# the picture; the PNGs are kept in the tree so that a build needs no SVG renderer.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"

for size in 16 32 48 64 128 256; do
    mkdir -p "hicolor/${size}x${size}/apps"
    rsvg-convert -w "$size" -h "$size" zud4-editor.svg -o "hicolor/${size}x${size}/apps/zud4-editor.png"
done
