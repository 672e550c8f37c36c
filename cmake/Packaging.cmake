# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package (cpack -G DEB) of what the install rules put in place: both programs, the menu
# entry, icon, metainfo, man pages and the licence. Build it from a release build of the programs alone.
set(CPACK_PACKAGE_NAME zud4-editor)
set(CPACK_PACKAGE_VENDOR "zud4-editor developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the save file of the PC football game ZUD4")
set(CPACK_PACKAGE_DESCRIPTION "\
Opens the game's save and edits players (names, shirt names, attributes, choices, special abilities and \
looks), moves players between club rosters, reorders rosters, sets shirt numbers, renames the stadiums and \
exports and re-imports every player name through an INI file. The window's texts are Simplified Chinese. \
The zud4 command line works on the same saves for scripting and bulk edits.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "zud4-editor developers <maintainers@users.noreply.c-seed-dda02a58.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The library packages come from dpkg-shlibdeps (package dpkg-dev) over the installed programs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's Chinese texts need a CJK font; without one they show as boxes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-noto-cjk)

include(CPack)
