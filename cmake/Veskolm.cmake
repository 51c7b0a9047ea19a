# Helpers shared by every folder: warnings, one library target per folder, test and benchmark
# executables per folder.

# Our own code builds with warnings as errors; outside headers are included as system headers.
function(veskolm_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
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

# The compile options of every test program. GoogleTest's headers take longer to compile than
# most test files, so they are precompiled once (veskolm_test_pch in tests/) and every test
# program reuses that header, which needs these same options everywhere. With the header
# precompiled, GCC 12 inlines std::string differently and reports array bounds and overlapping
# or overflowing copies in its own headers that cannot happen (GCC bugs 105329, 105651); those
# three checks are left to the library builds, where they stay errors. -fpch-preprocess lets
# ccache cache what uses the header.
function(veskolm_test_options target)
  veskolm_warnings(${target})
  target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow
    -fpch-preprocess)
endfunction()

# veskolm_folder_tests(<folder> LINKS ... [ENVIRONMENT ...])
# All *_test.cpp of tests/<folder>/ become one GoogleTest program, <folder>_tests, whose tests
# CTest finds when it runs (not at build time, which keeps the build fast).
function(veskolm_folder_tests folder)
  cmake_parse_arguments(ARG "" "" "LINKS;ENVIRONMENT;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  string(REPLACE "/" "_" target ${folder})
  set(target ${target}_tests)
  add_executable(${target} ${sources} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LINKS} veskolm_test_support
    GTest::gmock GTest::gtest GTest::gmock_main)
  veskolm_test_options(${target})
  target_precompile_headers(${target} REUSE_FROM veskolm_test_pch)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;OMP_THREAD_LIMIT=1;${ARG_ENVIRONMENT}")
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
