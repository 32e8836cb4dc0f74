# Makes the icon again from the drawing and compares it with the committed one.
execute_process(COMMAND ${PYTHON} ${SCRIPT} ${MADE} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED} ${MADE} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${COMMITTED} is not what ${SCRIPT} makes of the drawing now: run the script")
endif()
