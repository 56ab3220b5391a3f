#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test:
#   bash tools/test.sh [--emulated-pc]
#   - the format check of the sources (tools/format-check.sh);
#   - the seven configurations of CMakePresets.json built (normal, sanitizers,
#     fuzzing, win32, win64, arm64, web), each tested by its test presets through
#     tools/test-preset.sh: the normal build's tests with windows offscreen,
#     then on a real X server (Xvfb); the sanitizer build's; each fuzz target
#     for a bounded time; the Windows programs, the product (32-bit) and the
#     64-bit one, with their installer packages, under Wine (the 32-bit ones in
#     an emulated PC where this kernel runs no 32-bit code: tools/guest/); the
#     arm64 build and its Debian package under qemu-aarch64; the web edition,
#     the core's tests under Node and the page in headless Chromium and Firefox.
# --emulated-pc (or TABLORIN_EMULATED_PC=1) runs the 32-bit tests in the
# emulated PC, with software emulation, even where this machine could run them
# itself or with KVM: as a machine that has neither runs them.
#
# The builds run one after another in the background at a lower priority; each
# test step starts as soon as its build is done, on an X server of its own where
# it needs one, so that tests overlap the builds. A build that fails stops only
# the steps that need it. Every step runs as a process of its own in which any
# failing command fails it (tools/steps.sh); a failing test is printed as soon
# as it fails, a step still running says how far it is once a minute, each
# step's whole output is printed when it ends, and a table of the steps, the
# first failure and why end the run. Every process of the run ends with it,
# however it ends.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
source "$ROOT/tools/steps.sh"

# ---- the steps, each in a process of its own
format_check() { bash "$ROOT/tools/format-check.sh"; }
arm64_kit() { install_missing arm64; }
# The web edition's kit (Emscripten, Chromium, Firefox ESR) after the arm64
# kit's: apt installs one list at a time. npm comes with the Node of some
# machines and from Debian's package on others.
web_kit() {
  wait_step "arm64 kit"
  install_missing web
  command -v npm >/dev/null || DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends npm </dev/null
}
# The web preset built and tested, beside the other builds at their priority.
web() {
  renice -n 10 -p $BASHPID >/dev/null || true
  after "web kit" || { echo "not built: the web kit was not installed"; return 1; }
  build web
  tests_of web -j "$JOBS"
}
windows_32_bit_guest() {
  if needs_emulated_pc; then
    bash "$ROOT/tools/guest/make-image.sh" "$GUEST_DIR"
  else
    echo "this kernel starts 32-bit programs: no emulated PC needed"
  fi
}
arm64_build() {
  after "arm64 kit" || { echo "not built: the arm64 kit was not installed"; return 1; }
  build arm64
}
tests_of() { bash "$ROOT/tools/test-preset.sh" "$@"; }
# The normal tests wait for the arm64 kit: the package test asks apt to
# resolve the package, which it cannot while dpkg is halfway through an
# installation.
normal_tests() {
  wait_step "arm64 kit"
  wait_step "web kit"
  tests_of normal -j "$JOBS"
}
sanitizer_tests() { tests_of sanitizers -j "$JOBS"; }
# The fuzz targets one after another, each for its time: beside the
# window-system tests, at the builds' priority.
fuzzing() { tests_of fuzzing; }

steps_dispatch "$@"

# ---- the run
while [ $# -gt 0 ]; do
  case $1 in
    --emulated-pc) export TABLORIN_EMULATED_PC=1 ;;
    *) echo "usage: bash tools/test.sh [--emulated-pc]"; exit 2 ;;
  esac
  shift
done
# The arm64 build's kit is installed in the background (the step "arm64 kit"),
# beside the first builds; its lists are fetched now, with the others'.
wine32=$(wine32_list)
# shellcheck disable=SC2086  # no list, or one
prepare_apt run test arm64 web $wine32
# shellcheck disable=SC2086
install_missing run test $wine32
enable_debian_sources
steps_begin "$ROOT/build-logs"

