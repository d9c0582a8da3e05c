# Runs one scenario twice and requires the two result files to be the same, byte for byte.
foreach(run 1 2)
  execute_process(COMMAND ${PROGRAM} --headless --scenario ${SCENARIO} --out ${DIR}/run${run}.json
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${SCENARIO}: run ${run} exited ${status}")
  endif()
endforeach()
file(READ ${DIR}/run1.json first)
file(READ ${DIR}/run2.json second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "${SCENARIO}: two runs gave different results")
endif()
