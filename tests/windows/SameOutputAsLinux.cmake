# The Windows program writes the same bytes as the Linux one: both generate
# from one store and one settings file and every file is compared, and both
# play one generated project by one script. The tests need the Linux build's
# tablesmith-cli; scripts/test-windows.sh names it when build/ holds one.
set(TABLESMITH_LINUX_CLI "" CACHE FILEPATH
    "The Linux tablesmith-cli whose output the Windows one must match")
if(TABLESMITH_LINUX_CLI)
  # A list cannot pass through one command-line argument; "|" stands for ";".
  string(REPLACE ";" "|" emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
  add_test(NAME WindowsOutputSameAsLinux
           COMMAND ${CMAKE_COMMAND} -DLINUX_CLI=${TABLESMITH_LINUX_CLI}
                   -DWINDOWS_CLI=$<TARGET_FILE:tablesmith-cli> -DEMULATOR=${emulator}
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/same-output
                   -P ${CMAKE_CURRENT_LIST_DIR}/CompareWithLinux.cmake)
  # Both programs play one generated project by one script: the data file the
  # generated program saves is the same bytes on both systems.
  add_test(NAME WindowsPlaySameAsLinux
           COMMAND ${CMAKE_COMMAND} -DLINUX_CLI=${TABLESMITH_LINUX_CLI}
                   -DWINDOWS_CLI=$<TARGET_FILE:tablesmith-cli> -DEMULATOR=${emulator}
                   -DSCRIPT=${CMAKE_CURRENT_LIST_DIR}/PlayScript.json
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/same-play
                   -P ${CMAKE_CURRENT_LIST_DIR}/PlayLikeLinux.cmake)
endif()
