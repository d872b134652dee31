# The key that updates are signed with and the key that the firmware trusts; see the UPDATE_ settings of the board.
# Sets SIGNING_KEY and generates "settings/update_key.inc", the bytes of the trusted modulus.

set(SIGNING_KEY "${ZORV_UPDATE_SIGNING_KEY}")
set(trusted_key "${ZORV_UPDATE_TRUSTED_KEY}")
if(trusted_key STREQUAL "build")
  set(trusted_key ${CMAKE_BINARY_DIR}/keys/public.pem)
  set(SIGNING_KEY ${CMAKE_BINARY_DIR}/keys/private.pem)
  if(NOT EXISTS ${trusted_key})
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/keys)
    execute_process(COMMAND openssl genrsa -out ${SIGNING_KEY} 2048 COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND openssl pkey -in ${SIGNING_KEY} -pubout -out ${trusted_key} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endif()

set(modulus "")
if(NOT trusted_key STREQUAL "none")
  execute_process(COMMAND openssl rsa -pubin -in ${trusted_key} -noout -text -modulus
                  OUTPUT_VARIABLE description COMMAND_ERROR_IS_FATAL ANY)
  if(NOT description MATCHES "\\(2048 bit\\).*Exponent: 65537 .*Modulus=([0-9A-F]+)")
    message(FATAL_ERROR "${trusted_key} is not an RSA-2048 public key with the exponent 65537")
  endif()
  string(REGEX REPLACE ".." "0x\\0," modulus ${CMAKE_MATCH_1})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${trusted_key})
endif()
file(CONFIGURE OUTPUT ${GENERATED_DIR}/settings/update_key.inc CONTENT "${modulus}\n")

# Tests sign the images that they make.
set_source_files_properties(tests/support/update/firmware_image.cpp PROPERTIES COMPILE_DEFINITIONS
  "CAPSULE_TOOL=\"${CMAKE_SOURCE_DIR}/tools/firmware/capsule.py\";SIGNING_KEY=\"${SIGNING_KEY}\"")
