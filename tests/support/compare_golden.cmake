# Runs appletctl on a design and compares what it prints and saves with the
# design's golden files, byte for byte (cmake -P):
#
#   -DAPPLETCTL=<appletctl> -DDESIGN=<deliverable> -DGOLDEN=<folder> -DOUTPUT=<scratch folder>
#   [-DEMULATOR=<program running appletctl>] [-DDRIVE_PREFIX=Z:] [-DUPDATE=ON]
#
# With UPDATE the run's files become the golden files (a port's XML for each
# camera process that info.txt names): for a new design, or after a change
# of an output that was meant.
#
# golden/ holds info.txt, params.txt, events.txt, journal.txt (the commands'
# standard output), xml<N>.xml (xml --port N) for each port file present,
# <design>.zcf (save-config) and <design>.lut (set FG_LUT_SAVE_FILE). Under an
# emulator (Windows) standard output is in text mode: what appletctl prints is
# compared without CRs on both sides; the saved files as they are.
# DRIVE_PREFIX goes before the paths handed to appletctl (Wine's drive of the
# Linux root).
foreach(variable APPLETCTL DESIGN GOLDEN OUTPUT)
  if(NOT ${variable})
    message(FATAL_ERROR "compare_golden.cmake: ${variable} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
if(UPDATE)
  file(MAKE_DIRECTORY ${GOLDEN})
endif()

set(failures "")
function(run_appletctl output)
  execute_process(COMMAND ${EMULATOR} ${APPLETCTL} ${DESIGN} ${ARGN}
                  OUTPUT_FILE ${output} ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(SEND_ERROR "appletctl ${DESIGN} ${ARGN}: exit ${result}\n${errors}")
  endif()
endfunction()

# compare(<name> [WITHOUT_CR]): golden/<name> against this run's file; with
# WITHOUT_CR the golden file's CRs are dropped first. With UPDATE: this run's
# file becomes golden/<name>.
function(compare name)
  if(UPDATE)
    file(COPY_FILE ${OUTPUT}/${name} ${GOLDEN}/${name})
    message(STATUS "${name}: written to ${GOLDEN}")
    return()
  endif()
  set(golden ${GOLDEN}/${name})
  if(ARGN STREQUAL "WITHOUT_CR")
    file(READ ${golden} text)
    string(REPLACE "\r" "" text "${text}")
    set(golden ${OUTPUT}/golden-without-cr/${name})
    file(WRITE ${golden} "${text}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${golden} ${OUTPUT}/${name}
                  RESULT_VARIABLE different)
  if(different)
    message(SEND_ERROR "${name} differs from golden/${name} (this run's file: ${OUTPUT}/${name})")
  else()
    file(SIZE ${OUTPUT}/${name} size)
    message(STATUS "${name}: identical (${size} bytes)")
  endif()
endfunction()

function(printed name)
  run_appletctl(${OUTPUT}/${name} ${ARGN})
  if(EMULATOR)
    file(READ ${OUTPUT}/${name} text)
    string(REPLACE "\r" "" text "${text}")
    file(WRITE ${OUTPUT}/${name} "${text}")
    compare(${name} WITHOUT_CR)
  else()
    compare(${name})
  endif()
endfunction()

printed(info.txt info)
printed(params.txt params)
printed(events.txt events)
printed(journal.txt journal)
if(UPDATE)
  file(READ ${OUTPUT}/info.txt info)
  if(NOT info MATCHES "\n4608\tprocesses\t([0-9]+)")
    message(FATAL_ERROR "info.txt names no camera processes")
  endif()
  math(EXPR last "${CMAKE_MATCH_1} - 1")
  set(ports "")
  foreach(port RANGE ${last})
    list(APPEND ports xml${port}.xml)
  endforeach()
else()
  file(GLOB ports RELATIVE ${GOLDEN} ${GOLDEN}/xml*.xml)
  list(SORT ports)
endif()
foreach(port_file ${ports})
  string(REGEX REPLACE "^xml([0-9]+)\\.xml$" "\\1" port "${port_file}")
  printed(${port_file} xml --port ${port})
endforeach()

run_appletctl(${OUTPUT}/save-config.out save-config ${DRIVE_PREFIX}${OUTPUT}/${DESIGN}.zcf)
compare(${DESIGN}.zcf)
run_appletctl(${OUTPUT}/lut-save.out set FG_LUT_SAVE_FILE ${DRIVE_PREFIX}${OUTPUT}/${DESIGN}.lut)
compare(${DESIGN}.lut)
