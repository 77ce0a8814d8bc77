#!/usr/bin/env bash
# The scripts as their users and release makers run them, each in a copy of the tree
# committed anew in a repository of its own, three copies side by side, in a folder whose
# path holds a space, as "~/My Projects" does, and so do the links to them:
# - through a symbolic link to the first: script/bootstrap, script/dist and bench/run
#   --check run, and dist/release.sh, sourced by its path through the link from a folder
#   elsewhere, takes the copy for its clone;
# - in the second, script/dist with a program that it runs failing (a shim on PATH), at
#   the first build and at the last download: it fails, there, and leaves build/dist as
#   it was;
# - in the third, through a symbolic link too, script/test, whose steps are stand-ins
#   there: every other program of the tree, and the workflows through a cmake shim, note
#   that they ran and pass, but the one that a row breaks. With none broken it passes.
#   With the lint, a workflow or script/dist broken it fails, says so in its verdict,
#   exits non-zero, starts none of the steps that need the broken one and runs the
#   others all the same.
# The copies' commands run first, side by side, each with its log and status kept; the
# checks read them after.
# usage: scripts_test.sh
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
needs git

# new_copy FOLDER: the tree, build/ and .git aside, committed anew in FOLDER.
new_copy() {
  mkdir "$1"
  tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$1" -xf -
  git init -q "$1"
  commit_all "$1" "The tree under test"
}
# shim FOLDER PROGRAM: PROGRAM in FOLDER, a program that says so and fails.
shim() {
  mkdir -p "$1"
  printf '#!/bin/sh\necho "%s: broken for the test" >&2\nexit 1\n' "$2" > "$1/$2"
  chmod +x "$1/$2"
}
# downloads_state FOLDER: the downloads in FOLDER/build/dist: names, sizes, times and
# checksums; or that there is no build/dist.
downloads_state() {
  if [ -d "$1/build/dist" ]; then
    (cd "$1/build/dist" && find . -printf '%p %s %T@\n' | sort && sha256sum -- *)
  else
    echo "no build/dist"
  fi
}
real_cmake=$(command -v cmake)

# The first copy, through a symbolic link: the scripts run from the link's folder, where
# pwd is not the physical path that git gives.
copies="$work/My Projects"
mkdir "$copies"
linked=$copies/menu link="$copies/link to menu"
ln -s "$linked" "$link"
through_link() {
  new_copy "$linked"
  keep link-bootstrap in_folder "$link" script/bootstrap
  keep link-bench in_folder "$link" bench/run --check
  keep link-dist in_folder "$link" script/dist
}

# The second copy: script/dist with one program failing, over build/dist as an earlier
# run left it. A row is what fails, and the program that does.
dist_faults=(
  "the DOS build, the first (its g++)|g++"
  "the floppy, the last download (its mcopy)|mcopy"
)
failing_dist=$copies/failing-dist
dist_failing() {
  local row what program
  new_copy "$failing_dist"
  mkdir -p "$failing_dist/build/dist"
  echo "an earlier run's image" > "$failing_dist/build/dist/MENU.IMG"
  (cd "$failing_dist/build/dist" && sha256sum MENU.IMG > SHA256SUMS)
  downloads_state "$failing_dist" > "$work/earlier"
  for row in "${dist_faults[@]}"; do
    IFS='|' read -r what program <<< "$row"
    shim "$work/shims-$program" "$program"
    PATH=$work/shims-$program:$PATH keep "dist-$program" in_folder "$failing_dist" script/dist
    downloads_state "$failing_dist" > "$work/after-$program"
  done
}

# The third copy: script/test, through a symbolic link, with every program of the tree
# but script/test and script/bootstrap a stand-in, and a cmake shim that stands in for
# each workflow and passes the rest to cmake. Each notes in $work/ran what ran; the one
# named in $broken fails, with two failed checks in its log, and more lines after them
# than script/test shows of a log's end.
runner=$copies/runner runner_link="$copies/link to runner"
ln -s "$runner" "$runner_link"
cat > "$work/stand-in" <<SHIM
#!/bin/sh
echo "\$0" >> "$work/ran"
[ "\$0" != "\$broken" ] || {
  printf 'not ok - %s: the first check\\nnot ok - %s: the second check\\n' "\$0" "\$0"
  seq 40
  echo "\$0: broken for the test" >&2
  exit 1
}
SHIM
mkdir "$work/cmake-shim"
cat > "$work/cmake-shim/cmake" <<SHIM
#!/bin/sh
if [ "\$1" = --workflow ] && [ "\$2" = --preset ]; then
  echo "the workflow \$3" >> "$work/ran"
  [ "the workflow \$3" != "\$broken" ] || {
    printf 'not ok - %s: the first check\\nnot ok - %s: the second check\\n' "\$broken" "\$broken"
    seq 40
    echo "the workflow \$3: broken for the test" >&2
    exit 1
  }
  exit 0
