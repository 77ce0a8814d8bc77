#!/usr/bin/env bash
# Builds of these sources that no preset makes, each configured in a folder of its own:
#   - with a linker that takes none of GNU ld's options (clang++ linking through
#     refusing_ld.sh): the POSIX program builds all the same and passes its tests;
#   - with nothing but CMAKE_SYSTEM_NAME=Windows and mingw-w64's g++, as an MSYS2 build
#     sets WIN32: the build makes menu.exe;
#   - in a copy of the tree, after a build, with the version in VERSION raised: the
#     rebuild's manual page gives the new version.
# usage: other_builds_test.sh
set -euo pipefail
source "$(dirname "$0")/../lib.sh"

# configure_and_build WHAT BUILD_FOLDER SOURCE_FOLDER CMAKE_ARG...: configures, then
# builds, with as many jobs as the machine has cores, as two checks, each step's output
# in BUILD_FOLDER.log, and the end of its errors shown if it fails. False if either
# fails.
configure_and_build() {
  local what=$1 build=$2 source=$3
  shift 3
  run cmake -S "$source" -B "$build" "$@" > "$build.log"
  check "$what: configures" status_0 "$work/err"
  [ "$status" -eq 0 ] || return 1
  run cmake --build "$build" --parallel > "$build.log"
  check "$what: builds" status_0 "$work/err"
  [ "$status" -eq 0 ]
}

# A linker that refuses GNU ld's options.
export REFUSING_LD_LOG=$work/ld.log
ld_path=--ld-path=$tests/linux/refusing_ld.sh
what="a linker that takes no --gc-sections nor --as-needed"
if configure_and_build "$what" "$work/refusing-ld" "$source_dir" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS="$ld_path" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ld_path"; then
  refused_both() {
    grep -qx "refused --gc-sections" "$REFUSING_LD_LOG" &&
      grep -qx "refused --as-needed" "$REFUSING_LD_LOG"
  }
  check "$what: it was asked for both, and refused them" refused_both
  check "$what: it linked menu" grep -qE '^ld .* -o menu( |$)' "$REFUSING_LD_LOG"
  run ctest --test-dir "$work/refusing-ld" --output-on-failure --parallel "$(nproc)" > "$work/ctest.log"
  check "$what: menu passes its tests" status_0 "$work/ctest.log"
fi

# MinGW: WIN32 alone chooses menu.exe.
what="CMAKE_SYSTEM_NAME=Windows and x86_64-w64-mingw32-g++ alone"
if configure_and_build "$what" "$work/mingw" "$source_dir" -DCMAKE_SYSTEM_NAME=Windows \
  -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++; then
  check "$what: menu.exe, a program for x86-64 Windows" \
    grep -q 'file format pei-x86-64' <(x86_64-w64-mingw32-objdump -f "$work/mingw/menu.exe")
  check "$what: menu.exe imports kernel32.dll alone" \
    diff <(x86_64-w64-mingw32-objdump -p "$work/mingw/menu.exe" | sed -n 's/^\tDLL Name: //p') \
    <(echo KERNEL32.dll)
fi

# VERSION raised in a built tree: the next build configures again.
copy=$work/source
mkdir "$copy"
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
what="VERSION raised after a build"
read -r version < "$copy/VERSION"
IFS=. read -r major minor release <<< "$version"
raised=$major.$minor.$((release + 1))
title() { sed -n 's/^\.TH MENU 1 [^ ]* "menu \([^"]*\)".*/\1/p' "$copy/build/menu.1"; }
if configure_and_build "$what" "$copy/build" "$copy" -DBUILD_TESTING=OFF; then
  check "$what: before, the manual page gives $version (found '$(title)')" [ "$(title)" = "$version" ]
  echo "$raised" > "$copy/VERSION"
  run cmake --build "$copy/build" > "$copy/build.log"
  check "$what: rebuilds" status_0 "$work/err"
  check "$what: the manual page gives $raised (found '$(title)')" [ "$(title)" = "$raised" ]
fi

summary "other builds"
