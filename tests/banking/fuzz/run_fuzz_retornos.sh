#!/usr/bin/env bash
# Builds one return-file reader's fuzz target with clang (libFuzzer + ASan +
# UBSan) and runs it over its seed corpus.
# Usage: run_fuzz_retornos.sh <341_653|104_cnab240|104_cnab400> [seconds] [extra libFuzzer args]
# New findings land in $WORK (default /tmp/korvo_retorno_fuzz/<target>); keep
# every input that ever crashed in corpus_retorno_<target>/, named after the
# defect, so that the regression test replays it on every run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
alvo="${1:?target: 341_653, 104_cnab240 or 104_cnab400}"
seconds="${2:-180}"
shift $(( $# >= 2 ? 2 : 1 ))
work="${WORK:-/tmp/korvo_retorno_fuzz}/$alvo"
mkdir -p "$work/corpus" "$work/achados"
"$here/../../support/fuzz/compile_target.sh" banking "$work/fuzz_retorno_$alvo" "$here/AlvoRetorno.cpp" \
  "$here/fuzz_retorno_$alvo.cpp"
"$work/fuzz_retorno_$alvo" "$work/corpus" "$here/corpus_retorno_$alvo" -artifact_prefix="$work/achados/" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=20000 -print_final_stats=1 "$@"
