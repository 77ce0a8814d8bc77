#!/usr/bin/env bash
# The installed manual page: a page of section 1 for this version, dated the day of the
# commit that it was built from, which groff, mandoc and man render without a warning,
# the frame included: with box-drawing characters on a UTF-8 device, and with "+", "="
# and "|" on an ASCII one, under mandoc, and in the C locale; as man-db shows it in a
# Latin-1 locale, as the page says. Every fact that it states, as the programs of both
# byte forms show it, the golden file measures it and terminals of other sizes and
# character sets (tmux, luit) show it, and the same sentences in the README for Linux;
# and its examples, run as written.
# usage: manual_page_test.sh MENU.1 UTF8_MENU DOS_MENU
set -euo pipefail
page=$1 utf8_menu=$2 dos_menu=$3
source "$(dirname "$0")/../lib.sh"
needs groff man mandoc tmux luit localedef iconv perl
read -r version < "$source_dir/VERSION"
# The commit: a clone's, as git gives it, or the one that a source release carries,
# whatever SOURCE_DATE_EPOCH says.
source "$source_dir/dist/release.sh"
date=$(TZ=UTC date -d "@$commit_time" +%F)
# The page's frame is read as characters, whatever the caller's locale: each formatter's
# own locale is set for each run below. A Latin-1 locale, made here, since the system
# may have none.
export LC_ALL=C.UTF-8 LOCPATH=$work/locale
latin1=en_US.ISO-8859-1
mkdir "$work/locale"
localedef -i en_US -f ISO-8859-1 "$work/locale/$latin1"

check "its title line: MENU, section 1, dated $date, the day of commit ${commit_id:0:7}, menu $version" \
  grep -qxF ".TH MENU 1 $date \"menu $version\" \"User Commands\"" "$page"

# The page tells of the program that it is installed with: each fact is measured from
# what the programs write, the screen among them, and not from the tests' golden file,
# which the program's own tests hold it to. So a change to the screen fails here on each
# sentence of the page that it makes false.
"$utf8_menu" > "$work/utf8.out"
"$dos_menu" > "$work/dos.out"
screen=$work/utf8.out
# The frame in each form that a formatter draws it: the screen's rows from its first
# that is not empty, with box-drawing characters, or with "+", "=" and "|", or with a
# question mark for each.
sed -n '/./,$p' "$screen" | sed 's/^[[:space:]]*//' > "$work/frame.utf8"
sed 's/[╔╦╗╠╬╣╚╩╝]/+/g; s/═/=/g; s/║/|/g' "$work/frame.utf8" > "$work/frame.ascii"
sed 's/[╔╦╗╠╬╣╚╩╝═║]/?/g' "$work/frame.utf8" > "$work/frame.question"
# frame_in OUTPUT FORM: OUTPUT shows the frame, row by row, in that form.
frame_in() {
  diff "$work/frame.$2" <(sed 's/^ *//' "$1" |
    grep -m 1 -xF -A "$(($(wc -l < "$work/frame.$2") - 1))" "$(head -n 1 "$work/frame.$2")")
}
# formatted LOCALE COMMAND...: the page as COMMAND formats it in LOCALE, 80 columns
# wide, its messages to $work/formatted.err.
formatted() {
  LC_ALL=$1 MANWIDTH=80 "${@:2}" "$page" 2> "$work/formatted.err"
}
# LOCALE|FORMATTER, as man-db's man, groff and mandoc run it: mandoc alone takes the
# locale's (-Tlocale, as the BSDs' man runs it)|THE FRAME IT DRAWS
renderings=(
  "C|man -l|ascii"
  "C.UTF-8|man -l|utf8"
  "$latin1|man -l|question"
  "C|groff -man -Tascii -ww|ascii"
  "C|groff -man -Tlatin1 -ww|ascii"
  "C|groff -man -Tutf8 -ww|utf8"
  "C|mandoc -Tascii|ascii"
  "C|mandoc -Tutf8|ascii"
  "C|mandoc|ascii"
  "C.UTF-8|mandoc|ascii"
  "$latin1|mandoc|ascii"
)
for rendering in "${renderings[@]}"; do
  IFS='|' read -r locale formatter form <<< "$rendering"
  read -ra command <<< "$formatter"
  formatted "$locale" "${command[@]}" > "$work/formatted.txt"
  check "$formatter under LC_ALL=$locale: no warning" [ ! -s "$work/formatted.err" ]
  check "$formatter under LC_ALL=$locale: the frame that docs/menu.1 draws, $form" \
    frame_in "$work/formatted.txt" "$form"
