# Runs the game on a play in a fresh data folder, optionally starting from a copy of another
# play's data folder (a second run that finds what the first one stored), and fails on a failed play.
# cmake -DGAME=... -DCONTENT=... -DPLAY=... -DDATA=... [-DFROM=...] [-DARGS="--fps 30"] -P RunPlay.cmake
file(REMOVE_RECURSE ${DATA})
if(FROM)
  if(NOT EXISTS ${FROM})
    message(FATAL_ERROR "no data folder at ${FROM}: run the play that makes it first")
  endif()
  file(COPY ${FROM}/ DESTINATION ${DATA})
endif()
file(MAKE_DIRECTORY ${DATA})
separate_arguments(game_args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${GAME} --content ${CONTENT} --data-dir ${DATA} --play ${PLAY} ${game_args}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
if(NOT rc EQUAL 0)
  # The runner's last line says why (a failed action, a caught failure).
  string(REGEX MATCH "[^\n]+\n?$" last "${out}")
  string(STRIP "${last}" last)
  message(FATAL_ERROR "the play ${PLAY} ended with ${rc}: ${last}")
endif()
