# The engine's and the window logic's test programs link them and GoogleTest
# only: no Qt library may appear.
execute_process(COMMAND ldd ${TARGET_FILE} OUTPUT_VARIABLE libs RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ldd failed on ${TARGET_FILE}")
endif()
if(libs MATCHES "libQt")
  message(FATAL_ERROR "${TARGET_FILE} links Qt (the engine and the window logic must not):\n${libs}")
endif()
message(STATUS "no Qt library in ${TARGET_FILE}")
