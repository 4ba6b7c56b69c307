#!/usr/bin/env bash
# Compiles the SOAP reader's fuzz target with clang (libFuzzer + ASan + UBSan)
# over the sources of platform_soap, the settings of platform_runtime and the
# risk-management and trip-monitoring units, generated from their contracts
# beside the output.
# Usage: compile_target.sh <output>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../../.." && pwd)"
output="$1"
generated="$(dirname "$output")/generated"
python3 "$root/services/contracts/soapgen.py" --quiet --namespace services --out "$generated" \
  "$root/services"
"$root/scripts/setup" --fuzz
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" -I"$generated" -I"$here" $(pkg-config --cflags Qt6Core) -fPIC \
  "$root"/platform/soap/*.cpp "$root/platform/runtime/settings.cpp" \
  "$generated"/apisul/*.cpp "$generated"/ravex/*.cpp \
  "$here/reader_target.cpp" "$here/fuzz_reader.cpp" $(pkg-config --libs Qt6Core) -o "$output"
