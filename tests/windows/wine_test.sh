#!/usr/bin/env bash
# menu.exe under wine: redirected output, the console it leaves in a real 80x25 terminal
# under three code pages, and write failures.
# usage: wine_test.sh MENU.EXE FIXTURES CHECK_CONSOLE TERMINAL_TEST WINEPREFIX
set -u
menu_exe=$1 fixtures=$2 check_console=$3 terminal_test=$4
export WINEPREFIX=$5 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/../check.sh"

# The first run makes the prefix, which takes a while; later ones reuse it.
wineboot --init > "$work/wineboot.log" 2>&1 < /dev/null

for args in "" "3" "Format a: /s"; do
  # shellcheck disable=SC2086 # the words are meant to split
  wine "$menu_exe" $args > "$work/out.txt" 2> "$work/err.txt" < /dev/null
  check "redirected, arguments '$args': status 0" [ $? -eq 0 ]
  check "redirected, arguments '$args': the 520 bytes of the DOS screen" \
    cmp "$work/out.txt" "$fixtures/screen-dos.txt"
  check "redirected, arguments '$args': nothing on standard error" [ ! -s "$work/err.txt" ]
done

wine "$menu_exe" < /dev/null | cat > "$work/pipe.txt"
check "through a pipe: the 520 bytes of the DOS screen" cmp "$work/pipe.txt" "$fixtures/screen-dos.txt"

wine "$menu_exe" > /dev/full 2> "$work/err.txt" < /dev/null
check "to a full disk: status 1" [ $? -eq 1 ]
check "to a full disk: one line on standard error" \
  grep -qx $'menu: write error: .*\r' "$work/err.txt"
check "to a full disk: only that line" [ "$(wc -l < "$work/err.txt")" -eq 1 ]

wine "$menu_exe" >&- 2> "$work/err.txt" < /dev/null
check "standard output closed: status 1" [ $? -eq 1 ]
check "standard output closed: one line on standard error" \
  grep -qx $'menu: write error: .*\r' "$work/err.txt"

"$terminal_test" "$check_console" "$fixtures/console.txt" wine "$menu_exe" > "$work/console.log"
check "on wine's console in an 80x25 terminal: the menu's layout" [ $? -eq 0 ]
sed 's/^/    /' "$work/console.log"

# wine's console starts in code page 437, which shows the DOS form's bytes as the frame
# too: only under other code pages does the console show that it gets characters.
menu_exe_path=$(winepath -w "$menu_exe")
for code_page in 1252 65001; do
  "$terminal_test" "$check_console" "$fixtures/console.txt" \
    wine cmd /c "chcp $code_page > nul & $menu_exe_path" > "$work/console.log"
  check "on wine's console under code page $code_page: the menu's layout" [ $? -eq 0 ]
  sed 's/^/    /' "$work/console.log"
done

summary wine
