# Run by the test WindowsOutputSameAsLinux (see SameOutputAsLinux.cmake).
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{SOURCE_DATE_EPOCH} 1583399103)  # the same header time in both runs

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result
                  OUTPUT_QUIET ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${result}): ${errors}")
  endif()
endfunction()

run(${LINUX_CLI} fields add --description "Record number" --name id --type Integer)
run(${LINUX_CLI} fields add --description "Name, with a comma" --name name --type String)
run(${LINUX_CLI} fields change 2 --description "Prénom, Ωmega 日本")
run(${LINUX_CLI} fields add --description "Price" --name price --type Float)
run(${LINUX_CLI} fields add --description "Note" --name note --type String)
file(WRITE ${WORK}/studio.ini "FHEADER=Café records\r\nPROJECTNAME=Shop\r\n")
file(WRITE ${WORK}/classic.ini
     "AGKVERSION=AGK Classic\nTEXTSOZE=24\nLISTPREFIX=lst_\nFORMW=600\nMESSAGEPREFIX=msg\n")

foreach(settings studio classic)
  run(${LINUX_CLI} generate --force --settings ${settings}.ini --output ${settings}-linux)
  run(${EMULATOR} ${WINDOWS_CLI} generate --force --settings ${settings}.ini
      --output ${settings}-windows)
  file(GLOB_RECURSE linux_files RELATIVE ${WORK}/${settings}-linux ${WORK}/${settings}-linux/*)
  file(GLOB_RECURSE windows_files RELATIVE ${WORK}/${settings}-windows
       ${WORK}/${settings}-windows/*)
  # The run record names the folder it describes, which differs by design.
  list(FILTER linux_files EXCLUDE REGEX "^\\.tablesmith/")
  list(FILTER windows_files EXCLUDE REGEX "^\\.tablesmith/")
  if(NOT EXISTS ${WORK}/${settings}-windows/.tablesmith/run-record)
    message(FATAL_ERROR "${settings}: the Windows program wrote no run record")
  endif()
  list(LENGTH linux_files count)
  if(NOT linux_files STREQUAL windows_files OR count LESS 32)
    message(FATAL_ERROR "${settings}: the programs wrote different files:\n"
                        "Linux: ${linux_files}\nWindows: ${windows_files}")
  endif()
  foreach(file IN LISTS linux_files)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${settings}-linux/${file}
                            ${WORK}/${settings}-windows/${file} RESULT_VARIABLE differs)
    if(differs)
      message(FATAL_ERROR "${settings}: ${file} differs between Linux and Windows")
    endif()
  endforeach()
  message(STATUS "${settings}: ${count} files, byte for byte the same")
endforeach()
