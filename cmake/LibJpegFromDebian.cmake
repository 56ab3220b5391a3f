# libjpeg built from Debian's own source package of libjpeg-turbo, fetched
# into the build tree (apt-get source; tools/setup.sh adds the deb-src entry)
# and built as a static library with its own CMake, apart from our warning
# flags: for Windows, where Debian packages no libjpeg for MinGW, and for the
# fuzz build, where it is instrumented like our code so that the fuzzer sees
# into the decoder.
include(ExternalProject)

set(LIBJPEG_TARBALL_NAME libjpeg-turbo_2.1.5.orig.tar.gz)
set(LIBJPEG_SHA256 254f3642b04e309fee775123133c6464181addc150499561020312ec61c1bf7c)
# Builds that name one folder share one fetch (the test command's builds do).
set(TABLORIN_DEBIAN_SOURCE_DIR ${CMAKE_BINARY_DIR}/debian-src
    CACHE PATH "Where Debian's source packages are fetched to")
set(LIBJPEG_SOURCE_DIR ${TABLORIN_DEBIAN_SOURCE_DIR})
set(TABLORIN_LIBJPEG_TARBALL ${LIBJPEG_SOURCE_DIR}/${LIBJPEG_TARBALL_NAME}
    CACHE FILEPATH "Debian's libjpeg-turbo source tarball")

if(NOT EXISTS ${TABLORIN_LIBJPEG_TARBALL})
  file(MAKE_DIRECTORY ${LIBJPEG_SOURCE_DIR})
  message(STATUS "Fetching Debian's libjpeg-turbo source package")
  execute_process(COMMAND apt-get source --download-only libjpeg-turbo
                  WORKING_DIRECTORY ${LIBJPEG_SOURCE_DIR} RESULT_VARIABLE fetched OUTPUT_QUIET ERROR_QUIET)
  if(NOT EXISTS ${TABLORIN_LIBJPEG_TARBALL})
    message(FATAL_ERROR "No ${LIBJPEG_TARBALL_NAME}: apt-get source libjpeg-turbo needs a deb-src entry "
                        "(tools/setup.sh adds one) or set TABLORIN_LIBJPEG_TARBALL")
  endif()
endif()

# Plain C, no SIMD: the SIMD code (through nasm) would add about 180 KiB to a
# 670 KiB program, to decode one 236 x 340 picture once per run.
set(libjpeg_simd -DWITH_SIMD=OFF)

if(CMAKE_TOOLCHAIN_FILE)
  set(libjpeg_compiler -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE})
else()
  set(libjpeg_compiler -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER})
endif()
if(WIN32)
  # The system's C library's printf and scanf for its messages and its
  # JPEGMEM setting: MinGW's own, with their floating-point formatting and
  # parsing, would add some 50 KiB to the program file.
  list(APPEND libjpeg_compiler "-DCMAKE_C_FLAGS=-D__USE_MINGW_ANSI_STDIO=0")
endif()
if(TABLORIN_FUZZ)
  # Coverage and address checks inside the decoder too.
  list(APPEND libjpeg_compiler "-DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer")
endif()

# Optimised as the program is: for size where it is built for size.
set(libjpeg_build_type Release)
if(CMAKE_BUILD_TYPE STREQUAL "MinSizeRel")
  set(libjpeg_build_type MinSizeRel)
endif()
set(LIBJPEG_PREFIX ${CMAKE_BINARY_DIR}/libjpeg-turbo)
ExternalProject_Add(libjpeg_turbo
  URL ${TABLORIN_LIBJPEG_TARBALL}
  URL_HASH SHA256=${LIBJPEG_SHA256}
  PREFIX ${LIBJPEG_PREFIX}
  DOWNLOAD_EXTRACT_TIMESTAMP ON
  CMAKE_ARGS
    ${libjpeg_compiler}
    -DCMAKE_BUILD_TYPE=${libjpeg_build_type}
    -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
    -DCMAKE_INSTALL_LIBDIR=<INSTALL_DIR>/lib -DCMAKE_INSTALL_INCLUDEDIR=<INSTALL_DIR>/include
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF
    ${libjpeg_simd}
  # The library alone: its tools and test programs are not ours to build.
  # Through the compiler cache too, where the project's own sources use it.
  CMAKE_CACHE_ARGS "-DCMAKE_C_COMPILER_LAUNCHER:STRING=${TABLORIN_COMPILER_LAUNCHER}"
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target jpeg-static
  INSTALL_COMMAND ${CMAKE_COMMAND} -E make_directory <INSTALL_DIR>/lib <INSTALL_DIR>/include
  COMMAND ${CMAKE_COMMAND} -E copy <BINARY_DIR>/libjpeg.a <INSTALL_DIR>/lib
  COMMAND ${CMAKE_COMMAND} -E copy <BINARY_DIR>/jconfig.h <SOURCE_DIR>/jpeglib.h <SOURCE_DIR>/jmorecfg.h
          <SOURCE_DIR>/jerror.h <INSTALL_DIR>/include
  BUILD_BYPRODUCTS <INSTALL_DIR>/lib/libjpeg.a
  LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON LOG_OUTPUT_ON_FAILURE ON)
ExternalProject_Get_Property(libjpeg_turbo INSTALL_DIR)
file(MAKE_DIRECTORY ${INSTALL_DIR}/include)
add_library(JPEG::JPEG STATIC IMPORTED GLOBAL)
set_target_properties(JPEG::JPEG PROPERTIES
  IMPORTED_LOCATION ${INSTALL_DIR}/lib/libjpeg.a
  INTERFACE_INCLUDE_DIRECTORIES ${INSTALL_DIR}/include)
add_dependencies(JPEG::JPEG libjpeg_turbo)
