# Form sets: the reference board's, and those that tests compile as they run.
include_guard()
include(${CMAKE_CURRENT_LIST_DIR}/strings.cmake)

set(form_compiler ${CMAKE_SOURCE_DIR}/tools/compile_forms.py)
set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/support/form_driver.cpp PROPERTIES
  COMPILE_DEFINITIONS "FORM_COMPILER=\"${PYTHON} -S '${form_compiler}'\"")

# Compiles board/forms/`name`.form to hii/`name`.hii and, for its driver in board/drivers/, to "board/`name`_form.h".
# Its translations are in board/strings/`name`/.
function(zorv_form_set name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/board/forms/*.form ${CMAKE_SOURCE_DIR}/board/strings/${name}/*.strings)
  set(stem ${GENERATED_DIR}/board/${name}_form)
  set(package_list ${CMAKE_BINARY_DIR}/hii/${name}.hii)
  add_custom_command(OUTPUT ${package_list} ${stem}.h ${stem}.cpp
    COMMAND ${PYTHON} ${form_compiler} ${CMAKE_SOURCE_DIR}/board/forms/${name}.form --languages ${LANGUAGES_FILE}
            --strings ${CMAKE_SOURCE_DIR}/board/strings/${name} --output ${package_list} --cpp ${stem}
    DEPENDS ${sources} ${LANGUAGES_FILE} ${form_compiler} ${HII_COMPILER_SOURCES}
    COMMENT "Compiling the form set ${name}" VERBATIM)
  add_custom_target(${name}_form DEPENDS ${package_list})
  foreach(library zorv_board zorv_board_fw)
    target_sources(${library} PRIVATE ${stem}.cpp)
    add_dependencies(${library} ${name}_form)
  endforeach()
endfunction()

zorv_form_set(setup)

add_test(NAME tools.hii_compilers COMMAND ${PYTHON} -m unittest test_hii_compilers
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/tools)
set_tests_properties(tools.hii_compilers PROPERTIES LABELS simulator)
