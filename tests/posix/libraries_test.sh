#!/usr/bin/env bash
# The libraries that the program needs at run time, read from the built file's dynamic
# section, as a packager relies on them, by the kind of its link: a dynamic program
# needs the C library alone, a static one nothing, with no dynamic section and no
# program interpreter. Any build folder: a preset's or a packager's.
# usage: libraries_test.sh KIND MENU
# where KIND is dynamic or static, as the build was configured.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
needs readelf
kind=$1 menu=$2

# KIND|NEEDED: the libraries in the order the program names them, or "none" for a
# static program
libraries=(
  "dynamic|libc.so.6"
  "static|none"
)
row=$(printf '%s\n' "${libraries[@]}" | grep "^$kind|") ||
  { echo "libraries_test.sh: no row for a build of kind $kind" >&2; exit 2; }
needed=${row#*|}

readelf -d "$menu" > "$work/dynamic"
found=$(sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p' "$work/dynamic" | paste -sd ' ')
if [ "$needed" = none ]; then
  check "static: no dynamic section" grep -q "There is no dynamic section" "$work/dynamic"
  check "static: no program interpreter" lacks INTERP <(readelf -l "$menu")
else
  check "needs $needed, no more (found: $found)" [ "$found" = "$needed" ]
fi
summary "libraries of a $kind build"