# A step for each configuration's build, one after another: the 32-bit build
# first, whose tests (in the emulated PC, where one is needed) are the longest
# road through the run. A build that fails stops the steps that need it only.
builds() {
  local s
  for s in "Windows 32-bit build|win32" "normal build|normal" "Windows 64-bit build|win64" "fuzz build|fuzzing"; do
    run_step "${s%%|*}" build "${s#*|}"
    # Tests that run meanwhile come first in the machine's time.
    renice -n 10 -p $BASHPID >/dev/null || true
  done
  # The arm64 build before the sanitizer build: its tests under qemu-aarch64
  # take a minute, the sanitizer tests some seconds, and the last build's
  # tests end the run.
  run_step "arm64 build" arm64_build
  run_step "sanitizer build" build sanitizers
}
# tests_after BUILD NAME FUNCTION [ARGS...]: the step NAME once BUILD passed.
tests_after() {
  local built=$1
  shift
  if after "$built"; then
    run_step "$@"
  else
    not_run "$1" "the $built failed"
  fi
}
# In the emulated PC the 32-bit tests are the longest road through the run:
# the other tests, which mostly wait for windows, yield to them there, and
# still come before the builds.
yield_to_emulated_pc() {
  if needs_emulated_pc; then renice -n 4 -p $BASHPID >/dev/null || true; fi
}
# The tests of the normal builds, one step after another; the X server tests
# on an X server of their own.
window_tests() {
  yield_to_emulated_pc
  run_step "format check" format_check
  tests_after "normal build" "normal tests" normal_tests
  tests_after "normal build" "X server tests" tests_of normal-x11
  tests_after "sanitizer build" "sanitizer tests" sanitizer_tests
}
# The 64-bit Wine tests beside them, as soon as their build is done, with an
# X server, a Wine server and a desktop of their own: the two share neither
# focus nor windows. The tests that drive the window system take it one at a
# time (CTest's resource lock "display"); the others (the second build of the
# byte-for-byte check, the program file and package checks) run beside them.
wine_64_bit_tests() {
  yield_to_emulated_pc
  tests_after "Windows 64-bit build" "Windows 64-bit tests" tests_of win64 -j "$JOBS"
}
# The 32-bit tests, as soon as their build is done: in the emulated PC they are
# the longest road through the run, so they run beside the X server and 64-bit
# Wine tests above their priority and the builds'. Run by this machine itself
# (no emulated PC), they follow the 64-bit Wine tests rather than double the
# Wine tests' load beside them.
windows_32_bit_tests() {
  if ! after "Windows 32-bit guest"; then
    not_run "Windows 32-bit tests" "the emulated PC could not be made"
    return
  fi
  if after "Windows 32-bit build" && ! needs_emulated_pc; then
    wait_step "Windows 64-bit tests"
  fi
  tests_after "Windows 32-bit build" "Windows 32-bit tests" tests_of win32
}
background_fuzzing() {
  renice -n 10 -p $BASHPID >/dev/null || true
  tests_after "fuzz build" "fuzzing" fuzzing
}
# The arm64 tests, beside the others: they are slow for the emulation, not for
# the window system. Below the emulated PC's tests and above the builds.
arm64_tests() {
  renice -n 5 -p $BASHPID >/dev/null || true
  tests_after "arm64 build" "arm64 tests" tests_of arm64
}

run_step "arm64 kit" arm64_kit &
run_step "web kit" web_kit &
run_step "web" web &
run_step "Windows 32-bit guest" windows_32_bit_guest &
builds &
window_tests &
wine_64_bit_tests &
windows_32_bit_tests &
background_fuzzing &
arm64_tests &
watch_steps "format check" "arm64 kit" "web kit" "Windows 32-bit guest" "Windows 32-bit build" "normal build" "normal tests" \
  "X server tests" "Windows 64-bit build" "Windows 64-bit tests" "fuzz build" "fuzzing" "sanitizer build" \
  "sanitizer tests" "Windows 32-bit tests" "arm64 build" "arm64 tests" "web"
steps_summary
