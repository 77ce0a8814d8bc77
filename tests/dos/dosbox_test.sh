#!/usr/bin/env bash
# MENU.COM in DOSBox, one case a row of the table below: its output redirected to files,
# with and without arguments and input; the screen it leaves, read from video memory by
# SCRDUMP.COM; its write failures, set up by LAUNCH.COM against DOS's own calls (a write
# that fails, one that writes a part, one that writes nothing), and what the console shows
# after one; a plain run and a failed write again as DOS 2.0, the first DOS with handles;
# and the screen as DOS 1 sees it. All the rows run in one DOSBox, in order; then each is
# checked.
# usage: dosbox_test.sh MENU.COM SCRDUMP.COM LAUNCH.COM
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
needs dosbox
source "$(dirname "$0")/screen_dump.sh"

# NAME is the case's name and the stem of its files on drive C:, at most eight capitals.
# DOS is the version DOSBox reports (VER SET). COMMAND is typed as it stands; its
# standard output goes to NAME.OUT, which OUTPUT says what it holds:
#   screen            the screen and nothing more, as DOS writes it (code page 437,
#                     CR LF)
#   screen less N     the screen but its last N bytes
#   nothing           no byte
#   RO.TXT unchanged  handle 1 was RO.TXT, opened for reading only, and still holds
#                     what it held
#   console           no redirection: COMMAND runs on a cleared screen, which
#                     SCRDUMP.COM then copies to NAME.BIN, to show the menu at the foot
#                     and the cursor below it
#   prompt after      COMMAND is typed on a cleared screen with ECHO ON, as at the
#                     prompt, and then SCRDUMP NAME.BIN, which copies the screen: the
#                     prompt and COMMAND, the ERROR line whole on the row below, the empty
#                     line DOS writes before its prompt, then the prompt and SCRDUMP's
#                     command, and the cursor at the start of the row below
# ERROR is what LAUNCH.COM's FILE, NAME.ERR, holds: "nothing", or the one line there, or
# "-" where MENU's standard error is the console; for "prompt after", the line that the
# console shows. LEVEL is the errorlevel the batch sees, "-" where it is not looked at.
case_table() {
  cat <<'EOF'
# NAME   | DOS  | COMMAND               | OUTPUT           | ERROR             | LEVEL
CONSOLE5 | 5.0  | MENU.COM              | console          | -                 | 0
PLAIN    | 5.0  | MENU.COM              | screen           | -                 | 0
DIGIT    | 5.0  | MENU 3                | screen           | -                 | 0
WORDS    | 5.0  | MENU FORMAT A: /S     | screen           | -                 | 0
NOINPUT  | 5.0  | MENU < NUL            | screen           | -                 | 0
LAUNCHED | 5.0  | LAUNCH N LAUNCHED.ERR | screen           | nothing           | 0
# A failed write: the line on standard error, errorlevel 1. S asks DOS for one byte
# fewer than MENU does, which DOS writes; Z writes none, and reports no error.
CLOSED   | 5.0  | LAUNCH C CLOSED.ERR   | nothing          | menu: write error | 1
RDONLY   | 5.0  | LAUNCH R RDONLY.ERR   | RO.TXT unchanged | menu: write error | 1
SHORT    | 5.0  | LAUNCH S SHORT.ERR    | screen less 1    | menu: write error | 1
NOROOM   | 5.0  | LAUNCH Z NOROOM.ERR   | nothing          | menu: write error | 1
# The line on the console, where a user sees it: the device CON as standard error.
PROMPT   | 5.0  | LAUNCH C CON          | prompt after     | menu: write error | -
DOS2     | 2.0  | MENU                  | screen           | -                 | 0
DOS2C    | 2.0  | LAUNCH C DOS2C.ERR    | nothing          | menu: write error | 1
# DOS 1 as the launcher makes it: function 30h gives 0, and the functions that DOS 1
# lacks end MENU with errorlevel 4. MENU asks for none of them, and ends by int 20h.
DOS1L    | 2.0  | LAUNCH D DOS1L.ERR    | screen           | nothing           | 0
# DOS 1 as DOSBox reports it: the screen through the console call, which the short-write
# hook on handle writes does not touch, and no errorlevel of MENU's own: 0.
DOS1     | 1.10 | MENU                  | screen           | -                 | 0
DOS1S    | 1.10 | LAUNCH S DOS1S.ERR    | screen           | nothing           | 0
CONSOLE1 | 1.10 | MENU.COM              | console          | -                 | 0
EOF
}

