# Qt 6 for the Windows cross-build of the wizard: the static Qt that
# scripts/build-qt-windows.sh cross-builds into the user's cache (one folder
# per Qt version and configure options, shared by every clone). Its host
# tools (moc, rcc, uic) are those of Debian's qt6-base-dev of the same version.
set(TABLESMITH_QT_PREFIX "" CACHE PATH
    "The cross-built Qt for Windows; empty: the folder scripts/build-qt-windows.sh names")
if(NOT TABLESMITH_QT_PREFIX)
  execute_process(
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/build-qt-windows.sh --print-prefix
    OUTPUT_VARIABLE qt_prefix OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  # Asked at every configure, which a change of the script reruns: the
  # folder's name changes with the options.
  set(TABLESMITH_QT_PREFIX ${qt_prefix})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/scripts/build-qt-windows.sh)
endif()
if(NOT EXISTS ${TABLESMITH_QT_PREFIX}/.complete)
  message(FATAL_ERROR "The Qt for Windows in ${TABLESMITH_QT_PREFIX} is missing or incomplete: "
                      "run scripts/build-qt-windows.sh (about half an hour the first time), "
                      "or configure with -DTABLESMITH_BUILD_UI=OFF.")
endif()

# Debian keeps the host Qt's CMake packages in the multiarch folder.
set(QT_HOST_PATH /usr CACHE PATH "The host Qt whose tools build for the cross-built Qt")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Its CMake packages")
# The toolchain searches packages only below the MinGW root; Qt lives beside it.
list(APPEND CMAKE_FIND_ROOT_PATH ${TABLESMITH_QT_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${TABLESMITH_QT_PREFIX})
