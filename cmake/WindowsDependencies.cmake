# Dependencies of the Windows cross-build, all from Debian and built from
# source with the cross compiler (Debian ships no Windows builds of them):
# - SQLite and SQLiteCpp from the original tarball of the source package
#   `sqlitecpp` (it carries SQLite's amalgamation in sqlite3/), fetched once
#   into the build folder;
# - the three-way merge engine (xdiff, cmake/Xdiff.cmake), as on Linux;
# - GoogleTest from the sources of the package `googletest`;
# - CLI11 (header-only) from `libcli11-dev`.
enable_language(C)
include(${CMAKE_CURRENT_LIST_DIR}/DebianSource.cmake)

tablesmith_unpack_debian_source(sqlitecpp sqlite3/sqlite3.c)
set(sqlitecpp_root ${TABLESMITH_DEBIAN_SOURCES}/sqlitecpp)
set(TABLESMITH_SQLITECPP_SOURCE ${sqlitecpp_root} CACHE INTERNAL "")

add_library(sqlite3 STATIC ${sqlitecpp_root}/sqlite3/sqlite3.c)
target_include_directories(sqlite3 SYSTEM PUBLIC ${sqlitecpp_root}/sqlite3)
target_compile_definitions(sqlite3 PUBLIC SQLITE_ENABLE_COLUMN_METADATA SQLITE_OMIT_LOAD_EXTENSION)

file(GLOB sqlitecpp_sources ${sqlitecpp_root}/src/*.cpp)
add_library(SQLiteCpp STATIC ${sqlitecpp_sources})
target_include_directories(SQLiteCpp SYSTEM PUBLIC ${sqlitecpp_root}/include)
target_link_libraries(SQLiteCpp PUBLIC sqlite3)

# CLI11's headers are copied on their own, so that no host include folder
# reaches the cross compiler.
file(COPY /usr/include/CLI DESTINATION ${PROJECT_BINARY_DIR}/cli11-include)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${PROJECT_BINARY_DIR}/cli11-include)

if(TABLESMITH_BUILD_TESTS)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
