#!/usr/bin/env bash
# Sets up a fresh Debian machine and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

cmake --preset dev
cmake --build --preset dev
ctest --preset dev
