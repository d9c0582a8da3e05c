# Writes the component reference afresh and fails when docs/components.md differs from it.
execute_process(COMMAND ${DOCGEN} ${FRESH} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "docgen failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FRESH} ${CHECKED_IN} RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "${CHECKED_IN} is out of date: run cmake --build <build> --target components_doc")
endif()
