# Records a run of the explorer bot and replays it headless on a fresh data folder: the replay must
# end in the same state, bit for bit.
# -DGAME=<fiveseals> -DWORK=<scratch folder> -DMODE=headless|window
# headless: 60 game seconds without a window. window: 30 game seconds in a small offscreen window
# (SDL's offscreen driver); exits with 77 (skipped) when no GL context can be made here.
file(REMOVE_RECURSE "${WORK}")
if(MODE STREQUAL "window")
  set(record --screenshot "${WORK}/last.png" --frames 1800 --size 90x160)
else()
  set(record --headless --seconds 60)
endif()
execute_process(COMMAND "${GAME}" ${record} --bot explorer --seed 11 --data-dir "${WORK}/rec"
                        --record "${WORK}/run.fsr" --dump-state "${WORK}/recorded.json"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  if(MODE STREQUAL "window" AND err MATCHES "no window or GL context")
    message("no GL context here: skipped")
    cmake_language(EXIT 77)
  endif()
  message(FATAL_ERROR "the recorded run exited with ${rc}: ${err}")
endif()
execute_process(COMMAND "${GAME}" --headless --replay "${WORK}/run.fsr" --data-dir "${WORK}/play"
                        --dump-state "${WORK}/replayed.json"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the replay exited with ${rc}: ${err}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/recorded.json" "${WORK}/replayed.json"
                RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "the replay ended elsewhere: compare ${WORK}/recorded.json and ${WORK}/replayed.json")
endif()
