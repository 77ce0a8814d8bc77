#!/usr/bin/env bash
# script/bootstrap on machines that this one stands in for: each a PATH of its own, where
# id, sudo, dpkg, apt-get and apt-cache are stand-ins that keep the machine's state in a
# folder, and cmake, the aarch64 g++ and the aarch64 musl (hidden by an empty folder in a
# mount namespace of the machine's own) are missing. The stand-ins do what Debian's do
# where it matters: only root installs or adds an architecture; sudo passes on no
# environment; with no package lists, which a fresh machine lacks and an added
# architecture makes stale, no package is found; a package asks a question unless
# DEBIAN_FRONTEND says that no one answers, and apt-get and dpkg do unless told what to
# answer; a lock that another apt-get holds fails apt-get at once, but for an install
# told to wait for it. Each machine has no foreign architecture.
# - As root, and as a user with sudo: bootstrap installs what is missing, cmake first,
#   and run again finds nothing missing; and so while another apt-get holds the lists or
#   dpkg, until a second after bootstrap's has met the lock.
# - As a user without sudo: it fails with one line, which names what is missing and the
#   command that root runs to install it; that command, run as root, does.
# - Each mode's list holds what that mode's script needs, and nothing that only another
#   mode needs: a row for each command or file that one mode wants and another must not.
# usage: bootstrap_test.sh
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
musl_folder=/usr/lib/aarch64-linux-musl

# What the machines lack, ITEM PACKAGE PROGRAM: bootstrap's want, the package that it
# names, and the program that installing it puts on PATH ("-" for a file).
lacking=(
  "cmake cmake $(command -v cmake)"
  "aarch64-linux-gnu-g++ g++-aarch64-linux-gnu $(command -v aarch64-linux-gnu-g++)"
  "$musl_folder/libc.a musl-dev:arm64 -"
)
# Every other program on PATH, the first of each name.
programs_but "$work/programs" cmake aarch64-linux-gnu-g++ id sudo dpkg apt-get apt-cache

# The stand-ins: each finds its machine's folder above its own. The calls that change
# the machine, and the locks that they meet, go to the machine's calls.
cat > "$work/id" << 'STAND_IN'
#!/bin/sh
if [ "$1" = -u ]; then
  if [ -n "${STAND_IN_ROOT-}" ]; then echo 0; else echo 1000; fi
else
  exec /usr/bin/id "$@"
