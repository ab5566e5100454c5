# One script case run both ways statements can run: compiled (the register
# form) and token by token on the value stack (the stack form). Both runs
# must print the same and leave, after every step, the same script state a
# saved game would hold, byte for byte.
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR}/scripts)
configure_file(${CASE} ${WORKDIR}/scripts/main.txt COPYONLY)
execute_process(COMMAND ${ZADEVUZI} scripts bincode -a -mc WORKING_DIRECTORY ${WORKDIR}
                RESULT_VARIABLE compileStatus OUTPUT_QUIET ERROR_QUIET)
if(NOT compileStatus EQUAL 0)
  message(FATAL_ERROR "${CASE} does not compile")
endif()
file(STRINGS ${CASE} firstLine LIMIT_COUNT 1)
set(runOptions "")
if(firstLine MATCHES "^// ovinrun: (.+)$")
  separate_arguments(runOptions UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
foreach(form stack register)
  execute_process(COMMAND ${OVINRUN} --max-steps 100000 --seed 1 --form ${form} --state-trace ${WORKDIR}/${form}.state
                          ${runOptions} MAIN
                  WORKING_DIRECTORY ${WORKDIR} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${form}Output "${out}${err}[exit ${status}]\n")
  file(WRITE ${WORKDIR}/${form}.out "${${form}Output}")
endforeach()
if(NOT stackOutput STREQUAL registerOutput)
  message(FATAL_ERROR "the two forms print differently: ${WORKDIR}/stack.out, ${WORKDIR}/register.out")
endif()
file(SIZE ${WORKDIR}/stack.state stateSize)
if(stateSize EQUAL 0)
  message(FATAL_ERROR "no state was traced")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORKDIR}/stack.state ${WORKDIR}/register.state
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "the two forms leave different script states: ${WORKDIR}/stack.state, ${WORKDIR}/register.state")
endif()
