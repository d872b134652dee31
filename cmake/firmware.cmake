# How code is compiled for the firmware, and the products in build/firmware/. Other build steps contribute generated
# files through three global properties:
#   ZORV_HII_PACKAGE_LIST  FILE                     becomes the HII resource of Setup.efi
#   ZORV_SETUP_DATA        SUBTYPE_GUID FILE        becomes the freeform section of Setup's firmware file
#   ZORV_VOLUME_FILES      a list of GUID|NAME|FILE, each a file of its own in the volume
include_guard()

add_library(firmware_flags INTERFACE)
target_compile_options(firmware_flags INTERFACE
  -O2 -gline-tables-only -fpie -fvisibility=hidden -ffunction-sections -fdata-sections
  -mno-red-zone             # Firmware interrupts run on our stack.
  -fno-omit-frame-pointer   # A crash report walks the frames.
  -fno-stack-protector -fno-asynchronous-unwind-tables -fno-math-errno -U_FORTIFY_SOURCE
  $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-c++-static-destructors>)

set(FIRMWARE_DIR ${CMAKE_BINARY_DIR}/firmware)
set(firmware_tools ${CMAKE_SOURCE_DIR}/tools/firmware)
set(linker_script ${CMAKE_SOURCE_DIR}/src/base/runtime/image.ld)

zorv_sources(sources src/base/runtime)
add_library(firmware_runtime OBJECT EXCLUDE_FROM_ALL ${sources})
target_link_libraries(firmware_runtime PUBLIC zorv_base_fw)
target_compile_options(firmware_runtime PRIVATE -fno-builtin)

# Links `output`, a UEFI image, and keeps its symbols in firmware/symbols/`name`.elf for tools/locate-crash.
function(zorv_image name output)
  cmake_parse_arguments(PARSE_ARGV 2 arg "APPLICATION" "HII" "SOURCES;USES")
  set(target ${name}_image)
  add_executable(${target} EXCLUDE_FROM_ALL ${arg_SOURCES})
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${FIRMWARE_DIR}/symbols OUTPUT_NAME ${name} SUFFIX .elf LINK_DEPENDS ${linker_script})
  target_link_libraries(${target} PRIVATE firmware_runtime ${arg_USES})
  target_precompile_headers(${target} REUSE_FROM firmware_headers)
  target_link_options(${target} PRIVATE -fuse-ld=lld-16 -nostdlib -static-pie
    "LINKER:--script=${linker_script},--gc-sections,--build-id=none,--hash-style=gnu,--no-eh-frame-hdr,-z,norelro")

  set(options "")
  if(arg_APPLICATION)
    list(APPEND options --subsystem application)
  endif()
  if(arg_HII)
    list(APPEND options --hii ${arg_HII})
  endif()
  add_custom_command(OUTPUT ${output}
    COMMAND ${PYTHON} ${firmware_tools}/pe_image.py $<TARGET_FILE:${target}> ${output} ${options}
    DEPENDS ${target} ${arg_HII} ${firmware_tools}/pe_image.py VERBATIM)
endfunction()

# Wraps `stem`.efi in the firmware file `stem`.ffs. A subtype GUID and a file after these add a freeform section.
function(zorv_driver_file stem guid)
  cmake_path(GET stem FILENAME name)
  if(ARGN)
    set(freeform --freeform ${ARGN})
    list(GET ARGN 1 freeform_file)
  endif()
  add_custom_command(OUTPUT ${stem}.ffs
    COMMAND ${PYTHON} ${firmware_tools}/volume.py ${stem}.ffs driver ${guid} ${name} ${stem}.efi ${freeform}
    DEPENDS ${stem}.efi ${freeform_file} ${firmware_tools}/volume.py VERBATIM)
endfunction()

