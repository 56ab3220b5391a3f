#!/usr/bin/env bash
# What the release command refuses before it builds anything, each case with
# nothing moved or changed: a folder that is not a release of its own making
# (another download's SHA256SUMS beside another file, a release with a file
# added or changed), the project itself reached through a symbolic link, a
# tree with changes (unless --allow-dirty), and key or password files that
# others can read; and key files named relative to the caller's folder, which
# are taken from there (not from the project), made absolute and accepted
# (release.sh --check). Usage: release-guards.sh ROOT
set -euo pipefail
root=$(cd "$1" && pwd)
work=$(mktemp -d) logs=$(mktemp -d)
trap 'rm -rf "$work" "$logs"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
# A clone of the committed tree: its changes are this test's own.
clone=$work/tablorin
git clone -q "$root" "$clone"
git -C "$clone" diff --quiet HEAD -- || fail "the clone has changes"
# Where the project's working tree differs from its commit, the scripts under
# test are those of the working tree.
for f in tools/release.sh tools/sign.sh tools/setup.sh; do cp "$root/$f" "$clone/$f"; done
git -C "$clone" -c user.name=test -c user.email=test@tablorin.invalid commit -q -am "scripts under test" 2>/dev/null ||
  true
release() { (cd "${where:-$work}" && bash "${script:-$clone/tools/release.sh}" "$@"); }

# snapshot DIR: every entry's name, type, size and checksum, to compare after.
snapshot() { (cd "$1" && find . -printf '%p %y %s\n' | LC_ALL=C sort && find . -type f -exec sha256sum {} + | LC_ALL=C sort); }

# refused WHY DIST [OPTIONS...]: release.sh refuses DIST with status 2 and a
# message containing WHY, and DIST is as it was.
refused() {
  local why=$1 dist=$2 before after status=0
  shift 2
  before=$(snapshot "$dist" 2>/dev/null || echo none)
  release "$@" "$dist" >"$logs/out.log" 2>&1 || status=$?
  after=$(snapshot "$dist" 2>/dev/null || echo none)
  [ $status -eq 2 ] || { cat "$logs/out.log"; fail "$dist: status $status, not 2"; }
  grep -qF -- "$why" "$logs/out.log" || { cat "$logs/out.log"; fail "$dist: no \"$why\""; }
  [ "$before" = "$after" ] || fail "$dist was changed by a refused release"
  [ -z "$(find "$(dirname "$dist")" -maxdepth 1 -name '.release.*')" ] || fail "a refused release left its work folder"
}

# A downloads folder: someone else's SHA256SUMS beside another file.
downloads=$work/Downloads
mkdir "$downloads"
echo "a photo" >"$downloads/holiday.jpg"
(cd "$downloads" && sha256sum holiday.jpg >SHA256SUMS)
echo "notes of mine" >"$downloads/notes.txt"
refused "is not a release made by this command" "$downloads" --check

# A release of ours in look (its notes and checksums), with a file added, or
# with a listed file changed: refused too; whole, it is taken.
ours=$work/ours
mkdir -p "$ours/windows-x64"
printf '# Tablorin 1.1.0 (2026-12-17)\n\n- things\n' >"$ours/RELEASE-NOTES.md"
echo program >"$ours/windows-x64/Tablorin.exe"
(cd "$ours" && sha256sum RELEASE-NOTES.md windows-x64/Tablorin.exe >SHA256SUMS)
release --check "$ours" >"$logs/out.log" 2>&1 || { cat "$logs/out.log"; fail "a whole release of ours is refused"; }
grep -qF "ready to make the release" "$logs/out.log" || { cat "$logs/out.log"; fail "no word that all is ready"; }
echo "mine" >"$ours/windows-x64/mine.txt"
refused "is not a release made by this command" "$ours" --check
rm "$ours/windows-x64/mine.txt"
echo changed >"$ours/windows-x64/Tablorin.exe"
refused "is not a release made by this command" "$ours" --check
# An empty folder and a new one are taken.
mkdir "$work/empty"
release --check "$work/empty" >"$logs/out.log" 2>&1 || { cat "$logs/out.log"; fail "an empty folder is refused"; }
release --check "$work/new/dist" >"$logs/out.log" 2>&1 || { cat "$logs/out.log"; fail "a new folder is refused"; }

# The project, and its parent, reached through symbolic links.
ln -s "$clone" "$work/link-to-project"
ln -s "$work" "$work/link-to-parent"
refused "holds the project" "$work/link-to-project" --check
refused "holds the project" "$work/link-to-parent" --check
# And the command started through a link, the project named as it is.
script=$work/link-to-project/tools/release.sh refused "holds the project" "$clone" --check

# A tree with changes: refused; with --allow-dirty, taken.
echo "# changed" >>"$clone/tools/setup.sh"
refused "changes that are not committed" "$work/empty" --check
release --check --allow-dirty "$work/empty" >"$logs/out.log" 2>&1 || { cat "$logs/out.log"; fail "--allow-dirty is refused"; }
grep -qF "built from a tree with changes" "$logs/out.log" || { cat "$logs/out.log"; fail "no word of the changes"; }
git -C "$clone" checkout -q -- tools/setup.sh

# Key files, named relative to the caller's folder: a key file of that name
# in the project is never taken for them.
if command -v osslsigncode >/dev/null && command -v openssl >/dev/null; then
  caller=$work/caller
  mkdir -p "$caller/keys"
  openssl req -x509 -newkey rsa:2048 -noenc -keyout "$caller/keys/k.key" -out "$caller/keys/k.pem" -days 2 \
    -subj "/CN=Tablorin test publisher" 2>/dev/null
  head -c 18 /dev/urandom | base64 >"$caller/keys/key.pass"
  openssl pkcs12 -export -inkey "$caller/keys/k.key" -in "$caller/keys/k.pem" -out "$caller/keys/key.p12" \
    -passout "file:$caller/keys/key.pass"
  mkdir -p "$clone/keys"
  echo "not the key" >"$clone/keys/key.p12"
  chmod 600 "$caller/keys/key.p12" "$caller/keys/key.pass" "$clone/keys/key.p12"
  export TABLORIN_SIGN_PKCS12=keys/key.p12 TABLORIN_SIGN_PASSWORD_FILE=keys/key.pass
  where=$caller release --check "$work/empty" >"$logs/out.log" 2>&1 ||
    { cat "$logs/out.log"; fail "relative key paths are refused"; }
  grep -qF "signed with $caller/keys/key.p12" "$logs/out.log" ||
    { cat "$logs/out.log"; fail "the key is not the caller's, made absolute"; }
  # Readable by the group or by others: refused, with the way out named.
  for file in key.p12 key.pass; do
    chmod 640 "$caller/keys/$file"
    where=$caller refused "can be read by others (mode 640)" "$work/empty" --check
    grep -qF "chmod 600" "$logs/out.log" || { cat "$logs/out.log"; fail "no word of the way out"; }
    chmod 600 "$caller/keys/$file"
  done
  TABLORIN_SIGN_PKCS12=missing.p12 TABLORIN_SIGN_PASSWORD_FILE=keys/key.pass where=$caller \
    refused "no such file: missing.p12" "$work/empty" --check
else
  echo "osslsigncode or openssl missing: the key cases are not run" >&2
  exit 1
fi
echo "release.sh refused what it must and took the rest"
