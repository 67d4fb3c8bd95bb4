# The Windows release archive tablesmith-windows-x64.zip: the programs (the
# wizard, when it is built, and tablesmith-cli), the theme images beside them
# (where a run looks first), the README and the licence notices of everything
# linked into them.
install(TARGETS tablesmith-cli RUNTIME DESTINATION .)
install(DIRECTORY ${TABLESMITH_THEME_FOLDERS} DESTINATION media FILES_MATCHING PATTERN "*.png")
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)

set(notices licenses)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/windows-notices/SQLite.txt DESTINATION ${notices})
if(TABLESMITH_SQLITECPP_SOURCE)
  install(FILES ${TABLESMITH_SQLITECPP_SOURCE}/LICENSE.txt DESTINATION ${notices}
          RENAME SQLiteCpp.txt)
endif()
if(TABLESMITH_XDIFF_NOTICE)
  install(FILES ${TABLESMITH_XDIFF_NOTICE} DESTINATION ${notices} RENAME libgit2-xdiff.txt)
endif()
# Qt, in the wizard: its licence, where its source came from, the notices of
# the libraries it bundles (kept beside the cross-built Qt) and what the
# licence asks of a statically linked program.
if(TARGET tablesmith AND TABLESMITH_QT_PREFIX)
  if(NOT EXISTS ${TABLESMITH_QT_PREFIX}/licenses/Qt-LGPL-3.0.txt)
    message(FATAL_ERROR "${TABLESMITH_QT_PREFIX}/licenses lacks Qt's licence texts: "
                        "rebuild it with scripts/build-qt-windows.sh")
  endif()
  install(DIRECTORY ${TABLESMITH_QT_PREFIX}/licenses/ DESTINATION ${notices}/Qt)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/windows-notices/Qt.txt DESTINATION ${notices}/Qt
          RENAME README.txt)
endif()
# Debian's copyright files of the libraries and the compiler runtime linked in.
foreach(notice IN ITEMS "libcli11-dev:CLI11" "libdtl-dev:dtl" "mingw-w64-x86-64-dev:MinGW-w64-runtime"
                        "gcc-mingw-w64-base:GCC-runtime-libraries")
  string(REPLACE ":" ";" notice "${notice}")
  list(GET notice 0 package)
  list(GET notice 1 name)
  if(EXISTS /usr/share/doc/${package}/copyright)
    install(FILES /usr/share/doc/${package}/copyright DESTINATION ${notices} RENAME ${name}.txt)
  endif()
endforeach()

set(CPACK_GENERATOR ZIP)
# The programs go into the archive without their debugging sections (the
# wizard, with Qt linked in, shrinks to about half).
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_NAME tablesmith)
set(CPACK_PACKAGE_FILE_NAME tablesmith-windows-x64)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
