# The documents an installation carries (the programs' man pages among them),
# and the Debian package `cpack -G DEB` makes of an installation: the
# programs, the tables, the examples and these.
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

# Each program's man page, made from its own --help whenever the program is
# built, so that the page says what the program says (man_page.py). The help
# names the folders the program looks in and the cores it counts where it
# runs; the page, read anywhere, names neither.
set(TARNWICK_MAN_PAGE_FACTS --folder ${CMAKE_BINARY_DIR} PREFIX
                            --replace "the number of cores, [0-9]+" "the number of cores")
set(TARNWICK_MAN_PAGES)
function(tarnwick_man_page program whatis)
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1.gz)
    add_custom_command(
        OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -E env --unset=TARNWICK_DATA QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
                ${Python3_EXECUTABLE} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/man_page.py
                --program $<TARGET_FILE:${program}> --whatis ${whatis} --version ${PROJECT_VERSION}
                ${TARNWICK_MAN_PAGE_FACTS} --output ${page}
        DEPENDS ${program} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/man_page.py
        COMMENT "Making the man page of ${program} from its --help"
        VERBATIM)
    add_custom_target(${program}_man_page ALL DEPENDS ${page})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    set(TARNWICK_MAN_PAGES ${TARNWICK_MAN_PAGES} ${program} PARENT_SCOPE)
endfunction()

if(TARNWICK_BUILD_CLI OR TARNWICK_BUILD_GUI)
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
endif()
if(TARNWICK_BUILD_CLI)
    tarnwick_man_page(tarnwick "natural classes and phone similarities of phoneme inventories (command line)")
endif()
if(TARNWICK_BUILD_GUI)
    tarnwick_man_page(tarnwick-gui "natural classes and phone similarities of a phoneme inventory (desktop program)")
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the programs link (ICU, Qt, the C++ runtime) become the
# package's dependencies; this needs dpkg-shlibdeps, from dpkg-dev.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