fi
STAND_IN
cat > "$work/sudo" << 'STAND_IN'
#!/bin/sh
# As root, with the environment reset, as sudo's env_reset does.
exec env -i PATH="$PATH" STAND_IN_ROOT=1 "$@"
STAND_IN
cat > "$work/dpkg" << 'STAND_IN'
#!/bin/sh
machine=${0%/bin/*}
case $1 in
  --print-foreign-architectures) cat "$machine/foreign" ;;
  --add-architecture)
    [ -n "${STAND_IN_ROOT-}" ] ||
      { echo "dpkg: error: requested operation requires superuser privilege" >&2; exit 2; }
    echo "$2" >> "$machine/foreign"
    rm -f "$machine/lists"
    echo "dpkg --add-architecture $2" >> "$machine/calls"
    ;;
  *) exec /usr/bin/dpkg "$@" ;;
esac
STAND_IN
cat > "$work/apt-cache" << 'STAND_IN'
#!/bin/sh
[ -e "${0%/bin/*}/lists" ] || { echo "E: No packages found" >&2; exit 100; }
exec /usr/bin/apt-cache "$@"
STAND_IN
cat > "$work/apt-get" << 'STAND_IN'
#!/bin/bash
set -eu
machine=${0%/bin/*}
[ -n "${STAND_IN_ROOT-}" ] || {
  echo "E: Could not open lock file /var/lib/dpkg/lock-frontend - open (13: Permission denied)" >&2
  exit 100
}
words=() yes=false waits=false keeps_configuration=false
while [ $# -gt 0 ]; do
  case $1 in
    -o)
      case $2 in
        DPkg::Lock::Timeout=*) waits=true ;;
        Dpkg::Options::=--force-confold) keeps_configuration=true ;;
      esac
      shift
      ;;
    -y) yes=true ;;
    -*) ;;
    *) words+=("$1") ;;
  esac
  shift
done
case ${words[0]} in
  update)
    if [ -e "$machine/lock-lists" ]; then
      echo "apt-get update: meets the lock on the lists" >> "$machine/calls"
      echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)" >&2
      exit 100
    fi
    touch "$machine/lists"
    echo "apt-get update" >> "$machine/calls"
    ;;
  install)
    if [ -e "$machine/lock-dpkg" ]; then
      echo "apt-get install: meets the lock on dpkg" >> "$machine/calls"
      $waits || {
        echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 1 (apt-get)" >&2
        exit 100
      }
      while [ -e "$machine/lock-dpkg" ]; do sleep 0.1; done
    fi
    for package in "${words[@]:1}"; do
      if [ ! -e "$machine/lists" ] ||
        { [[ $package == *:* ]] && ! grep -qx "${package#*:}" "$machine/foreign"; }; then
        echo "E: Unable to locate package $package" >&2
        exit 100
      fi
    done
    # The questions, which no one here answers.
    $yes || { echo "Do you want to continue? [Y/n]"; read -r _; }
    [ "${DEBIAN_FRONTEND-}" = noninteractive ] || { echo "Configuring a package: your choice?"; read -r _; }
    $keeps_configuration || { echo "Configuration file modified: keep it? [N]"; read -r _; }
    for package in "${words[@]:1}"; do
      while read -r item named program; do
        [ "$named" = "$package" ] || continue
        if [ "$program" = - ]; then touch "$item"; else ln -s "$program" "$machine/bin/$item"; fi
      done < "$machine/lacking"
    done
    echo "apt-get install ${words[*]:1}" >> "$machine/calls"
    ;;
esac
STAND_IN
chmod +x "$work/id" "$work/sudo" "$work/dpkg" "$work/apt-cache" "$work/apt-get"

# new_machine NAME WHO LACKS: a machine in $work/NAME, where WHO (root, sudo: a user with
# sudo, user: one without) runs bootstrap, which lacks the aarch64 g++ and musl, and cmake
# too if LACKS is cmake.
new_machine() {
  local machine=$work/$1 row item
  mkdir "$machine"
  cp -a "$work/programs" "$machine/bin"
  cp -a "$work/id" "$work/dpkg" "$work/apt-cache" "$work/apt-get" "$machine/bin/"
  [ "$2" != sudo ] || cp -a "$work/sudo" "$machine/bin/"
  [ "$2" != root ] || touch "$machine/root"
  mkdir "$machine/musl"
  : > "$machine/foreign"
  : > "$machine/calls"
  : > "$machine/lacking"
  for row in "${lacking[@]}"; do
    read -r item _ <<< "$row"
    if [ "$item" = cmake ] && [ "$3" != cmake ]; then
      ln -s "$(command -v cmake)" "$machine/bin/cmake"
    else
      echo "$row" >> "$machine/lacking"
    fi
  done
}
# on_machine NAME COMMAND...: COMMAND on the machine, in the source tree, as its user, or
# as root with ON_MACHINE_ROOT set; standard input is no one's.
on_machine() {
  local machine=$work/$1 root=()
  shift
  [ ! -e "$machine/root" ] && [ -z "${ON_MACHINE_ROOT-}" ] || root=(STAND_IN_ROOT=1)
  # shellcheck disable=SC2016 # the shell in the namespace expands them
  (cd "$source_dir" && unshare --map-root-user --mount sh -c \
    'mount --bind "$1" "$2" && shift 2 && exec "$@"' sh "$machine/musl" "$musl_folder" \
    env -i PATH="$machine/bin" HOME="$HOME" "${root[@]}" "$@" < /dev/null 2>&1)
}

new_machine bare user cmake
check "a machine lacks cmake, the aarch64 g++ and the aarch64 musl" \
  on_machine bare sh -c "! command -v cmake && ! command -v aarch64-linux-gnu-g++ && [ ! -e $musl_folder/libc.a ]"

# NAME|WHAT|WHO|LACKS|LOCK: another apt-get holds it until a second after the machine's
# has met it|THE CALLS: those that change the machine and the locks they meet, ; between.
# The machine is install-NAME.
installs=$(cat << 'EOF'
# NAME       | WHAT                                          | WHO  | LACKS | LOCK  | THE CALLS
fresh-root   | root, a fresh machine                         | root | cmake |       | apt-get update;apt-get install cmake;dpkg --add-architecture arm64;apt-get update;apt-get install g++-aarch64-linux-gnu musl-dev:arm64
fresh-sudo   | a user with sudo                              | sudo | cmake |       | apt-get update;apt-get install cmake;dpkg --add-architecture arm64;apt-get update;apt-get install g++-aarch64-linux-gnu musl-dev:arm64
lists-locked | root, while another apt-get updates its lists | root |       | lists | dpkg --add-architecture arm64;apt-get update: meets the lock on the lists;apt-get update;apt-get install g++-aarch64-linux-gnu musl-dev:arm64
dpkg-locked  | root, while another apt-get installs          | root |       | dpkg  | dpkg --add-architecture arm64;apt-get update;apt-get install: meets the lock on dpkg;apt-get install g++-aarch64-linux-gnu musl-dev:arm64
EOF
)
# NAME|WHAT|LACKS|THE LINE, an ERE|THE STATUS OF BOOTSTRAP AGAIN, after root has run the
# line's command. The machine is refusal-NAME.
refusals=$(cat << 'EOF'
# NAME   | WHAT                         | LACKS | THE LINE, AN ERE | AGAIN
no-sudo  | a user without sudo          |       | ^script/bootstrap: missing g\+\+-aarch64-linux-gnu musl-dev:arm64, .*; as root, run: dpkg --add-architecture arm64 && apt-get update -q && env DEBIAN_FRONTEND=noninteractive apt-get install -y .* g\+\+-aarch64-linux-gnu musl-dev:arm64$ | 0
no-cmake | a user without sudo or cmake | cmake | ^script/bootstrap: missing cmake, .*; as root, run: apt-get update -q && env DEBIAN_FRONTEND=noninteractive apt-get install -y .* cmake; then script/bootstrap again | 1
EOF
)

# Each machine's runs go side by side, started with its row; the checks take them up
# after, row by row. A run that stops before its end stops the script, with its log.
# release_lock MACHINE LOCK: the other apt-get, which ends a second after the machine's
# has met its lock, or once bootstrap's first run there has ended without meeting it.
release_lock() {
  until [ ! -e "$work/$1/calls" ] || grep -q "meets the lock" "$work/$1/calls" ||
    [ -e "$work/$1-first.status" ]; do
    sleep 0.1
  done
  sleep 1
  rm -f "$work/$1/lock-$2"
}
install_runs() {  # install_runs MACHINE LOCK: bootstrap, then again, on MACHINE
  local machine=$1 lock=$2
  if [ -n "$lock" ]; then
    touch "$work/$machine/lock-$lock"
    started "$machine-lock" release_lock "$machine" "$lock"
  fi
  keep "$machine-first" on_machine "$machine" script/bootstrap
  cp "$work/$machine/calls" "$work/$machine-first.calls"
  if [ -n "$lock" ]; then ended "$machine-lock"; fi
  keep "$machine-again" on_machine "$machine" script/bootstrap
}
install_started() {
  new_machine "install-$1" "$3" "$4"
  started "install-$1" install_runs "install-$1" "$5"
}
refusal_runs() {  # refusal_runs MACHINE: bootstrap; the command of its line, as root; bootstrap
  local machine=$1 command
  keep "$machine-first" on_machine "$machine" script/bootstrap
  cp "$work/$machine/calls" "$work/$machine-first.calls"
  command=$(sed 's/.*; as root, run: //; s/; then .*//' "$work/$machine-first.log")
  ON_MACHINE_ROOT=1 keep "$machine-root" on_machine "$machine" sh -c "$command"
  keep "$machine-again" on_machine "$machine" script/bootstrap
}
refusal_started() {
  new_machine "refusal-$1" user "$3"
  started "refusal-$1" refusal_runs "refusal-$1"
}
cases install_started <<< "$installs"
cases refusal_started <<< "$refusals"

