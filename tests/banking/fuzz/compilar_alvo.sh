#!/usr/bin/env bash
# Compiles a banking fuzz target with clang (libFuzzer + ASan + UBSan) over the
# sources of korvo_banking (the same folders banking/CMakeLists.txt globs).
# Usage: compilar_alvo.sh <output> <target sources...>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
saida="$1"
shift
shopt -s nullglob
banking=("$root"/banking/*.cpp "$root"/banking/banks/*.cpp "$root"/banking/slips/*.cpp
  "$root"/banking/slips/boxes/*.cpp "$root"/banking/json/*.cpp)
"$root/scripts/setup" --fuzz
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root/banking" $(pkg-config --cflags Qt6Core Qt6Gui) -fPIC \
  "${banking[@]}" "$@" $(pkg-config --libs Qt6Core Qt6Gui) -o "$saida"
