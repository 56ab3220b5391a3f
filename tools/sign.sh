#!/usr/bin/env bash
# Signs Windows files in place with Authenticode (SHA-256), by osslsigncode:
#   tools/sign.sh FILE...
# each FILE a program (.exe) or a Windows Installer package (.msi). Settings:
#   TABLORIN_SIGN_PKCS12         the PKCS#12 file with the key, its certificate
#                                and the certificates up to the authority
#   TABLORIN_SIGN_PASSWORD_FILE  the file holding the PKCS#12's password, which
#                                osslsigncode reads itself (-readpass): it never
#                                shows on a command line or in the output
#   TABLORIN_TIMESTAMP_URL       an RFC 3161 timestamp server (optional): the
#                                signature then outlives the certificate
#   SOURCE_DATE_EPOCH            with no timestamp server, the signing time, so
#                                that the same file and key give the same bytes
# A branded copy is branded first, then signed (tablorin-brand refuses a signed
# program). Every setting and file is checked before any is signed; each file is
# signed into a temporary folder beside it and renamed over it only once signed.
# Exit status: 0 all signed; 2 a wrong command line or setting (no key named,
# key or password file missing or unreadable); 1 a file missing or not a .exe
# or .msi; osslsigncode's own status where it fails (the files before it stay
# signed, the one it failed on and those after it as they were).
set -euo pipefail
[ $# -ge 1 ] || { sed -n '2,21s/^# \{0,1\}//p' "$0"; exit 2; }

fail() {
  local status=$1
  shift
  echo "sign.sh: $*" >&2
  exit "$status"
}
command -v osslsigncode >/dev/null || fail 2 "osslsigncode not found (Debian package osslsigncode)"
key=${TABLORIN_SIGN_PKCS12:-}
password=${TABLORIN_SIGN_PASSWORD_FILE:-}
[ -n "$key" ] || fail 2 "no key: name its PKCS#12 file in TABLORIN_SIGN_PKCS12"
if [ ! -f "$key" ] || [ ! -r "$key" ]; then fail 2 "cannot read the key file $key (TABLORIN_SIGN_PKCS12)"; fi
[ -n "$password" ] || fail 2 "no password: name the file that holds it in TABLORIN_SIGN_PASSWORD_FILE"
if [ ! -f "$password" ] || [ ! -r "$password" ]; then fail 2 "cannot read the password file $password (TABLORIN_SIGN_PASSWORD_FILE)"; fi
for file in "$@"; do
  [ -f "$file" ] || fail 1 "no such file: $file"
  case ${file,,} in
    *.exe | *.msi) ;;
    *) fail 1 "not a .exe or .msi file: $file" ;;
  esac
done

options=(-pkcs12 "$key" -readpass "$password" -h sha256 -n Tablorin)
if [ -n "${TABLORIN_TIMESTAMP_URL:-}" ]; then
  options+=(-ts "$TABLORIN_TIMESTAMP_URL")
elif [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  options+=(-time "$SOURCE_DATE_EPOCH")
fi

work=
trap '[ -z "$work" ] || rm -rf "$work"' EXIT
for file in "$@"; do
  # Beside the target, so that the rename stays within one file system.
  work=$(mktemp -d "$(dirname "$file")/.sign.XXXXXX")
  signed=$work/$(basename "$file")
  status=0
  output=$(osslsigncode sign "${options[@]}" -in "$file" -out "$signed" 2>&1) || status=$?
  if [ $status -ne 0 ] || [ ! -s "$signed" ]; then
    echo "$output" >&2
    echo "sign.sh: osslsigncode could not sign $file (status $status); the file is as it was" >&2
    exit $((status ? status : 1))
  fi
  chmod --reference="$file" "$signed"
  mv -f "$signed" "$file"
  rm -rf "$work"
  work=
  echo "signed $file"
done
