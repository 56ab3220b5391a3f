# The engine's and the window logic's test programs link them and GoogleTest
# only: no Qt library may appear. Read from the file's own list of libraries
# (objdump), so that a program cross-built for another processor is read too.
execute_process(COMMAND ${OBJDUMP} -p ${TARGET_FILE} OUTPUT_VARIABLE headers RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p failed on ${TARGET_FILE}")
endif()
string(REGEX MATCHALL "NEEDED +[^\n]+" libs "${headers}")
if(NOT libs)
  message(FATAL_ERROR "no libraries read from ${TARGET_FILE}:\n${headers}")
endif()
if(libs MATCHES "libQt")
  message(FATAL_ERROR "${TARGET_FILE} links Qt (the engine and the window logic must not):\n${libs}")
endif()
message(STATUS "no Qt library in ${TARGET_FILE}: ${libs}")
