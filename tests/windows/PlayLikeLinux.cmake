# Run by the test WindowsPlaySameAsLinux (see SameOutputAsLinux.cmake): the
# Linux program generates a project, then both programs play it by one
# script (an insert with a Float and a negative Integer, a change, a delete)
# and the data files the program saved, and the results, must be the same
# bytes.
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{SOURCE_DATE_EPOCH} 1583399103)

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result
                  OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${result}): ${errors}")
  endif()
endfunction()

run(${LINUX_CLI} fields add --description "Number" --name id --type Integer)
run(${LINUX_CLI} fields add --description "Name" --name name --type String)
run(${LINUX_CLI} fields add --description "Price" --name price --type Float)
run(${LINUX_CLI} fields add --description "Stock" --name stock --type Integer)
run(${LINUX_CLI} generate --output project)

run(${LINUX_CLI} play project --script ${SCRIPT} --data-dir linux --json linux.json)
run(${EMULATOR} ${WINDOWS_CLI} play project --script ${SCRIPT} --data-dir windows
    --json windows.json)
foreach(file IN ITEMS linux/file.db windows/file.db)
  if(NOT EXISTS ${WORK}/${file})
    message(FATAL_ERROR "The play saved no data file ${WORK}/${file}")
  endif()
endforeach()
foreach(pair IN ITEMS "linux/file.db|windows/file.db" "linux.json|windows.json")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 linux)
  list(GET pair 1 windows)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${linux} ${WORK}/${windows}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${WORK}/${windows} differs from the Linux program's ${linux}")
  endif()
endforeach()
message(STATUS "The data file and the play's result are byte for byte the same")
