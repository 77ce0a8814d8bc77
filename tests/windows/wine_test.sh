#!/usr/bin/env bash
# menu.exe under wine: redirected output, with any arguments; the console it leaves in a
# real 80x25 terminal under three code pages, and the console's code pages and modes,
# which it leaves as they were (read by CONSOLE_STATE.EXE before and after it); output
# redirected in a console, with standard error left on it; and write failures, with the
# system's own reason in English and in German, on the console and redirected, and with
# the line whole and a shell's prompt after it at the start of the next line on the
# console; a write that takes nothing (a full pipe in PIPE_NOWAIT mode, set up by
# FULL_PIPE.EXE); writes that a file takes in parts (SHORT_WRITES.SO, loaded into wine),
# all of them, or a part and then no more (a file size limit).
# usage: wine_test.sh MENU.EXE CONSOLE_STATE.EXE FULL_PIPE.EXE SHORT_WRITES.SO WINEPREFIX
set -euo pipefail
menu_exe=$1 console_state_exe=$2 full_pipe_exe=$3 short_writes=$4
source "$(dirname "$0")/../lib.sh"
needs wine wineserver tmux
source "$(dirname "$0")/../windows/wine_prefix.sh"
use_wine_prefix "$5" "$menu_exe"
# wine takes its language from LC_ALL, and so does the terminal's character set: German
# comes from a locale made here, since the system may have none, and English from the C
# library's own C.UTF-8.
mkdir "$work/locale"
localedef -i de_DE -f UTF-8 "$work/locale/de_DE.UTF-8"
export LOCPATH=$work/locale LC_ALL=C.UTF-8
dos_screen > "$work/screen-dos.txt"
dos_bytes=$(wc -c < "$work/screen-dos.txt")

# status_is STATUS CONTEXT: the last run ended with STATUS; if not, what wine said shows.
status_is() { check "$2: status $1 (found $status)" or_log "$work/err" [ "$status" -eq "$1" ]; }
# same FILE EXPECTED: cmp FILE EXPECTED; where they differ, FILE's start shows (cat -v).
same() {
  cmp "$1" "$2" || { local outcome=$?; head -c 300 "$1" | cat -v | indent; echo; return "$outcome"; }
}

arguments=("" "3" "Format a: /s" "-h" "--help" "/?")
for args in "${arguments[@]}"; do
  # shellcheck disable=SC2086 # the words are meant to split
  run wine_run "$menu_exe" $args > "$work/out.txt" < /dev/null
  status_is 0 "redirected, arguments '$args'"
  check "redirected, arguments '$args': the $dos_bytes bytes of the DOS screen" \
    same "$work/out.txt" "$work/screen-dos.txt"
  check "redirected, arguments '$args': nothing on standard error" \
    or_log "$work/err" [ ! -s "$work/err" ]
done

statuses=$(wine_run "$menu_exe" < /dev/null 2> "$work/err" | cat > "$work/pipe.txt"
  echo "${PIPESTATUS[*]}")
check "through a pipe: status 0" or_log "$work/err" [ "$statuses" = "0 0" ]
check "through a pipe: the $dos_bytes bytes of the DOS screen" same "$work/pipe.txt" "$work/screen-dos.txt"

# Each failure, redirected: status 1 and one line on standard error with wine's own
# text for the error, in the OEM code page (850 for German): the error that Windows
# reports (ERROR_DISK_FULL, ERROR_INVALID_HANDLE), or, for a write that is done with
# nothing written, ERROR_WRITE_FAULT.
menu_exe_path=$(wine_run winepath -w "$menu_exe")
to_a_full_disk() { wine_run "$menu_exe" > /dev/full; }
with_standard_output_closed() { wine_run "$menu_exe" >&-; }
to_a_full_pipe_in_nowait_mode() { wine_run "$full_pipe_exe" "$menu_exe_path"; }
write_fails() {
  LC_ALL=$2 run "$1"
  check "${1//_/ }, in $2: status 1" [ "$status" -eq 1 ]
  check "${1//_/ }, in $2: the one line, with the system's reason" \
    cmp "$work/err" <(printf 'menu: write error: %b\r\n' "$3")
}
cases write_fails <<'EOF'
# HOW                         | LANGUAGE    | REASON
to_a_full_disk                | C.UTF-8     | Disk full.
to_a_full_disk                | de_DE.UTF-8 | Datentr\x84ger voll.
with_standard_output_closed   | C.UTF-8     | Invalid handle.
with_standard_output_closed   | de_DE.UTF-8 | Ung\x81ltiges Handle.
to_a_full_pipe_in_nowait_mode | C.UTF-8     | Write fault.
to_a_full_pipe_in_nowait_mode | de_DE.UTF-8 | Schreibfehler.
EOF

