#!/usr/bin/env bash
# The warning probe, built as this build folder builds it: if its compile command, as
# CMake wrote it in compile_commands.json, makes warnings errors (-Werror), the build
# stops at the probe's warning; if not, the probe builds and the warning shows.
# usage: warning_probe_test.sh BUILD_FOLDER
set -euo pipefail
source "$(dirname "$0")/lib.sh"
build=$1

command=$(grep -E '^ *"command": .* -c [^ ]*/tests/warning_probe\.cpp",?$' \
  "$build/compile_commands.json") ||
  { echo "warning_probe_test.sh: no compile command for the probe in $build"; exit 1; }
# A probe built before is compiled again, so that its warning shows again.
find "$build" -path '*/warning_probe.dir/*.o' -delete
run cmake --build "$build" --target warning_probe > "$work/out"
cat "$work/out" "$work/err" > "$work/log"
if grep -qE -- ' -Werror( |$)' <<< "$command"; then
  check "the compile command has -Werror: the probe does not build" [ "$status" -ne 0 ]
  check "the compile command has -Werror: its warning stops the build" \
    grep -qE 'error: .*\[-Werror[=,]' "$work/log"
else
  check "the compile command has no -Werror: the probe builds" shows "$work/log"
  check "the compile command has no -Werror: its warning shows" \
    grep -qE 'warning: .*\[-W[a-z-]+\]' "$work/log"
fi
summary "warning probe"
