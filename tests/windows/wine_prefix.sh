# shellcheck shell=bash
# Sourced by the wine tests after lib.sh:
#   pe_machine EXE         x86_64 or x86: the machine that EXE's PE header names
#   use_wine_prefix DIR EXE
#                          sets wine up to run EXE in the prefix DIR, of EXE's kind,
#                          64-bit or 32-bit, made on first use and kept. A prefix that
#                          wine cannot start (made by another wine, before wine32 was
#                          installed, for the other kind, or left half made) is made
#                          again. If wine still cannot start there, prints what wine and
#                          wineboot said, and fails.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
pe_machine() {
  local header machine
  header=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  machine=$(od -An -tx2 -j$((header + 4)) -N2 "$1" | tr -d ' ')
  case $machine in
    8664) echo x86_64 ;;
    014c) echo x86 ;;
    *) echo "pe_machine: $1: machine $machine" >&2; return 1 ;;
  esac
}
use_wine_prefix() {
  local log
  # wine takes a prefix by its full path only.
  WINEPREFIX=$(realpath -m "$1")
  export WINEPREFIX WINEARCH=win32
  [ "$(pe_machine "$2")" = x86 ] || WINEARCH=win64
  log=$(dirname "$WINEPREFIX")/$(basename "$WINEPREFIX").log
  wine_starts() { wine cmd /c exit 0 > "$log" 2>&1 < /dev/null; }
  wine_starts && return 0
  echo "wine: the prefix $WINEPREFIX does not start; making it again"
  indent < "$log"
  # The prefix's wine server may still be writing to it.
  wineserver -k 2> /dev/null || true
  wineserver -w 2> /dev/null || true
  rm -rf "$WINEPREFIX"
  if wineboot --init > "$log" 2>&1 < /dev/null && wine_starts; then
    return 0
  fi
  echo "wine: a new prefix $WINEPREFIX does not start either:"
  indent < "$log"
  return 1
}
# wine_run ARG...: wine ARG..., as every test starts a wine program: standard input,
# output and error as the caller gives them, and wine's status.
wine_run() { wine "$@"; }
