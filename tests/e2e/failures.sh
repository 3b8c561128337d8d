#!/bin/bash
# Failures that say so, by real input. Without OpenSSL's legacy provider
# (OPENSSL_MODULES names an empty folder), the keys that tick MD4 in the Hash
# menu leave it off, while MD5 still computes as md5sum does. With the data
# folder under a regular file, ticking Add Context Menu in Options shows a box
# that names each file and the reason. With a folder where Set.ini belongs,
# File > Exit shows a box that names the file and the reason, and the program
# still ends; SIGTERM names them on standard error.
set -u
. "$(dirname "$0")/session.sh"
e2e_begin "$1"
e2e_need_tools md5sum

printf 'abc' >"$E2E_DATA/abc.txt"
mkdir -p "$E2E_DIR/no-modules" "$E2E_BIN/Set.ini"
export OPENSSL_MODULES=$E2E_DIR/no-modules
: >"$E2E_DIR/not-a-folder"
export XDG_DATA_HOME=$E2E_DIR/not-a-folder/share

# Copies the message box's text with Ctrl+C until the clipboard holds its
# first line as given, checks the other lines given and presses OK.
expect_box() {
  local box text words
  box=$(e2e_window '^Tallyfern$')
  e2e_keys "$box" ctrl+c
  until text=$(e2e_clipboard 2>/dev/null | tr -d '\r') && grep -qxF "$1" <<<"$text"; do
    e2e_check_time "copying the box's text (now: $text)"
    sleep 0.2
  done
  for words in "$@"; do
    grep -qxF "$words" <<<"$text" || e2e_fail "the box lacks \"$words\": $text"
  done
  e2e_keys "$box" Return
  e2e_window_gone '^Tallyfern$'
}

e2e_start "$E2E_DATA/abc.txt"
main=$(e2e_window '^Tallyfern')
e2e_wait_idle "hashing abc.txt"
# The Hash menu opens on MD5, and MD4 comes next: Down and Return tick it
# wherever it can be ticked.
e2e_keys "$main" alt+h Down Return
e2e_wait_idle "leaving the Hash menu"
e2e_keys "$main" Escape
dialog=$(e2e_open_with_keys "$main" '^Save Hash$' ctrl+s)
e2e_save_as "$dialog" "$E2E_DATA/abc.hash"
line=$(tr -d '\r' <"$E2E_DATA/abc.hash")
md5=$(md5sum <"$E2E_DATA/abc.txt" | cut -d' ' -f1 | tr '[:lower:]' '[:upper:]')
[[ $line == "MD5->$md5  "* ]] || e2e_fail "MD5 is not md5sum's: $line"
[[ $line != *MD4* ]] || e2e_fail "MD4 was ticked without its provider: $line"
e2e_log "MD4 stays off without its provider; MD5 matches md5sum"

options=$(e2e_open_with_keys "$main" '^Option$' alt+t o)
# Add Context Menu shares its A with Always On Top: the second Alt+A reaches it.
e2e_keys "$options" alt+a alt+a space alt+o
expect_box 'Cannot add the context menu.' \
  "$XDG_DATA_HOME/kio/servicemenus/tallyfern.desktop: Not a directory" \
  "$XDG_DATA_HOME/nautilus/scripts/Tallyfern: Not a directory"
e2e_window_gone '^Option$'
e2e_log "a context menu that cannot be written is told in a box"

e2e_keys "$main" alt+f e
expect_box "Cannot save the settings to $E2E_BIN/Set.ini." 'Filename refers to a directory'
e2e_wait_exit "closing after the box"
e2e_log "a Set.ini that cannot be written is told in a box, and the program ends"

e2e_start "$E2E_DATA/abc.txt"
e2e_window '^Tallyfern' >/dev/null
e2e_wait_idle "hashing abc.txt again"
kill -TERM "$E2E_PROGRAM"
e2e_wait_exit "ending on SIGTERM"
grep -qxF "tallyfern: Cannot save the settings to $E2E_BIN/Set.ini. Filename refers to a directory" "$E2E_DIR/program.log" ||
  e2e_fail "standard error does not name Set.ini and the reason"
e2e_log "on SIGTERM Set.ini and the reason go to standard error"
