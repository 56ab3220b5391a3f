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
install_missing run test
enable_debian_sources
unset QT_QPA_PLATFORM
FUZZ_SECONDS=${FUZZ_SECONDS:-30}

# Each step's wall time is printed at its end and again in a table at the
# end of the run, with the total.
run_start=$SECONDS
times=()
timed() {  # timed LABEL COMMAND...
  local label=$1 start=$SECONDS
  shift
  "$@"
  times+=("$(printf '%5d s  %s' $((SECONDS - start)) "$label")")
  echo "---- $label: $((SECONDS - start)) s"
}
stage() { printf '\n==== %s\n' "$*"; }
summary() {
  echo
  echo "==== wall time of each step"
  printf '%s\n' "${times[@]}"
  printf '%5d s  total\n' $((SECONDS - run_start))
}

stage "build and test"
timed "normal build" build "$BUILD_DIR" -DTABLORIN_TESTS=ON
timed "normal tests" ctest --test-dir "$BUILD_DIR" --output-on-failure --timeout 300 -j "$JOBS" -LE x11

stage "widget and end-to-end tests on an X server"
# One test at a time: tests on a shared X server compete for the focus.
timed "X server tests" on_virtual_screen 1280x1024x24 \
  env QT_QPA_PLATFORM=xcb ctest --test-dir "$BUILD_DIR" --output-on-failure --timeout 300 -L 'widgets|x11'

stage "sanitizers"
SAN_DIR=${SAN_DIR:-$ROOT/build-asan}
timed "sanitizer build" build "$SAN_DIR" -DCMAKE_BUILD_TYPE=Debug -DTABLORIN_SANITIZE=address,undefined
ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:abort_on_error=1:strict_string_checks=1 \
LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  timed "sanitizer tests" ctest --test-dir "$SAN_DIR" --output-on-failure --timeout 600 -j "$JOBS" -LE 'x11|package|desktop'

stage "Windows: cross builds, tests under Wine"
# The whole program, Tablorin.exe, and the tests, for 32-bit (the product)
# and 64-bit Windows; each build's tests run under Wine on an X server of
# their own: the engine and logic tests, and the real Tablorin.exe driven
# from another Windows program.
wine_tests() {
  on_virtual_screen 1280x1024x24 bash "$ROOT/tools/wine-tests.sh" "$@"
}
WIN32_DIR=${WIN32_DIR:-$ROOT/build-win32}
WIN64_DIR=${WIN64_DIR:-$ROOT/build-win64}
timed "Windows 32-bit build" build "$WIN32_DIR" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/i686-w64-mingw32.cmake" -DCMAKE_BUILD_TYPE=Release
if /usr/lib/wine/wine --version >/dev/null 2>&1; then
  timed "Windows 32-bit tests" wine_tests "$WIN32_DIR" win32 /usr/lib/wine/wine
else
  echo "This kernel runs no 32-bit programs (Wine's 32-bit loader cannot start): the 32-bit build is"
  echo "compiled and linked only, and the same tests run on the 64-bit Windows build below."
  cmake -DEXE="$WIN32_DIR/Tablorin.exe" -DOBJDUMP=i686-w64-mingw32-objdump -P "$ROOT/tests/win32/check_exe.cmake"
fi
timed "Windows 64-bit build" build "$WIN64_DIR" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/x86_64-w64-mingw32.cmake" -DCMAKE_BUILD_TYPE=Release
timed "Windows 64-bit tests" wine_tests "$WIN64_DIR" win64 /usr/lib/wine/wine64

stage "fuzzing, ${FUZZ_SECONDS} s a target"
FUZZ_DIR=${FUZZ_DIR:-$ROOT/build-fuzz}
CC=clang-14 CXX=clang++-14 timed "fuzz build" build "$FUZZ_DIR" -DTABLORIN_FUZZ=ON -DTABLORIN_QT=OFF -DTABLORIN_TESTS=OFF \
  -DTABLORIN_SANITIZE=address,undefined,fuzzer-no-link
mapfile -t targets < "$ROOT/tests/fuzz/targets.txt"
for target in "${targets[@]}"; do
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
echo "fuzzing: ${#targets[@]} passed, 0 failed"
summary
