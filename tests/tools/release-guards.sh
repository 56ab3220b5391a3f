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
# GnuPG's agents, started in the test's key folders, are ended with it.
end() {
  local home
  for home in "$work/gnupg" "$work/gnupg-other"; do [ ! -d "$home" ] || GNUPGHOME=$home gpgconf --kill all 2>/dev/null || true; done
  rm -rf "$work" "$logs"
}
trap end EXIT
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
# Odd folders that look like ours: each refused, as it was.
make_ours() {
  mkdir -p "$1/windows-x64"
  printf '# Tablorin 1.1.0 (2026-12-17)\n\n- things\n' >"$1/RELEASE-NOTES.md"
  echo program >"$1/windows-x64/Tablorin.exe"
  (cd "$1" && sha256sum RELEASE-NOTES.md windows-x64/Tablorin.exe >SHA256SUMS)
}
n=0
while IFS='|' read -r what change; do
  n=$((n + 1))
  odd=$work/odd-$n
  make_ours "$odd"
  (cd "$odd" && eval "$change")
  refused "is not a release made by this command" "$odd" --check || fail "$what"
done <<'EOF'
a link inside|ln -s /etc/passwd passwd
a link to a folder inside|ln -s / everything
a named pipe inside|mkfifo pipe
an empty folder inside|mkdir empty
a name with a line break|touch $'notes\nmore'
a line break in a name, its halves listed twice|echo 1 >a; echo 2 >b; touch $'a\nb'; sha256sum a a b b >>SHA256SUMS
a line listed twice|sed -n 1p SHA256SUMS >>SHA256SUMS
a line in binary mode|sed -i '1s/  / */' SHA256SUMS
lines ending in CR LF|sed -i 's/$/\r/' SHA256SUMS
a line of another form|echo "# made by hand" >>SHA256SUMS
notes of another program|sed -i '1s/Tablorin/Tablorine/' RELEASE-NOTES.md
SHA256SUMS a link|mv SHA256SUMS ../sums-$n && ln -s ../sums-$n SHA256SUMS
EOF
# A folder that cannot be read, by one who is not root (root reads it all).
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1 && command -v setpriv >/dev/null; then
  hidden=$work/hidden
  mkdir -p "$hidden/release"
  echo "my thesis" >"$hidden/release/thesis.txt"
  chmod 711 "$work"
  chmod 777 "$hidden"
  chmod 300 "$hidden/release"
  status=0
  setpriv --reuid=nobody --regid=nogroup --clear-groups bash "$clone/tools/release.sh" --check "$hidden/release" \
    >"$logs/out.log" 2>&1 || status=$?
  chmod 700 "$hidden/release"
  [ $status -eq 2 ] || { cat "$logs/out.log"; fail "a folder that cannot be read: status $status, not 2"; }
  grep -qF "cannot be read" "$logs/out.log" || { cat "$logs/out.log"; fail "a folder that cannot be read: no reason"; }
  [ -f "$hidden/release/thesis.txt" ] || fail "a folder that cannot be read was changed"
  chmod 700 "$work"
fi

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
command -v osslsigncode >/dev/null && command -v openssl >/dev/null || fail "osslsigncode or openssl missing"
if true; then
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
  # No timestamp server: said before anything is built, with the day the
  # certificate expires.
  where=$caller release --check "$work/empty" >"$logs/out.log" 2>&1 || { cat "$logs/out.log"; fail "--check failed"; }
  grep -qF "no timestamp: no timestamp server given" "$logs/out.log" ||
    { cat "$logs/out.log"; fail "no word that the signatures carry no timestamp"; }
  grep -qF "certificate expires ($(openssl x509 -in "$caller/keys/k.pem" -noout -enddate | sed 's/^notAfter=//' |
    xargs -I{} date -u -d {} +%F))" "$logs/out.log" || { cat "$logs/out.log"; fail "not the day the certificate expires"; }
  TABLORIN_TIMESTAMP_URL=http://127.0.0.1:9/ where=$caller release --check "$work/empty" >"$logs/out.log" 2>&1
  if grep -qF "no timestamp" "$logs/out.log"; then fail "a timestamp server given, and still no timestamp said"; fi
  unset TABLORIN_SIGN_PKCS12 TABLORIN_SIGN_PASSWORD_FILE
fi

# The GnuPG key that the notes name is the one that signs: here a public key
# of the same name, not ours, comes first in the keyring.
if command -v gpg >/dev/null; then
  export GNUPGHOME=$work/gnupg
  mkdir -m 700 "$GNUPGHOME" "$work/gnupg-other"
  GNUPGHOME=$work/gnupg-other gpg --batch --passphrase '' --quick-gen-key 'Releases <releases@tablorin.invalid>' \
    ed25519 sign 1d 2>/dev/null
  GNUPGHOME=$work/gnupg-other gpg --batch --export releases@tablorin.invalid | gpg --batch --import 2>/dev/null
  gpg --batch --yes --passphrase '' --quick-gen-key 'Releases <releases@tablorin.invalid>' ed25519 sign 1d 2>/dev/null
  ours=$(gpg --batch --with-colons --list-secret-keys releases@tablorin.invalid 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }')
  first=$(gpg --batch --with-colons --fingerprint releases@tablorin.invalid 2>/dev/null | awk -F: '$1 == "fpr" { print $10; exit }')
  [ -n "$ours" ] && [ "$first" != "$ours" ] || fail "the keyring does not list the other key first"
  TABLORIN_GPG_KEY=releases@tablorin.invalid release --check "$work/empty" >"$logs/out.log" 2>&1 ||
    { cat "$logs/out.log"; fail "--check with a GnuPG key failed"; }
  grep -qF "SHA256SUMS with the GnuPG key $ours" "$logs/out.log" ||
    { cat "$logs/out.log"; fail "the fingerprint is not the signing key's ($ours)"; }
else
  fail "gpg missing: the GnuPG key's case is not run"
fi
echo "release.sh refused what it must and took the rest"
