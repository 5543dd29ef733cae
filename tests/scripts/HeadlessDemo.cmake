# Without a usable display the game says so on one line and plays the headless demo in a data folder
# of its own, removed afterwards: the player's progress (the default data folder) stays untouched.
# With --window it stops with an error instead. -DGAME=<fiveseals> -DWORK=<scratch folder>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/xdg" "${WORK}/tmp")
set(env "XDG_DATA_HOME=${WORK}/xdg" "TMPDIR=${WORK}/tmp" --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER)

function(fail why)
  file(REMOVE_RECURSE "${WORK}")
  message(FATAL_ERROR "${why}")
endfunction()

# No display at all, and a display that cannot be opened.
foreach(display none unreachable)
  if(display STREQUAL "none")
    set(shown --unset=DISPLAY)
  else()
    set(shown "DISPLAY=:9999")
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${env} ${shown} "${GAME}" --seconds 2
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    fail("${display}: the demo exited with ${rc}: ${err}")
  endif()
  if(NOT err MATCHES "fiveseals: [^\n]*: running the headless demo\n")
    fail("${display}: no line saying the demo runs instead of a window: ${err}")
  endif()
  if(NOT out MATCHES "\\[BOT\\] explorer:")
    fail("${display}: the demo's bot did not play: ${out}")
  endif()
  file(GLOB stored "${WORK}/xdg/*")
  file(GLOB left "${WORK}/tmp/*")
  if(stored OR left)
    fail("${display}: the demo left files behind: ${stored} ${left}")
  endif()
endforeach()

# No temporary folder can be made: the demo still leaves the player's progress alone.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${env} "TMPDIR=${WORK}/missing" --unset=DISPLAY "${GAME}" --seconds 1
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
file(GLOB stored "${WORK}/xdg/*")
if(NOT rc EQUAL 0 OR stored)
  fail("no temporary folder: the demo exited with ${rc} or stored into the player's folder: ${stored} ${err}")
endif()

# --data-dir keeps the demo's progress where it was asked to go.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${env} --unset=DISPLAY "${GAME}" --seconds 1 --data-dir "${WORK}/mine"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0 OR NOT EXISTS "${WORK}/mine/progress.db")
  fail("--data-dir: the demo did not keep its progress there (exit ${rc})")
endif()

# Asked for a window explicitly: an error, not a demo.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env ${env} "DISPLAY=:9999" "${GAME}" --window --seconds 1
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "no window can open" OR out MATCHES "BOT")
  fail("--window without a display: expected an error exit, got ${rc}: ${err}")
endif()
file(REMOVE_RECURSE "${WORK}")
