#!/usr/bin/env bash
# Runs DOSBox without a window or sound, with the folder DRIVE_C as its drive C: and the
# DOS commands on standard input, after @echo off, as its start-up batch; DOSBox exits
# after them, and this script with DOSBox's status. On failure, prints DOSBox's own
# output.
# usage: run_dosbox.sh DRIVE_C < COMMANDS
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/dosbox_conf.sh"
{
  cat
  echo exit
} | dosbox_conf "$1" > "$work/dosbox.conf"
run env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 \
  dosbox -conf "$work/dosbox.conf" -noconsole > "$work/dosbox.log" < /dev/null
[ "$status" -eq 0 ] || { echo "dosbox ended with status $status"; cat "$work/dosbox.log" "$work/err"; }
exit "$status"
