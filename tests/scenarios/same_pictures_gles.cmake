# Plays a scenario under OpenGL ES (--gles) and compares its pictures with those a desktop GL
# run of it left in REFERENCE: each within a mean step of 1 of 255 per channel, and at most
# 0.5% of the pixels off by more than 16 steps.
file(REMOVE_RECURSE ${DIR})
execute_process(COMMAND ${PROGRAM} --gles --headless --scenario ${SCENARIO} --out ${DIR}/result.json
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCENARIO} under --gles: exit status ${status}\n${out}\n${err}")
endif()
execute_process(COMMAND ${DIFF} ${REFERENCE} ${DIR}/${PICTURES} --mean 1 --differing 0.005
                RESULT_VARIABLE same OUTPUT_VARIABLE figures ERROR_VARIABLE why)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "${SCENARIO}: the pictures under --gles differ from desktop GL's\n"
                      "${figures}${why}")
endif()
message(STATUS "${figures}")
