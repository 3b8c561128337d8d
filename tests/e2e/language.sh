#!/bin/bash
# The system's language, as LANG and LC_ALL give it to the program: Count
# File's dialog (F1) reads in English wherever the language is not Chinese,
# and with the program's own Chinese title and filters where it is. The
# filter shown is read off the dialog's pixels by tesseract.
set -u
. "$(dirname "$0")/session.sh"
e2e_need_tools tesseract import
e2e_begin "$1"

while read -r language title; do
  e2e_start_in "$language"
  main=$(e2e_window '^Tallyfern')
  # Any window but the main one: xdotool matches the old WM_NAME, which garbles Chinese.
  dialog=$(e2e_open_with_keys "$main" '^[^T]' F1)
  shown=$(xprop -id "$dialog" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
  [ "$shown" = "$title" ] || e2e_fail "$language: the dialog is titled \"$shown\", not \"$title\""
  import -window "$dialog" "$E2E_DIR/dialog.png"
  words=$(tesseract "$E2E_DIR/dialog.png" - 2>/dev/null | tr -s ' \n' ' ')
  case $title in
    Choose*) [[ $words == *"All Files(*)"* ]] || e2e_fail "$language: no English filter in \"$words\"" ;;
    *) [[ $words != *"All Files"* ]] || e2e_fail "$language: an English filter in a Chinese dialog" ;;
  esac
  e2e_log "$language: \"$shown\""
  e2e_keys "$dialog" Escape
  e2e_window_gone '^[^T]'
  e2e_keys "$main" alt+f e
  e2e_wait_exit "exiting ($language)"
done <<'CASES'
en_US.UTF-8 Choose One or More Files
de_DE.UTF-8 Choose One or More Files
C.UTF-8 Choose One or More Files
zh_CN.UTF-8 选择一个或多个文件
zh_TW.UTF-8 选择一个或多个文件
CASES
