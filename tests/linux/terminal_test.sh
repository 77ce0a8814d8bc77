#!/usr/bin/env bash
# menu in a real 80x25 terminal, a tmux pane: what it leaves on the screen and where the
# cursor stands, and its status. A terminal shows UTF-8, so a build that writes the DOS
# form is shown through iconv, as the README says.
# usage: terminal_test.sh [--dos-form] MENU
# --dos-form for a build that writes the DOS form; without it, the UTF-8 form.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
needs tmux
if [ "$1" = --dos-form ]; then
  # menu's own status, not iconv's.
  # shellcheck disable=SC2016 # the inner shell expands it
  terminal_shows bash -c 'set -o pipefail; "$0" | iconv -f CP437 -t UTF-8' "$2"
else
  terminal_shows "$1"
fi
summary terminal
