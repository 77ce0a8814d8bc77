#!/usr/bin/env bash
# Runs a command in a real 80x25 terminal (a tmux pane) and checks what it leaves on the
# screen, and that it ended with status 0.
# usage: terminal_test.sh CHECK_CONSOLE EXPECTED_SCREEN COMMAND...
set -euo pipefail
check_console=$1 expected=$2
shift 2
work=$(mktemp -d)
source "$(dirname "$0")/tmux.sh"
trap 'tmux_end "$work/tmux"; rm -rf "$work"' EXIT

tmux_run "$work/tmux" "$@"
status=$(tmux_status "$work/tmux")
tmux_screen "$work/tmux" > "$work/screen.txt"
read -r cursor_row cursor_column < <(tmux_cursor "$work/tmux")
[ "$status" = 0 ] || { echo "not ok - the command ended with status $status"; exit 1; }
"$check_console" "$work/screen.txt" "$cursor_row" "$cursor_column" "$expected"
