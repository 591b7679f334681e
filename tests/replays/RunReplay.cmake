# Runs one driver script and checks that every line of its .expect file appears in the answers.
#   cmake -DSIM=path/to/hexolo-sim -DSCRIPT=name.sim -P RunReplay.cmake
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
# No ad network unless the script turns one on (`ads fill`): a break or an ad on show would
# otherwise cover the screens the script plays on.
execute_process(
  COMMAND ${SIM} --seed 1 --now "01/01/2026 10:00:00" --ads none
  INPUT_FILE ${SCRIPT}
  OUTPUT_VARIABLE answers
  ERROR_VARIABLE diagnostics
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "hexolo-sim exited with ${status}\n${diagnostics}")
endif()
# Expected lines hold JSON: keep ';', '[' and ']' out of CMake's list handling while splitting.
file(READ ${dir}/${name}.expect expected)
string(REPLACE ";" "<semicolon>" expected "${expected}")
string(REPLACE "[" "<open>" expected "${expected}")
string(REPLACE "]" "<close>" expected "${expected}")
string(REPLACE "\n" ";" expected "${expected}")
foreach(line IN LISTS expected)
  if(line STREQUAL "")
    continue()
  endif()
  string(REPLACE "<semicolon>" ";" line "${line}")
  string(REPLACE "<open>" "[" line "${line}")
  string(REPLACE "<close>" "]" line "${line}")
  string(FIND "${answers}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "missing in the answers: ${line}\n--- answers ---\n${answers}")
  endif()
endforeach()
