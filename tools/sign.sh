#!/usr/bin/env bash
# Signs Windows files in place with Authenticode (SHA-256), by osslsigncode:
#   tools/sign.sh FILE...
#   tools/sign.sh --check [CERTIFICATE.pem]
#                               checks the settings alone (and writes the
#                               key's own certificate to CERTIFICATE.pem)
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
# The key and password files must be readable by their owner alone. A branded
# copy is branded first, then signed (tablorin-brand refuses a signed program).
# Every setting and file is checked before any is signed; each file is signed
# into a temporary folder beside it, verified there against the certificates
# of the PKCS#12 file (its own certificate where it holds no others), and
# renamed over it only then.
# Exit status: 0 all signed; 2 a wrong command line or setting (no key named,
# key or password file missing, unreadable or readable by others, a wrong
# password, a certificate that does not verify against its chain); 1 a file
# missing or not a .exe or .msi, or a signature that does not verify;
# osslsigncode's own status where it fails (the files before it stay signed,
# the one it failed on and those after it as they were).
set -euo pipefail
[ $# -ge 1 ] || { sed -n '2,29s/^# \{0,1\}//p' "$0"; exit 2; }
check_only= certificate_out=
if [ "$1" = --check ]; then
  [ $# -le 2 ] || { sed -n '2,29s/^# \{0,1\}//p' "$0"; exit 2; }
  check_only=yes certificate_out=${2:-}
fi

fail() {
  local status=$1
  shift
  echo "sign.sh: $*" >&2
  exit "$status"
}
command -v osslsigncode >/dev/null || fail 2 "osslsigncode not found (Debian package osslsigncode)"
key=${TABLORIN_SIGN_PKCS12:-}
password=${TABLORIN_SIGN_PASSWORD_FILE:-}
# private FILE SETTING: FILE is readable by its owner alone.
private() {
  local mode
  mode=$(stat -L -c %a "$1")
  [ $((8#$mode & 8#077)) -eq 0 ] ||
    fail 2 "$1 ($2) can be read by others (mode $mode): make it readable by its owner alone (chmod 600 $1)"
}
[ -n "$key" ] || fail 2 "no key: name its PKCS#12 file in TABLORIN_SIGN_PKCS12"
if [ ! -f "$key" ] || [ ! -r "$key" ]; then fail 2 "cannot read the key file $key (TABLORIN_SIGN_PKCS12)"; fi
private "$key" TABLORIN_SIGN_PKCS12
[ -n "$password" ] || fail 2 "no password: name the file that holds it in TABLORIN_SIGN_PASSWORD_FILE"
if [ ! -f "$password" ] || [ ! -r "$password" ]; then fail 2 "cannot read the password file $password (TABLORIN_SIGN_PASSWORD_FILE)"; fi
private "$password" TABLORIN_SIGN_PASSWORD_FILE

# The key's certificate, and those that a signature is verified against: the
# PKCS#12 file's own up to its authority (the certificate itself where it
# holds no others: a key of its own making), with the system's authorities
# for a chain that ends in one of theirs. -legacy reads the older ciphers
# that Windows exports.
certs=$(mktemp -d)
trap 'rm -rf "$certs"' EXIT
pkcs12() {
  openssl pkcs12 -in "$key" -passin "file:$password" -nokeys "$@" 2>/dev/null ||
    openssl pkcs12 -legacy -in "$key" -passin "file:$password" -nokeys "$@" 2>/dev/null
}
pkcs12 -clcerts >"$certs/own.pem" && grep -q 'BEGIN CERTIFICATE' "$certs/own.pem" ||
  fail 2 "cannot open the key file $key with the password in $password (a wrong password?)"
pkcs12 -cacerts >"$certs/given.pem" || true
system=/etc/ssl/certs/ca-certificates.crt
[ -r $system ] || system=/dev/null
if grep -q 'BEGIN CERTIFICATE' "$certs/given.pem"; then
  cat "$certs/given.pem" $system >"$certs/chain.pem"
else
  cat "$certs/own.pem" $system >"$certs/chain.pem"
fi
openssl verify -CAfile "$certs/chain.pem" "$certs/own.pem" >"$certs/verify.log" 2>&1 ||
  fail 2 "the key's certificate does not verify against the certificates in $key and the system's authorities: $(tail -n 2 "$certs/verify.log" | tr '\n' ' ')"
# Whom Windows will trust it through: a system's authority, or only one that
# the key file brings (a school's own, which its machines must hold).
if [ -s "$certs/given.pem" ] && openssl verify -CAfile $system -untrusted "$certs/given.pem" "$certs/own.pem" >/dev/null 2>&1 ||
  openssl verify -CAfile $system "$certs/own.pem" >/dev/null 2>&1; then
  echo "sign.sh: the key's certificate is trusted through one of the system's authorities"
else
  echo "sign.sh: the key's certificate is trusted through an authority of its own file only: Windows trusts its signatures where that authority is installed"
fi
if [ -n "$check_only" ]; then
  [ -z "$certificate_out" ] || cp "$certs/own.pem" "$certificate_out"
  exit 0
fi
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
trap '[ -z "$work" ] || rm -rf "$work"; rm -rf "$certs"' EXIT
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
  # Verified before it takes the file's place: a signature that does not
  # check out is not shipped.
  # The certificates' revocation lists are not fetched: the signing machine
  # may be offline, and the chain was checked above.
  status=0
  output=$(osslsigncode verify -CAfile "$certs/chain.pem" -TSA-CAfile "$certs/chain.pem" -ignore-cdp -in "$signed" 2>&1) ||
    status=$?
  if [ $status -ne 0 ] || ! grep -q '^Signature verification: ok' <<<"$output"; then
    echo "$output" >&2
    echo "sign.sh: the signature made on $file does not verify (status $status); the file is as it was" >&2
    exit 1
  fi
  chmod --reference="$file" "$signed"
  mv -f "$signed" "$file"
  rm -rf "$work"
  work=
  echo "signed $file"
done
