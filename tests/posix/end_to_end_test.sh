#!/usr/bin/env bash
# menu end to end, as a POSIX system runs it: the host build, a static build on this CPU
# or under qemu-user, or the program as a package installed it. The exact bytes of the
# screen, the same whatever its arguments, environment and standard input, in one
# write(2); each outcome of a write: one that takes part (the rest follows), one that is
# interrupted, one that takes nothing and says to try again, and each failure, reported
# with one line and status 1, at once, after what could be written.
# usage: end_to_end_test.sh [--dos-form] [EMULATOR ARG...] MENU
# --dos-form for a build that writes the DOS form; without it, the UTF-8 form. The
# faults that no file or pipe gives are strace's, injected into the calls on standard
# output, with no library to preload: they reach a static program, and one under an
# emulator, alike.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
expected=$work/expected
if [ "${1:-}" = --dos-form ]; then
  dos_screen > "$expected"
  shift
else
  cp "$screen" "$expected"
fi
menu=("$@")
# The emulator, if any, comes first.
if [ "${#menu[@]}" -gt 1 ]; then needs strace "${menu[0]}"; else needs strace; fi
[ -x "${menu[-1]}" ] || { echo "end_to_end_test.sh: no program at ${menu[-1]}" >&2; exit 1; }
# env -i takes PATH away: name the emulator by its full path.
menu[0]=$(command -v "${menu[0]}")
# LeakSanitizer, in the sanitizer build, cannot work under strace's ptrace.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

# exited STATUS ERR CONTEXT: the last run exited with STATUS and wrote ERR to standard error.
exited() {
  check "$3: status $1" [ "$status" -eq "$1" ]
  check "$3: standard error" diff <(printf '%s' "$2") "$work/err"
}
screen_only() {  # the last run wrote just the screen to $work/out and succeeded
  check "$1: the screen, byte for byte" cmp "$work/out" "$expected"
  exited 0 "" "$1"
}

