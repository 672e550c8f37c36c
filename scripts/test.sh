#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a fresh Debian machine and runs every test: the whole suite in a debug build under
# AddressSanitizer and UBSan (benchmarks built too), each fuzz target for a short, bounded time, the
# browser edition (scripts/test-web.sh), the Windows build's tests under Wine, then the Debian package:
# built with Debian's hardening flags, its zud4 run out of memory on purpose, checked by lintian, installed,
# its man pages read, both installed programs run, removed again.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "==== stage 1/5: test suite under AddressSanitizer and UBSan (asan-ubsan preset)"
cmake --preset asan-ubsan
cmake --build --preset asan-ubsan -j "$jobs"
ctest --preset asan-ubsan -j "$jobs"
echo "==== stage 1/5 passed: test suite under AddressSanitizer and UBSan"

echo "==== stage 2/5: fuzz targets, sharing 5 x ${ZUD4_FUZZ_SECONDS:-25} s of fuzzing"
scripts/fuzz.sh "${ZUD4_FUZZ_SECONDS:-25}"
echo "==== stage 2/5 passed: fuzz targets"

echo "==== stage 3/5: browser edition (WebAssembly core under Node, the page in Chromium)"
ZUD4_CLI=build/asan-ubsan/src/cli/zud4 scripts/test-web.sh
echo "==== stage 3/5 passed: browser edition"

echo "==== stage 4/5: Windows build under Wine (build/windows)"
# zud4.exe and its zip as scripts/windows.sh makes them, then the core's and the command line's tests
# and the same command lines as the Linux build, compared byte for byte, all under Wine in a prefix of
# the build folder. Wine's first program starts services that would hold captured output open, so it is
# started once on its own, with a server that stays up until the stage ends.
wine_start=$(date +%s)
scripts/windows.sh
cmake --build build/windows -j "$jobs"
export WINEPREFIX="$PWD/build/windows/wine-prefix" WINEDEBUG=-all
wineserver=/usr/lib/wine/wineserver
trap '"$wineserver" -k 2>/dev/null || true' EXIT
mkdir -p "$WINEPREFIX"
"$wineserver" -p >/dev/null 2>&1
LANG=C.UTF-8 /usr/lib/wine/wine64 cmd /c exit >/dev/null 2>&1 </dev/null
LANG=C.UTF-8 ctest --test-dir build/windows -j "$jobs" --output-on-failure
LANG=C.UTF-8 tests/windows/same_output.sh build/asan-ubsan/src/cli/zud4 build/windows/zud4.exe build/windows/same-output
"$wineserver" -k
trap - EXIT
echo "==== stage 4/5 passed: Windows build under Wine, $(($(date +%s) - wine_start)) s"

echo "==== stage 5/5: Debian package round trip (build/package)"
# The programs alone, as a packager builds them: with the compiler and linker flags dpkg-buildflags gives,
# all hardening on. The package is removed again whatever happens.
package=build/package
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$package" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DZUD4_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
cmake --build "$package" -j "$jobs"
# Out of memory cannot be tested under AddressSanitizer (stage 1 skips it): here, on the Release build.
bash tests/hardening/out_of_memory.sh "$package/src/cli/zud4"
rm -f "$package"/*.deb
(cd "$package" && cpack -G DEB)
deb=$(echo "$package"/zud4-editor_*.deb)
version=$(dpkg-deb -f "$deb" Version)
lintian --fail-on error,warning --no-tag-display-limit "$deb"
trap '"${sudo[@]}" apt-get remove -y -qq zud4-editor >/dev/null 2>&1 || true' EXIT
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb"
desktop-file-validate /usr/share/applications/zud4-editor.desktop
appstreamcli validate --pedantic --no-net /usr/share/metainfo/io.github.zud4_editor.zud4_editor.metainfo.xml
test -s /usr/share/bash-completion/completions/zud4
for page in zud4 zud4-editor; do
    # groff's warnings (a bad request, a line that cannot be set) fail the stage.
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "$page.1: $warnings"; exit 1; }
done
test "$(/usr/bin/zud4 --version | head -n 1)" = "zud4 $version"
/usr/bin/zud4 --version | grep -q '^License GPL-3.0-or-later'
test "$(env -u DISPLAY -u QT_QPA_PLATFORM /usr/bin/zud4-editor --version | head -n 1)" = "zud4-editor $version"
work=$(mktemp -d)
/usr/bin/zud4 sample "$work/sample.sav"
/usr/bin/zud4 check "$work/sample.sav"
# The installed editor on the sample, on a virtual X display: its main window must come up titled with
# the file and the program's title, and no message box (titled with the program's title alone) beside it.
cat >"$work/start_editor.sh" <<'EOF_EDITOR'
set -euo pipefail
main_title='^sample\.sav - VQX_ZUD4中文存档编辑器 By ardent27$'
box_title='^VQX_ZUD4中文存档编辑器 By ardent27$'
/usr/bin/zud4-editor sample.sav &
editor=$!
for _ in $(seq 100); do
    windows=$(xdotool search --name "$main_title" || true)
    [ -n "$windows" ] && break
    sleep 0.2
done
sleep 1
windows=$(xdotool search --name "$main_title" || true)
boxes=$(xdotool search --onlyvisible --name "$box_title" || true)
echo "editor windows: $(echo "$windows" | wc -w), message boxes: $(echo "$boxes" | wc -w)"
kill "$editor"
wait "$editor" || true
test "$(echo "$windows" | wc -w)" -eq 1
test -z "$boxes"
EOF_EDITOR
(cd "$work" && env -u QT_QPA_PLATFORM xvfb-run -a bash start_editor.sh)
rm -rf "$work"
"${sudo[@]}" apt-get remove -y -qq zud4-editor
trap - EXIT
echo "==== stage 5/5 passed: Debian package round trip"
