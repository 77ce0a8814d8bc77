#!/usr/bin/env bash
# Two builds of the same sources, one in this tree and one in a copy of it elsewhere, in
# build folders of other names and depths, one with a space in its path, give the same
# programs there, byte for byte, unstripped, as a packager installs them from the build
# folder: no path of a folder, no time, and so no build id that differs. A row a build: the packager's plain build, with debug
# information, by GCC and by Clang, and each preset whose program is handed out, with
# debug information where the preset's build takes it.
# usage: build_folders_test.sh
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
source "$source_dir/dist/downloads.sh"

# WHAT|FILES|CMAKE_ARGS: the files compared, in the build folder, and the configure's
# arguments, separated by ";"
builds=(
  "plain build, GCC, -g -O2|menu menu.1|-DCMAKE_BUILD_TYPE=None;-DCMAKE_CXX_FLAGS=-g -O2"
  "plain build, Clang, RelWithDebInfo|menu menu.1|-DCMAKE_CXX_COMPILER=clang++;-DCMAKE_BUILD_TYPE=RelWithDebInfo"
  "preset dos|MENU.COM MENU.elf|--preset;dos"
)
for arch in "${linux_archs[@]}"; do
  builds+=("preset linux-$arch, RelWithDebInfo|menu|--preset;linux-$arch;-DCMAKE_BUILD_TYPE=RelWithDebInfo")
done
for arch in "${windows_archs[@]}"; do
  builds+=("preset windows-$arch, RelWithDebInfo|menu.exe|--preset;windows-$arch;-DCMAKE_BUILD_TYPE=RelWithDebInfo")
done

# SOURCE|BUILD_FOLDER of each build
copy="$work/two and a space/menu"
mkdir -p "$copy"
tar -C "$source_dir" --exclude=./build -cf - . | tar -C "$copy" -xf -
places=("$source_dir|$work/one/build" "$copy|$copy/deeper/b")
for i in "${!builds[@]}"; do
  IFS='|' read -r what files arguments <<< "${builds[$i]}"
  IFS=';' read -ra arguments <<< "$arguments"
  built=true
  made=()
  for place in "${places[@]}"; do
    source=${place%|*} build=${place#*|}/$i
    made+=("$build")
    mkdir -p "$build"
    run cmake -S "$source" -B "$build" -DBUILD_TESTING=OFF "${arguments[@]}" > "$build.log"
    if [ "$status" -eq 0 ]; then run cmake --build "$build" --parallel > "$build.log"; fi
    must "$what: builds in ${build#"$work"/}" status_0 "$work/err" || built=false
  done
  $built || continue
  for file in $files; do
    check "$what: $file the same from both" cmp "${made[0]}/$file" "${made[1]}/$file"
  done
done
summary "builds in two folders"
