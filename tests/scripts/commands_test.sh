#!/usr/bin/env bash
# script/bootstrap's list against the programs that the shell scripts run: each program
# that a script names as a command comes with every Debian system (its package is
# essential or required) or is on the list of the bootstrap run that comes before the
# script: script/bootstrap --dist for script/dist and the files it sources, --bench for
# the benchmark, --screenshot for script/screenshot, and the tests' run for the rest.
# Each thing that the tests' run wants is then on this machine, which script/test has
# bootstrapped, in the package that it names.
# usage: commands_test.sh
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
needs dpkg dpkg-query
cd "$source_dir"

# commands FILE: the words that the shell script FILE runs as commands, one a line. bash
# reads FILE as the body of a function and prints it back, one command a line, without
# comments. Here-documents go, and quoted text and arithmetic, which become one word
# ($Q), but for the commands substituted in quoted text; case patterns go; what is left
# is cut into pieces at every operator and bracket. A command is the first word of a
# piece, after assignments, options and what runs a command given to it: env, exec,
# sudo, xargs, and the tests' check, must, or_log, run, in_folder and tmux_run, with
# their own arguments.
commands() {
  local body
  body=$(eval "commands_probe() {
$(cat "$1")
}" && declare -f commands_probe)
  perl -0777 -ne '
    s/<<-?\s*\\?(["'\'']?)(\w+)\1[^\n]*\n.*?\n\2\n/\n/gs;   # here-documents
    my ($out, @stack, @depth) = ("", "code");
    @depth = (0);
    while (/\G(\\.|\$?\(\(|\$\(|.)/gcs) {
      my $c = $1;
      if ($c eq "\$((" || ($c eq "((" && $stack[-1] ne "dq")) {   # arithmetic
        for (my $d = 2; $d > 0 && /\G(\\.|.)/gcs;) { $d++ if $1 eq "("; $d-- if $1 eq ")"; }
        $out .= " \$Q " if $stack[-1] ne "dq";
      } elsif ($stack[-1] eq "dq") {
        if ($c eq "\"") { pop @stack; pop @depth; $out .= " "; }
        elsif ($c eq "\$(") { push @stack, "code"; push @depth, 0; $out .= "\n"; }
      } elsif ($c eq "'\''") { /\G[^'\'']*'\''/gc; $out .= " \$Q "; }
      elsif ($c eq "\"") { push @stack, "dq"; push @depth, 0; $out .= " \$Q "; }
      elsif ($c eq "\$(" || $c eq "(") { $depth[-1]++ if @stack > 1; $out .= "\n"; }
      elsif ($c eq ")" && @stack > 1) {
        if ($depth[-1]-- == 0) { pop @stack; pop @depth; }
        $out .= "\n";
      }
      elsif ($c =~ /^\\/) { $out .= " "; }
      else { $out .= $c; }
    }
    $_ = $out;
    s/^\s*[^\s()|]+(\s*\|\s*[^\s()|]+)*\)\s*$//mg;            # case patterns
    my %takes = (check => 1, must => 1, or_log => 1, in_folder => 1, tmux_run => 1, timeout => 1);
    for my $piece (split /[;&|(){}`\n]|\[\[|\]\]/) {
      my @words = split " ", $piece;
      while (@words) {
        my $word = $words[0];
        if ($word =~ /^\w+=/ || $word =~ /^(!|if|then|else|elif|do|while|until|time|exec|sudo|\$sudo|run)$/) {
          shift @words;
        } elsif (exists $takes{$word}) {
          splice @words, 0, 1 + $takes{$word};
        } elsif ($word =~ /^(env|xargs)$/) {
          shift @words;
          while (@words && $words[0] =~ /^-/) {
            my $option = shift @words;
            shift @words if $option =~ /^-[CuPndIL]$/;
          }
        } else {
          last;
        }
      }
      next unless @words;
      next if $words[0] =~ /^(for|select|case|function|in)$/;
      print "$words[0]\n" if $words[0] =~ m{^[A-Za-z/][\w.+/-]*$};
    }' <<< "$body" | sort -u
}

# ask_dpkg PATH...: asks dpkg at once which package holds each PATH, a program or a file,
# by each of its names: with /bin merged into /usr/bin, dpkg may know a program by its
# other name. dpkg_says[NAME] is the packages that hold NAME, as dpkg names them.
declare -A dpkg_says
names_of() { lines "$1" "$(readlink -f "$1")" "${1/#\/usr\/bin\//\/bin/}" "${1/#\/bin\//\/usr\/bin/}"; }
ask_dpkg() {
  local path names answers line
  names=$(for path in "$@"; do names_of "$path"; done | sort -u)
  mapfile -t names <<< "$names"
  # dpkg -S fails if it finds no package for one of the names, and answers for the others.
  answers=$(dpkg -S "${names[@]}" 2> /dev/null) || [ "$?" -eq 1 ]
  while IFS= read -r line; do
    case $line in
      diversion\ by\ *) ;;
      *": /"*) dpkg_says[${line#*: }]=${line%%: /*} ;;
    esac
  done <<< "$answers"
}
# owner PATH: sets owned to the package that holds PATH, one that ask_dpkg asked about,
# or to nothing if none does. Each path is looked up once.
declare -A owners
owner() {
  local name found=
  if [ -z "${owners[$1]+known}" ]; then
    while read -r name; do
      found=${dpkg_says[$name]-}
      [ -z "$found" ] || break
    done < <(names_of "$1")
    owners[$1]=${found%%,*}
  fi
  owned=${owners[$1]}
}
# on_every_system PACKAGE: true if Debian installs PACKAGE on every system. Each
# package is asked about once.
declare -A everywhere
on_every_system() {
  if [ -z "${everywhere[$1]+known}" ]; then
    everywhere[$1]=no
    if dpkg-query -W -f='${Essential} ${Priority}\n' "$1" 2> /dev/null | grep -qE '^yes |required$'; then
      everywhere[$1]=yes
    fi
  fi
  [ "${everywhere[$1]}" = yes ]
}
# holds PACKAGE FILE: PACKAGE, or a package it depends on, holds FILE.
holds() {
  local owner
  owner "$2"
  owner=${owned%%:*}
  [ -n "$owner" ] || return 1
  [ "$owner" = "${1%%:*}" ] ||
    dpkg-query -W -f='${Depends}\n' "$1" | tr ',|' '\n' | awk '{ print $1 }' |
    sed 's/:.*//' | grep -xF "$owner" > /dev/null
}

mapfile -t shell_files < <(find . -path ./build -prune -o -path ./.git -prune -o -type f -print |
  sed 's|^\./||' | sort | while read -r file; do
    case $file in
      *.sh) echo "$file" ;;
      *) head -n 1 "$file" | grep -qE '^#!.*\b(ba)?sh$' && echo "$file" ;;
    esac
  done)
check "the scripts are found: script/test and tests/lib.sh among them" \
  diff <(lines script/test tests/lib.sh) <(printf '%s\n' "${shell_files[@]}" | grep -xE 'script/test|tests/lib.sh')
declare -A builtin
while read -r word; do
  builtin[$word]=1
done < <(compgen -b; compgen -k)
# wanted[MODE NAME]: set for each command, file, file's name and package (without its
# architecture) on the list of script/bootstrap MODE.
declare -A wanted
modes=("" --dist --bench --screenshot) listing=()
for mode in "${modes[@]}"; do
  script/bootstrap --list ${mode:+"$mode"} > "$work/wants$mode" &
  listing+=("$!")
done
for pid in "${listing[@]}"; do
  wait "$pid"
done
for mode in "${modes[@]}"; do
  while read -r item package; do
    wanted["$mode $item"]=1 wanted["$mode ${item##*/}"]=1 wanted["$mode ${package%%:*}"]=1
  done < "$work/wants$mode"
done
# The commands of each shell script; dpkg asked at once about each program among them
# and each of bootstrap's wants of the tests' run.
declare -A commands_of
programs=()
for file in "${shell_files[@]}"; do
  commands_of[$file]=$(commands "$file")
  while read -r command; do
    if path=$(type -P "$command"); then programs+=("$path"); fi
  done <<< "${commands_of[$file]}"
done
while read -r item _; do
  if [[ $item == /* ]]; then
    programs+=("$item")
  elif path=$(type -P "$item"); then
    programs+=("$path")
  fi
done < "$work/wants"
ask_dpkg "${programs[@]}"

for file in "${shell_files[@]}"; do
  case $file in
    script/dist | dist/*.sh) mode=--dist ;;
    bench/run) mode=--bench ;;
    script/screenshot) mode=--screenshot ;;
    *) mode= ;;
  esac
  missing=()
  while read -r command; do
    # Builtins, this tree's own scripts and programs that this machine lacks aside.
    [ -z "${builtin[$command]+is}" ] || continue
    [[ $command == /* || $command != */* ]] || continue
    path=$(type -P "$command") || continue
    owner "$path"
    package=$owned
    [ -z "$package" ] || ! on_every_system "$package" || continue
    # script/dist and release.sh run git only in a clone, which git made.
    [ "$mode $command" != "--dist git" ] || continue
    [ -n "${wanted["$mode $command"]+is}${wanted["$mode $path"]+is}" ] && continue
    [ -n "$package" ] && [ -n "${wanted["$mode ${package%%:*}"]+is}" ] && continue
    missing+=("$command (${package:-in no package})")
  done <<< "${commands_of[$file]}"
  run_name="script/bootstrap${mode:+ $mode}"
  check "$file: $run_name installs every program it runs${missing[*]:+; not: ${missing[*]}}" \
    [ "${#missing[@]}" -eq 0 ]
done

# Every want of the tests' run, here, where script/bootstrap has run: present, and in the
# package that it names.
# here_in ITEM PACKAGE: ITEM, a program or a file, is here, and PACKAGE holds it.
here_in() {
  local path=$1
  [[ $1 == /* ]] || path=$(type -P "$1") || return 1
  [ -e "$path" ] && holds "$2" "$path"
}
while read -r item package; do
  check "script/bootstrap wants $item: it is here, in $package" here_in "$item" "$package"
done < "$work/wants"

summary commands
