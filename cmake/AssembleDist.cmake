# Assembles the distribution folder that the installer copies from: the two programs and every
# shipped file, with their modes. Run as: cmake -DLIST=<dist_files.cmake> -DDIST=<folder> -P ...
include(${LIST})
file(REMOVE_RECURSE ${DIST})
file(MAKE_DIRECTORY ${DIST})
file(COPY ${KESTROVAN_GAME} ${KESTROVAN_INSTALLER} DESTINATION ${DIST})
foreach(entry IN LISTS KESTROVAN_SHIPPED)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 source)
  list(GET parts 1 relative)
  get_filename_component(folder ${DIST}/${relative} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY ${source} DESTINATION ${folder})
endforeach()
