#!/usr/bin/env bash
# Authenticode signing by tools/sign.sh, with a throw-away certificate authority
# and code-signing key made here, in a private folder removed at the end:
#   signing.sh ROOT DRIVER_DIR PACKAGE.msi
# The program, the branding tool and the package verify against the authority;
# a byte changed after signing fails; a copy branded, then signed verifies,
# keeps its brand and runs under Wine (the driver test TablorinExeSigned); a
# signed program is not branded; the password shows in no argument and no
# output; key and password files named relative to another folder are found;
# a refused signing (a wrong password, a password file others can read, a
# certificate that does not verify against the key's chain, a signature
# spoilt after signing) leaves the file as it was. tools/wine-tests.sh sets WINELOADER and the prefix.
set -euo pipefail
root=$1 driver=$2 msi=$3
sign=$root/tools/sign.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
win() { local p; p=$(realpath -m "$1"); echo "Z:${p//\//\\}"; }
brand() { "$WINELOADER" "$driver/tablorin-brand.exe" "$@" </dev/null; }

# The authority, and a code-signing key and certificate issued by it, in a
# PKCS#12 whose password is in a file: on no command line here either.
openssl req -x509 -newkey rsa:2048 -noenc -keyout ca.key -out ca.pem -days 2 -subj "/CN=Tablorin test authority" \
  -addext basicConstraints=critical,CA:true -addext keyUsage=critical,keyCertSign 2>openssl.log
openssl req -newkey rsa:2048 -noenc -keyout leaf.key -out leaf.csr -subj "/CN=Tablorin test publisher" 2>>openssl.log
printf '%s\n' basicConstraints=CA:false keyUsage=critical,digitalSignature extendedKeyUsage=codeSigning >leaf.ext
openssl x509 -req -in leaf.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile leaf.ext -out leaf.pem \
  2>>openssl.log
head -c 18 /dev/urandom | base64 >password
openssl pkcs12 -export -inkey leaf.key -in leaf.pem -certfile ca.pem -out key.p12 -passout file:password
# The same key with another authority's certificate as its chain.
openssl req -x509 -newkey rsa:2048 -noenc -keyout other.key -out other.pem -days 2 -subj "/CN=Another authority" \
  -addext basicConstraints=critical,CA:true -addext keyUsage=critical,keyCertSign 2>>openssl.log
openssl pkcs12 -export -inkey leaf.key -in leaf.pem -certfile other.pem -out other-chain.p12 -passout file:password
chmod 600 key.p12 password other-chain.p12
# Named relative to the folder sign.sh is started in, another than theirs.
export TABLORIN_SIGN_PKCS12=../key.p12 TABLORIN_SIGN_PASSWORD_FILE=../password SOURCE_DATE_EPOCH=1700000000
unset TABLORIN_TIMESTAMP_URL
mkdir elsewhere

# osslsigncode, the one process that opens the key, records its arguments.
real=$(command -v osslsigncode)
mkdir bin
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>%q\nexec %q "$@"\n' "$work/arguments" "$real" >bin/osslsigncode
chmod +x bin/osslsigncode

# verified FILE: the signature checks out against the authority.
verified() {
  local status=0
  osslsigncode verify -CAfile ca.pem -in "$1" >verify.log 2>&1 || status=$?
  [ $status -eq 0 ] && grep -q '^Signature verification: ok' verify.log
}

mkdir signed
cp "$driver/Tablorin.exe" "$driver/tablorin-brand.exe" "$msi" signed/
brand --output "$(win branded.exe)" "$(win "$driver/Tablorin.exe")" "Room 7"
files=(signed/Tablorin.exe signed/tablorin-brand.exe "signed/$(basename "$msi")" branded.exe)
(cd elsewhere && PATH=$work/bin:$PATH bash "$sign" "${files[@]/#/../}" >../sign.log 2>&1) ||
  { cat sign.log; fail "sign.sh failed"; }
for file in "${files[@]}"; do
  verified "$file" || { cat verify.log; fail "$file does not verify"; }
done
grep -qF "Signing time: $(LC_ALL=C date -u -d @"$SOURCE_DATE_EPOCH" '+%b %e %H:%M:%S %Y GMT')" verify.log ||
  { cat verify.log; fail "the signing time is not SOURCE_DATE_EPOCH's"; }
