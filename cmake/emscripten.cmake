# The web edition: WebAssembly with Debian's Emscripten (em++), C++20 with
# exceptions on. The programs that CTest starts run under Node.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(TABLORIN_EMSCRIPTEN_FLAGS "-fexceptions")
string(APPEND CMAKE_C_FLAGS_INIT " ${TABLORIN_EMSCRIPTEN_FLAGS}")
string(APPEND CMAKE_CXX_FLAGS_INIT " ${TABLORIN_EMSCRIPTEN_FLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -fexceptions")
# Node 18 and later load the module with fetch, which takes no file path;
# without it the glue reads the file (browsers are not affected).
find_program(TABLORIN_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TABLORIN_NODE} --no-experimental-fetch)
