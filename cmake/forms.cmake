# Form sets: the reference board's, and those that tests compile as they run.
include(${CMAKE_CURRENT_LIST_DIR}/strings.cmake)

set(form_compiler ${CMAKE_SOURCE_DIR}/tools/compile_forms.py)
set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/support/form_driver.cpp PROPERTIES
  COMPILE_DEFINITIONS "FORM_COMPILER=\"${PYTHON} -S '${form_compiler}'\"")
