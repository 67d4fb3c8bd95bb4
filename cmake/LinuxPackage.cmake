# The Debian package (cpack -G DEB in build/): tablesmith_<version>_amd64.deb
# with both programs under /usr/bin, the theme images under
# /usr/share/tablesmith/media (found from the programs as ../share/tablesmith),
# the desktop entry and icons (src/ui), the manual page of tablesmith-cli made
# from its help, and the copyright and changelog files Debian requires.
# cpack packages what is built (both programs): it does not build every
# target, the tests and benchmarks included, before packaging.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(TABLESMITH_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/tablesmith)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright DESTINATION ${TABLESMITH_DOC_DIR})
install(CODE "
  set(prefix \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  execute_process(COMMAND \"${CMAKE_COMMAND}\" -DCLI=$<TARGET_FILE:tablesmith-cli>
                          -DVERSION=${PROJECT_VERSION}
                          -DOUTPUT=\${prefix}/${CMAKE_INSTALL_MANDIR}/man1
                          -P \"${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake\"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR \"the manual page of tablesmith-cli could not be made\")
  endif()
  file(COPY \"${PROJECT_SOURCE_DIR}/cmake/debian/changelog\"
       DESTINATION \${prefix}/${TABLESMITH_DOC_DIR})
  execute_process(COMMAND gzip -9nf \${prefix}/${TABLESMITH_DOC_DIR}/changelog)
")

set(CPACK_PACKAGE_NAME tablesmith)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tablesmith team <tablesmith@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "wizard that writes record-manager projects for AGK")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # tablesmith_<version>_<architecture>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n"
    " Tablesmith writes complete AGK BASIC source projects for AGK Classic and\n"
    " AGK Studio: a record manager for one table, with a scrolling list, an edit\n"
    " form, a delete popup and a data file. The desktop wizard (tablesmith) and\n"
    " the command line (tablesmith-cli) share the same generator and check.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_GENERATOR DEB)
include(CPack)
