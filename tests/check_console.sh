#!/usr/bin/env bash
# Checks what a console shows after the menu ran on it: 25 rows of text (UTF-8, trailing
# blanks trimmed) and the cursor, against the menu's layout and the expected screen.
# usage: check_console.sh SCREEN_FILE CURSOR_ROW CURSOR_COLUMN EXPECTED_SCREEN
# The cursor is counted from 0, as tmux and the BIOS count it.
set -euo pipefail
export LC_ALL=C.UTF-8
screen_file=$1 cursor_row=$2 cursor_column=$3 expected=$4

mapfile -t rows < "$screen_file"
source "$(dirname "$0")/check.sh"

row() { printf '%s' "${rows[$(($1 - 1))]:-}"; }  # row N, counted from 1
column() { local r; r=$(row "$1"); printf '%s' "${r:$(($2 - 1)):1}"; }

rows_empty() {
  local n
  for ((n = $1; n <= $2; n++)); do [ -z "$(row "$n")" ] || return 1; done
}
frame_in_columns_20_to_61() {
  local n r lead
  for ((n = 15; n <= 24; n++)); do
    r=$(row "$n")
    lead=${r:0:19}
    [ "${#r}" -eq 61 ] && [ -z "${lead// /}" ] || return 1
    case "$(column "$n" 20)$(column "$n" 61)" in ╔╗ | ║║ | ╠╣ | ╚╝) ;; *) return 1 ;; esac
  done
}
digits_in_column_26_labels_from_30() {
  local n header
  header=$(row 16)
  [ "${header:21:5}" = PRESS ] && [ "${header:29:3}" = FOR ] || return 1
  for ((n = 1; n <= 6; n++)); do
    [ "$(column $((17 + n)) 26)" = "$n" ] || return 1
    [ "$(column $((17 + n)) 29)" = " " ] && [ "$(column $((17 + n)) 30)" != " " ] || return 1
  done
}
same_as_expected() {
  diff <(printf '%s\n' "${rows[@]}") "$expected"
}

check "25 rows" [ "${#rows[@]}" -eq 25 ]
check "rows 1-14 empty" rows_empty 1 14
check "frame on rows 15-24, columns 20 to 61" frame_in_columns_20_to_61
check "digits in column 26, labels from column 30" digits_in_column_26_labels_from_30
check "row 25 empty" rows_empty 25 25
check "every cell as expected" same_as_expected
check "cursor at row 25, column 1 (found row $((cursor_row + 1)), column $((cursor_column + 1)))" \
  [ "$cursor_row $cursor_column" = "24 0" ]

summary console
