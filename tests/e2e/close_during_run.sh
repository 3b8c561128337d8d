#!/bin/bash
# Asks the window to close (Alt+F4, which the window manager turns into a
# close request) while a long run over a folder goes on: the window stays and
# Set.ini is not touched. After Stop (F7) ends the run, the saved list shows
# that the run was cut short, and the same close ends the program and writes
# Set.ini.
set -u
. "$(dirname "$0")/session.sh"
e2e_begin "$1"

# MD2 runs at about 10 MB/s: this run would take half a minute or more, and
# lists its first files within a second or two (Stop gives up the file in work).
files=160
folder=$E2E_DATA/disks
mkdir -p "$folder"
for (( n = 1; n <= files; n++ )); do truncate -s 2M "$folder/disk$n.img"; done
e2e_write_settings '; kept by hand' '[Hash]' 'MD5=0' 'MD2=1'
cp "$E2E_BIN/Set.ini" "$E2E_DIR/Set.ini.before"

e2e_start "$folder"
main=$(e2e_window '^Tallyfern')
for attempt in 1 2 3; do
  e2e_keys "$main" alt+F4
  sleep 0.5
  e2e_running || e2e_fail "the program ended during the run"
  e2e_has_window '^Tallyfern' || e2e_fail "the window closed during the run"
  cmp -s "$E2E_DIR/Set.ini.before" "$E2E_BIN/Set.ini" || e2e_fail "Set.ini changed during the run"
done
e2e_log "three closes during the run were refused"

e2e_keys "$main" F7
dialog=$(e2e_open_with_keys "$main" '^Save Hash$' ctrl+s)
e2e_save_as "$dialog" "$E2E_DATA/disks.hash"
listed=$(wc -l <"$E2E_DATA/disks.hash")
(( listed > 0 && listed < files )) || e2e_fail "the run was not going on: $listed of $files files listed"
e2e_log "the run was stopped after $listed of $files files"

e2e_keys "$main" alt+F4
e2e_wait_exit "closing after the run"
ini=$(tr -d '\r' <"$E2E_BIN/Set.ini")
for line in '; kept by hand' '[Display]' 'MD2=1' 'MD5=0'; do
  grep -qxF "$line" <<<"$ini" || e2e_fail "Set.ini lacks \"$line\" after the close: $ini"
done
e2e_log "the close after the run ended the program and wrote Set.ini"
