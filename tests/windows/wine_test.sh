#!/usr/bin/env bash
# menu.exe under wine: redirected output, with any arguments; the console it leaves in a
# real 80x25 terminal under three code pages, and the console's code pages and modes,
# which it leaves as they were (read by CONSOLE_STATE.EXE before and after it); and write
# failures, with the system's own reason.
# usage: wine_test.sh MENU.EXE CONSOLE_STATE.EXE WINEPREFIX
set -euo pipefail
menu_exe=$1 console_state_exe=$2
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/../windows/wine_prefix.sh"
use_wine_prefix "$3" "$menu_exe"
dos_screen > "$work/screen-dos.txt"

# ran STATUS CONTEXT: the last run ended with STATUS; if not, what wine said shows.
ran() {
  check "$2: status $1" [ "$status" -eq "$1" ] || indent < "$work/err"
}

arguments=("" "3" "Format a: /s" "-h" "--help" "/?")
for args in "${arguments[@]}"; do
  # shellcheck disable=SC2086 # the words are meant to split
  run wine "$menu_exe" $args > "$work/out.txt" < /dev/null
  ran 0 "redirected, arguments '$args'"
  check "redirected, arguments '$args': the 520 bytes of the DOS screen" \
    cmp "$work/out.txt" "$work/screen-dos.txt"
  check "redirected, arguments '$args': nothing on standard error" [ ! -s "$work/err" ]
done

statuses=$(wine "$menu_exe" < /dev/null 2> "$work/err" | cat > "$work/pipe.txt"
  echo "${PIPESTATUS[*]}")
check "through a pipe: status 0" [ "$statuses" = "0 0" ] || indent < "$work/err"
check "through a pipe: the 520 bytes of the DOS screen" cmp "$work/pipe.txt" "$work/screen-dos.txt"

# Each failure: status 1 and one line with wine's own text for the error that Windows
# reports for it (ERROR_DISK_FULL, ERROR_INVALID_HANDLE).
run wine "$menu_exe" > /dev/full < /dev/null
check "to a full disk: status 1" [ "$status" -eq 1 ]
check "to a full disk: the one line, with the system's reason" \
  cmp "$work/err" <(printf 'menu: write error: Disk full.\r\n')
run wine "$menu_exe" >&- < /dev/null
check "standard output closed: status 1" [ "$status" -eq 1 ]
check "standard output closed: the one line, with the system's reason" \
  cmp "$work/err" <(printf 'menu: write error: Invalid handle.\r\n')

# On wine's console in a terminal: the layout, and the console as it was before the run.
# wine's console starts in code page 437, which shows the DOS form's bytes as the frame
# too: only under other code pages does the console show that it gets characters.
menu_exe_path=$(winepath -w "$menu_exe")
console_state=$(winepath -w "$console_state_exe")
before=$(winepath -w "$work/before.txt") after=$(winepath -w "$work/after.txt")
for code_page in 437 1252 65001; do
  rm -f "$work/before.txt" "$work/after.txt"
  echo "# on wine's console under code page $code_page"
  terminal_shows wine cmd /c \
    "chcp $code_page > nul & $console_state > $before & $menu_exe_path & $console_state > $after"
  check "on wine's console under code page $code_page: $(cat "$work/before.txt")" \
    grep -q "output code page $code_page," "$work/before.txt"
  check "on wine's console under code page $code_page: the same after menu.exe" \
    cmp "$work/before.txt" "$work/after.txt"
done

summary wine
