#!/usr/bin/env bash
# The screen file that a builder gives with -DMENU_SCREEN=FILE, as the configure step
# takes it: it names the file it shows each time; each screen that a console cannot show
# stops the configure step with its one line, the file, the line and the column and why,
# and what to write instead where there is a plain choice; a file that is not there
# names the folder a relative path is taken from, the one cmake runs in, and one that
# cannot be read says so; a screen that wraps or scrolls away on an 80x25 console
# configures with a warning that names its lines, and one that fits with none. Screens of every kind build through to a program
# that writes them exactly: with no line end after the last line, with what C++ could
# read as a trigraph or an escape, after an edit of the file, and every character of
# code page 437's upper half with the ASCII ones, in the DOS form as iconv gives it and
# in UTF-8 as the file holds it. The example screen of examples/seven-choices
# configures with no warning, with a batch file for each of its choices.
# usage: screen_file_test.sh
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
needs tmux

# One tree, configured again for each screen: the compiler is looked for once.
tree=$work/tree
run cmake -S "$source_dir" -B "$tree" -DBUILD_TESTING=OFF > "$work/configure.log"
check "the default screen configures" status_0 "$work/err"
check "the default screen: the configure step names it" \
  grep -qxF -- "-- Screen: $source_dir/src/menu_screen.txt" "$work/configure.log"
check "the default screen: no warning" lacks -i warning "$work/err"

