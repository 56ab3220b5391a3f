# Reads the Windows Installer package's tables with msitools and checks what
# an administrator's deployment relies on: per machine, one UpgradeCode with
# a major upgrade and a refused downgrade, the program in Program Files, one
# Start-menu shortcut, and nothing else installed.
cmake_minimum_required(VERSION 3.25)
# cmake -DMSI=... -DARCH=x86|x64 -DVERSION=X.Y.Z -P check_msi.cmake
macro(check msg)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "${MSI}: ${msg}")
  endif()
endmacro()

# expect_match "message" VALUE REGEX: fails with the message unless VALUE matches.
function(expect_match msg value regex)
  if(NOT value MATCHES "${regex}")
    message(FATAL_ERROR "${MSI}: ${msg}")
  endif()
endfunction()

# table NAME VAR: the rows of table NAME (after its three heading lines) as a list of lines.
function(table name var)
  execute_process(COMMAND msiinfo export ${MSI} ${name} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "msiinfo export ${name}: ${err}")
  endif()
  string(REPLACE "\r" "" out "${out}")
  string(REPLACE ";" "\\;" out "${out}")
  string(REPLACE "\n" ";" rows "${out}")
  list(REMOVE_AT rows 0 1 2)
  list(FILTER rows EXCLUDE REGEX "^$")
  set(${var} "${rows}" PARENT_SCOPE)
endfunction()

table(Property properties)
message(STATUS "Property:\n  ${properties}")
foreach(row "ALLUSERS\t1" "ProductVersion\t${VERSION}" "ProductName\tTablorin" "Manufacturer\tThe Tablorin developers"
            "ARPPRODUCTICON\tTablorin.ico")
  list(FIND properties "${row}" at)
  check("no property row ${row}" at GREATER -1)
endforeach()
list(FILTER properties INCLUDE REGEX "^UpgradeCode\t")
expect_match("no UpgradeCode" "${properties}" "^UpgradeCode\t{[0-9A-F-]+}$")
string(REPLACE "UpgradeCode\t" "" upgrade "${properties}")

table(Upgrade upgrades)
message(STATUS "Upgrade:\n  ${upgrades}")
list(LENGTH upgrades n)
check("${n} Upgrade rows, not 2" n EQUAL 2)
# Up to this version, itself included (a branded copy of it), is replaced;
# a later one is found and refused.
list(FIND upgrades "${upgrade}\t\t${VERSION}\t\t513\t\tWIX_UPGRADE_DETECTED" at)
check("no row replacing versions up to ${VERSION}" at GREATER -1)
list(FIND upgrades "${upgrade}\t${VERSION}\t\t\t2\t\tWIX_DOWNGRADE_DETECTED" at)
check("no row detecting a newer version" at GREATER -1)
table(LaunchCondition conditions)
expect_match("no launch condition refusing a downgrade: ${conditions}" "${conditions}" "^NOT WIX_DOWNGRADE_DETECTED\tA newer version of Tablorin is already installed\\.")
table(InstallExecuteSequence sequence)
expect_match("the older version is not removed" "${sequence}" "RemoveExistingProducts\t")

table(Shortcut shortcuts)
message(STATUS "Shortcut:\n  ${shortcuts}")
list(LENGTH shortcuts n)
check("${n} shortcuts, not 1" n EQUAL 1)
expect_match("not a Start-menu shortcut to the program with its icon: ${shortcuts}" "${shortcuts}" "^StartMenuShortcut\tProgramMenuFolder\tTablorin\tProgram\t\\[#TablorinExe\\]\t.*\tTablorin.ico\t0\t.*\tINSTALLDIR")

if(ARCH STREQUAL "x64")
  set(folder ProgramFiles64Folder)
  set(template "x64")
  set(component_attributes 256)  # a 64-bit component
else()
  set(folder ProgramFilesFolder)
  set(template "Intel")
  set(component_attributes 0)
endif()
table(Component components)
list(LENGTH components n)
check("${n} components, not 1" n EQUAL 1)
expect_match("not the program's one ${ARCH} component: ${components}" "${components}"
             "^Program\t{[0-9A-F-]+}\tINSTALLDIR\t${component_attributes}\t\tTablorinExe$")
table(Directory directories)
list(FIND directories "INSTALLDIR\t${folder}\tTablorin" at)
check("Tablorin is not in ${folder}: ${directories}" at GREATER -1)
execute_process(COMMAND msiinfo suminfo ${MSI} OUTPUT_VARIABLE suminfo)
expect_match("the package is not for ${template}: ${suminfo}" "${suminfo}" "Template: ${template}.1033\n")

# The program file and the shortcut: no registry value, no other file, no
# custom action, no service.
table(File files)
list(LENGTH files n)
check("${n} files, not 1" n EQUAL 1)
expect_match("not the program: ${files}" "${files}" "^TablorinExe\tProgram\tTablorin.exe\t[0-9]+\t")
foreach(name Registry CustomAction ServiceInstall RemoveFile CreateFolder)
  table(${name} rows)
  list(LENGTH rows n)
  check("rows in ${name}: ${rows}" n EQUAL 0)
endforeach()
