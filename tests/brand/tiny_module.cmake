# tiny_module(PATH): writes a small valid WebAssembly module to PATH: one
# function that does nothing, exported as "f" (its type, function, export and
# code sections), 31 bytes.
function(tiny_module path)
  execute_process(COMMAND printf "\\000asm\\001\\000\\000\\000\\001\\004\\001\\140\\000\\000\\003\\002\\001\\000\\007\\005\\001\\001f\\000\\000\\012\\004\\001\\002\\000\\013"
                  OUTPUT_FILE ${path} RESULT_VARIABLE rc)
  file(SIZE ${path} size)
  if(NOT rc EQUAL 0 OR NOT size EQUAL 31)
    message(FATAL_ERROR "the tiny module was not made (${rc}, ${size} bytes)")
  endif()
endfunction()
