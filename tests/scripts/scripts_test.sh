#!/usr/bin/env bash
# The scripts as their users and release makers run them, each in a copy of the tree
# committed anew in a repository of its own, three copies side by side, in a folder whose
# path holds src/ and build/, as "~/src/menu" does, a space, as "~/My Projects" does, and
# letters that are not ASCII, and so do the links to them:
# - through a symbolic link to the first: script/bootstrap, script/dist, bench/run
#   --check and script/lint run, script/dist with only what script/bootstrap --dist
#   installs on PATH, and dist/release.sh, sourced by its path through the link from a
#   folder elsewhere, takes the copy for its clone;
# - in the second, script/dist with a program that it runs failing (a shim on PATH), at
#   the first build and at the last download: it fails, there, and leaves build/dist as
#   it was;
# - in the third, through a symbolic link too, script/test, whose steps are stand-ins
#   there: every other program of the tree, and the workflows through a cmake shim, note
#   that they ran and pass, but the one that a row breaks. With none broken it passes.
#   With the texts' test, a workflow or script/dist broken it fails, says so in its verdict,
#   exits non-zero, starts none of the steps that need the broken one and runs the
#   others all the same.
# The copies' commands run first, side by side, each with its log and status kept; the
# checks read them after.
# usage: scripts_test.sh
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
needs git apt-cache dpkg-query

# downloads_state FOLDER: the downloads in FOLDER/build/dist: names, sizes, times and
# checksums; or that there is no build/dist.
downloads_state() {
  if [ -d "$1/build/dist" ]; then
    (cd "$1/build/dist" && find . -printf '%p %s %T@\n' | sort && sha256sum -- *)
  else
    echo "no build/dist"
  fi
}

# A machine that script/bootstrap --dist alone made ready, as far as this one can show
# it: PATH without the programs of the packages that the tests' run of bootstrap wants,
# but those that --dist's pull in, or that every Debian system has. script/dist runs git
# in a clone only, which git made.
listed() { "$source_dir/script/bootstrap" --list "$@" | awk '{ sub(/:.*/, "", $2); print $2 }' | sort -u; }
dist_machine() {
  local wants hidden programs
  mapfile -t wants < <(listed --dist)
  apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances "${wants[@]}" | sed -n 's/^\([^ <][^:]*\).*/\1/p' |
    sort -u > "$work/dist-pulls-in"
  # Each architecture's package of each name, but those that every system has.
  # shellcheck disable=SC2016 # dpkg-query's fields
  mapfile -t hidden < <(listed | comm -23 - "$work/dist-pulls-in" |
    xargs dpkg-query -W -f='${binary:Package} ${Package} ${Essential} ${Priority}\n' |
    awk '$2 != "git" && $3 != "yes" && $4 != "required" { print $1 }')
  programs=$(dpkg -L "${hidden[@]}" | sed -n 's|^\(/usr\)\{0,1\}/s\{0,1\}bin/||p')
  mapfile -t programs <<< "$programs"
  programs_but "$work/dist-machine" "${programs[@]}"
}

# The first copy, through a symbolic link: the scripts run from the link's folder, where
# pwd is not the physical path that git gives. script/dist runs there on the machine
# that script/bootstrap --dist made ready.
# A path as checkouts have them, ~/src/menu say, and one that holds a space and letters
# that are not ASCII, which a pattern or a word split of a script's could catch.
copies="$work/src/build/My Projects, ünï test"
mkdir -p "$copies"
linked=$copies/menu link="$copies/link to menu"
ln -s "$linked" "$link"
linked_runs=$(cat <<'EOF'
# NAME           | COMMAND           | PATH
link-bootstrap   | script/bootstrap  |
link-dist        | script/dist       | that of the machine that script/bootstrap --dist made ready
link-bench       | bench/run --check |
link-lint        | script/lint       |
EOF
)
# Side by side, each with its log and status kept.
run_linked() {
  local command
  read -ra command <<< "$2"
  if [ -n "$3" ]; then
    keep "$1" on_dist_machine in_folder "$link" "${command[@]}" &
  else
    keep "$1" in_folder "$link" "${command[@]}" &
  fi
}
# on_dist_machine COMMAND...: COMMAND with the PATH of that machine, made first.
on_dist_machine() { dist_machine && PATH=$work/dist-machine "$@"; }
through_link() {
  committed_copy "$linked"
  cases run_linked <<< "$linked_runs"
  wait
}

