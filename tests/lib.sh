# shellcheck shell=bash
# The one helper library of the tests, sourced by every test script. It sets
#   tests         this folder, by its physical path
#   source_dir    the folder above it, the top of the source tree
#   work          a new folder, removed when the script ends (its EXIT trap: a script
#                 that sets a trap of its own calls end_work in it)
#   screen        the golden file: the screen as a POSIX build writes it, UTF-8, LF
# and defines
#   check WHAT COMMAND...   runs COMMAND as one check: prints "ok - WHAT" or "not ok - WHAT",
#                           and returns COMMAND's status. Every test script runs under
#                           set -e, so a check that fails, where its caller does not test
#                           it, stops the script there: the EXIT trap then prints the
#                           counts and the script fails. A script stops at its first
#                           failed check
#   needs TOOL...           fails, naming it, if a TOOL is not on PATH: a test never skips
#                           what it cannot run
#   run COMMAND...          runs COMMAND with standard error to $work/err; its status in
#                           $status. Standard output is the caller's to redirect
#   fails COMMAND...        true if COMMAND fails: a check that something does not hold
#   lacks GREP_ARG...       true if grep -q GREP_ARG... finds no line, false if it finds
#                           one or cannot read its files: lacks -E 'ERE' FILE
#   indent                  standard input, each line moved in by four spaces
#   shows LOG               true if $status is 0; if not, the end of LOG, indented
#   dos_screen              the DOS form, derived from the golden file: code page 437, CR LF
#   console_screen          the 25 rows a console shows after the screen, trailing blanks
#                           trimmed: TABs expanded, the first line scrolled away, and the
#                           cursor's row below the frame, empty
#   console_shows ROWS ROW COLUMN
#                           checks a console's 25 rows of text (UTF-8) and its cursor,
#                           counted from 0: the console screen, and the cursor at the start
#                           of row 25
#   terminal_shows COMMAND...
#                           runs COMMAND in a real 80x25 terminal and checks what it leaves
#                           there, and that it ended with status 0
#   pane_shows              the same checks of the pane that tmux_run last ran a command
#                           in, which it then ends
#   stdout_writes TRACE     the write(2) and writev(2) calls to standard output that
#                           TRACE logs: strace's -o log, or qemu-user's -strace output
#   summary NAME            prints the counts; fails if any check failed
# and, for the terminal tests and the benchmark, a tmux pane to run a command in:
#   tmux_run SOCKET COMMAND...  runs COMMAND in a new 80x25 pane, which stays when it
#                               ends, and waits, at most 60 seconds, until it has ended
#                               and the pane has taken in all it wrote
#   tmux_status SOCKET          the status COMMAND ended with
#   tmux_screen SOCKET          the pane's 25 rows of text
#   tmux_cursor SOCKET          the cursor's row and column, from 0
#   tmux_end SOCKET             ends the tmux server, if it still runs, and waits until
#                               it has gone
# Under pipefail, a pipe into grep -q fails now and then although grep found its line:
# grep ends at the line, and what writes into the pipe may be stopped by SIGPIPE. A
# check reads a pipe with a grep that reads it all (> /dev/null), or gives grep -q a
# file or a process substitution.
tests=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd -P)
# shellcheck disable=SC2034 # for the scripts that source this file
source_dir=$(dirname "$tests")
screen=$tests/fixtures/screen.txt
work=$(mktemp -d)
end_work() {
  local status=$?
  # A script stopped by a failed check has not printed its counts.
  if [ "$failed" -gt 0 ] && ! $summarized; then
    echo "${0##*/}: stopped at the first failed check: $passed passed, $failed failed"
  fi
  tmux_end "$work/tmux" || true
  rm -rf "$work"
  return "$status"
}
passed=0 failed=0 summarized=false
trap end_work EXIT

