#!/usr/bin/env bash
# Builds the banking fuzz target with clang (libFuzzer + ASan + UBSan) and runs
# it over the seed corpus. Usage: run_fuzz.sh [seconds] [extra libFuzzer args]
# New findings land in $WORK (default /tmp/korvo_banking_fuzz); keep every
# input that ever crashed as a seed in corpus/, named after the defect.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
seconds="${1:-180}"
shift || true
work="${WORK:-/tmp/korvo_banking_fuzz}"
mkdir -p "$work/corpus"
"$here/../../support/fuzz/compile_target.sh" banking "$work/fuzz_banking" "$here/AlvoFuzz.cpp" \
  "$here/fuzz_banking.cpp"
"$work/fuzz_banking" "$work/corpus" "$here/corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$@"