# The second copy: script/dist with one program failing, a shim on PATH that says so,
# over build/dist as an earlier run left it.
dist_faults=$(cat <<'EOF'
# THE PROGRAM THAT FAILS | WHAT FAILS
g++                      | the DOS build, the first
mcopy                    | the floppy, the last download
EOF
)
failing_dist=$copies/failing-dist
fail_dist() {
  local shims=$work/shims-$1
  mkdir "$shims"
  printf '#!/bin/sh\necho "%s: broken for the test" >&2\nexit 1\n' "$1" > "$shims/$1"
  chmod +x "$shims/$1"
  PATH=$shims:$PATH keep "dist-$1" in_folder "$failing_dist" script/dist
  downloads_state "$failing_dist" > "$work/after-$1"
}
dist_failing() {
  committed_copy "$failing_dist"
  mkdir -p "$failing_dist/build/dist"
  echo "an earlier run's image" > "$failing_dist/build/dist/MENU.IMG"
  (cd "$failing_dist/build/dist" && sha256sum MENU.IMG > SHA256SUMS)
  downloads_state "$failing_dist" > "$work/earlier"
  cases fail_dist <<< "$dist_faults"
}

# The third copy: script/test, through a symbolic link, with every program of the tree
# but script/test and script/bootstrap a stand-in, and a cmake shim, the same stand-in,
# for each workflow, which passes the rest to cmake. Each notes in $work/ran what ran;
# the one named in $broken fails, with two failed checks in its log, and more lines after
# them than script/test shows of a log's end.
runner=$copies/runner runner_link="$copies/link to runner"
ln -s "$runner" "$runner_link"
mkdir "$work/cmake-shim"
cat > "$work/cmake-shim/cmake" <<SHIM
#!/bin/sh
name=\$0
case \$0 in
  */cmake-shim/cmake)
    [ "\$1 \$2" = "--workflow --preset" ] || exec "$(command -v cmake)" "\$@"
    name="the workflow \$3"
    ;;
esac
echo "\$name" >> "$work/ran"
[ "\$name" != "\$broken" ] || {
  printf 'not ok - %s: the first check\\nnot ok - %s: the second check\\n' "\$name" "\$name"
  seq 40
  echo "\$name: broken for the test" >&2
  exit 1
}
SHIM
chmod +x "$work/cmake-shim/cmake"
# A row is what is broken, its stand-in, its step, the steps that must not start and
# the stand-ins that they would run, and one that must run all the same. A test of the
# downloads that takes a workflow's build runs once that has ended, even if it failed;
# one that takes script/dist's downloads does not run when it failed, since they would
# be the last run's.
runner_faults=$(cat <<'EOF'
# BROKEN            | ITS STAND-IN     | STEP | NOT STARTED                                 | NOT RUN                                                                                                            | RUN ALL THE SAME
nothing             |                  |      |                                             |                                                                                                                    | tests/dist/windows_readme_test.sh
the texts' test     | tests/texts/texts_test.sh | texts |                                             |                                                                                                                    | tests/dist/dist_test.sh
the workflow of dos | the workflow dos | dos  |                                             |                                                                                                                    | tests/dist/dos_readme_test.sh
script/dist         | script/dist      | dist | rebuild dist-test dos-readme windows-readme readme-release | tests/dist/rebuild_test.sh tests/dist/dist_test.sh tests/dist/dos_readme_test.sh tests/dist/windows_readme_test.sh | tests/scripts/scripts_test.sh
EOF
)
break_runner() {
  : > "$work/ran"
  broken=$2 PATH=$work/cmake-shim:$PATH keep "test-${3:-none}" in_folder "$runner_link" script/test
  cp "$work/ran" "$work/ran-${3:-none}"
}
runner_broken() {
  local program
  committed_copy "$runner"
  (cd "$runner" && find . -path ./.git -prune -o -type f -perm -u+x -print) |
    while read -r program; do
      case $program in
        ./script/test | ./script/bootstrap) ;;
        *) cp "$work/cmake-shim/cmake" "$runner/$program" ;;
      esac
    done
  cases break_runner <<< "$runner_faults"
}

