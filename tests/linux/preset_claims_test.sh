#!/usr/bin/env bash
# What a preset promises of the program, checked in that preset's own build folder,
# build/NAME: the compiler that made it (its .comment section), the sanitizers built into
# it (the runtime functions it calls), and the libraries it needs at run time (its
# dynamic section): the C library alone, or none for a static program.
# usage: preset_claims_test.sh BUILD_FOLDER MENU
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
preset=${1##*/}
menu=$2

# PRESET|COMPILER|SANITIZERS|NEEDED, where NEEDED is the libraries in the order the
# program names them, as patterns, or "none" for a static program with no dynamic section
claims=(
  "host|GCC|none|libc.so.6"
  "host-clang|clang|none|libc.so.6"
  "host-dos-form|GCC|none|libc.so.6"
  "sanitize|GCC|address undefined|libasan.so.* libubsan.so.* libc.so.6"
  "linux-x86_64|GCC|none|none"
  "linux-i686|GCC|none|none"
  "linux-aarch64|GCC|none|none"
  "linux-arm|GCC|none|none"
)
row=$(printf '%s\n' "${claims[@]}" | grep "^$preset|") ||
  { echo "preset_claims_test.sh: no preset builds in build/$preset: add its row"; exit 1; }
IFS='|' read -r _ compiler sanitizers needed <<< "$row"

# Each compiler names itself in the section; GCC's start files, linked into every
# program, name GCC.
readelf -p .comment "$menu" > "$work/comment"
compiled_by_gcc() { grep -q "GCC: (" "$work/comment" && lacks clang "$work/comment"; }
case $compiler in
  GCC) check "compiled by GCC, not clang" compiled_by_gcc ;;
  clang) check "compiled by clang" grep -q "clang version" "$work/comment" ;;
esac

# What each sanitizer's instrumented code calls: its runtime's start, or its handlers.
readelf -sW "$menu" > "$work/symbols"
declare -A runtime_call=([address]=__asan_init [undefined]=__ubsan_handle_)
for sanitizer in address undefined; do
  if [[ " $sanitizers " == *" $sanitizer "* ]]; then
    check "built with the $sanitizer sanitizer" grep -q " ${runtime_call[$sanitizer]}" "$work/symbols"
  else
    check "built without the $sanitizer sanitizer" lacks " ${runtime_call[$sanitizer]}" "$work/symbols"
  fi
done

readelf -d "$menu" > "$work/dynamic"
found=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' "$work/dynamic" | paste -sd ' ')
if [ "$needed" = none ]; then
  check "static: no dynamic section" grep -q "There is no dynamic section" "$work/dynamic"
  check "static: no program interpreter" lacks INTERP <(readelf -l "$menu")
else
  # shellcheck disable=SC2053 # the right side is a pattern
  needs_just_those() { [[ $found == $needed ]]; }
  check "needs $needed, no more (found: $found)" needs_just_those
fi
summary "preset claims of $preset"