# with_stdout KIND COMMAND...: runs COMMAND with standard output one of these, set up to
# fail, or to take the screen otherwise than at one go; where a wait could be, at most 10
# seconds:
#   file            the file $work/out
#   pipe            a pipe, whose reader copies it to $work/out; the status is COMMAND's
#   full            /dev/full
#   closed          closed
#   broken-ignored  a pipe whose reader has gone, SIGPIPE ignored
#   broken-default  the same, SIGPIPE at its default
#   full-pipe       a pipe in non-blocking mode, full, whose reader reads nothing: a write
#                   takes nothing and fails with EAGAIN, to be tried again
#   limit-500       the file $work/out, with a file size limit of 500 bytes and SIGXFSZ
#                   ignored: the first write comes back short, the next fails
# or else the file $work/out, with KIND an injection of strace's (-e inject=KIND) into the
# calls on that file alone, its standard output: write:retval=100:when=1, say, a first
# write(2) that returns 100 and writes nothing, as if it had taken 100 bytes.
with_stdout() {
  local kind=$1
  shift
  case $kind in
    file) "$@" > "$work/out" ;;
    pipe) "$@" | cat > "$work/out"; return "${PIPESTATUS[0]}" ;;
    full) "$@" > /dev/full ;;
    closed) "$@" >&- ;;
    broken-ignored) with_broken_pipe IGNORE "$@" ;;
    broken-default) with_broken_pipe DEFAULT "$@" ;;
    full-pipe)
      # The read end stays open in the program, across its exec, and is never read.
      perl -e 'use Fcntl; pipe R, W or die; fcntl(W, F_SETFL, O_NONBLOCK) or die;
        1 while defined syswrite W, "x" x 65536; $!{EAGAIN} or die "not full: $!";
        fcntl(R, F_SETFD, 0) or die; open STDOUT, ">&", \*W or die; exec { $ARGV[0] } @ARGV or die' \
        timeout 10 "$@"
      ;;
    limit-500)
      # shellcheck disable=SC2016 # a perl program
      prlimit --fsize=500 perl -e '$SIG{XFSZ} = "IGNORE"; exec { $ARGV[0] } @ARGV or die' "$@" > "$work/out"
      ;;
    *)
      # shellcheck disable=SC2094 # strace reads no file: -P names the one to inject on
      timeout 10 strace -f -qq -o /dev/null -P "$work/out" -e inject="$kind" "$@" > "$work/out"
      ;;
  esac
}
# writing KIND STATUS ERROR OUT WHAT: with standard output as with_stdout KIND sets it
# up, the program exits with STATUS and writes ERROR, and a line end unless it is empty,
# to standard error; $work/out holds OUT then: "all" the screen, "first N" its first N
# bytes, "after N" all but its first N, "-" nothing checked.
writing() {
  rm -f "$work/out"
  run with_stdout "$1" "${menu[@]}"
  exited "$2" "${3:+$3$'\n'}" "$5"
  case $4 in
    all) check "$5: the screen, byte for byte" cmp "$work/out" "$expected" ;;
    first\ *) check "$5: the screen's first ${4#first } bytes" \
      cmp "$work/out" <(head -c "${4#first }" "$expected") ;;
    after\ *) check "$5: the screen after its first ${4#after } bytes" \
      cmp "$work/out" <(tail -c +$((${4#after } + 1)) "$expected") ;;
  esac
}
cases writing <<'EOF'
# KIND                   | STATUS | ERROR                                               | OUT       | WHAT
file                     | 0      |                                                     | all       | to a file
pipe                     | 0      |                                                     | all       | to a pipe
full                     | 1      | menu: write error: No space left on device          | -         | to /dev/full
closed                   | 1      | menu: write error: Bad file descriptor              | -         | standard output closed
broken-ignored           | 1      | menu: write error: Broken pipe                      | -         | a broken pipe, SIGPIPE ignored
broken-default           | 141    |                                                     | -         | a broken pipe, SIGPIPE at its default: ended by it
full-pipe                | 1      | menu: write error: Resource temporarily unavailable | -         | a full pipe in non-blocking mode: a write that takes nothing and says to try again fails at once
limit-500                | 1      | menu: write error: File too large                   | first 500 | a file that takes 500 bytes: a short write, then a failed one
write:retval=100:when=1  | 0      |                                                     | after 100 | a write(2) that takes 100 bytes: the rest follows
write:error=EINTR:when=1 | 0      |                                                     | all       | a write(2) interrupted before it wrote: it is made again
write:retval=0           | 1      | menu: write error: No space left on device          | first 0   | a write(2) that returns 0: the device is full
close:error=ENOSPC       | 1      | menu: write error: No space left on device          | all       | a close(2) that fails with ENOSPC, as NFS reports there a write it had taken
close:error=EINTR        | 0      |                                                     | all       | a close(2) interrupted: standard output is closed all the same
EOF

# The whole screen leaves in one write(2), to a file and to a pipe: counted by strace, or
# for a program under qemu-user by its -strace, which writes the calls to standard error.
if [ "${#menu[@]}" -gt 1 ]; then
  traced() { "${menu[@]:0:${#menu[@]}-1}" -strace "${menu[-1]}" 2> "$work/trace"; }
else
  traced() { strace -f -qq -e trace=write,writev -o "$work/trace" "${menu[@]}"; }
fi
one_write() {
  with_stdout "$1" traced
  check "$2: one write(2)" [ "$(stdout_writes "$work/trace")" -eq 1 ]
}
cases one_write <<'EOF'
# KIND | WHAT
file   | to a file
pipe   | to a pipe
EOF

# The same screen whatever its arguments: a row is one argument, its escapes as printf's
# %b reads them.
given() {
  local argument
  argument=$(printf '%b' "$1")
  run "${menu[@]}" "$argument" > "$work/out"
  screen_only "argument '$argument', $2"
}
cases given <<'EOF'
# ARGUMENT      | WHAT
3               | a choice's number
Run Spreadsheet | a choice's text
                | empty
\xff\xfe\xc3(   | bytes that are no UTF-8
-h              | an option
--help          | an option
--version       | an option
-               | standard input's name
/?              | DOS's option for help
%s%n%d          | a format of printf's
EOF
mapfile -t many < <(seq 5000)
run "${menu[@]}" "${many[@]}" > "$work/out" < /dev/null
screen_only "5000 arguments"

# The same screen whatever its environment: a row is env's arguments, apart by blanks.
in_environment() {
  local arguments
  read -ra arguments <<< "$1"
  run env "${arguments[@]}" "${menu[@]}" > "$work/out"
  screen_only "$2"
}
cases in_environment <<'EOF'
# ENV ARGUMENTS                                                              | WHAT
-i                                                                           | no environment
LANG=tr_TR.UTF-8 LC_ALL=ja_JP.eucJP LANGUAGE=de TERM=dumb COLUMNS=20 LINES=3 | locale and terminal variables
POSIXLY_CORRECT=1 MENU=1                                                     | option and program variables
EOF
run env "$(printf 'x%.0s' $(seq 100000))=y" "${menu[@]}" > "$work/out" < /dev/null
screen_only "a variable of 100000 characters"

# Standard input is never read: closed, a pipe that is never written and never ends (a
# FIFO opened for reading and writing), or a file, whose bytes are left for the next
# program.
run "${menu[@]}" > "$work/out" <&-
screen_only "standard input closed"
mkfifo "$work/fifo"
exec {silent}<> "$work/fifo"
run "${menu[@]}" > "$work/out" <&"$silent"
screen_only "standard input a pipe that stays silent"
exec {silent}<&-
printf 'left for cat\n' > "$work/in"
{ run "${menu[@]}"; cat; } > "$work/out" < "$work/in"
check "standard input left unread" diff <(tail -n 1 "$work/out") <(printf 'left for cat\n')
check "standard input left unread: the screen before it" cmp <(head -c "$(stat -c %s "$expected")" "$work/out") "$expected"

summary "end to end"
