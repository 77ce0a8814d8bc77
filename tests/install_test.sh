#!/usr/bin/env bash
# The build installed as a packager installs it: `cmake --install` at the prefix and
# folders it was configured with, under DESTDIR, here a stage in the build folder, set
# whatever the caller's DESTDIR says, so that nothing lands outside the build folder,
# absolute install folders included. The stage then holds the files named, at the paths
# that the configured folders give (GNUInstallDirs' CMAKE_INSTALL_FULL_*), and nothing
# else. The tests of the installed program take it from there.
# usage: install_test.sh BUILD_FOLDER STAGE FILE...
# where each FILE is a full path, as installed without DESTDIR.
set -euo pipefail
build=$1 stage=$2
shift 2
source "$(dirname "$0")/lib.sh"
needs cmake

rm -rf "$stage"
run env DESTDIR="$stage" cmake --install "$build" > "$work/install.log"
check "cmake --install with DESTDIR=$stage" status_0 "$work/err"
check "the stage holds $*, and nothing else" \
  diff <(lines "$@" | sort) <(cd "$stage" && find . -type f | sed 's|^\.||' | sort)
summary install
