# Compiler flags for our own code on either machine, and those of the simulator's build.

set(ZORV_HOST_MODE test CACHE STRING "What the simulator is built for: test, bench, survive or fuzz")

add_library(common_flags INTERFACE)
target_include_directories(common_flags INTERFACE
  ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/resources ${CMAKE_SOURCE_DIR} ${GENERATED_DIR})
target_compile_options(common_flags INTERFACE
  -Wall -Wextra -Werror -Wno-missing-field-initializers -fno-exceptions -fno-rtti
  -fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)

add_library(host_flags INTERFACE)
target_link_options(host_flags INTERFACE -fuse-ld=lld-16)
if(ZORV_HOST_MODE STREQUAL bench)
  target_compile_options(host_flags INTERFACE -O2 -gline-tables-only)
else()
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  target_compile_options(host_flags INTERFACE ${sanitizers} -gline-tables-only -D_GLIBCXX_ASSERTIONS)
  target_link_options(host_flags INTERFACE ${sanitizers})
endif()
if(ZORV_HOST_MODE STREQUAL survive)
  target_compile_options(host_flags INTERFACE -O1)
elseif(ZORV_HOST_MODE STREQUAL fuzz)
  target_compile_options(host_flags INTERFACE -O1 -fsanitize=fuzzer-no-link)
endif()

# An empty library whose precompiled headers other targets with the same flags reuse.
function(zorv_precompile name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FLAGS;HEADERS")
  file(CONFIGURE OUTPUT ${GENERATED_DIR}/empty.cpp CONTENT "")
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${GENERATED_DIR}/empty.cpp)
  target_link_libraries(${name} PRIVATE common_flags ${arg_FLAGS})
  target_precompile_headers(${name} PRIVATE
    <algorithm> <array> <chrono> <functional> <memory> <optional> <span> <string> <variant> <vector> ${arg_HEADERS})
endfunction()

zorv_precompile(host_headers FLAGS host_flags)
zorv_precompile(firmware_headers FLAGS firmware_flags)
