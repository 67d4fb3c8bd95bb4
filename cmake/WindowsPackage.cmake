# The Windows release archive tablesmith-cli-windows-x64.zip: the program,
# the theme images beside it (where the run looks first), the README and the
# licence notices of everything linked into the program.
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
# Debian's copyright files of the libraries and the compiler runtime linked in.
foreach(notice IN ITEMS "libcli11-dev:CLI11" "mingw-w64-x86-64-dev:MinGW-w64-runtime"
                        "gcc-mingw-w64-base:GCC-runtime-libraries")
  string(REPLACE ":" ";" notice "${notice}")
  list(GET notice 0 package)
  list(GET notice 1 name)
  if(EXISTS /usr/share/doc/${package}/copyright)
    install(FILES /usr/share/doc/${package}/copyright DESTINATION ${notices} RENAME ${name}.txt)
  endif()
endforeach()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME tablesmith-cli)
set(CPACK_PACKAGE_FILE_NAME tablesmith-cli-windows-x64)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
