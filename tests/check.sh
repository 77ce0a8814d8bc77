# shellcheck shell=bash
# Sourced by the test scripts: check DESCRIPTION COMMAND... runs a command as one check
# and prints "ok" or "not ok"; summary NAME prints the count and fails if any check did.
passed=0 failed=0
check() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok - $what"
  else
    failed=$((failed + 1))
    echo "not ok - $what"
  fi
}
summary() {
  echo "$1: $passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
