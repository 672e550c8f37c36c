# SPDX-License-Identifier: GPL-3.0-or-later
# The core built with emscripten for the browser: save, player, roster and exchange, and the binding in
# src/web. Header-only libraries come from the host through a folder that holds just them, so that the
# host's C library headers never stand before emscripten's.
option(ZUD4_WEB_TESTS "Build the core's tests that run under Node (needs GoogleTest's sources)" OFF)
set(ZUD4_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, for ZUD4_WEB_TESTS")
set(ZUD4_HOST_INCLUDE /usr/include CACHE PATH "Where the host's nlohmann/json.hpp is")

set(host_headers ${PROJECT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
file(CREATE_LINK ${ZUD4_HOST_INCLUDE}/nlohmann ${host_headers}/nlohmann SYMBOLIC)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${host_headers})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

add_subdirectory(src/save)
add_subdirectory(src/player)
add_subdirectory(src/roster)
add_subdirectory(src/exchange)
add_subdirectory(src/web)
