#!/usr/bin/env bash
# Sets up a fresh Debian machine and runs every test: the whole suite in a debug build, the whole suite
# again under AddressSanitizer and UBSan, then each fuzz target for a short, bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "==== stage 1/3: test suite, debug build (dev preset)"
cmake --preset dev
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"
echo "==== stage 1/3 passed: test suite, debug build"

echo "==== stage 2/3: test suite under AddressSanitizer and UBSan (asan-ubsan preset)"
cmake --preset asan-ubsan
cmake --build --preset asan-ubsan -j "$jobs"
ctest --preset asan-ubsan -j "$jobs"
echo "==== stage 2/3 passed: test suite under AddressSanitizer and UBSan"

echo "==== stage 3/3: fuzz targets, ${ZUD4_FUZZ_SECONDS:-25} s each"
scripts/fuzz.sh "${ZUD4_FUZZ_SECONDS:-25}"
echo "==== stage 3/3 passed: fuzz targets"
