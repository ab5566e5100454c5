# One script test: compiles CASE (a script source) as scripts/main.txt of a
# fresh game folder, runs it from the label MAIN with ovinrun and compares
# the output and exit status with the .out file beside it. A source that
# does not compile is compared by its compiler messages instead. A first line
# "// ovinrun: OPTIONS" gives ovinrun further options (such as --choose).
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR}/scripts)
configure_file(${CASE} ${WORKDIR}/scripts/main.txt COPYONLY)
execute_process(COMMAND ${ZADEVUZI} scripts bincode -a -mc WORKING_DIRECTORY ${WORKDIR}
                RESULT_VARIABLE compileStatus OUTPUT_VARIABLE compileOut ERROR_VARIABLE compileErr)
file(STRINGS ${CASE} firstLine LIMIT_COUNT 1)
set(runOptions "")
if(firstLine MATCHES "^// ovinrun: (.+)$")
  separate_arguments(runOptions UNIX_COMMAND "${CMAKE_MATCH_1}")
endif()
if(compileStatus EQUAL 0)
  execute_process(COMMAND ${OVINRUN} --max-steps 100000 ${runOptions} MAIN WORKING_DIRECTORY ${WORKDIR}
                  RESULT_VARIABLE runStatus OUTPUT_VARIABLE actual ERROR_VARIABLE runErr)
  set(actual "${compileOut}${actual}${runErr}[exit ${runStatus}]\n")
else()
  set(actual "${compileOut}${compileErr}[zadevuzi exit ${compileStatus}]\n")
endif()
file(WRITE ${WORKDIR}/actual.out "${actual}")
string(REGEX REPLACE "\\.txt$" ".out" expectedFile ${CASE})
file(READ ${expectedFile} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "output differs from ${expectedFile}\n--- actual (${WORKDIR}/actual.out):\n${actual}")
endif()
