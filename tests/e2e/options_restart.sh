#!/bin/bash
# Tools > Options: ticks Lower Hash and Show Full Path, exits with File > Exit
# and starts again. Set.ini carries both options, and the list shows full
# paths and lower-case digests right after OK and after the new start alike.
set -u
. "$(dirname "$0")/session.sh"
e2e_begin "$1"
e2e_need_tools md5sum sha1sum

folder=$E2E_DATA/music
mkdir -p "$folder"
printf 'la la la\n' >"$folder/song.flac"
e2e_write_settings '[Set]' 'ShowFullPath=0' 'LowerHash=0' '[Hash]' 'MD5=1' 'SHA1=1'
row="$folder/song.flac,$(md5sum <"$folder/song.flac" | cut -d' ' -f1),$(sha1sum <"$folder/song.flac" | cut -d' ' -f1)"

# Exports the list of the running program to the CSV file and checks that its
# one row shows the full path and lower-case digests.
check_list() {
  local main=$1 csv=$2 dialog saved
  dialog=$(e2e_open_with_keys "$main" '^Save$' alt+f a)
  e2e_save_as "$dialog" "$csv"
  saved=$(sed -n '2p' "$csv" | cut -d, -f1-3)
  [ "$saved" = "$row" ] || e2e_fail "the list shows \"$saved\", expected \"$row\" ($csv)"
}

e2e_start "$folder"
main=$(e2e_window '^Tallyfern')
options=$(e2e_open_with_keys "$main" '^Option$' alt+t o)
e2e_keys "$options" alt+l alt+s alt+o
e2e_window_gone '^Option$'
check_list "$main" "$E2E_DATA/after-ok.csv"
e2e_keys "$main" alt+f e
e2e_wait_exit "exiting with File > Exit"

# The [Set] section of Set.ini, keys and values only.
set_section() { tr -d '\r' <"$E2E_BIN/Set.ini" | sed -n '/^\[Set\]/,/^\[/p'; }
for key in LowerHash ShowFullPath; do
  set_section | grep -qx "$key=1" || e2e_fail "Set.ini does not hold $key=1: $(set_section)"
done

e2e_start "$folder"
main=$(e2e_window '^Tallyfern')
check_list "$main" "$E2E_DATA/after-restart.csv"
e2e_log "Lower Hash and Show Full Path hold after OK and across a restart"
