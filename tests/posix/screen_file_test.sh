#!/usr/bin/env bash
# The screen file that a builder gives with -DMENU_SCREEN=FILE, as the configure step
# takes it: each screen that a console cannot show stops the configure step with its one
# line, the file, the line and the column and why; a screen that wraps or scrolls away
# configures with a warning that names its lines; and every character of code page 437's
# upper half, with the ASCII characters, is a screen that builds and writes exactly the
# bytes that iconv gives for it, in the DOS form, and its own bytes in UTF-8. The
# example screen of examples/seven-choices configures with no warning, with a batch file
# for each of its choices.
# usage: screen_file_test.sh
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

# One tree, configured again for each screen: the compiler is looked for once.
tree=$work/tree
run cmake -S "$source_dir" -B "$tree" -DBUILD_TESTING=OFF > "$work/configure.log"
check "the default screen configures" status_0 "$work/err"

# configure_with CONTENT: configures the tree with a screen file that holds CONTENT
# (printf's %b escapes), $work/screen.txt; its status in $status, its standard error in
# $work/err.
configure_with() {
  printf '%b' "$1" > "$work/screen.txt"
  run cmake -S "$source_dir" -B "$tree" -DMENU_SCREEN="$work/screen.txt" > "$work/configure.log"
}
# Each line that the configure step gives for the screen is one that a message of CMake
# holds, moved in by its two spaces and the one of the line: "   FILE:LINE:COLUMN: WHY".
said() { grep -xF "   $work/screen.txt$1" "$work/err" > /dev/null; }

# CONTENT | WHERE AND WHY: the rest of the line after the file's name
# shellcheck disable=SC2016 # a "$" of the screen's own
refused=(
  'Run Word Processor\n\t\t€ 5\n|:2:3: U+20AC "€" has no byte in code page 437, the characters of a DOS console and of every file the program writes for DOS'
  'Écrire\nÀ propos\n|:2:1: U+00C0 "À" has no byte in code page 437, the characters of a DOS console and of every file the program writes for DOS'
  'Menu\r\n|:1:5: a CR (U+000D): lines end with LF alone, and the forms that end them with CR LF add the CR: save the file with LF line ends'
  'Menu\n\e[2J\n|:2:1: U+001B, a control character: a screen holds no control but TAB and LF'
  'a\0b\n|:1:2: U+0000, a control character: a screen holds no control but TAB and LF'
  'one\x7f\n|:1:4: U+007F, a control character: a screen holds no control but TAB and LF'
  'one\xc2\x85two\n|:1:4: U+0085, a control character: a screen holds no control but TAB and LF'
  'Price: $5\n|:1:8: "$": on DOS 1, MENU.COM writes the screen with the print-string call, which ends at the first "$"'
  '\xef\xbb\xbfMenu\n|:1:1: U+FEFF, a byte order mark: save the file as UTF-8 without one'
  'Caf\xe9 au lait\n|:1:4: the bytes 0xE9 0x20 are not UTF-8: save the file as UTF-8'
  'ab\n\x80\n|:2:1: the byte 0x80 is not UTF-8 there: save the file as UTF-8'
  'slash \xc0\xaf\n|:1:7: the byte 0xC0 is not UTF-8 there: save the file as UTF-8'
  'half \xed\xa0\x80\n|:1:6: the bytes 0xED 0xA0 0x80 are not UTF-8: save the file as UTF-8'
  'end \xe2\x95|:1:5: the file ends inside a character, 0xE2 0x95: it is not UTF-8'
  '|:1:1: the file is empty: a screen holds one character at least'
)
for case in "${refused[@]}"; do
  content=${case%%|*} line=${case#*|}
  configure_with "$content"
  check "'$content': the configure step stops" [ "$status" -ne 0 ]
  check "'$content': $line" or_log "$work/err" said "$line"
done

# CONTENT | THE WARNING'S LINE, after the file's name
warned=(
  "$(printf 'x%.0s' {1..80})\n\t\t\t\t\t\t\t\t\t\tx\n\tmore\n|: wider than the 80 columns of a console, so each wraps onto the next row: line 2 (81 columns)"
  "$(printf '%s\\n' {1..26})|: 26 lines, more than the 25 rows of a console: lines 1 to 2 scroll away"
  "$(printf '%s\\n' {1..25})end|: 26 lines, more than the 25 rows of a console: line 1 scrolls away"
)
for case in "${warned[@]}"; do
  content=${case%%|*} line=${case#*|}
  configure_with "$content"
  check "warning$line: the configure step goes on" status_0 "$work/err"
  check "warning$line" or_log "$work/err" said "$line"
done
# The default screen's 25 lines: the cursor's row takes the place of its first line,
# which is empty, and nothing wraps.
run cmake -S "$source_dir" -B "$tree" -DMENU_SCREEN="$source_dir/src/menu_screen.txt" > "$work/configure.log"
check "the default screen: no warning" lacks -i warning "$work/err"

# The example of a menu of one's own: it configures with no warning, and each of its
# choices has its batch file, which names it.
example=$source_dir/examples/seven-choices
run cmake -S "$source_dir" -B "$tree" -DMENU_SCREEN="$example/screen.txt" > "$work/configure.log"
check "examples/seven-choices: configures with no warning" lacks -i warning "$work/err"
perl -CSD -Mutf8 -ne 'print "$1|$2\n" if /║ +([0-9]+) ║ (.*?) *║/' "$example/screen.txt" > "$work/choices"
check "examples/seven-choices: seven choices" [ "$(wc -l < "$work/choices")" -eq 7 ]
while IFS='|' read -r number text; do
  check "examples/seven-choices: $number.BAT, for $text" \
    grep -qxF "REM $number.BAT: choice $number of the menu, $text." "$example/$number.BAT"
done < "$work/choices"
check "examples/seven-choices: a batch file for each choice and no other" \
  diff <(cut -d '|' -f 1 "$work/choices") <(for batch in "$example"/*.BAT; do basename "$batch" .BAT; done)

# Every character that code page 437 gives a byte of 0x80 or more, and the ASCII ones
# that a screen may hold, 16 a line: the DOS form is iconv's, byte for byte.
{
  printf '\t'
  printf '%b' "$(printf '\\x%x' {32..35} {37..126})" | fold -w 16
  echo
  printf '%b' "$(printf '\\x%x' {128..255})" | fold -w 16 | iconv -f CP437 -t UTF-8
  echo
} > "$work/all.txt"
run cmake -S "$source_dir" -B "$tree" -DMENU_SCREEN="$work/all.txt" -DMENU_DOS_FORM=ON > "$work/configure.log"
check "the whole of code page 437: configures" status_0 "$work/err"
run cmake --build "$tree" --parallel > "$work/build.log"
check "the whole of code page 437: builds" status_0 "$work/build.log"
"$tree/menu" > "$work/out"
check "the whole of code page 437: the DOS form, as iconv gives it" \
  cmp "$work/out" <(iconv -f UTF-8 -t CP437 "$work/all.txt" | sed 's/$/\r/')
run cmake -S "$source_dir" -B "$tree" -DMENU_DOS_FORM=OFF > "$work/configure.log"
run cmake --build "$tree" --parallel > "$work/build.log"
"$tree/menu" > "$work/out"
check "the whole of code page 437: the UTF-8 form, the file itself" cmp "$work/out" "$work/all.txt"

summary "screen file"
