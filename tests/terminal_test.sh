#!/usr/bin/env bash
# Runs a command in a real 80x25 terminal (a tmux pane) and checks what it leaves on the
# screen. usage: terminal_test.sh CHECK_CONSOLE EXPECTED_SCREEN COMMAND...
set -u
check_console=$1 expected=$2
shift 2
work=$(mktemp -d)
trap 'tmux -S "$work/tmux" kill-server 2>/dev/null; rm -rf "$work"' EXIT

# The pane stays open after the command, so that the screen and cursor can be read.
printf -v command '%q ' "$@"
tmux -u -S "$work/tmux" -f /dev/null new-session -d -x 80 -y 25 \
  "$command; touch $work/done; sleep 600"
for _ in $(seq 600); do
  [ -e "$work/done" ] && break
  sleep 0.1
done
[ -e "$work/done" ] || { echo "the command did not end in 60 seconds"; exit 1; }
sleep 0.5  # let the terminal take in the last bytes
tmux -S "$work/tmux" capture-pane -p > "$work/screen.txt"
read -r cursor_row cursor_column < <(tmux -S "$work/tmux" display -p '#{cursor_y} #{cursor_x}')
"$check_console" "$work/screen.txt" "$cursor_row" "$cursor_column" "$expected"
