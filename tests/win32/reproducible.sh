#!/usr/bin/env bash
# The programs that the tests ran are the files the release ships, byte for
# byte. The program file and its Windows Installer package, built again from
# the same sources in another folder (another path, a later time), without the
# compiler cache, which would give the second build the first one's objects,
# and configured as tools/release.sh configures it (its preset, no tests, no
# benchmarks): both byte for byte the same as the first build's. With a second
# build folder (the other architecture's tested build), its program too,
# built again the release's way in the same folder through the compiler cache
# (any option of the tests' that changed how a source is compiled would miss
# the cache; the two architectures are built alike).
#   reproducible.sh SOURCE_DIR BUILD_DIR [OTHER_BUILD_DIR]
# Builds the programs and the package alone; tools/release.sh's two runs
# check the rest of a release.
set -euo pipefail
src=$(cd "$1" && pwd) first=$(cd "$2" && pwd) other=
if [ -n "${3:-}" ] && [ -f "$3/CMakeCache.txt" ] && [ -f "$3/Tablorin.exe" ]; then
  other=$(cd "$3" && pwd)
elif [ -n "${3:-}" ]; then
  echo "not compared: no build of Tablorin.exe in $3"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cache() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }
# The preset of a build folder, by its toolchain.
preset_of() {
  case $(cache "$1" CMAKE_TOOLCHAIN_FILE) in
    */i686-w64-mingw32.cmake) echo win32 ;;
    */x86_64-w64-mingw32.cmake) echo win64 ;;
    *) echo "not a configured Windows build: $1" >&2; return 1 ;;
  esac
}
preset=$(preset_of "$first")
debian_src=$(cache "$first" TABLORIN_DEBIAN_SOURCE_DIR)
version=$(cache "$first" CMAKE_PROJECT_VERSION)
[ -n "$version" ] || { echo "no version in $first/CMakeCache.txt"; exit 1; }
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

# As tools/release.sh builds it (tools/setup.sh's build): the preset, with
# the release's options.
release_build() {  # release_build PRESET TARGET... (the build folder is printed)
  local p=$1 dir
  shift
  dir=$(cmake -DROOT="$copy" -DPRESET="$p" -P "$copy/cmake/PresetDir.cmake")
  (cd "$copy" && cmake --preset "$p" -DTABLORIN_TESTS=OFF -DTABLORIN_BENCH=OFF \
    -DTABLORIN_DEBIAN_SOURCE_DIR="$debian_src" "${cache_option[@]}") >"$work/configure-$p.log" ||
    { cat "$work/configure-$p.log" >&2; return 1; }
  cmake --build "$dir" --target "$@" -j "$(nproc)" >"$work/build-$p.log" || { tail -n 50 "$work/build-$p.log" >&2; return 1; }
  echo "$dir"
}
cache_option=(-DTABLORIN_CCACHE=OFF)
again=$(release_build "$preset" tablorin_msi)
compared=("$first/Tablorin.exe|$again/Tablorin.exe" "$first/$msi|$again/$msi")
# The copy that the driver tests start is the program built.
compared+=("$first/Tablorin.exe|$first/win32-driver/Tablorin.exe")
if [ -n "$other" ]; then
  other_preset=$(preset_of "$other")
  cache_option=()
  other_again=$(release_build "$other_preset" Tablorin)
  compared+=("$other/Tablorin.exe|$other_again/Tablorin.exe" "$other/Tablorin.exe|$other/win32-driver/Tablorin.exe")
fi

status=0
for pair in "${compared[@]}"; do
  tested=${pair%|*} built=${pair#*|}
  if cmp "$tested" "$built"; then
    echo "the same: $tested and $built ($(stat -c %s "$tested") bytes)"
  else
    echo "$tested and $built differ; the first differing bytes (offset, first, second):"
    cmp -l "$tested" "$built" | head -n 10 || true  # cmp -l exits 1 on a difference
    status=1
  fi
done
exit $status
