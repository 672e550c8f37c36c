# SPDX-License-Identifier: GPL-3.0-or-later
# A header-only library of the host as an imported target of the Windows build. The host's /usr/include
# also holds the host's C library, which must never stand before the target's, so the target sees a folder
# of links to the library's own headers alone.
function(zud4_host_headers target)
    if(TARGET ${target})
        return()
    endif()
    set(folder ${CMAKE_BINARY_DIR}/host-headers)
    file(MAKE_DIRECTORY ${folder})
    foreach(headers IN LISTS ARGN)
        file(CREATE_LINK /usr/include/${headers} ${folder}/${headers} SYMBOLIC)
    endforeach()
    add_library(${target} INTERFACE IMPORTED)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${folder})
endfunction()
