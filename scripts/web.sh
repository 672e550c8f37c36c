#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the browser edition into build/web/: the core compiled to WebAssembly with emscripten, and the
# page from web/ (TypeScript, bundled by esbuild). The result is static files that work from any static
# host and need no network. With --serve, serves them on http://127.0.0.1:8080/ afterwards.
#   scripts/web.sh [--serve] [--tests]   (--tests also builds the core's tests that run under Node)
set -euo pipefail
cd "$(dirname "$0")/.."

serve=0
tests=OFF
for arg in "$@"; do
    case "$arg" in
    --serve) serve=1 ;;
    --tests) tests=ON ;;
    *)
        echo "usage: scripts/web.sh [--serve] [--tests]" >&2
        exit 2
        ;;
    esac
done

source scripts/setup.sh

# Debian's emscripten runs its JavaScript tools with the node on PATH, which may not look where
# Debian keeps the modules they need (acorn).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=$(nproc)
[ "$jobs" -gt 3 ] && jobs=3

core=build/wasm
emcmake cmake -S . -B "$core" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUD4_WEB_TESTS="$tests" >/dev/null
cmake --build "$core" -j "$jobs" --target zud4_core
[ "$tests" = ON ] && cmake --build "$core" -j "$jobs" --target zud4_web_codec_tests zud4_web_value_cases

(
    cd web
    export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
    # The lock file pins every package; a fresh install only when it changed.
    if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
        npm ci --no-audit --no-fund
    fi
    npx tsc -p .
    node build.mjs ../build/web "../$core/src/web"
)
echo "build/web/ is ready: $(du -sb build/web | cut -f1) bytes"

if [ "$serve" = 1 ]; then
    echo "Serving build/web/ on http://127.0.0.1:8080/ (Ctrl+C stops)"
    exec python3 -m http.server 8080 --bind 127.0.0.1 --directory build/web
fi
