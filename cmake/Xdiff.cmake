# The three-way merge engine: the xdiff files of libgit2's original Debian
# source (the version Debian 12 ships), built on their own into a static
# library, with cmake/xdiff-shim standing in for the few libgit2 definitions
# they use. Every platform merges with this one engine, so the merged bytes
# are the same everywhere, and no shared library is loaded for it.
enable_language(C)
include(${CMAKE_CURRENT_LIST_DIR}/DebianSource.cmake)

tablesmith_unpack_debian_source(libgit2 COPYING "*/src/libgit2/xdiff/*" "*/COPYING")
set(xdiff_root ${TABLESMITH_DEBIAN_SOURCES}/libgit2/src/libgit2/xdiff)
# The xdiff files are under the GNU LGPL 2.1, whose text ends libgit2's COPYING.
set(TABLESMITH_XDIFF_NOTICE ${TABLESMITH_DEBIAN_SOURCES}/libgit2/COPYING CACHE INTERNAL "")
add_library(xdiff STATIC
  ${xdiff_root}/xdiffi.c ${xdiff_root}/xemit.c ${xdiff_root}/xhistogram.c
  ${xdiff_root}/xmerge.c ${xdiff_root}/xpatience.c ${xdiff_root}/xprepare.c
  ${xdiff_root}/xutils.c)
target_include_directories(xdiff SYSTEM PUBLIC ${PROJECT_SOURCE_DIR}/cmake/xdiff-shim ${xdiff_root})
