#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Tests the browser edition: builds it (scripts/web.sh --tests), then runs the core's codec contract
# compiled to WebAssembly under Node, the binding's tests under Node and the page's tests in Debian's
# Chromium through Playwright. ZUD4_CLI names the native zud4 the tests compare with (made by
# zud4 sample, checked by zud4 diff); by default the one of the asan-ubsan build.
set -euo pipefail
cd "$(dirname "$0")/.."

export ZUD4_CLI=${ZUD4_CLI:-build/asan-ubsan/src/cli/zud4}
export ZUD4_WEB_DIR=build/web
if [ ! -x "$ZUD4_CLI" ]; then
    echo "test-web.sh: no native zud4 at $ZUD4_CLI (build it, or set ZUD4_CLI)" >&2
    exit 2
fi

scripts/web.sh --tests
# This emscripten's loader would fetch its WebAssembly with Node's fetch, which reads no files.
node --no-experimental-fetch build/wasm/src/web/zud4_web_codec_tests.js --gtest_brief=1
# The binding runs the value case table of the native tests, written out by the WebAssembly build.
node --no-experimental-fetch build/wasm/src/web/zud4_web_value_cases.js >build/web-tests/value_cases.json
export ZUD4_VALUE_CASES=build/web-tests/value_cases.json
node --test build/web-tests/core.test.mjs
node --test build/web-tests/browser.test.mjs
