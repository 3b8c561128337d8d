#!/bin/bash
# Starts Tallyfern with a folder on its command line, saves the list with
# Save Hash (Ctrl+S) in the labelled form and compares every line with what
# md5sum, sha1sum, sha256sum, sha512sum and rhash print for the same files.
# Then saves it again under typed names ending in .md5 and .sha256 and lets
# md5sum -c and sha256sum -c check every file from the saved list's folder.
set -u
. "$(dirname "$0")/session.sh"
e2e_begin "$1"
e2e_need_tools md5sum sha1sum sha256sum sha512sum rhash

folder=$E2E_DATA/photos
mkdir -p "$folder/2024/raw" "$folder/empty dir"
: >"$folder/empty.log"
printf 'first line\r\nsecond line\n' >"$folder/notes with  two spaces.txt"
printf 'café' >"$folder/2024/résumé.txt"
head -c 300000 /dev/urandom >"$folder/2024/raw/IMG_0001.raw"
head -c 65537 /dev/urandom >"$folder/2024/raw/IMG_0002.raw"
e2e_write_settings '[Hash]' 'MD5=1' 'MD4=1' 'MD2=0' 'SHA1=1' 'SHA256=1' 'SHA384=0' 'SHA512=1' 'CRC32=1'

upper() { tr '[:lower:]' '[:upper:]'; }
digest() { "$1" <"$2" | cut -d' ' -f1 | upper; }
expected=$E2E_DIR/expected
while IFS= read -r -d '' file; do
  printf 'MD5->%s  MD4->%s  SHA1->%s  SHA256->%s  SHA512->%s  CRC32->%s  %s\r\n' \
    "$(digest md5sum "$file")" "$(rhash -p '%{md4}' "$file" | upper)" \
    "$(digest sha1sum "$file")" "$(digest sha256sum "$file")" "$(digest sha512sum "$file")" \
    "$(rhash -p '%{crc32}' "$file" | upper)" "$file"
done < <(find "$folder" -type f -print0) | LC_ALL=C sort >"$expected"
[ "$(wc -l <"$expected")" -eq 5 ] || e2e_fail "the reference list is not five files"

e2e_start "$folder"
main=$(e2e_window '^Tallyfern')
dialog=$(e2e_open_with_keys "$main" '^Save Hash$' ctrl+s)
e2e_save_as "$dialog" "$E2E_DATA/photos.hash"

# The walk's order is its own concern; the lines are compared as a set, and
# every line must end in CR LF.
LC_ALL=C sort "$E2E_DATA/photos.hash" >"$E2E_DIR/saved"
diff -u "$expected" "$E2E_DIR/saved" || e2e_fail "the saved hash file differs from the reference tools"
e2e_crlf_lines "$E2E_DATA/photos.hash" 5
e2e_log "the hash file matches the reference tools"

# The typed extension picks the form that the checking tools read.
for form in md5:md5sum sha256:sha256sum; do
  extension=${form%%:*} tool=${form#*:}
  dialog=$(e2e_open_with_keys "$main" '^Save Hash$' ctrl+s)
  e2e_save_as "$dialog" "$folder/check.$extension"
  e2e_crlf_lines "$folder/check.$extension" 5
  (cd "$folder" && "$tool" -c --strict "check.$extension") >"$E2E_DIR/checked" 2>&1 ||
    { cat "$E2E_DIR/checked" >&2; e2e_fail "$tool -c does not accept check.$extension"; }
  [ "$(grep -c ': OK$' "$E2E_DIR/checked")" -eq 5 ] || e2e_fail "$tool -c did not check five files"
  grep -q '^2024/raw/IMG_0001.raw: OK$' "$E2E_DIR/checked" || e2e_fail "check.$extension lost the folders"
done
e2e_log "the .md5 and .sha256 lists pass md5sum -c and sha256sum -c"

# A name typed without an extension gets the chosen filter's: the second
# filter, picked from the file type box, is the MD5 form.
dialog=$(e2e_open_with_keys "$main" '^Save Hash$' ctrl+s)
e2e_keys "$dialog" ctrl+a BackSpace
e2e_type "$dialog" "$folder/typed"
e2e_keys "$dialog" Tab Down Return
until [ -e "$folder/typed.md5" ]; do
  e2e_check_time "saving typed.md5 through the MD5 filter"
  sleep 0.1
done
(cd "$folder" && md5sum -c --strict typed.md5) >/dev/null 2>&1 || e2e_fail "typed.md5 is not in the MD5 form"
e2e_log "a name without extension under the MD5 filter is saved as typed.md5"
