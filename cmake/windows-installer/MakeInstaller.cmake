# Makes the Windows installer (the `msi` target of cmake/WindowsInstaller.cmake):
#   cmake -DBUILD_DIR=... -DWORK=... -DOUTPUT=....msi -DVERSION=1.2.3
#         -DUPGRADE_CODE=... -DICON=....ico -DTEMPLATE=tablesmith.wxs.in
#         [-DWIXL=wixl] [-DMSIBUILD=msibuild] -P MakeInstaller.cmake
# installs the built project (what the zip holds, stripped) into WORK/stage,
# writes WORK/tablesmith.wxs with a component for each folder of it, builds
# the package with wixl, adds what wixl cannot write (the PATH entry, the
# upgrade's keeping of features) and moves the package to OUTPUT only when
# it is whole.
cmake_minimum_required(VERSION 3.25)
foreach(variable IN ITEMS BUILD_DIR WORK OUTPUT VERSION UPGRADE_CODE ICON TEMPLATE)
  if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
    message(FATAL_ERROR "MakeInstaller.cmake needs -D${variable}=...")
  endif()
endforeach()
if(NOT WIXL)
  set(WIXL wixl)
endif()
if(NOT MSIBUILD)
  set(MSIBUILD msibuild)
endif()

# Windows Installer compares three fields of at most 255.255.65535; the next
# build number bounds the upgrade range ("up to and including this version").
if(NOT VERSION MATCHES "^([0-9]+)\\.([0-9]+)\\.([0-9]+)$" OR CMAKE_MATCH_1 GREATER 255
   OR CMAKE_MATCH_2 GREATER 255 OR CMAKE_MATCH_3 GREATER 65534)
  message(FATAL_ERROR "The version ${VERSION} cannot be a Windows Installer version: it takes "
                      "three numbers of at most 255.255.65534")
endif()
math(EXPR next_build "${CMAKE_MATCH_3} + 1")
set(NEXT_VERSION ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${next_build})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output WORKING_DIRECTORY ${WORK})
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command} failed (${result}):\n${output}")
  endif()
endfunction()

set(stage ${WORK}/stage)
file(MAKE_DIRECTORY ${WORK})
file(REMOVE_RECURSE ${stage})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${stage} --strip)
foreach(program IN ITEMS tablesmith.exe tablesmith-cli.exe)
  if(NOT EXISTS ${stage}/${program})
    message(FATAL_ERROR "The installer needs ${program}, which ${BUILD_DIR} did not install")
  endif()
endforeach()
# wixl takes source files by names relative to its working folder only.
file(COPY_FILE ${ICON} ${WORK}/tablesmith.ico)

# A component's GUID must stay the same from one version to the next: it is
# made from the upgrade code and the component's name.
function(component_guid name out)
  string(UUID guid NAMESPACE ${UPGRADE_CODE} NAME ${name} TYPE SHA1 UPPER)
  set(${out} ${guid} PARENT_SCOPE)
endfunction()

# An identifier of the installer's tables for a staged path: letters, digits,
# "_" and "." only, at most 72 characters.
function(identifier prefix path out)
  string(REGEX REPLACE "[^A-Za-z0-9_.]" "_" id "${prefix}_${path}")
  string(LENGTH "${id}" length)
  if(length GREATER 72)
    string(SHA1 hash "${path}")
    string(SUBSTRING ${hash} 0 32 hash)
    set(id ${prefix}_${hash})
  endif()
  set(${out} ${id} PARENT_SCOPE)
endfunction()

