# Generates "settings/languages.h": the tags of the string packages' languages, in the form of "PlatformLangCodes".
set(language_list ${CMAKE_SOURCE_DIR}/resources/strings/languages.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${language_list})
file(STRINGS ${language_list} tags REGEX "^[a-z]" ENCODING UTF-8)
list(TRANSFORM tags REPLACE " .*" "")
file(CONFIGURE OUTPUT ${GENERATED_DIR}/settings/languages.h @ONLY CONTENT
  "#pragma once\n\nnamespace zorv::settings {\ninline constexpr char kLanguages[] = \"@tags@\";\n}\n")
