# The driver's own texts: one package list with every language, and a header of ids for each topic.
include_guard()

set(LANGUAGES_FILE ${CMAKE_SOURCE_DIR}/resources/strings/languages.txt)
file(GLOB HII_COMPILER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/hii/*.py)

file(GLOB string_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/strings/*/*.strings)
set(string_headers ${string_sources})
list(FILTER string_headers INCLUDE REGEX "/en-US/")
list(TRANSFORM string_headers REPLACE "^.*/(.*)\\.strings$" "${GENERATED_DIR}/strings/\\1.h")

set(package_list ${CMAKE_BINARY_DIR}/hii/strings.hii)
add_custom_command(OUTPUT ${package_list} ${string_headers}
  COMMAND ${PYTHON} ${CMAKE_SOURCE_DIR}/tools/compile_strings.py ${CMAKE_SOURCE_DIR}/resources/strings
          --languages ${LANGUAGES_FILE} --guid 3A6F19C4-7D52-4B8E-A0E3-5C91D84B27F6
          --headers ${GENERATED_DIR}/strings --output ${package_list}
  DEPENDS ${string_sources} ${LANGUAGES_FILE} ${CMAKE_SOURCE_DIR}/tools/compile_strings.py ${HII_COMPILER_SOURCES}
  COMMENT "Compiling the strings" VERBATIM)
add_custom_target(strings DEPENDS ${package_list})
add_dependencies(generated_headers strings)
set_property(GLOBAL PROPERTY ZORV_HII_PACKAGE_LIST ${package_list})
