#!/bin/bash
# Takes the pictures in docs/ from real runs of the built program, driven the
# way the end-to-end tests drive it: a private X server with a window manager,
# key presses and clicks from xdotool, screenshots with ImageMagick's import.
#
#   docs/screenshots.sh [path/to/tallyfern]    (default: build/tallyfern)
set -u
docs=$(cd "$(dirname "$0")" && pwd)
. "$docs/../tests/e2e/session.sh"
command -v import >/dev/null || e2e_fail "import is missing; scripts/setup.sh installs imagemagick"
E2E_SCREEN=1000x640x24
E2E_TIME_LIMIT=300
e2e_begin "${1:-$docs/../build/tallyfern}"

folder=$E2E_DATA/Pictures
mkdir -p "$folder"
head -c 91000 /dev/urandom >"$folder/mountain.jpg"
head -c 48213 /dev/urandom >"$folder/beach.jpg"
printf 'Pack the camera.\n' >"$folder/notes.txt"
: >"$folder/empty.log"
truncate -s 2500000 "$folder/debian-netinst.iso"
ln -s "$folder/gone.jpg" "$folder/broken-link"
mkfifo "$folder/pipe"

shot() {
  sleep 0.5
  import -window root "$docs/$1.png"
  echo "docs/$1.png"
}

# Waits for the run to end: Save Hash opens only then.
wait_for_run() {
  local dialog
  dialog=$(e2e_open_with_keys "$1" '^Save Hash$' ctrl+s)
  e2e_keys "$dialog" Escape
  e2e_window_gone '^Save Hash$'
}

# The list's rows, in pixels inside the maximized main window.
row_y() { echo $(( 70 + 18 * $1 )); }

settings=('[Display]' 'Maximized=1' '[Hash]')

# The default look: MD5 alone.
e2e_write_settings "${settings[@]}" 'MD5=1'
e2e_start "$folder"
main=$(e2e_window '^Tallyfern')
wait_for_run "$main"
shot main-window

e2e_xdotool mousemove --window "$main" 60 "$(row_y 2)" click 1 sleep 0.3 click 3
e2e_window '' >/dev/null
shot context-menu
e2e_xdotool key Escape

find=$(e2e_open_with_keys "$main" '^Find$' ctrl+f)
e2e_type "$find" netinst
shot find
e2e_keys "$find" Escape
e2e_window_gone '^Find$'

options=$(e2e_open_with_keys "$main" '^Option$' alt+t o)
shot options
e2e_keys "$options" Escape
e2e_window_gone '^Option$'

calc=$(e2e_open_with_keys "$main" '^Hash Calculator$' F11)
e2e_type "$calc" abc
shot hash-calculator
e2e_keys "$calc" alt+o
e2e_window_gone '^Hash Calculator$'

e2e_click "$main" 60 "$(row_y 1)"
compare=$(e2e_open_with_keys "$main" '^Compare Hash$' F12)
e2e_click "$compare" 200 229
e2e_type "$compare" "$(md5sum <"$folder/mountain.jpg" | cut -d' ' -f1)"
shot compare-hash
e2e_keys "$compare" alt+o
e2e_window_gone '^Compare Hash$'

about=$(e2e_open_with_keys "$main" '^About$' alt+h a)
shot about
e2e_keys "$about" Return
e2e_window_gone '^About$'
e2e_keys "$main" alt+f e
e2e_wait_exit "exiting"

# Several digests at once.
e2e_write_settings "${settings[@]}" 'MD5=1' 'SHA1=1' 'SHA256=1' 'CRC32=1'
e2e_start "$folder"
main=$(e2e_window '^Tallyfern')
wait_for_run "$main"
shot main-window-digests
e2e_keys "$main" alt+f e
e2e_wait_exit "exiting"

# A release checked in one step against its SHA256SUMS: one file changed
# since, one gone, one signature of a kind Tallyfern does not compute.
release=$E2E_DATA/release
mkdir -p "$release"
head -c 2500000 /dev/urandom >"$release/distro-12.4-amd64.iso"
head -c 700000 /dev/urandom >"$release/distro-12.4-arm64.iso"
printf 'Release notes\n' >"$release/RELEASE-NOTES.txt"
printf 'Readme\n' >"$release/README.txt"
(cd "$release" && sha256sum ./*.iso ./*.txt | sed 's| \./| |' &&
  rhash --bsd --sha3-224 distro-12.4-amd64.iso) >"$release/SHA256SUMS"
printf 'edited' >>"$release/RELEASE-NOTES.txt"
rm "$release/distro-12.4-arm64.iso"
e2e_write_settings "${settings[@]}" 'MD5=0' 'SHA256=0'
e2e_start /CHECK "$release/SHA256SUMS"
main=$(e2e_window '^Tallyfern ')
box=$(e2e_window '^Tallyfern$')
shot check
e2e_keys "$box" Return
e2e_window_gone '^Tallyfern$'
e2e_keys "$main" alt+f e
e2e_wait_exit "exiting"

# A large file in work: the status bar shows how far and how fast. MD2 reads
# about 10 MB/s, so the file is still in work some seconds in.
truncate -s 200M "$E2E_DATA/debian-dvd.iso"
e2e_write_settings "${settings[@]}" 'MD5=0' 'MD2=1'
e2e_start "$E2E_DATA/debian-dvd.iso"
main=$(e2e_window '^Tallyfern')
sleep 8
shot main-window-progress
e2e_keys "$main" F7
e2e_wait_idle "stopping"
e2e_keys "$main" alt+f e
e2e_wait_exit "exiting"

# Count File's dialog where the system's language is English, and where it is
# Chinese: its title and filters are the program's own texts.
dialog_shot() {
  local language=$1 title=$2 name=$3 dialog
  e2e_start_in "$language"
  main=$(e2e_window '^Tallyfern')
  dialog=$(e2e_open_with_keys "$main" "$title" F1)
  shot "$name"
  e2e_keys "$dialog" Escape
  e2e_window_gone "$title"
  e2e_keys "$main" alt+f e
  e2e_wait_exit "exiting"
}
e2e_write_settings "${settings[@]}" 'MD5=1'
dialog_shot en_US.UTF-8 '^Choose One or More Files$' dialog-english
# xdotool matches the old WM_NAME, which garbles Chinese: any title but the main window's.
dialog_shot zh_CN.UTF-8 '^[^T]' dialog-chinese

# The list sorted by a click on the Size header.
e2e_write_settings "${settings[@]}" 'MD5=1'
e2e_start "$folder"
main=$(e2e_window '^Tallyfern')
wait_for_run "$main"
e2e_click "$main" 480 62
shot sorted-list

# The tooltip of a cell too narrow for its text: the full path in the File column.
e2e_keys "$main" alt+v s
e2e_xdotool mousemove --window "$main" 120 "$(row_y 3)"
sleep 1.5
shot tooltip
e2e_keys "$main" alt+v s
e2e_keys "$main" alt+f e
e2e_wait_exit "exiting"

# Always On Top with the calculator open beside the list.
e2e_write_settings '[Set]' 'AlwaysOnTop=1' '[Display]' 'Maximized=0' 'Width=11000' 'Height=6000' \
  'Left=300' 'Top=300' '[Hash]' 'MD5=1'
e2e_start "$folder"
main=$(e2e_window '^Tallyfern')
wait_for_run "$main"
calc=$(e2e_open_with_keys "$main" '^Hash Calculator$' F11)
e2e_type "$calc" Tallyfern
shot always-on-top
