# SPDX-License-Identifier: GPL-3.0-or-later
# The generated version header, as an interface library: zud4_version.hpp holds the project version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.hpp.in ${PROJECT_BINARY_DIR}/generated/zud4_version.hpp @ONLY)
add_library(zud4_version INTERFACE)
target_include_directories(zud4_version INTERFACE ${PROJECT_BINARY_DIR}/generated)

# Who makes the program, as the package and its changelog name them.
set(ZUD4_MAINTAINER "zud4-editor developers <maintainers@users.noreply.c-seed-dda02a58.example>")
