# 64-bit ARM Linux (a Raspberry Pi 3, 4, 5 or Zero 2 W on a 64-bit OS, and
# other arm64 machines running Debian 12), cross-built with Debian's multiarch
# packages: the arm64 Qt beside the host's, whose tools (moc, uic, rcc) run
# here. The programs run under qemu-aarch64 when CTest starts them.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(QT_HOST_PATH /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
find_program(TABLORIN_QEMU_AARCH64 qemu-aarch64-static qemu-aarch64)
if(TABLORIN_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TABLORIN_QEMU_AARCH64})
endif()
