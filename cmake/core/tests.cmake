# The simulator's test programs (one for each folder of tests/), the fuzz harness and the benchmarks.

find_package(GTest QUIET)
if(NOT GTest_FOUND)
  return()
endif()
include(GoogleTest)

add_library(test_flags INTERFACE)
target_link_libraries(test_flags INTERFACE host_flags GTest::gmock GTest::gtest)
target_compile_options(test_flags INTERFACE -Wno-sign-compare)
zorv_precompile(test_headers FLAGS test_flags HEADERS <gmock/gmock.h> <gtest/gtest.h>)

function(zorv_test_code target)
  target_link_libraries(${target} PUBLIC test_flags zorv_sim ${ARGN})
  target_precompile_headers(${target} REUSE_FROM test_headers)
endfunction()

zorv_sources(sources tests/support/core)
add_library(test_core STATIC EXCLUDE_FROM_ALL ${sources})
zorv_test_code(test_core)

zorv_sources(sources tests/support core)
add_library(test_support STATIC EXCLUDE_FROM_ALL ${sources})
zorv_test_code(test_support test_core zorv_driver zorv_board)

# Builds all that the simulator tests need.
add_custom_target(simulator_tests)
add_dependencies(test_support test_data)

function(zorv_tests name folder)
  zorv_sources(sources tests/${folder})
  add_executable(${name}_tests EXCLUDE_FROM_ALL ${sources})
  zorv_test_code(${name}_tests ${ARGN})
  set_target_properties(${name}_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_dependencies(${name}_tests test_data)
  add_dependencies(simulator_tests ${name}_tests)
  gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS simulator TIMEOUT 600)
endfunction()

# The references that our drawing and decoding are held against.
add_library(references INTERFACE)
target_link_libraries(references INTERFACE cairo jpeg)
# Cairo must keep calling the host's libraries, not the cut-down builds that we link.
target_link_options(references INTERFACE LINKER:--exclude-libs=libfreetype.a:libpng.a:libzlib.a)

# A lock text with a character outside the basic plane, whose digest the build makes as it does for the board's own.
zorv_settings(console_sample CONSOLE_SAMPLE_LOCK oneway "Zorv🔒Lock")

zorv_tests(base base test_core)
zorv_tests(sim sim test_core)
zorv_tests(gfx gfx test_core zorv_gfx references)
zorv_tests(engine engine test_support)
zorv_tests(textui textui test_support)
zorv_tests(post post test_support references)
zorv_tests(gui_framework gui/framework test_support)
zorv_tests(gui_controls gui/controls test_support)
zorv_tests(gui_pages gui/pages test_support)
zorv_tests(update update test_support)
zorv_tests(driver driver test_support)
zorv_tests(board board test_support)
zorv_tests(survival survival test_support)

zorv_sources(sources tests/fuzz)
add_executable(fuzz EXCLUDE_FROM_ALL ${sources})
zorv_test_code(fuzz test_support)
set_target_properties(fuzz PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
target_link_options(fuzz PRIVATE -fsanitize=fuzzer)
add_dependencies(simulator_tests fuzz)
add_test(NAME fuzz.replay COMMAND ${CMAKE_SOURCE_DIR}/tools/fuzz --replay $<TARGET_FILE:fuzz>)
set_tests_properties(fuzz.replay PROPERTIES LABELS simulator)

find_package(benchmark QUIET)
if(benchmark_FOUND)
  zorv_sources(sources benchmarks)
  add_executable(benchmarks EXCLUDE_FROM_ALL ${sources})
  zorv_test_code(benchmarks test_support references)
  target_link_libraries(benchmarks PRIVATE $<LINK_ONLY:benchmark::benchmark>)
  set_target_properties(benchmarks PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
endif()