done
check "mandoc -T lint: no message" [ -z "$(mandoc -T lint "$page" 2>&1)" ]

# The texts, a paragraph a line: the page, bold and italics left out; the README for
# Linux.
groff -man -Tutf8 -rLL=2000n -rHY=0 -P-cbou "$page" > "$work/page.txt"
paragraphs() { awk 'BEGIN { RS = "" } { gsub(/\n[ \t]*/, " "); print }' "$1" | tr -d '`'; }
paragraphs "$source_dir/dist/linux/README" > "$work/linux.txt"
# The file of each text, by its name here.
declare -A text_file=([page]=docs/menu.1 [linux]=dist/linux/README)

# What the programs show, measured here.
lead_in() { number_word "$(awk 'NF { exit } { n++ } END { print n + 0 }' "$work/utf8.out")"; }
choices() { number_word "$(grep -cE '║ +[0-9]+ ║' "$work/utf8.out")"; }
# In a real 80x25 terminal: the frame's first and last row and column, from 1, and the
# cursor's row and column, from 0.
tmux_run "$work/tmux" "$utf8_menu"
tmux_screen "$work/tmux" > "$work/terminal.txt"
read -r cursor_row cursor_column < <(tmux_cursor "$work/tmux")
tmux_end "$work/tmux"
read -r top bottom left right < <(perl -CSD -Mutf8 -ne '
  if (/[╔╦╗═║╠╬╣╚╩╝]/) {
    $top //= $.; $bottom = $.;
    /^([^╔║╠╚]*)/; $l = length($1) + 1; $left = $l if !defined $left || $l < $left;
    /^(.*[╗║╣╝])/; $r = length($1); $right = $r if $r > $right;
  }
  END { print "$top $bottom $left $right\n" }' "$work/terminal.txt")
frame_rows() { echo "$top to $bottom"; }
frame_columns() { echo "$left to column $right"; }
cursor() {
  if [ "$cursor_column" -eq 0 ]; then
    echo "the start of row $((cursor_row + 1))"
  else
    echo "column $((cursor_column + 1)) of row $((cursor_row + 1))"
  fi
}
# In terminals of other sizes: the lines of the pane that hold a part of the frame, in
# a pane of COLUMNS by ROWS; the fewest columns in which no frame row wraps, and one
# fewer wraps each onto a second line; the fewest rows that show the frame's top row,
# and one fewer scrolls it away.
# Each pane has a tmux server of its own, on a socket of its own, so that none starts
# while the last one is still ending.
frame_height=$((bottom - top + 1))
frame_lines() {
  local socket=$work/tmux-$1x$2 try
  for try in first second; do
    tmux_columns=$1 tmux_rows=$2 tmux_run "$socket" "$utf8_menu" >&2 || true
    tmux_screen "$socket" > "$work/pane.txt" || echo "frame_lines: tmux gave no screen" >&2
    tmux_end "$socket"
    grep -E '[╔╦╗═║╠╬╣╚╩╝]' "$work/pane.txt" > "$work/pane-frame.txt" || true
    # Under a heavy load tmux has now and then given a pane of nothing: such a pane is
    # made once more, and said so. A program that shows no frame shows none again.
    [ ! -s "$work/pane-frame.txt" ] || break
    echo "frame_lines: the $try $1x$2 pane showed no frame (it held $(wc -l < "$work/pane.txt") lines)" >&2
  done
}
narrowest() {
  frame_lines "$right" 25
  local whole wrapped
  whole=$(wc -l < "$work/pane-frame.txt")
  frame_lines $((right - 1)) 25
  wrapped=$(wc -l < "$work/pane-frame.txt")
  if [ "$whole" -eq "$frame_height" ] && [ "$wrapped" -eq $((2 * frame_height)) ]; then
    echo "$right"
  else
    echo "no width ($whole lines at $right columns, $wrapped at one fewer)"
  fi
}
lowest() {
  local rows=$((frame_height + 1)) whole gone
  frame_lines 80 "$rows"
  whole=$(grep -c '╔' "$work/pane-frame.txt") || true
  frame_lines 80 $((rows - 1))
  gone=$(grep -c '╔' "$work/pane-frame.txt") || true
  if [ "$whole $gone" = "1 0" ] && grep -q '╚' "$work/pane-frame.txt"; then
    echo "$rows"
  else
    echo "no height"
  fi
}
# In the C locale and a Latin-1 one, the bytes that menu writes.
written_form() {
  local locale
  for locale in C POSIX "$latin1"; do
    LC_ALL=$locale LANG=$locale "$utf8_menu" | cmp -s - "$screen" || { echo "other bytes in $locale"; return; }
  done
  echo UTF-8
}
# In a terminal behind luit, which takes what is written for a character set of its
# own: the C locale's, Latin-1 and KOI8-R. The screen's words, but not the screen.
not_utf8_terminal() {
  local charset
  for charset in C ISO8859-1 KOI8-R; do
    tmux_run "$work/tmux-$charset" luit -encoding "$charset" -- "$utf8_menu" >&2 || true
    tmux_screen "$work/tmux-$charset" > "$work/pane.txt" || true
    tmux_end "$work/tmux-$charset"
    if ! grep -q 'PRESS' "$work/pane.txt" || diff -q <(console_screen) "$work/pane.txt" > /dev/null; then
      echo "the frame, or no screen, behind luit -encoding $charset"
      return
    fi
  done
  echo "other characters"
}
# The character sets that iconv converts the whole screen to, by the names the texts
# give them; and how many of the frame's characters Latin-1 has.
frame_charsets() {
  local found=()
  iconv -f UTF-8 -t KOI8-R "$screen" > /dev/null 2>&1 && found+=(KOI8-R)
  iconv -f UTF-8 -t CP437 "$screen" > /dev/null 2>&1 && found+=("code page 437")
  [ "${#found[@]}" -eq 2 ] && echo "${found[0]} and ${found[1]}" || echo "${found[*]}"
}
latin1_has() {
  local glyph count=0
  for glyph in ╔ ╦ ╗ ╠ ╬ ╣ ╚ ╩ ╝ ═ ║; do
    if printf '%s' "$glyph" | iconv -f UTF-8 -t ISO-8859-1 > /dev/null 2>&1; then
      count=$((count + 1))
    fi
  done
  [ "$count" -eq 0 ] && echo none || echo "$count"
}
# How man-db's man draws the frame in a Latin-1 locale, and in the C locale.
man_draws() {
  formatted "$1" man -l > "$work/man.txt"
  if frame_in "$work/man.txt" question > /dev/null; then
    echo "question marks"
  elif frame_in "$work/man.txt" ascii > /dev/null; then
    echo "+, = and |"
  else
    echo "other characters"
  fi
}
latin1_man() { man_draws "$latin1"; }
c_man() { man_draws C; }
# The blanks before each frame row, when all rows have the same: so many tabs, then so
# many spaces.
frame_indent() {
  perl -CSD -Mutf8 -ne 'print "$1\n" if /^(\s*)[╔║╠╚]/' "$work/utf8.out" | sort -u > "$work/indents"
  if [ "$(wc -l < "$work/indents")" -eq 1 ] && grep -qxE $'\t*( *)' "$work/indents"; then
    local blanks tabs
    blanks=$(head -n 1 "$work/indents")
    tabs=${blanks%%[^$'\t']*}
    echo "$(number_word "${#tabs}") tabs and $(number_word $((${#blanks} - ${#tabs}))) spaces"
  else
    echo "blanks that differ between rows"
  fi
}
# Any byte in either form that is a control character other than TAB, LF and CR: escape
# sequences, form feeds, bells.
controls() {
  if [ -z "$(cat "$work/utf8.out" "$work/dos.out" | LC_ALL=C tr -d '\t\n\r\040-\176\200-\377')" ]; then
    echo "does not"
  else
    echo "may"
  fi
}
arguments() {
  local argument
  for argument in -h --help --version -- x; do
    "$utf8_menu" "$argument" | cmp -s - "$work/utf8.out" || { echo "change the output"; return; }
  done
  echo "are ignored"
}
# The sizes, from the golden file: the whole screen, the frame (from its first row on),
# and the DOS form.
screen_bytes() { wc -c < "$screen"; }
frame_bytes() { sed -n '/./,$p' "$screen" | wc -c; }
dos_bytes() { dos_screen | wc -c; }
with_broken_pipe() {
  perl -e '$SIG{PIPE} = shift; pipe R, W or die; close R; open STDOUT, ">&", \*W or die;
    exec { $ARGV[0] } @ARGV or die' "$@"
}
error_line() {
  run "$utf8_menu" > /dev/full
  # The reason, as the C library gives it for a full device.
  sed "s/: $(perl -MPOSIX -e 'print strerror(ENOSPC)')\$/: reason/" "$work/err"
}
sigpipe_default() {
  run with_broken_pipe DEFAULT "$utf8_menu"
  echo "SIG$(kill -l $((status - 128)))"
}
sigpipe_ignored() {
  run with_broken_pipe IGNORE "$utf8_menu"
  if [ "$status" -eq 1 ] && grep -q '^menu: write error: ' "$work/err"; then
    echo "a write error"
  else
    echo "status $status"
  fi
}

# THE TEXTS THAT SAY IT (page, linux: the README for Linux)|WHAT
# THEY SAY, with @ for the value|HOW THE PROGRAM SHOWS IT: what prints the value
# shellcheck disable=SC1111 # the quotation marks that the page shows
facts=(
  "page|and ends: @ empty lines, then a double-line frame|lead_in"
  "page|with a header row and @ numbered choices.|choices"
  "page|On an 80-column, 25-row console the frame fills rows @, from column|frame_rows"
  "page|from column @, and the cursor|frame_columns"
  "page|and the cursor is left at @.|cursor"
  "page|Each frame row is indented by @.|frame_indent"
  "page|It @ clear the screen, move the cursor or set colours.|controls"
  "page|Its arguments @; it has no options.|arguments"
  "page|The screen is written in UTF-8 with LF line ends: @ bytes in all,|screen_bytes"
  "page|bytes in all, @ of them the frame.|frame_bytes"
  "page|in code page 437 with CR LF line ends: @ bytes.|dos_bytes"
  "page|and one line, “@”, was put on standard error.|error_line"
  "page|A write to a pipe whose reader has gone ends menu by @, unless|sigpipe_default"
  "page|unless that signal is ignored; then it is @.|sigpipe_ignored"
  "page|menu writes @ whatever the locale|written_form"
  "page|or one behind luit) shows the frame as @.|not_utf8_terminal"
  "page|has the frame's characters, as @ have, convert it with iconv|frame_charsets"
  "page|Latin-1 has @ of them.|latin1_has"
  "page|On a console narrower than @ columns each frame row wraps onto a second line,|narrowest"
  "page|and on one of fewer than @ rows the top of the frame scrolls out of sight.|lowest"
  "page|Where man shows the frame above as @, as man-db's does in a Latin-1 locale,|latin1_man"
  "page|LC_ALL=C man menu draws it with @.|c_man"
)
for fact in "${facts[@]}"; do
  IFS='|' read -r texts says shows <<< "$fact"
  read -ra measure <<< "$shows"
  value=$("${measure[@]}")
  phrase=${says/@/$value}
  for text in $texts; do
    check "${text_file[$text]} says \"$phrase\"" grep -qF -- "$phrase" "$work/$text.txt"
  done
done

# EXIT STATUS lists the statuses menu ends with: 0 for a whole screen, 1 for a failed write.
page_statuses=$(sed -n '/^EXIT STATUS$/,/^[^ ]/s/^ \{7\}\([0-9][0-9]*\)  .*/\1/p' "$work/page.txt" |
  paste -sd ' ')
run "$utf8_menu" > "$work/out"
written_status=$status
run "$utf8_menu" > /dev/full
failed_status=$status
check "EXIT STATUS lists $written_status and $failed_status, no more (found: $page_statuses)" \
  [ "$page_statuses" = "$written_status $failed_status" ]

# EXAMPLES: each command, run as the page gives it, with this menu first on the PATH:
# in a folder of its own, or in a terminal set to KOI8-R (behind luit), which then shows
# the screen as a UTF-8 one does. The README shows the second too.
# HOW IT IS RUN AND CHECKED|THE COMMAND
examples=(
  "saves_the_screen|menu > menu.txt"
  "koi8_r_terminal|menu | iconv -f UTF-8 -t KOI8-R"
)
mkdir "$work/bin" "$work/example"
ln -s "$(realpath "$utf8_menu")" "$work/bin/menu"
saves_the_screen() {
  (cd "$work/example" && PATH=$work/bin:$PATH bash -c "$1")
  check "EXAMPLES: '$1' saves the screen in menu.txt" cmp "$work/example/menu.txt" "$screen"
}
koi8_r_terminal() {
  tmux_run "$work/tmux" luit -encoding KOI8-R -- env PATH="$work/bin:$PATH" bash -c "$1"
  echo "# EXAMPLES: '$1' behind luit -encoding KOI8-R"
  pane_shows
}
check "EXAMPLES: the commands, each a row here" \
  diff <(sed -n '/^\.SH EXAMPLES$/,$ s/^\.B //p' "$page") <(printf '%s\n' "${examples[@]#*|}")
for example in "${examples[@]}"; do
  IFS='|' read -r how command <<< "$example"
  "$how" "$command"
done

summary "manual page"
