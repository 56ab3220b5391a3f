#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   1. all tests of a normal build, widgets on the offscreen platform;
#   2. the widget and end-to-end tests again on a real X server (Xvfb);
#   3. all tests again built with AddressSanitizer and UndefinedBehaviorSanitizer,
#      leak checking on;
#   4. the Qt-free parts cross-built for Windows, 32-bit and 64-bit, with their
#      tests run under Wine;
#   5. each fuzz target for a bounded time from its seed corpus.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
install_missing
unset QT_QPA_PLATFORM
FUZZ_SECONDS=${FUZZ_SECONDS:-30}

stage() { printf '\n==== %s\n' "$*"; }

stage "build and test"
build "$BUILD_DIR"
ctest --test-dir "$BUILD_DIR" --output-on-failure --timeout 300 -j "$JOBS" -LE x11

stage "widget and end-to-end tests on an X server"
# One test at a time: tests on a shared X server compete for the focus.
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  env QT_QPA_PLATFORM=xcb ctest --test-dir "$BUILD_DIR" --output-on-failure --timeout 300 -L 'widgets|x11'

stage "sanitizers"
SAN_DIR=${SAN_DIR:-$ROOT/build-asan}
build "$SAN_DIR" -DCMAKE_BUILD_TYPE=Debug -DTABLORIN_SANITIZE=address,undefined
ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:abort_on_error=1:strict_string_checks=1 \
LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$SAN_DIR" --output-on-failure --timeout 600 -j "$JOBS" -LE 'x11|package'

stage "Windows: cross builds, tests under Wine"
# wine_tests BUILD_DIR WINEARCH LOADER: a fresh, quiet prefix under the build
# folder, one Wine server for the whole run, CTest with a timeout.
wine_tests() {
  local dir=$1
  export WINEPREFIX=$dir/wineprefix WINEARCH=$2 WINELOADER=$3 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$WINELOADER" wineboot --init </dev/null >/dev/null 2>&1
    "$WINELOADER" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
    "$WINELOADER" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
  fi
  # Its output goes nowhere: CTest would otherwise wait on the open pipe.
  wineserver -p </dev/null >/dev/null 2>&1 &
  trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
  ctest --test-dir "$dir" --output-on-failure --timeout 120 -j "$JOBS"
  wineserver -k >/dev/null 2>&1 || true
  trap - EXIT
  unset WINEPREFIX WINEARCH WINELOADER
}
WIN32_DIR=${WIN32_DIR:-$ROOT/build-win32}
WIN64_DIR=${WIN64_DIR:-$ROOT/build-win64}
build "$WIN32_DIR" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/i686-w64-mingw32.cmake" \
  -DCMAKE_BUILD_TYPE=Release
if /usr/lib/wine/wine --version >/dev/null 2>&1; then
  wine_tests "$WIN32_DIR" win32 /usr/lib/wine/wine
else
  echo "This kernel runs no 32-bit programs (Wine's 32-bit loader cannot start): the 32-bit build is"
  echo "compiled and linked only, and the same tests run on the 64-bit Windows build below."
fi
build "$WIN64_DIR" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/x86_64-w64-mingw32.cmake" \
  -DCMAKE_BUILD_TYPE=Release
wine_tests "$WIN64_DIR" win64 /usr/lib/wine/wine64

stage "fuzzing, ${FUZZ_SECONDS} s a target"
FUZZ_DIR=${FUZZ_DIR:-$ROOT/build-fuzz}
CC=clang-14 CXX=clang++-14 build "$FUZZ_DIR" -DTABLORIN_FUZZ=ON -DTABLORIN_QT=OFF -DTABLORIN_TESTS=OFF \
  -DTABLORIN_SANITIZE=address,undefined,fuzzer-no-link
for target in IntText Trailer Jpeg; do
  seeds=$ROOT/tests/fuzz/corpus/$(echo "$target" | tr 'A-Z' 'a-z')
  work=$FUZZ_DIR/corpus-$target
  mkdir -p "$work"
  log=$FUZZ_DIR/fuzz_$target.log
  if ! (cd "$FUZZ_DIR" && "./fuzz_$target" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 \
          -print_final_stats=1 "$work" "$seeds" >"$log" 2>&1); then
    tail -n 40 "$log"
    echo "fuzz_$target: FAILED (the crashing input is in $FUZZ_DIR)"
    exit 1
  fi
  echo "fuzz_$target: $(grep -E '^Done' "$log")"
done
echo "fuzzing: 3 passed, 0 failed"
