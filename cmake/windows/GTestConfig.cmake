# SPDX-License-Identifier: GPL-3.0-or-later
# GoogleTest for the Windows build, compiled from the sources Debian ships (package googletest), which
# name their targets GTest::gtest and GTest::gtest_main as an installed GoogleTest does.
if(NOT TARGET GTest::gtest)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
