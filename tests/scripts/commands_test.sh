#!/usr/bin/env bash
# script/bootstrap's list against what the tests and the scripts say that they need: each
# program that a test names where it says `needs` (or in the tools array that it passes
# to needs), and each that script/lint, script/screenshot and bench/run look for in
# their tools arrays, comes with every Debian system (its package is essential or
# required) or is on the list of the run that they are for, script/bootstrap --list
# (the tests' and the lint's), --list --screenshot or --list --bench, by its name or by
# its package. And each thing that the
# tests' run wants is on this machine, which script/test has bootstrapped, in the
# package that it names.
# usage: commands_test.sh
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
needs dpkg dpkg-query
cd "$source_dir"

# needed FILE: the programs that FILE names on its needs lines and in its tools arrays,
# one a line; words that the script computes ($...) aside.
needed() {
  perl -0777 -ne 'for (/^[ \t]*needs (.*)$/mg, /\btools\+?=\(([^)]*)\)/g) {
      next if /\$\(/;
      print "$_\n" for grep { /^[A-Za-z][\w.+-]*$/ } split " ";
    }' "$1" | sort -u
}
# names_of PATH: PATH by each of its names: with /bin merged into /usr/bin, dpkg may know
# a program by its other name.
names_of() { lines "$1" "$(readlink -f "$1")" "${1/#\/usr\/bin\//\/bin/}" "${1/#\/bin\//\/usr\/bin/}"; }
# owner PATH: sets owned to the package that holds PATH, by any of its names, or to
# nothing; dpkg_says, which dpkg fills in at once below, has the package of each name.
declare -A dpkg_says
owner() {
  local name
  owned=
  while read -r name; do
    owned=${dpkg_says[$name]-}
    [ -z "$owned" ] || break
  done < <(names_of "$1")
}
on_every_system() {
  dpkg-query -W -f='${Essential} ${Priority}\n' "$1" 2> /dev/null | grep -qE '^yes |required$'
}

script/bootstrap --list > "$work/wants"
# wanted_by MODE: sets wanted[NAME] for each command, file, file's name and package
# (without its architecture) on the list of script/bootstrap MODE ("" for the tests').
declare -A wanted
wanted_by() {
  local item package
  wanted=()
  while read -r item package; do
    wanted[$item]=1 wanted[${item##*/}]=1 wanted[${package%%:*}]=1
  done < <(script/bootstrap --list ${1:+"$1"})
}

# dpkg asked at once about every program that a file needs and every want of the list.
# dpkg -S fails if it finds no package for one of the names, and answers for the others.
mapfile -t files < <(grep -rlE '^[ \t]*needs |\btools\+?=\(' --include='*.sh' tests; echo script/lint)
paths=$({ for file in "${files[@]}" script/screenshot bench/run; do needed "$file"; done
  awk '{ print $1 }' "$work/wants"; } |
  sort -u | while read -r item; do
    if [[ $item == /* ]]; then echo "$item"; else type -P "$item" || true; fi
  done)
names=$(while read -r path; do names_of "$path"; done <<< "$paths" | sort -u)
mapfile -t names <<< "$names"
answers=$(dpkg -S "${names[@]}" 2> /dev/null) || [ "$?" -eq 1 ]
while IFS= read -r line; do
  case $line in
    diversion\ by\ *) ;;
    *": /"*) package=${line%%: /*} && dpkg_says[${line#*: }]=${package%%,*} ;;
  esac
done <<< "$answers"

# installs FILE: every program that FILE needs is on every system or on bootstrap's list.
installs() {
  local program path package missing=()
  while read -r program; do
    [ -z "${wanted[$program]+is}" ] || continue
    package=
    if path=$(type -P "$program"); then owner "$path" && package=$owned; fi
    if [ -n "$package" ] && { on_every_system "$package" || [ -n "${wanted[${package%%:*}]+is}" ]; }; then
      continue
    fi
    missing+=("$program (${package:-in no package here})")
  done < <(needed "$1")
  check "$1: script/bootstrap installs every program it needs${missing[*]:+; not: ${missing[*]}}" \
    [ "${#missing[@]}" -eq 0 ]
}
wanted_by ""
for file in "${files[@]}"; do
  installs "$file"
done
wanted_by --screenshot
installs script/screenshot
wanted_by --bench
installs bench/run
wanted_by ""

# here_in ITEM PACKAGE: ITEM, a program or a file, is here, and PACKAGE, or a package
# that it depends on, holds it.
here_in() {
  local path=$1 owner
  [[ $1 == /* ]] || path=$(type -P "$1") || return 1
  [ -e "$path" ] || return 1
  owner "$path"
  owner=${owned%%:*}
  [ -n "$owner" ] || return 1
  [ "$owner" = "${2%%:*}" ] ||
    dpkg-query -W -f='${Depends}\n' "$2" | tr ',|' '\n' | awk '{ print $1 }' |
    sed 's/:.*//' | grep -xF "$owner" > /dev/null
}
wanted_here() { check "script/bootstrap wants $1: it is here, in $2" here_in "$1" "$2"; }
cases wanted_here < <(tr ' ' '|' < "$work/wants")

summary commands
