#!/usr/bin/env bash
# Compiles a fuzz target with clang (libFuzzer + ASan + UBSan) over the sources
# of the component it exercises, compiled in with the same sanitizers.
# Usage: compile_target.sh <banking|soap> <output> <target sources and flags...>
#   banking: korvo_banking (the folders banking/CMakeLists.txt globs) and the
#            staged write of platform_runtime it uses.
#   soap:    platform_soap, the settings of platform_runtime and the
#            risk-management and trip-monitoring units, generated from their
#            contracts beside the output.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
component="${1:?component: banking or soap}"
output="${2:?output file}"
shift 2
shopt -s nullglob
case "$component" in
  banking)
    qt=(Qt6Core Qt6Gui)
    sources=("$root"/banking/*.cpp "$root"/banking/banks/*.cpp "$root"/banking/slips/*.cpp
      "$root"/banking/slips/boxes/*.cpp "$root"/banking/json/*.cpp
      "$root/platform/runtime/staged_file.cpp" "$root/platform/runtime/exception.cpp")
    includes=(-I"$root/banking" -I"$root")
    ;;
  soap)
    qt=(Qt6Core)
    generated="$(dirname "$output")/generated"
    python3 "$root/services/contracts/soapgen.py" --namespace services --out "$generated" \
      "$root/services"
    sources=("$root"/platform/soap/*.cpp "$root/platform/runtime/settings.cpp"
      "$generated"/apisul/*.cpp "$generated"/ravex/*.cpp)
    includes=(-I"$root" -I"$generated")
    ;;
  *)
    echo "compile_target.sh: unknown component '$component' (banking or soap)" >&2
    exit 2
    ;;
esac
"$root/scripts/setup" --fuzz
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  "${includes[@]}" $(pkg-config --cflags "${qt[@]}") -fPIC \
  "${sources[@]}" "$@" $(pkg-config --libs "${qt[@]}") -o "$output"
