# Runs the game twice headless with the same seed on fresh data folders and compares the state dumps:
# the same seed and input must give the same run, bit for bit.
# -DGAME=<fiveseals> -DWORK=<scratch folder>
file(REMOVE_RECURSE "${WORK}")
foreach(run a b)
  execute_process(COMMAND "${GAME}" --headless --bot explorer --seconds 10 --seed 7 --data-dir "${WORK}/${run}"
                          --dump-state "${WORK}/${run}.json"
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} exited with ${rc}")
  endif()
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/a.json" "${WORK}/b.json" RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "two runs with the same seed differ: compare ${WORK}/a.json and ${WORK}/b.json")
endif()
