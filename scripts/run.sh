#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a fresh Debian machine, builds the editor and starts it.
#   scripts/run.sh            start with no file open
#   scripts/run.sh SAVE       open SAVE at start-up
#   scripts/run.sh --sample   write a synthetic save and open it
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

cmake --preset release >/dev/null
cmake --build --preset release --target zud4 zud4-editor

args=("$@")
if [ "${1:-}" = "--sample" ]; then
    sample_dir="${XDG_RUNTIME_DIR:-/tmp}/zud4-editor"
    mkdir -p "$sample_dir"
    build/release/src/cli/zud4 sample --force "$sample_dir/sample.sav"
    args=("$sample_dir/sample.sav")
fi
exec build/release/src/ui/zud4-editor "${args[@]}"
