# Copies into the R package what it carries from the rest of the checkout, so
# that `R CMD build r` makes a tarball that builds on its own: the core's
# sources (src/core), the header generated from the chart list
# (src/generated), the bundled charts (inst/tables), the example
# inventories (inst/examples) and the front ends' contract (tests/contract).
# None of these copies is committed; run this
# again after a change to any of them:
#   cmake -P r/tools/stage.cmake
cmake_minimum_required(VERSION 3.25)

get_filename_component(package ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
get_filename_component(root ${package} DIRECTORY)

# The package's version is the project's.
file(STRINGS ${root}/CMakeLists.txt project_line REGEX "^project\\(Tarnwick VERSION")
string(REGEX MATCH "VERSION ([0-9.]+)" _ "${project_line}")
set(project_version ${CMAKE_MATCH_1})
file(STRINGS ${package}/DESCRIPTION version_line REGEX "^Version:")
string(REGEX MATCH "([0-9.]+)" package_version "${version_line}")
if(NOT package_version STREQUAL project_version)
    message(FATAL_ERROR "r/DESCRIPTION has Version ${package_version}, CMakeLists.txt ${project_version}: make them one")
endif()

file(REMOVE_RECURSE ${package}/src/core ${package}/src/generated ${package}/inst/tables ${package}/inst/examples
     ${package}/tests/contract)

file(GLOB_RECURSE core_files RELATIVE ${root}/src/core ${root}/src/core/*.h ${root}/src/core/*.cpp)
foreach(name IN LISTS core_files)
    configure_file(${root}/src/core/${name} ${package}/src/core/${name} COPYONLY)
endforeach()

# The chart list as the build generates it: BundledCharts.cmake writes below
# CMAKE_BINARY_DIR/generated, which here is the package's src.
set(TARNWICK_DATA_DIR ${root}/data)
set(CMAKE_BINARY_DIR ${package}/src)
include(${root}/cmake/BundledCharts.cmake)

foreach(name IN LISTS TARNWICK_BUNDLED_TABLES)
    configure_file(${TARNWICK_DATA_DIR}/${name} ${package}/inst/tables/${name} COPYONLY)
endforeach()
file(GLOB examples ${TARNWICK_DATA_DIR}/examples/*.inv)
file(COPY ${examples} DESTINATION ${package}/inst/examples)

# The contract every front end's tests read (tests/contract), for the
# package's own tests: test-contract.R reads it from tests/contract.
file(COPY ${root}/tests/contract DESTINATION ${package}/tests)

list(LENGTH core_files core_count)
list(LENGTH TARNWICK_BUNDLED_TABLES table_count)
message(STATUS "r/: ${core_count} core files, ${table_count} tables of the charts ${TARNWICK_CHART_NAMES}")

# The registration of the compiled functions and their R wrappers
# (src/cpp11.cpp, R/cpp11.R), generated from the [[cpp11::register]] marks
# in src/ (cpp11 reads them with the decor package).
execute_process(COMMAND Rscript -e "cpp11::cpp_register('${package}', quiet = TRUE)"
                RESULT_VARIABLE registered ERROR_VARIABLE register_error)
if(NOT registered EQUAL 0)
    message(FATAL_ERROR "cpp11::cpp_register() failed (scripts/setup installs r-cran-cpp11 and r-cran-decor):\n${register_error}")
endif()
