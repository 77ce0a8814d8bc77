#!/usr/bin/env bash
# The scripts of the choices for a POSIX shell, which the Linux archives carry: 1 to N
# in examples/posix for the default screen, and beside the example screen of
# examples/seven-choices. Each folder holds one for each choice of its screen, named
# after its number; each is a POSIX sh script, executable, that names its choice; as it
# comes it runs menu and nothing else, and with the # of its example taken away it
# runs the example and then menu. Typed at a shell's prompt in a terminal, with its
# folder on PATH, 1 shows the menu again, and nothing but 1 and menu runs.
# usage: choices_test.sh MENU
# where MENU is the program as installed, built with the default screen.
set -euo pipefail
menu=$(realpath "$1")
source "$(dirname "$0")/../lib.sh"
needs tmux strace sh
export LC_ALL=C.UTF-8

# stand_in FOLDER NAME: a program NAME in FOLDER that only writes its name and its
# arguments, a line, to $work/ran.
stand_in() {
  # shellcheck disable=SC2016 # the stand-in's own shell expands them
  printf '#!/bin/sh\necho "${0##*/}${*:+ $*}" >> "%s"\n' "$work/ran" > "$1/$2"
  chmod +x "$1/$2"
}
# ran_with FOLDER SCRIPT: SCRIPT run from FOLDER, as its name, with nothing but FOLDER
# and the stand-ins on PATH; what ran, a line a program.
ran_with() {
  rm -f "$work/ran"
  (cd / && env -i HOME="$work/home" PATH="$1:$work/stand-ins" "$2") > /dev/null
  cat "$work/ran"
}

# choices FOLDER SCREEN: the scripts in FOLDER, for the choices of SCREEN.
choices() {
  local folder=$1 screen_file=$source_dir/$2 n text example expected
  perl -CSD -Mutf8 -ne 'print "$1|$2\n" if /║ +([0-9]+) ║ (.*?) *║/' "$screen_file" > "$work/choices"
  check "$folder: a script for each choice of $2, named after its number, and no other" \
    diff <(cut -d '|' -f 1 "$work/choices") \
    <(cd "$source_dir/$folder" && find . -maxdepth 1 -type f -printf '%f\n' | grep -xE '[0-9]+' | sort -n)
  while IFS='|' read -r n text; do
    local script=$source_dir/$folder/$n
    must "$folder/$n: executable" [ -x "$script" ] || continue
    check "$folder/$n: a POSIX sh script that says it is choice $n, $text" \
      diff <(head -n 2 "$script") <(lines '#!/bin/sh' "# $n: choice $n of the menu, $text.")
    check "$folder/$n: as it comes, every line but the first and menu is a comment" \
      diff <(grep -vE '^#( |$)' "$script") <(lines '#!/bin/sh' menu)
    # The example: the last comment, above menu.
    example=$(grep '^# ' "$script" | tail -n 1 | sed 's/^# //')
    rm -rf "$work/stand-ins" "$work/edited"
    mkdir -p "$work/stand-ins" "$work/edited" "$work/home"
    stand_in "$work/stand-ins" menu
    stand_in "$work/stand-ins" "${example%% *}"
    check "$folder/$n as it comes runs menu alone" \
      diff <(ran_with "$source_dir/$folder" "$n") <(lines menu)
    # Edited as its comment says: the example's # taken away.
    sed '$d' "$script" | sed '$s/^# //' > "$work/edited/$n"
    echo menu >> "$work/edited/$n"
    chmod +x "$work/edited/$n"
    expected=$(HOME=$work/home && eval "set -- $example" && echo "$*")
    check "$folder/$n with the # of its example taken away runs $example, then menu" \
      diff <(ran_with "$work/edited" "$n") <(lines "$expected" menu)
  done < "$work/choices"
}
cases choices <<'EOF'
# FOLDER                 | ITS SCREEN
examples/posix           | src/menu_screen.txt
examples/seven-choices   | examples/seven-choices/screen.txt
EOF

# 1 typed at the prompt of sh, in a terminal, with examples/posix on PATH after a folder
# that holds the program; strace records every program that starts. The prompt ends by
# setting the pane's title: a title that shows it again is a sure sign that the pane has
# drawn all that 1 wrote and the prompt after it. Before 1 is typed, the title is set to
# another.
socket=$work/tmux bin=$work/bin
mkdir "$bin"
ln -s "$menu" "$bin/menu"
prompt_title=$(printf '\033]2;prompt\033\134')
# title_shows TITLE: waits, 60 seconds at most, until the pane's title is TITLE.
title_shows() {
  local deadline=$((SECONDS + 60))
  until [ "$(tmux -S "$socket" display-message -p '#{pane_title}' 2> /dev/null)" = "$1" ]; do
    ((SECONDS < deadline)) || { echo "the pane's title is not $1 after 60 seconds"; return 1; }
    sleep 0.05
  done
}
# LeakSanitizer, in the sanitizer build, cannot work under strace's ptrace.
tmux_run "$socket" env -i HOME="$work/home" PATH="$bin:$source_dir/examples/posix:/usr/bin:/bin" \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  PS1="\$ $prompt_title" strace -f -qq -e trace=execve -e signal=none -o "$work/execs" sh -i &
pane=$!
if must "at the prompt of sh in a terminal: the prompt" title_shows prompt; then
  tmux -S "$socket" select-pane -T typed
  tmux -S "$socket" send-keys 1 Enter
  if must "at the prompt: 1 typed, and the prompt again" title_shows prompt; then
    tmux_screen "$socket" > "$work/pane.txt"
    tmux -S "$socket" capture-pane -p -S - > "$work/history.txt"
    read -r row column < <(tmux_cursor "$socket")
    # The menu's rows, and the next prompt on the row of the cursor below them.
    check "at the prompt: 1 shows the menu again, then the prompt" \
      diff "$work/pane.txt" <(console_screen | sed "$(($(cursor_row) + 1))s/^\$/\$/")
    check "at the prompt: the cursor after the prompt, on row $(($(cursor_row) + 1))" \
      [ "$row $column" = "$(cursor_row) 2" ]
    # What scrolled away too: no line of an error, nor anything else, before the menu.
    check "at the prompt: the terminal got the typed 1, the menu and the prompt, and nothing else" \
      diff "$work/history.txt" <(lines '$ 1' && expand "$screen" | sed 's/ *$//' && lines '$')
  fi
fi
tmux -S "$socket" send-keys exit Enter || true
wait "$pane" || true
# exit with no status gives the status of the last command, 1.
check "at the prompt: 1 ended with status 0" [ "$(tmux_status "$socket")" = 0 ]
check "at the prompt: nothing ran but 1 and then menu" \
  diff <(sed -nE 's/^[0-9]+ +execve\("([^"]*)".* = 0$/\1/p' "$work/execs" | tail -n +2) \
  <(lines "$source_dir/examples/posix/1" "$bin/menu")

summary choices
