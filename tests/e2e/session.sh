# A private desktop for driving Tallyfern with real key presses and clicks.
# Sourced by the end-to-end tests and by docs/screenshots.sh; bash only.
#
# e2e_begin PROGRAM starts a private X server with a window manager, makes a
# private HOME with its XDG folders and copies PROGRAM into $E2E_BIN, where it
# keeps its own Set.ini. Every process started here is ended by the EXIT trap,
# and every wait is bounded by E2E_TIME_LIMIT seconds from e2e_begin. With
# E2E_KEEP set, the private folder (program log, Set.ini, saved files) stays
# for a look after a failure.

E2E_TIME_LIMIT=${E2E_TIME_LIMIT:-120}
E2E_PIDS=()

e2e_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

e2e_log() { echo "[$(( SECONDS - E2E_STARTED ))s] $*"; }

e2e_need_tools() {
  local tool
  for tool in Xvfb openbox xdotool xprop xclip timeout "$@"; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is missing; ./test.sh installs it"
  done
}

e2e_time_left() { echo $(( E2E_STARTED + E2E_TIME_LIMIT - SECONDS )); }

e2e_check_time() {
  (( $(e2e_time_left) > 0 )) || e2e_fail "out of time (${E2E_TIME_LIMIT}s) while $*"
}

