# shellcheck shell=bash
# shellcheck disable=SC2154 # work and the checks come from lib.sh
# Sourced by the DOSBox tests after lib.sh, for a screen dump that SCRDUMP.COM made: 4000
# bytes of text page (a character and an attribute for each of 80x25 cells), then, from
# SCRDUMP.COM, the cursor's row and column.
#   dump_cursor DUMP         the cursor's row and column, counted from 0
#   screen_dump_shows WHAT DUMP
#                            checks that every cell holds the code page 437 byte of the
#                            console screen, and that the cursor stands at the start of
#                            the row below it
dump_cursor() {
  local row column
  read -r row column < <(tail -c 2 "$1" | od -An -tu1)
  echo "$row $column"
}
screen_dump_shows() {
  # DOSBox wraps as a PC does: lib.sh's console rows follow it.
  # shellcheck disable=SC2034 # read by lib.sh's console_rows
  local what=$1 dump=$2 cursor_row cursor_column pc_console=true
  echo "# $what"
  must "SCRDUMP.COM wrote the text page and the cursor" \
    [ "$(stat -c %s "$dump" 2> /dev/null)" = 4002 ] || return 0
  text_page_rows "$dump" > "$work/dump.cp437"
  check "every frame cell holds its code page 437 byte" \
    cmp "$work/dump.cp437" <(console_screen | iconv -f UTF-8 -t CP437)
  iconv -f CP437 -t UTF-8 "$work/dump.cp437" > "$work/dump.txt"
  read -r cursor_row cursor_column < <(dump_cursor "$dump")
  console_shows "$work/dump.txt" "$cursor_row" "$cursor_column"
}
