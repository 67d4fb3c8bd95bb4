# The Windows installer build-windows/package/tablesmith-<version>-x64.msi,
# beside the zip, made by
#   cmake --build --preset windows --target msi
# from what the zip holds (cmake/windows-installer/MakeInstaller.cmake, with
# wixl and msibuild of Debian's wixl and msitools packages): a per-user
# installation into %LOCALAPPDATA%\Programs\Tablesmith with a Start menu
# shortcut and, as a feature that can be left out, the program folder on the
# user's PATH. It needs the wizard.
if(NOT TARGET tablesmith)
  return()
endif()

# The one identity of Tablesmith's installers across versions: a later
# package replaces an earlier one because they share it. Never change it.
set(TABLESMITH_MSI_UPGRADE_CODE F1A6EB5A-3A6C-4DA5-9D97-8FF45446FFA4)
set(TABLESMITH_MSI ${CPACK_PACKAGE_DIRECTORY}/tablesmith-${PROJECT_VERSION}-x64.msi)

find_program(TABLESMITH_WIXL wixl)
find_program(TABLESMITH_MSIBUILD msibuild)
if(NOT TABLESMITH_WIXL OR NOT TABLESMITH_MSIBUILD)
  add_custom_target(msi
    COMMAND ${CMAKE_COMMAND} -E echo
            "The installer needs wixl and msibuild: scripts/bootstrap.sh --windows installs them"
    COMMAND ${CMAKE_COMMAND} -E false)
  return()
endif()

add_custom_target(msi
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DWORK=${PROJECT_BINARY_DIR}/installer
          -DOUTPUT=${TABLESMITH_MSI} -DVERSION=${PROJECT_VERSION}
          -DUPGRADE_CODE=${TABLESMITH_MSI_UPGRADE_CODE}
          -DICON=${PROJECT_SOURCE_DIR}/media/icons/tablesmith.ico
          -DTEMPLATE=${PROJECT_SOURCE_DIR}/cmake/windows-installer/tablesmith.wxs.in
          -DWIXL=${TABLESMITH_WIXL} -DMSIBUILD=${TABLESMITH_MSIBUILD}
          -P ${PROJECT_SOURCE_DIR}/cmake/windows-installer/MakeInstaller.cmake
  COMMENT "Making ${TABLESMITH_MSI}"
  VERBATIM)
add_dependencies(msi programs)
