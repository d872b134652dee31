# Rasterises resources/artwork into the image package and firmware-volume files, and names them in "artwork/<topic>.h".
block()
  set(artwork ${CMAKE_SOURCE_DIR}/resources/artwork)
  set(palette ${CMAKE_SOURCE_DIR}/resources/themes/palette.h)
  set(tool ${CMAKE_SOURCE_DIR}/tools/compile_artwork.py)
  set(output ${CMAKE_BINARY_DIR}/artwork)
  file(GLOB manifests CONFIGURE_DEPENDS ${artwork}/*/*.art)
  file(GLOB drawings CONFIGURE_DEPENDS ${artwork}/*/*.svg)

  set(files ${output}/images.package)
  set_property(GLOBAL APPEND PROPERTY ZORV_VOLUME_FILES "CC5840D2-D8EA-459E-BAF4-349AC710EBBE|SetupImages|${files}")

  set(headers "")
  foreach(manifest ${manifests})
    cmake_path(GET manifest STEM topic)
    list(APPEND headers ${GENERATED_DIR}/artwork/${topic}.h)

    # A line with a GUID adds a file to the volume, which has to be known here.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
    set(volume_file "^([A-Za-z0-9]+) +{([0-9A-F-]+)}")
    file(STRINGS ${manifest} lines REGEX ${volume_file})
    foreach(line ${lines})
      if(line MATCHES ${volume_file})
        list(APPEND files ${output}/${CMAKE_MATCH_2})
        set_property(GLOBAL APPEND PROPERTY ZORV_VOLUME_FILES
          "${CMAKE_MATCH_2}|${CMAKE_MATCH_1}|${output}/${CMAKE_MATCH_2}")
      endif()
    endforeach()
  endforeach()

  add_custom_command(OUTPUT ${output}/headers.stamp BYPRODUCTS ${headers}
    COMMAND ${PYTHON} ${tool} ${artwork} --headers ${GENERATED_DIR}/artwork
    COMMAND ${CMAKE_COMMAND} -E touch ${output}/headers.stamp
    DEPENDS ${tool} ${manifests}
    COMMENT "Naming the pictures")
  add_custom_target(artwork_headers DEPENDS ${output}/headers.stamp)
  add_dependencies(generated_headers artwork_headers)

  add_custom_command(OUTPUT ${files}
    COMMAND ${PYTHON} ${tool} ${artwork} --pictures ${output} --palette ${palette}
    DEPENDS ${tool} ${manifests} ${drawings} ${palette}
    COMMENT "Rasterising the artwork")
  add_custom_target(artwork DEPENDS ${files})
  add_dependencies(test_data artwork)
endblock()
