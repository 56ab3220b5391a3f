#!/usr/bin/env bash
# Makes the release of the commit checked out, from a clean clone of it:
#   bash tools/release.sh [DIST]
# writes DIST (dist/ in the project's folder) with:
#   windows-x86/  Tablorin.exe and tablorin-brand.exe for 32-bit Windows
#   windows-x64/  the same for 64-bit Windows
#   Tablorin-VERSION-x86.msi, Tablorin-VERSION-x64.msi  their Windows
#                 Installer packages
#   tablorin_VERSION_amd64.deb, tablorin_VERSION_arm64.deb
#   linux-amd64/, linux-arm64/  tablorin-brand, the branding tool
#   tablorin-VERSION.tar.gz     the sources (git archive)
#   RELEASE-NOTES.md            what this version brought (NEWS.md), the files
#   SHA256SUMS                  and SHA256SUMS.asc where it is signed
# Signed where a key is given: the Windows files with Authenticode
# (TABLORIN_SIGN_PKCS12, TABLORIN_SIGN_PASSWORD_FILE, TABLORIN_TIMESTAMP_URL:
# see tools/sign.sh), SHA256SUMS with GnuPG (TABLORIN_GPG_KEY, a key of the
# user's keyring). Two runs of one commit give the same files, wherever and
# whenever they run (but for SHA256SUMS.asc and a timestamped signature).
# DIST is replaced only once the whole release is made.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
[ $# -le 1 ] || { sed -n '2,21s/^# \{0,1\}//p' "$0"; exit 2; }
dist=$(realpath -m "${1:-$ROOT/dist}")
# DIST is replaced whole: never the project, one of its parents, or a folder
# that is not an earlier release.
top=${dist%/}
case $ROOT/ in "$top"/*) echo "release.sh: $dist holds the project: name another folder" >&2; exit 2 ;; esac
if [ -e "$dist" ] && [ -n "$(ls -A "$dist" 2>/dev/null)" ] && [ ! -e "$dist/SHA256SUMS" ]; then
  echo "release.sh: $dist is not an earlier release (no SHA256SUMS): name an empty or new folder" >&2
  exit 2
fi
step() { echo "==== $*"; }
fail() { echo "release.sh: $*" >&2; exit 1; }

commit=$(git -C "$ROOT" rev-parse HEAD)
[ -z "$(git -C "$ROOT" status --porcelain --untracked-files=no)" ] ||
  echo "release.sh: the release is of commit ${commit:0:12}; the changes not committed are not in it"
signing=
if [ -n "${TABLORIN_SIGN_PKCS12:-}" ]; then
  signing=yes
  [ -r "$TABLORIN_SIGN_PKCS12" ] || fail "no key file $TABLORIN_SIGN_PKCS12 (TABLORIN_SIGN_PKCS12)"
  [ -r "${TABLORIN_SIGN_PASSWORD_FILE:-}" ] || fail "no password file (TABLORIN_SIGN_PASSWORD_FILE)"
fi
if [ -n "${TABLORIN_GPG_KEY:-}" ]; then
  gpg --batch --list-secret-keys "$TABLORIN_GPG_KEY" >/dev/null 2>&1 || fail "no secret GnuPG key $TABLORIN_GPG_KEY (TABLORIN_GPG_KEY)"
fi

prepare_apt run test arm64
install_missing run test arm64
enable_debian_sources

# A clean clone of the commit, beside the project: its builds know nothing of
# the project's own. Removed at the end, as is every half-made release.
mkdir -p "$(dirname "$dist")"
work=$(mktemp -d "$(dirname "$dist")/.release.XXXXXX")
trap 'rm -rf "$work"' EXIT
src=$work/tablorin
# The user's git settings must not change the files: line ends as committed.
git -c core.autocrlf=false -c core.eol=lf clone -q --no-hardlinks "$ROOT" "$src"
git -C "$src" config core.autocrlf false
git -C "$src" checkout -q --detach "$commit"
# Debian's source package of the JPEG decoder, fetched once where it is kept.
[ -d "$ROOT/build-debian-src" ] && cp -r "$ROOT/build-debian-src" "$src/"
version=$(sed -n 's/^project(Tablorin VERSION \([0-9.]*\) .*/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt"
# The release's time is the commit's: the packages' and signatures' times.
SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct)
export SOURCE_DATE_EPOCH TZ=UTC
echo "Tablorin $version, commit ${commit:0:12} of $(date -u -d "@$SOURCE_DATE_EPOCH" +%F)"

# The programs and the Debian packages, through the clone's presets, without
# tests.
ROOT=$src
cd "$src"
for preset in normal win32 win64 arm64; do
  step "$preset build"
  BUILD_TARGET=$([ "${preset#win}" != "$preset" ] && echo "Tablorin tablorin-brand" || echo all) \
    build "$preset" -DTABLORIN_TESTS=OFF -DTABLORIN_BENCH=OFF >"$work/$preset.log" 2>&1 ||
    { tail -n 40 "$work/$preset.log"; fail "the $preset build failed"; }
