#!/bin/bash
# Every command of the main window by real input, one row each: menu items
# through their keys and the real menus, the toolbar's buttons, the context
# menu, header clicks, a double click, a hover over a narrow cell and files
# dragged from another program. Each row checks its effect from outside: files
# saved and read back, the clipboard, the windows and their stacking as the
# window manager keeps them, Set.ini. Always On Top is on throughout, and the
# list's font is a proportional family that is not installed (Tahoma).
set -u
. "$(dirname "$0")/session.sh"
e2e_begin "$1"
drag_source=$2
screen="python3 $(dirname "$0")/screen.py"
e2e_need_tools md5sum sha512sum rhash python3 import comm

set_dir=$E2E_DATA/set
long_name="Projects/2024 Annual Report/drafts/summary-final-version.docx"
mkdir -p "$set_dir/${long_name%/*}" "$E2E_DATA/more"
head -c 3000 /dev/zero >"$set_dir/a.txt"
printf 'alpha\n' >"$set_dir/b.txt"
head -c 20 /dev/zero >"$set_dir/c.txt"
printf 'draft' >"$set_dir/$long_name"
printf 'counted' >"$E2E_DATA/more/counted.txt"
printf 'dropped' >"$E2E_DATA/more/dropped.txt"
# Long enough to read that a run is still going on when the next keys come.
mkdir -p "$E2E_DATA/large"
truncate -s 8G "$E2E_DATA/large/disk.img"
e2e_write_settings '[Set]' 'AlwaysOnTop=1' 'ShowFullPath=0' '[Hash]' 'MD5=1' \
  '[Font]' 'FontName=Tahoma' 'FontSize=9' 'FontBold=0' 'FontItalic=0' 'FontCharset=0'
font_section() { tr -d '\r' <"$E2E_BIN/Set.ini" | sed -n '/^\[Font\]/,/^\[/p' | grep '='; }
font_before=$(font_section)

# Links and folders open through xdg-open; this one only notes what it was asked.
mkdir -p "$E2E_DIR/fakebin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\n' "$E2E_DIR/opened" >"$E2E_DIR/fakebin/xdg-open"
chmod +x "$E2E_DIR/fakebin/xdg-open"
PATH=$E2E_DIR/fakebin:$PATH e2e_start "$set_dir"
main=$(e2e_window '^Tallyfern')
e2e_wait_idle "the first run"
e2e_geometry "$main"

