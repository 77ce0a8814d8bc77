#!/usr/bin/env bash
# menu end to end, as a POSIX system runs it: the host build, or a static Linux build on
# this CPU or under qemu-user. The exact bytes of the screen, the same whatever its
# arguments, environment and standard input, in one write(2); each write failure
# reported with one line and status 1, after what could be written.
# usage: end_to_end_test.sh DOS_FORM SHIM [EMULATOR ARG...] MENU
# DOS_FORM is 1 for a build that writes the DOS form, 0 for one that writes UTF-8. SHIM
# is the fault library (fault_shim.cpp) that the faults no file or pipe gives take, or
# "-" for a static program, which loads none: those faults are then left out.
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
expected=$work/expected
if [ "$1" = 1 ]; then dos_screen > "$expected"; else cp "$screen" "$expected"; fi
shim=$2
shift 2
menu=("$@")
# env -i takes PATH away: name the emulator by its full path.
menu[0]=$(command -v "${menu[0]}")

# ended STATUS ERR CONTEXT: the last run exited with STATUS and wrote ERR to standard error.
ended() {
  check "$3: status $1" [ "$status" -eq "$1" ]
  check "$3: standard error" diff <(printf '%s' "$2") "$work/err"
}
screen_only() {  # the last run wrote just the screen to $work/out and succeeded
  check "$1: the screen, byte for byte" cmp "$work/out" "$expected"
  ended 0 "" "$1"
}

run "${menu[@]}" > "$work/out" < /dev/null
screen_only "to a file"
# The status of the program itself, not of cat.
statuses=$("${menu[@]}" < /dev/null 2> "$work/err" | cat > "$work/out"; echo "${PIPESTATUS[*]}")
status=${statuses%% *}
screen_only "to a pipe"

# The whole screen leaves in one write(2), to a file and to a pipe: counted by strace, or
# for a program under qemu-user by its -strace, which writes the calls to standard error.
if [ "${#menu[@]}" -gt 1 ]; then
  traced() { "${menu[@]:0:${#menu[@]}-1}" -strace "${menu[-1]}" 2> "$work/trace"; }
else
  # LeakSanitizer, in the sanitizer build, cannot work under strace's ptrace.
  traced() {
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
      strace -f -qq -e trace=write,writev -o "$work/trace" "${menu[@]}"
  }
fi
screen_writes() { [ "$(stdout_writes "$work/trace")" -eq 1 ]; }
traced > "$work/out" < /dev/null
check "to a file: one write(2)" screen_writes
traced < /dev/null | cat > /dev/null
check "to a pipe: one write(2)" screen_writes

arguments=("3" "Run Spreadsheet" "" $'\xff\xfe\xc3(' "-h" "--help" "--version" "-" "/?" "%s%n%d")
for argument in "${arguments[@]}"; do
  run "${menu[@]}" "$argument" > "$work/out" < /dev/null
  screen_only "argument '$argument'"
done
mapfile -t many < <(seq 5000)
run "${menu[@]}" "${many[@]}" > "$work/out" < /dev/null
screen_only "5000 arguments"

run env -i "${menu[@]}" > "$work/out" < /dev/null
screen_only "no environment"
run env LANG=tr_TR.UTF-8 LC_ALL=ja_JP.eucJP LANGUAGE=de TERM=dumb COLUMNS=20 LINES=3 \
  "${menu[@]}" > "$work/out" < /dev/null
screen_only "locale and terminal variables"
run env POSIXLY_CORRECT=1 MENU=1 "$(printf 'x%.0s' $(seq 100000))=y" "${menu[@]}" \
  > "$work/out" < /dev/null
screen_only "option and program variables, and one of 100000 characters"

