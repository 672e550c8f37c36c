# SPDX-License-Identifier: GPL-3.0-or-later
# CLI11 for the Windows build: the host's headers (package libcli11-dev).
include(${CMAKE_CURRENT_LIST_DIR}/HostHeaders.cmake)
zud4_host_headers(CLI11::CLI11 CLI)
