# Without a display, or with one that cannot be reached, the program says
# so in one line and ends with status 1 (not Qt's abort and its advice).
foreach(case "none" "unreachable")
  if(case STREQUAL "none")
    set(env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)
    set(expected "Tablorin needs a graphical desktop: no X11 or Wayland display was found to show its window on.\n")
  else()
    set(env DISPLAY=:987 --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)
    set(expected "Tablorin needs a graphical desktop: the display it was given could not be reached.\n")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${PROGRAM} TIMEOUT 20
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 1 OR NOT "${out}${err}" STREQUAL expected)
    message(FATAL_ERROR "${case}: status ${rc}, printed:\n${out}${err}")
  endif()
  message(STATUS "${case}: ${err}")
endforeach()
