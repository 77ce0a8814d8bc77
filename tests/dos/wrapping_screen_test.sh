#!/usr/bin/env bash
# MENU.COM with a screen of a builder's own whose lines wrap on DOS's console: one of 80
# columns, after which the line end leaves an empty row; one of 81; a TAB near the end
# of a row, whose blanks wrap; more rows than the console's 25, so that the first scroll
# away; and no line end after the last line, so that the cursor stays after it. The
# console shows the rows that the configure step counts.
# usage: wrapping_screen_test.sh SCRDUMP.COM
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
needs dosbox
source "$(dirname "$0")/screen_dump.sh"

screen=$work/wrapping.txt
{
  printf 'Scrolls away\n'
  printf 'x%.0s' $(seq 80)
  printf '\n'
  printf 'y%.0s' $(seq 81)
  printf '\n\t'
  printf 'z%.0s' $(seq 70)
  printf '\tend\n'
  seq 2 19
  printf 'The last line, with no line end'
} > "$screen"
run cmake -S "$source_dir" -B "$work/tree" --toolchain "$source_dir/cmake/dos.cmake" \
  -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF -DMENU_SCREEN="$screen" > "$work/configure.log"
must "the wrapping screen: configures" status_0 "$work/err"
check "the wrapping screen: the configure step warns that line 1 scrolls away" \
  grep -qF "more than the 25 of a console: line 1 scrolls out of sight" "$work/err"
run cmake --build "$work/tree" > "$work/build.log"
must "the wrapping screen: builds" status_0 "$work/build.log"

mkdir "$work/c"
cp "$work/tree/MENU.COM" "$1" "$work/c/"
lines c: cls MENU.COM 'SCRDUMP WRAPPING.BIN' | "$tests/dos/run_dosbox.sh" "$work/c"
screen_dump_shows "the wrapping screen on DOS's console" "$work/c/WRAPPING.BIN"

summary "wrapping screen"
