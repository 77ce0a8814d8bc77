#!/usr/bin/env bash
# What the texts say of the screen, the sources and the build, one row a fact, read by
# lib.sh's text_facts: one batch file in examples/dos for each choice, named after its
# number and naming its choice; docs/screen.png, a picture of this screen. Beside the screen: what
# TYPE shows of a saved screen under each code page that the texts name (its DOS form as
# iconv decodes it there); the CPU models and page sizes that the texts give for the
# Linux builds, from cmake/linux-archs.txt, and the oldest Windows of each Windows
# build, from cmake/windows-archs.txt; the oldest CMake; the README's downloads, every
# one that dist/downloads.sh lists; each MENU_ variable and each
# option of a script that a page names, which the sources must take; the release notes'
# newest version; and tests/README.md, a line for each file of the tests. A change to the
# screen fails here on each text that it makes false, by the file's name. What the texts
# say of the programs as built is tests/texts/claims_test.sh's.
# usage: texts_test.sh
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
export LC_ALL=C.UTF-8
cd "$source_dir"

# The texts tell of the default screen, the one the program is built with; the golden
# file that the program's tests hold it to must be that screen too. Both are measured
# here, so that one run names the golden file and every text that a change to the
# screen makes false.
golden=$screen screen=$source_dir/src/menu_screen.txt
check "tests/fixtures/screen.txt, the tests' golden file, is the default screen, src/menu_screen.txt" \
  cmp "$golden" "$screen"

# The screen, measured: the empty lines before the frame, each choice (its number and
# its text, from the rows "║ N ║ TEXT ║").
lead=$(awk 'NF { exit } { n++ } END { print n + 0 }' "$screen")
numbers=$(grep -oE '║ +[0-9]+ ║' "$screen" | grep -oE '[0-9]+')
mapfile -t numbers <<< "$numbers"
first_number=${numbers[0]} last_number=${numbers[-1]} choices=${#numbers[@]}
# choice TEXT: the number of the choice whose text holds TEXT.
choice() { grep -E '║ +[0-9]+ ║' "$screen" | grep -F "$1" | grep -oE '[0-9]+' | head -n 1; }
choice_text() { sed -nE "s/^.*║ +$1 ║ (.*[^ ]) *║\$/\\1/p" "$screen"; }
# On an 80x25 console, as lib.sh has it: the rows, from 1, of the frame.
frame_rows() {
  console_screen | awk 'NF { first = first ? first : NR; last = NR } END { print first " to " last }'
}
lead_word() { number_word "$lead"; }
choices_word() { number_word "$choices"; }
dos_bytes() { dos_screen | wc -c; }
# The batch files, from the first choice's to the last's, as the texts write them.
batch_range() { echo "$first_number.BAT to $last_number.BAT"; }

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
# The oldest Windows that each Windows build is for: the windows column of
# cmake/windows-archs.txt, the subsystem version that its header asks for, by its name.
windows_name() {
  local oldest
  oldest=$(windows_arch "$1" windows)
  case $oldest in
    5.1) echo XP ;;
    5.2) echo "XP x64 Edition" ;;
    *) echo "Windows $oldest" ;;
  esac
}
# The oldest CMake that the build takes.
cmake_minimum() { sed -n 's/^cmake_minimum_required(VERSION \([0-9.]*\))$/\1/p' CMakeLists.txt; }

# FILE|WHAT IT SAYS, with @ for the value|HOW THE SCREEN GIVES IT: what prints the value.
# A text is read as one line, its line ends and runs of blanks as one space.
facts=(
  "dist/windows/README.TXT|where 437 has them, as @ and most other OEM code pages do|right_under 850 852 866"
  "dist/windows/README.TXT|Under @ (Japanese),|other_under 932"
  "dist/windows/README.TXT|(Japanese), @ (Chinese)|other_under 936 950"
  "dist/windows/README.TXT|(Chinese), @ (Korean)|other_under 949"
  "dist/windows/README.TXT|(Korean) and @ (Arabic) TYPE shows other characters|other_under 864"
  "dist/windows/README.TXT|their place: under 932, @.|katakana_under 932"
  "docs/building.md|(a Pentium Pro or later; tested on a @)|cpu i686 1"
  "docs/building.md|that qemu has: a @ for i686|cpu i686 1"
  "docs/building.md|(qemu has no Pentium Pro), a @ for aarch64|cpu aarch64 1"
  "docs/building.md|for aarch64, an @ (ARMv5TE) for arm|cpu arm 1"
  "docs/building.md|the tests of the arm download run it on an @, as in a Pi 1|cpu arm 2"
  "docs/building.md|as in a Pi 1 or Zero, and a @ too|cpu arm 3"
  "dist/linux/README|64-bit ARM, with pages of @ KiB|pages aarch64"
  "README.md|with g++, make and CMake @ or later|cmake_minimum"
  "README.md|windows-x86_64.zip\` | 64-bit Windows, @ or later|windows_name x86_64"
  "README.md|windows-x86.zip\` | 32-bit and 64-bit Windows, @ or later|windows_name x86"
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

# The README names every download, the version written as VERSION, so that a new one
# edits it once.
for file in "${downloads[@]}"; do
  check "README.md names the download ${file//$version/VERSION}" \
    grep -qF "\`${file//$version/VERSION}\`" README.md
done

# The names that the pages give their reader to type: each MENU_ variable is one that
# the build, the scripts or the tests read, and each option of a script of ours, one
# that the script takes.
pages=(README.md docs/*.md tests/README.md)
named() { for page in "${pages[@]}"; do as_read "$page"; done | grep -oE "$1" | sort -u; }
source_files=(CMakeLists.txt CMakePresets.json cmake src script bench dist tests)
while read -r variable; do
  check "the pages name $variable, which the sources read" \
    grep -rqw --exclude='*.md' -- "$variable" "${source_files[@]}"
done < <(named '\bMENU_[A-Z0-9_]+')
while read -r program option; do
  check "the pages name $program $option, which $program takes" grep -qw -- "$option" "$program"
done < <(named '\b(script/[a-z]+|bench/run) --[a-z][a-z-]*')

# The release notes, newest first: the first are for this version.
check "NEWS.md: its newest notes are for VERSION's $version" \
  [ "$(sed -n 's/^## //p' NEWS.md | head -n 1)" = "$version" ]

# tests/README.md, the map of the tests: a line for each of their files, and none for a
# file that is not there.
# shellcheck disable=SC2016 # the backquotes of the map's Markdown
# A line that names a folder, "NAME/", stands for every file in it.
mapped() {
  sed -n 's/^| `\([^`]*\)` |.*/\1/p' tests/README.md | while read -r entry; do
    case $entry in
      */) find "tests/$entry" -type f | sed 's|^tests/||' ;;
      *) echo "$entry" ;;
    esac
  done | sort
}
check "tests/README.md: a line for each file of the tests, and no other" \
  diff <(cd tests && find . -type f | sed 's|^\./||' | sort) <(mapped)

summary texts
