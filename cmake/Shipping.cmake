# The one list of data files shipped with the game. kestrovan_ship(<files> [DESTINATION <sub>])
# copies the files next to the game in KESTROVAN_BIN_DIR at build time (so the build folder
# runs as a complete program folder) and records them for the distribution folder.
# Each entry of the global property KESTROVAN_SHIPPED_FILES is "<absolute source>|<relative path>".
function(kestrovan_ship)
  cmake_parse_arguments(ARG "" "DESTINATION" "" ${ARGN})
  set(outputs)
  foreach(file IN LISTS ARG_UNPARSED_ARGUMENTS)
    get_filename_component(source ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(name ${source} NAME)
    if(ARG_DESTINATION)
      set(relative ${ARG_DESTINATION}/${name})
    else()
      set(relative ${name})
    endif()
    set(output ${KESTROVAN_BIN_DIR}/${relative})
    add_custom_command(OUTPUT ${output}
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${output}
                       DEPENDS ${source} VERBATIM)
    list(APPEND outputs ${output})
    set_property(GLOBAL APPEND PROPERTY KESTROVAN_SHIPPED_FILES "${source}|${relative}")
  endforeach()
  string(MD5 id "${outputs}")
  string(SUBSTRING ${id} 0 12 id)
  add_custom_target(kestrovan_ship_${id} ALL DEPENDS ${outputs})
  set_property(GLOBAL APPEND PROPERTY KESTROVAN_SHIP_TARGETS kestrovan_ship_${id})
endfunction()
