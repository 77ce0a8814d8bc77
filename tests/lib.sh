# shellcheck shell=bash
# The one helper library of the tests, sourced by every test script. It sets
#   tests         this folder, by its physical path
#   source_dir    the folder above it, the top of the source tree
#   work          a new folder, removed when the script ends (its EXIT trap: a script
#                 that sets a trap of its own calls end_work in it)
#   screen        the golden file: the screen as a POSIX build writes it, UTF-8, LF;
#                 the tests' own copy of the default screen, or the file that
#                 MENU_TEST_SCREEN names, which CTest sets for a build of another screen
# and defines
#   check WHAT COMMAND...   runs COMMAND as one check: prints "ok - WHAT" or "not ok - WHAT"
#                           and counts it. A failed check does not stop the script: it
#                           goes on, and summary names every failed check and fails.
#                           With MENU_TEST_IMMEDIATE=1 in the environment, the first
#                           failed check stops the script, as git's --immediate does
#   must WHAT COMMAND...    check, for a check that what follows needs: returns
#                           COMMAND's status, so that a caller skips what needs it
#                           (must ... || return 0); where the caller does not test it,
#                           set -e stops the script there, and the EXIT trap says so
#   cases FUNCTION          the one way to write a table of cases: reads the table on
#                           standard input, a row a case, and calls FUNCTION FIELD... for
#                           each, with standard input from /dev/null. Fields are apart by
#                           "|" (write "\|" for a "|" of a field's own), the blanks around
#                           each dropped; an empty row, or one that starts with #, is none:
#                             cases refused <<'EOF'
#                             # CONTENT        | WHAT THE CONFIGURE STEP SAYS
#                             Price: $5\n      | "$": ...
#                             EOF
#   needs TOOL...           fails, naming in one line every TOOL that is not on PATH, if
#                           any is not, and the Debian package of each, as script/bootstrap
#                           lists it: a test says before it starts what it lacks, and
#                           never skips what it cannot run
#   run COMMAND...          runs COMMAND with standard error to $work/err; its status in
#                           $status. Standard output is the caller's to redirect
#   lacks GREP_ARG...       true if grep -q GREP_ARG... finds no line, false if it finds
#                           one or cannot read its files: lacks -E 'ERE' FILE
#   indent                  standard input, each line moved in by four spaces
#   or_log LOG COMMAND...   COMMAND's status; when it fails, the end of LOG, indented
#   status_0 LOG            true if $status, the last run's, is 0; if not, the end of
#                           LOG, indented
#   dos_screen              the DOS form, derived from the golden file: code page 437, CR LF
#   console_rows            every row that the screen takes on an 80-column console, as
#                           the configure step counts them, untrimmed: TABs expanded, a
#                           line wider than 80 columns wrapped, the cursor's row last
#                           (empty after a last line end). A terminal wraps when a
#                           character is written past column 80; a PC's console
#                           (pc_console=true, which screen_dump_shows sets) as soon as it
#                           has written the 80th, so that a line end there leaves an
#                           empty row
#   console_screen          the 25 rows a console shows after the screen, trailing blanks
#                           trimmed: the last 25 of console_rows, or empty rows below to
#                           the 25th where there are fewer
#   cursor_row              the row, from 0, that the cursor is left on: the last of
#                           console_rows, or the 25th
#   cursor_column           the column, from 0, that the cursor is left on: after the
#                           last row's characters (0 after a last line end; 80 on a
#                           terminal whose last row is full, until a character wraps)
#   console_shows ROWS ROW COLUMN
#                           checks a console's 25 rows of text (UTF-8) and its cursor,
#                           counted from 0: the console screen, and the cursor where
#                           cursor_row and cursor_column say
#   terminal_shows COMMAND...
#                           runs COMMAND in a real 80x25 terminal and checks what it leaves
#                           there, and that it ended with status 0
#   pane_shows              the same checks of the pane that tmux_run last ran a command
#                           in, which it then ends
#   stdout_writes TRACE     the write(2) and writev(2) calls to standard output that
#                           TRACE logs: strace's -o log, or qemu-user's -strace output
#   number_word N           N as a word, as the texts write a count: zero to twenty, then
#                           the digits
#   summary NAME            prints the counts and the name of every failed check; fails
#                           if any check failed
#   as_root COMMAND...      runs COMMAND as root: as it is, if this is root, else through
#                           sudo -n
#   as_another_user COMMAND...
#                           runs COMMAND (env's arguments: VARIABLE=VALUE... PROGRAM
#                           ARG...) as a user who is not root (nobody, 65534, with no
#                           groups), with no other variable but HOME, and PROGRAM's
#                           exec checked as theirs
#   open_to_others FOLDER   FOLDER, a new one under $work, made where another user can
#                           reach it: $work opened for them to pass through
#   for_every_user WHAT PREFIX
#                           checks an install for every user under PREFIX: root owns the
#                           program, the page and the folder made for it, with the
#                           modes that every user needs; another user, not root, runs
#                           the program and reads the page with man
# and, for the terminal tests and the benchmark, a tmux pane to run a command in:
#   tmux_run SOCKET COMMAND...  runs COMMAND in a new 80x25 pane (tmux_columns by
#                               tmux_rows, where they are set), which stays when it
#                               ends, and waits, at most 60 seconds, until the pane has
#                               drawn all that COMMAND, and every process that it
#                               started, wrote there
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
screen=${MENU_TEST_SCREEN:-$tests/fixtures/screen.txt}
work=$(mktemp -d)
end_work() {
  local status=$?
  # A script that checks and stopped before its summary, at a command that failed or by
  # MENU_TEST_IMMEDIATE, has not printed its counts.
  if ! $summarized && [ $((passed + failed)) -gt 0 ]; then
    echo "${0##*/}: stopped before its end (status $status): $passed passed, $failed failed"
    [ "$status" -ne 0 ] || status=1
  fi
  tmux_end "$work/tmux" || true
  local job
  for job in "${started_jobs[@]}"; do wait "$job" || true; done
  rm -rf "$work"
  return "$status"
}
passed=0 failed=0 summarized=false failures=()
declare -gA started_jobs
trap end_work EXIT

