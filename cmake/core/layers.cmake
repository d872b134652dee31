# The layers of Setup.efi, the reference board's drivers and the simulator.

# The sources under `folder`, less those under the sub-folders named after it.
function(zorv_sources variable folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  foreach(left_out ${ARGN})
    list(FILTER sources EXCLUDE REGEX "/${folder}/${left_out}/")
  endforeach()
  set(${variable} ${sources} ${GENERATED_DIR}/empty.cpp PARENT_SCOPE)
endfunction()

# Makes `name` for the simulator and `name_fw` for the firmware.
function(zorv_library name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "OPTIMISED" "" "USES;WITHOUT")
  zorv_sources(sources ${folder} ${arg_WITHOUT})
  add_library(${name} STATIC EXCLUDE_FROM_ALL ${sources})
  add_library(${name}_fw STATIC EXCLUDE_FROM_ALL ${sources})
  list(TRANSFORM arg_USES APPEND _fw OUTPUT_VARIABLE firmware_uses)
  target_link_libraries(${name} PUBLIC common_flags host_flags ${arg_USES})
  target_link_libraries(${name}_fw PUBLIC common_flags firmware_flags ${firmware_uses})
  add_dependencies(${name} generated_headers)
  add_dependencies(${name}_fw generated_headers)
  target_precompile_headers(${name}_fw REUSE_FROM firmware_headers)
  if(arg_OPTIMISED)
    target_compile_options(${name} PRIVATE -O2)
  else()
    target_precompile_headers(${name} REUSE_FROM host_headers)
  endif()
endfunction()

zorv_library(zorv_base src/base WITHOUT runtime)
# Unoptimised pixel loops under a sanitizer would take most of the tests' time.
zorv_library(zorv_gfx src/gfx USES zorv_base freetype png zlib OPTIMISED)
zorv_library(zorv_engine src/engine USES zorv_gfx)
zorv_library(zorv_textui src/textui USES zorv_engine)
zorv_library(zorv_post src/post USES zorv_textui bearssl)
zorv_library(zorv_gui_framework src/gui/framework USES zorv_post)
zorv_library(zorv_gui_controls src/gui/controls USES zorv_gui_framework)
zorv_library(zorv_gui_pages src/gui/pages USES zorv_gui_controls)
zorv_library(zorv_update src/update USES zorv_gui_pages lzma)
zorv_library(zorv_driver src/driver USES zorv_update)

zorv_library(zorv_board board/drivers USES zorv_base bearssl)

zorv_sources(sources sim)
add_library(zorv_sim STATIC EXCLUDE_FROM_ALL ${sources})
target_link_libraries(zorv_sim PUBLIC zorv_base zlib)
target_precompile_headers(zorv_sim REUSE_FROM host_headers)
