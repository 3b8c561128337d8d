#!/bin/sh
# Installs what Tallyfern needs, builds it with its tests and runs every test.
cd "$(dirname "$0")" || exit 1
. ./scripts/setup.sh
tallyfern_install_packages || exit 1
# The layers: no source includes from a layer above its own, and the core's
# programs load neither Qt Gui nor Qt Widgets.
python3 scripts/check-layers.py || exit 1
tallyfern_build || exit 1
for program in build/tallyfern-cli build/tests/tests_platform_posix build/tests/tests_digest \
               build/tests/tests_settings build/tests/tests_hashfile build/tests/tests_list; do
  if readelf -d "$program" | grep -qE 'libQt6(Gui|Widgets)'; then
    echo "$program links Qt Gui or Widgets, which the core must not use"
    exit 1
  fi
done
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure --parallel "$(nproc)" || exit 1

# The same tests built with the sanitizers (any report fails them), then each
# fuzz target briefly from its seeds, so that the targets keep building and
# every finding stays fixed.
. ./scripts/sanitizer-env.sh
tallyfern_sanitize_build || exit 1
QT_QPA_PLATFORM=offscreen ctest --test-dir build-san --output-on-failure --parallel "$(nproc)" || exit 1
for target in hashfile ini config walkpattern shortenpath commandline; do
  scripts/fuzz.sh "$target" 10 >"build-san/fuzz-$target.log" 2>&1 || { cat "build-san/fuzz-$target.log"; exit 1; }
done
