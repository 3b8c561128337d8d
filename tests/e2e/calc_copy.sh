#!/bin/bash
# Opens the Hash Calculator (F11), types "abc", presses Copy and reads the
# clipboard: a labelled line for every kind, ending in CR LF, the digests as
# the reference tools give them for the same three bytes.
set -u
. "$(dirname "$0")/session.sh"
e2e_begin "$1"
e2e_need_tools md5sum sha1sum sha224sum sha256sum sha384sum sha512sum b2sum xxh128sum openssl rhash

upper() { tr '[:lower:]' '[:upper:]'; }
digest() { printf abc | "$@" | cut -d' ' -f1 | upper; }
{
  printf 'MD5: %s\r\n' "$(digest md5sum)"
  printf 'MD4: %s\r\n' "$(printf abc | rhash -p '%{md4}' - | upper)"
  # RFC 1319's test vector; no tool at hand computes MD2.
  printf 'MD2: %s\r\n' DA853B0D3F88D99B30283A69E6DED6BB
  printf 'SHA1: %s\r\n' "$(digest sha1sum)"
  printf 'SHA256: %s\r\n' "$(digest sha256sum)"
  printf 'SHA384: %s\r\n' "$(digest sha384sum)"
  printf 'SHA512: %s\r\n' "$(digest sha512sum)"
  printf 'CRC32: %s\r\n' "$(printf abc | rhash -p '%{crc32}' - | upper)"
  printf 'SHA224: %s\r\n' "$(digest sha224sum)"
  printf 'SHA512/256: %s\r\n' "$(digest openssl dgst -sha512-256 -r)"
  printf 'SHA3-256: %s\r\n' "$(digest openssl dgst -sha3-256 -r)"
  printf 'SHA3-512: %s\r\n' "$(digest openssl dgst -sha3-512 -r)"
  printf 'BLAKE2b-512: %s\r\n' "$(digest b2sum)"
  printf 'BLAKE2s-256: %s\r\n' "$(digest openssl dgst -blake2s256 -r)"
  printf 'XXH3-128: %s\r\n' "$(digest xxh128sum)"
} >"$E2E_DIR/expected"

e2e_start
main=$(e2e_window '^Tallyfern')
calc=$(e2e_open_with_keys "$main" '^Hash Calculator$' F11)
e2e_type "$calc" abc
e2e_keys "$calc" alt+c

# The clipboard may still hold nothing when the key has just been pressed.
for _ in $(seq 50); do
  e2e_clipboard >"$E2E_DIR/clipboard" 2>/dev/null && [ -s "$E2E_DIR/clipboard" ] && break
  e2e_check_time "reading the clipboard"
  sleep 0.1
done
cmp -s "$E2E_DIR/expected" "$E2E_DIR/clipboard" || {
  diff -u <(od -c "$E2E_DIR/expected") <(od -c "$E2E_DIR/clipboard") | head -n 40
  e2e_fail "the clipboard does not hold every digest line of abc"
}
e2e_log "the clipboard holds every digest line of abc"
