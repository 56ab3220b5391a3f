#!/usr/bin/env bash
# Fails, naming each file:line, where a source casts to a window, dialog or
# other callback procedure type of Windows:
#   tools/check-procedure-casts.sh [PATH...]
# PATH is a C++ file, or a folder whose .cpp and .h files are checked; by
# default the project's Windows sources (src/win32, tests/win32, bench/win32),
# as the Windows build runs it before it builds Tablorin.exe.
# A function passed where the system calls it back must have the type's own
# calling convention (__stdcall on 32-bit Windows); without a cast the
# compiler refuses one that has not, a cast silences it, GCC's
# -Wcast-function-type included (it compares the parameters alone), and no
# run shows it: 64-bit Windows has one convention, and Wine restores the
# stack after each call back.
set -euo pipefail
if [ $# -eq 0 ]; then
  root=$(cd "$(dirname "$0")/.." && pwd)
  set -- "$root/src/win32" "$root/tests/win32" "$root/bench/win32"
fi
types='(WNDPROC|DLGPROC|SUBCLASSPROC|TIMERPROC|HOOKPROC|WNDENUMPROC)'
type="[[:space:]]*(::)?$types[[:space:]]*"
# reinterpret_cast<WNDPROC> (and static_, const_, bit_cast); (WNDPROC)f,
# (WNDPROC)&f, (WNDPROC)(f) and one at a line's end, before a comment or
# none; WNDPROC(f).
pattern="_cast[[:space:]]*<$type>"
pattern+="|\\($type\\)[[:space:]]*([[:alpha:]_&(:]|/[/*]|\$)"
pattern+="|(^|[^[:alnum:]_])$types[[:space:]]*\\([[:space:]]*[[:alpha:]_&(:]"

files=()
for path in "$@"; do
  if [ -d "$path" ]; then
    while IFS= read -r -d '' f; do files+=("$f"); done \
      < <(find "$path" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
  elif [ -f "$path" ]; then
    files+=("$path")
  else
    echo "check-procedure-casts: no such file or folder: $path" >&2
    exit 2
  fi
done
[ ${#files[@]} -gt 0 ] || { echo "check-procedure-casts: no C++ sources in $*" >&2; exit 2; }

rc=0
found=$(grep -HnE -- "$pattern" "${files[@]}") || rc=$?
case $rc in
  0)
    echo "$found" >&2
    echo "check-procedure-casts: a cast to a procedure type hides a wrong calling convention;" \
      "pass the function itself, declared CALLBACK (above: file:line)" >&2
    exit 1
    ;;
  1) echo "no casts to a procedure type in ${#files[@]} sources" ;;
  *) exit "$rc" ;;
esac
