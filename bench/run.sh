#!/usr/bin/env bash
# Builds the normal and Windows presets and prints the benchmark table
# (start-up and memory on the offscreen platform and under Xvfb, the answer
# round trip, the trailer read), then the Windows programs' rows, measured
# under Wine: the 64-bit program, and the 32-bit one where this machine's
# kernel runs 32-bit code. RUNS rounds of each (15).
set -euo pipefail
source "$(dirname "$0")/../tools/setup.sh"
# The 32-bit program is measured wherever the kernel runs it, whatever the
# test command's choice of the emulated PC (the kernel probed once).
wine32=$(TABLORIN_EMULATED_PC='' wine32_list)
# shellcheck disable=SC2086
install_missing run test $wine32
enable_debian_sources
runs=${RUNS:-15}

BUILD_TARGET="tablorin-bench bench_start_tablorin bench_start_minimal bench_start_minimal_text" build normal >/dev/null
dir=$(preset_dir normal)
on_virtual_screen 1280x1024x24 \
  "$dir/tablorin-bench" "$dir/bench_start_tablorin" "$dir/bench_start_minimal" "$dir/bench_start_minimal_text" "$runs"

# Tablorin.exe under Wine, as it is shipped (the presets build it for size;
# the bench's target brings what it needs, the desktop keeper among them).
windows() {  # windows PRESET WINE
  BUILD_TARGET=tablorin-bench-win32 build "$1" >/dev/null
  on_virtual_screen 1280x1024x24 bash "$ROOT/tools/wine-tests.sh" "$(preset_dir "$1")" "$1" "$2" "$2" \
    "$(preset_dir "$1")/tablorin-bench-win32.exe" "$runs"
}
windows win64 /usr/lib/wine/wine64
if [ -n "$wine32" ]; then
  windows win32 /usr/lib/wine/wine
else
  echo "| start-up of the 32-bit Tablorin.exe, Wine | not measured: this machine's kernel runs no" \
       "32-bit code (its tests run in an emulated PC, too slow to time a start) | | | |"
fi
