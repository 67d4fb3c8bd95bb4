# Sources of Debian packages that the build compiles itself (the merge engine
# everywhere; SQLite and SQLiteCpp for the Windows cross-build). Each original
# tarball is fetched once, with apt, into the build folder, or into the folder
# TABLESMITH_DEBIAN_SOURCES names (which several build folders may share).
set(TABLESMITH_DEBIAN_SOURCES ${PROJECT_BINARY_DIR}/debian-sources CACHE PATH
    "Folder for the original tarballs of the Debian source packages the build compiles")

# Fetches the original tarball of a Debian source package once and unpacks the
# members that match PATTERNS (all when none are given) into
# TABLESMITH_DEBIAN_SOURCES/PACKAGE, unless CHECK_FILE is already there. A lock
# keeps two configures of different build folders from unpacking at once.
function(tablesmith_unpack_debian_source package check_file)
  set(root ${TABLESMITH_DEBIAN_SOURCES}/${package})
  file(MAKE_DIRECTORY ${TABLESMITH_DEBIAN_SOURCES})
  file(LOCK ${TABLESMITH_DEBIAN_SOURCES}/${package}.lock GUARD FUNCTION TIMEOUT 600)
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
