# The setup data: the board's main form set as the engine's own parser sees it, made by a tool that runs on the host.
include(${CMAKE_CURRENT_LIST_DIR}/forms.cmake)

add_executable(setup_data_tool EXCLUDE_FROM_ALL tools/setup_data/main.cpp board/forms/variable_table.cpp)
target_link_libraries(setup_data_tool PRIVATE zorv_engine zorv_sim)
target_precompile_headers(setup_data_tool REUSE_FROM host_headers)
add_dependencies(setup_data_tool setup_form)

set(setup_data_file ${CMAKE_BINARY_DIR}/hii/setup_data.bin)
add_custom_command(OUTPUT ${setup_data_file}
  COMMAND setup_data_tool ${CMAKE_BINARY_DIR}/hii/setup.hii ${setup_data_file}
  DEPENDS setup_data_tool ${CMAKE_BINARY_DIR}/hii/setup.hii
  COMMENT "Making the setup data" VERBATIM)
add_custom_target(setup_data DEPENDS ${setup_data_file})
set_property(GLOBAL PROPERTY ZORV_SETUP_DATA FE612B72-203C-47B1-8560-A66D946EB371 ${setup_data_file})

# Not a part of test_data, so that the layers below the engine can be tested without it.
function(zorv_tests_use_setup_data)
  if(TARGET test_support)
    add_dependencies(test_support setup_data)
  endif()
endfunction()
cmake_language(DEFER CALL zorv_tests_use_setup_data)
