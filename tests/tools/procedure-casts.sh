#!/usr/bin/env bash
# The Windows build's check for casts to procedure types
# (tools/check-procedure-casts.sh): on the planted fixture it fails and names
# exactly its planted lines, file:line; on the fixture of lookalikes and on
# the project's own Windows sources it passes; a path that is not there is an
# error, not a pass. Usage: procedure-casts.sh ROOT
set -euo pipefail
root=$(cd "$1" && pwd)
check=$root/tools/check-procedure-casts.sh
fixtures=$root/tests/tools/procedure-casts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

rc=0
bash "$check" "$fixtures/planted.cpp" >"$work/out" 2>"$work/err" || rc=$?
[ "$rc" -eq 1 ] || fail "the planted casts passed or broke the check (exit $rc): $(cat "$work/out" "$work/err")"
planted=$(grep -n '// planted$' "$fixtures/planted.cpp" | cut -d: -f1)
[ -n "$planted" ] || fail "the fixture has no planted line"
named=$(grep -E "^$fixtures/planted.cpp:[0-9]+:" "$work/err" | cut -d: -f2) ||
  fail "the check named no file:line: $(cat "$work/err")"
[ "$named" = "$planted" ] || fail "named lines $(echo $named), planted lines $(echo $planted)"
grep -q 'calling convention' "$work/err" || fail "the check did not say why: $(cat "$work/err")"
echo "planted: each of $(echo "$planted" | wc -l) casts named, no other line"

bash "$check" "$fixtures/clean.cpp" >"$work/out" 2>&1 || fail "the lookalikes failed the check: $(cat "$work/out")"
echo "lookalikes: passed"
bash "$check" >"$work/out" 2>&1 || fail "the project's Windows sources failed the check: $(cat "$work/out")"
echo "project's Windows sources: $(cat "$work/out")"

rc=0
bash "$check" "$work/no-such-folder" >"$work/out" 2>&1 || rc=$?
[ "$rc" -eq 2 ] || fail "a missing path gave exit $rc: $(cat "$work/out")"
echo "missing path: an error"