install_checked() {
  local name=install-$1 what=$2 calls=$6
  ended "$name"
  or_log "$work/$name.log" [ "$status" -eq 0 ]
  kept "$name-first"
  check "$what: bootstrap passes" status_0 "$work/$name-first.log"
  check "$what: bootstrap installs what is missing, so" \
    diff <(tr ';' '\n' <<< "$calls") <(uniq "$work/$name-first.calls")
  kept "$name-again"
  check "$what: bootstrap again passes" status_0 "$work/$name-again.log"
  check "$what: bootstrap again finds nothing missing" diff "$work/$name-first.calls" "$work/$name/calls"
}
refusal_checked() {
  local name=refusal-$1 what=$2 line=$4 again=$5 log=$work/refusal-$1-first.log
  ended "$name"
  or_log "$work/$name.log" [ "$status" -eq 0 ]
  kept "$name-first"
  check "$what: bootstrap fails" [ "$status" -ne 0 ]
  check "$what: in one line" or_log "$log" [ "$(wc -l < "$log")" -eq 1 ]
  check "$what: which says what is missing and what root runs" grep -qE "$line" "$log" ||
    indent < "$log"
  check "$what: and changes nothing" [ ! -s "$work/$name-first.calls" ]
  kept "$name-root"
  check "$what: the command, run as root, passes" status_0 "$work/$name-root.log"
  kept "$name-again"
  check "$what: then bootstrap ends with status $again" [ "$status" -eq "$again" ] ||
    indent < "$work/$name-again.log"
}
cases install_checked <<< "$installs"
cases refusal_checked <<< "$refusals"

