# Run by cpack once the package's files are staged: the programs stripped as
# Debian strips them, also of the compiler's notes (.comment, .note), which
# nothing reads.
file(GLOB programs "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*")
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_QZ_STRIP} --remove-section=.comment --remove-section=.note
                          ${program}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${CPACK_QZ_STRIP} could not strip ${program}")
  endif()
endforeach()
