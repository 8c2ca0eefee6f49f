# The generator must fail when it cannot write: its output folder lies under a plain file.
file(REMOVE_RECURSE ${FOLDER})
file(WRITE ${FOLDER}/blocker "not a folder")
execute_process(COMMAND ${GENERATOR} ${FOLDER}/blocker/sounds RESULT_VARIABLE status
                OUTPUT_QUIET ERROR_QUIET)
file(REMOVE_RECURSE ${FOLDER})
if(status EQUAL 0)
  message(FATAL_ERROR "the generator reported success without writing")
endif()
