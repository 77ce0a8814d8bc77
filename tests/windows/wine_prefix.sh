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
#                          and the program's status. A start that wine spoiled is made
#                          again (below).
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

# Now and then, on a loaded machine, wine spoils the start of a program, most often when
# each program starts a wine server of its own, which Debian's wine ends as soon as its
# last program has. Mostly the program never runs then, and wine or the program that
# started it says so: cmd that it "Can't recognize" a program that exists (every program
# that a test names does; in German, that it "konnte nicht als interner oder externer
# Befehl" erkannt werden), FULL_PIPE.EXE that its CreateProcess failed, wine's start.exe,
# on standard output, that its ShellExecuteEx failed, a program without a console that
# the console could not be allocated, or wine itself that it failed or could not. Or the
# program has run, and then the C library's loader stops one of wine's
# processes as it ends, saying that it found an inconsistency. No line of menu.exe's, and
# no report of a program that crashed, is one of these; and a menu.exe that wine cannot
# start at all fails each of its starts alike, so that it still fails the test.
wine_spoiled_by='wine: (failed|could not)|wine client error|could not exec|the wine server failed'
wine_spoiled_by+="|:err:console:|Can't recognize '|' konnte nicht als interner oder externer Befehl"
wine_spoiled_by+='|full_pipe: CreateProcess failed|ShellExecuteEx failed'
wine_spoiled_by+='|Inconsistency detected by ld\.so'
# wine_run makes one wine server persistent for the prefix: each start asks for one that
# stays up 30 seconds after its last program ends, so it is up for the whole of a test,
# and ends by itself after it, even when two tests share the prefix. And a start that wine
# spoiled is made again, twice at most, as told by what it wrote on standard error, and on
# standard output where wine_run can read that back: a file, a pipe or the console. What
# goes to a full disk or a closed output is seen by no one, and wine's start.exe may say
# there alone that it failed (about one start in 1,200, under load): there a start that
# fails with nothing on standard error is taken for a spoiled one, since every program
# that the tests run says why it fails, and one that failed without a word would fail
# each of its starts alike. It is made again on a clean
# slate: standard input and output, when they are files, are set back to where they were
# before it; a pipe gets only the last start's output (the program writes to a pipe of
# wine_run's, which passes it on once the program has ended); only the last start's
# standard error is passed on. On a console (standard error a terminal, in a tmux pane)
# what the start showed there is read from the pane, and the pane is reset before the
# start is made again. Each start made again is logged, with what wine printed, in
# PREFIX.retried.
wine_run() {
  local pid=$BASHPID input=-1 output=-1 piped=false console=false unread=false
  local attempt status shown out
  shown=$(mktemp) out=$(mktemp)
  if [ -t 2 ] && [ -n "${TMUX_PANE-}" ]; then console=true; fi
  [ ! -f /dev/stdin ] || input=$(sed -n 's/^pos:\t//p' "/proc/$pid/fdinfo/0")
  if [ -f /dev/stdout ]; then
    output=$(sed -n 's/^pos:\t//p' "/proc/$pid/fdinfo/1")
  elif [ -p /dev/stdout ] && ! $console; then
    piped=true
  elif ! $console; then
    unread=true
  fi
  for attempt in 1 2 3; do
    # Status 2: a wine server is up already. A prefix not made yet is made by wine.
    if [ -d "${WINEPREFIX:-$HOME/.wine}" ]; then
      status=0
      wineserver -p30 < /dev/null > /dev/null 2>&1 || status=$?
      if [ "$status" -ne 0 ] && [ "$status" -ne 2 ]; then
        echo "wine_run: wineserver -p30 failed with status $status" >&2
        rm -f "$shown" "$out"
        return 1
      fi
    fi
    status=0
    if $console; then
      wine "$@" || status=$?
      wine_pane_shown "$attempt" > "$shown"
    elif $piped; then
      {
        wine "$@" 2> "$shown" || status=$?
        echo "$status" > "$out.status"
      } | cat > "$out"
      status=$(< "$out.status")
    else
      wine "$@" 2> "$shown" || status=$?
    fi
    # What the start wrote: to standard error, or to the console; and to standard output.
    cp "$shown" "$shown.all"
    if $piped; then
      cat "$out" >> "$shown.all"
    elif [ "$output" != -1 ]; then
      tail -c +$((output + 1)) "/proc/$pid/fd/1" >> "$shown.all"
    fi
    if ((attempt == 3)); then break; fi
    if ! grep -aqE "$wine_spoiled_by" "$shown.all"; then
      # Unread, standard output may have held wine's words: a failure with none on
      # standard error is taken for a spoiled start there.
      if $unread && [ "$status" -ne 0 ] && [ ! -s "$shown" ]; then
        echo "(nothing on standard error, status $status)" >> "$shown.all"
      else
        break
      fi
    fi
    {
      echo "$(date '+%F %T') wine_run $*: start $attempt spoiled (status $status); wine printed:"
      grep -aoE ".{0,40}($wine_spoiled_by|nothing on standard error).{0,80}" "$shown.all" |
        tr -d '\r' | tr -s ' ' |
        awk '{ print "    " $0 }'
    } >> "${WINEPREFIX:-$HOME/.wine}.retried"
    if $console; then
      printf '\033c' >&2
      tmux clear-history -t "$TMUX_PANE"
    fi
    [ "$input" = -1 ] || perl -e 'sysseek STDIN, $ARGV[0], 0 or die "wine_run: $!\n"' "$input"
    [ "$output" = -1 ] ||
      perl -e 'truncate STDOUT, $ARGV[0] and sysseek STDOUT, $ARGV[0], 0 or die "wine_run: $!\n"' \
        "$output"
  done
  if $piped; then cat "$out" || status=$?; fi
  if ! $console; then cat "$shown" >&2 || status=$?; fi
  rm -f "$shown" "$shown.all" "$out" "$out.status"
  return "$status"
}
# wine_pane_shown ATTEMPT: all that the tmux pane shows, once it has taken in all that was
# written to it (a title set after the program ended is the sign), as one line: its rows
# joined, each with its trailing blanks, so that a line that runs over into the next row
# reads as one.
wine_pane_shown() {
  local deadline=$((SECONDS + 30))
  local title="wine_run $BASHPID $1"
  printf '\033]2;%s\a' "$title" >&2
  until [ "$(tmux display-message -p -t "$TMUX_PANE" '#{pane_title}')" = "$title" ]; do
    ((SECONDS < deadline)) || break
    sleep 0.05
  done
  tmux capture-pane -p -N -t "$TMUX_PANE" -S - | tr -d '\n'
}
