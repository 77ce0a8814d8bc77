#!/usr/bin/env bash
# menu in a real 80x25 terminal, a tmux pane: what it leaves on the screen and where the
# cursor stands, and its status; and what the terminal shows after a failed write. A
# terminal shows UTF-8, so a build that writes the DOS form is shown through iconv, as
# the README says.
# usage: terminal_test.sh [--dos-form] MENU
# --dos-form for a build that writes the DOS form; without it, the UTF-8 form.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
needs tmux
if [ "$1" = --dos-form ]; then
  menu=$2
  # menu's own status, not iconv's.
  # shellcheck disable=SC2016 # the inner shell expands it
  terminal_shows bash -c 'set -o pipefail; "$0" | iconv -f CP437 -t UTF-8' "$menu"
else
  menu=$1
  terminal_shows "$menu"
fi
# After a failed write, what the user sees: the screen goes to a full disk and the line
# to the terminal, whole, on a row of its own, and the shell's prompt after it at the
# start of the next row.
# shellcheck disable=SC2016 # the inner shell expands them
tmux_run "$work/tmux" bash -c '"$0" > /dev/full; status=$?; printf "$ "; exit "$status"' "$menu"
check "to a full disk: status 1" [ "$(tmux_status "$work/tmux")" = 1 ]
check "to a full disk: the line whole, on a row of its own, and the prompt on the next" \
  diff <(lines 'menu: write error: No space left on device' '$'; yes '' | head -n 23) \
  <(tmux_screen "$work/tmux")
check "to a full disk: the cursor after the prompt" [ "$(tmux_cursor "$work/tmux")" = "1 2" ]
summary terminal
