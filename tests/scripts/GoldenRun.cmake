# One golden run: plays the game headless with the arguments of tests/golden/<NAME>.args on a fresh
# data folder, writes its event log, normalises it (footsteps, below) and compares it line by line with
# tests/golden/<NAME>.log.
# A mismatch leaves the actual log beside the expected one (<NAME>.actual.log) and shows the first
# differing lines. With -DUPDATE=ON the expected log is rewritten instead (scripts/update-golden).
# -DGAME=<fiveseals> -DWORK=<scratch folder> -DGOLDEN=<tests/golden> -DNAME=<run>
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(STRINGS "${GOLDEN}/${NAME}.args" args)
separate_arguments(args UNIX_COMMAND "${args}")
execute_process(COMMAND "${GAME}" --headless ${args} --data-dir "${WORK}/data" --event-log "${WORK}/actual.log"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run exited with ${rc}: ${err}")
endif()
# What the log keeps is what a change of the game must show: states, maps, stored keys, music and
# sounds. Footsteps depend on every detail of the bot's walk: a run of steps on one surface becomes
# one line without its frame and its variant ("- sound Footstep Footstep_Concrete").
file(STRINGS "${WORK}/actual.log" lines)
set(normalised "")
set(lastStep "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9]+ sound Footstep (.*[^0-9])[0-9]*$")
    set(step "- sound Footstep ${CMAKE_MATCH_1}")
    if(NOT step STREQUAL lastStep)
      string(APPEND normalised "${step}\n")
    endif()
    set(lastStep "${step}")
  else()
    string(APPEND normalised "${line}\n")
    set(lastStep "")
  endif()
endforeach()
file(WRITE "${WORK}/actual.log" "${normalised}")

set(expected "${GOLDEN}/${NAME}.log")
set(actual "${GOLDEN}/${NAME}.actual.log")
if(UPDATE)
  file(COPY_FILE "${WORK}/actual.log" "${expected}")
  file(REMOVE "${actual}")
  message("updated ${expected}")
  return()
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${expected}" "${WORK}/actual.log" RESULT_VARIABLE same)
if(same EQUAL 0)
  file(REMOVE "${actual}")
  return()
endif()
file(COPY_FILE "${WORK}/actual.log" "${actual}")
execute_process(COMMAND diff -u "${expected}" "${actual}" OUTPUT_VARIABLE diff)
string(SUBSTRING "${diff}" 0 3000 diff)
message(FATAL_ERROR "the run no longer does what ${NAME}.log says; the actual log is ${actual}.\n"
                    "If the change is meant, run scripts/update-golden (or ./check --update-golden).\n${diff}")
