# shellcheck shell=bash
# Sourced by the terminal tests and the benchmark: a real 80x25 terminal, a tmux pane, to
# run a command in and read afterwards.
#   tmux_run SOCKET COMMAND...  runs COMMAND in a new pane, which stays when it ends, and
#                               waits, at most 60 seconds, until it has ended and the
#                               pane has taken in all it wrote
#   tmux_status SOCKET          the status COMMAND ended with
#   tmux_screen SOCKET          the pane's 25 rows of text
#   tmux_cursor SOCKET          the cursor's row and column, from 0
#   tmux_end SOCKET             ends the tmux server, if it still runs
tmux_run() {
  local socket=$1 deadline=$((SECONDS + 60))
  shift
  rm -f "$socket.status"
  # The option is set when the server starts, before the command can end.
  printf '%s\n' 'set-option -g remain-on-exit on' "set-option -g remain-on-exit-format ''" \
    > "$socket.conf"
  # The command's status comes from a shell around it: tmux does not always learn the
  # status of a command that ends at once.
  tmux -u -S "$socket" -f "$socket.conf" new-session -d -x 80 -y 25 \
    bash -c '"$@"; echo $? > "$0.status"' "$socket" "$@" || return 1
  # A pane is dead once the terminal has read all that was written to it.
  until [ -s "$socket.status" ] &&
    [ "$(tmux -S "$socket" display-message -p '#{pane_dead}')" = 1 ]; do
    if ((SECONDS >= deadline)); then
      echo "tmux_run: $* did not end in 60 seconds"
      return 1
    fi
    sleep 0.05
  done
}
tmux_status() { cat "$1.status"; }
tmux_screen() { tmux -S "$1" capture-pane -p; }
tmux_cursor() { tmux -S "$1" display-message -p '#{cursor_y} #{cursor_x}'; }
tmux_end() { tmux -S "$1" kill-server 2> /dev/null || true; }