check() {
  must "$@" || [ "${MENU_TEST_IMMEDIATE:-0}" != 1 ] || exit 1
}
must() {
  # Not named status: a COMMAND such as status_0 reads the caller's $status.
  local what=$1 outcome=0
  shift
  "$@" || outcome=$?
  if [ "$outcome" -eq 0 ]; then
    passed=$((passed + 1))
    echo "ok - $what"
  else
    failed=$((failed + 1)) failures+=("$what")
    echo "not ok - $what"
  fi
  return "$outcome"
}
cases() {
  local case_function=$1 case_row case_field case_fields case_rows
  mapfile -t case_rows
  for case_row in "${case_rows[@]}"; do
    [[ $case_row =~ ^[[:blank:]]*(#|$) ]] && continue
    case_row=${case_row//\\|/$'\x1f'}
    # The "|" after the row keeps an empty last field.
    IFS='|' read -ra case_fields <<< "$case_row|"
    for case_field in "${!case_fields[@]}"; do
      case_row=${case_fields[case_field]//$'\x1f'/|}
      case_row=${case_row#"${case_row%%[![:blank:]]*}"}
      case_fields[case_field]=${case_row%"${case_row##*[![:blank:]]}"}
    done
    "$case_function" "${case_fields[@]}" < /dev/null
  done
}
needs() {
  local tool missing=() listed package packages=()
  for tool in "$@"; do
    command -v "$tool" > /dev/null 2>&1 || missing+=("$tool")
  done
  [ "${#missing[@]}" -gt 0 ] || return 0
  # The Debian package of each, from script/bootstrap's list, which a packager's build
  # chroot installs by hand. The list may stop early where cmake is missing too.
  listed=$("$source_dir/script/bootstrap" --list 2> /dev/null || true)
  for tool in "${missing[@]}"; do
    package=$(awk -v tool="${tool##*/}" '$1 == tool { print $2; exit }' <<< "$listed")
    packages+=("$tool (Debian's package ${package:-unknown to script/bootstrap})")
  done
  printf -v listed '%s, ' "${packages[@]}"
  echo "${0##*/}: not on PATH, and needed: ${listed%, }; on a machine that may install" \
    "packages, script/bootstrap installs them" >&2
  return 1
}
run() {
  status=0
  "$@" 2> "$work/err" || status=$?
}
lacks() {
  local found=0
  grep -q "$@" || found=$?
  [ "$found" -eq 1 ]
}
indent() { sed 's/^/    /'; }
or_log() { "${@:2}" || { local outcome=$?; tail -n 30 "$1" | indent; return "$outcome"; }; }
status_0() { or_log "$1" [ "$status" -eq 0 ]; }
dos_screen() { iconv -f UTF-8 -t CP437 "$screen" | perl -pe 's/\n/\r\n/'; }
console_rows() {
  # A TAB moves to the next multiple of 8: on a PC it writes blanks, which wrap; a
  # terminal moves the cursor, on its last column at most.
  pc_console=${pc_console:-false} perl -CSD -0777 -ne '
    my ($pc, $row, $column) = ($ENV{pc_console} eq "true", "", 0);
    for my $character (split //) {
      if ($character eq "\n") { print "$row\n"; ($row, $column) = ("", 0); next }
      my $stop = ($column & ~7) + 8;
      if ($character eq "\t" && !$pc) { $column = $stop < 79 ? $stop : 79; $row .= " " x ($column - length $row); next }
      for my $cell ($character eq "\t" ? (" ") x ($stop - $column) : ($character)) {
        if (!$pc && $column == 80) { print "$row\n"; ($row, $column) = ("", 0) }
        $row .= $cell; $column++;
        if ($pc && $column == 80) { print "$row\n"; ($row, $column) = ("", 0) }
      }
    }
    print "$row\n"' "$screen"
}
console_screen() {
  local empty rows
  rows=$(console_rows | wc -l)
  console_rows | tail -n 25 | sed 's/ *$//'
  for ((empty = rows; empty < 25; empty++)); do echo; done
}
cursor_row() { local rows; rows=$(console_rows | wc -l); echo $((rows < 25 ? rows - 1 : 24)); }
cursor_column() { console_rows | tail -n 1 | perl -CSD -ne 'chomp; print length, "\n"'; }
console_shows() {
  local row column
  row=$(cursor_row) column=$(cursor_column)
  check "the console: every cell as expected" diff <(console_screen) "$1"
  check "the cursor at row $((row + 1)), column $((column + 1)) (found row $(($2 + 1)), column $(($3 + 1)))" \
    [ "$2 $3" = "$row $column" ]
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
  local socket=$1 deadline=$((SECONDS + 60)) title tty holder
  shift
  rm -f "$socket.status"
  # The option is set when the server starts, before the command can end.
  printf '%s\n' 'set-option -g remain-on-exit on' "set-option -g remain-on-exit-format ''" \
    > "$socket.conf"
  # The shell in the pane runs COMMAND, waits until no other process holds the terminal
  # (what COMMAND started may still write there: wine's console does, after wine has
  # ended), and then sets the pane's title to its marker, with COMMAND's status. The
  # terminal draws what it reads in order, so once the title shows the marker, the pane
  # has drawn all that was written before it; the title is no part of the screen.
  # shellcheck disable=SC2016 # the inner shell expands them
  tmux -u -S "$socket" -f "$socket.conf" new-session -d -x "${tmux_columns:-80}" -y "${tmux_rows:-25}" \
    bash -c '"$@"; status=$?
      perl -e '\''$tty = readlink "/proc/$ARGV[0]/fd/0";
        while (grep { $_ ne "/proc/$ARGV[0]/fd" && $_ ne "/proc/$$/fd" }
          map { s{/[^/]*$}{}r } grep { (readlink) eq $tty } glob "/proc/[0-9]*/fd/*") {
          select undef, undef, undef, 0.05 }'\'' $$ < /dev/null > /dev/null 2>&1
      printf "\033]2;tmux_run: ended with status %s\033\\" "$status"' tmux_run "$@" ||
    { echo "tmux_run: tmux did not start a pane for $*"; return 1; }
  until title=$(tmux -S "$socket" display-message -p '#{pane_title}') &&
    [[ $title =~ ^tmux_run:\ ended\ with\ status\ ([0-9]+)$ ]]; do
    if ((SECONDS >= deadline)); then
      echo "tmux_run: the pane did not draw the end of $* in 60 seconds (its title: $title);" \
        "the processes that hold its terminal:"
      tty=$(tmux -S "$socket" display-message -p '#{pane_tty}')
      for holder in $(find /proc/[0-9]*/fd -lname "$tty" 2> /dev/null | cut -d/ -f3 | sort -u); do
        echo "$holder $(tr '\0\n' '  ' < "/proc/$holder/cmdline" 2> /dev/null | cut -c 1-100)"
      done | indent
      return 1
    fi
    sleep 0.05
  done
  echo "${BASH_REMATCH[1]}" > "$socket.status"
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
number_word() {
  local words=(zero one two three four five six seven eight nine ten eleven twelve thirteen
    fourteen fifteen sixteen seventeen eighteen nineteen twenty)
  echo "${words[$1]-$1}"
}
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo -n "$@"; fi
}
as_another_user() {
  as_root setpriv --reuid=65534 --regid=65534 --clear-groups env -i HOME=/nonexistent "$@"
}
open_to_others() {
  chmod 0711 "$work"
  (umask 022 && mkdir -p "$1")
}
for_every_user() {
  check "$1: root owns bin/menu 0755, share/man/man1 0755 and its menu.1 0644" \
    diff <(cd "$2" && stat -c '%n %U %a' bin/menu share/man/man1 share/man/man1/menu.1) \
    <(lines "bin/menu root 755" "share/man/man1 root 755" "share/man/man1/menu.1 root 644")
  check "$1: another user runs menu" \
    cmp <(as_another_user PATH="$2/bin:/usr/bin:/bin" menu) "$screen"
  check "$1: another user reads the page with man menu" grep -qE '^ +menu - show the menu screen$' \
    <(as_another_user PATH="$2/bin:/usr/bin:/bin" MANWIDTH=80 man menu 2>&1)
}
summary() {
  summarized=true
  if [ "$failed" -eq 0 ]; then
    echo "$1: $passed passed, $failed failed"
  else
    echo "$1: $passed passed, $failed failed:"
    printf '%s\n' "${failures[@]}" | indent
    return 1
  fi
}

# For the tests of the scripts and the downloads:
#   lines WORD...               each WORD on a line of its own
#   as_read TEXT                TEXT, a file of the source by its path from the top (or
#                               any file by its absolute path), as
#                               one line, its line ends and runs of blanks as one space; a
#                               manual page as groff renders it, a paragraph a line
#   text_facts FACT...          checks each FACT, FILE|WHAT IT SAYS, with @ for the
#                               value|A COMMAND THAT PRINTS THE VALUE: FILE, as_read, says
#                               it with the value that the command measures. The one
#                               checker of what a text says: a failed fact names its row
#   in_folder FOLDER COMMAND... COMMAND run in FOLDER, its standard error with its
#                               output, for a log
#   commit_all FOLDER MESSAGE   commits all that the git work tree FOLDER holds, as a
#                               tester, whatever git's own settings
#   same_tree A B               the same files under A and B, byte for byte (folders
#                               aside)
#   every_time TIME FILE...     each FILE was last changed at TIME
#   zip_entries ZIPINFO_ARG...  zipinfo's line of each entry, by its mode, a file's or
#                               a folder's
#   keep NAME COMMAND...        runs COMMAND, its standard error with its output, to
#                               $work/NAME.log, and its status to $work/NAME.status: for
#                               commands run side by side, checked after
#   kept NAME                   sets status to what NAME's command ended with
#   started NAME COMMAND...     runs COMMAND in the background, its standard error with
#                               its output to $work/NAME.log: for steps run side by side
#   ended NAME                  waits until NAME's command has ended; its status in
#                               $status. A script that stops first waits for each, in
#                               end_work, before its work folder goes
#   checks_started NAME FUNCTION...
#                               runs FUNCTION, a part of the script's checks, in the
#                               background, with a work folder of its own, $work/NAME:
#                               for parts that need nothing of each other
#   checks_ended NAME           waits until that part has ended, prints what it printed
#                               and counts its checks as the script's own; a part that
#                               stopped before its end is a failed check
#   copy_tree FOLDER            the source tree, build/ and .git aside, copied into
#                               FOLDER, which it makes
#   git_init FOLDER             FOLDER, a copy of the tree, made a git repository as a
#                               clone is: its dist/commit holds git archive's
#                               placeholders, whether the tree is a clone or a source
#                               release, whose dist/commit holds its own commit
#   committed_copy FOLDER       copy_tree, and FOLDER a git repository of its own with
#                               every file committed, as a reader's clone is
#   with_broken_pipe SIGNAL COMMAND...
#                               runs COMMAND with standard output a pipe whose reader
#                               has gone, and SIGPIPE set to SIGNAL: IGNORE or DEFAULT
#   readme_section TEXT HEADING the lines of that section of the plain text TEXT, CR LF
#                               or LF: from the line after HEADING to the next heading,
#                               a line of capitals, digits and blanks
#   programs_but FOLDER NAME... makes FOLDER, with a link to each program on PATH, the
#                               first of each name, but the NAMEs: a PATH that lacks them
#   text_page_rows FILE         the 25 rows of a PC's 80x25 text page, saved as a
#                               character and an attribute byte a cell: the characters
#                               (code page 437), trailing blanks trimmed
lines() { printf '%s\n' "$@"; }
as_read() {
  local file=$1
  [[ $file == /* ]] || file=$source_dir/$1
  case $1 in
    *.1) groff -man -Tutf8 -rLL=2000n -rHY=0 -P-cbou "$file" ;;
    *) tr -d '\r' < "$file" ;;
  esac | tr -s '\n\t ' '   '
}
text_facts() {
  local fact file says gives measure phrase
  for fact in "$@"; do
    # SAYS lies between the first "|" and the last, and may hold a "|" of its own.
    file=${fact%%|*} gives=${fact##*|} says=${fact#*|}
    says=${says%|*}
    read -ra measure <<< "$gives"
    phrase=${says/@/$("${measure[@]}")}
    must "$file says \"$phrase\"" grep -qF -- "$phrase" <(as_read "$file") || {
      echo "    its row, in ${0##*/}: $fact"
      [ "${MENU_TEST_IMMEDIATE:-0}" != 1 ] || exit 1
    }
  done
}
in_folder() { (cd "$1" && shift && "$@") 2>&1; }
same_tree() {
  diff <(cd "$1" && find . -type f | sort) <(cd "$2" && find . -type f | sort) &&
    diff -r "$1" "$2"
}
every_time() { ! stat -c %Y "${@:2}" | grep -vx "$1" > /dev/null; }
zip_entries() { zipinfo "$@" | awk '$1 ~ /^[-d]/'; }
keep() {
  local name=$1 status=0
  shift
  "$@" > "$work/$name.log" 2>&1 || status=$?
  echo "$status" > "$work/$name.status"
}
kept() { status=$(cat "$work/$1.status"); }
started() {
  local name=$1
  shift
  "$@" > "$work/$name.log" 2>&1 &
  started_jobs[$name]=$!
}
ended() {
  status=0
  wait "${started_jobs[$1]}" || status=$?
}
checks_started() {
  local name=$1
  shift
  mkdir "$work/$name"
  checks_part "$work/$name" "$@" > "$work/$name.log" 2>&1 &
  started_jobs[$name]=$!
}
# checks_part WORK FUNCTION...: FUNCTION with WORK for its $work.
checks_part() {
  local work=$1
  "${@:2}"
}
checks_ended() {
  local line
  ended "$1"
  cat "$work/$1.log"
  while IFS= read -r line; do
    case $line in
      "ok - "*) passed=$((passed + 1)) ;;
      "not ok - "*) failed=$((failed + 1)) failures+=("${line#not ok - }") ;;
    esac
  done < "$work/$1.log"
  check "$1: its checks ran to their end (status $status)" [ "$status" -eq 0 ]
}
copy_tree() {
  mkdir -p "$1"
  tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$1" -xf -
}
git_init() {
  # shellcheck disable=SC2016 # git archive's placeholders, as a clone holds them
  printf '%s\n' '$Format:%ct %H$' > "$1/dist/commit"
  git init -q "$1"
}
committed_copy() {
  copy_tree "$1"
  git_init "$1"
  commit_all "$1" "The tree under test"
}
with_broken_pipe() {
  perl -e '$SIG{PIPE} = shift; pipe R, W or die; close R; open STDOUT, ">&", \*W or die;
    exec { $ARGV[0] } @ARGV or die' "$@"
}
readme_section() {
  tr -d '\r' < "$1" | awk -v heading="$2" '/^[A-Z][A-Z0-9 ]*$/ { here = ($0 == heading); next } here'
}
programs_but() {
  local folder=$1 path_folder program name path_folders links=()
  local -A left_out=() taken=()
  shift
  for name in "$@"; do left_out[$name]=1; done
  mkdir "$folder"
  IFS=: read -ra path_folders <<< "$PATH"
  for path_folder in "${path_folders[@]}"; do
    for program in "$path_folder"/*; do
      name=${program##*/}
      [ -n "${left_out[$name]+out}" ] || [ -n "${taken[$name]+taken}" ] || [ -d "$program" ] ||
        [ ! -x "$program" ] || { taken[$name]=1 && links+=("$program"); }
    done
  done
  # One ln for them all: a machine's PATH holds thousands.
  [ "${#links[@]}" -eq 0 ] || ln -s -t "$folder" -- "${links[@]}"
}
text_page_rows() {
  perl -0777 -ne '@cells = unpack "(a1x1)2000", $_;
    for $row (0 .. 24) { ($text = join "", @cells[$row * 80 .. $row * 80 + 79]) =~ s/ +$//; print "$text\n" }' \
    "$1"
}
commit_all() {
  git -C "$1" add -A &&
    git -C "$1" -c user.name=Tester -c user.email=tester@example.invalid \
      -c commit.gpgsign=false commit -q -m "$2"
}