started part-link through_link
started part-dist dist_failing
started part-runner runner_broken
for part in link dist runner; do
  ended "part-$part"
  [ "$status" -eq 0 ] ||
    { echo "scripts_test.sh: the part $part stopped:"; indent < "$work/part-$part.log"; exit 1; }
done

ran_through_link() {
  kept "$1"
  check "through a symbolic link, at a path that holds src/, build/, a space and letters that are not ASCII${3:+, with the PATH $3}: $2 runs" \
    status_0 "$work/$1.log"
}
cases ran_through_link <<< "$linked_runs"
verify() { (cd "$linked/build/dist" && sha256sum --quiet -c SHA256SUMS); }
check "through the link: script/dist made the downloads that SHA256SUMS lists" verify
release_through_link() {
  # shellcheck source=../../dist/release.sh
  (cd "$work" && source "$link/dist/release.sh" &&
    [ "$in_git $commit_id" = "true $(git -C "$linked" rev-parse HEAD)" ])
}
check "through the link: release.sh takes the checkout for its clone" release_through_link

dist_failed() {
  kept "dist-$1"
  check "script/dist, $2 (its $1) failing: fails" [ "$status" -ne 0 ]
  check "script/dist, $2 (its $1) failing: failed there" grep -qF "$1: broken for the test" "$work/dist-$1.log"
  check "script/dist, $2 (its $1) failing: build/dist is left as it was" diff "$work/earlier" "$work/after-$1"
}
cases dist_failed <<< "$dist_faults"

# said_of STEP LOG: what script/test said of STEP as it ended, the lines under its own.
said_of() { awk -v step="$1" 'index($0, step ": ") == 1 { here = 1; next } /^[^ ]/ { here = 0 } here' "$2"; }
runner_failed() {
  local what=$1 broken=$2 step=$3 log=$work/test-${3:-none}.log ran=$work/ran-${3:-none} name
  kept "test-${step:-none}"
  # The verdict is the last line.
  tail -n 1 "$log" > "$work/verdict"
  check "script/test, $what broken: it started its steps" or_log "$log" [ -s "$ran" ]
  if [ -z "$broken" ]; then
    check "script/test, nothing broken: passes" status_0 "$log"
    check "script/test, nothing broken: its verdict says so" grep -q '^script/test: passed' "$work/verdict"
  else
    check "script/test, $what broken: fails" [ "$status" -ne 0 ]
    check "script/test, $what broken: its verdict says so" grep -q '^script/test: failed' "$work/verdict"
    check "script/test, $what broken: it ran" grep -qxF "$broken" "$ran"
    check "script/test, $what broken: its step, $step, failed" grep -q "^$step: failed" "$log"
    check "script/test, $what broken: it names each failed check of $step, beyond its log's end" \
      diff <(said_of "$step" "$log" | grep -F "not ok - $broken:") \
      <(lines "    not ok - $broken: the first check" "    not ok - $broken: the second check")
  fi
  for name in $4; do
    check "script/test, $what broken: $name, which needs it, not started" grep -q "^$name: not started" "$log"
  done
  for name in $5; do
    check "script/test, $what broken: $name did not run" lacks -xF "$name" "$ran"
  done
  check "script/test, $what broken: $6 ran all the same" grep -qxF "$6" "$ran"
}
cases runner_failed <<< "$runner_faults"

summary scripts
