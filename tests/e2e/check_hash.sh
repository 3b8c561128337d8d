#!/bin/bash
# Checks a download folder in one step, twice: with File > Check Hash (Ctrl+K)
# and a path typed into its dialog, then with "tallyfern /CHECK SHA256SUMS".
# The list was written by sha256sum and rhash; one file changed since, one is
# gone, one line names a kind the program does not compute and one is junk.
# The summary box (its text copied with Ctrl+C) must tell each of them apart,
# and the list saved as CSV must hold the SHA256 column the file brought.
set -u
. "$(dirname "$0")/session.sh"
e2e_begin "$1"
e2e_need_tools sha256sum rhash

folder=$E2E_DATA/download
mkdir -p "$folder"
head -c 300000 /dev/urandom >"$folder/distro.iso"
printf 'release notes\n' >"$folder/notes.txt"
printf 'signature\n' >"$folder/distro.iso.sig"
(cd "$folder" && sha256sum distro.iso notes.txt distro.iso.sig && rhash --bsd --sha3-224 distro.iso &&
  echo 'not a checksum line') >"$folder/SHA256SUMS"
printf 'edited' >>"$folder/notes.txt"
rm "$folder/distro.iso.sig"
e2e_write_settings '[Hash]' 'MD5=1' 'SHA256=0'

# The summary box's text as QMessageBox copies it: title, text, buttons.
expect_summary() {
  local box text
  box=$(e2e_window '^Tallyfern$')
  e2e_keys "$box" ctrl+c
  until text=$(e2e_clipboard 2>/dev/null | tr -d '\r') && [ -n "$text" ]; do
    e2e_check_time "copying the summary"
    sleep 0.2
  done
  for line in '1 of 4 files match.' 'Matched-> 1' 'Changed-> 1' 'Missing-> 1' 'Unreadable-> 0' \
    'Not Checked-> 1' 'Lines Skipped-> 1'; do
    grep -qxF "$line" <<<"$text" || e2e_fail "the summary lacks \"$line\": $text"
  done
  e2e_keys "$box" Return
  e2e_window_gone '^Tallyfern$'
}

e2e_start
main=$(e2e_window '^Tallyfern')
dialog=$(e2e_open_with_keys "$main" '^Check Hash$' ctrl+k)
e2e_keys "$dialog" ctrl+a BackSpace
e2e_type "$dialog" "$folder/SHA256SUMS"
e2e_keys "$dialog" Return
expect_summary
e2e_log "Check Hash sums up matched, changed, missing, not checked and skipped"

dialog=$(e2e_open_with_keys "$main" '^Save$' alt+f a)
e2e_save_as "$dialog" "$E2E_DATA/check.csv"
csv=$E2E_DATA/check.csv
[ "$(head -n 1 "$csv" | cut -d, -f1-3)" = 'File,MD5,SHA256' ] || e2e_fail "no SHA256 column: $(head -n 1 "$csv")"
results=$(tail -n +2 "$csv" | awk -F, '{ print $1 "=" $NF }' | tr -d '\r')
expected_results="distro.iso=*
notes.txt=Hash Changed: SHA256
distro.iso.sig=No such file or directory
distro.iso=Not Checked: SHA3-224"
[ "$results" = "$expected_results" ] || e2e_fail "unexpected results: $results"
e2e_log "the list holds the file's SHA256 column and each row's verdict"

e2e_keys "$main" alt+f e
e2e_wait_exit "leaving after the first check"
e2e_start /CHECK "$folder/SHA256SUMS"
main=$(e2e_window '^Tallyfern ')
expect_summary
e2e_log "tallyfern /CHECK gives the same summary"
