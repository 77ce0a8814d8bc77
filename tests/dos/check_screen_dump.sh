#!/usr/bin/env bash
# Checks a screen dump from SCRDUMP.COM, 4000 bytes of text page (a character and an
# attribute for each of 80x25 cells) and the cursor's row and column: every cell holds
# the code page 437 byte of the expected screen, and the console check passes.
# usage: check_screen_dump.sh DUMP EXPECTED_SCREEN CHECK_CONSOLE
set -euo pipefail
dump=$1 expected=$2 check_console=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../check.sh"

if check "SCRDUMP.COM wrote the text page and the cursor" \
  [ "$(stat -c %s "$dump" 2> /dev/null)" = 4002 ]; then
  perl -0777 -ne '@cells = unpack "(a1x1)2000", $_;
    for $row (0 .. 24) { ($text = join "", @cells[$row * 80 .. $row * 80 + 79]) =~ s/ +$//; print "$text\n" }' \
    "$dump" > "$work/screen.cp437"
  check "every frame cell holds its code page 437 byte" \
    cmp "$work/screen.cp437" <(iconv -f UTF-8 -t CP437 "$expected")
  iconv -f CP437 -t UTF-8 "$work/screen.cp437" > "$work/screen.txt"
  read -r cursor_row cursor_column < <(tail -c 2 "$dump" | od -An -tu1)
  "$check_console" "$work/screen.txt" "$cursor_row" "$cursor_column" "$expected" ||
    failed=$((failed + 1))
fi
summary "screen dump"
