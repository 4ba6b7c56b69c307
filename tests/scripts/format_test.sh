#!/usr/bin/env bash
# scripts/format finds the same sources in a git checkout and in a plain source
# tree (an unpacked archive), leaves build trees and other generated output
# alone, and names a misformatted source in both.
#   format_test.sh SOURCE_ROOT
set -uo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Runs the copied script; leaves its status in $status and its stderr in $err.
run_format() {
  err="$( (cd "$1" && scripts/format "${@:2}") 2>&1 >/dev/null)"
  status=$?
}

expect() { # expect TREE STATUS [NAMED_FILE] -- ARGS
  local tree="$1" want="$2" named="${3:-}"
  shift 3
  run_format "$tree" "$@"
  [ "$status" -eq "$want" ] || fail "$tree: scripts/format $* exited $status, expected $want: $err"
  if [ -n "$named" ] && ! grep -qx "  $named" <<<"$err"; then
    fail "$tree: scripts/format $* did not name $named: $err"
  fi
}

make_tree() {
  local tree="$1"
  mkdir -p "$tree/scripts" "$tree/src/deep" "$tree/build/gen" "$tree/build-sanitize" "$tree/tmp" \
    "$tree/.cache" "$tree/src/out-of-tree-build"
  cp "$root/scripts/format" "$tree/scripts/"
  cp "$root/.clang-format" "$tree/"
  printf 'int main() { return 0; }\n' >"$tree/src/main.cpp"
  printf '#pragma once\nint twice(int value);\n' >"$tree/src/deep/twice.h"
  printf 'int plain(void) { return 1; }\n' >"$tree/src/plain.c"
  # Generated output, never the formatter's business, however it looks.
  for junk in build/gen/moc.cpp build-sanitize/x.h tmp/y.c .cache/z.cpp src/out-of-tree-build/w.cpp; do
    printf 'int   junk (  ) {return 0 ;}\n' >"$tree/$junk"
  done
  touch "$tree/src/out-of-tree-build/CMakeCache.txt"
}

misformat() { printf 'int   twice (int value) ;\n' >>"$1/src/deep/twice.h"; }

# A plain source tree: no .git anywhere above it.
plain="$work/plain"
make_tree "$plain"
expect "$plain" 0 "" --check
misformat "$plain"
expect "$plain" 1 "src/deep/twice.h" --check
expect "$plain" 0 ""
expect "$plain" 0 "" --check
grep -q 'junk (  )' "$plain/build/gen/moc.cpp" || fail "plain tree: a build tree's file was formatted"

# A git checkout: git's list, as before (an untracked source is not its business).
repo="$work/repo"
make_tree "$repo"
git -C "$repo" init -q
printf '/build/\n/build-*/\n/tmp/\n' >"$repo/.gitignore"
git -C "$repo" add -A
git -C "$repo" rm -q --cached src/out-of-tree-build/w.cpp .cache/z.cpp
expect "$repo" 0 "" --check
misformat "$repo"
expect "$repo" 1 "src/deep/twice.h" --check

# A source tree unpacked inside another repository's work tree is walked
# rather than read from that repository's list, which does not hold it.
nested="$repo/vendor-copy"
make_tree "$nested"
misformat "$nested"
expect "$nested" 1 "src/deep/twice.h" --check

# A tree with no sources is an error, not a pass.
empty="$work/empty"
mkdir -p "$empty/scripts"
cp "$root/scripts/format" "$empty/scripts/"
cp "$root/.clang-format" "$empty/"
expect "$empty" 2 "" --check

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "scripts/format: every check passed"
