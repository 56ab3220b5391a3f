#!/usr/bin/env bash
# The program file and its Windows Installer package, built again from the
# same sources in another folder (another path, a later time) and without the
# compiler cache, which would give the second build the first one's objects:
# both byte for byte the same as the first build's.
#   reproducible.sh SOURCE_DIR BUILD_DIR
# Builds the program and its package alone; tools/release.sh's two runs
# check the rest of a release.
set -euo pipefail
src=$(cd "$1" && pwd) first=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cache() { sed -n "s/^$1:[A-Z]*=//p" "$first/CMakeCache.txt"; }
toolchain=$(cache CMAKE_TOOLCHAIN_FILE)
build_type=$(cache CMAKE_BUILD_TYPE)
debian_src=$(cache TABLORIN_DEBIAN_SOURCE_DIR)
version=$(cache CMAKE_PROJECT_VERSION)
[ -n "$toolchain" ] && [ -n "$build_type" ] && [ -n "$version" ] || { echo "not a configured Windows build: $first"; exit 1; }
msi=$(cd "$first" && ls Tablorin-"$version"-x*.msi)

# The sources as they are, committed or not, in a folder of another name.
copy=$work/elsewhere/tablorin-sources
mkdir -p "$copy"
git -C "$src" ls-files -z --cached --others --exclude-standard --deduplicate |
  (cd "$src" && while IFS= read -r -d '' f; do [ ! -e "$f" ] || printf '%s\0' "$f"; done) |  # not those deleted
  (cd "$src" && tar --null -T - -c) | tar -x -C "$copy"
# The package's time is the sources' time, as the first build took it (the
# commit's when its package was made: a later commit that changes neither
# the program nor the package's sources makes no new package).
created=$(msiinfo suminfo "$first/$msi" | sed -n 's/^Created: //p' | tr -d '\r')
SOURCE_DATE_EPOCH=$(TZ=UTC date -d "$created" +%s)
export SOURCE_DATE_EPOCH

cmake -S "$copy" -B "$work/again" -DCMAKE_TOOLCHAIN_FILE="$copy/${toolchain#"$src"/}" \
  -DCMAKE_BUILD_TYPE="$build_type" -DTABLORIN_DEBIAN_SOURCE_DIR="$debian_src" \
  -DTABLORIN_CCACHE=OFF -DTABLORIN_TESTS=OFF -DTABLORIN_BENCH=OFF >"$work/configure.log" ||
  { cat "$work/configure.log"; exit 1; }
cmake --build "$work/again" --target tablorin_msi -j "$(nproc)" >"$work/build.log" || { tail -n 50 "$work/build.log"; exit 1; }

status=0
for file in Tablorin.exe "$msi"; do
  if cmp "$first/$file" "$work/again/$file"; then
    echo "the same: $file ($(stat -c %s "$first/$file") bytes)"
  else
    echo "$file differs between the two builds; the first differing bytes (offset, first, second):"
    cmp -l "$first/$file" "$work/again/$file" | head -n 10 || true  # cmp -l exits 1 on a difference
    status=1
  fi
done
exit $status