done
out=$work/dist
mkdir -p "$out"
for preset in normal arm64; do
  step "$preset Debian package"
  dir=$(preset_dir "$preset")
  (cd "$dir" && cpack -G DEB >"$work/$preset-package.log" 2>&1) || { tail -n 40 "$work/$preset-package.log"; fail "the $preset package failed"; }
  cp "$dir"/tablorin_"$version"_*.deb "$out/"
  arch=$(dpkg-deb -f "$dir"/tablorin_"$version"_*.deb Architecture)
  mkdir -p "$out/linux-$arch"
  cp "$dir/tablorin-brand" "$out/linux-$arch/"
done

# The Windows files: the programs signed before their packages are made, so
# that each package installs the signed program; then the packages signed.
sign() {
  [ -n "$signing" ] || return 0
  bash "$src/tools/sign.sh" "$@"
}
for arch in x86 x64; do
  step "Windows $arch"
  dir=$(preset_dir "$([ $arch = x86 ] && echo win32 || echo win64)")
  mkdir -p "$out/windows-$arch"
  cp "$dir/Tablorin.exe" "$dir/tablorin-brand.exe" "$out/windows-$arch/"
  sign "$out/windows-$arch/Tablorin.exe" "$out/windows-$arch/tablorin-brand.exe"
  bash "$src/tools/make-msi.sh" "$out/windows-$arch/Tablorin.exe" "$out" >/dev/null
  sign "$out/Tablorin-$version-$arch.msi"
done
[ -n "$signing" ] || echo "unsigned: no code-signing key given (TABLORIN_SIGN_PKCS12); the Windows files are not signed"

step "sources, notes, checksums"
if [ -n "$signing" ]; then
  # The publisher's name, from the key's certificate (with -legacy for a
  # PKCS#12 file of the older ciphers that Windows exports).
  signer_of() {
    openssl pkcs12 "$@" -in "$TABLORIN_SIGN_PKCS12" -passin "file:$TABLORIN_SIGN_PASSWORD_FILE" -nokeys -clcerts |
      openssl x509 -noout -subject -nameopt multiline | sed -n 's/^ *commonName *= //p'
  }
  signer=$(signer_of 2>/dev/null) || signer=$(signer_of -legacy 2>/dev/null) || signer=
  [ -n "$signer" ] || fail "the key's certificate names no publisher (commonName): $TABLORIN_SIGN_PKCS12"
fi
if [ -n "${TABLORIN_GPG_KEY:-}" ]; then
  fingerprint=$(gpg --batch --with-colons --fingerprint "$TABLORIN_GPG_KEY" | awk -F: '$1 == "fpr" { print $10; exit }')
  [ -n "$fingerprint" ] || fail "no fingerprint for the GnuPG key $TABLORIN_GPG_KEY"
fi
# gzip without a name or time, whatever git's own tar settings say.
git -C "$src" -c tar.umask=0022 archive --format=tar --prefix="tablorin-$version/" "$commit" |
  gzip -9n >"$out/tablorin-$version.tar.gz"
{
  python3 "$src/tools/news.py" "$src/NEWS.md" notes "$version"
  echo
  echo "## The files"
  echo
  echo "- \`windows-x86/Tablorin.exe\`, \`windows-x64/Tablorin.exe\`: the program for 32-bit and for"
  echo "  64-bit Windows (7 SP1 and later), to run as it is; \`Tablorin-$version-x86.msi\` and"
  echo "  \`Tablorin-$version-x64.msi\` install it for every user of a machine."
  echo "- \`tablorin_${version}_amd64.deb\`, \`tablorin_${version}_arm64.deb\`: for Debian 12 and"
  echo "  its kin, on PCs and on Raspberry Pis."
  echo "- \`tablorin-brand\` (\`linux-amd64/\`, \`linux-arm64/\`, and \`.exe\` beside each Windows"
  echo "  program): the branding tool."
  echo "- \`tablorin-$version.tar.gz\`: the sources of commit $commit."
  echo
  if [ -n "$signing" ]; then
    echo "The Windows programs and packages are signed (Authenticode, SHA-256) by"
    echo "\"$signer\"."
  else
    echo "The Windows files of this release are not signed."
  fi
  if [ -n "${TABLORIN_GPG_KEY:-}" ]; then
    echo "SHA256SUMS is signed with the GnuPG key"
    echo "$fingerprint."
  fi
  echo "How to check the files: docs/deploying.md in the sources."
} >"$out/RELEASE-NOTES.md"
(cd "$out" && find . -type f ! -name SHA256SUMS | sed 's|^\./||' | LC_ALL=C sort | xargs -d '\n' sha256sum >SHA256SUMS)
if [ -n "${TABLORIN_GPG_KEY:-}" ]; then
  gpg --batch --yes --local-user "$TABLORIN_GPG_KEY" --armor --detach-sign -o "$out/SHA256SUMS.asc" "$out/SHA256SUMS"
else
  echo "SHA256SUMS not signed: no GnuPG key given (TABLORIN_GPG_KEY)"
fi
# Every file's time the commit's, so that a copy of the folder compares too.
find "$out" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

# The whole release in place at once: the earlier one moved aside first
# (and removed with the work folder).
[ ! -e "$dist" ] || mv "$dist" "$work/earlier"
mv "$out" "$dist"
step "the release of Tablorin $version is in $dist:"
(cd "$dist" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | xargs -d '\n' ls -l | awk '{ printf "  %10d  %s\n", $5, $9 }')
