#!/bin/bash
# Stop (F7, and a click on the toolbar's Stop button) during a folder walk,
# during Restart and inside a single large file: the run ends within a moment
# of the key or click, and what it had not finished gets no row. Then SIGTERM
# inside a large file: the program saves Set.ini and ends within a second.
# MD2 runs at about 10 MB/s, so each run here would take ten seconds or more.
set -u
. "$(dirname "$0")/session.sh"
e2e_begin "$1"

files=60
folder=$E2E_DATA/disks
mkdir -p "$folder"
for (( n = 1; n <= files; n++ )); do truncate -s 4M "$folder/disk$n.img"; done
truncate -s 1G "$E2E_DATA/large.img"
placeholder=$(printf '0%.0s' {1..32})
for (( n = 1; n <= files; n++ )); do
  printf 'MD2->%s  %s\r\n' "$placeholder" "$folder/disk$n.img"
done >"$E2E_DATA/disks.hash"

# The toolbar's fifth button, Stop, in the main window's coordinates.
stop_x=149 stop_y=37
# Stopped runs must stop computing within this many milliseconds of the key
# or click (measured to a tenth of a second).
stop_limit_ms=600

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

start_program() {
  e2e_write_settings '[Hash]' 'MD5=0' 'MD2=1'
  e2e_start "$@"
  main=$(e2e_window '^Tallyfern')
  e2e_xdotool windowactivate --sync "$main" >/dev/null 2>&1 || e2e_fail "cannot activate the window"
}

# Stops the run with the key (F7) or the click, sends nothing more, and
# fails unless the program stops computing within the limit: a key or click
# that the window sets aside waits for the next X event, which never comes here.
stop_run() {
  local how=$1 what=$2 started before after took
  e2e_running || e2e_fail "the program ended during the run"
  started=$(now_ms)
  case $how in
    key) e2e_xdotool key F7 ;;
    click) e2e_xdotool mousemove --window "$main" "$stop_x" "$stop_y" click 1 ;;
  esac
  before=$(e2e_cpu_ticks)
  while :; do
    sleep 0.1
    after=$(e2e_cpu_ticks)
    # MD2 on the workers takes ten ticks or more in a tenth of a second.
    (( after - before <= 2 )) && break
    before=$after
    (( $(now_ms) - started < 10000 )) || e2e_fail "$what: still computing 10 s after Stop ($how)"
  done
  took=$(( $(now_ms) - started - 100 ))
  (( took <= stop_limit_ms )) || e2e_fail "$what: still computing ${took} ms after Stop ($how)"
  e2e_log "$what, Stop by $how: idle within ${took} ms"
}

# Saves the list through Save Hash, which opens only once the run has ended.
save_list() {
  local dialog
  dialog=$(e2e_open_with_keys "$main" '^Save Hash$' ctrl+s)
  e2e_save_as "$dialog" "$1"
}

close_program() {
  e2e_keys "$main" alt+F4
  e2e_wait_exit "closing"
}

for how in key click; do
  start_program "$folder"
  sleep 3
  stop_run "$how" "walk"
  save_list "$E2E_DATA/walk-$how.hash"
  listed=$(wc -l <"$E2E_DATA/walk-$how.hash")
  (( listed > 0 && listed < files )) || e2e_fail "walk ($how): $listed of $files files listed"
  # The files are alike: every listed one has the same digest, none "*".
  digests=$(cut -d' ' -f1 "$E2E_DATA/walk-$how.hash" | sort -u)
  [[ $digests =~ ^MD2-\>[0-9A-F]{32}$ ]] ||
    e2e_fail "walk ($how): the listed digests differ: $(sort -u "$E2E_DATA/walk-$how.hash")"
  e2e_log "walk, Stop by $how: $listed of $files files listed"
  close_program
done

start_program /HASH "$E2E_DATA/disks.hash"
for how in key click; do
  e2e_wait_idle "reading the hash file"
  e2e_keys "$main" F8
  sleep 3
  stop_run "$how" "Restart"
  save_list "$E2E_DATA/restart-$how.hash"
  [ "$(wc -l <"$E2E_DATA/restart-$how.hash")" -eq "$files" ] || e2e_fail "Restart ($how) lost rows"
  done_rows=$(grep -vc "MD2->$placeholder  " "$E2E_DATA/restart-$how.hash")
  (( done_rows > 0 && done_rows < files )) || e2e_fail "Restart ($how): $done_rows of $files rows recomputed"
  e2e_log "Restart, Stop by $how: $done_rows of $files rows recomputed"
done
close_program

# One large file: a stopped file gets no row.
for how in key click; do
  start_program "$E2E_DATA/large.img"
  sleep 1.5
  stop_run "$how" "large file"
  e2e_xdotool key ctrl+s
  sleep 0.5
  e2e_has_window '^Save Hash$' && e2e_fail "large file ($how): a row was listed"
  close_program
done

start_program "$E2E_DATA/large.img"
sleep 1.5
e2e_running || e2e_fail "the program ended during the run"
started=$(now_ms)
kill -TERM "$E2E_PROGRAM"
while e2e_running; do
  (( $(now_ms) - started < 20000 )) || e2e_fail "the program lived 20 s after SIGTERM"
  sleep 0.02
done
took=$(( $(now_ms) - started ))
wait "$E2E_PROGRAM"
(( took <= 1000 )) || e2e_fail "the program lived ${took} ms after SIGTERM"
grep -q '^\[Display\]' "$E2E_BIN/Set.ini" || e2e_fail "Set.ini was not saved: $(cat "$E2E_BIN/Set.ini")"
e2e_log "SIGTERM inside a large file: ended ${took} ms later with Set.ini saved"
