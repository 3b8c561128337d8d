#!/bin/bash
# Ticks SHA3-256 and XXH3-128 in the Hash menu with the keyboard (they come
# after the eight first kinds and a separator), saves the list with Save Hash
# (Ctrl+S) and compares every line with what openssl and xxh128sum print for
# the same files; then quits and finds the two kinds on in Set.ini.
set -u
. "$(dirname "$0")/session.sh"
e2e_begin "$1"
e2e_need_tools openssl xxh128sum md5sum

folder=$E2E_DATA/mixed
mkdir -p "$folder/sub"
: >"$folder/empty"
printf 'abc' >"$folder/sub/abc.txt"
head -c 200000 /dev/urandom >"$folder/random.bin"
e2e_write_settings '[Hash]' 'MD5=1'

upper() { tr '[:lower:]' '[:upper:]'; }
expected=$E2E_DIR/expected
while IFS= read -r -d '' file; do
  printf 'MD5->%s  SHA3-256->%s  XXH3-128->%s  %s\r\n' "$(md5sum <"$file" | cut -d' ' -f1 | upper)" \
    "$(openssl dgst -sha3-256 -r "$file" | cut -d' ' -f1 | upper)" \
    "$(xxh128sum "$file" | cut -d' ' -f1 | upper)" "$file"
done < <(find "$folder" -type f -print0) | LC_ALL=C sort >"$expected"

e2e_start "$folder"
main=$(e2e_window '^Tallyfern')
e2e_wait_idle "listing the folder"
# The Hash menu opens on MD5: SHA3-256 is the 11th item, XXH3-128 the 15th.
# Help shares its H, so the second time the menu is reached from Tools.
e2e_keys "$main" alt+h Down Down Down Down Down Down Down Down Down Down Return
e2e_wait_idle "adding the SHA3-256 column"
e2e_keys "$main" alt+t Right Down Down Down Down Down Down Down Down Down Down Down Down Down Down Return
e2e_wait_idle "adding the XXH3-128 column"
dialog=$(e2e_open_with_keys "$main" '^Save Hash$' ctrl+s)
e2e_save_as "$dialog" "$E2E_DATA/mixed.hash"
LC_ALL=C sort "$E2E_DATA/mixed.hash" >"$E2E_DIR/saved"
diff -u "$expected" "$E2E_DIR/saved" || e2e_fail "the saved list differs from openssl and xxh128sum"
e2e_log "SHA3-256 and XXH3-128 ticked by keys match openssl and xxh128sum"

e2e_keys "$main" alt+f e
e2e_wait_exit "quitting"
for key in 'SHA3-256=1' 'XXH3-128=1' 'BLAKE2b-512=0'; do
  grep -qx "$key"$'\r' "$E2E_BIN/Set.ini" || e2e_fail "Set.ini lacks $key: $(tr -d '\r' <"$E2E_BIN/Set.ini")"
done
e2e_log "Set.ini keeps the later kinds"