# Where things are inside the main window, in its pixels: the menu titles, the
# toolbar's strip, the header and the rows of the list.
declare -A menu_x=([File]=19 [Edit]=63 [View]=111 [Tools]=162 [Hash]=214 [Help]=265)
toolbar_top=25 toolbar_height=24 header_y=67 first_row_y=86 row_height=18
file_header_x=20 size_header_x=520
row_y() { echo $(( first_row_y + ($1 - 1) * row_height )); }
mapfile -t button_x < <($screen buttons "$E2E_X" $(( E2E_Y + toolbar_top )) "$E2E_W" "$toolbar_height")
(( ${#button_x[@]} == 14 )) || e2e_fail "the toolbar shows ${#button_x[@]} buttons, not 14"
# Toolbar index (from 1, separators at 6, 9 and 16) to the button's place from 1.
button_place=(0 1 2 3 4 5 0 6 7 0 8 9 10 11 12 13 0 14)

# --- Inputs ------------------------------------------------------------------

key() { e2e_keys "$main" "$@"; }
activate() { e2e_xdotool windowactivate --sync "$main" >/dev/null 2>&1 || e2e_fail "cannot activate the main window"; }
# Opens a menu of the menu bar with a click on its title, then picks its nth
# item with the arrow keys (separators are skipped) or presses the keys given.
menu() {
  local title=$1
  shift
  e2e_click "$main" "${menu_x[$title]}" 8
  sleep 0.3
  if [[ $1 =~ ^[0-9]+$ ]]; then
    e2e_xdotool key --delay 60 $(printf 'Down %.0s' $(seq "$1")) Return
  else
    e2e_xdotool key --delay 60 "$@"
  fi
}
button() {
  activate
  e2e_xdotool mousemove "${button_x[${button_place[$1]} - 1]}" $(( E2E_Y + toolbar_top + toolbar_height / 2 )) click 1
}
click_row() { e2e_click "$main" 60 "$(row_y "$1")"; }
# Waits out the double-click time after a click on the same row.
ctrl_click_row() {
  activate
  sleep 0.6
  e2e_xdotool mousemove --window "$main" 60 "$(row_y "$1")" keydown ctrl click 1 keyup ctrl
}
popup() {
  local row=$1
  shift
  activate
  e2e_xdotool mousemove --window "$main" 60 "$(row_y "$row")" click 3
  sleep 0.3
  e2e_xdotool key --delay 60 "$@"
}
header() { e2e_click "$main" "$1" "$header_y"; }
double_click() {
  activate
  e2e_xdotool mousemove --window "$main" 60 "$(row_y "$1")" click --repeat 2 --delay 80 1
}
hover() {
  e2e_xdotool mousemove --window "$main" 400 8
  sleep 0.2
  e2e_xdotool mousemove --window "$main" "$1" "$(row_y "$2")"
  sleep 0.5
}
# Drags the files from another program's window and drops them on the list.
drag() {
  local source step
  "$drag_source" "$@" >>"$E2E_DIR/program.log" 2>&1 &
  e2e_track $!
  until source=$(e2e_xdotool search --onlyvisible --name '^Drag source$' 2>/dev/null | head -n 1) && [ -n "$source" ]; do
    e2e_check_time "starting the drag source"
    sleep 0.1
  done
  e2e_xdotool windowmove --sync "$source" 1100 20
  e2e_xdotool windowactivate --sync "$source" >/dev/null 2>&1
  e2e_xdotool mousemove --window "$source" 40 40 mousedown 1
  for step in 1 2 3 4 5 6; do
    e2e_xdotool mousemove $(( 1140 - step * 120 )) $(( 60 + step * 40 ))
    sleep 0.15
  done
  e2e_xdotool mousemove --window "$main" 300 300
  sleep 0.3
  e2e_xdotool mousemove --window "$main" 310 310
  sleep 0.3
  e2e_xdotool mouseup 1
  e2e_xdotool windowclose "$source" 2>/dev/null
}
# Types a path into the file dialog that is open and presses Enter.
answer_dialog() {
  local dialog=$1 path=$2
  e2e_keys "$dialog" ctrl+a BackSpace
  e2e_type "$dialog" "$path"
  e2e_keys "$dialog" Return
  e2e_window_id_gone "$dialog"
  e2e_wait_idle "reading $path"
}
windows_before() { before=$(e2e_windows); }

# --- Effects -----------------------------------------------------------------

# File > Save's dialog; a list without rows has no Save, and the row fails.
open_save_dialog() {
  local id
  for _ in 1 2 3; do
    windows_before
    key alt+f a
    for _ in $(seq 20); do
      id=$(comm -13 <(echo "$before") <(e2e_windows) | head -n 1)
      [ -n "$id" ] && { echo "$id"; return 0; }
      sleep 0.1
    done
    e2e_xdotool key Escape
  done
  e2e_fail "File > Save opened no dialog"
}
# The list read back through File > Save: the CSV export without line ends.
list_csv() {
  local dialog file
  file=$(mktemp -u "$E2E_DIR/list-XXXXXX.csv")
  e2e_wait_idle "saving the list"
  dialog=$(open_save_dialog)
  e2e_save_as "$dialog" "$file"
  e2e_window_id_gone "$dialog"
  tr -d '\r' <"$file"
}
# The file names of the rows, in list order.
names() { list_csv | sed 1d | cut -d, -f1 | sed 's#.*/##' | paste -sd' '; }
expect_names() {
  local got
  got=$(names)
  [ "$got" = "$*" ] || e2e_fail "the list reads \"$got\", expected \"$*\""
}
# An empty list: Save, which needs a row, opens no dialog.
expect_empty() {
  windows_before
  key alt+f a
  expect_nothing "File > Save on an empty list"
  key Escape
}
expect_clipboard() {
  local got
  for _ in $(seq 30); do
    got=$(e2e_clipboard 2>/dev/null | tr -d '\r')
    [ "$got" = "$1" ] && return 0
    sleep 0.1
  done
  e2e_fail "the clipboard holds \"$got\", expected \"$1\""
}
paths() { local f; for f in "$@"; do echo "$set_dir/$f"; done; }
# A window opens whose title matches; the keys given close it again.
expect_window() {
  local title=$1 id
  shift
  id=$(e2e_new_window "$before")
  [[ $(xdotool getwindowname "$id") =~ $title ]] || e2e_fail "\"$(xdotool getwindowname "$id")\" opened, expected $title"
  opened=$id
  [ $# -eq 0 ] || close_window "$@"
}
# Closes the window opened last with the keys given.
close_window() {
  e2e_keys "$opened" "$@"
  e2e_window_id_gone "$opened"
}
# A tool window opens: the main window stays the same window in the topmost
# band, and the tool window is transient for it and stacked above it.
expect_tool_window() {
  local title=$1 now
  shift
  expect_window "$title"
  now=$(e2e_window '^Tallyfern')
  [ "$now" = "$main" ] || e2e_fail "the main window was made anew ($main became $now)"
  timeout 10 xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || e2e_fail "the main window left the topmost band"
  timeout 10 xprop -id "$opened" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$main")\$" ||
    e2e_fail "$title is not transient for the main window"
  e2e_stacked_above "$opened" "$main" || e2e_fail "$title is stacked below the main window"
  [ $# -eq 0 ] || close_window "$@"
}
expect_opened() {
  for _ in $(seq 30); do
    grep -qF "$1" "$E2E_DIR/opened" 2>/dev/null && return 0
    sleep 0.1
  done
  e2e_fail "nothing opened $1"
}
# The list tooltip below the row shows its whole text: one line that ends a
# few pixels before the box's right edge, and nothing cut off below.
expect_whole_tip() {
  local row tip gap_right gap_bottom lines
  for row in "$@"; do
    hover 60 "$row"
    tip=$($screen tip "$E2E_X" $(( E2E_Y + $(row_y "$row") + 9 )) "$E2E_W" 60)
    [ -n "$tip" ] || e2e_fail "no tooltip below row $row"
    read -r _ _ _ _ gap_right gap_bottom lines <<<"$tip"
    (( lines == 1 && gap_right >= 1 && gap_right <= 8 && gap_bottom >= 1 )) ||
      e2e_fail "the tooltip of row $row cuts its text (left top width height right-gap bottom-gap lines: $tip)"
  done
}
expect_no_tip() {
  local tip
  hover 60 "$1"
  tip=$($screen tip "$E2E_X" $(( E2E_Y + $(row_y "$1") + 9 )) "$E2E_W" 60)
  [ -z "$tip" ] || e2e_fail "a tooltip shows below row $1: $tip"
}
expect_nothing() {
  e2e_no_new_window "$before" "$1"
  e2e_running || e2e_fail "the program ended after $1"
}

upper() { tr '[:lower:]' '[:upper:]'; }
md5_of() { md5sum <"$1" | cut -d' ' -f1 | upper; }
crc_of() { rhash -p '%{crc32}\n' "$1" | upper; }

# --- Checks that take more than one line -------------------------------------

save_hash() {
  local f
  expect_window '^Save Hash$'
  e2e_save_as "$opened" "$E2E_DATA/set.hash"
  e2e_window_id_gone "$opened"
  for f in c.txt a.txt "$long_name" b.txt; do
    printf 'MD5->%s  %s\n' "$(md5_of "$set_dir/$f")" "$set_dir/$f"
  done >"$E2E_DIR/expected"
  tr -d '\r' <"$E2E_DATA/set.hash" | diff -u "$E2E_DIR/expected" - || e2e_fail "Save Hash differs from md5sum"
}
open_hash() {
  expect_window "$1"
  answer_dialog "$opened" "$E2E_DATA/set.hash"
}
check_hash() {
  open_hash '^Check Hash$'
  expect_window '.' Return
  expect_names c.txt a.txt summary-final-version.docx b.txt
}
count_dir() {
  expect_window '.'
  answer_dialog "$opened" "$set_dir"
  [ "$(names | tr ' ' '\n' | sort | paste -sd' ')" = "a.txt b.txt c.txt summary-final-version.docx" ] ||
    e2e_fail "Count Dir did not list the four files"
}
restart() {
  local got
  got=$(list_csv | grep '/b\.txt,\|^b\.txt,' | cut -d, -f2)
  [ "$got" = "$(md5_of "$set_dir/b.txt")" ] || e2e_fail "Restart left b.txt at $got"
}
copy_rows() {
  local text
  text=$(e2e_clipboard | tr -d '\r')
  [ "$(wc -l <<<"$text")" -eq 4 ] || e2e_fail "Copy gave $(wc -l <<<"$text") lines for four rows"
  [ "$(head -n 1 <<<"$text" | cut -c1-72)" = "$(printf '%-40s%s' summary-final-version.docx "$(md5_of "$set_dir/$long_name")")" ] ||
    e2e_fail "Copy's first line is \"$(head -n 1 <<<"$text")\""
}
copy_hash() {
  expect_clipboard "$(for f in "$long_name" c.txt b.txt a.txt; do crc_of "$set_dir/$f"; done)"
  menu Edit h a
  local line
  line=$(e2e_clipboard | tr -d '\r' | head -n 1)
  # Every kind in the table's order: the eight first (CRC32 last of them), then the later ones (XXH3-128 last).
  local xxh
  xxh=$(xxh128sum "$set_dir/$long_name" | cut -d' ' -f1)
  [ "${line%%  *}" = "$(md5_of "$set_dir/$long_name")" ] &&
    [ "$(awk -F'  ' '{ print $8 }' <<<"$line")" = "$(crc_of "$set_dir/$long_name")" ] &&
    [ "${line##*  }" = "${xxh^^}" ] &&
    [ "$(awk -F'  ' '{ print NF }' <<<"$line")" -eq 15 ] || e2e_fail "Copy Hash > All gave \"$line\""
}
find_row() {
  expect_window '^Find$'
  e2e_type "$opened" b.txt
  e2e_keys "$opened" Return
  e2e_window_gone '^Find$'
  menu Edit p
  expect_clipboard "$set_dir/b.txt"
}
full_path() {
  [ "$(list_csv | sed -n 2p | cut -d, -f1)" = "$set_dir/c.txt" ] || e2e_fail "Show FullPath does not show full paths"
}
# The calculator's SHA512 box shows the digest's start: a click inside the box
# and Shift+Home select a few of its first digits (scrolled to its end, the
# click would fall near the 128 digits' end), and Shift+End then the whole.
calc() {
  expect_tool_window '^Hash Calculator$'
  local digest head
  digest=$(printf '' | sha512sum | cut -d' ' -f1 | upper)
  e2e_click "$opened" 200 141
  e2e_xdotool key --clearmodifiers shift+Home ctrl+c
  for _ in $(seq 30); do
    head=$(e2e_clipboard 2>/dev/null)
    [ -n "$head" ] && [ "${digest#"$head"}" != "$digest" ] && break
    sleep 0.1
  done
  [ "${digest#"$head"}" != "$digest" ] || e2e_fail "Shift+Home in the SHA512 box copied \"$head\""
  (( ${#head} < 40 )) || e2e_fail "the SHA512 box showed its end: a click in it lay ${#head} digits in"
  e2e_xdotool key --clearmodifiers Home shift+End ctrl+c
  expect_clipboard "$digest"
  close_window alt+o
}
# Each kind of the Hash menu, in its place there, gets its column or loses it.
columns() { list_csv | head -n 1 | tr ',' '\n'; }
hash_menu() {
  local place=1 kind
  for kind in MD5 MD4 MD2 SHA1 SHA256 SHA384 SHA512 CRC32; do
    menu Hash "$place"
    e2e_wait_idle "choosing $kind"
    if [ "$kind" = MD5 ]; then
      ! columns | grep -qx MD5 || e2e_fail "MD5 stayed chosen"
      menu Hash 1
    else
      columns | grep -qx "$kind" || e2e_fail "no $kind column"
      menu Hash "$place"
    fi
    e2e_wait_idle "putting $kind back"
    place=$(( place + 1 ))
  done
  [ "$(columns | head -n 3 | paste -sd,)" = "File,MD5,Size" ] || e2e_fail "the columns did not come back to MD5 alone"
}
# Toolbar buttons by index, each with what it must do.
toolbar() {
  local row index check
  while IFS='|' read -r index check; do
    windows_before
    button "$index"
    eval "$check"
  done <<'BUTTONS'
1|expect_window '^Open Hash$' Escape
2|expect_window '^Save Hash$' Escape
3|expect_window '.' Escape
4|expect_window '.' Escape
5|expect_nothing "Stop without a run"
7|expect_tool_window '^Find$' Escape
10|[ "$(list_csv | sed -n 2p | cut -d, -f1)" = dropped.txt ] || e2e_fail "button 10 did not turn Show FullPath off"
11|expect_nothing "Auto Column Width"
12|expect_window 'Font' Escape
13|expect_tool_window '^Hash Calculator$' alt+o
14|expect_tool_window '^Compare Hash$' alt+o
15|expect_window '^Option$' Escape
17|expect_window '^About$' Return
8|expect_empty
BUTTONS
}
# The Set.ini of a program that ended saves the font as it was.
# While a folder is walked, the commands of the disabled menus do nothing,
# also by their keys; Stop ends the run, and a file cut short gets no row.
during_run() {
  expect_window '.'
  e2e_keys "$opened" ctrl+a BackSpace
  e2e_type "$opened" "$E2E_DATA/large"
  e2e_keys "$opened" Return
  e2e_window_id_gone "$opened"
  sleep 0.5
  windows_before
  key ctrl+s ctrl+f F11 F12 ctrl+k F6
  expect_nothing "a command during a run"
  key F7
  e2e_wait_idle "stopping the run"
  expect_empty
}
exit_check() {
  while e2e_running; do
    e2e_check_time "waiting for the program to end"
    sleep 0.1
  done
  [ "$(font_section)" = "$font_before" ] || e2e_fail "the font changed: $(font_section | paste -sd' ')"
}

# --- The table -----------------------------------------------------------------
# group | command | input | check. The rows run in order, each from the state
# the one before left; each runs in a subshell, so that a failing row is
# reported and the rest still run.
failed=()
while IFS='|' read -r group command input check; do
  [ -n "$group" ] || continue
  e2e_check_time "$group: $command"
  if (eval "$input" && eval "$check"); then
    e2e_log "ok    $group: $command"
  else
    e2e_log "FAIL  $group: $command"
    failed+=("$group: $command")
    # What the row left open would stand in the next rows' way.
    for window in $(e2e_windows); do
      [ "$window" = "$main" ] || (e2e_keys "$window" Escape)
    done
  fi
  e2e_running && main=$(e2e_window '^Tallyfern')
done <<'ROWS'
Header|a first click sorts descending|header $file_header_x|expect_names summary-final-version.docx c.txt b.txt a.txt
Header|a click on another column sorts it ascending|header $size_header_x|expect_names c.txt a.txt summary-final-version.docx b.txt
File|Save Hash (Ctrl+S)|windows_before; key ctrl+s|save_hash
File|Open Hash (Ctrl+O)|menu Edit e; expect_empty; windows_before; key ctrl+o|open_hash '^Open Hash$'; expect_names c.txt a.txt summary-final-version.docx b.txt
File|Check Hash (Ctrl+K)|menu Edit e; windows_before; key ctrl+k|check_hash
File|Count File (F1)|windows_before; key F1|expect_window '.'; answer_dialog "$opened" "$E2E_DATA/more/counted.txt"; expect_names c.txt a.txt summary-final-version.docx b.txt counted.txt
File|Count Dir (F2)|menu Edit e; windows_before; key F2|count_dir
File|Stop (F7) without a run|windows_before; key F7|expect_nothing F7
File|Restart (F8)|header $file_header_x; printf 'beta\n' >"$set_dir/b.txt"; key F8; e2e_wait_idle F8|restart
Edit|Copy (Ctrl+C), rows selected|click_row 1; key ctrl+a ctrl+c|copy_rows
Edit|Select All (Ctrl+A) and Copy Path|click_row 2; key ctrl+a; menu Edit p|expect_clipboard "$(paths "$long_name" c.txt b.txt a.txt)"
Edit|Copy Hash > CRC32 and > All|menu Edit h c|copy_hash
Edit|Ctrl+C and Copy Path while no row is selected do nothing|e2e_set_clipboard kept; click_row 1; ctrl_click_row 1; key ctrl+c; menu Edit p Escape; sleep 0.5|expect_clipboard kept
Edit|Select Invert (Ctrl+B)|key ctrl+b; menu Edit p|expect_clipboard "$(paths "$long_name" c.txt b.txt a.txt)"
Edit|Find (Ctrl+F)|windows_before; key ctrl+f|find_row
Edit|Find Next (F3) at the end|windows_before; key F3|expect_window '^Prompt$' Return
Edit|Del (Delete)|click_row 3; key Delete|expect_names summary-final-version.docx c.txt a.txt
Edit|Del All|menu Edit e|expect_empty
Edit|an empty list: Save Hash, Restart, Find and buttons 2 and 7 do nothing|windows_before; key ctrl+s F8 ctrl+f; button 2; button 7|expect_nothing "a disabled command"
View|Show FullPath|key ctrl+o; answer_dialog "$(e2e_window '^Open Hash$')" "$E2E_DATA/set.hash"; menu View s|full_path
View|hover over narrow cells|:|expect_whole_tip 1 2 3 4
View|Auto Column Width (F6)|key F6|expect_no_tip 3
View|Font, OK without a change|windows_before; menu View f|expect_window 'Font' Return
Tools|Hash Calculator (F11)|windows_before; key F11|calc
Tools|Compare Hash (F12)|windows_before; key F12|expect_tool_window '^Compare Hash$' alt+o
Tools|Find (Ctrl+F)|windows_before; key ctrl+f|expect_tool_window '^Find$' Escape
Tools|Options|windows_before; menu Tools o|expect_window '^Option$' Escape
Hash|each kind|:|hash_menu
Help|About|windows_before; menu Help 2|expect_window '^About$' Return
Help|Update|menu Help 1|expect_opened 'keyword=Tallyfern'
Popup|Copy Path|click_row 1; popup 1 p|expect_clipboard "$set_dir/c.txt"
Popup|Locating File|popup 1 l|expect_opened "$set_dir"
Popup|Compare Hash|windows_before; popup 1 Down Down Down Down Return|expect_tool_window '^Compare Hash$' alt+o
List|a double click compares|windows_before; double_click 2|expect_tool_window '^Compare Hash$' alt+o
Popup|Del All|popup 1 e|expect_empty
Drop|files dragged from another program|drag "$E2E_DATA/more/dropped.txt" "$set_dir/a.txt"; e2e_wait_idle "the drop"|expect_names dropped.txt a.txt
Toolbar|every button|:|toolbar
Run|during a run other commands do nothing and Stop (F7) ends it|windows_before; key F2|during_run
File|Exit|menu File e|exit_check
ROWS
e2e_running || wait "$E2E_PROGRAM" || failed+=("the program ended with status $?")
(( ${#failed[@]} == 0 )) || e2e_fail "${#failed[@]} rows failed: $(printf '%s; ' "${failed[@]}")"
e2e_log "every command did what it says"
