# Run by cpack before it installs the project into its staging folder: builds
# the programs the package holds (the `programs` target) in the build folder
# CPACK_TABLESMITH_BUILD_DIR, on every core. The build tool's variables of an
# enclosing make (`cmake --build --target package`) are dropped, so that the
# inner build neither warns about nor waits for a job server it cannot reach.
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS --unset=MAKELEVEL
          ${CMAKE_COMMAND} --build ${CPACK_TABLESMITH_BUILD_DIR} --target programs --parallel ${cores}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "building the programs in ${CPACK_TABLESMITH_BUILD_DIR} failed (${result})")
endif()
