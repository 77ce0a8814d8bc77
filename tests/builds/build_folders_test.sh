#!/usr/bin/env bash
# Two builds of the same commit, in two clones of it far apart, give the same programs
# there, byte for byte, unstripped, as a packager installs them from the build folder:
# no path of a folder, no time, and so no build id that differs. One clone is built in a
# time zone far east of UTC, the other far west, at a path that holds src/, build/,
# test, a space and letters that are not ASCII, reached through a symbolic link, with a
# build folder of another name and depth. The commit is made at 03:00 UTC, when the
# date in those zones is another on either side. A row a build: the packager's plain
# build, with debug information, by GCC and by Clang. The builds that are handed out
# are made twice from folders apart by script/dist, and compared by
# tests/dist/rebuild_test.sh.
# usage: build_folders_test.sh
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
needs cmake git g++ clang++

# The commit: the tree's files, the day before yesterday at 03:00 UTC.
one=$work/one/menu
mkdir -p "$one"
copy_tree "$one"
git_init "$one"
GIT_COMMITTER_DATE="@$((($(date +%s) / 86400 - 2) * 86400 + 3 * 3600)) +0000" commit_all "$one" "The commit"
odd="$work/src/build/a test, ünï"
mkdir -p "$odd"
git clone -q "$one" "$odd/menu"
ln -s "src/build/a test, ünï" "$work/link"

# Each place's source, the folder that holds its build folders, and its time zone.
sources=("$one" "$work/link/menu")
folders=("$work/one/build" "$work/link/menu/deeper/b")
zones=(Pacific/Kiritimati America/Los_Angeles)
# row_builds WHAT FILES CMAKE_ARGS: the row's build in each place, side by side, in a
# build folder of the row's number; then FILES of the two, compared. CMAKE_ARGS apart
# by ";".
row=0
row_builds() {
  local what=$1 files=$2 arguments i built=true file pids=()
  IFS=';' read -ra arguments <<< "$3"
  row=$((row + 1))
  for i in 0 1; do
    mkdir -p "${folders[i]}/$row"
    (TZ=${zones[i]} cmake -S "${sources[i]}" -B "${folders[i]}/$row" -DBUILD_TESTING=OFF "${arguments[@]}" &&
      TZ=${zones[i]} cmake --build "${folders[i]}/$row" --parallel) > "${folders[i]}/$row.log" 2>&1 &
    pids[i]=$!
  done
  for i in 0 1; do
    status=0
    wait "${pids[i]}" || status=$?
    must "$what: builds in ${folders[i]#"$work"/}/$row, TZ=${zones[i]}" status_0 "${folders[i]}/$row.log" ||
      built=false
  done
  $built || return 0
  for file in $files; do
    check "$what: $file the same from both" cmp "${folders[0]}/$row/$file" "${folders[1]}/$row/$file"
  done
}
cases row_builds << 'ROWS'
# WHAT                             | FILES       | CMAKE_ARGS
plain build, GCC, -g -O2           | menu menu.1 | -DCMAKE_BUILD_TYPE=None;-DCMAKE_CXX_FLAGS=-g -O2
plain build, Clang, RelWithDebInfo | menu menu.1 | -DCMAKE_CXX_COMPILER=clang++;-DCMAKE_BUILD_TYPE=RelWithDebInfo
ROWS
summary "builds in two folders"
