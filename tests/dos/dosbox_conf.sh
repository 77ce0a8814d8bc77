# shellcheck shell=bash
# Sourced by run_dosbox.sh and script/screenshot, which run DOSBox the same way:
#   dosbox_conf DRIVE_C < COMMANDS
# prints a DOSBox configuration: no sound, the emulated CPU as fast as the host allows,
# keys taken by the characters they give rather than by scan code, and a start-up batch
# that sets @echo off, mounts the folder DRIVE_C as drive C: without a word on the
# screen, and then runs COMMANDS, one a line.
dosbox_conf() {
  printf '%s\n' '[sdl]' 'usescancodes=false' '[mixer]' 'nosound=true' '[cpu]' 'cycles=max' \
    '[autoexec]' '@echo off' "mount c \"$1\" > NUL"
  cat
}
