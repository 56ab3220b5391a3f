#!/usr/bin/env bash
# The C++ sources as .clang-format has them (clang-format-14):
#   tools/format-check.sh [DIR]        fails, naming each line, where one is not
#   tools/format-check.sh --fix [DIR]  formats them in place
# DIR is a git checkout, this project's by default; its files that git tracks
# are checked.
set -euo pipefail
fix=
if [ "${1:-}" = --fix ]; then
  fix=1
  shift
fi
dir=${1:-$(cd "$(dirname "$0")/.." && pwd)}
list=$(mktemp)
trap 'rm -f "$list"' EXIT
git -C "$dir" ls-files -z -- '*.cpp' '*.h' >"$list"
mapfile -d '' files <"$list"
[ ${#files[@]} -gt 0 ] || { echo "no C++ sources in $dir"; exit 1; }
cd "$dir"
if [ -n "$fix" ]; then
  clang-format-14 -i "${files[@]}"
  echo "formatted ${#files[@]} C++ sources"
else
  clang-format-14 --dry-run --Werror "${files[@]}"
  echo "every C++ source as .clang-format has it (${#files[@]} files)"
fi
