#!/usr/bin/env bash
# The installed manual page: a page of section 1 for this version, dated the day of the
# commit that it was built from, which groff and man render without a warning, the frame
# included, under a UTF-8 locale and under the C locale, whose device has no box-drawing
# characters; and every fact it states, as the programs of both byte forms show it and
# the golden file measures it.
# usage: manual_page_test.sh MENU.1 UTF8_MENU DOS_MENU
set -euo pipefail
page=$1 utf8_menu=$2 dos_menu=$3
source "$(dirname "$0")/../lib.sh"
needs groff man tmux
read -r version < "$source_dir/VERSION"
# The commit: a clone's, as git gives it, or the one that a source release carries; its
# time in SOURCE_DATE_EPOCH where that is set, as it is for a distribution's build.
source "$source_dir/dist/release.sh"
date=$(TZ=UTC date -d "@${SOURCE_DATE_EPOCH:-$commit_time}" +%F)
# The page's frame is read as characters, whatever the caller's locale: man's own locale
# is set for each run below.
export LC_ALL=C.UTF-8

check "its title line: MENU, section 1, dated $date, the day of commit ${commit_id:0:7}, menu $version" \
  grep -qxF ".TH MENU 1 $date \"menu $version\" \"User Commands\"" "$page"

# The frame as each device shows it: the golden file's ten rows, with box-drawing
# characters or, where there are none, "+", "=" and "|".
tail -n 10 "$screen" | sed 's/^[[:space:]]*//' > "$work/frame.utf8"
sed 's/[╔╦╗╠╬╣╚╩╝]/+/g; s/═/=/g; s/║/|/g' "$work/frame.utf8" > "$work/frame.ascii"
# frame_in OUTPUT DEVICE: OUTPUT shows the frame, row by row, as DEVICE has it.
frame_in() {
  diff "$work/frame.$2" <(sed 's/^ *//' "$1" | grep -m 1 -xF -A 9 "$(head -n 1 "$work/frame.$2")")
}
# LOCALE|DEVICE that man uses there
for setting in "C|ascii" "C.UTF-8|utf8"; do
  IFS='|' read -r locale device <<< "$setting"
  groff -man -T"$device" -ww "$page" > "$work/groff.txt" 2> "$work/groff.err"
  check "groff -T$device: no warning" [ ! -s "$work/groff.err" ]
  check "groff -T$device: the frame of docs/menu.1" frame_in "$work/groff.txt" "$device"
  LC_ALL=$locale MANWIDTH=80 man -l "$page" > "$work/man.txt" 2> "$work/man.err"
  check "man -l under LC_ALL=$locale: no warning" [ ! -s "$work/man.err" ]
  check "man -l under LC_ALL=$locale: the frame of docs/menu.1" frame_in "$work/man.txt" "$device"
done

# The page as text, a paragraph a line, bold and italics left out.
groff -man -Tutf8 -rLL=2000n -rHY=0 -P-cbou "$page" > "$work/page.txt"

# What the programs show, measured here.
"$utf8_menu" > "$work/utf8.out"
"$dos_menu" > "$work/dos.out"
numbers=(zero one two three four five six seven eight nine ten eleven twelve thirteen
  fourteen fifteen sixteen seventeen eighteen nineteen twenty)
word() { echo "${numbers[$1]}"; }
lead_in() { word "$(awk 'NF { exit } { n++ } END { print n + 0 }' "$work/utf8.out")"; }
choices() { word "$(grep -cE '║ +[0-9]+ ║' "$work/utf8.out")"; }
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
# The blanks before each frame row, when all rows have the same: so many tabs, then so
# many spaces.
frame_indent() {
  perl -CSD -Mutf8 -ne 'print "$1\n" if /^(\s*)[╔║╠╚]/' "$work/utf8.out" | sort -u > "$work/indents"
  if [ "$(wc -l < "$work/indents")" -eq 1 ] && grep -qxE $'\t*( *)' "$work/indents"; then
    local blanks tabs
    blanks=$(head -n 1 "$work/indents")
    tabs=${blanks%%[^$'\t']*}
    echo "$(word "${#tabs}") tabs and $(word $((${#blanks} - ${#tabs}))) spaces"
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

# WHAT THE PAGE SAYS, with @ for the value|HOW THE PROGRAM SHOWS IT: what prints the value
# shellcheck disable=SC1111 # the quotation marks that the page shows
facts=(
  "and ends: @ empty lines, then a double-line frame|lead_in"
  "with a header row and @ numbered choices.|choices"
  "On an 80-column, 25-row console the frame fills rows @, from column|frame_rows"
  "from column @, and the cursor|frame_columns"
  "and the cursor is left at @.|cursor"
  "Each frame row is indented by @.|frame_indent"
  "It @ clear the screen, move the cursor or set colours.|controls"
  "Its arguments @; it has no options.|arguments"
  "The screen is written in UTF-8 with LF line ends: @ bytes in all,|screen_bytes"
  "bytes in all, @ of them the frame.|frame_bytes"
  "in code page 437 with CR LF line ends: @ bytes.|dos_bytes"
  "and one line, “@”, was put on standard error.|error_line"
  "A write to a pipe whose reader has gone ends menu by @, unless|sigpipe_default"
  "unless that signal is ignored; then it is @.|sigpipe_ignored"
)
for fact in "${facts[@]}"; do
  IFS='|' read -r says shows <<< "$fact"
  read -ra measure <<< "$shows"
  value=$("${measure[@]}")
  phrase=${says/@/$value}
  check "docs/menu.1 says \"$phrase\"" grep -qF -- "$phrase" "$work/page.txt"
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

# EXAMPLES: the command, run as the page gives it, with this menu first on the PATH.
example=$(sed -n '/^\.SH EXAMPLES$/,$ s/^\.B //p' "$page")
mkdir "$work/bin" "$work/example"
ln -s "$(realpath "$utf8_menu")" "$work/bin/menu"
(cd "$work/example" && PATH=$work/bin:$PATH bash -c "$example")
check "EXAMPLES: '$example' saves the screen in menu.txt" cmp "$work/example/menu.txt" "$screen"

summary "manual page"
