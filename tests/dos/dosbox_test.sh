#!/usr/bin/env bash
# MENU.COM in DOSBox: its output redirected to files, with and without arguments and
# input, and the screen it leaves, read from video memory by SCRDUMP.COM.
# usage: dosbox_test.sh MENU.COM SCRDUMP.COM FIXTURES CHECK_CONSOLE
set -u
menu_com=$1 scrdump_com=$2 fixtures=$3 check_console=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/c"
cp "$menu_com" "$work/c/MENU.COM"
cp "$scrdump_com" "$work/c/SCRDUMP.COM"

# The screen check comes first, on a cleared screen; then the redirected runs, each
# followed by its errorlevel.
cat > "$work/dosbox.conf" <<CONF
[sdl]
usescancodes=false
[mixer]
nosound=true
[cpu]
cycles=max
[autoexec]
@echo off
mount c "$work/c"
c:
cls
MENU.COM
SCRDUMP.COM
MENU.COM > PLAIN.TXT
if errorlevel 1 md PLAIN.ERR
MENU 3 > DIGIT.TXT
if errorlevel 1 md DIGIT.ERR
MENU FORMAT A: /S > WORDS.TXT
if errorlevel 1 md WORDS.ERR
MENU < NUL > NOINPUT.TXT
if errorlevel 1 md NOINPUT.ERR
exit
CONF
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 \
  dosbox -conf "$work/dosbox.conf" -noconsole > "$work/dosbox.log" 2>&1 < /dev/null
status=$?
[ "$status" -eq 0 ] || { echo "dosbox ended with status $status"; cat "$work/dosbox.log"; exit 1; }

source "$(dirname "$0")/../check.sh"
# DOSBox gives the names of files DOS made in capitals.
for run in PLAIN DIGIT WORDS NOINPUT; do
  check "$run: the 520 bytes of the DOS screen" cmp "$work/c/$run.TXT" "$fixtures/screen-dos.txt"
  check "$run: errorlevel 0" [ ! -e "$work/c/$run.ERR" ]
done

# The text page: a character and an attribute for each cell, 25 rows of 80 cells.
dump=$work/c/SCREEN.BIN
if check "SCRDUMP.COM wrote the text page and the cursor" [ "$(stat -c %s "$dump" 2>/dev/null)" = 4002 ]; then
  perl -0777 -ne '@cells = unpack "(a1x1)2000", $_;
    for $row (0 .. 24) { ($text = join "", @cells[$row * 80 .. $row * 80 + 79]) =~ s/ +$//; print "$text\n" }' \
    "$dump" > "$work/screen.cp437"
  check "every frame cell holds its code page 437 byte" \
    cmp "$work/screen.cp437" <(iconv -f UTF-8 -t CP437 "$fixtures/console.txt")
  iconv -f CP437 -t UTF-8 "$work/screen.cp437" > "$work/screen.txt"
  read -r cursor_row cursor_column < <(tail -c 2 "$dump" | od -An -tu1)
  "$check_console" "$work/screen.txt" "$cursor_row" "$cursor_column" "$fixtures/console.txt" ||
    failed=$((failed + 1))
fi

summary dosbox
