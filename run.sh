#!/bin/sh
# Installs what Tallyfern needs, builds it and starts it with the given arguments.
cd "$(dirname "$0")" || exit 1
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Tallyfern needs a graphical display, and neither DISPLAY nor WAYLAND_DISPLAY is set." >&2
  exit 1
fi
. ./scripts/setup.sh
tallyfern_setup || exit 1
exec ./build/tallyfern "$@"
