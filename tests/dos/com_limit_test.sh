#!/usr/bin/env bash
# MENU.COM's limit for a screen of a builder's own, the one its size gives, up to what a
# .COM may hold: 65,024 bytes, the 64 KiB segment less the PSP's 256 bytes and 256 for
# the stack. A screen whose DOS form is 64,944 bytes (with its "$" and the 79 bytes of
# the code and its message, the 65,024) builds, and the configure step says its figure;
# one byte more stops the configure step with the figures in its one line.
# usage: com_limit_test.sh
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

# screen_of BYTES FILE: a screen of lines of 78 characters whose DOS form is BYTES.
screen_of() {
  awk -v bytes="$1" 'BEGIN {
    line = sprintf("%78s", ""); gsub(/ /, "x", line)
    for (i = 0; i < int(bytes / 80); i++) print line
    print substr(line, 1, bytes % 80 - 2) }' > "$2"
}
configure() {
  run cmake -S "$source_dir" -B "$work/tree" --toolchain "$source_dir/cmake/dos.cmake" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF -DMENU_SCREEN="$1" > "$work/configure.log"
}

screen_of 64944 "$work/largest.txt"
check "the largest screen: its DOS form is 64944 bytes" \
  [ "$(iconv -t CP437 "$work/largest.txt" | sed 's/$/\r/' | wc -c)" -eq 64944 ]
configure "$work/largest.txt"
check "the largest screen: configures" status_0 "$work/err"
check "the largest screen: the configure step gives the limit" \
  grep -qxF -- "-- MENU.COM: at most 65024 bytes, with the screen's 64944" "$work/configure.log"
run cmake --build "$work/tree" > "$work/build.log"
check "the largest screen: builds" status_0 "$work/build.log"
size=$(stat -c %s "$work/tree/MENU.COM")
check "the largest screen: MENU.COM is at most 65024 bytes ($size)" [ "$size" -le 65024 ]
check "the largest screen: MENU.COM ends with its DOS form and the \"$\"" \
  cmp <(tail -c 64945 "$work/tree/MENU.COM") <(iconv -t CP437 "$work/largest.txt" | sed 's/$/\r/'; printf '$')

screen_of 64945 "$work/larger.txt"
configure "$work/larger.txt"
check "one byte more: the configure step stops" [ "$status" -ne 0 ]
check "one byte more: the line that says why" grep -qxF -- "   $work/larger.txt: its DOS form, \
64945 bytes, makes MENU.COM 65025 bytes, more than the 65024 that a .COM may take" "$work/err"

summary "MENU.COM's limit"