# listed MODE ITEM YES_OR_NO: ITEM, a command or a file, is on the list of script/bootstrap
# MODE ("tests" for none) for "yes", or is not for "no".
for mode in "" --dist --bench --screenshot; do
  (cd "$source_dir" && script/bootstrap --list ${mode:+"$mode"}) > "$work/list-${mode:-tests}"
done
listed() {
  if [ "$3" = yes ]; then
    check "script/bootstrap's list, $1: wants $2" grep -q "^$2 " "$work/list-$1"
  else
    check "script/bootstrap's list, $1: does not want $2" lacks "^$2 " "$work/list-$1"
  fi
}
cases listed << 'EOF'
# MODE        | COMMAND OR FILE       | ON ITS LIST
tests         | wine                  | yes
tests         | qemu-aarch64          | yes
tests         | mcopy                 | yes
--dist        | mcopy                 | yes
--dist        | aarch64-linux-gnu-g++ | yes
--dist        | i686-w64-mingw32-g++  | yes
--dist        | git                   | no
--dist        | qemu-aarch64          | no
--dist        | tmux                  | no
--dist        | wine                  | no
--dist        | valgrind              | no
--bench       | valgrind              | yes
--bench       | hyperfine             | yes
--bench       | aarch64-linux-gnu-g++ | yes
--bench       | mcopy                 | no
--bench       | qemu-aarch64          | no
--bench       | dosbox                | no
--bench       | wine                  | no
--bench       | xvfb-run              | no
--screenshot  | dosbox                | yes
--screenshot  | xvfb-run              | yes
--screenshot  | aarch64-linux-gnu-g++ | no
--screenshot  | mcopy                 | no
--screenshot  | wine                  | no
--screenshot  | clang-tidy            | no
--screenshot  | valgrind              | no
EOF

summary bootstrap
