#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the build needs, when any is missing. Sourced by run.sh and test.sh.
set -euo pipefail

ZUD4_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    libicu-dev qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
    qt6-translations-l10n libcli11-dev nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-noto-cjk xvfb xauth
    clang libclang-rt-dev
    dpkg-dev scdoc lintian man-db desktop-file-utils appstream xdotool
    libreoffice-calc-nogui
    g++-mingw-w64-x86-64-posix wine64 googletest zip
    emscripten chromium nodejs
)

zud4_missing_packages() {
    local missing=()
    for package in "${ZUD4_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    echo "${missing[@]:-}"
}

zud4_install_packages() {
    local missing
    missing=$(zud4_missing_packages)
    [ -z "$missing" ] && return 0
    echo "Installing Debian packages: $missing"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends $missing
}

zud4_install_packages

# The browser edition's page is built and tested with npm packages (web/package-lock.json). Debian's
# nodejs comes without npm, which is its own package; a node from elsewhere may bring its own npm.
if ! command -v npm >/dev/null 2>&1; then
    ZUD4_PACKAGES=(npm)
    zud4_install_packages
fi
