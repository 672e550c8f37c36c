# SPDX-License-Identifier: GPL-3.0-or-later
# Per-target build settings: language level, strict warnings and optional sanitizers.
option(ZUD4_WERROR "Treat warnings as errors" OFF)
option(ZUD4_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

function(zud4_target_defaults target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual -Wshadow)
    if(ZUD4_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(ZUD4_SANITIZE)
        target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
endfunction()