run "${menu[@]}" > "$work/out" <&-
screen_only "standard input closed"
# A FIFO opened for reading and writing: a pipe that is never written and never ends.
mkfifo "$work/fifo"
exec {silent}<> "$work/fifo"
run "${menu[@]}" > "$work/out" <&"$silent"
screen_only "standard input a pipe that stays silent"
exec {silent}<&-
# Standard input is never read: what the program leaves is there for the next one.
printf 'left for cat\n' > "$work/in"
{ run "${menu[@]}"; cat; } > "$work/out" < "$work/in"
check "standard input left unread" diff <(tail -n 1 "$work/out") <(printf 'left for cat\n')
check "standard input left unread: the screen before it" cmp <(head -c "$(stat -c %s "$expected")" "$work/out") "$expected"

# with_stdout KIND COMMAND...: runs COMMAND with standard output set up to fail:
#   full            /dev/full
#   closed          closed
#   broken-ignored  a pipe whose reader has gone, SIGPIPE ignored
#   broken-default  the same, SIGPIPE at its default
#   limit-500       the file $work/out, with a file size limit of 500 bytes and SIGXFSZ
#                   ignored: the first write comes back short, the next fails
# and, through the fault library, to the file $work/out:
#   write-0         each write(2) writes nothing and returns 0
#   write-100       each write(2) writes at most 100 bytes
#   close-eio       close(2) fails with EIO, as NFS or a disk quota may report there a
#                   write it had taken
with_stdout() {
  local kind=$1
  shift
  case $kind in
    full) "$@" > /dev/full ;;
    closed) "$@" >&- ;;
    broken-*)
      perl -e '$kind = shift; pipe R, W or die; close R; open STDOUT, ">&", \*W or die;
        $SIG{PIPE} = $kind eq "broken-ignored" ? "IGNORE" : "DEFAULT"; exec @ARGV or die' \
        "$kind" "$@"
      ;;
    limit-500)
      # shellcheck disable=SC2016 # a perl program
      prlimit --fsize=500 perl -e '$SIG{XFSZ} = "IGNORE"; exec @ARGV or die' "$@" > "$work/out"
      ;;
    write-* | close-*)
      # A write that makes no progress must not keep the program, or the test, waiting:
      # 10 seconds at most. The sanitizer build's runtime need not come before the library.
      timeout 10 env LD_PRELOAD="$shim" STDOUT_FAULT="$kind" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$@" > "$work/out"
      ;;
  esac
}
# KIND|STATUS|STANDARD ERROR|OUT|WHAT, where OUT is what $work/out holds then: "all" the
# screen, N its first N bytes, "-" nothing checked
failures=(
  "full|1|menu: write error: No space left on device|-|to /dev/full"
  "closed|1|menu: write error: Bad file descriptor|-|standard output closed"
  "broken-ignored|1|menu: write error: Broken pipe|-|a broken pipe, SIGPIPE ignored"
  "broken-default|141||-|a broken pipe, SIGPIPE at its default: ended by it"
  "limit-500|1|menu: write error: File too large|500|a file that takes 500 bytes: a short write"
  "write-0|1|menu: write error: No space left on device|0|a write(2) that returns 0: the device is full"
  "write-100|0||all|a write(2) of at most 100 bytes a call: the rest follows"
  "close-eio|1|menu: write error: Input/output error|all|a close(2) that fails with EIO"
)
for failure in "${failures[@]}"; do
  IFS='|' read -r kind expected_status message holds context <<< "$failure"
  if [ "$shim" = - ] && [[ $kind == write-* || $kind == close-* ]]; then
    echo "skip - $context: a static program loads no fault library"
    continue
  fi
  rm -f "$work/out"
  run with_stdout "$kind" "${menu[@]}" < /dev/null
  ended "$expected_status" "${message:+$message$'\n'}" "$context"
  case $holds in
    all) check "$context: the screen, byte for byte" cmp "$work/out" "$expected" ;;
    -) ;;
    *) check "$context: the screen's first $holds bytes" \
      cmp "$work/out" <(head -c "$holds" "$expected") ;;
  esac
done

summary "end to end"
