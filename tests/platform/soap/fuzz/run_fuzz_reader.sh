#!/usr/bin/env bash
# Builds the SOAP reader's fuzz target with clang (libFuzzer + ASan + UBSan) and
# runs it over its seed corpus. Usage: run_fuzz_reader.sh [seconds] [extra libFuzzer args]
# New findings land in $WORK (default /tmp/korvo_soap_fuzz); keep every input
# that ever crashed in corpus_reader/, named after the defect, so that
# platform_soap_reader_corpus replays it on every test run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
seconds="${1:-180}"
shift || true
work="${WORK:-/tmp/korvo_soap_fuzz}"
mkdir -p "$work/corpus" "$work/findings"
"$here/../../../support/fuzz/compile_target.sh" soap "$work/fuzz_reader" -I"$here" \
  "$here/reader_target.cpp" "$here/fuzz_reader.cpp"
"$work/fuzz_reader" "$work/corpus" "$here/corpus_reader" -dict="$here/reader.dict" \
  -artifact_prefix="$work/findings/" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -max_len=20000 -print_final_stats=1 "$@"
