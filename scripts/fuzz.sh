#!/bin/sh
# Runs one fuzz target for a bounded time: scripts/fuzz.sh <target> <seconds>
# Targets: hashfile ini config walkpattern shortenpath commandline.
# Needs the checked build (build-san, configured by tallyfern_sanitize_build in
# scripts/setup.sh). It starts from the seeds in tests/fuzz/<target>/ and
# keeps what it learns in build-san/fuzz/<target>/corpus; a finding is written
# to build-san/fuzz/<target>/ and ends the run with a failure. Add its input to
# the seeds once it is fixed.
cd "$(dirname "$0")/.." || exit 1
target=$1
seconds=${2:-60}
program=build-san/tests/fuzz/fuzz_$target
if [ -z "$target" ] || [ ! -x "$program" ]; then
  echo "usage: scripts/fuzz.sh <target> <seconds>; no program $program" >&2
  exit 2
fi
work=build-san/fuzz/$target
mkdir -p "$work/corpus"
. ./scripts/sanitizer-env.sh
exec "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=8192 -print_final_stats=1 -artifact_prefix="$work/" \
  "$work/corpus" "tests/fuzz/$target"
