# Cuts the fonts down to what the texts need: one is compiled into the driver and three go into the firmware volume.
# The board gets the glyphs for the text console.
block()
  set(selection ${CMAKE_SOURCE_DIR}/resources/fonts/fonts.ini)
  set(tool ${CMAKE_SOURCE_DIR}/tools/subset_fonts.py)
  set(output ${CMAKE_BINARY_DIR}/fonts)
  file(GLOB_RECURSE texts CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/resources/strings/* ${CMAKE_SOURCE_DIR}/board/*.strings ${CMAKE_SOURCE_DIR}/board/*.form*)

  set(files ${output}/built_in.ttf ${output}/east_asian.ttf ${output}/symbols.ttf ${output}/heading.ttf)
  add_custom_command(OUTPUT ${output}/built_in_font.cpp ${files}
    COMMAND ${PYTHON} ${tool} ${selection} ${output} ${texts}
    DEPENDS ${tool} ${selection} ${texts}
    COMMENT "Cutting the fonts")
  add_custom_target(fonts DEPENDS ${files})
  add_dependencies(test_data fonts)

  foreach(target zorv_gui_framework zorv_gui_framework_fw)
    target_sources(${target} PRIVATE ${output}/built_in_font.cpp)
    add_dependencies(${target} fonts)
  endforeach()
  set_property(GLOBAL APPEND PROPERTY ZORV_VOLUME_FILES
    "10131007-9EDD-469F-A07A-6D875C1FF85F|EastAsianFont|${output}/east_asian.ttf"
    "5C617E2E-B148-41C2-A6BA-886BC6A09420|SymbolFont|${output}/symbols.ttf"
    "F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1|HeadingFont|${output}/heading.ttf")

  set(console_tool ${CMAKE_SOURCE_DIR}/tools/console_font.py)
  add_custom_command(OUTPUT ${output}/console_font.cpp
    COMMAND ${PYTHON} ${console_tool} ${output}/console_font.cpp ${texts}
    DEPENDS ${console_tool} ${texts}
    COMMENT "Cutting the console font")
  add_custom_target(console_font DEPENDS ${output}/console_font.cpp)
  foreach(target zorv_board zorv_board_fw)
    target_sources(${target} PRIVATE ${output}/console_font.cpp)
    add_dependencies(${target} console_font)
  endforeach()
endblock()
