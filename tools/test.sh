#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a normal build, then
# one with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
install_missing

build "$BUILD_DIR"
(cd "$BUILD_DIR" && ctest --output-on-failure --timeout 120 -j "$JOBS")

SAN_DIR=${SAN_DIR:-$ROOT/build-asan}
build "$SAN_DIR" -DCMAKE_BUILD_TYPE=Debug -DTABLORIN_SANITIZE=address,undefined
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
(cd "$SAN_DIR" && ctest --output-on-failure --timeout 300 -j "$JOBS")
