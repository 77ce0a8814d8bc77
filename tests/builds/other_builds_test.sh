#!/usr/bin/env bash
# Builds of these sources that no preset makes, each configured in a folder of its own:
#   - packagers' plain builds, each with its own install folders, relative or absolute,
#     or a static link, as LDFLAGS or as CMAKE_EXE_LINKER_FLAGS, or a prefix of /usr:
#     each builds and passes ctest with DESTDIR set, and writes nothing outside its build
#     folder; the /usr one, installed, passes the installed program's tests, run as
#     docs/building.md says for /usr/bin/menu; and MENU.COM installs in the folder it
#     is given;
#   - with a linker that takes none of GNU ld's options (clang++ linking through
#     refusing_ld.sh): the POSIX program builds all the same and passes its tests;
#   - with nothing but CMAKE_SYSTEM_NAME=Windows and mingw-w64's g++, as an MSYS2 build
#     sets WIN32: the build makes menu.exe, and installs it in the folder it is given;
#   - in a copy of the tree, after a build, with the version in VERSION raised: the
#     rebuild's manual page gives the new version;
#   - in two copies of the tree, after a build, a new commit on another day (in one a
#     git commit, in the other, as in a source release, a new dist/commit): the
#     rebuild's manual page gives that day, with SOURCE_DATE_EPOCH set to a third one
#     throughout;
#   - the source release of that commit, packaged as dpkg-buildpackage builds it, with
#     SOURCE_DATE_EPOCH from the package's changelog: the page gives the commit's day;
#   - that copy's build installed for every user with cmake --install, as root under
#     umask 077: another user runs the program and reads its page.
# usage: other_builds_test.sh [SCREEN]
# SCREEN: a screen file of a builder's own, which every build here is configured with
# (MENU_SCREEN) and which the tests of each hold its program to; without it, the
# default screen.
set -euo pipefail
screen_arguments=()
if [ $# -gt 0 ]; then
  MENU_TEST_SCREEN=$(realpath "$1")
  export MENU_TEST_SCREEN
  screen_arguments=("-DMENU_SCREEN=$MENU_TEST_SCREEN")
fi
source "$(dirname "$0")/../lib.sh"
source "$source_dir/dist/release.sh"
tools=(cmake ctest clang++ ld x86_64-w64-mingw32-g++ x86_64-w64-mingw32-objdump dpkg-buildpackage setpriv
  man sha1sum git readelf)
needs "${tools[@]}"

# configure_and_build WHAT BUILD_FOLDER SOURCE_FOLDER CMAKE_ARG...: configures, of
# this test's screen, then builds, with as many jobs as the machine has cores, as two
# checks, each step's output in BUILD_FOLDER.log, and the end of its errors shown if it
# fails. False if either fails.
configure_and_build() {
  local what=$1 build=$2 source=$3
  shift 3
  run cmake -S "$source" -B "$build" "${screen_arguments[@]}" "$@" > "$build.log"
  check "$what: configures" status_0 "$work/err"
  [ "$status" -eq 0 ] || return 1
  run cmake --build "$build" --parallel > "$build.log"
  check "$what: builds" status_0 "$work/err"
  [ "$status" -eq 0 ]
}

# The builds that share nothing with what follows them run side by side with it, each
# started with lib.sh's started and checked once it has ended. built NAME SOURCE_FOLDER
# TESTS CMAKE_ARG...: configures $work/NAME, of this test's screen, builds it and runs
# ctest there on the tests that the regular expression TESTS selects; each step's output
# in $work/NAME.STEP.log, its status in $work/NAME.STEP.status, and no step after one
# that failed. checked NAME STEP WHAT: the check WHAT of that step, if it ran; false
# unless it ran and passed.
step() {
  local status=0
  "${@:3}" > "$work/$1.$2.log" 2>&1 || status=$?
  echo "$status" > "$work/$1.$2.status"
  return "$status"
}
built() {
  local name=$1 source=$2 tests=$3
  shift 3
  step "$name" configure cmake -S "$source" -B "$work/$name" "${screen_arguments[@]}" "$@" &&
    step "$name" build cmake --build "$work/$name" --parallel &&
    step "$name" ctest ctest --test-dir "$work/$name" --output-on-failure -R "$tests" --parallel "$(nproc)"
}
checked() {
  [ -e "$work/$1.$2.status" ] || return 1
  read -r status < "$work/$1.$2.status"
  check "$3" status_0 "$work/$1.$2.log"
  [ "$status" -eq 0 ]
}

# Packagers' builds. Nothing may land in $outside: absolute install folders point into
# it, and so does the DESTDIR of the environment that configures, builds and tests.
outside=$work/outside
# The build folder's name; the environment's variables beside DESTDIR, "-" for none;
# the arguments, with @ for $outside; the tests that ctest runs, a regular expression,
# or "all".
packager_builds=$(cat << 'EOF'
# NAME         | WHAT                                                  | ENVIRONMENT     | CMAKE ARGUMENTS                                                                                  | TESTS
static-ldflags | LDFLAGS=-static, with folders games and man           | LDFLAGS=-static | -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_MANDIR=man                                          | all
static-flags   | CMAKE_EXE_LINKER_FLAGS=-static, with absolute folders | -               | -DCMAKE_EXE_LINKER_FLAGS=-static -DCMAKE_INSTALL_BINDIR=@/bin -DCMAKE_INSTALL_MANDIR=@/share/man | all
usr            | the prefix /usr and build type None, as Debian's      | -               | -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=None                                              | all
dos            | MENU.COM, with an absolute folder                     | -               | --toolchain cmake/dos.cmake -DCMAKE_INSTALL_BINDIR=@/dos                                         | ^install$
EOF
)
# packager_build NAME WHAT ENVIRONMENT ARGUMENTS TESTS: a row's build. started runs it
# in a job of its own, so the row's variables reach that build alone.
packager_build() {
  local environment arguments tests=$5
  read -ra environment <<< "${3/#-/} DESTDIR=$outside/destdir"
  read -ra arguments <<< "$4"
  if [ "$tests" = all ]; then tests=.; fi
  export "${environment[@]}"
  built "$1" "$source_dir" "$tests" "${arguments[@]//@/$outside}"
}
packager_started() { started "$1" packager_build "$@"; }
cases packager_started <<< "$packager_builds"

# A linker that refuses GNU ld's options.
# Linker flags are read as a command line: the path quoted, for one that holds a space.
ld_path="--ld-path='$tests/builds/refusing_ld.sh'"
REFUSING_LD_LOG=$work/ld.log started refusing-ld built refusing-ld "$source_dir" . \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS="$ld_path" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ld_path"

# MinGW: WIN32 alone chooses menu.exe.
started mingw built mingw "$source_dir" '^install$' -DCMAKE_SYSTEM_NAME=Windows \
  -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++ -DCMAKE_INSTALL_BINDIR="$outside/windows"

# VERSION raised in a built tree: the next build configures again.
copy=$work/source
mkdir "$copy"
copy_tree "$copy"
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

# A new commit after a build, in a copy of the tree built outside it: in a clone, a git
# repository of its own; in an unpacked source release, a release of the new commit
# unpacked over it, as dist/commit shows (git archive fills it in). The first commit at
# noon twenty days ago, the second three days later; SOURCE_DATE_EPOCH, as a
# distribution's build sets it, a week after that.
# page_date FILE: the date on the title line of the manual page FILE; day TIME: its day;
# commit TIME MESSAGE: a new commit of the copy, at TIME.
page_date() { sed -n 's/^\.TH MENU 1 \([^ ]*\) .*/\1/p' "$1"; }
day() { TZ=UTC date -d "@$1" +%F; }
commit() {
  if [ "$kind" = "git repository" ]; then
    GIT_COMMITTER_DATE="@$1 +0000" commit_all "$tree" "$2"
  else
    echo "$1 $(printf '%s' "$2" | sha1sum | cut -c 1-40)" > "$tree/dist/commit"
  fi
}
first=$(($(date +%s) / 86400 * 86400 - 20 * 86400 + 12 * 3600))
second=$((first + 3 * 86400)) changelog=$((first + 10 * 86400))
for kind in "source release" "git repository"; do
  tree=$work/${kind// /-} built=$work/${kind// /-}-build
  mkdir "$tree"
  copy_tree "$tree"
  if [ "$kind" = "git repository" ]; then git_init "$tree"; fi
  commit "$first" "The first commit"
  what="a new commit after a build, in a $kind, SOURCE_DATE_EPOCH set to $(day "$changelog")"
  if SOURCE_DATE_EPOCH=$changelog configure_and_build "$what" "$built" "$tree" -DBUILD_TESTING=OFF; then
    check "$what: before, the manual page gives the commit's day, $(day "$first") (found $(page_date "$built/menu.1"))" \
      [ "$(page_date "$built/menu.1")" = "$(day "$first")" ]
    echo "A change." >> "$tree/README.md"
    commit "$second" "The second commit"
    SOURCE_DATE_EPOCH=$changelog run cmake --build "$built" > "$built.log"
    check "$what: rebuilds" status_0 "$work/err"
    check "$what: the manual page gives the new commit's day, $(day "$second") (found $(page_date "$built/menu.1"))" \
      [ "$(page_date "$built/menu.1")" = "$(day "$second")" ]
  fi
done
# The git repository's, from here on.

# The source release of the second commit, as git archive makes it, packaged: a Debian
# package's folder of its own, whose changelog is dated a week after the commit, and
# whose rules configure and build as a packager's plain build does.
package=$work/package/menu
read -r version < "$tree/VERSION"
mkdir -p "$package/debian"
git -C "$tree" archive --format=tar HEAD | tar -xf - -C "$package"
cat > "$package/debian/changelog" << CHANGELOG
menu ($version-1) unstable; urgency=medium

  * Packaged.

 -- Tester <tester@example.invalid>  $(TZ=UTC date -R -d "@$changelog")
CHANGELOG
printf '%s\n' "Source: menu" "Maintainer: Tester <tester@example.invalid>" "" "Package: menu" \
  "Architecture: any" "Description: shows a menu screen" " The menu screen." > "$package/debian/control"
# shellcheck disable=SC2016 # make expands it
printf '%s\n' '#!/usr/bin/make -f' 'build:' \
  '	echo "SOURCE_DATE_EPOCH=$$SOURCE_DATE_EPOCH"' \
  '	cmake -S . -B obj -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF' \
  '	cmake --build obj' > "$package/debian/rules"
chmod +x "$package/debian/rules"
what="the source release packaged as dpkg-buildpackage builds it"
run in_folder "$package" env -u SOURCE_DATE_EPOCH dpkg-buildpackage --rules-target=build -d -us -uc \
  > "$work/package.log"
check "$what: built" status_0 "$work/package.log"
check "$what: SOURCE_DATE_EPOCH is the changelog's, $(day "$changelog")" \
  grep -qx "SOURCE_DATE_EPOCH=$changelog" "$work/package.log"
check "$what: the manual page gives the commit's day, $(day "$second") (found $(page_date "$package/obj/menu.1"))" \
  [ "$(page_date "$package/obj/menu.1")" = "$(day "$second")" ]

# The copy's build installed for every user, as root under umask 077, into a new folder
# for /usr/local that holds bin/ and share/man/, as Debian's does.
usr_local=$work/system/usr/local
open_to_others "$usr_local/bin"
open_to_others "$usr_local/share/man"
what="cmake --install for every user, as root under umask 077"
install_for_everyone() {
  umask 077 && as_root env -u DESTDIR cmake --install "$built" --prefix "$usr_local"
}
run in_folder "$work" install_for_everyone > "$work/install.log"
check "$what: installed" status_0 "$work/install.log"
for_every_user "$what" "$usr_local"

# The packagers' builds, each once it has ended.
packager_checked() {
  ended "$1"
  if checked "$1" configure "$2: configures" && checked "$1" build "$2: builds"; then
    checked "$1" ctest "$2: ctest passes, DESTDIR set" || true
    # A static link asked for is one: the program has no interpreter and no library.
    if [[ $1 == static-* ]]; then
      check "$2: the program is static" lacks -E 'INTERP|NEEDED' <(readelf -ld "$work/$1/menu")
    fi
  fi
}
cases packager_checked <<< "$packager_builds"

# The installed program's tests, as docs/building.md gives them for /usr/bin/menu, the way a
# packager's installed-package test runs them: from the source folder, against the /usr
# build's install, in a stage.
run env DESTDIR="$work/root" cmake --install "$work/usr" > "$work/root.log"
check "the /usr build: installed in a stage" status_0 "$work/err"
mapfile -t installed_tests < <(grep -E '^tests/posix/[a-z_]+\.sh /usr/bin/menu$' "$source_dir/docs/building.md")
check "docs/building.md gives the end-to-end and terminal tests for /usr/bin/menu" \
  diff <(lines "${installed_tests[@]%% *}") <(lines tests/posix/end_to_end_test.sh tests/posix/terminal_test.sh)
for command in "${installed_tests[@]}"; do
  run in_folder "$source_dir" "${command%% *}" "$work/root/usr/bin/menu" > "$work/installed.log"
  check "$command, against the stage's: passes" status_0 "$work/installed.log"
done

what="a linker that takes no --gc-sections nor --as-needed"
ended refusing-ld
if checked refusing-ld configure "$what: configures" && checked refusing-ld build "$what: builds"; then
  refused_both() {
    grep -qx "refused --gc-sections" "$work/ld.log" && grep -qx "refused --as-needed" "$work/ld.log"
  }
  check "$what: it was asked for both, and refused them" refused_both
  check "$what: it linked menu" grep -qE '^ld .* -o menu( |$)' "$work/ld.log"
  checked refusing-ld ctest "$what: menu passes its tests" || true
fi

what="CMAKE_SYSTEM_NAME=Windows and x86_64-w64-mingw32-g++ alone"
ended mingw
if checked mingw configure "$what: configures" && checked mingw build "$what: builds"; then
  check "$what: menu.exe, a program for x86-64 Windows" \
    grep -q 'file format pei-x86-64' <(x86_64-w64-mingw32-objdump -f "$work/mingw/menu.exe")
  check "$what: menu.exe imports kernel32.dll alone" \
    diff <(x86_64-w64-mingw32-objdump -p "$work/mingw/menu.exe" | sed -n 's/^\tDLL Name: //p') \
    <(echo KERNEL32.dll)
  checked mingw ctest "$what: installs menu.exe in the folder it is given" || true
fi

check "no build wrote in $outside, outside its build folder" [ -z "$(find "$outside" -mindepth 1 -print -quit 2> /dev/null)" ]

summary "other builds"
