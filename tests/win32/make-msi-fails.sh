#!/usr/bin/env bash
# tools/make-msi.sh failing half way: msibuild made to fail at each of its
# edits of the package in turn (the summary, the upgrade row deleted, the new
# one inserted) leaves no package and no folder of its own behind, and ends
# with a failing status.
#   make-msi-fails.sh ROOT PROGRAM.exe PACKAGE.msi
set -euo pipefail
root=$1 program=$2 built=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
real=$(command -v msibuild)
mkdir "$work/bin"
# msibuild that fails on its Nth call (the count kept in a file).
cat >"$work/bin/msibuild" <<EOF
#!/bin/sh
n=\$(( \$(cat "$work/calls" 2>/dev/null || echo 0) + 1 ))
echo \$n >"$work/calls"
[ \$n -ne "\$FAIL_AT" ] || { echo "msibuild: failed on purpose" >&2; exit 1; }
exec "$real" "\$@"
EOF
chmod +x "$work/bin/msibuild"
# The package's time as the build made it.
created=$(msiinfo suminfo "$built" | sed -n 's/^Created: //p' | tr -d '\r')
SOURCE_DATE_EPOCH=$(TZ=UTC date -d "$created" +%s)
export SOURCE_DATE_EPOCH

for at in 1 2 3; do
  out=$work/out-$at
  mkdir "$out"
  rm -f "$work/calls"
  status=0
  FAIL_AT=$at PATH=$work/bin:$PATH bash "$root/tools/make-msi.sh" "$program" "$out" >"$work/log" 2>&1 || status=$?
  [ $status -ne 0 ] || { cat "$work/log"; fail "msibuild failed at its edit $at, and make-msi.sh ended with status 0"; }
  [ "$(cat "$work/calls")" = $at ] || fail "msibuild was called $(cat "$work/calls") times, not $at"
  [ -z "$(ls -A "$out")" ] || fail "a failure at edit $at left: $(ls -A "$out")"
done
# The build made its own package the same way: nothing of the work is left.
[ -z "$(find "$(dirname "$built")" -maxdepth 1 -name '.make-msi.*')" ] || fail "the build's package left its folder"
echo "a failure at each of the three edits left no package"
