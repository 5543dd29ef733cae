# Records a run of the explorer bot and replays it headless on a fresh data folder: the replay must
# end in the same state, bit for bit, and match every state check of the recording on the way.
# -DGAME=<fiveseals> -DWORK=<scratch folder> -DMODE=headless|window|realtime|spells
# headless: 60 game seconds without a window. window: 30 game seconds in a small offscreen window
# (SDL's offscreen driver). realtime: 8 game seconds in that window at the machine's own, uneven
# frame times, with the sound device's thread running. Both exit with 77 (skipped) when no GL
# context can be made here. spells: 90 game seconds headless in the arena with every element
# unlocked and the wind, water and thunder spells at level 5 (options stored before the recording's
# start, so the replay starts from them too).
file(REMOVE_RECURSE "${WORK}")
if(MODE STREQUAL "window")
  set(record --screenshot "${WORK}/last.png" --frames 1800 --size 90x160)
elseif(MODE STREQUAL "realtime")
  set(ENV{SDL_VIDEODRIVER} offscreen)
  set(ENV{SDL_AUDIODRIVER} dummy)
  set(record --seconds 8 --size 90x160)
elseif(MODE STREQUAL "spells")
  set(record --headless --seconds 90 --map Arena/0 --unlock-element Wind --unlock-element Water
             --unlock-element Thunder --unlock-element Frost --spell-level Wind=5 --spell-level Water=5
             --spell-level Thunder=5)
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
if(MODE STREQUAL "realtime")
  if(err MATCHES "no window could be opened")
    file(REMOVE_RECURSE "${WORK}")
    message("no GL context here: skipped")
    cmake_language(EXIT 77)
  endif()
  unset(ENV{SDL_VIDEODRIVER})
  unset(ENV{SDL_AUDIODRIVER})
endif()
execute_process(COMMAND "${GAME}" --headless --replay "${WORK}/run.fsr" --data-dir "${WORK}/play"
                        --dump-state "${WORK}/replayed.json"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the replay exited with ${rc}: ${err}")
endif()
if(NOT err MATCHES "replay: [1-9][0-9]* state checks, all as recorded")
  message(FATAL_ERROR "the replay compared no state checks: ${err}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/recorded.json" "${WORK}/replayed.json"
                RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "the replay ended elsewhere: compare ${WORK}/recorded.json and ${WORK}/replayed.json")
endif()
file(REMOVE_RECURSE "${WORK}")
