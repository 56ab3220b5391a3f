#!/usr/bin/env bash
# Installs the missing Debian packages of the lists named (tools/packages-run.txt
# for building and running, tools/packages-test.txt for the tests,
# tools/packages-wine32.txt where the 32-bit Windows tests run here) and builds
# into build/ (or $BUILD_DIR). Sourced by tools/run.sh and tools/test.sh.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
JOBS=$(nproc 2>/dev/null || echo 2)
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo

# missing_packages LIST...: the packages of the lists (LIST is run, test, arm64
# or wine32: tools/packages-LIST.txt) that are not installed, one a line.
missing_packages() {
  local wanted=() p list
  for list in "$@"; do
    [ -f "$ROOT/tools/packages-$list.txt" ] || { echo "no package list tools/packages-$list.txt" >&2; return 1; }
    mapfile -t -O ${#wanted[@]} wanted < <(grep -v -E '^\s*(#|$)' "$ROOT/tools/packages-$list.txt")
  done
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}

# prepare_apt LIST...: readies apt for what the lists lack: the foreign
# architectures they name (Wine's 32-bit half comes from i386, the arm64
# build's libraries from arm64), and fresh package lists, fetched once.
APT_FRESH=${APT_FRESH:-}
prepare_apt() {
  local missing arch
  mapfile -t missing < <(missing_packages "$@")
  [ ${#missing[@]} -gt 0 ] || return 0
  for arch in i386 arm64; do
    if printf '%s\n' "${missing[@]}" | grep -q ":$arch\$" && ! dpkg --print-foreign-architectures | grep -qx $arch; then
      $SUDO dpkg --add-architecture $arch
      APT_FRESH=
    fi
  done
  if [ -z "$APT_FRESH" ]; then
    $SUDO apt-get update
    APT_FRESH=1
  fi
}

# install_missing LIST...: installs what the lists lack.
install_missing() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  [ ${#missing[@]} -gt 0 ] || return 0
  prepare_apt "$@"
  echo "Installing: ${missing[*]}"
  # Plain output: a line for every package fetched and set up.
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}" </dev/null
}

# Debian's source packages (libjpeg-turbo for the Windows builds) come through
# a deb-src entry made from this machine's own Debian sources.
enable_debian_sources() {
  local own=/etc/apt/sources.list.d/debian.sources src=/etc/apt/sources.list.d/tablorin-deb-src.sources
  if [ -f "$src" ] || grep -rqs '^deb-src\|^Types:.*deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  if [ -f "$own" ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$own" | $SUDO tee "$src" >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list | $SUDO tee "$src" >/dev/null
  fi
  echo "Added a deb-src entry ($src) for Debian's source packages"
  $SUDO apt-get update
}

# build PRESET [cmake options...]: configures and builds a configuration of
# CMakePresets.json; BUILD_TARGET (targets apart by spaces) limits what is
# built. In CI, warnings are errors.
build() {
  local preset=$1
  shift
  local werror=OFF
  [ "${CI:-}" = "true" ] && werror=ON
  cmake --preset "$preset" -DTABLORIN_WERROR=$werror "$@" >/dev/null || return  # also where set -e is off
  # shellcheck disable=SC2086
  cmake --build --preset "$preset" -j "$JOBS" ${BUILD_TARGET:+--target $BUILD_TARGET}
}

# runs_32_bit: this machine runs 32-bit Windows programs: Wine's 32-bit loader
# is installed and the kernel starts it.
runs_32_bit() { /usr/lib/wine/wine --version >/dev/null 2>&1; }
# needs_emulated_pc: the 32-bit Windows tests run in the emulated PC: this
# machine runs no 32-bit Windows programs, or TABLORIN_EMULATED_PC=1 asks for it.
needs_emulated_pc() { [ -n "${TABLORIN_EMULATED_PC:-}" ] || ! runs_32_bit; }
# kernel_runs_32_bit: the kernel starts 32-bit x86 programs, tried before
# anything 32-bit is installed with a program of 91 bytes that only exits 0
# (an ELF header, one loadable segment, and exit(0) through int 0x80). Made in
# the project's folder: /tmp may not allow programs to run.
kernel_runs_32_bit() {
  local probe status=0 elf
  [ "$(uname -m)" = x86_64 ] || return 1
  probe=$(mktemp "$ROOT/.kernel-probe.XXXXXX") || { echo "no probe of the kernel could be made in $ROOT" >&2; return 1; }
  elf='\x7fELF\x01\x01\x01\0\0\0\0\0\0\0\0\0'   # 32-bit, little-endian
  elf+='\x02\0\x03\0\x01\0\0\0\x54\x80\x04\x08\x34\0\0\0'  # a program for i386, its entry, its segments
  elf+='\0\0\0\0\0\0\0\0\x34\0\x20\0\x01\0\0\0\0\0\0\0'    # no sections, one segment
  elf+='\x01\0\0\0\0\0\0\0\0\x80\x04\x08\0\x80\x04\x08'    # the segment: the whole file at 0x08048000,
  elf+='\x5b\0\0\0\x5b\0\0\0\x05\0\0\0\0\x10\0\0'          # 91 bytes, readable and executable
  elf+='\x31\xc0\x40\x31\xdb\xcd\x80'                      # eax = 1 (exit), ebx = 0, int 0x80
  printf '%b' "$elf" >"$probe"
  chmod +x "$probe"
  "$probe" 2>/dev/null || status=$?
  rm -f "$probe"
  return $status
}
# wine32_list: the package list of Wine's 32-bit half (tools/packages-wine32.txt)
# where this machine is to run the 32-bit Windows tests itself; where the
# emulated PC runs them, its hundred and more 32-bit libraries would be
# installed for nothing.
wine32_list() {
  if [ -z "${TABLORIN_EMULATED_PC:-}" ] && kernel_runs_32_bit; then echo wine32; fi
}
# Kept between runs, outside the clone: the emulated PC that runs the 32-bit
# Windows tests where the kernel cannot (tools/guest/).
CACHE=${TABLORIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tablorin}
GUEST_DIR=$CACHE/win32-guest

# on_virtual_screen GEOMETRY COMMAND...: runs COMMAND with DISPLAY set to an
# X server (Xvfb) of its own, which it ends afterwards. The server picks its
# own free display number (-displayfd), so that several can start side by
# side, and does not reset when its last client leaves (-noreset): a program
# started in that moment would find no display.
on_virtual_screen() {
  local geometry=$1 ready xvfb status=0
  shift
  ready=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp -noreset 3>"$ready" </dev/null >/dev/null 2>&1 &
  xvfb=$!
  while [ ! -s "$ready" ]; do
    kill -0 $xvfb 2>/dev/null || { rm -f "$ready"; echo "Xvfb did not start"; return 1; }
    sleep 0.05
  done
  DISPLAY=:$(head -n 1 "$ready") "$@" || status=$?
  rm -f "$ready"
  kill $xvfb 2>/dev/null || true
  wait $xvfb 2>/dev/null || true
  return $status
}

# make_test_locales BUILD_DIR: the users' locales that a Windows build's tests
# start the program in (BUILD_DIR/test-locales.txt, written by the build), made
# in BUILD_DIR/locales: the machine's own stay as they are.
make_test_locales() {
  local locales=$1/locales l kept= new
  [ -f "$1/test-locales.txt" ] || { echo "no $1/test-locales.txt: a build with its tests names the locales"; return 1; }
  mkdir -p "$locales"
  while read -r l; do
    [ ! -d "$locales/$l.UTF-8" ] || continue
    # Made once for each version of localedef and of the locales' sources,
    # and kept: localedef takes some 2 processor seconds a locale, and each
    # build's tests name some twenty. (Asked only where a locale is missing:
    # the emulated PC gets them made, and has no locale sources.)
    if [ -z "$kept" ]; then
      kept=$CACHE/locales/$({ localedef --version | head -n 1 && dpkg-query -W -f '${Version}' locales; } | sha256sum | cut -c1-16) ||
        { echo "no localedef or no locales package to make the test locales with"; return 1; }
      mkdir -p "$kept"
    fi
    if [ ! -d "$kept/$l.UTF-8" ]; then
      # Made aside and moved in whole: two builds' tests may make it at once.
      new=$(mktemp -d "$kept/.new.XXXXXX")
      # localedef ends with 1 where it only warns, the locale made all the
      # same; whether it was made is checked next.
      localedef -i "$l" -f UTF-8 "$new/$l.UTF-8" >/dev/null 2>&1 || true
      [ -d "$new/$l.UTF-8" ] || { rm -rf "$new"; echo "localedef could not make the $l.UTF-8 locale"; return 1; }
      mv -T "$new/$l.UTF-8" "$kept/$l.UTF-8" 2>/dev/null || [ -d "$kept/$l.UTF-8" ]
      rm -rf "$new"
    fi
    # Linked where the two folders share a file system (the files are only
    # read), else copied.
    cp -al "$kept/$l.UTF-8" "$locales/" 2>/dev/null || cp -a "$kept/$l.UTF-8" "$locales/"
  done <"$1/test-locales.txt"
}

# bmp_to_png DIR: the Windows tests' screenshots in DIR as PNG files.
bmp_to_png() {
  local bmp
  for bmp in "$1"/*.bmp; do
    [ -e "$bmp" ] || continue
    convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
    echo "screenshot: ${bmp%.bmp}.png"
  done
}

# preset_dir PRESET: the build folder of a configure preset of
# CMakePresets.json, or of a test preset's configure preset.
preset_dir() { cmake -DROOT="$ROOT" -DPRESET="$1" -P "$ROOT/cmake/PresetDir.cmake"; }
