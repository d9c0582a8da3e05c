# A headless run prints the game's one result line and nothing else: no diagnostic lines of
# the game (those need --verbose) and nothing from the sound libraries, with or without a
# sound card. With --verbose the game's own lines come too.
set(ENV{ALSOFT_DRIVERS} "alsa")  # a sound card that is not there, were it ever probed
execute_process(COMMAND ${PROGRAM} --demo RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}\n${out}\n${err}")
endif()
if(NOT err STREQUAL "" OR NOT out MATCHES "^[^\n]*: ok \\([0-9]+ frames, [0-9.]+ s\\)\n$")
  message(FATAL_ERROR "more than the result line:\n${out}${err}")
endif()
execute_process(COMMAND ${PROGRAM} --demo --verbose RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR err STREQUAL "")
  message(FATAL_ERROR "--verbose did not print the game's lines:\n${out}${err}")
endif()