# configure_with CONTENT: configures the tree with a screen file that holds CONTENT
# (printf's %b escapes), $work/screen.txt; its status in $status, its standard error in
# $work/err.
configure_with() {
  printf '%b' "$1" > "$work/screen.txt"
  run cmake -S "$source_dir" -B "$tree" -DMENU_SCREEN="$work/screen.txt" > "$work/configure.log"
}
# Each line that the configure step gives for the screen is one that a message of CMake
# holds, moved in by its two spaces and the one of the line: "   FILE:LINE:COLUMN: WHY".
said() { grep -xF -- "   $1" "$work/err" > /dev/null; }
# refused CONTENT WHY: the configure step stops at CONTENT with the line WHY, after the
# file's name, and no call stack of CMake's below it.
refused() {
  configure_with "$1"
  check "'$1': the configure step stops" [ "$status" -ne 0 ]
  check "'$1': $2" or_log "$work/err" said "$work/screen.txt$2"
  check "'$1': no call stack" or_log "$work/err" lacks 'Call Stack' "$work/err"
}
cases refused <<'EOF'
# CONTENT                    | WHERE AND WHY, after the file's name
# A character that code page 437 lacks: what stands for it, where the choice is plain.
Run Word Processor\n\t\t€ 5\n | :2:3: U+20AC "€" has no byte in code page 437, the characters of a DOS console, which src/cp437.txt lists past ASCII: write EUR in its place
Press “1”\n                  | :1:7: U+201C "“" has no byte in code page 437, the characters of a DOS console, which src/cp437.txt lists past ASCII: write " in its place
Don’t\n                      | :1:4: U+2019 "’" has no byte in code page 437, the characters of a DOS console, which src/cp437.txt lists past ASCII: write ' in its place
1 – Games\n                  | :1:3: U+2013 "–" has no byte in code page 437, the characters of a DOS console, which src/cp437.txt lists past ASCII: write - in its place
1 — Games\n                  | :1:3: U+2014 "—" has no byte in code page 437, the characters of a DOS console, which src/cp437.txt lists past ASCII: write - in its place
Wait…\n                      | :1:5: U+2026 "…" has no byte in code page 437, the characters of a DOS console, which src/cp437.txt lists past ASCII: write ... in its place
© 1987\n                     | :1:1: U+00A9 "©" has no byte in code page 437, the characters of a DOS console, which src/cp437.txt lists past ASCII: write (C) in its place
Écrire\nÀ propos\n           | :2:1: U+00C0 "À" has no byte in code page 437, the characters of a DOS console, which src/cp437.txt lists past ASCII
Menu\r\n                     | :1:5: a CR (U+000D): lines end with LF alone, and the forms that end them with CR LF add the CR: save the file with LF line ends
Menu\n\e[2J\n                | :2:1: U+001B, a control character: a screen holds no control but TAB and LF
a\0b\n                       | :1:2: U+0000, a control character: a screen holds no control but TAB and LF
one\x7f\n                    | :1:4: U+007F, a control character: a screen holds no control but TAB and LF
one\xc2\x85two\n             | :1:4: U+0085, a control character: a screen holds no control but TAB and LF
Price: $5\n                  | :1:8: "$": on DOS 1, MENU.COM writes the screen with the print-string call, which ends at the first "$": write USD or dollars in its place
\xef\xbb\xbfMenu\n           | :1:1: U+FEFF, a byte order mark: save the file as UTF-8 without one
# Bytes that are not UTF-8, at the column of the character they would be, after
# characters of one byte, of several, and a TAB.
Caf\xe9 au lait\n            | :1:4: the bytes 0xE9 0x20 are not UTF-8: save the file as UTF-8
ab\n\x80\n                   | :2:1: the byte 0x80 is not UTF-8 there: save the file as UTF-8
é\x80\n                      | :1:2: the byte 0x80 is not UTF-8 there: save the file as UTF-8
╔═\xff═╗\n                   | :1:3: the byte 0xFF is not UTF-8 there: save the file as UTF-8
\t║\xbb\n                    | :1:3: the byte 0xBB is not UTF-8 there: save the file as UTF-8
slash \xc0\xaf\n             | :1:7: the byte 0xC0 is not UTF-8 there: save the file as UTF-8
slash \xe0\x80\xaf\n         | :1:7: the bytes 0xE0 0x80 0xAF are not UTF-8: save the file as UTF-8
half \xed\xa0\x80\n          | :1:6: the bytes 0xED 0xA0 0x80 are not UTF-8: save the file as UTF-8
end \xe2\x95                 | :1:5: the file ends inside a character, 0xE2 0x95: it is not UTF-8
                             | :1:1: the file is empty: a screen holds one character at least
EOF

# A file that is not there, or a folder, given by a relative path from another folder
# than the source's: the path as tried, and the folder it is taken from, the one that
# cmake runs in, as a debhelper build gives debian/screen.txt from its obj-* folder.
other=$work/obj-build
mkdir -p "$other/debian/folder"
other=$(cd "$other" && pwd -P)
# configure_from ARGUMENT: configures the tree from that folder, with ARGUMENT.
configure_from() {
  status=0
  (cd "$other" && cmake -S "$source_dir" -B "$tree" "$1") > "$work/configure.log" 2> "$work/err" ||
    status=$?
}
# not_there PATH WHY: -DMENU_SCREEN=PATH, from that folder, stops with the line WHY.
not_there() {
  configure_from -DMENU_SCREEN="$1"
  check "$1 from another folder: the configure step stops" [ "$status" -eq 1 ]
  check "$1 from another folder: $2" or_log "$work/err" said "$2"
  check "$1 from another folder: no call stack" or_log "$work/err" lacks 'Call Stack' "$work/err"
}
cases not_there <<EOF
# PATH                | WHAT THE CONFIGURE STEP SAYS
debian/screen.txt     | $other/debian/screen.txt: no such file: a relative MENU_SCREEN is taken from the folder that cmake runs in, $other
debian/folder         | $other/debian/folder: a folder, not a screen file: a relative MENU_SCREEN is taken from the folder that cmake runs in, $other
$work/none/screen.txt | $work/none/screen.txt: no such file: give MENU_SCREEN the path of a screen file
EOF
# A file that its builder cannot read, who is not root: it says so. The builder
# configures a copy of the source, which they can read, in a folder of their own.
open_to_others "$work/others/source"
copy_tree "$work/others/source"
chmod -R a+rX "$work/others/source"
mkdir -m 0777 "$work/others/tree"
printf 'Menu\n' > "$work/others/screen.txt"
chmod 0600 "$work/others/screen.txt"
run as_another_user PATH="$PATH" cmake -S "$work/others/source" -B "$work/others/tree" \
  -DMENU_SCREEN="$work/others/screen.txt" > "$work/configure.log"
check "a screen file its builder cannot read: the configure step stops" [ "$status" -ne 0 ]
check "a screen file its builder cannot read: it says so" or_log "$work/err" \
  said "$work/others/screen.txt: the file cannot be read: let the user who builds read it"

# A relative path from another folder, given with a type or none, names the file in that
# folder; the build folder keeps it, and says so when it configures again from anywhere.
printf 'From another folder\n' > "$other/debian/screen.txt"
from_other_folder() {
  configure_from "$1"
  check "$1 from another folder: configures" status_0 "$work/err"
  check "$1 from another folder: the screen in that folder" \
    grep -qxF -- "-- Screen: $other/debian/screen.txt, which this folder keeps until -DMENU_SCREEN=FILE or --fresh" \
    "$work/configure.log"
  run cmake -S "$source_dir" -B "$tree" > "$work/configure.log"
  check "$1 from another folder, then configured again: the folder says it keeps the screen" \
    grep -qxF -- "-- Screen: $other/debian/screen.txt, which this folder keeps until -DMENU_SCREEN=FILE or --fresh" \
    "$work/configure.log"
}
cases from_other_folder <<'EOF'
# ARGUMENT
-DMENU_SCREEN=debian/screen.txt
-DMENU_SCREEN:FILEPATH=debian/screen.txt
-DMENU_SCREEN:STRING=debian/screen.txt
EOF

# columns N [CHARACTER]: a line's N columns of CHARACTER (x). numbered FROM TO: the lines
# FROM to TO, each its number, with its line end (\n, for printf's %b).
columns() { printf "${2:-x}%.0s" $(seq "$1"); }
numbered() { printf '%s\\n' $(seq "$1" "$2"); }
# warned CONTENT WARNING...: the screen configures, with each WARNING, a line after the
# file's name, and no other; with none, it configures with no warning.
warned() {
  local content=$1 warning warnings=0
  shift
  configure_with "$content"
  check "'$content': the configure step goes on" status_0 "$work/err"
  for warning in "$@"; do
    check "'$content': warns$warning" or_log "$work/err" said "$work/screen.txt$warning"
  done
  warnings=$(grep -c '^CMake Warning' "$work/err") || true
  check "'$content': $# warnings" or_log "$work/err" [ "$warnings" -eq $# ]
}
# A console of 80x25: a line wraps past its 80th column, and a PC's console wraps as
# soon as it has written the 80th, so that a line end there leaves an empty row. The
# rows are the lines', the wrapped rows, and the cursor's after the last line end; the
# lines on the first rows, beyond 25, scroll out of sight, unless they are blank.
cases warned <<EOF
# CONTENT                                          | WARNINGS, after the file's name
# Wide lines: TABs at the start, in the middle, more than one wide line.
$(columns 80)\n\t\t\t\t\t\t\t\t\t\tx\n\tmore\n     | : 80 columns wide: on DOS the cursor moves to the next row after the 80th column, and the line end then leaves an empty row: line 1 | : wider than the 80 columns of a console, so each wraps onto the next row: line 2 (81 columns)
abc\tdefgh\t$(columns 64)\n                       | : 80 columns wide: on DOS the cursor moves to the next row after the 80th column, and the line end then leaves an empty row: line 1
$(columns 75)\ty\n                                | : wider than the 80 columns of a console, so each wraps onto the next row: line 1 (81 columns)
$(columns 81)\nshort\n$(columns 170)\n            | : wider than the 80 columns of a console, so each wraps onto the next row: line 1 (81 columns), line 3 (170 columns)
$(columns 80)\n$(columns 79)\n$(columns 80)\n    | : 80 columns wide: on DOS the cursor moves to the next row after the 80th column, and the line end then leaves an empty row: line 1, line 3
# Screens that fit: 80 columns with no line end after them, a TAB in the middle, 25
# rows with the cursor's, blank lines that scroll away.
$(columns 79)\n$(columns 80)
abc\tdefgh\t$(columns 63)\n
$(numbered 1 24)
$(numbered 1 24)end
\n\n$(numbered 3 26)
\t\n  \n$(numbered 3 26)
# The rows past 25: a title on line 1, the cursor's row, empty lines, lines of 80
# columns, wrapped lines, a blank line above the title.
Welcome to the office PC\n$(numbered 2 25)        | : 26 rows with the cursor's, more than the 25 of a console: line 1 scrolls out of sight
$(numbered 1 25)end                               | : 26 rows with the cursor's, more than the 25 of a console: line 1 scrolls out of sight
$(numbered 1 26)                                  | : 27 rows with the cursor's, more than the 25 of a console: lines 1 to 2 scroll out of sight
Title\n$(columns 23 '\\n')end\n                   | : 26 rows with the cursor's, more than the 25 of a console: line 1 scrolls out of sight
Title\n$(numbered 2 23)$(columns 80)\n            | : 80 columns wide: on DOS the cursor moves to the next row after the 80th column, and the line end then leaves an empty row: line 24 | : 26 rows with the cursor's, more than the 25 of a console: line 1 scrolls out of sight
Title\n$(columns 170)\n$(numbered 3 23)           | : wider than the 80 columns of a console, so each wraps onto the next row: line 2 (170 columns) | : 26 rows with the cursor's, more than the 25 of a console: line 1 scrolls out of sight
\nTitle\n$(numbered 3 26)                         | : 27 rows with the cursor's, more than the 25 of a console: line 2 scrolls out of sight
EOF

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

# built WHAT FILE: the screen FILE builds, and the program writes it: the DOS form as
# iconv gives it, and the UTF-8 form, the file itself, which a terminal then shows.
built() {
  run cmake -S "$source_dir" -B "$tree" -DMENU_SCREEN="$2" -DMENU_DOS_FORM=ON > "$work/configure.log"
  must "$1: configures" status_0 "$work/err" || return 0
  run cmake --build "$tree" --parallel > "$work/build.log"
  must "$1: builds" status_0 "$work/build.log" || return 0
  # The presets make a compiler's warning an error.
  check "$1: builds with no warning" or_log "$work/err" lacks -i warning "$work/err"
  "$tree/menu" > "$work/out"
  check "$1: the DOS form, as iconv gives it" cmp "$work/out" <(screen=$2 dos_screen)
  run cmake -S "$source_dir" -B "$tree" -DMENU_DOS_FORM=OFF > "$work/configure.log"
  run cmake --build "$tree" --parallel > "$work/build.log"
  "$tree/menu" > "$work/out"
  check "$1: the UTF-8 form, the file itself" cmp "$work/out" "$2"
  screen=$2 terminal_shows "$tree/menu"
}
# built_from CONTENT: the same, for a screen file that holds CONTENT (printf's %b).
built_from() {
  printf '%b' "$1" > "$work/built.txt"
  built "'$1'" "$work/built.txt"
}
cases built_from <<'EOF'
# CONTENT
Menu\n\t1 Games\n\tend
??= ??/ ??' ??( ??) ??! ??< ??> ??- ???!\n
"quoted" \\ back\\slash \\n \\t \\\n\\
EOF
# Lines that wrap on a terminal: 80 columns, 81, a TAB that stops at its last column,
# and rows that scroll away.
cases built_from <<EOF
$(columns 80)\n$(columns 81)\n\t$(columns 70)\tx\n$(numbered 1 23)end
EOF

# Every character that code page 437 gives a byte of 0x80 or more, and the ASCII ones
# that a screen may hold, 16 a line.
{
  printf '\t'
  printf '%b' "$(printf '\\x%x' {32..35} {37..126})" | fold -w 16
  echo
  printf '%b' "$(printf '\\x%x' {128..255})" | fold -w 16 | iconv -f CP437 -t UTF-8
  echo
} > "$work/all.txt"
built "the whole of code page 437" "$work/all.txt"

# The screen file edited after a build: the next build configures again, and the program
# shows the new screen.
printf 'Before\n' > "$work/edited.txt"
run cmake -S "$source_dir" -B "$tree" -DMENU_SCREEN="$work/edited.txt" > "$work/configure.log"
run cmake --build "$tree" --parallel > "$work/build.log"
check "a screen file: the program shows it" cmp <("$tree/menu") "$work/edited.txt"
printf 'After an edit\n\t1 Games\n' > "$work/edited.txt"
run cmake --build "$tree" --parallel > "$work/build.log"
check "the screen file edited: the next build builds" status_0 "$work/build.log"
check "the screen file edited: the program shows the new screen" cmp <("$tree/menu") "$work/edited.txt"

summary "screen file"
