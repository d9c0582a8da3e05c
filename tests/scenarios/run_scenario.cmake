# Runs one scenario and checks its exit status and, when PATTERN is given, its output.
execute_process(COMMAND ${PROGRAM} --headless --scenario ${SCENARIO}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status STREQUAL "${EXIT}")
  message(FATAL_ERROR "${SCENARIO}: exit status ${status}, wanted ${EXIT}\n${out}\n${err}")
endif()
if(PATTERN AND NOT "${out}\n${err}" MATCHES "${PATTERN}")
  message(FATAL_ERROR "${SCENARIO}: the output does not match '${PATTERN}'\n${out}\n${err}")
endif()
message(STATUS "${out}")
