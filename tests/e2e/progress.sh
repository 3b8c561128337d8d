#!/bin/bash
# One large file from the command line: while it is read, the status bar shows
# how far it is and how fast beside the run's "Current-> 0", and the figures
# move on from one tick to the next. Read off the screen: the status bar's
# pixels, read by tesseract. Then Stop (F7) ends the run.
set -u
. "$(dirname "$0")/session.sh"
e2e_need_tools tesseract import convert
E2E_SCREEN=1280x800x24
e2e_begin "$1"

# MD2 runs at about 10 MB/s: this file takes half a minute.
size_mb=300
truncate -s "${size_mb}M" "$E2E_DATA/large.img"
size_bytes=$(( size_mb * 1024 * 1024 ))
e2e_write_settings '[Display]' 'Maximized=1' '[Hash]' 'MD5=0' 'MD2=1'
e2e_start "$E2E_DATA/large.img"
main=$(e2e_window '^Tallyfern')

# The status bar is the maximized window's bottom line, read three times as large.
status_text() {
  import -window root -crop 1280x26+0+774 "$E2E_DIR/status.png" &&
    convert "$E2E_DIR/status.png" -colorspace Gray -scale 300% "$E2E_DIR/status-big.png" &&
    tesseract "$E2E_DIR/status-big.png" - --psm 6 2>/dev/null | tr -s ' \n' ' '
}

# Reads the status bar until it shows a percent, the bytes and the speed;
# sets percent, mb (tenths of a megabyte) and text.
read_progress() {
  local pattern='([0-9]+)% ([0-9,]+)\.([0-9]) MB ([0-9,]+\.[0-9]) MB/s'
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    text=$(status_text)
    if [[ $text =~ $pattern ]]; then
      percent=${BASH_REMATCH[1]}
      mb=$(( ${BASH_REMATCH[2]//,/} * 10 + BASH_REMATCH[3] ))
      return 0
    fi
    e2e_running || e2e_fail "the program ended during the run"
    e2e_check_time "reading the progress"
    sleep 0.3
  done
  e2e_fail "no progress in the status bar: \"$text\""
}

sleep 2
read_progress
first_percent=$percent first_mb=$mb
e2e_log "first reading: $text"
[[ $text == *"Current-> 0"* ]] || e2e_fail "the run's count is not shown beside the progress: \"$text\""
(( first_mb > 0 && first_percent < 100 )) || e2e_fail "the file is not shown part read: \"$text\""
# The percent is of the file: the bytes read over its length, to the percent.
expected=$(( first_mb * 100000 * 100 / size_bytes ))
(( first_percent >= expected - 1 && first_percent <= expected + 1 )) ||
  e2e_fail "$first_percent% does not match $first_mb tenths of a MB of ${size_mb} MiB"

sleep 2
read_progress
e2e_log "second reading: $text"
(( mb > first_mb && percent >= first_percent )) ||
  e2e_fail "the progress did not move on: \"$text\" after $first_percent% and $first_mb tenths of a MB"

e2e_keys "$main" F7
e2e_wait_idle "stopping"
text=$(status_text)
[[ $text == *"Complete-> 0"* ]] || e2e_fail "the stopped run does not say it is complete: \"$text\""
[[ $text != *"MB/s"* ]] || e2e_fail "the emptied list still shows progress: \"$text\""
e2e_log "after Stop: $text"
e2e_keys "$main" alt+f e
e2e_wait_exit "exiting"
