#!/usr/bin/env bash
# What the texts say of the default screen, checked against the screen as it shows: the
# default screen's file, measured here, which the golden file must match. The README's
# drawing of the screen; each figure and count that the README, the downloads' texts
# (dist/) and MENU.LSM state, one row a fact: how many empty lines come first, how many
# choices there are, the rows where the frame lands on an 80x25 console, the sizes of
# both forms, the batch files' names; one batch file in examples/dos for each choice,
# named after its number, and naming its choice; and docs/screen.png, a picture of this
# screen. A change to the screen fails here on each text that it makes false, by the
# file's name. The manual page's facts are manual_page_test.sh's; the rows that Windows'
# README.TXT gives, windows_readme_test.sh's.
# usage: texts_test.sh
set -euo pipefail
source "$(dirname "$0")/lib.sh"
export LC_ALL=C.UTF-8
cd "$source_dir"

# The texts tell of the default screen, the one the program is built with; the golden
# file that the program's tests hold it to must be that screen too. Both are measured
# here, so that one run names the golden file and every text that a change to the
# screen makes false.
golden=$screen screen=$source_dir/src/menu_screen.txt
check "tests/fixtures/screen.txt, the tests' golden file, is the default screen, src/menu_screen.txt" \
  cmp "$golden" "$screen"

