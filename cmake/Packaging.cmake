# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package (cpack -G DEB) of what the install rules put in place: both programs, the menu
# entry, icon, metainfo, man pages, copyright and changelog. Build it from a release build of the programs
# alone, with the flags dpkg-buildflags gives (scripts/test.sh shows how).
set(CPACK_PACKAGE_NAME zud4-editor)
set(CPACK_PACKAGE_VENDOR "zud4-editor developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the save file of the PC football game ZUD4")
# Lines of at most 80 characters, as Debian's control files want them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Opens the game's save and edits players (names, shirt names, attributes,"
       "choices, special abilities and looks), moves players between club rosters,"
       "reorders rosters, sets shirt numbers and renames the stadiums. A table of all"
       "players sorts, filters and edits them and copies them to and from a"
       "spreadsheet. Every player name can be exported to an INI file and imported"
       "again, all players to CSV; two saves can be compared, and every change undone."
       "The window's texts are Simplified Chinese or English."
       "The zud4 command line works on the same saves for scripting and bulk edits.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_STRIP_FILES ON)
# What lintian would report wrongly, with the reason beside each.
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME zud4-editor)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZUD4_MAINTAINER})
# A tool for a game's files, not a game: Debian's games section is for packages that hold one.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The library packages come from dpkg-shlibdeps (package dpkg-dev) over the installed programs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's Chinese texts need a CJK font, without which they show as boxes; Qt's own dialogs and
# buttons speak the window's language with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk")

include(CPack)