check() {
  # Not named status: a COMMAND such as shows reads the caller's $status.
  local what=$1 outcome=0
  shift
  "$@" || outcome=$?
  if [ "$outcome" -eq 0 ]; then
    passed=$((passed + 1))
    echo "ok - $what"
  else
    failed=$((failed + 1))
    echo "not ok - $what"
  fi
  return "$outcome"
}
needs() {
  local tool
  for tool in "$@"; do
    command -v "$tool" > /dev/null 2>&1 ||
      { echo "${0##*/}: needs $tool, which is not on PATH (script/bootstrap installs it)" >&2; return 1; }
  done
}
run() {
  status=0
  "$@" 2> "$work/err" || status=$?
}
fails() { ! "$@"; }
lacks() {
  local found=0
  grep -q "$@" || found=$?
  [ "$found" -eq 1 ]
}
indent() { sed 's/^/    /'; }
shows() { [ "$status" -eq 0 ] || { tail -n 30 "$1" | indent; false; }; }
dos_screen() { iconv -f UTF-8 -t CP437 "$screen" | sed 's/$/\r/'; }
console_screen() { expand "$screen" | tail -n +2 | sed 's/ *$//'; echo; }
console_shows() {
  check "the console: every cell as expected" diff <(console_screen) "$1"
  check "the cursor at row 25, column 1 (found row $(($2 + 1)), column $(($3 + 1)))" \
    [ "$2 $3" = "24 0" ]
}
terminal_shows() {
  tmux_run "$work/tmux" "$@"
  pane_shows
}
pane_shows() {
  tmux_screen "$work/tmux" > "$work/terminal.txt"
  read -r cursor_row cursor_column < <(tmux_cursor "$work/tmux")
  check "in a terminal: status 0" [ "$(tmux_status "$work/tmux")" = 0 ]
  console_shows "$work/terminal.txt" "$cursor_row" "$cursor_column"
  tmux_end "$work/tmux"
}

tmux_run() {
  local socket=$1 deadline=$((SECONDS + 60))
  shift
  rm -f "$socket.status"
  # The option is set when the server starts, before the command can end.
  printf '%s\n' 'set-option -g remain-on-exit on' "set-option -g remain-on-exit-format ''" \
    > "$socket.conf"
  # The command's status comes from a shell around it: tmux does not always learn the
  # status of a command that ends at once.
  # shellcheck disable=SC2016 # the inner shell expands them
  tmux -u -S "$socket" -f "$socket.conf" new-session -d -x 80 -y 25 \
    bash -c '"$@"; echo $? > "$0.status"' "$socket" "$@" ||
    { echo "tmux_run: tmux did not start a pane for $*"; return 1; }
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
# kill-server returns before the server has gone, and a dying server still takes a new
# client on its socket, which then says "server exited unexpectedly" and fails (under a
# heavy load, now and then): tmux_end waits, 30 seconds at most, until the server has
# gone, so that the next tmux_run on the same socket starts a server of its own.
tmux_end() {
  local pid deadline=$((SECONDS + 30))
  pid=$(tmux -S "$1" display-message -p '#{pid}' 2> /dev/null) || return 0
  tmux -S "$1" kill-server 2> /dev/null || true
  while kill -0 "$pid" 2> /dev/null && lacks -E '^State:\s+Z' "/proc/$pid/status"; do
    ((SECONDS < deadline)) || { echo "tmux_end: the tmux server $pid still runs"; return 1; }
    sleep 0.05
  done
}

stdout_writes() {
  local count
  count=$(grep -cE '^([0-9]+ +)?writev?\(1,' "$1") || [ "$?" -eq 1 ]
  echo "$count"
}
summary() {
  summarized=true
  echo "$1: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}

# For the tests of the scripts and the downloads:
#   lines WORD...               each WORD on a line of its own
#   in_folder FOLDER COMMAND... COMMAND run in FOLDER, its standard error with its
#                               output, for a log
#   commit_all FOLDER MESSAGE   commits all that the git work tree FOLDER holds, as a
#                               tester, whatever git's own settings
#   same_tree A B               the same files under A and B, byte for byte (folders
#                               aside)
#   every_time TIME FILE...     each FILE was last changed at TIME
#   zip_entries ZIPINFO_ARG...  zipinfo's line of each entry, by its mode, a file's or
#                               a folder's
lines() { printf '%s\n' "$@"; }
in_folder() { (cd "$1" && shift && "$@") 2>&1; }
same_tree() {
  diff <(cd "$1" && find . -type f | sort) <(cd "$2" && find . -type f | sort) &&
    diff -r "$1" "$2"
}
every_time() { ! stat -c %Y "${@:2}" | grep -vx "$1" > /dev/null; }
zip_entries() { zipinfo "$@" | awk '$1 ~ /^[-d]/'; }
commit_all() {
  git -C "$1" add -A &&
    git -C "$1" -c user.name=Tester -c user.email=tester@example.invalid \
      -c commit.gpgsign=false commit -q -m "$2"
}
