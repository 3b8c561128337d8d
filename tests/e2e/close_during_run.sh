#!/bin/bash
# Closes the window (Alt+F4, which the window manager turns into a close
# request) while a run over a folder goes on: the window stays and Set.ini is
# not touched. Once the run is over the same close ends the program and
# writes Set.ini.
set -u
. "$(dirname "$0")/session.sh"
e2e_begin "$1"

# MD2 is slow (about 10 MB/s), so this run takes several seconds.
folder=$E2E_DATA/disks
mkdir -p "$folder"
for n in 1 2 3 4 5 6 7 8; do truncate -s 6M "$folder/disk$n.img"; done
e2e_write_settings '; kept by hand' '[Hash]' 'MD5=0' 'MD2=1'
cp "$E2E_BIN/Set.ini" "$E2E_DIR/Set.ini.before"

e2e_start "$folder"
main=$(e2e_window '^Tallyfern')
e2e_keys "$main" alt+F4
sleep 1
e2e_running || e2e_fail "the program closed during the run"
cmp -s "$E2E_DIR/Set.ini.before" "$E2E_BIN/Set.ini" || e2e_fail "Set.ini changed during the run"
e2e_log "the close during the run was refused"

# The run goes on: the program ends only at a close after it.
while e2e_running; do
  e2e_xdotool windowactivate --sync "$main" key alt+F4 >/dev/null 2>&1
  sleep 0.5
  e2e_check_time "closing after the run"
done
e2e_wait_exit "closing after the run"
ini=$(tr -d '\r' <"$E2E_BIN/Set.ini")
for line in '; kept by hand' '[Display]' 'MD2=1' 'MD5=0'; do
  grep -qxF "$line" <<<"$ini" || e2e_fail "Set.ini lacks \"$line\" after the close: $ini"
done
e2e_log "the close after the run ended the program and wrote Set.ini"
