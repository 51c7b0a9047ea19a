# Helpers shared by every folder: warnings, one library target per folder, test and benchmark
# executables per folder.

# Our own code builds with warnings as errors; outside headers are included as system headers.
function(veskolm_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# The system's shared libraries link with every symbol resolved; not in the fuzzing build,
# where clang leaves the sanitizers' runtime to the program that loads them.
if(VESKOLM_FUZZ)
  set(VESKOLM_NO_UNDEFINED "")
else()
  set(VESKOLM_NO_UNDEFINED -Wl,--no-undefined)
endif()

# veskolm_link_mimalloc(<program>)
# A filing run makes and drops many small objects for every file (data-tree nodes, macro texts,
# messages, list rows); mimalloc takes a fraction of glibc malloc's instructions for them. For the
# programs that file (VeskolmCmd, Veskolm, and VeskDesk, in whose process the plug-in files). The
# sanitizer and fuzzing builds keep the allocator their runtime brings.
function(veskolm_link_mimalloc target)
  if(NOT VESKOLM_SANITIZE AND NOT VESKOLM_FUZZ)
    find_package(mimalloc 2.0 REQUIRED)
    # Nothing here calls mimalloc by name: it must stay linked for its malloc to stand in.
    target_link_libraries(${target} PRIVATE -Wl,--push-state,--no-as-needed mimalloc
      -Wl,--pop-state)
  endif()
endfunction()

# veskolm_folder_library(<name> [SOURCES ...] [LINKS ...] [PUBLIC_LINKS ...])
# One static library per subsystem folder, named veskolm_<name>, built from the folder's sources
# (all *.cpp in it, unless SOURCES are given). Includes are written from the project root.
function(veskolm_folder_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS;PUBLIC_LINKS" ${ARGN})
  if(ARG_SOURCES)
    set(sources ${ARG_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(veskolm_${name} STATIC ${sources})
  target_include_directories(veskolm_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(veskolm_${name} PUBLIC ${ARG_PUBLIC_LINKS} PRIVATE ${ARG_LINKS})
  veskolm_warnings(veskolm_${name})
endfunction()

# Qt 6 Widgets, for the programs with windows (gui/, plugin/) only: the core never links it.
# Found once, with its targets visible in every folder.
macro(veskolm_find_qt)
  if(NOT TARGET Qt6::Widgets)
    find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Test GLOBAL)
  endif()
endmacro()

# veskolm_qt_library(<name> ...): veskolm_folder_library for a folder of Qt code: moc runs on
# its Q_OBJECT classes, uic on the .ui forms its sources include (ui_<form>.h), and Qt Widgets
# is linked.
function(veskolm_qt_library name)
  veskolm_find_qt()
  veskolm_folder_library(${name} ${ARGN})
  set_target_properties(veskolm_${name} PROPERTIES AUTOMOC ON AUTOUIC ON)
  target_link_libraries(veskolm_${name} PUBLIC Qt6::Widgets)
endfunction()

# The compile options of every test program. GoogleTest's headers take longer to compile than
# most test files, so they are precompiled once (veskolm_test_pch in tests/) and every test
# program reuses that header, which needs these same options everywhere. With the header
# precompiled, GCC 12 inlines std::string differently and reports array bounds and overlapping
# or overflowing copies in its own headers that cannot happen (GCC bugs 105329, 105651); those
# three checks are left to the library builds, where they stay errors. Qt 6 wants its users
# compiled as position-independent code (-fPIC) and GCC takes a header only into code compiled
# as it was, so every test program is compiled so. -fpch-preprocess lets ccache cache what uses
# the header.
function(veskolm_test_options target)
  veskolm_warnings(${target})
  target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow
    -fPIC -fpch-preprocess)
endfunction()

# veskolm_folder_tests(<folder> LINKS ... [ENVIRONMENT ...] [TIMEOUT seconds] [COST n] [QT])
# All *_test.cpp of tests/<folder>/ become one GoogleTest program, <folder>_tests, whose tests
# CTest finds when it runs (not at build time, which keeps the build fast). TIMEOUT gives each
# test of the program its own time limit, for programs that run slow outside programs. COST makes
# CTest start the program's tests before cheaper ones even without the timings of an earlier run
# (a clean clone has none), so that a slow test does not start last and end the suite alone. With QT
# the program drives real widgets: its main creates the QApplication (offscreen unless
# QT_QPA_PLATFORM says otherwise), and moc and uic run on its sources, so a test can include
# ui_<form>.h of a .ui form beside it.
function(veskolm_folder_tests folder)
  cmake_parse_arguments(ARG "QT" "TIMEOUT;COST" "LINKS;ENVIRONMENT;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(ARG_QT)
    # The folder's forms and the headers that include them, for uic to find.
    file(GLOB forms CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    list(APPEND sources ${forms})
  endif()
  string(REPLACE "/" "_" target ${folder})
  set(target ${target}_tests)
  add_executable(${target} ${sources} ${ARG_SOURCES})
  if(ARG_QT)
    veskolm_find_qt()
    if(NOT TARGET veskolm_test_qt_main)
      add_library(veskolm_test_qt_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/QtTestMain.cpp)
      target_link_libraries(veskolm_test_qt_main PUBLIC Qt6::Widgets Qt6::Test GTest::gmock
        GTest::gtest)
      veskolm_warnings(veskolm_test_qt_main)
    endif()
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOUIC ON)
    set(test_main veskolm_test_qt_main)
  else()
    set(test_main GTest::gmock_main)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} veskolm_test_support
    GTest::gmock GTest::gtest ${test_main})
  veskolm_test_options(${target})
  target_precompile_headers(${target} REUSE_FROM veskolm_test_pch)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    TEST_LIST ${target}_TESTS)
  # The properties are set by a file of our own that CTest reads after the found tests: handed to
  # gtest_discover_tests in PRE_TEST mode, a list value (the environment) is cut into separate
  # arguments, so that only its first entry stayed and every property after it was lost.
  set(environment QT_QPA_PLATFORM=offscreen OMP_THREAD_LIMIT=1 ${ARG_ENVIRONMENT})
  set(arguments " ENVIRONMENT [==[${environment}]==]")
  if(ARG_TIMEOUT)
    string(APPEND arguments " TIMEOUT ${ARG_TIMEOUT}")
  endif()
  if(ARG_COST)
    string(APPEND arguments " COST ${ARG_COST}")
  endif()
  set(properties_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_properties.cmake)
  file(WRITE ${properties_file}
    "if(${target}_TESTS)\n  set_tests_properties(\${${target}_TESTS} PROPERTIES${arguments})\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${properties_file})
endfunction()

# veskolm_folder_bench(<folder> LINKS ...): all *.cpp of bench/<folder>/ as one benchmark program.
function(veskolm_folder_bench folder)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  string(REPLACE "/" "_" target ${folder})
  set(target bench_${target})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} veskolm_test_support
    benchmark::benchmark benchmark::benchmark_main)
  veskolm_warnings(${target})
endfunction()

# veskolm_data_file(<library> <file>): a data file of the folder, copied beside the programs
# (bin/, the program folder) where the system reads it by default, whenever <library> (the
# folder's library, which reads it) is built, so whatever links that library finds it there.
function(veskolm_data_file library file)
  set(output ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${file})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${file} ${output}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${file}
    COMMENT "Copying ${file} beside the programs"
    VERBATIM)
  string(MAKE_C_IDENTIFIER ${file} target)
  add_custom_target(${target} ALL DEPENDS ${output})
  add_dependencies(${library} ${target})
endfunction()
