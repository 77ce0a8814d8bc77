#!/usr/bin/env bash
# The Windows README.TXT's commands, run as written: its indented MD, COPY, SET and PATH
# lines, one after another in wine's cmd, in the folder where the x86_64 zip is unpacked;
# then, from C:\, menu and the number of a choice, as its last step says, found through
# the Path that they set. C:\Menu, where the steps put the files, is removed from the
# wine prefix before and after. Then where the text says the screen ends in a console
# window, checked as the reader meets it: in a terminal 25 rows high and in one 30 rows
# high, the PATH line, menu and 1 typed at wine's cmd's prompt, one after another. Last,
# TYPE of the saved screen under the code pages that the text names for what they show
# in place of the frame, 1252 and 65001.
# usage: windows_readme_test.sh DIST WINEPREFIX_X86_64
set -euo pipefail
dist=$(realpath "$1")
source "$(dirname "$0")/../lib.sh"
needs unzip wine wineserver tmux
source "$(dirname "$0")/../windows/wine_prefix.sh"
source "$source_dir/dist/downloads.sh"
# The terminal's character set, and wine's language: UTF-8 and English, from the C
# library's own C.UTF-8.
export LC_ALL=C.UTF-8
dos_screen > "$work/screen-dos.txt"

zip=$(find "$dist" -maxdepth 1 -name 'menu-*-windows-x86_64.zip')
must "the x86_64 zip in $dist" [ -f "$zip" ]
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
menu_txt=$(wine_run winepath -w "$work/menu.txt")
choice_txt=$(wine_run winepath -w "$work/choice.txt")
{
  cat "$work/steps.txt"
  printf '%s\n' "CD /D C:\\" "menu > $menu_txt" "1 > $choice_txt"
} | sed 's/$/\r/' > "$work/steps.bat"
cd "$work/unpacked"
run wine_run cmd /c "$(wine_run winepath -w "$work/steps.bat")" > "$work/cmd.txt" < /dev/null
cd "$work"
check "cmd ran the steps: status 0" status_0 "$work/cmd.txt"

check "C:\\Menu holds menu.exe and the ${#batch_files[@]} batch files" \
  diff <(cd "$menu_folder" && ls) <(printf '%s\n' "${batch_files[@]}" menu.exe)
for file in menu.exe "${batch_files[@]}"; do
  check "C:\\Menu\\$file as in the zip" cmp "$menu_folder/$file" "$work/unpacked/$file"
done
check "menu, typed in C:\\: the $(wc -c < "$work/screen-dos.txt") bytes of the DOS screen" \
  cmp "$work/menu.txt" "$work/screen-dos.txt"
check "1, typed in C:\\: 1.BAT shows the menu again" \
  cmp "$work/choice.txt" "$work/screen-dos.txt"

