#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   - the format check of the sources (clang-format);
#   - all tests of a normal build, widgets on the offscreen platform;
#   - the widget and end-to-end tests again on a real X server (Xvfb);
#   - all tests again built with AddressSanitizer and UndefinedBehaviorSanitizer,
#     leak checking on;
#   - the whole Windows program and its tests cross-built for 64-bit and for
#     32-bit Windows (the product), the tests run under Wine: the 32-bit ones
#     under Wine's 32-bit loader, in an emulated PC where this kernel cannot
#     start 32-bit programs (tools/guest/);
#   - each fuzz target for a bounded time from its seed corpus;
#   - the Windows Installer packages, their tables read and each installed,
#     upgraded and removed under Wine with the tests of its build;
#   - the program, its tests and its Debian package cross-built for arm64 (a
#     Raspberry Pi), the tests and the unpacked package run under qemu-aarch64.
# The builds run one after another in the background at a lower priority;
# each test step starts as soon as its build is done, on an X server of its
# own where it needs one, so that tests overlap the builds; the Wine tests
# run with no other tests beside them.
# Each step's output is printed whole when the step ends, with its wall time;
# a table of all of them and the total ends the run.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
# The arm64 build's kit is installed in the background (the step "arm64 kit"),
# beside the first builds; its lists are fetched now, with the others'.
prepare_apt run test arm64
install_missing run test
enable_debian_sources
unset QT_QPA_PLATFORM
FUZZ_SECONDS=${FUZZ_SECONDS:-30}
SAN_DIR=${SAN_DIR:-$ROOT/build-asan}
WIN32_DIR=${WIN32_DIR:-$ROOT/build-win32}
WIN64_DIR=${WIN64_DIR:-$ROOT/build-win64}
FUZZ_DIR=${FUZZ_DIR:-$ROOT/build-fuzz}
ARM64_DIR=${ARM64_DIR:-$ROOT/build-arm64}
# Kept between runs, outside the clone: the emulated PC.
CACHE=${TABLORIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tablorin}
GUEST_DIR=$CACHE/win32-guest
# Debian's libjpeg-turbo source, fetched and checked once for the builds that
# compile it (the Windows and fuzz builds).
DEBIAN_SRC=${DEBIAN_SRC:-$ROOT/build-debian-src}
LOGS=$ROOT/build-logs
rm -rf "$LOGS"
mkdir -p "$LOGS"

# ---- steps
# run_step NAME COMMAND...: runs COMMAND with its output in NAME's log, then
# writes NAME's start, end and status; report NAME prints them.
run_start=$SECONDS
times=()
step_file() { echo "$LOGS/${1// /-}"; }
run_step() {
  local f start=$SECONDS status=0
  f=$(step_file "$1")
  shift
  "$@" >"$f.log" 2>&1 </dev/null || status=$?
  echo "$start $SECONDS $status" >"$f.tmp"  # whole before it is seen
  mv "$f.tmp" "$f.done"
  return $status
}
summary() {
  echo
  echo "==== wall time of each step (steps overlap: from, to, in seconds from the start)"
  printf '%s\n' "${times[@]}"
  printf '%5d s  total\n' $((SECONDS - run_start))
}
# wait_step NAME: waits until NAME (maybe a background step) has ended, and
# sets step_start, step_end and step_status.
wait_step() {
  local f
  f=$(step_file "$1")
  while [ ! -e "$f.done" ]; do sleep 0.5; done
  read -r step_start step_end step_status <"$f.done"
}
report() {
  wait_step "$1"
  printf '\n==== %s\n' "$1"
  cat "$(step_file "$1").log"
  times+=("$(printf '%5d s  %-28s %5d .. %d' $((step_end - step_start)) "$1" $((step_start - run_start)) \
             $((step_end - run_start)))")
  echo "---- $1: $((step_end - step_start)) s"
  if [ "$step_status" -ne 0 ]; then
    echo "FAILED: $1 (exit status $step_status)"
    summary
    exit 1
  fi
}
step() { run_step "$@" || true; report "$1"; }
# after NAME: waits for the background step NAME; false if it failed.
after() { wait_step "$1" && [ "$step_status" -eq 0 ]; }
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT

# ---- what the steps do
format_check() {
  # The style is .clang-format's; every C++ source of the project is in it.
  (cd "$ROOT" && git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror)
  echo "every C++ source as .clang-format has it"
}
windows_options() { echo "-DCMAKE_TOOLCHAIN_FILE=$ROOT/cmake/$1-w64-mingw32.cmake -DCMAKE_BUILD_TYPE=Release -DTABLORIN_DEBIAN_SOURCE_DIR=$DEBIAN_SRC"; }
runs_32_bit() { /usr/lib/wine/wine --version >/dev/null 2>&1; }
# Release: without debug information the Qt-heavy sources build a sixth
# faster (109 s against 125 s here), and the program is tested as shipped.
# The benchmarks are built too, and run once among the tests: a change that
# breaks them fails here.
normal_build() { build "$BUILD_DIR" -DTABLORIN_TESTS=ON -DTABLORIN_BENCH=ON -DCMAKE_BUILD_TYPE=Release; }
# shellcheck disable=SC2046
windows_64_bit_build() { build "$WIN64_DIR" $(windows_options x86_64) -DTABLORIN_BENCH=ON; }
fuzz_build() {
  CC=clang-14 CXX=clang++-14 build "$FUZZ_DIR" -DTABLORIN_FUZZ=ON -DTABLORIN_QT=OFF -DTABLORIN_TESTS=OFF \
    -DTABLORIN_SANITIZE=address,undefined,fuzzer-no-link -DTABLORIN_DEBIAN_SOURCE_DIR="$DEBIAN_SRC"
}
sanitizer_build() { build "$SAN_DIR" -DCMAKE_BUILD_TYPE=Debug -DTABLORIN_SANITIZE=address,undefined; }
# shellcheck disable=SC2046
windows_32_bit_build() { build "$WIN32_DIR" $(windows_options i686); }
arm64_build() {
  after "arm64 kit" || { echo "not built: the arm64 kit was not installed"; return 1; }
  build "$ARM64_DIR" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/aarch64-linux-gnu.cmake" -DCMAKE_BUILD_TYPE=Release
}
# Under qemu-aarch64 a program starts some ten times slower than here: each
# test program runs once as a whole, the Qt window tests on the X server, then
# the package is made, checked, unpacked and its program driven and read.
arm64_tests() {
  on_virtual_screen 1280x1024x24 env QT_QPA_PLATFORM=xcb \
    ctest --test-dir "$ARM64_DIR" --output-on-failure --timeout 600 \
      -R '^(test_(quiz|text|ui|brand|qt)_as_one_program|test_(quiz|ui)_links_no_qt|package_deb|package_deb_runs_emulated)$'
}
# The emulated PC, made where this kernel cannot start 32-bit programs.
windows_32_bit_guest() {
  if runs_32_bit; then
    echo "this kernel starts 32-bit programs: no emulated PC needed"
  else
    # At the tests' priority: on a new machine, making it and its tests are
    # the longest road through the run.
    bash "$ROOT/tools/guest/make-image.sh" "$GUEST_DIR"
  fi
}
# not_run NAME WHY: NAME ends failed without running.
not_run() { run_step "$1" echo "not run: $2" || true; }
builds() {
  local s failed=
  # The 32-bit build first: its tests in the emulated PC are the longest road
  # through the run.
  for s in "Windows 32-bit build|windows_32_bit_build" "normal build|normal_build" \
           "Windows 64-bit build|windows_64_bit_build" "fuzz build|fuzz_build" "sanitizer build|sanitizer_build" \
           "arm64 build|arm64_build"; do
    if [ -n "$failed" ]; then
      not_run "${s%%|*}" "the $failed failed"
    elif ! run_step "${s%%|*}" "${s#*|}"; then
      failed=${s%%|*}
    fi
    # Tests that run meanwhile come first in the machine's time.
    renice -n 10 -p $BASHPID >/dev/null
  done
}
# After the arm64 kit: the package test asks apt to resolve the package,
# which it cannot while dpkg is halfway through an installation.
normal_tests() {
  wait_step "arm64 kit"
  ctest --test-dir "$BUILD_DIR" --output-on-failure --timeout 300 -j "$JOBS" -LE x11
}
x_server_tests() {
  # One test at a time: tests on a shared X server compete for the focus.
  on_virtual_screen 1280x1024x24 env QT_QPA_PLATFORM=xcb \
    ctest --test-dir "$BUILD_DIR" --output-on-failure --timeout 300 -L 'widgets|x11'
}
sanitizer_tests() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
  LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$SAN_DIR" --output-on-failure --timeout 600 -j "$JOBS" -LE 'x11|package|desktop'
}
# wine_tests DIR ARCH LOADER: a build's tests under Wine, on an X server of
# their own, with the real Tablorin.exe driven from another Windows program.
wine_tests() { on_virtual_screen 1280x1024x24 bash "$ROOT/tools/wine-tests.sh" "$@"; }
windows_32_bit_tests() {
  if runs_32_bit; then
    wine_tests "$WIN32_DIR" win32 /usr/lib/wine/wine
    return
  fi
  after "Windows 32-bit guest" || { echo "not run: the emulated PC could not be made"; return 1; }
  echo "This kernel runs no 32-bit programs: the tests run under Wine's 32-bit loader in an emulated PC."
  # The locales made here, where localedef's sources are.
  make_test_locales "$WIN32_DIR"
  local run=$WIN32_DIR/guest-run.sh status=0
  case $WIN32_DIR in "$ROOT"/*) ;; *) echo "the emulated PC sees the project's folder only: WIN32_DIR must be in it"; return 1 ;; esac
  printf 'exec bash /host/tools/guest/win32-tests.sh %q %q\n' "$ROOT" "$WIN32_DIR" >"$run"
  bash "$ROOT/tools/guest/boot.sh" "$GUEST_DIR" "$ROOT" "${run#"$ROOT"/}" || status=$?
  bmp_to_png "$WIN32_DIR/screenshots"
  return $status
}
fuzzing() {
  local targets target seeds work log
  mapfile -t targets <"$ROOT/tests/fuzz/targets.txt"
  for target in "${targets[@]}"; do
    seeds=$ROOT/tests/fuzz/corpus/$(echo "$target" | tr 'A-Z' 'a-z')
    work=$FUZZ_DIR/corpus-$target
    mkdir -p "$work"
    log=$FUZZ_DIR/fuzz_$target.log
    if ! (cd "$FUZZ_DIR" && "./fuzz_$target" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 "$work" "$seeds" >"$log" 2>&1); then
      tail -n 40 "$log"
      echo "fuzz_$target: FAILED (the crashing input is in $FUZZ_DIR)"
      return 1
    fi
    echo "fuzz_$target: $(grep -E '^Done' "$log")"
  done
  echo "fuzzing, ${FUZZ_SECONDS} s a target: ${#targets[@]} passed, 0 failed"
}
# The fuzzing, in the background as soon as its build is done.
background_fuzzing() {
  # Each target for its wall time, at the builds' priority: beside the
  # window-system tests.
  renice -n 10 -p $BASHPID >/dev/null
  if after "fuzz build"; then
    run_step "fuzzing" fuzzing || true
  else
    not_run "fuzzing" "its build failed"
  fi
}

# The 32-bit tests, as soon as their build is done: in the emulated PC they are
# the longest road through the run, so they run beside the X server and 64-bit
# Wine tests at their priority, above the builds. Natively they wait for the
# 64-bit Wine tests, which run with no other tests beside them.
background_32_bit_tests() {
  if ! after "Windows 32-bit build"; then
    not_run "Windows 32-bit tests" "its build failed"
    return
  fi
  if runs_32_bit; then
    wait_step "Windows 64-bit tests"
  fi
  run_step "Windows 32-bit tests" windows_32_bit_tests || true
}

# The arm64 tests, as soon as their build is done, beside the others: they
# are slow for the emulation, not for the window system.
background_arm64_tests() {
  if after "arm64 build"; then
    # Beside the emulated PC's tests, below them and above the builds.
    renice -n 5 -p $BASHPID >/dev/null
    run_step "arm64 tests" arm64_tests || true
  else
    not_run "arm64 tests" "its build failed"
  fi
}

# ---- the run
run_step "arm64 kit" install_missing arm64 &
builds &
run_step "Windows 32-bit guest" windows_32_bit_guest &
background_32_bit_tests &
step "format check" format_check
report "normal build"
step "normal tests" normal_tests
background_fuzzing &
background_arm64_tests &
step "X server tests" x_server_tests
report "Windows 64-bit build"
# The Wine tests drive a real program through the window system: alone among
# the tests, with only the lower-priority builds beside them.
step "Windows 64-bit tests" wine_tests "$WIN64_DIR" win64 /usr/lib/wine/wine64
report "Windows 32-bit build"
report "fuzz build"
report "sanitizer build"
step "sanitizer tests" sanitizer_tests
report "fuzzing"
report "Windows 32-bit guest"
report "Windows 32-bit tests"
report "arm64 kit"
report "arm64 build"
report "arm64 tests"
summary