# Text for an XML attribute value.
function(xml_text text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# One component per folder holds the folder's files. Its key is a value
# under HKEY_CURRENT_USER, as a per-user installation's components have,
# and it removes its folder as the product is removed.
set(components "")
set(component_refs "")
set(ids "")
function(add_folder relative indent)
  if(relative STREQUAL "")
    set(folder ${stage})
    set(component ProgramFolder)
  else()
    set(folder ${stage}/${relative})
    identifier(C ${relative} component)
  endif()
  component_guid("folder:${relative}" guid)
  set(xml "${indent}<Component Id=\"${component}\" Guid=\"${guid}\">\n")
  string(APPEND xml "${indent}  <RegistryValue Root=\"HKCU\" Key=\"Software\\Tablesmith\\Installer\" "
                    "Name=\"${component}\" Type=\"integer\" Value=\"1\" KeyPath=\"yes\"/>\n")
  string(APPEND xml "${indent}  <RemoveFolder Id=\"R${component}\" On=\"uninstall\"/>\n")
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${folder} ${folder}/*)
  list(SORT entries)
  set(subfolders "")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${folder}/${entry})
      list(APPEND subfolders ${entry})
      continue()
    endif()
    if(relative STREQUAL "")
      set(path ${entry})
    else()
      set(path ${relative}/${entry})
    endif()
    identifier(F ${path} file_id)
    if(file_id IN_LIST ids)
      message(FATAL_ERROR "Two staged files share the installer identifier ${file_id}: rename ${path}")
    endif()
    list(APPEND ids ${file_id})
    xml_text("${entry}" name)
    xml_text("stage/${path}" source)
    string(APPEND xml "${indent}  <File Id=\"${file_id}\" Name=\"${name}\" Source=\"${source}\"/>\n")
  endforeach()
  string(APPEND xml "${indent}</Component>\n")
  foreach(subfolder IN LISTS subfolders)
    if(relative STREQUAL "")
      set(sub ${subfolder})
    else()
      set(sub ${relative}/${subfolder})
    endif()
    identifier(D ${sub} sub_directory)
    xml_text("${subfolder}" name)
    string(APPEND xml "${indent}<Directory Id=\"${sub_directory}\" Name=\"${name}\">\n")
    add_folder(${sub} "${indent}  ")
    string(APPEND xml "${components}")
    set(components "")
    string(APPEND xml "${indent}</Directory>\n")
  endforeach()
  set(components "${xml}" PARENT_SCOPE)
  set(component_refs "${component_refs}      <ComponentRef Id=\"${component}\"/>\n" PARENT_SCOPE)
  set(ids "${ids}" PARENT_SCOPE)
endfunction()
add_folder("" "            ")
string(REGEX REPLACE "\n$" "" COMPONENTS "${components}")
string(REGEX REPLACE "\n$" "" COMPONENT_REFS "${component_refs}")
component_guid("path entry" PATH_ENTRY_GUID)
component_guid("start menu shortcut" SHORTCUT_GUID)
configure_file(${TEMPLATE} ${WORK}/tablesmith.wxs @ONLY)

# The PATH entry: "=" sets the variable as the product is installed, "-"
# removes what was added as it is removed, and "[~];" appends the folder to
# the user's own PATH.
file(WRITE ${WORK}/Environment.idt
     "Environment\tName\tValue\tComponent_\ns72\tl255\tL255\ts72\nEnvironment\tEnvironment\n"
     "PathEntry\t=-PATH\t[~];[INSTALLDIR]\tPathEntry\n")

# Built in WORK, so that a failed build leaves nothing beside the zip.
set(partial ${WORK}/tablesmith.msi)
get_filename_component(output_folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${output_folder})
file(REMOVE ${partial})
run(${WIXL} --arch x64 --output ${partial} tablesmith.wxs)
run(${MSIBUILD} ${partial} -i Environment.idt)
# A feature the user left out of the earlier version (the PATH entry) stays
# out of this one: wixl writes no MigrateFeatures bit (1), so the row of the
# earlier versions is written again with it (its attributes are part of the
# table's key, which UPDATE cannot change).
run(${MSIBUILD} ${partial}
    -q "DELETE FROM `Upgrade` WHERE `ActionProperty` = 'EARLIERFOUND'"
    -q "INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMin`, `VersionMax`, `Attributes`, \
`ActionProperty`) VALUES ('{${UPGRADE_CODE}}', '0.0.0', '${NEXT_VERSION}', 257, 'EARLIERFOUND')")
file(RENAME ${partial} ${OUTPUT})
file(SIZE ${OUTPUT} size)
math(EXPR size_mb "(${size} + 524288) / 1048576")
message(STATUS "Installer: ${OUTPUT} (${size_mb} MB)")
