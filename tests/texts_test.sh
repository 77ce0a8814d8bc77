#!/usr/bin/env bash
# What the texts say of the default screen, checked against the screen as it shows: the
# default screen's file, measured here, which the golden file must match. The README's
# drawing of the screen; each figure and count that the README states, one row a fact
# (the downloads' texts take theirs from the screen when script/dist makes them): how
# many empty lines come first, how many choices there are, the rows where the frame
# lands on an 80x25 console, the sizes of both forms, the batch files' names; one batch
# file in examples/dos for each choice, named after its number, and naming its choice;
# and docs/screen.png, a picture of this screen. A change to the screen fails here on
# each text that it makes false, by the file's name. The manual page's facts are
# manual_page_test.sh's.
# Beside the screen, the facts that need no build: what TYPE shows of a saved screen
# under each code page that the texts name (its DOS form as iconv decodes it there); the
# CPU models and the page sizes that the texts give for the Linux builds, from
# cmake/linux-archs.txt, which the tests run and hold the builds to; the oldest CMake.
# What the texts say of the programs as built is tests/dist/claims_test.sh's.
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

# What TYPE shows of the DOS form, the bytes of a saved screen, in a console of another
# code page, as iconv decodes them: the frame right (the golden file's characters), or
# other characters. right_under CP... and other_under CP...: those code pages of the list
# that show it so, as the texts list them.
type_shows() {
  if iconv -f "CP$1" -t UTF-8 <(dos_screen) 2> /dev/null | tr -d '\r' | cmp -s - "$screen"; then
    echo right
  else
    echo other
  fi
}
pages_showing() {
  local shown=$1 page found=()
  shift
  for page in "$@"; do [ "$(type_shows "$page")" != "$shown" ] || found+=("$page"); done
  echo "${found[*]}"
}
right_under() { pages_showing right "$@" | sed 's/ /, /g'; }
other_under() {
  local found
  read -ra found <<< "$(pages_showing other "$@")"
  if [ "${#found[@]}" -le 1 ]; then
    echo "${found[*]}"
  else
    echo "$(printf '%s, ' "${found[@]:0:${#found[@]}-1}")and ${found[-1]}" | sed 's/, and/ and/'
  fi
}
# Under 932, the frame's bytes as half-width katakana (U+FF61 to U+FF9F), each of them.
katakana_under() {
  if iconv -f "CP$1" -t UTF-8 <(sed -n '/./,$p' "$screen" | iconv -t CP437) |
    perl -CSD -ne 's/[\t\n A-Za-z0-9]//g; $all .= $_; END { exit !($all ne "" && $all =~ /\A[\x{FF61}-\x{FF9F}]+\z/) }'; then
    echo "half-width katakana"
  else
    echo "other characters"
  fi
}

# What the tests run each static Linux build on under qemu-user: the cpus column of
# cmake/linux-archs.txt, by the names the texts give qemu's models; and the page sizes of
# its kernels, the pages column, that each build is laid out for.
source dist/downloads.sh
declare -A cpu_names=([pentium2]="Pentium II" [cortex-a53]=Cortex-A53 [arm926]=ARM926
  [arm1176]=ARM1176 [cortex-a7]=Cortex-A7)
cpu() {
  local cpus
  IFS=, read -ra cpus <<< "$(linux_arch "$1" cpus)"
  echo "${cpu_names[${cpus[$2 - 1]}]-${cpus[$2 - 1]}}"
}
pages() { linux_arch "$1" pages | sed 's/,/, /g; s/, \([^,]*\)$/ or \1/'; }
# The oldest CMake that the build takes.
cmake_minimum() { sed -n 's/^cmake_minimum_required(VERSION \([0-9.]*\))$/\1/p' CMakeLists.txt; }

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
  "README.md|the default screen's @ lines lose their first|screen_lines"
  "README.md|so that the frame stands on rows @ and the|frame_rows"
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
  "README.md|frame's characters where 437 has them, as @ and most others do|right_under 850 852 866"
  "README.md|under @ (Japanese, Chinese, Korean, Arabic) it shows other characters|other_under 932 936 949 950 864"
  "README.md|in their place, @ under 932.|katakana_under 932"
  "dist/windows/README.TXT|where 437 has them, as @ and most other OEM code pages do|right_under 850 852 866"
  "dist/windows/README.TXT|Under @ (Japanese),|other_under 932"
  "dist/windows/README.TXT|(Japanese), @ (Chinese)|other_under 936 950"
  "dist/windows/README.TXT|(Chinese), @ (Korean)|other_under 949"
  "dist/windows/README.TXT|(Korean) and @ (Arabic) TYPE shows other characters|other_under 864"
  "dist/windows/README.TXT|their place: under 932, @.|katakana_under 932"
  "README.md|(tested on a @, the oldest i686 that qemu has)|cpu i686 1"
  "docs/building.md|(a Pentium Pro or later; tested on a @)|cpu i686 1"
  "docs/building.md|that qemu has: a @ for i686|cpu i686 1"
  "docs/building.md|(qemu has no Pentium Pro), a @ for aarch64|cpu aarch64 1"
  "docs/building.md|for aarch64, an @ (ARMv5TE) for arm|cpu arm 1"
  "docs/building.md|the tests of the arm download run it on an @, as in a Pi 1|cpu arm 2"
  "docs/building.md|as in a Pi 1 or Zero, and a @ too|cpu arm 3"
  "README.md|and other 64-bit ARM, with pages of @ KiB|pages aarch64"
  "dist/linux/README|64-bit ARM, with pages of @ KiB|pages aarch64"
  "README.md|with g++, make and CMake @ or later|cmake_minimum"
  "docs/building.md|a C++20 compiler and CMake @ |cmake_minimum"
)
text_facts "${facts[@]}"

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
