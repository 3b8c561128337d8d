#!/bin/bash
# Opens a hash file from the command line (tallyfern /HASH file), changes one
# of the listed files, recomputes with Restart (F8) and exports the list with
# File > Save: the changed file's new digests are in the CSV, the others' as
# the hash file gave them.
set -u
. "$(dirname "$0")/session.sh"
e2e_begin "$1"
e2e_need_tools md5sum sha1sum rhash

folder=$E2E_DATA/backup
mkdir -p "$folder/docs"
printf 'unchanged\n' >"$folder/readme.txt"
head -c 200000 /dev/urandom >"$folder/docs/report.pdf"
: >"$folder/docs/empty.dat"
e2e_write_settings '[Set]' 'ShowFullPath=1' '[Hash]' 'MD5=1' 'SHA1=1' 'CRC32=1'

upper() { tr '[:lower:]' '[:upper:]'; }
# The digests of a file as a CSV row would hold them: path,MD5,SHA1,CRC32.
csv_digests() {
  printf '%s,%s,%s,%s\r\n' "$1" "$(md5sum <"$1" | cut -d' ' -f1 | upper)" \
    "$(sha1sum <"$1" | cut -d' ' -f1 | upper)" "$(rhash -p '%{crc32}' "$1" | upper)"
}
files=("$folder/readme.txt" "$folder/docs/report.pdf" "$folder/docs/empty.dat")
for file in "${files[@]}"; do
  IFS=, read -r path md5 sha1 crc <<<"$(csv_digests "$file")"
  printf 'MD5->%s  SHA1->%s  CRC32->%s  %s\r\n' "$md5" "$sha1" "${crc%$'\r'}" "$path"
done >"$E2E_DATA/backup.hash"

e2e_start /HASH "$E2E_DATA/backup.hash"
main=$(e2e_window '^Tallyfern')
printf 'one more page' >>"$folder/docs/report.pdf"
: >"$E2E_DIR/expected"
for file in "${files[@]}"; do csv_digests "$file" >>"$E2E_DIR/expected"; done

e2e_wait_idle "reading the hash file"
e2e_keys "$main" F8
e2e_wait_idle "recomputing the list"
dialog=$(e2e_open_with_keys "$main" '^Save$' alt+f a)
e2e_save_as "$dialog" "$E2E_DATA/backup.csv"

csv=$E2E_DATA/backup.csv
e2e_crlf_lines "$csv" 4
[ "$(head -n 1 "$csv")" = $'File,MD5,SHA1,CRC32,Size,Creation Time,Write Time,Result\r' ] ||
  e2e_fail "unexpected header: $(head -n 1 "$csv")"
tail -n +2 "$csv" | cut -d, -f1-4 | sed 's/$/\r/' >"$E2E_DIR/saved"
diff -u "$E2E_DIR/expected" "$E2E_DIR/saved" || e2e_fail "the CSV does not hold the recomputed digests"
e2e_log "the CSV holds the new digests of the changed file and the old ones of the rest"
