#!/usr/bin/env bash
# The build installed as a packager installs it: `cmake --install` at the prefix and
# folders it was configured with, under DESTDIR, here a stage in the build folder, set
# whatever the caller's DESTDIR says, so that nothing lands outside the build folder,
# absolute install folders included. The stage then holds the files named, at the paths
# that the configured folders give (GNUInstallDirs' CMAKE_INSTALL_FULL_*), and nothing
# else; installed under umask 077, as a packager's may be, every user can read each
# file and reach each folder the install made. The tests of the installed program take
# it from there. And the install is the same, byte for byte, whenever it is made: two
# installs in other seconds, with --strip and without, give the same files.
# usage: install_test.sh BUILD_FOLDER STAGE FILE...
# where each FILE is a full path, as installed without DESTDIR.
set -euo pipefail
build=$1 stage=$2
shift 2
source "$(dirname "$0")/lib.sh"
needs cmake

rm -rf "$stage"
install_077() { umask 077 && DESTDIR=$stage cmake --install "$build"; }
run install_077 > "$work/install.log"
check "cmake --install with DESTDIR=$stage, under umask 077" status_0 "$work/err"
check "the stage holds $*, and nothing else" \
  diff <(lines "$@" | sort) <(cd "$stage" && find . -type f | sed 's|^\.||' | sort)
check "under umask 077: every folder of the stage 0755" \
  diff /dev/null <(find "$stage" -type d ! -perm 0755)
check "under umask 077: every file of the stage 0644 or 0755" \
  diff /dev/null <(find "$stage" -type f ! -perm 0644 ! -perm 0755)

# Each install again in a later second than the first: the stage's, and one with --strip.
second=$(date +%s)
run env DESTDIR="$work/stripped" cmake --install "$build" --strip > "$work/install.log"
check "cmake --install --strip" status_0 "$work/err"
while [ "$(date +%s)" = "$second" ]; do sleep 0.1; done
run env DESTDIR="$work/later" cmake --install "$build" > "$work/install.log"
check "cmake --install, a second later" status_0 "$work/err"
check "the two installs: the same files, byte for byte" same_tree "$stage" "$work/later"
run env DESTDIR="$work/stripped-later" cmake --install "$build" --strip > "$work/install.log"
check "cmake --install --strip, a second later" status_0 "$work/err"
check "the two stripped installs: the same files, byte for byte" \
  same_tree "$work/stripped" "$work/stripped-later"
summary install
