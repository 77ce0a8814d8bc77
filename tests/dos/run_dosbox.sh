#!/usr/bin/env bash
# Runs DOSBox without a window or sound, with the folder DRIVE_C as its drive C: and the
# DOS commands on standard input, after @echo off, as its start-up batch; DOSBox exits
# after them. On failure, prints DOSBox's own output.
# usage: run_dosbox.sh DRIVE_C < COMMANDS
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
  printf '%s\n' '[sdl]' 'usescancodes=false' '[mixer]' 'nosound=true' '[cpu]' 'cycles=max' \
    '[autoexec]' '@echo off' "mount c \"$1\""
  cat
  echo exit
} > "$work/dosbox.conf"
status=0
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 \
  dosbox -conf "$work/dosbox.conf" -noconsole > "$work/dosbox.log" 2>&1 < /dev/null || status=$?
[ "$status" -eq 0 ] || { echo "dosbox ended with status $status"; cat "$work/dosbox.log"; }
exit "$status"
