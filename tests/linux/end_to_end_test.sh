#!/usr/bin/env bash
# A static Linux build end to end, on its own CPU or under qemu-user: the exact bytes of
# the screen, the same whatever its arguments, environment and standard input, and each
# write failure reported with one line and status 1.
# usage: end_to_end_test.sh SCREEN [EMULATOR ARG...] MENU
set -u
screen=$1
shift
run=("$@")
# env -i takes PATH away: name the emulator by its full path.
run[0]=$(command -v "${run[0]}")
source "$(dirname "$0")/../check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ran STATUS ERR CONTEXT: the last run exited with STATUS and wrote ERR to standard error.
ran() {
  local status=$1 err=$2 context=$3
  check "$context: status $status" [ "$last_status" -eq "$status" ]
  check "$context: standard error" diff <(printf '%s' "$err") "$work/err"
}
start() {  # start COMMAND...: runs it, standard error to a file, its status in last_status
  "$@" 2> "$work/err"
  last_status=$?
}
screen_only() {  # the last run wrote just the screen to $work/out and succeeded
  check "$1: the screen, byte for byte" cmp "$work/out" "$screen"
  ran 0 "" "$1"
}

start "${run[@]}" > "$work/out" < /dev/null
screen_only "to a file"
start "${run[@]}" < /dev/null | cat > "$work/out"
last_status=${PIPESTATUS[0]}
screen_only "to a pipe"

arguments=("3" "Run Spreadsheet" "" $'\xff\xfe\xc3(' "--help" "--version" "-" "%s%n%d")
for argument in "${arguments[@]}"; do
  start "${run[@]}" "$argument" > "$work/out" < /dev/null
  screen_only "argument '$argument'"
done
mapfile -t many < <(seq 5000)
start "${run[@]}" "${many[@]}" > "$work/out" < /dev/null
screen_only "5000 arguments"
start env -i "${run[@]}" > "$work/out" < /dev/null
screen_only "no environment"
start env LANG=tr_TR.UTF-8 LC_ALL=ja_JP.eucJP TERM=dumb COLUMNS=20 LINES=3 "${run[@]}" \
  > "$work/out" < /dev/null
screen_only "locale and terminal variables"

start "${run[@]}" > "$work/out" <&-
screen_only "standard input closed"
# Standard input is never read: what the program leaves is there for the next one.
printf 'left for cat\n' > "$work/in"
{ start "${run[@]}"; cat; } > "$work/out" < "$work/in"
check "standard input left unread" diff <(tail -n 1 "$work/out") <(printf 'left for cat\n')
check "standard input left unread: the screen before it" cmp <(head -c "$(stat -c %s "$screen")" "$work/out") "$screen"

# with_stdout KIND COMMAND...: runs COMMAND with standard output a pipe whose reader has
# gone, SIGPIPE ignored or at its default.
with_stdout() {
  local kind=$1
  shift
  perl -e '$kind = shift; pipe R, W or die; close R; open STDOUT, ">&", \*W or die;
    $SIG{PIPE} = $kind eq "broken-ignored" ? "IGNORE" : "DEFAULT"; exec @ARGV or die' \
    "$kind" "$@"
}
start "${run[@]}" > /dev/full
ran 1 $'menu: write error: No space left on device\n' "to /dev/full"
start "${run[@]}" >&-
ran 1 $'menu: write error: Bad file descriptor\n' "standard output closed"
start with_stdout broken-ignored "${run[@]}"
ran 1 $'menu: write error: Broken pipe\n' "a broken pipe, SIGPIPE ignored"
start with_stdout broken-default "${run[@]}"
ran $((128 + 13)) "" "a broken pipe, SIGPIPE at its default: ended by it"

summary "end to end"