c=$work/c
mkdir "$c"
cp "$1" "$2" "$3" "$c/"
printf 'this file is only read\r\n' > "$c/RO.TXT"
cp "$c/RO.TXT" "$work/ro.txt"
dos_screen > "$work/screen-dos.txt"

# The batch: for each row, the version, the command, then NAME.E1 to NAME.E5 made as
# directories for each errorlevel the command reached (IF ERRORLEVEL k holds for k and
# above), before SCRDUMP.COM, which sets one of its own, runs.
batch_row() {
  local name=$1 version=$2 command=$3 output=$4 level=$6 k
  echo "VER SET ${version%.*} ${version#*.}"
  case $output in
    console) printf '%s\n' cls "$command" ;;
    "prompt after") printf '%s\n' cls "echo on" "$command" "SCRDUMP $name.BIN" "@echo off" ;;
    *) echo "$command > $name.OUT" ;;
  esac
  [ "$level" = - ] || for k in 1 2 3 4 5; do
    echo "if errorlevel $k md $name.E$k"
  done
  [ "$output" != console ] || echo "SCRDUMP $name.BIN"
}
batch() {
  echo c:
  cases batch_row < <(case_table)
}
batch > "$work/batch.txt"
"$tests/dos/run_dosbox.sh" "$c" < "$work/batch.txt"

# pad_rows: standard input's lines, then empty ones, to the 25 rows of the screen.
pad_rows() { local row=0; while IFS= read -r line; do echo "$line"; row=$((row + 1)); done; for ((; row < 25; row++)); do echo; done; }
# found_level NAME: the errorlevel that NAME's directories show, from 0 to "5 or more".
found_level() {
  local k level=0
  for k in 1 2 3 4 5; do
    [ ! -d "$c/$1.E$k" ] || level=$k
  done
  if [ "$level" = 5 ]; then echo "5 or more"; else echo "$level"; fi
}

# DOSBox gives the names of the files that DOS made in capitals.
checked_row() {
  local name=$1 version=$2 command=$3 output=$4 error=$5 level=$6 less bytes
  echo "# $name, DOS $version: $command"
  case $output in
    console)
      screen_dump_shows "$name: the menu as it shows on the console" "$c/$name.BIN"
      ;;
    "prompt after")
      check "$name: the prompt, the line whole on a row of its own, and the prompt again" \
        diff <(lines '' "C:\\>$command" "$error" '' "C:\\>SCRDUMP $name.BIN" '' | pad_rows) \
        <(text_page_rows "$c/$name.BIN")
      check "$name: the cursor at the start of the row below the prompt" \
        [ "$(dump_cursor "$c/$name.BIN")" = "5 0" ]
      ;;
    "RO.TXT unchanged")
      check "$name: RO.TXT unchanged" cmp "$c/RO.TXT" "$work/ro.txt"
      ;;
    nothing) check "$name: nothing on standard output" cmp "$c/$name.OUT" /dev/null ;;
    screen | "screen less "*)
      less=0
      [ "$output" = screen ] || less=${output#screen less }
      bytes=$(($(wc -c < "$work/screen-dos.txt") - less))
      check "$name: standard output: the screen's first $bytes bytes" \
        cmp "$c/$name.OUT" <(head -c "$bytes" "$work/screen-dos.txt")
      ;;
    *)
      check "$name: a standard output that the table knows (not \"$output\")" false
      ;;
  esac
  # The line of a "prompt after" row is on the console, and checked there.
  [ "$output" != "prompt after" ] || error=-
  case $error in
    -) ;;
    nothing) check "$name: nothing on standard error" cmp "$c/$name.ERR" /dev/null ;;
    *)
      check "$name: \"$error\" on standard error" \
        cmp "$c/$name.ERR" <(printf '%s\r\n' "$error")
      ;;
  esac
  [ "$level" = - ] || check "$name: errorlevel $level (found $(found_level "$name"))" \
    [ "$(found_level "$name")" = "$level" ]
}
cases checked_row < <(case_table)

summary dosbox
