# 64-bit Windows: the same sources, for machines whose kernel runs no 32-bit code.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TRIPLE x86_64-w64-mingw32)
set(MINGW_EMULATOR wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
