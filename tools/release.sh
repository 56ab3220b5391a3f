#!/usr/bin/env bash
# Makes the release of the commit checked out, from a clean clone of it:
#   bash tools/release.sh [--allow-dirty] [--check] [DIST]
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
# DIST is replaced only once the whole release is made, and only if it is
# empty, new, or a release that this command made, whole and unchanged.
# A tree with changes to committed files is refused: the build is of the
# commit, by the commit's own scripts. --allow-dirty makes it all the same
# and its notes say so. --check checks the folder and the keys and stops.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
allow_dirty= check_only=
while [ $# -gt 0 ]; do
  case $1 in
    --allow-dirty) allow_dirty=yes; shift ;;
    --check) check_only=yes; shift ;;
    --) shift; break ;;
    -*) sed -n '2,24s/^# \{0,1\}//p' "$0"; exit 2 ;;
    *) break ;;
  esac
done
[ $# -le 1 ] || { sed -n '2,24s/^# \{0,1\}//p' "$0"; exit 2; }
step() { echo "==== $*"; }
fail() { echo "release.sh: $*" >&2; exit 1; }
refuse() { echo "release.sh: $*" >&2; exit 2; }

# Physical paths on both sides, so that a symbolic link to the project or to
# one of its parents is seen for what it is.
project=$(cd "$ROOT" && pwd -P)
dist=$(realpath -m "${1:-$project/dist}")
top=${dist%/}
case $project/ in "$top"/*) refuse "$dist holds the project: name another folder" ;; esac
# DIST is replaced whole, so it must hold nothing but a release of ours: the
# notes that this command writes, and every file listed in SHA256SUMS once,
# with its checksum. A SHA256SUMS of some other download is no such mark.
is_our_release() {
  local listed present odd
  head -n 1 -- "$1/RELEASE-NOTES.md" 2>/dev/null | grep -qE '^# Tablorin [0-9]+\.[0-9]+\.[0-9]+ \(' || return 1
  [ -f "$1/SHA256SUMS" ] && [ ! -L "$1/SHA256SUMS" ] || return 1
  # Each line a checksum, two spaces and a name, as this command writes them.
  ! grep -qvE '^[0-9a-f]{64}  [^/]' "$1/SHA256SUMS" || return 1
  listed=$(sed 's/^[0-9a-f]\{64\}  //' "$1/SHA256SUMS" | LC_ALL=C sort) || return 1
  [ "$listed" = "$(LC_ALL=C sort -u <<<"$listed")" ] || return 1
  # Nothing but folders and plain files, no empty folder, no name that spans
  # lines; a folder that cannot be read is no release of ours either.
  odd=$(cd "$1" && find . -mindepth 1 \( ! -type d ! -type f -o -name $'*\n*' -o -type d -empty \) -print -quit) ||
    return 1
  [ -z "$odd" ] || return 1
  present=$(cd "$1" && find . -mindepth 1 -type f ! -path ./SHA256SUMS ! -path ./SHA256SUMS.asc | sed 's|^\./||' |
    LC_ALL=C sort) || return 1
  [ "$listed" = "$present" ] || return 1
  (cd "$1" && sha256sum --quiet --strict -c SHA256SUMS >/dev/null 2>&1)
}
# holds_only_our_release DIR: DIR is empty, or a release of ours.
holds_only_our_release() {
  local entries
  entries=$(ls -A -- "$1") || return 1
  [ -z "$entries" ] || is_our_release "$1"
}
if [ -e "$dist" ] || [ -L "$dist" ]; then
  [ -d "$dist" ] || refuse "$dist is not a folder: name an empty or new folder"
  holds_only_our_release "$dist" ||
    refuse "$dist is not a release made by this command (its RELEASE-NOTES.md and SHA256SUMS, covering every file), or cannot be read: name an empty or new folder; nothing was moved"
fi

commit=$(git -C "$ROOT" rev-parse HEAD)
dirty=
if [ -n "$(git -C "$ROOT" status --porcelain --untracked-files=no)" ]; then
  [ -n "$allow_dirty" ] ||
    refuse "the tree has changes that are not committed: commit them, or give --allow-dirty (the notes then say so)"
  dirty=yes
  echo "release.sh: built from a tree with changes: the release is of commit ${commit:0:12}, made by this tree's release.sh"
fi
# Key and password files named relative to where the command was started:
# made absolute now, before the build's folder is entered, so that a file of
# that name in the project is never taken for them.
signing=
if [ -n "${TABLORIN_SIGN_PKCS12:-}" ]; then
  signing=yes
  for setting in TABLORIN_SIGN_PKCS12 TABLORIN_SIGN_PASSWORD_FILE; do
    [ -n "${!setting:-}" ] || refuse "no file named in $setting"
    path=$(realpath -e -- "${!setting}" 2>/dev/null) || refuse "no such file: ${!setting} ($setting)"
    printf -v "$setting" '%s' "$path"
    export "${setting?}"
  done
  # sign.sh opens the key and checks it, and hands out its certificate: the
  # publisher's name and the last day the signatures verify without a
  # timestamp.
  certificate=$(mktemp)
  status=0
  bash "$ROOT/tools/sign.sh" --check "$certificate" || status=$?
  signer=$(openssl x509 -in "$certificate" -noout -subject -nameopt multiline 2>/dev/null |
    sed -n 's/^ *commonName *= //p') || signer=
  expires=$(openssl x509 -in "$certificate" -noout -enddate 2>/dev/null | sed 's/^notAfter=//') || expires=
  rm -f "$certificate"
  [ $status -eq 0 ] || exit $status
  [ -n "$signer" ] || fail "the key's certificate names no publisher (commonName): $TABLORIN_SIGN_PKCS12"
  [ -z "$expires" ] || expires=$(date -u -d "$expires" +%F)
fi
# signed_by SIGNATURE FILE: the fingerprint of the (primary) key whose good
# signature SIGNATURE is, from GnuPG's own report of the check.
signed_by() {
  gpg --batch --status-fd 1 --verify "$1" "$2" 2>/dev/null | awk '$1 == "[GNUPG:]" && $2 == "VALIDSIG" { print $NF }'
}
if [ -n "${TABLORIN_GPG_KEY:-}" ]; then
  gpg --batch --list-secret-keys "$TABLORIN_GPG_KEY" >/dev/null 2>&1 || fail "no secret GnuPG key $TABLORIN_GPG_KEY (TABLORIN_GPG_KEY)"
  # The notes name the key that really signs: GnuPG picks it from the name,
  # so a probe is signed with it and checked.
  probe=$(mktemp -d)
  echo "Tablorin release key probe" >"$probe/probe"
  gpg --batch --yes --local-user "$TABLORIN_GPG_KEY" --detach-sign -o "$probe/probe.sig" "$probe/probe" 2>"$probe/log" ||
    { cat "$probe/log" >&2; rm -rf "$probe"; fail "the GnuPG key $TABLORIN_GPG_KEY cannot sign (TABLORIN_GPG_KEY)"; }
  fingerprint=$(signed_by "$probe/probe.sig" "$probe/probe") || fingerprint=
  rm -rf "$probe"
  [ -n "$fingerprint" ] || fail "a signature by the GnuPG key $TABLORIN_GPG_KEY does not verify"
fi
timestamp=${TABLORIN_TIMESTAMP_URL:-}
if [ -n "$signing" ] && [ -z "$timestamp" ]; then
  echo "no timestamp: no timestamp server given (TABLORIN_TIMESTAMP_URL); the signatures stop verifying when the certificate expires${expires:+ ($expires)}"
fi
if [ -n "$check_only" ]; then
  echo "release.sh: ready to make the release of commit ${commit:0:12} in $dist${signing:+, signed with $TABLORIN_SIGN_PKCS12 by \"$signer\"}${fingerprint:+, SHA256SUMS with the GnuPG key $fingerprint}"
  exit 0
fi

prepare_apt run test arm64
install_missing run test arm64
enable_debian_sources

# A clean clone of the commit, beside the project: its builds know nothing of
# the project's own. Removed at the end, as is every half-made release.
mkdir -p "$(dirname "$dist")"
work=$(mktemp -d "$(dirname "$dist")/.release.XXXXXX")
put_back() { [ ! -e "$work/earlier" ] || [ -e "$dist" ] || mv -T -- "$work/earlier" "$dist"; }
trap 'put_back; rm -rf "$work"' EXIT
src=$work/tablorin
# The user's git settings must not change the files: line ends as committed.
git -c core.autocrlf=false -c core.eol=lf -c advice.detachedHead=false clone -q --no-hardlinks "$ROOT" "$src"
git -C "$src" config core.autocrlf false
git -C "$src" checkout -q --detach "$commit"
# Debian's source package of the JPEG decoder, fetched once where it is kept.
[ -d "$ROOT/build-debian-src" ] && cp -r "$ROOT/build-debian-src" "$src/"
version=$(bash "$src/tools/version.sh" "$src")
# The release's time is the commit's: the packages' and signatures' times.
SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct)
export SOURCE_DATE_EPOCH TZ=UTC
echo "Tablorin $version, commit ${commit:0:12} of $(date -u -d "@$SOURCE_DATE_EPOCH" +%F)"

# The programs and the Debian packages, through the clone's presets and the
# clone's own build helper, without tests, and without the compiler cache,
# whose objects came from other trees.
cd "$src"
source "$src/tools/setup.sh"
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER
export CCACHE_DISABLE=1
for preset in normal win32 win64 arm64; do
  step "$preset build"
  BUILD_TARGET=$([ "${preset#win}" != "$preset" ] && echo "Tablorin tablorin-brand" || echo all) \
    build "$preset" -DTABLORIN_TESTS=OFF -DTABLORIN_BENCH=OFF -DTABLORIN_CCACHE=OFF >"$work/$preset.log" 2>&1 ||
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
  msi=$(bash "$src/tools/make-msi.sh" "$out/windows-$arch/Tablorin.exe" "$out")
  sign "$msi"
done
[ -n "$signing" ] || echo "unsigned: no code-signing key given (TABLORIN_SIGN_PKCS12); the Windows files are not signed"

step "sources, notes, checksums"
# gzip without a name or time, whatever git's own tar settings say.
git -C "$src" -c tar.umask=0022 archive --format=tar --prefix="tablorin-$version/" "$commit" |
  gzip -9n >"$out/tablorin-$version.tar.gz"
{
  python3 "$src/tools/news.py" "$src/NEWS.md" notes "$version"
  echo
  echo "## The files"
  echo
  echo "- \`windows-x86/Tablorin.exe\`, \`windows-x64/Tablorin.exe\`: the program for 32-bit and for"
  echo "  64-bit Windows (7 SP1 and later), to run as it is; \`$(bash "$src/tools/make-msi.sh" --name "$version" 32)\` and"
  echo "  \`$(bash "$src/tools/make-msi.sh" --name "$version" 64)\` install it for every user of a machine."
  echo "- \`tablorin_${version}_amd64.deb\`, \`tablorin_${version}_arm64.deb\`: for Debian 12 and"
  echo "  its kin, on PCs and on Raspberry Pis."
  echo "- \`tablorin-brand\` (\`linux-amd64/\`, \`linux-arm64/\`, and \`.exe\` beside each Windows"
  echo "  program): the branding tool."
  echo "- \`tablorin-$version.tar.gz\`: the sources of commit $commit."
  if [ -n "$dirty" ]; then
    echo
    echo "This release was built from a tree with changes: its files are of commit"
    echo "${commit:0:12}, made by that tree's release command."
  fi
  echo
  if [ -n "$signing" ]; then
    echo "The Windows programs and packages are signed (Authenticode, SHA-256) by"
    echo "\"$signer\"."
    if [ -z "$timestamp" ]; then
      echo "The signatures carry no timestamp: they stop verifying when the certificate"
      echo "expires${expires:+ ($expires)}."
    fi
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
  signed=$(signed_by "$out/SHA256SUMS.asc" "$out/SHA256SUMS") || signed=
  [ "$signed" = "$fingerprint" ] ||
    fail "SHA256SUMS.asc does not verify as signed by the key $fingerprint that the notes name"
else
  echo "SHA256SUMS not signed: no GnuPG key given (TABLORIN_GPG_KEY)"
fi
# Every file's time the commit's, so that a copy of the folder compares too.
find "$out" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

# The whole release in place at once: the earlier one moved aside first
# (and removed with the work folder), checked again where it now lies, since
# it may have changed while the release was made; put back if anything fails
# or the command is stopped before the new one is in place.
[ ! -e "$dist" ] || mv -T -- "$dist" "$work/earlier"
if [ -e "$work/earlier" ] && ! holds_only_our_release "$work/earlier"; then
  mv -T -- "$work/earlier" "$dist"
  fail "$dist changed while the release was made and is no longer a release of ours: it is as it was"
fi
mv -T -- "$out" "$dist" || fail "the release could not be put in $dist"
step "the release of Tablorin $version is in $dist:"
(cd "$dist" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | xargs -d '\n' ls -l | awk '{ printf "  %10d  %s\n", $5, $9 }')
