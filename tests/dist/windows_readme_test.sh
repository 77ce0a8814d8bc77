#!/usr/bin/env bash
# The Windows README.TXT's commands, run as written: its indented MD, COPY, SET and PATH
# lines, one after another in wine's cmd, in the folder where the x86_64 zip is unpacked;
# then, from C:\, menu and the number of a choice, as its last step says, found through
# the Path that they set. C:\Menu, where the steps put the files, is removed from the
# wine prefix before and after.
# usage: windows_readme_test.sh DIST WINEPREFIX_X86_64
set -euo pipefail
dist=$(realpath "$1")
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/../windows/wine_prefix.sh"
dos_screen > "$work/screen-dos.txt"

zip=$(find "$dist" -maxdepth 1 -name 'menu-*-windows-x86_64.zip')
check "the x86_64 zip in $dist" [ -f "$zip" ]
mkdir "$work/unpacked"
unzip -q "$zip" -d "$work/unpacked"
use_wine_prefix "$(realpath -m "$2")" "$work/unpacked/menu.exe"
menu_folder=$WINEPREFIX/drive_c/Menu
trap 'rm -rf "$menu_folder"; end_work' EXIT
rm -rf "$menu_folder"

# The steps: each indented line of the text, as shipped, that starts with one of the
# commands.
tr -d '\r' < "$work/unpacked/README.TXT" |
  sed -n 's/^  *\(\(MD\|COPY\|SET\|PATH\) .*\)$/\1/p' > "$work/steps.txt"
echo "# the steps"
indent < "$work/steps.txt"
check "the steps copy files" grep -q '^COPY ' "$work/steps.txt"
check "the steps set the Path" grep -q '^PATH ' "$work/steps.txt"

# Run by cmd as a batch file, which runs each line as the prompt does; a choice's batch
# file, started by its name, comes last, since cmd does not come back from it.
menu_txt=$(winepath -w "$work/menu.txt") choice_txt=$(winepath -w "$work/choice.txt")
{
  cat "$work/steps.txt"
  printf '%s\n' "CD /D C:\\" "menu > $menu_txt" "1 > $choice_txt"
} | sed 's/$/\r/' > "$work/steps.bat"
cd "$work/unpacked"
run wine cmd /c "$(winepath -w "$work/steps.bat")" > "$work/cmd.txt" < /dev/null
cd "$work"
check "cmd ran the steps: status 0" shows "$work/cmd.txt"

check "C:\\Menu holds menu.exe and the six batch files" \
  diff <(cd "$menu_folder" && ls) <(printf '%s\n' {1..6}.BAT menu.exe)
for file in menu.exe {1..6}.BAT; do
  check "C:\\Menu\\$file as in the zip" cmp "$menu_folder/$file" "$work/unpacked/$file"
done
check "menu, typed in C:\\: the 520 bytes of the DOS screen" \
  cmp "$work/menu.txt" "$work/screen-dos.txt"
check "1, typed in C:\\: 1.BAT shows the menu again" \
  cmp "$work/choice.txt" "$work/screen-dos.txt"
summary "Windows README.TXT's steps"
