# Dependencies of the Windows cross-build, all from Debian and built from
# source with the cross compiler (Debian ships no Windows builds of them):
# - SQLite and SQLiteCpp from the original tarball of the source package
#   `sqlitecpp` (it carries SQLite's amalgamation in sqlite3/), fetched once
#   into the build folder;
# - the three-way merge engine (xdiff) from the original tarball of `libgit2`,
#   the version whose library the Linux build links; only its xdiff files are
#   unpacked and built, with cmake/xdiff-shim standing in for the few
#   libgit2 definitions they use;
# - GoogleTest from the sources of the package `googletest`;
# - CLI11 (header-only) from `libcli11-dev`.
enable_language(C)

set(TABLESMITH_DEBIAN_SOURCES ${PROJECT_BINARY_DIR}/debian-sources)

# Fetches the original tarball of a Debian source package once and unpacks the
# members that match PATTERNS (all when none are given) into
# debian-sources/PACKAGE, unless CHECK_FILE is already there.
function(tablesmith_unpack_debian_source package check_file)
  set(root ${TABLESMITH_DEBIAN_SOURCES}/${package})
  if(EXISTS ${root}/${check_file})
    return()
  endif()
  file(GLOB tarball ${TABLESMITH_DEBIAN_SOURCES}/${package}_*.orig.tar.*)
  if(NOT tarball)
    execute_process(
      COMMAND ${PROJECT_SOURCE_DIR}/scripts/fetch-debian-source.sh ${package}
              ${TABLESMITH_DEBIAN_SOURCES}
      RESULT_VARIABLE fetch_result)
    file(GLOB tarball ${TABLESMITH_DEBIAN_SOURCES}/${package}_*.orig.tar.*)
    if(NOT fetch_result EQUAL 0 OR NOT tarball)
      message(FATAL_ERROR "Could not fetch the Debian source package ${package} into "
                          "${TABLESMITH_DEBIAN_SOURCES}; see the messages above.")
    endif()
  endif()
  file(REMOVE_RECURSE ${root} ${root}.unpacking)
  if(ARGN)
    file(ARCHIVE_EXTRACT INPUT ${tarball} DESTINATION ${root}.unpacking PATTERNS ${ARGN})
  else()
    file(ARCHIVE_EXTRACT INPUT ${tarball} DESTINATION ${root}.unpacking)
  endif()
  file(GLOB unpacked LIST_DIRECTORIES true ${root}.unpacking/*)
  file(RENAME ${unpacked} ${root})
  file(REMOVE_RECURSE ${root}.unpacking)
endfunction()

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

tablesmith_unpack_debian_source(libgit2 COPYING "*/src/libgit2/xdiff/*"
                                "*/COPYING")
set(xdiff_root ${TABLESMITH_DEBIAN_SOURCES}/libgit2/src/libgit2/xdiff)
# The xdiff files are under the GNU LGPL 2.1, whose text ends libgit2's COPYING.
set(TABLESMITH_XDIFF_NOTICE ${TABLESMITH_DEBIAN_SOURCES}/libgit2/COPYING CACHE INTERNAL "")
add_library(xdiff STATIC
  ${xdiff_root}/xdiffi.c ${xdiff_root}/xemit.c ${xdiff_root}/xhistogram.c
  ${xdiff_root}/xmerge.c ${xdiff_root}/xpatience.c ${xdiff_root}/xprepare.c
  ${xdiff_root}/xutils.c)
target_include_directories(xdiff SYSTEM PUBLIC ${PROJECT_SOURCE_DIR}/cmake/xdiff-shim ${xdiff_root})
