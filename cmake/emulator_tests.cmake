# The emulator tests, one ctest entry for each test method, and the UEFI drivers and programs that they add to the board.
# The target `emulator_tests` builds all that they need.
include(${CMAKE_CURRENT_LIST_DIR}/firmware.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/third_party.cmake)

file(MAKE_DIRECTORY ${FIRMWARE_DIR}/tests)
file(GLOB test_drivers CONFIGURE_DEPENDS tests/emulator/drivers/*.cpp)
set(test_images "")
foreach(source ${test_drivers})
  cmake_path(GET source STEM name)
  zorv_image(${name} ${FIRMWARE_DIR}/tests/${name}.efi
    SOURCES ${source} tests/emulator/drivers/support/test_driver.cpp USES zorv_gui_framework_fw)
  list(APPEND test_images ${FIRMWARE_DIR}/tests/${name}.efi)
endforeach()
# A program in tests/emulator/programs/ is an application that a test puts on a stick.
file(GLOB test_programs CONFIGURE_DEPENDS tests/emulator/programs/*.cpp)
foreach(source ${test_programs})
  cmake_path(GET source STEM name)
  zorv_image(${name} ${FIRMWARE_DIR}/tests/${name}.efi APPLICATION SOURCES ${source} USES zorv_board_fw)
  list(APPEND test_images ${FIRMWARE_DIR}/tests/${name}.efi)
endforeach()

# Installing Debian's nginx would start a web server on this machine, so its package is only unpacked.
set(nginx ${CMAKE_BINARY_DIR}/servers/nginx)
add_custom_command(OUTPUT ${nginx}
  COMMAND ${PROJECT_SOURCE_DIR}/tools/fetch-sources --binary ${ZORV_SOURCE_CACHE} nginx
  COMMAND ${CMAKE_COMMAND} -E copy ${ZORV_SOURCE_CACHE}/nginx/usr/sbin/nginx ${nginx}
  COMMENT "Unpacking nginx" VERBATIM)

add_custom_target(emulator_tests DEPENDS ${test_images} ${nginx})
add_dependencies(emulator_tests firmware next_firmware previous_firmware)

file(GLOB test_modules CONFIGURE_DEPENDS tests/emulator/test_*.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${test_modules})
foreach(module_file ${test_modules})
  cmake_path(GET module_file STEM module)
  file(STRINGS ${module_file} declarations REGEX "^class |^    def test_")
  foreach(declaration ${declarations})
    if(declaration MATCHES "^class ([A-Za-z0-9_]+)")
      set(class ${CMAKE_MATCH_1})
    elseif(declaration MATCHES "def (test_[a-z0-9_]+)")
      set(test ${module}.${class}.${CMAKE_MATCH_1})
      add_test(NAME emulator.${test} COMMAND ${PYTHON} -m unittest ${test}
               WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/emulator)
      set_tests_properties(emulator.${test} PROPERTIES
        LABELS emulator TIMEOUT 900 ENVIRONMENT "ZORV_BUILD=${CMAKE_BINARY_DIR};ZORV_SIGNING_KEY=${ZORV_UPDATE_SIGNING_KEY}")
    endif()
  endforeach()
endforeach()
