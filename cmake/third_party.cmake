# The libraries we call, each as NAME for the simulator and NAME_fw for the firmware. They are built from Debian's
# source packages because Debian's own binaries use the red zone, which firmware interrupts overwrite.
include_guard()
enable_language(C)

if(DEFINED ENV{XDG_CACHE_HOME})
  set(user_cache $ENV{XDG_CACHE_HOME})
else()
  set(user_cache $ENV{HOME}/.cache)
endif()
set(ZORV_SOURCE_CACHE ${user_cache}/zorv-setup/sources CACHE PATH "Where fetched source packages are kept")

# Sets `variable` to the sources of a library: the folder of the option ZORV_<variable>, or else Debian's `package`.
function(zorv_library_sources variable package)
  set(ZORV_${variable} "" CACHE PATH "Sources to build in place of Debian's ${package}")
  set(folder ${ZORV_${variable}})
  if(NOT folder)
    set(folder ${ZORV_SOURCE_CACHE}/${package})
    if(NOT IS_DIRECTORY ${folder})
      execute_process(COMMAND ${PROJECT_SOURCE_DIR}/tools/fetch-sources ${ZORV_SOURCE_CACHE} ${package}
                      COMMAND_ERROR_IS_FATAL ANY)
    endif()
  endif()
  set(${variable} ${folder} PARENT_SCOPE)
endfunction()

# SOURCES are patterns below FOLDER.
function(zorv_third_party name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER"
                        "SOURCES;INCLUDES;DEFINES;PRIVATE_INCLUDES;PRIVATE_DEFINES;USES")
  list(TRANSFORM arg_SOURCES PREPEND ${arg_FOLDER}/)
  file(GLOB sources ${arg_SOURCES})
  foreach(suffix "" _fw)
    set(target ${name}${suffix})
    add_library(${target} STATIC EXCLUDE_FROM_ALL ${sources})
    target_include_directories(${target} SYSTEM PUBLIC ${arg_INCLUDES} PRIVATE ${arg_PRIVATE_INCLUDES})
    target_compile_definitions(${target} PUBLIC ${arg_DEFINES} PRIVATE ${arg_PRIVATE_DEFINES})
    target_compile_options(${target} PRIVATE -O2 -fpie -w)
    foreach(used ${arg_USES})
      target_link_libraries(${target} PUBLIC ${used}${suffix})
    endforeach()
  endforeach()
  target_link_libraries(${name}_fw PRIVATE firmware_flags)
endfunction()

zorv_library_sources(FREETYPE_DIR freetype)
zorv_third_party(freetype FOLDER ${FREETYPE_DIR}
  SOURCES src/base/ftbase.c src/base/ftbitmap.c src/base/ftdebug.c src/base/ftinit.c src/base/ftsystem.c
          src/sfnt/sfnt.c src/smooth/smooth.c src/truetype/truetype.c
  INCLUDES ${FREETYPE_DIR}/include ${CMAKE_CURRENT_LIST_DIR}/freetype
  DEFINES "FT_CONFIG_OPTIONS_H=<freetype_options.h>" "FT_CONFIG_MODULES_H=<freetype_modules.h>"
  PRIVATE_DEFINES FT2_BUILD_LIBRARY)

# The deflate half here and libpng's writer serve the tests; the firmware's link leaves them out.
zorv_library_sources(ZLIB_DIR zlib)
zorv_third_party(zlib FOLDER ${ZLIB_DIR}
  SOURCES adler32.c compress.c crc32.c deflate.c inffast.c inflate.c inftrees.c trees.c uncompr.c zutil.c
  INCLUDES ${ZLIB_DIR}
  DEFINES ZLIB_CONST)

# libpng's stock configuration, less what needs files, a calendar or a mathematics library.
zorv_library_sources(PNG_DIR libpng1.6)
file(READ ${PNG_DIR}/scripts/pnglibconf.h.prebuilt png_configuration)
string(REGEX REPLACE "#define PNG_[A-Z_]*(STDIO|CONSOLE_IO|FLOATING_[A-Z]+|CONVERT_tIME)_SUPPORTED" ""
       png_configuration "${png_configuration}")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/libpng/pnglibconf.h CONTENT "${png_configuration}" @ONLY)
zorv_third_party(png FOLDER ${PNG_DIR}
  SOURCES png.c pngerror.c pngget.c pngmem.c pngr*.c pngset.c pngtrans.c pngw*.c
  INCLUDES ${PROJECT_BINARY_DIR}/libpng ${PNG_DIR}
  USES zlib)

zorv_library_sources(BEARSSL_DIR bearssl)
zorv_third_party(bearssl FOLDER ${BEARSSL_DIR}
  SOURCES src/codec/ccopy.c src/codec/???32?e.c src/hash/md5.c src/hash/sha1.c src/hash/sha2small.c src/int/i31_*.c
          src/int/i32_div32.c src/mac/hmac.c src/rsa/rsa_i31_p*.c src/rsa/rsa_pkcs1_*.c
  INCLUDES ${BEARSSL_DIR}/inc
  PRIVATE_INCLUDES ${BEARSSL_DIR}/src)

# Debian's lzma-dev ships the decoder as source, beside <lzma/LzmaDec.h>.
zorv_third_party(lzma FOLDER /usr/include/lzma SOURCES LzmaDec.c)
