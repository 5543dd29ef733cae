# Every report option on a full disk (/dev/full): one clear error line and a non-zero exit, never a
# run that looks fine; the other reports of the run are still written. A screenshot of a replay that
# ends before the screenshot's frame fails the same way. -DGAME=<fiveseals> -DWORK=<scratch folder>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(failures "")
foreach(option --record --event-log --dump-state --screenshot)
  if(option STREQUAL "--screenshot")
    set(extra --size 90x160)
  else()
    set(extra --headless)
  endif()
  execute_process(COMMAND "${GAME}" ${extra} --frames 3 --data-dir "${WORK}/data" ${option} /dev/full
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(option STREQUAL "--screenshot" AND err MATCHES "no window or GL context")
    message("${option}: no GL context here, not tried")
    continue()
  endif()
  if(rc EQUAL 0)
    list(APPEND failures "${option}: exit 0 on a full disk")
  elseif(NOT err MATCHES "fiveseals: cannot write the [a-z ]+ to /dev/full: No space left on device")
    list(APPEND failures "${option}: exit ${rc} without the error line: ${err}")
  endif()
endforeach()

# One report that cannot be written does not cost the others.
execute_process(COMMAND "${GAME}" --headless --frames 3 --data-dir "${WORK}/data" --dump-state /dev/full
                        --record "${WORK}/run.fsr" --event-log "${WORK}/events.log"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(rc EQUAL 0 OR NOT EXISTS "${WORK}/run.fsr" OR NOT EXISTS "${WORK}/events.log")
  list(APPEND failures "a full disk for the state dump: exit ${rc}, and the other reports must still be written")
endif()

# A replay of 3 frames cannot give the 30th frame's screenshot.
execute_process(COMMAND "${GAME}" --replay "${WORK}/run.fsr" --size 90x160 --screenshot "${WORK}/shot.png"
                        --data-dir "${WORK}/data"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT err MATCHES "no window or GL context")
  if(rc EQUAL 0 OR EXISTS "${WORK}/shot.png" OR NOT err MATCHES "before the screenshot was taken")
    list(APPEND failures "a screenshot after the end of a replay: exit ${rc}: ${err}")
  endif()
endif()

file(REMOVE_RECURSE "${WORK}")
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
