# SPDX-License-Identifier: GPL-3.0-or-later
# nlohmann/json for the Windows build: the host's headers (package nlohmann-json3-dev).
include(${CMAKE_CURRENT_LIST_DIR}/HostHeaders.cmake)
zud4_host_headers(nlohmann_json::nlohmann_json nlohmann)
