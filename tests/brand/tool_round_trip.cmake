# Brands a copy of the built program, shows it, re-brands it, checks the
# refusals, and starts the branded copy.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(copy ${WORK}/Tablorin)
file(COPY_FILE ${PROGRAM} ${copy})
file(SIZE ${PROGRAM} plain)

# The tool's English texts, whatever the machine's language; run_in runs it
# in another locale.
set(ENV{LC_ALL} C.UTF-8)
unset(ENV{LANGUAGE})
set(locale_env)
function(run expect_rc expect_out)
  # A time limit: a tool that reads without end fails here, not the machine.
  execute_process(COMMAND ${locale_env} ${TOOL} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 60)
  if(NOT rc EQUAL expect_rc)
    message(FATAL_ERROR "tablorin-brand ${ARGN}: exit ${rc}, wanted ${expect_rc}\n${out}${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "${expect_out}")
    message(FATAL_ERROR "tablorin-brand ${ARGN}: said\n${out}${err}\nwanted the pattern ${expect_out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

function(expect_size what)
  file(SIZE ${copy} now)
  if(NOT now EQUAL what)
    message(FATAL_ERROR "size ${now}, wanted ${what}")
  endif()
endfunction()

run(0 "not branded" --show ${copy})
run(0 "brand code \"SCHOOL-42\"" ${copy} SCHOOL-42)
math(EXPR branded "${plain} + 255")
expect_size(${branded})
run(0 "brand code \"SCHOOL-42\"" --show ${copy})
run(0 "replaced \"SCHOOL-42\"" ${copy} "ab cd")
expect_size(${branded})
run(0 "brand code \"ab cd\"" --show ${copy})

# Refusals leave the file as it was.
string(REPEAT "x" 247 long)
run(1 "at most 246" ${copy} ${long})
execute_process(COMMAND printf "ab\\000cd" OUTPUT_FILE ${WORK}/nul.bin)
run(1 "NUL" --code-file ${WORK}/nul.bin ${copy})
run(1 "Cannot open file" ${WORK}/missing CODE)
run(2 "see --help" ${copy})
run(0 "Usage" --help)
expect_size(${branded})
run(0 "brand code \"ab cd\"" --show ${copy})
# Every message names the file the user gave, says why, and counts bytes.
string(REPEAT "ü" 124 wide)
run(1 "the code has 248 bytes; at most 246 bytes fit" ${copy} ${wide})
run(1 "cannot read the code file \"${WORK}/none.code\": No such file or directory" --code-file ${WORK}/none.code ${copy})
file(COPY_FILE ${PROGRAM} ${WORK}/locked)
file(CHMOD ${WORK}/locked PERMISSIONS OWNER_READ GROUP_READ WORLD_READ)
run(1 "cannot brand \"${WORK}/locked\": the file is read-only" ${WORK}/locked CODE)
run(0 "not branded" --show ${WORK}/locked)
file(REMOVE ${WORK}/locked)
run(1 "cannot write \"${WORK}/no-such-folder/copy\": No such file or directory"
    --output ${WORK}/no-such-folder/copy ${copy} CODE)
expect_size(${branded})

# Through a symbolic link the real file is branded and the link stays.
file(COPY_FILE ${PROGRAM} ${WORK}/real)
file(CREATE_LINK real ${WORK}/link SYMBOLIC)
run(0 "the file it links to" ${WORK}/link LINKED)
file(READ_SYMLINK ${WORK}/link still)
if(NOT still STREQUAL "real")
  message(FATAL_ERROR "the link was broken: ${still}")
endif()
run(0 "brand code \"LINKED\"" --show ${WORK}/real)

# An empty code is a valid trailer; the tool says what the link will be.
file(WRITE ${WORK}/empty.code "")
run(0 "The code is empty: the sponsor link will be http://[^ ]+\\?a= " --code-file ${WORK}/empty.code ${WORK}/real)
run(0 "brand code \"\"" --show ${WORK}/real)

# A code file is read no further than a code can go: a device that never
# ends, and a long file, whose size is said, are refused as too long.
run(1 "the code file \"/dev/zero\" holds more bytes than fit in the trailer \\(at most 246\\)"
    --code-file /dev/zero ${WORK}/real)
string(REPEAT "0123456789abcdef" 65536 mebibyte)
file(WRITE ${WORK}/long.code "${mebibyte}")
run(1 "the code has 1048576 bytes; at most 246 bytes fit" --code-file ${WORK}/long.code ${WORK}/real)
run(0 "brand code \"\"" --show ${WORK}/real)

# A code is printed with its control characters, DEL, bytes that are not
# UTF-8 and backslashes escaped, so that a copy's code cannot drive the
# terminal; letters outside ASCII are shown as they are. The trailer holds
# the bytes themselves: had it the escaped text, --show would double its
# backslashes.
execute_process(COMMAND printf "a\\033[31mRED\\007\\177\\302\\233\\\\n\\377caf\\303\\251" OUTPUT_FILE ${WORK}/escape.code)
set(escaped "a\\\\x1b\\[31mRED\\\\x07\\\\x7f\\\\u009b\\\\\\\\n\\\\xffcafé")
string(ASCII 27 esc)
string(ASCII 7 bell)
function(run_shown expect_rc expect_out)
  run(${expect_rc} "${expect_out}" ${ARGN})
  if(out MATCHES "[${esc}${bell}]")
    message(FATAL_ERROR "tablorin-brand ${ARGN} printed a raw control character:\n${out}")
  endif()
endfunction()
run_shown(0 "brand code \"${escaped}\" \\(replaced \"\"\\)\n$" --code-file ${WORK}/escape.code ${WORK}/real)
run_shown(0 "brand code \"${escaped}\"\n$" --show ${WORK}/real)
run_shown(0 "brand code \"plain\" \\(replaced \"${escaped}\"\\)" ${WORK}/real plain)

file(GLOB leftovers ${WORK}/*.tmp)
if(leftovers)
  message(FATAL_ERROR "temporary files left behind: ${leftovers}")
endif()

# --output brands a copy and leaves the source alone.
string(REPEAT "y" 246 full)
run(0 "brand code" --output ${WORK}/Copy2 ${copy} ${full})
run(0 "brand code \"${full}\"" --show ${WORK}/Copy2)
run(0 "brand code \"ab cd\"" --show ${copy})

# The web copy's module: the trailer is its last 255 bytes, in a custom
# section at its end; branding again replaces that section.
include(${CMAKE_CURRENT_LIST_DIR}/tiny_module.cmake)
tiny_module(${WORK}/tiny.wasm)
file(COPY_FILE ${WORK}/tiny.wasm ${WORK}/web.wasm)
set(copy ${WORK}/web.wasm)
run(0 "not branded" --show ${copy})
run(0 "brand code \"SCHOOL-42\"" ${copy} SCHOOL-42)
expect_size(304)  # 31 + the section: id, size 270 (2 bytes), the name's length and 14 letters, 255 bytes
run(0 "brand code \"SCHOOL-42\"" --show ${copy})
run(0 "replaced \"SCHOOL-42\"" ${copy} "ab cd")
expect_size(304)
run(0 "brand code \"ab cd\"" --show ${copy})
file(READ ${WORK}/tiny.wasm tiny HEX)
file(READ ${copy} kept LIMIT 49 HEX)
string(HEX "tablorin.brand" name)
if(NOT kept STREQUAL "${tiny}008e020e${name}")
  message(FATAL_ERROR "the module's sections and the brand section's head are not as written:\n${kept}")
endif()
run(0 "brand code \"Room 7\"" --output ${WORK}/web-copy.wasm ${copy} "Room 7")
run(0 "brand code \"ab cd\"" --show ${copy})
# Known by its first bytes whatever its name.
file(COPY_FILE ${WORK}/tiny.wasm ${WORK}/module.bin)
run(0 "brand code \"M\"" ${WORK}/module.bin M)
file(SIZE ${WORK}/module.bin size)
if(NOT size EQUAL 304)
  message(FATAL_ERROR "module.bin was not branded as a module: ${size} bytes")
endif()

# A file that is named as a module, or begins as one, but is none is refused
# and left as it was; any other file is branded as a program, as before.
file(WRITE ${WORK}/text.wasm "not a module\n")
file(COPY_FILE ${WORK}/text.wasm ${WORK}/TEXT.WASM)
execute_process(COMMAND printf "\\000asm\\002\\000\\000\\000" OUTPUT_FILE ${WORK}/version2.bin)
execute_process(COMMAND head -c 30 ${WORK}/tiny.wasm OUTPUT_FILE ${WORK}/cut.wasm)
foreach(refused text.wasm TEXT.WASM version2.bin cut.wasm)
  file(SHA256 ${WORK}/${refused} before)
  run(1 "cannot brand \"${WORK}/${refused}\": it is not a valid WebAssembly module \\(version 1\\)" ${WORK}/${refused} X)
  file(SHA256 ${WORK}/${refused} after)
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "${refused} was changed")
  endif()
endforeach()
file(WRITE ${WORK}/text.txt "not a module, and not named as one, more than 255 bytes: ${full}")
run(0 "brand code \"T\"" ${WORK}/text.txt T)
file(GLOB leftovers ${WORK}/*.tmp)
if(leftovers)
  message(FATAL_ERROR "temporary files left behind: ${leftovers}")
endif()
set(copy ${WORK}/Tablorin)

# The branded copy still starts and runs: it is still up when the timeout stops it.
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${copy} TIMEOUT 3 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc MATCHES "timeout")
  message(FATAL_ERROR "the branded program ended early: ${rc}\n${out}${err}")
endif()

# In the user's language: usage, reports and refusals, with the names and
# numbers in place.
function(run_in locale)
  set(locale_env ${CMAKE_COMMAND} -E env --unset=LC_ALL LANG=${locale})
  run(${ARGN})
endfunction()
run_in(de_DE.UTF-8 0 "^Aufruf:\n  tablorin-brand \\[--output COPY\\] PROGRAM CODE" --help)
run_in(de_DE.UTF-8 0 ": Markencode „[^“]*“" --show ${copy})
run_in(fr_FR.UTF-8 1 "Impossible d'ouvrir le fichier" ${WORK}/missing CODE)
run_in(es_ES.UTF-8 1 "el código tiene 247 bytes. en el bloque final caben como mucho 246 bytes" ${copy} ${long})
run_in(it_IT.UTF-8 2 "opzione sconosciuta .*--frobnicate" --frobnicate ${copy})
run_in(nl_NL.UTF-8 0 "niet gemerkt" --show ${PROGRAM})
run_in(C.UTF-8 0 "^Usage:" --help)
