#!/usr/bin/env bash
# Builds the banking fuzz target with clang (libFuzzer + ASan + UBSan) and runs
# it over the seed corpus. Usage: run_fuzz.sh [seconds] [extra libFuzzer args]
# New findings land in $WORK (default /tmp/korvo_banking_fuzz); keep every
# input that ever crashed as a seed in corpus/, named after the defect.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
seconds="${1:-180}"
shift || true
work="${WORK:-/tmp/korvo_banking_fuzz}"
mkdir -p "$work/corpus"
sources=("$root"/banking/*.cpp "$root"/banking/banks/*.cpp "$here/AlvoFuzz.cpp" "$here/fuzz_banking.cpp")
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/banking" $(pkg-config --cflags Qt6Core Qt6Gui) -fPIC \
  "${sources[@]}" $(pkg-config --libs Qt6Core Qt6Gui) -o "$work/fuzz_banking"
"$work/fuzz_banking" "$work/corpus" "$here/corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$@"