# at_prompt ROWS LINE...: wine's cmd in C:\, in a terminal 80 columns wide and ROWS high,
# each LINE typed at its prompt once the prompt is there, and the screen, once the prompt
# after the Nth LINE is there, in $work/screen-N.txt; then exit typed. A start that wine
# spoils in the session (of menu, say, which cmd then cannot recognize) fails it, with
# the pane.
at_prompt() {
  local rows=$1 status deadline
  shift
  # shellcheck disable=SC2016 # the shell in the pane expands them
  tmux -u -S "$work/tmux" -f /dev/null new-session -d -x 80 -y "$rows" \
    bash -c 'source "$0" && cd "$1" && wine_run cmd' \
    "$tests/windows/wine_prefix.sh" "$WINEPREFIX/drive_c"
  status=0
  typed "" "$@" || status=$?
  if [ "$status" -eq 2 ]; then
    echo "at_prompt: wine spoiled a start in the session:"
    tmux -S "$work/tmux" capture-pane -p -S - | indent
  fi
  [ "$status" -eq 0 ] || return 1
  tmux -S "$work/tmux" send-keys exit Enter
  deadline=$((SECONDS + 60))
  while tmux -S "$work/tmux" has-session 2> /dev/null; do
    ((SECONDS < deadline)) || { echo "at_prompt: cmd did not end in 60 seconds"; return 1; }
    sleep 0.05
  done
}
# typed LAST LINE...: types each LINE once the prompt after LAST is there ("" for cmd's
# first prompt), and waits for the prompt after the last one. Status 2 if the pane shows
# what wine prints of a start that it spoiled; 1 if a prompt is not there in 60 seconds.
typed() {
  local last=$1 count=0 deadline all cursor
  shift
  while :; do
    deadline=$((SECONDS + 60))
    # All that the pane holds, its history and its screen, and the cursor's line there.
    while :; do
      if ! all=$(tmux -S "$work/tmux" capture-pane -p -S -) ||
        ! cursor=$(tmux -S "$work/tmux" display-message -p '#{e|+:#{history_size},#{cursor_y}}')
      then
        echo "at_prompt: cmd ended before the prompt after '$last'"
        return 1
      fi
      if grep -aqE "$wine_spoiled_by" <<< "$all"; then return 2; fi
      if prompt_after "$last" "$all" "$cursor"; then break; fi
      if ((SECONDS >= deadline)); then
        echo "at_prompt: no prompt after '$last' in 60 seconds; the pane:"
        indent <<< "$all"
        return 1
      fi
      sleep 0.05
    done
    ((count == 0)) || tmux -S "$work/tmux" capture-pane -p > "$work/screen-$count.txt"
    (($# > 0)) || return 0
    tmux -S "$work/tmux" send-keys -l "$1"
    tmux -S "$work/tmux" send-keys Enter
    last=$1 count=$((count + 1))
    shift
  done
}
# prompt_after LAST ALL CURSOR: line CURSOR of ALL, from 0, is cmd's prompt alone, and
# comes after the line where LAST was typed at the prompt, unless LAST is "".
prompt_after() {
  local lines typed_row
  mapfile -t lines <<< "$2"
  [ "${lines[$3]-}" = 'C:\>' ] || return 1
  [ -n "$1" ] || return 0
  typed_row=$(grep -nxF -- "C:\\>$1" <<< "$2" | tail -n 1 | cut -d: -f1)
  [ -n "$typed_row" ] && ((typed_row - 1 < $3))
}
# The frame as a console shows it: the golden screen from its first row that is not empty.
expand "$screen" | sed 's/ *$//' | sed -n '/./,$p' > "$work/frame.txt"
frame_rows=$(wc -l < "$work/frame.txt")
# frame_on SCREEN: the first and the last row, from 1, of the whole frame on SCREEN.
frame_on() {
  local first
  first=$(grep -nxF -m 1 -- "$(head -n 1 "$work/frame.txt")" "$1" | cut -d: -f1)
  [ -n "$first" ] || return 0
  cmp -s "$work/frame.txt" <(sed -n "$first,$((first + frame_rows - 1))p" "$1") || return 0
  echo "$first $((first + frame_rows - 1))"
}
# row_of SCREEN TEXT: the row, from 1, of the last line of SCREEN that is TEXT alone.
row_of() { grep -nxF -- "$2" "$1" | tail -n 1 | cut -d: -f1; }
path_line=$(grep '^PATH ' "$work/steps.txt")
# Where the text says the screen ends when it reaches the window's foot: how many rows
# above the prompt there, read from its words, the ones a count of rows can take here.
said=$(tr -d '\r' < "$work/unpacked/README.TXT" | tr '\n' ' ' | tr -s ' ')
declare -A count_of=([one]=1 [two]=2 [three]=3)
said_above=''
if [[ $said =~ it\ ends\ ([a-z]+)\ rows\ above\ the\ prompt\ at\ the\ window.s\ foot ]]; then
  said_above=${count_of[${BASH_REMATCH[1]}]-}
fi
check "README.TXT says how many rows above the prompt at the window's foot the screen ends \
(found: ${said_above:-none})" [ -n "$said_above" ]

# In windows 25 and 30 rows high, the screen reaches the foot: in 25 rows, where menu is
# typed below the PATH line and where 1 is typed at the foot; in 30, where 1 is typed at
# the foot.
for rows in 25 30; do
  echo "# typed in a console window $rows rows high: $path_line, menu, 1"
  at_prompt "$rows" "$path_line" menu 1
  for typed in 2:menu 3:1; do
    [ "$rows:$typed" != 30:2:menu ] || continue
    on=$work/screen-${typed%%:*}.txt
    read -r _ foot_row < <(frame_on "$on"; echo)
    prompt_row=$(row_of "$on" 'C:\>')
    check "dist/windows/README.TXT: $rows rows, ${typed#*:} typed: the screen ends $said_above rows \
above the prompt at the window's foot, on rows $((rows - said_above)) and $rows (found ${foot_row:-none} \
and ${prompt_row:-none})" [ "$foot_row $prompt_row" = "$((rows - said_above)) $rows" ]
  done
done

# TYPE of the screen that menu > FILE saved, in wine's console under each code page that
# the text says shows it as other characters, which it names: what the console shows, as
# the screen's bytes read in that code page (by iconv; under 65001, UTF-8, by perl's
# Encode, which makes each byte that begins no UTF-8 character U+FFFD, the replacement
# character, as Windows does; a code point that Unicode leaves unassigned, U+0379 from CD
# B9, the terminal leaves out).
# as_console: a text with CR LF line ends as a console shows it after TYPE: TABs
# expanded, the first line scrolled away, blanks at the ends of lines trimmed, and the
# cursor's row below, empty.
as_console() { tr -d '\r' | expand | tail -n +2 | sed 's/ *$//'; echo; }
saved=$(wine_run winepath -w "$work/menu.txt")
while read -r code_page words; do
  echo "# TYPE of the saved screen under code page $code_page"
  check "README.TXT names code page $code_page" grep -qF -- "Under $code_page" <<< "$said"
  check "README.TXT says what it shows: $words" grep -qF -- "$words" <<< "$said"
  case $code_page in
    65001) perl -CO -MEncode -ne '$_ = decode("UTF-8", $_); s/\p{Cn}//g; print' "$work/menu.txt" ;;
    *) iconv -f "CP$code_page" -t UTF-8 "$work/menu.txt" ;;
  esac | as_console > "$work/typed.txt"
  # shellcheck disable=SC2016 # the shell in the pane expands them
  tmux_run "$work/tmux" bash -c 'source "$0" && wine_run cmd /c "$1"' \
    "$tests/windows/wine_prefix.sh" "chcp $code_page > nul & type $saved"
  check "TYPE under $code_page: the screen's bytes as characters of $code_page" \
    diff "$work/typed.txt" <(tmux_screen "$work/tmux")
  tmux_end "$work/tmux"
done << 'end'
1252  capital E and I with an acute accent
65001 replacement characters
end
summary "Windows README.TXT's steps and rows"