fi
exec "$real_cmake" "\$@"
SHIM
chmod +x "$work/stand-in" "$work/cmake-shim/cmake"
# runner_faults: each row is what is broken, the stand-in that fails, its step, the
# steps that must not start and the stand-ins that they would run, and one that must run
# all the same. A test of the downloads that takes a workflow's build runs once that has
# ended, even if it failed; one that takes script/dist's downloads does not run when it
# failed, since they would be the last run's.
runner_faults=(
  "nothing|||||tests/dist/windows_readme_test.sh"
  "the lint|script/lint|lint|||tests/dist/dist_test.sh"
  "the workflow of dos|the workflow dos|dos|||tests/dist/dos_readme_test.sh"
  "script/dist|script/dist|dist|rebuild dist-test dos-readme windows-readme|tests/dist/rebuild_test.sh tests/dist/dist_test.sh tests/dist/dos_readme_test.sh tests/dist/windows_readme_test.sh|tests/scripts/scripts_test.sh"
)
runner_broken() {
  local row broken program
  new_copy "$runner"
  (cd "$runner" && find . -path ./.git -prune -o -type f -perm -u+x -print) |
    while read -r program; do
      case $program in ./script/test | ./script/bootstrap) ;; *) cp "$work/stand-in" "$runner/$program" ;; esac
    done
  for row in "${!runner_faults[@]}"; do
    IFS='|' read -r _ broken _ <<< "${runner_faults[row]}"
    : > "$work/ran"
    broken=$broken PATH=$work/cmake-shim:$PATH keep "test-$row" in_folder "$runner_link" script/test
    cp "$work/ran" "$work/ran-$row"
  done
}

through_link &
parts=([$!]="the scripts through a symbolic link")
dist_failing &
parts[$!]="script/dist failing"
runner_broken &
parts[$!]="script/test with a step broken"
for part in "${!parts[@]}"; do
  wait "$part" || { echo "scripts_test.sh: the part that runs ${parts[part]} stopped"; exit 1; }
done

# shown NAME: NAME's command passed; if not, the end of its log.
shown() { kept "$1" && status_0 "$work/$1.log"; }
linked_runs=(
  "script/bootstrap|link-bootstrap"
  "script/dist|link-dist"
  "bench/run --check|link-bench"
)
for row in "${linked_runs[@]}"; do
  IFS='|' read -r command name <<< "$row"
  check "through a symbolic link, at a path that holds a space: $command runs" shown "$name"
done
verify() { (cd "$linked/build/dist" && sha256sum --quiet -c SHA256SUMS); }
check "through the link: script/dist made the downloads that SHA256SUMS lists" verify
release_through_link() {
  # shellcheck source=../../dist/release.sh
  (cd "$work" && source "$link/dist/release.sh" &&
    [ "$in_git $commit_id" = "true $(git -C "$linked" rev-parse HEAD)" ])
}
check "through the link: release.sh takes the checkout for its clone" release_through_link

for row in "${dist_faults[@]}"; do
  IFS='|' read -r what program <<< "$row"
  kept "dist-$program"
  check "script/dist, $what failing: fails" [ "$status" -ne 0 ]
  check "script/dist, $what failing: failed there" \
    grep -qF "$program: broken for the test" "$work/dist-$program.log"
  check "script/dist, $what failing: build/dist is left as it was" \
    diff "$work/earlier" "$work/after-$program"
done

for row in "${!runner_faults[@]}"; do
  IFS='|' read -r what broken step not_started not_run ran <<< "${runner_faults[row]}"
  kept "test-$row"
  log=$work/test-$row.log ran_log=$work/ran-$row
  # The verdict is the last line.
  tail -n 1 "$log" > "$work/verdict"
  check "script/test, $what broken: it started its steps" or_log "$log" [ -s "$ran_log" ]
  if [ -z "$broken" ]; then
    check "script/test, nothing broken: passes" status_0 "$log"
    check "script/test, nothing broken: its verdict says so" grep -q '^script/test: passed' "$work/verdict"
  else
    check "script/test, $what broken: fails" [ "$status" -ne 0 ]
    check "script/test, $what broken: its verdict says so" grep -q '^script/test: failed' "$work/verdict"
    check "script/test, $what broken: it ran" grep -qxF "$broken" "$ran_log"
    check "script/test, $what broken: its step, $step, failed" grep -q "^$step: failed" "$log"
    check "script/test, $what broken: it names each failed check of $step, beyond its log's end" \
      diff <(grep -F "not ok - $broken:" "$log") \
      <(lines "    not ok - $broken: the first check" "    not ok - $broken: the second check")
  fi
  for step in $not_started; do
    check "script/test, $what broken: $step, which needs it, not started" \
      grep -q "^$step: not started" "$log"
  done
  for program in $not_run; do
    check "script/test, $what broken: $program did not run" lacks -xF "$program" "$ran_log"
  done
  check "script/test, $what broken: $ran ran all the same" grep -qxF "$ran" "$ran_log"
done

summary scripts