# A file that takes each write in parts of 100 bytes: each WriteFile of more writes 100
# and says so, and menu.exe writes the rest after them until the screen is out, in six
# calls.
# The loader cuts LD_PRELOAD at spaces: the library's folder is named by a link in
# $work, whose path holds none, and the $PLATFORM in the name is left for the loader.
ln -s "$(dirname "$(dirname "$short_writes")")" "$work/short_writes"
SHORT_WRITES_TO=$work/parts.txt LD_PRELOAD=$work/short_writes/${short_writes#"${short_writes%/*/*}"/} \
  run wine_run "$menu_exe" > "$work/parts.txt" < /dev/null
status_is 0 "to a file that takes 100 bytes a write"
check "to a file that takes 100 bytes a write: the $dos_bytes bytes of the DOS screen" \
  same "$work/parts.txt" "$work/screen-dos.txt"
check "to a file that takes 100 bytes a write: nothing on standard error" \
  or_log "$work/err" [ ! -s "$work/err" ]
# A file that takes a part, then no more: a size limit of 500 bytes for wine's process,
# set on a shell of the test's own that starts it (prlimit, with SIGXFSZ ignored, so that
# a write past the limit fails with EFBIG rather than the signal ending wine; the test's
# wine server is up already, out of its reach: one started under the limit fails at its
# start, and so does wine). wine takes the write that stops at the limit for a short
# one, and the next, of the 20 bytes left, fails; wine's reason for EFBIG is its general
# one.
size_limited() { (trap '' XFSZ && prlimit --fsize=500 --pid "$BASHPID" && wine_run "$@"); }
run size_limited "$menu_exe" > "$work/part.txt" < /dev/null
status_is 1 "past a file size limit of 500 bytes"
check "past a file size limit of 500 bytes: the screen's first 500 bytes" \
  same "$work/part.txt" <(head -c 500 "$work/screen-dos.txt")
check "past a file size limit of 500 bytes: the one line, with wine's reason" \
  cmp "$work/err" <(printf 'menu: write error: General failure.\r\n')

# In wine's console in a terminal, output redirected by cmd and standard error left on
# the console: where the screen goes is standard output's choice alone. pane LINES...
# is the pane as it must be: LINES, then empty rows to its foot.
pane() {
  local line
  for line in "$@"; do echo "$line"; done
  yes '' | head -n $((25 - $#))
}
# in_wine_console LANGUAGE CODE_PAGE PROMPT WORD... runs wine's cmd in a terminal, in
# LANGUAGE: chcp CODE_PAGE, then the command line of the WORDs. A WORD is one argument of
# cmd's, so that wine quotes a path that holds a space: wine would write a quotation mark
# inside one as \", which cmd does not read. After it, the shell in the terminal writes PROMPT,
# as a shell's prompt, and ends with cmd's status.
in_wine_console() {
  rm -f "$work/before.txt" "$work/after.txt"
  # shellcheck disable=SC2016 # the shell in the pane expands them
  tmux_run "$work/tmux" bash -c \
    'source "$0" && LC_ALL=$1 wine_run cmd /c chcp "$2" ">" nul "&" "${@:4}"; status=$?
      printf %s "$3"; exit "$status"' "$tests/windows/wine_prefix.sh" "$@"
}
console_state=$(wine_run winepath -w "$console_state_exe")
before=$(wine_run winepath -w "$work/before.txt")
after=$(wine_run winepath -w "$work/after.txt")
# German's own code page, 850, and one that shows its bytes as other characters.
for code_page in 850 1252; do
  echo "# to a full disk in wine's console, in German, under code page $code_page"
  what="to a full disk, in wine's console under code page $code_page"
  check "$what: a terminal" in_wine_console de_DE.UTF-8 "$code_page" '$ ' \
    "$menu_exe_path" ">" 'Z:\dev\full'
  check "$what: status 1" [ "$(tmux_status "$work/tmux")" = 1 ]
  check "$what: the one line, whole, and the prompt at the start of the next" \
    diff <(pane 'menu: write error: Datenträger voll.' '$') <(tmux_screen "$work/tmux")
  check "$what: the cursor after the prompt" [ "$(tmux_cursor "$work/tmux")" = "1 2" ]
  tmux_end "$work/tmux"
done
echo "# to a file in wine's console, in German"
check "to a file, in wine's console: a terminal" in_wine_console de_DE.UTF-8 850 "" \
  "$menu_exe_path" ">" "$(wine_run winepath -w "$work/file.txt")"
check "to a file, in wine's console: status 0" [ "$(tmux_status "$work/tmux")" = 0 ]
check "to a file, in wine's console: the $dos_bytes bytes of the DOS screen" \
  same "$work/file.txt" "$work/screen-dos.txt"
check "to a file, in wine's console: nothing on the console" \
  diff <(pane) <(tmux_screen "$work/tmux")
tmux_end "$work/tmux"

# On wine's console in a terminal: the layout, and the console as it was before the run.
# wine's console starts in code page 437, which shows the DOS form's bytes as the frame
# too: only under other code pages does the console show that it gets characters.
for code_page in 437 1252 65001; do
  echo "# on wine's console under code page $code_page"
  check "on wine's console under code page $code_page: a terminal" \
    in_wine_console C.UTF-8 "$code_page" "" \
    "$console_state" ">" "$before" "&" "$menu_exe_path" "&" "$console_state" ">" "$after"
  pane_shows
  check "on wine's console under code page $code_page: $(cat "$work/before.txt")" \
    grep -q "output code page $code_page," "$work/before.txt"
  check "on wine's console under code page $code_page: the same after menu.exe" \
    cmp "$work/before.txt" "$work/after.txt"
done

summary wine
