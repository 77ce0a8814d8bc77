#!/usr/bin/env bash
# The libraries that a preset's program needs at run time, read from the built file's
# dynamic section, as a packager relies on them: the host builds need the C library
# alone, the static Linux builds nothing, with no dynamic section and no program
# interpreter. Run in the preset's own build folder, build/NAME.
# usage: libraries_test.sh BUILD_FOLDER MENU
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
preset=${1##*/}
menu=$2

# PRESET|NEEDED: the libraries in the order the program names them, or "none" for a
# static program
libraries=(
  "host|libc.so.6"
  "host-clang|libc.so.6"
  "host-dos-form|libc.so.6"
  "host-custom|libc.so.6"
  "linux-x86_64|none"
  "linux-i686|none"
  "linux-aarch64|none"
  "linux-arm|none"
)
row=$(printf '%s\n' "${libraries[@]}" | grep "^$preset|") ||
  { echo "libraries_test.sh: no row for the preset that builds in build/$preset: add it"; exit 1; }
needed=${row#*|}

readelf -d "$menu" > "$work/dynamic"
found=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' "$work/dynamic" | paste -sd ' ')
if [ "$needed" = none ]; then
  check "static: no dynamic section" grep -q "There is no dynamic section" "$work/dynamic"
  check "static: no program interpreter" lacks INTERP <(readelf -l "$menu")
else
  check "needs $needed, no more (found: $found)" [ "$found" = "$needed" ]
fi
summary "libraries of $preset"
