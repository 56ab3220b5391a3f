# Tablorin.exe stands alone: it imports only Windows' own DLLs and, stripped,
# stays within 1 MiB; its header and manifest say it is made for Windows 7 and
# later and runs as the user who starts it. Run with -DEXE=... -DOBJDUMP=...;
# with -DHEADER_ONLY=ON only the header's Windows version is checked (the
# branding tool).
execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${EXE}")
endif()
# Windows 7 is 6.1; the linker's default, 4.0, claims Windows NT 4.
foreach(field MajorOSystemVersion MajorSubsystemVersion MinorOSystemVersion MinorSubsystemVersion)
  string(REGEX MATCH "${field}[\t ]+([0-9]+)" found "${headers}")
  set(${field} "${CMAKE_MATCH_1}")
endforeach()
if(NOT "${MajorSubsystemVersion}.${MinorSubsystemVersion}" STREQUAL "6.1"
   OR NOT "${MajorOSystemVersion}.${MinorOSystemVersion}" STREQUAL "6.1")
  message(FATAL_ERROR "${EXE} says it needs Windows ${MajorSubsystemVersion}.${MinorSubsystemVersion} "
                      "(operating system ${MajorOSystemVersion}.${MinorOSystemVersion}), not 6.1")
endif()
message(STATUS "${EXE}: made for Windows 6.1 and later")
if(HEADER_ONLY)
  return()
endif()

# The manifest, in the resources as written: Windows 7, 8, 8.1 and 10/11, no
# elevation.
file(STRINGS ${EXE} manifest REGEX "supportedOS|requestedExecutionLevel")
foreach(wanted "35138b9a-5d96-4fbd-8e2d-a2440225f93a" "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38"
               "1f676c76-80e1-4239-95bb-83d0f6d0da78" "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a" "level=\"asInvoker\"")
  string(FIND "${manifest}" "${wanted}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${EXE}'s manifest lacks ${wanted}")
  endif()
endforeach()
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
# Not shell32: it is loaded at the first click on the sponsor, since it brings a
# dozen libraries into the start with it.
set(system KERNEL32.DLL USER32.DLL GDI32.DLL COMCTL32.DLL ADVAPI32.DLL MSVCRT.DLL)
foreach(line IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${line}")
  string(TOUPPER "${dll}" upper)
  list(FIND system "${upper}" known)
  if(known LESS 0)
    message(FATAL_ERROR "${EXE} imports ${dll}, which is not among the DLLs it may import at its start: ${system}")
  endif()
  message(STATUS "imports ${dll}")
endforeach()
if(NOT imports)
  message(FATAL_ERROR "no import table read from ${EXE}")
endif()
if(headers MATCHES "\\.debug_")
  message(FATAL_ERROR "${EXE} is not stripped")
endif()
file(SIZE ${EXE} size)
message(STATUS "${EXE}: ${size} bytes")
if(size GREATER 1048576)
  message(FATAL_ERROR "${EXE} is ${size} bytes, over 1 MiB")
endif()
