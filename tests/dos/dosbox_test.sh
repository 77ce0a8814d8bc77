#!/usr/bin/env bash
# MENU.COM in DOSBox: its output redirected to files, with and without arguments and
# input; the screen it leaves, read from video memory by SCRDUMP.COM; its write failures,
# set up by LAUNCH.COM against DOS's own calls; a plain run and a failed write again as
# DOS 2.0, the first DOS with handles; and the screen again as DOS 1 sees it.
# usage: dosbox_test.sh MENU.COM SCRDUMP.COM LAUNCH.COM
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/../dos/screen_dump.sh"
mkdir "$work/c"
cp "$1" "$2" "$3" "$work/c/"
printf 'this file is only read\r\n' > "$work/c/RO.TXT"
cp "$work/c/RO.TXT" "$work/ro.txt"

# errorlevel NAME: the batch lines that leave NAME.E1 and NAME.E2 behind for errorlevels
# of at least 1 and 2, so that the test can tell 0, 1 and more apart.
errorlevel() { printf 'if errorlevel 1 md %s.E1\nif errorlevel 2 md %s.E2\n' "$1" "$1"; }

# The screen checks each run on a cleared screen, the first under DOS 5, the last after
# VER SET 1 10, which makes DOS report version 1.10. VER SET 2 0 makes it 2.0.
"$tests/dos/run_dosbox.sh" "$work/c" <<COMMANDS || exit 1
c:
cls
MENU.COM
SCRDUMP DOS5.BIN
MENU.COM > PLAIN.TXT
$(errorlevel PLAIN)
MENU 3 > DIGIT.TXT
$(errorlevel DIGIT)
MENU FORMAT A: /S > WORDS.TXT
$(errorlevel WORDS)
MENU < NUL > NOINPUT.TXT
$(errorlevel NOINPUT)
LAUNCH N > LAUNCHED.TXT
$(errorlevel LAUNCHED)
LAUNCH C
$(errorlevel CLOSED)
LAUNCH R
$(errorlevel RDONLY)
LAUNCH S > SHORT.TXT
$(errorlevel SHORT)
ren ERRS.TXT ERRS5.TXT
ren ERRC.TXT ERRC5.TXT
VER SET 2 0
MENU > DOS2.TXT
$(errorlevel DOS2)
LAUNCH C
$(errorlevel DOS2C)
ren ERRC.TXT ERRC2.TXT
LAUNCH D > DOS1L.TXT
$(errorlevel DOS1L)
VER SET 1 10
MENU > DOS1.TXT
LAUNCH S > DOS1S.TXT
$(errorlevel DOS1S)
cls
MENU.COM
SCRDUMP DOS1.BIN
COMMANDS

c=$work/c
dos_screen > "$work/screen-dos.txt"
# exit_level NAME: the errorlevel the batch saw, 0, 1 or "2 or more".
exit_level() {
  if [ -e "$c/$1.E2" ]; then echo "2 or more"; elif [ -e "$c/$1.E1" ]; then echo 1; else echo 0; fi
}
errorlevel_is() { [ "$(exit_level "$1")" = "$2" ]; }

# DOSBox gives the names of files DOS made in capitals.
for run in PLAIN DIGIT WORDS NOINPUT LAUNCHED DOS2; do
  check "$run: the 520 bytes of the DOS screen" cmp "$c/$run.TXT" "$work/screen-dos.txt"
  check "$run: errorlevel 0 (found $(exit_level $run))" errorlevel_is $run 0
done
check "LAUNCHED: nothing on handle 2" cmp "$c/ERRN.TXT" /dev/null

# Each failed write: one line on handle 2 and errorlevel 1.
for run in CLOSED:C5 RDONLY:R SHORT:S5 DOS2C:C2; do
  name=${run%:*} error_file=$c/ERR${run#*:}.TXT
  check "$name: \"menu: write error\" on handle 2" \
    cmp "$error_file" <(printf 'menu: write error\r\n')
  check "$name: errorlevel 1 (found $(exit_level "$name"))" errorlevel_is "$name" 1
done
check "RDONLY: the read-only file is unchanged" cmp "$c/RO.TXT" "$work/ro.txt"
check "SHORT: DOS wrote the one byte fewer that it was asked for" \
  cmp "$c/SHORT.TXT" <(head -c 519 "$work/screen-dos.txt")

# DOS 1: the screen through the console call, which the short-write hook on handle
# writes does not touch, and no errorlevel of the program's own.
check "DOS 1: the 520 bytes of the DOS screen" cmp "$c/DOS1.TXT" "$work/screen-dos.txt"
check "DOS 1: no handle write (the short-write hook saw none)" cmp "$c/DOS1S.TXT" "$work/screen-dos.txt"
check "DOS 1: nothing on handle 2" cmp "$c/ERRS.TXT" /dev/null
check "DOS 1: errorlevel 0" [ ! -e "$c/DOS1S.E1" ]
# DOS 1 as the launcher makes it: function 30h gives 0, and the functions that DOS 1
# lacks do nothing. MENU.COM asks for none of them, and ends by int 20h.
check "DOS 1 with DOS 2's functions gone: the 520 bytes of the DOS screen" \
  cmp "$c/DOS1L.TXT" "$work/screen-dos.txt"
check "DOS 1 with DOS 2's functions gone: none asked for (errorlevel $(exit_level DOS1L))" \
  errorlevel_is DOS1L 0

# The screen each run left, read from video memory.
screen_dump_shows "DOS5: the menu as it shows on the console" "$c/DOS5.BIN"
screen_dump_shows "DOS1: the menu as it shows on the console" "$c/DOS1.BIN"

summary dosbox
