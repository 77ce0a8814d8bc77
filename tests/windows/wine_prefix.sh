# shellcheck shell=bash
# Sourced by the wine tests: use_wine_prefix DIR ARCH sets wine up to run programs in the
# prefix DIR, of ARCH win64 or win32, made on first use and kept. A prefix that wine
# cannot start (made by another wine, before wine32 was installed, for the other ARCH, or
# left half made) is made again. If wine still cannot start there, prints what wine and
# wineboot said, and fails.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
use_wine_prefix() {
  local log
  export WINEPREFIX=$1 WINEARCH=$2
  log=$(dirname "$WINEPREFIX")/$(basename "$WINEPREFIX").log
  wine_starts() { wine cmd /c exit 0 > "$log" 2>&1 < /dev/null; }
  wine_starts && return 0
  echo "wine: the prefix $WINEPREFIX does not start; making it again"
  sed 's/^/    /' "$log"
  # The prefix's wine server may still be writing to it.
  wineserver -k 2> /dev/null || true
  wineserver -w 2> /dev/null || true
  rm -rf "$WINEPREFIX"
  if wineboot --init > "$log" 2>&1 < /dev/null && wine_starts; then
    return 0
  fi
  echo "wine: a new prefix $WINEPREFIX does not start either:"
  sed 's/^/    /' "$log"
  return 1
}
