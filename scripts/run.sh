#!/usr/bin/env bash
# Sets up a fresh Debian machine, builds the editor and starts it. Arguments go to the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/src/cli/zud4 "$@"
