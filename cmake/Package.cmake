# The documents an installation carries, and the Debian package `cpack -G DEB`
# makes of an installation: the programs, the tables, the examples and these.
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tarnwick")
set(CPACK_PACKAGE_CONTACT "Tarnwick developers <dev@tarnwick.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "natural classes and phone similarities of phoneme inventories")
# One string, its lines as the package's long description shows them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Tarnwick finds the natural classes of a phoneme inventory from a feature\n"
    "chart and a table of diacritics, and gives every pair of phones a\n"
    "similarity: the classes holding both over the classes holding either.\n"
    "It comes as a command line program (tarnwick) and a desktop program\n"
    "(tarnwick-gui), with bundled feature charts, their diacritic tables and\n"
    "example inventories.")
set(CPACK_STRIP_FILES ON)

install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnwick)

# Debian's copyright file, in its machine-readable format: the project's
# licence and the bundled data's sources and licences. The MIT text is the one
# of LICENSE, as the format writes a text: lines indented, blank lines as ".".
file(READ ${CMAKE_SOURCE_DIR}/LICENSE license_text)
string(FIND "${license_text}" "Permission is hereby granted" notice_start)
string(SUBSTRING "${license_text}" ${notice_start} -1 notice)
string(STRIP "${notice}" notice)
string(REPLACE "\n\n" "\n.\n" notice "${notice}")
string(REPLACE "\n" "\n " MIT_LICENSE_TEXT " ${notice}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian-copyright.in ${CMAKE_BINARY_DIR}/package/copyright @ONLY)

# A package of Debian's own format ("native") carries its changelog as
# changelog.gz, compressed as far as gzip goes. Dated by SOURCE_DATE_EPOCH when set.
string(TIMESTAMP changelog_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian-changelog.in ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
file(ARCHIVE_CREATE OUTPUT ${CMAKE_BINARY_DIR}/package/changelog.gz PATHS ${CMAKE_BINARY_DIR}/package/changelog
     FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
install(FILES ${CMAKE_BINARY_DIR}/package/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnwick)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the programs link (ICU, Qt, the C++ runtime) become the
# package's dependencies; this needs dpkg-shlibdeps, from dpkg-dev.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
