#!/usr/bin/env bash
# Builds in Release and prints the benchmark table (start-up and memory on
# the offscreen platform and under Xvfb, the answer round trip, the trailer
# read), then the Windows program's rows, measured under Wine.
set -euo pipefail
source "$(dirname "$0")/../tools/setup.sh"
install_missing run test
dir=${BENCH_DIR:-$ROOT/build-release}
build "$dir" -DCMAKE_BUILD_TYPE=Release -DTABLORIN_BENCH=ON -DTABLORIN_TESTS=OFF >/dev/null
on_virtual_screen 1280x1024x24 \
  "$dir/tablorin-bench" "$dir/bench_start_tablorin" "$dir/bench_start_minimal" \
  "$dir/bench_start_minimal_text" "${RUNS:-15}"

# Tablorin.exe under Wine: the 64-bit build, which every kernel here runs.
win=${BENCH_WIN_DIR:-$ROOT/build-win64-bench}
enable_debian_sources
build "$win" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/x86_64-w64-mingw32.cmake" -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DTABLORIN_BENCH=ON -DTABLORIN_TESTS=OFF >/dev/null
on_virtual_screen 1280x1024x24 bash "$ROOT/tools/wine-tests.sh" "$win" win64 /usr/lib/wine/wine64 \
  "$win/tablorin-bench-win32.exe" "${RUNS:-15}"
