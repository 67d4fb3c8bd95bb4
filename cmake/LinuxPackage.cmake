# The Debian package: build/package/tablesmith_<version>_amd64.deb, made by
#   cmake --build build --target package
# with both programs under /usr/bin, the theme images under
# /usr/share/tablesmith/media (found from the programs as ../share/tablesmith),
# the desktop entry and icons (src/ui), the manual pages (tablesmith-cli's made
# from its help), the copyright and changelog files Debian requires and the
# notices of the libraries built in, all in the one folder share/doc/tablesmith.
# Packaging builds the two programs first (cmake/PackagePrograms.cmake) and
# nothing else: the tests and benchmarks, most of the build, are not in the
# package. `cmake --install` installs what is built and builds nothing.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CMAKE_SKIP_PACKAGE_ALL_DEPENDENCY ON)
set(CPACK_INSTALL_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PackagePrograms.cmake)
set(CPACK_TABLESMITH_BUILD_DIR ${PROJECT_BINARY_DIR})

install(FILES ${PROJECT_SOURCE_DIR}/cmake/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The notices of the libraries built into the programs, as Debian ships them
# (the copyright file names them).
foreach(notice IN ITEMS "libsqlitecpp-dev:SQLiteCpp" "libcli11-dev:CLI11" "libdtl-dev:dtl")
  string(REPLACE ":" ";" notice "${notice}")
  list(GET notice 0 package)
  list(GET notice 1 name)
  install(FILES /usr/share/doc/${package}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR}
    RENAME ${name}.txt)
endforeach()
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
       DESTINATION \${prefix}/${CMAKE_INSTALL_DOCDIR})
  execute_process(COMMAND gzip -9nf \${prefix}/${CMAKE_INSTALL_DOCDIR}/changelog)
")
# The wizard's manual page; the month is the build's, as in tablesmith-cli's.
if(TARGET tablesmith)
  string(TIMESTAMP TABLESMITH_MAN_MONTH "%Y-%m" UTC)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/debian/tablesmith.1.in
    ${PROJECT_BINARY_DIR}/man/tablesmith.1 @ONLY)
  install(CODE "
    set(man1 \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1\")
    file(COPY \"${PROJECT_BINARY_DIR}/man/tablesmith.1\" DESTINATION \${man1})
    execute_process(COMMAND gzip -9nf \${man1}/tablesmith.1 COMMAND_ERROR_IS_FATAL ANY)
  ")
endif()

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
# The long description; CPack puts the summary above it as the synopsis.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tablesmith writes complete AGK BASIC source projects for AGK Classic and\n"
    "AGK Studio: a record manager for one table, with a scrolling list, an edit\n"
    "form, a delete popup and a data file. The desktop wizard (tablesmith) and\n"
    "the command line (tablesmith-cli) share the same generator and check.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_GENERATOR DEB)
include(CPack)
