# The documents an installation carries, and the Debian package `cpack -G DEB`
# makes of an installation: the programs, the tables, the examples and these.
include(GNUInstallDirs)

install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnwick)
if(EXISTS ${CMAKE_SOURCE_DIR}/LICENSE)
    install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnwick)
endif()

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

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the programs link (ICU, Qt, the C++ runtime) become the
# package's dependencies; this needs dpkg-shlibdeps, from dpkg-dev.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
