#!/bin/sh
# Installs what Tallyfern needs, builds it with its tests and runs every test.
cd "$(dirname "$0")" || exit 1
. ./scripts/setup.sh
tallyfern_setup || exit 1
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure --parallel "$(nproc)"
