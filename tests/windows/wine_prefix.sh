# shellcheck shell=bash
# Sourced by the wine tests after lib.sh, and by a shell in a tmux pane, for wine_run:
#   pe_machine EXE         x86_64 or x86: the machine that EXE's PE header names
#   use_wine_prefix DIR EXE
#                          sets wine up to run EXE in the prefix DIR, of EXE's kind,
#                          64-bit or 32-bit, made on first use and kept. A prefix that
#                          wine cannot start (made by another wine, before wine32 was
#                          installed, for the other kind, or left half made) is made
#                          again. If wine still cannot start there, prints what wine and
#                          wineboot said, and fails.
#   wine_run ARG...        wine ARG..., the one way the tests start a wine program, on a
#                          console or not: the caller's standard input, output and error,
#                          and the program's status; with the prefix's wine server kept
#                          up (below)
# wine's own error lines are off, but for the console's: they tell a program that got no
# console because wine could not start the console's own program.
export WINEDEBUG=-all,err+console WINEDLLOVERRIDES="mscoree,mshtml="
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
  wine_starts() { wine_run cmd /c exit 0 > "$log" 2>&1 < /dev/null; }
  wine_starts && return 0
  echo "wine: the prefix $WINEPREFIX does not start; making it again"
  indent < "$log"
  # The prefix's wine server may still be writing to it.
  wineserver -k 2> /dev/null || true
  wineserver -w 2> /dev/null || true
  rm -rf "$WINEPREFIX"
  if wine_run wineboot --init > "$log" 2>&1 < /dev/null && wine_starts; then
    return 0
  fi
  echo "wine: a new prefix $WINEPREFIX does not start either:"
  indent < "$log"
  return 1
}

# What wine prints when it fails to start a program, and no program of the tests prints:
# for a test that reads a session of wine's cmd, typed into, which keeps no status of
# each start.
wine_spoiled_by='wine: (failed|could not)|wine client error|could not exec|the wine server failed'
wine_spoiled_by+="|:err:console:|Can't recognize '|' konnte nicht als interner oder externer Befehl"
wine_spoiled_by+='|full_pipe: CreateProcess failed|ShellExecuteEx failed'
wine_spoiled_by+='|Inconsistency detected by ld\.so'
# Debian's wine ends the wine server as soon as its last program has, so that each
# program would start one of its own: wine_run asks for one that stays up 30 seconds
# after its last program ends, so that it is up for the whole of a test, and ends by
# itself after it, even when two tests share the prefix. The server keeps no terminal
# open: it has none of the caller's descriptors. And it starts the program with wine's
# loader of the prefix's kind: Debian's wine command takes the 32-bit one whenever
# wine32 is installed, which starts a 64-bit program through start.exe, a second
# process, whose failed start shows only on standard output ("ShellExecuteEx failed:
# Internal error.").
# The loader, and each process that it starts, runs with the kernel's address
# randomization off: Debian's wine has no preloader to keep free the addresses that
# wine maps at fixed places, and the heap of the 64-bit loader, put anywhere in the
# 1 GiB above it, now and then covers the page of the shared user data (0x7ffe0000).
# Such a start ends with status 1 and, with wine's error lines off, without a word.
# A prefix not made yet is made by wine, with a server of wine's own, which ends as soon
# as its last program has: a start that came while it ends would find its connection
# cut ("Connection reset by peer"). wine_run then waits until it has gone, so that the
# next start has the server that stays up.
wine_run() {
  local status=0 loader=/usr/lib/wine/wine made=true
  [ "${WINEARCH-}" != win64 ] || loader=/usr/lib/wine/wine64
  # Status 2: a wine server is up already.
  if [ -d "${WINEPREFIX:-$HOME/.wine}" ]; then
    wineserver -p30 < /dev/null > /dev/null 2>&1 || status=$?
    if [ "$status" -ne 0 ] && [ "$status" -ne 2 ]; then
      echo "wine_run: wineserver -p30 failed with status $status" >&2
      return 1
    fi
  else
    made=false
  fi
  status=0
  setarch -R "$loader" "$@" || status=$?
  $made || wineserver -w < /dev/null > /dev/null 2>&1 || true
  return "$status"
}