grep -qxF -- -readpass arguments || { cat arguments; fail "osslsigncode was not given the password by -readpass"; }
if grep -qF -f password arguments sign.log; then fail "the password shows in osslsigncode's arguments or sign.sh's output"; fi
if compgen -G 'signed/.sign.*' >/dev/null; then fail "sign.sh left its temporary folder: $(ls -A signed)"; fi

# The same file and key at the same time: the same bytes.
cp "$driver/Tablorin.exe" again.exe
TABLORIN_SIGN_PKCS12=key.p12 TABLORIN_SIGN_PASSWORD_FILE=password bash "$sign" again.exe >/dev/null
cmp again.exe signed/Tablorin.exe || fail "two signings of the same file differ"

# One byte of the signed content changed, halfway through the code.
cp signed/Tablorin.exe changed.exe
at=$(($(stat -c %s changed.exe) / 2))
byte=$(od -An -t u1 -j $at -N 1 changed.exe | tr -d ' ')
printf "\\$(printf %o $((byte ^ 0xFF)))" | dd of=changed.exe bs=1 seek=$at conv=notrunc status=none
cmp -s changed.exe signed/Tablorin.exe && fail "the byte was not changed"
if verified changed.exe; then fail "a program changed after signing verifies"; fi

# Branded, then signed: the brand is still read. Signed, then branded: refused,
# and the signed file stays as it was.
brand --show "$(win branded.exe)" >show.log
grep -qF 'brand code "Room 7"' show.log || { cat show.log; fail "the brand of the signed copy is not read"; }
cp signed/Tablorin.exe refused.exe
status=0
brand "$(win refused.exe)" "Room 8" >brand.log 2>&1 || status=$?
[ $status -eq 1 ] || { cat brand.log; fail "branding a signed program ended with status $status"; }
grep -qF 'brand it first, then sign it' brand.log || { cat brand.log; fail "branding a signed program: no reason given"; }
cmp refused.exe signed/Tablorin.exe || fail "the refused branding changed the signed program"

# A refused signing names its reason and leaves the file as it was; one
# case signs with an osslsigncode that spoils a byte of what it signed, which
# the check after signing finds.
mkdir spoiling
cat >spoiling/osslsigncode <<EOF
#!/bin/sh
$real "\$@" || exit
[ "\$1" = sign ] || exit 0
while [ \$# -gt 1 ]; do [ "\$1" = -out ] && out=\$2; shift; done
printf 'X' | dd of="\$out" bs=1 seek=4096 conv=notrunc status=none
EOF
chmod +x spoiling/osslsigncode
cp "$driver/Tablorin.exe" unsigned.exe
printf 'not the password\n' >wrong-password
cp password readable-password
chmod 600 wrong-password
chmod 644 readable-password
export TABLORIN_SIGN_PKCS12=key.p12 TABLORIN_SIGN_PASSWORD_FILE=password
while IFS='|' read -r want message settings; do
  status=0
  # shellcheck disable=SC2086 # one or two words of env's
  env $settings bash "$sign" unsigned.exe >refusal.log 2>&1 || status=$?
  [ "$status" -eq "$want" ] || { cat refusal.log; fail "$settings: status $status, not $want"; }
  grep -qF "$message" refusal.log || { cat refusal.log; fail "$settings: no \"$message\""; }
  cmp unsigned.exe "$driver/Tablorin.exe" || fail "$settings: the file was changed"
done <<'EOF'
2|no key|-u TABLORIN_SIGN_PKCS12
2|cannot read the key file|TABLORIN_SIGN_PKCS12=missing.p12
2|cannot read the password file|TABLORIN_SIGN_PASSWORD_FILE=missing
2|a wrong password|TABLORIN_SIGN_PASSWORD_FILE=wrong-password
2|can be read by others (mode 644)|TABLORIN_SIGN_PASSWORD_FILE=readable-password
2|does not verify against the certificates in other-chain.p12|TABLORIN_SIGN_PKCS12=other-chain.p12
1|does not verify (status|PATH=spoiling:/usr/local/bin:/usr/bin:/bin
EOF
if compgen -G '.sign.*' >/dev/null; then fail "a refused signing left its temporary folder"; fi

# The branded, signed copy starts under Wine, asks and opens its branded link.
TABLORIN_SIGNED_COPY=$(win branded.exe) "$WINELOADER" "$driver/test_win32.exe" --gtest_filter='TablorinExeSigned.*' \
  </dev/null
echo "signed, verified and run: ${files[*]}"