# The screen, measured: the empty lines before the frame, the frame's lines, each choice
# (its number and its text, from the rows "║ N ║ TEXT ║").
lead=$(awk 'NF { exit } { n++ } END { print n + 0 }' "$screen")
lines=$(wc -l < "$screen")
numbers=$(grep -oE '║ +[0-9]+ ║' "$screen" | grep -oE '[0-9]+')
mapfile -t numbers <<< "$numbers"
first_number=${numbers[0]} last_number=${numbers[-1]} choices=${#numbers[@]}
# choice TEXT: the number of the choice whose text holds TEXT.
choice() { grep -E '║ +[0-9]+ ║' "$screen" | grep -F "$1" | grep -oE '[0-9]+' | head -n 1; }
choice_text() { sed -nE "s/^.*║ +$1 ║ (.*[^ ]) *║\$/\\1/p" "$screen"; }
# On an 80x25 console, as lib.sh has it: the rows, from 1, of the frame and the cursor.
frame_rows() {
  console_screen | awk 'NF { first = first ? first : NR; last = NR } END { print first " to " last }'
}
cursor_line() { echo $(($(cursor_row) + 1)); }
lead_word() { number_word "$lead"; }
choices_word() { number_word "$choices"; }
# The blanks before the frame: so many columns on a console, so many TABs and spaces.
indent_of() { sed -n '/./ { s/[^\t ].*//p; q }' "$screen" | tr -d '\n'; }
blank_columns() { indent_of | expand | wc -c; }
tabs_word() { number_word "$(indent_of | tr -cd '\t' | wc -c)"; }
spaces_word() { number_word "$(indent_of | tr -cd ' ' | wc -c)"; }
characters() { wc -m < "$screen"; }
screen_lines() { echo "$lines"; }
screen_bytes() { wc -c < "$screen"; }
dos_bytes() { dos_screen | wc -c; }
# The batch files, from the first choice's to the last's, as the texts write them.
batch_range() { echo "$first_number.BAT to $last_number.BAT"; }
batch_range_md() { echo "\`$first_number.BAT\` to \`$last_number.BAT\`"; }
batch_dash() { echo "$first_number.BAT-$last_number.BAT"; }

# The README's drawing: its first fenced block that holds a frame, as a console shows the
# frame, TABs expanded.
readme_drawing() {
  awk '/^```/ { if (inside && frame) exit; inside = !inside; n = 0; frame = 0; next }
    inside { block[++n] = $0; if (/╔/) frame = 1 }
    END { for (i = 1; i <= n; i++) print block[i] }' README.md
}
check "README.md: its drawing of the screen is the frame of the default screen, row by row" \
  diff <(expand "$screen" | sed 's/ *$//' | sed -n '/./,$p') <(readme_drawing)

# FILE|WHAT IT SAYS, with @ for the value|HOW THE SCREEN GIVES IT: what prints the value.
# A text is read as one line, its line ends and runs of blanks as one space.
facts=(
  "README.md|a double-line frame with a header and @ numbered choices.|choices_word"
  "README.md|It writes @ empty lines and then the frame|lead_word"
  "README.md|on an 80x25 console the frame fills rows @ and the cursor|frame_rows"
  "README.md|and the cursor waits on row @:|cursor_line"
  "README.md|The @ blank columns in front of the frame|blank_columns"
  "README.md|in front of the frame are @ TABs|tabs_word"
  "README.md|TABs and @ spaces:|spaces_word"
  "README.md|spaces: @ columns with a tab stop|blank_columns"
  "README.md|the frame on rows @ and the cursor|frame_rows"
  "README.md|and the cursor at the start of row @, held|cursor_line"
  "README.md|\`LICENSE.TXT\` and the batch files @. Write it|batch_range_md"
  "README.md|\`LICENSE.TXT\` and the batch files @. Unpack one|batch_range_md"
  "README.md|\`examples/dos/\` holds the @, and|choices_word"
  "README.md|so that \`@.BAT\` formats no disk|choice Format"
  "README.md|Copy \`MENU.COM\` and @ into a directory|batch_range_md"
  "README.md|Copy \`MENU.COM\` and @ to the DOS 1 boot disk|batch_range_md"
  "docs/building.md|@ characters in|characters"
  "docs/building.md|characters in @ lines,|screen_lines"
  "docs/building.md|lines, @ bytes. Configure|screen_bytes"
  "docs/building.md|CR LF line ends, @ bytes, exactly what|dos_bytes"
  "README.md|the error message and the @-byte screen|dos_bytes"
  "README.md|writes the DOS form, the @ bytes that|dos_bytes"
  "README.md|code page 437, its @ bytes or what|dos_bytes"
  "docs/building.md|the batch menu: @|batch_range"
  "dist/linux/README|and ends: @ empty lines, then|lead_word"
  "dist/linux/README|a header and @ numbered choices|choices_word"
  "dist/linux/README|the frame fills rows @.|frame_rows"
  "dist/dos/README.TXT|a header and @ numbered choices|choices_word"
  "dist/dos/README.TXT|as the @ below do|choices_word"
  "dist/dos/README.TXT|The @ batch files|choices_word"
  "dist/dos/README.TXT|batch files @, one for each choice|batch_range"
  "dist/dos/README.TXT|saves the screen in FILE (@ bytes)|dos_bytes"
  "dist/dos/README.TXT|@.BAT formats no disk|choice Format"
  "dist/dos/README.TXT|and @.BAT backs nothing up|choice Backup"
  "dist/dos/README.TXT|@ the batch files, one for each choice|batch_dash"
  "dist/windows/README.TXT|and ends: @ empty lines,|lead_word"
  "dist/windows/README.TXT|a header and @ numbered choices|choices_word"
  "dist/windows/README.TXT|from one of the @ batch files below|choices_word"
  "dist/windows/README.TXT|saves the screen in FILE: code page 437, CR LF, @ bytes|dos_bytes"
  "dist/windows/README.TXT|CR LF line ends, the @ bytes that MENU.COM writes|dos_bytes"
  "dist/windows/README.TXT|its @ bytes or, when a write failed|dos_bytes"
  "dist/windows/README.TXT|The @ batch files|choices_word"
  "dist/windows/README.TXT|batch files @, one for each choice|batch_range"
  "dist/windows/README.TXT|@.BAT formats no disk|choice Format"
  "dist/windows/README.TXT|and @.BAT backs nothing up|choice Backup"
  "dist/windows/README.TXT|@ the batch files, one for each choice|batch_dash"
  "dist/dos/MENU.LSM|Shows a menu screen of @ numbered choices|choices_word"
  "dist/dos/MENU.LSM|a header and @ numbered choices|choices_word"
  "dist/dos/MENU.LSM|The batch files @ that come with it|batch_range"
)
as_read() { tr -d '\r' < "$1" | tr -s '\n\t ' '   '; }
for fact in "${facts[@]}"; do
  IFS='|' read -r file says gives <<< "$fact"
  read -ra measure <<< "$gives"
  phrase=${says/@/$("${measure[@]}")}
  check "$file says \"$phrase\"" grep -qF -- "$phrase" <(as_read "$file")
done

# The batch files: one for each choice, N.BAT for choice N, and no other; each names its
# choice as the screen gives it.
check "examples/dos holds the batch files of the $choices choices, $(batch_range), and no other" \
  diff <(cd examples/dos && ls) <(printf '%s.BAT\n' "${numbers[@]}" | sort)
for n in "${numbers[@]}"; do
  check "examples/dos/$n.BAT says it is choice $n, $(choice_text "$n")" \
    grep -qxF "REM $n.BAT: choice $n of the menu, $(choice_text "$n")." <(tr -d '\r' < "examples/dos/$n.BAT")
done

# docs/screen.png: script/screenshot records in it, in a tEXt chunk, the SHA-256 of the
# screen that it pictures.
pictured() {
  perl -e 'open my $f, "<:raw", shift or die; read $f, my $head, 8;
    while (read($f, my $length, 4) == 4) {
      read $f, my $type, 4; read $f, my $data, unpack("N", $length); read $f, my $crc, 4;
      print "$1\n" if $type eq "tEXt" && $data =~ /^menu screen sha256\0([0-9a-f]{64})$/;
    }' docs/screen.png
}
check "docs/screen.png pictures this screen (run script/screenshot when it changes)" \
  [ "$(pictured)" = "$(sha256sum < "$screen" | cut -d ' ' -f 1)" ]

summary texts
