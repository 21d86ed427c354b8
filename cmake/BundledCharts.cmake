# The bundled charts, read from data/charts.txt, the one list of them:
#   TARNWICK_CHART_NAMES    the names, in order
#   TARNWICK_BUNDLED_TABLES each chart's two files below a place of tables
#                           (OLDFEAT.TXT, phoible/OLDFEAT.TXT ...), charts
#                           whose files the checkout lacks left out
# and the core's list of them, generated into
# ${TARNWICK_GENERATED_DIR}/tables/BundledCharts.inc.
set(TARNWICK_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TARNWICK_DATA_DIR}/charts.txt)
file(STRINGS ${TARNWICK_DATA_DIR}/charts.txt chart_lines REGEX "^[^#]")

set(TARNWICK_CHART_NAMES "")
set(TARNWICK_BUNDLED_TABLES "")
set(chart_entries "")
foreach(line IN LISTS chart_lines)
    string(REGEX MATCH "^([^ ]+) +([^ ]+)$" matched "${line}")
    if(NOT matched)
        message(FATAL_ERROR "data/charts.txt: a line must be a name and a folder: '${line}'")
    endif()
    set(name ${CMAKE_MATCH_1})
    set(folder ${CMAKE_MATCH_2})
    list(APPEND TARNWICK_CHART_NAMES ${name})
    string(APPEND chart_entries "    {\"${name}\", \"${folder}\"},\n")
    if(folder STREQUAL ".")
        set(prefix "")
    else()
        set(prefix "${folder}/")
    endif()
    if(EXISTS ${TARNWICK_DATA_DIR}/${prefix}OLDFEAT.TXT)
        list(APPEND TARNWICK_BUNDLED_TABLES ${prefix}OLDFEAT.TXT ${prefix}DIACRITICS.TXT)
    else()
        message(WARNING "data/${prefix}OLDFEAT.TXT is missing: the chart '${name}' will be asked for and not found")
    endif()
endforeach()
file(CONFIGURE OUTPUT ${TARNWICK_GENERATED_DIR}/tables/BundledCharts.inc CONTENT "${chart_entries}")
