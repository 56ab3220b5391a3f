# cmake -DTOOL=tablorin-brand -DWASM_VALIDATE=wasm-validate -DWASM_OBJDUMP=wasm-objdump -DWORK=DIR
#       -P module_validates.cmake
# A module branded, and branded again, is still a valid module to wabt's
# validator, and holds one brand section.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/tiny_module.cmake)
set(module ${WORK}/tablorin.wasm)
tiny_module(${module})
function(validate what)
  execute_process(COMMAND ${WASM_VALIDATE} ${module} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "wasm-validate refuses the module ${what}: exit ${rc}\n${out}${err}")
  endif()
endfunction()
validate("as made")
foreach(code SCHOOL-42 "Room 7" "")
  execute_process(COMMAND ${TOOL} ${module} "${code}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "tablorin-brand ${module} ${code}: exit ${rc}\n${out}${err}")
  endif()
  validate("branded \"${code}\"")
endforeach()
# The sections as wabt reads them: the four of the module, then one brand
# section, whose payload is the trailer.
execute_process(COMMAND ${WASM_OBJDUMP} --headers ${module} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "\n *[A-Z][a-z]+ start=[^\n]*" sections "${out}")
list(LENGTH sections count)
list(GET sections -1 last)
if(NOT rc EQUAL 0 OR NOT count EQUAL 5 OR NOT last MATCHES "Custom start=0x00000022 end=0x00000130 .*\"tablorin.brand\"")
  message(FATAL_ERROR "the branded module's sections are not the module's four and one brand section:\n${out}${err}")
endif()