# Makes one version of the firmware in `folder`: the drivers, their volume (board.fv), the flash image (board.rom) and
# the signed update file (board.CAP). Versions differ only in one linked constant, so a second one costs no compiling.
function(zorv_firmware folder version symbols_suffix)
  get_property(package_list GLOBAL PROPERTY ZORV_HII_PACKAGE_LIST)
  get_property(setup_data GLOBAL PROPERTY ZORV_SETUP_DATA)
  get_property(volume_files GLOBAL PROPERTY ZORV_VOLUME_FILES)
  file(MAKE_DIRECTORY ${folder})
  zorv_linked_setting(version_source kVersion ${version})

  zorv_image(Setup${symbols_suffix} ${folder}/Setup.efi HII "${package_list}"
    SOURCES ${version_source} USES zorv_driver_fw)
  zorv_driver_file(${folder}/Setup 1D7A4C93-68E2-4F05-B3A9-52C8E0F17B46 ${setup_data})
  zorv_image(Board${symbols_suffix} ${folder}/Board.efi SOURCES ${version_source} USES emulator_board)
  zorv_driver_file(${folder}/Board 94E3B60D-2A57-4C81-9F6E-07D5A3C8412B)
  zorv_image(Flash${symbols_suffix} ${folder}/Flash.efi
    SOURCES board/emulator/flash/flash_main.cpp ${version_source} USES zorv_board_fw)
  zorv_driver_file(${folder}/Flash 97AF1D95-203C-42DE-8D6B-D13EB7E5A55A)

  foreach(entry ${volume_files})
    string(REPLACE "|" ";" entry "${entry}")
    list(APPEND data_options --data ${entry})
    list(GET entry 2 file)
    list(APPEND data_files ${file})
  endforeach()
  set(drivers ${folder}/Board.ffs ${folder}/Setup.ffs)
  add_custom_command(OUTPUT ${folder}/board.fv
    COMMAND ${PYTHON} ${firmware_tools}/volume.py ${folder}/board.fv volume ${drivers} ${data_options}
    DEPENDS ${drivers} ${data_files} VERBATIM)
  if(SIGNING_KEY)
    set(signing --key ${SIGNING_KEY})
  endif()
  add_custom_command(OUTPUT ${folder}/board.rom
    COMMAND ${PYTHON} ${firmware_tools}/flash_image.py ${folder}/board.rom --model ${ZORV_MODEL} --version ${version}
            --date ${ZORV_DATE} --volume ${folder}/board.fv --flash-driver ${folder}/Flash.ffs ${signing}
    DEPENDS ${folder}/board.fv ${folder}/Flash.ffs ${SIGNING_KEY} ${firmware_tools}/flash_image.py
            ${firmware_tools}/capsule.py VERBATIM)
  # An image keeps the console-lock text in its one-way form only, which is the build's mistake to catch.
  add_custom_command(OUTPUT ${folder}/board.CAP
    COMMAND ${PYTHON} ${firmware_tools}/capsule.py ${folder}/board.rom ${folder}/board.CAP ${signing}
    COMMAND ${PYTHON} ${firmware_tools}/absent_text.py --name CONSOLE_LOCK_PASSWORD --text ${ZORV_CONSOLE_LOCK_PASSWORD}
            ${folder}/Setup.efi ${folder}/board.rom ${folder}/board.CAP
    DEPENDS ${folder}/board.rom ${SIGNING_KEY} ${firmware_tools}/capsule.py ${firmware_tools}/absent_text.py VERBATIM)
endfunction()

function(zorv_firmware_products)
  zorv_sources(sources board/emulator/loader)
  zorv_image(Loader ${FIRMWARE_DIR}/Loader.efi APPLICATION SOURCES ${sources} USES zorv_board_fw)
  zorv_sources(sources board/emulator loader flash)
  add_library(emulator_board OBJECT EXCLUDE_FROM_ALL ${sources})
  target_link_libraries(emulator_board PUBLIC zorv_board_fw)
  target_precompile_headers(emulator_board REUSE_FROM firmware_headers)

  zorv_firmware(${FIRMWARE_DIR} ${ZORV_VERSION} "")
  add_custom_target(firmware ALL DEPENDS ${FIRMWARE_DIR}/Loader.efi ${FIRMWARE_DIR}/board.CAP)

  # For trying an update: the same firmware, one version higher.
  math(EXPR next_version "${ZORV_VERSION} + 1")
  zorv_firmware(${FIRMWARE_DIR}/next ${next_version} -next)
  add_custom_target(next_firmware DEPENDS ${FIRMWARE_DIR}/next/board.CAP)
  add_dependencies(next_firmware firmware)

  # A release from before this one, signed alike, which nothing but the owner may go back to.
  math(EXPR previous_version "${ZORV_VERSION} - 1")
  zorv_firmware(${FIRMWARE_DIR}/previous ${previous_version} -previous)
  add_custom_target(previous_firmware DEPENDS ${FIRMWARE_DIR}/previous/board.CAP)
  add_dependencies(previous_firmware firmware)
endfunction()

# Once every other build step has had its say.
cmake_language(DEFER CALL zorv_firmware_products)