# Ends the processes this session started, newest first, and removes its folder.
e2e_end() {
  local status=$? i pid
  # Processes started in subshells, which cannot add to E2E_PIDS.
  [ -s "$E2E_DIR/pids" ] && mapfile -t -O "${#E2E_PIDS[@]}" E2E_PIDS <"$E2E_DIR/pids"
  for (( i = ${#E2E_PIDS[@]} - 1; i >= 0; i-- )); do
    pid=${E2E_PIDS[i]}
    kill -0 "$pid" 2>/dev/null || continue
    kill -TERM "$pid" 2>/dev/null
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.2
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  if [ "$status" -ne 0 ] && [ -s "$E2E_DIR/program.log" ]; then
    echo "--- program output" >&2
    cat "$E2E_DIR/program.log" >&2
  fi
  [ -n "${E2E_KEEP:-}" ] || rm -rf "$E2E_DIR"
  exit "$status"
}

e2e_begin() {
  local program=$1
  E2E_STARTED=$SECONDS
  e2e_need_tools
  [ -x "$program" ] || e2e_fail "no program at $program"
  E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tallyfern-e2e.XXXXXX") || exit 1
  trap e2e_end EXIT
  trap 'exit 1' INT TERM HUP PIPE
  E2E_BIN=$E2E_DIR/bin
  E2E_DATA=$E2E_DIR/data
  mkdir -p "$E2E_BIN" "$E2E_DATA" "$E2E_DIR/home/.config" "$E2E_DIR/home/.local/share" \
    "$E2E_DIR/home/.cache" "$E2E_DIR/runtime"
  chmod 700 "$E2E_DIR/runtime"
  cp "$program" "$E2E_BIN/tallyfern"

  export HOME=$E2E_DIR/home
  export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share
  export XDG_CACHE_HOME=$HOME/.cache XDG_RUNTIME_DIR=$E2E_DIR/runtime
  export LANG=C.UTF-8 LC_ALL=C.UTF-8 TZ=UTC
  export QT_QPA_PLATFORM=xcb
  unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
  unset XDG_CURRENT_DESKTOP DESKTOP_SESSION SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY

  # The server picks a free display and writes its number to descriptor 3.
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1280x800x24}" -nolisten tcp \
    3>"$E2E_DIR/display" >"$E2E_DIR/xvfb.log" 2>&1 &
  E2E_PIDS+=($!)
  until [ -s "$E2E_DIR/display" ]; do
    kill -0 "${E2E_PIDS[0]}" 2>/dev/null || { cat "$E2E_DIR/xvfb.log" >&2; e2e_fail "Xvfb did not start"; }
    e2e_check_time "starting Xvfb"
    sleep 0.1
  done
  export DISPLAY=:$(tr -d '\n' <"$E2E_DIR/display")

  openbox --sm-disable >"$E2E_DIR/openbox.log" 2>&1 &
  E2E_PIDS+=($!)
  # Openbox owns the WM_S0 selection once it manages the screen.
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    e2e_check_time "starting openbox"
    sleep 0.1
  done
}

# Writes Set.ini beside the program copy from the lines given.
e2e_write_settings() {
  printf '%s\r\n' "$@" >"$E2E_BIN/Set.ini"
}

# Starts the program copy with the arguments given; E2E_PROGRAM holds its pid.
e2e_start() {
  (cd "$E2E_DATA" && exec "$E2E_BIN/tallyfern" "$@") >>"$E2E_DIR/program.log" 2>&1 &
  E2E_PROGRAM=$!
  E2E_PIDS+=("$E2E_PROGRAM")
}

e2e_running() { kill -0 "$E2E_PROGRAM" 2>/dev/null; }

# The program's processor time so far, in clock ticks.
e2e_cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$E2E_PROGRAM/stat"; }

# Waits until the program has finished what it was doing: at most one tick of
# processor time in each of three tenths of a second in a row. A key that
# starts a run is refused while another run goes on, so a test waits for the
# one before.
e2e_wait_idle() {
  local what=$1 before after quiet=0
  before=$(e2e_cpu_ticks)
  while (( quiet < 3 )); do
    sleep 0.1
    after=$(e2e_cpu_ticks)
    if (( after - before <= 1 )); then quiet=$(( quiet + 1 )); else quiet=0; fi
    before=$after
    e2e_check_time "$what"
  done
}

# Waits for the program to end on its own; its exit status must be 0.
e2e_wait_exit() {
  local what=$1
  while e2e_running; do
    e2e_check_time "$what"
    sleep 0.1
  done
  wait "$E2E_PROGRAM" || e2e_fail "the program ended with status $? ($what)"
}

# xdotool, bounded: a window that never becomes active must not hang the test.
e2e_xdotool() { timeout 10 xdotool "$@"; }

# Prints the id of the program's visible window whose title matches the
# regular expression, waiting for it to appear.
e2e_window() {
  local title=$1 id
  while :; do
    id=$(e2e_xdotool search --all --onlyvisible --pid "$E2E_PROGRAM" --name "$title" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    e2e_running || e2e_fail "the program ended while waiting for window \"$title\""
    e2e_check_time "waiting for window \"$title\""
    sleep 0.1
  done
}

# True when a visible window of the program matches the title now.
e2e_has_window() {
  [ -n "$(e2e_xdotool search --all --onlyvisible --pid "$E2E_PROGRAM" --name "$1" 2>/dev/null)" ]
}

# Waits until no visible window of the program matches the title.
e2e_window_gone() {
  while e2e_has_window "$1"; do
    e2e_check_time "waiting for window \"$1\" to close"
    sleep 0.1
  done
}

# Activates the window and sends it key presses (xdotool key names).
e2e_keys() {
  local window=$1
  shift
  e2e_xdotool windowactivate --sync "$window" >/dev/null 2>&1 || e2e_fail "cannot activate window $window"
  e2e_xdotool key --clearmodifiers --delay 60 "$@"
}

# Activates the window and types the text.
e2e_type() {
  e2e_xdotool windowactivate --sync "$1" >/dev/null 2>&1 || e2e_fail "cannot activate window $1"
  e2e_xdotool type --clearmodifiers --delay 20 "$2"
}

# Clicks with the left button at x, y inside the window.
e2e_click() {
  e2e_xdotool windowactivate --sync "$1" >/dev/null 2>&1 || e2e_fail "cannot activate window $1"
  e2e_xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Presses keys in the window until a window with the title opens, and prints
# its id. A command is disabled while a run goes on, so its keys are tried
# again, with Escape in between to close a menu left open.
e2e_open_with_keys() {
  local window=$1 title=$2 id
  shift 2
  while :; do
    e2e_keys "$window" "$@"
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      id=$(e2e_xdotool search --all --onlyvisible --pid "$E2E_PROGRAM" --name "$title" 2>/dev/null | head -n 1)
      [ -n "$id" ] && { echo "$id"; return 0; }
      sleep 0.1
    done
    e2e_check_time "opening \"$title\" with $*"
    e2e_xdotool key Escape
  done
}

# Saves through the file dialog with the title by typing the path and Enter.
e2e_save_as() {
  local dialog=$1 path=$2
  e2e_keys "$dialog" ctrl+a BackSpace
  e2e_type "$dialog" "$path"
  e2e_keys "$dialog" Return
  until [ -e "$path" ]; do
    e2e_check_time "saving $path"
    sleep 0.1
  done
}

# The text on the clipboard, as the program offers it.
e2e_clipboard() {
  timeout 10 xclip -o -selection clipboard
}

# Fails unless the file holds exactly COUNT lines, each ending in CR LF.
e2e_crlf_lines() {
  local file=$1 count=$2
  [ "$(wc -l <"$file")" -eq "$count" ] || e2e_fail "$file does not hold $count lines"
  [ "$(grep -c $'\r$' "$file")" -eq "$count" ] || e2e_fail "not every line of $file ends in CR LF"
  [ "$(tail -c 1 "$file" | od -An -tx1 | tr -d ' ')" = 0a ] || e2e_fail "$file does not end with a line end"
}

# Starts the program copy as e2e_start does, under the language given as LANG
# and LC_ALL (such as zh_CN.UTF-8).
e2e_start_in() {
  local language=$1
  shift
  (cd "$E2E_DATA" && exec env LANG="$language" LC_ALL="$language" "$E2E_BIN/tallyfern" "$@") \
    >>"$E2E_DIR/program.log" 2>&1 &
  E2E_PROGRAM=$!
  E2E_PIDS+=("$E2E_PROGRAM")
}

# The ids of the program's visible windows that the window manager manages
# (menus are not among them), one a line.
e2e_windows() {
  local managed id
  managed=$(for id in $(timeout 10 xprop -root _NET_CLIENT_LIST | sed 's/.*#//; s/,/ /g'); do
              printf '%d\n' "$id"
            done | sort)
  comm -12 <(e2e_xdotool search --all --onlyvisible --pid "$E2E_PROGRAM" --name '' 2>/dev/null | sort) \
    <(echo "$managed")
}

# Waits for a visible window of the program that was not among the ids given
# (as e2e_windows printed them before), and prints its id.
e2e_new_window() {
  local before=$1 id
  while :; do
    id=$(comm -13 <(echo "$before") <(e2e_windows) | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    e2e_running || e2e_fail "the program ended while waiting for a new window"
    e2e_check_time "waiting for a new window"
    sleep 0.1
  done
}

# Fails when a window of the program not among the ids given shows within a second.
e2e_no_new_window() {
  local before=$1 what=$2 new
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    sleep 0.1
    new=$(comm -13 <(echo "$before") <(e2e_windows))
    [ -z "$new" ] || e2e_fail "$what opened \"$(xdotool getwindowname "$new" 2>/dev/null)\""
  done
}

# The window's inside on the screen: sets E2E_X, E2E_Y, E2E_W and E2E_H.
e2e_geometry() {
  local info
  info=$(timeout 10 xwininfo -id "$1") || e2e_fail "no window $1"
  E2E_X=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
  E2E_Y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
  E2E_W=$(awk '/Width:/ { print $2 }' <<<"$info")
  E2E_H=$(awk '/Height:/ { print $2 }' <<<"$info")
}

# True when the window manager stacks the first window above the second.
e2e_stacked_above() {
  local upper=$(( $1 )) lower=$(( $2 )) position=0 id upper_at=-1 lower_at=-1
  for id in $(timeout 10 xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*#//; s/,/ /g'); do
    (( id == upper )) && upper_at=$position
    (( id == lower )) && lower_at=$position
    position=$(( position + 1 ))
  done
  (( upper_at > lower_at && lower_at >= 0 ))
}

# Has e2e_end end the process; also from a subshell.
e2e_track() {
  E2E_PIDS+=("$1")
  echo "$1" >>"$E2E_DIR/pids"
}

# Puts the text on the clipboard from a helper that keeps it until another
# client takes the clipboard over.
e2e_set_clipboard() {
  printf '%s' "$1" | xclip -quiet -selection clipboard -i >/dev/null 2>&1 &
  e2e_track $!
  until [ "$(e2e_clipboard 2>/dev/null)" = "$1" ]; do
    e2e_check_time "setting the clipboard"
    sleep 0.1
  done
}

# Waits until the window with the id is no longer shown.
e2e_window_id_gone() {
  while e2e_windows | grep -qx "$1"; do
    e2e_check_time "waiting for window $1 to close"
    sleep 0.1
  done
}
