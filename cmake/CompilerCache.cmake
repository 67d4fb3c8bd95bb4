# Compiles through ccache when the machine has it, so a build from a fresh
# clone reuses what an earlier clone compiled (CI starts from a new clone each
# time). Paths under the source folder are taken relative to it, so clones in
# different folders share the cache. A launcher given by the user wins.
find_program(TABLESMITH_CCACHE ccache)
if(TABLESMITH_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(tablesmith_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
      CCACHE_NOHASHDIR=1 ${TABLESMITH_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${tablesmith_launcher})
  set(CMAKE_C_COMPILER_LAUNCHER ${tablesmith_launcher})
endif()
