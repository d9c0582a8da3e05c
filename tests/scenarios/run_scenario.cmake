# Runs one scenario and checks its exit status (EXIT, a number or alternatives "0|1") and,
# when PATTERN is given, its output. OUT, when given, is the result file; EXPECT_FILE a file
# the run must write.
set(out_args "")
if(EXPECT_FILE)
  file(REMOVE ${EXPECT_FILE})
endif()
if(OUT)
  set(out_args --out ${OUT})
endif()
execute_process(COMMAND ${PROGRAM} --headless --scenario ${SCENARIO} ${out_args}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status MATCHES "^(${EXIT})$")
  message(FATAL_ERROR "${SCENARIO}: exit status ${status}, wanted ${EXIT}\n${out}\n${err}")
endif()
if(PATTERN AND NOT "${out}\n${err}" MATCHES "${PATTERN}")
  message(FATAL_ERROR "${SCENARIO}: the output does not match '${PATTERN}'\n${out}\n${err}")
endif()
if(EXPECT_FILE AND NOT EXISTS ${EXPECT_FILE})
  message(FATAL_ERROR "${SCENARIO}: ${EXPECT_FILE} was not written\n${out}\n${err}")
endif()
message(STATUS "${out}")
