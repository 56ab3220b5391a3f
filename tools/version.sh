#!/usr/bin/env bash
# Prints the project's version, as CMakeLists.txt's project() writes it, the
# one place it is written:  tools/version.sh [PROJECT_DIR]
set -euo pipefail
dir=${1:-$(dirname "$0")/..}
version=$(sed -n 's/^project(Tablorin VERSION \([0-9.]*\) .*/\1/p' "$dir/CMakeLists.txt")
[ -n "$version" ] || { echo "version.sh: no version in $dir/CMakeLists.txt's project()" >&2; exit 1; }
echo "$version"
