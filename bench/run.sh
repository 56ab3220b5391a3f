#!/usr/bin/env bash
# Builds in Release and prints the benchmark table (start-up and memory on
# the offscreen platform and under Xvfb, the answer round trip, the trailer read).
set -euo pipefail
source "$(dirname "$0")/../tools/setup.sh"
install_missing
dir=${BENCH_DIR:-$ROOT/build-release}
build "$dir" -DCMAKE_BUILD_TYPE=Release -DTABLORIN_BENCH=ON -DTABLORIN_TESTS=OFF >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
  "$dir/tablorin-bench" "$dir/bench_start_tablorin" "$dir/bench_start_minimal" \
  "$dir/bench_start_minimal_text" "${RUNS:-15}"
