#!/usr/bin/env bash
# The scripts, in a copy of the tree committed anew in a repository of its own, with
# programs on PATH that stand in for the real ones and fail (shims):
# - reached through a symbolic link, script/bootstrap, script/dist and bench/run --check
#   run;
# - script/dist fails when a step fails, from the first build to the last download, and
#   leaves build/dist as the last good run made it;
# - script/test fails when a step fails (the lint, a workflow preset, a preset that does
#   not make warnings errors, script/dist), and runs nothing after it. Its workflows
#   only configure here, through a cmake shim, so that the suite does not run again;
# - script/lint prints nothing when it passes, and fails, naming the file, for a fault
#   of each tool in each kind of file it covers;
# - script/bootstrap on a machine without cmake installs cmake before it reads the table
#   of Linux builds, then what that table needs.
# usage: scripts_test.sh
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
# script/test runs this script last; a copy's script/test that got this far would run it
# again, and again.
if [ -n "${MENU_SCRIPTS_TEST_COPY:-}" ]; then
  echo "scripts_test.sh: run by a script/test in a copy that it made; stopping" >&2
  exit 1
fi
export MENU_SCRIPTS_TEST_COPY=1

# shim FOLDER PROGRAM...: each PROGRAM in FOLDER, a program that says so and fails.
shim() {
  local folder=$1 program
  shift
  mkdir -p "$folder"
  for program in "$@"; do
    printf '#!/bin/sh\necho "%s: broken for the test" >&2\nexit 1\n' "$program" > "$folder/$program"
    chmod +x "$folder/$program"
  done
}

copy=$work/tree
mkdir "$copy"
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
git init -q "$copy"
commit_all "$copy" "The tree under test"

# Through a symbolic link: the scripts run from the link's folder, where pwd is not
# the physical path that git gives.
ln -s "$copy" "$work/link"
for command in script/bootstrap script/dist script/lint "bench/run --check"; do
  read -ra words <<< "$command"
  run in_folder "$work/link" "${words[@]}" > "$work/link.log"
  check "through a symbolic link to the checkout: $command runs" shows "$work/link.log"
done
verify() { (cd "$copy/build/dist" && sha256sum --quiet -c SHA256SUMS); }
check "through a symbolic link: script/dist made the downloads that SHA256SUMS lists" verify
# release.sh sourced by its path through the link, from a folder elsewhere.
release_through_link() {
  # shellcheck source=../../dist/release.sh
  (cd "$work" && source "$work/link/dist/release.sh" &&
    [ "$in_git $commit_id" = "true $(git -C "$copy" rev-parse HEAD)" ])
}
check "through a symbolic link: release.sh takes the checkout for its clone" release_through_link

# The downloads as the good run left them: names, sizes, times and checksums.
downloads_state() {
  (cd "$copy/build/dist" && find . -printf '%p %s %T@\n' | sort && sha256sum -- *)
}
downloads_state > "$work/good"

# script/dist with one step that fails: a row is what fails, and the program that does.
dist_faults=(
  "the DOS build, the first (its g++)|g++"
  "the x86 Windows build, the last (its g++)|i686-w64-mingw32-g++"
  "the zips|zip"
  "the floppy, the last download|mcopy"
)
for row in "${dist_faults[@]}"; do
  IFS='|' read -r what program <<< "$row"
  rm -rf "$work/shims"
  shim "$work/shims" "$program"
  PATH=$work/shims:$PATH run in_folder "$copy" script/dist > "$work/dist.log"
  check "script/dist, $what failing: fails" [ "$status" -ne 0 ]
  check "script/dist, $what failing: failed there" grep -qF "$program: broken for the test" "$work/dist.log"
  check "script/dist, $what failing: build/dist keeps the last good downloads" \
    diff "$work/good" <(downloads_state)
done
# A preset that cannot be configured, committed.
sed -i 's/"MENU_ARCH": "arm"}/"MENU_ARCH": "sparc"}/' "$copy/CMakePresets.json"
commit_all "$copy" "A preset for a machine that the table lacks"
run in_folder "$copy" script/dist > "$work/dist.log"
check "script/dist, a broken preset committed: fails" [ "$status" -ne 0 ]
check "script/dist, a broken preset committed: failed there" \
  grep -qF "linux-archs.txt has the architectures" "$work/dist.log"
check "script/dist, a broken preset committed: build/dist keeps the last good downloads" \
  diff "$work/good" <(downloads_state)
git -C "$copy" reset -q --hard HEAD~1

# script/test with one step that fails. A cmake shim passes everything to cmake but a
# workflow, which it only configures, and then fails for the preset in fail_preset.
real_cmake=$(command -v cmake)
mkdir "$work/cmake-shim"
cat > "$work/cmake-shim/cmake" <<SHIM
#!/bin/sh
if [ "\$1" = --workflow ] && [ "\$2" = --preset ]; then
  "$real_cmake" --preset "\$3" > /dev/null || exit
  if [ "\$3" = "\${fail_preset:-}" ]; then
    echo "cmake: the workflow \$3 broken for the test" >&2
    exit 1
  fi
  exit 0
fi
exec "$real_cmake" "\$@"
SHIM
chmod +x "$work/cmake-shim/cmake"
test_in_copy() { PATH=$work/shims:$work/cmake-shim:$PATH run in_folder "$copy" script/test; }

# test_faults: each row is what fails, the preset whose workflow fails, the programs
# that fail, the message that shows where, and the step that must not have started.
test_faults=(
  "the lint||clang-format|clang-format: broken for the test|== host"
  "the workflow of host-clang|host-clang||cmake: the workflow host-clang broken for the test|== host-dos-form"
  "script/dist||zip|zip: broken for the test|== scripts"
)
for row in "${test_faults[@]}"; do
  IFS='|' read -r what preset programs message next <<< "$row"
  rm -rf "$work/shims"
  read -ra programs <<< "$programs"
  shim "$work/shims" "${programs[@]}"
  fail_preset=$preset test_in_copy > "$work/test.log"
  check "script/test, $what failing: fails" [ "$status" -ne 0 ]
  check "script/test, $what failing: failed there" grep -qF "$message" "$work/test.log"
  check "script/test, $what failing: stopped before $next" lacks -xF "$next" "$work/test.log"
done
check "script/test, script/dist failing: build/dist keeps the last good downloads" \
  diff "$work/good" <(downloads_state)
# A preset that does not make warnings errors, in the working tree.
rm -rf "$work/shims"
sed -i 's/"MENU_DOS_FORM": "ON"/&, "CMAKE_COMPILE_WARNING_AS_ERROR": "OFF"/' "$copy/CMakePresets.json"
check "the copy's host-dos-form preset turns warnings as errors off" \
  grep -qF '"MENU_DOS_FORM": "ON", "CMAKE_COMPILE_WARNING_AS_ERROR": "OFF"' "$copy/CMakePresets.json"
test_in_copy > "$work/test.log"
check "script/test, host-dos-form not making warnings errors: fails" [ "$status" -ne 0 ]
check "script/test, host-dos-form not making warnings errors: says so" \
  grep -qF "the preset host-dos-form does not make warnings errors" "$work/test.log"
check "script/test, host-dos-form not making warnings errors: stopped before sanitize" \
  lacks -xF "== sanitize" "$work/test.log"
git -C "$copy" checkout -q -- CMakePresets.json

# script/lint: passing, it prints nothing.
run in_folder "$copy" script/lint > "$work/lint.log"
check "script/lint passes on the tree" shows "$work/lint.log"
check "script/lint, passing, prints nothing" [ ! -s "$work/lint.log" ]
# lint_faults: each row is the tool, the kind of file, the file and what the tool names.
# clang-format: trailing blanks on a new last line. clang-tidy: a macro for a constant,
# which no compiler warns of. shellcheck: an unquoted $1.
lint_faults=(
  "clang-format|a POSIX source|src/output_posix.cpp|clang-format-violations"
  "clang-format|a Windows source|src/output_windows.cpp|clang-format-violations"
  "clang-format|a DOS source|src/dos/menu_com.cpp|clang-format-violations"
  "clang-format|a header|src/menu_screen.hpp|clang-format-violations"
  "clang-format|a test tool|tests/dos/screen_dump.cpp|clang-format-violations"
  "clang-tidy|a POSIX source|src/output_posix.cpp|cppcoreguidelines-macro-usage"
  "clang-tidy|the DOS form of a POSIX source|src/output_posix.cpp|cppcoreguidelines-macro-usage"
  "clang-tidy|a Windows source|src/entry_windows.cpp|cppcoreguidelines-macro-usage"
  "clang-tidy|a DOS source|src/dos/menu_com.cpp|cppcoreguidelines-macro-usage"
  "clang-tidy|a DOS test tool|tests/dos/launch.cpp|cppcoreguidelines-macro-usage"
  "clang-tidy|a Windows test tool|tests/windows/console_state.cpp|cppcoreguidelines-macro-usage"
  "clang-tidy|a header|src/output.hpp|cppcoreguidelines-macro-usage"
  "clang-tidy|the header that the DOS build puts first|src/dos/i8086_only.hpp|cppcoreguidelines-macro-usage"
  "shellcheck|a shell script named .sh|tests/lib.sh|SC2086"
  "shellcheck|a shell script with no .sh|script/dist|SC2086"
  "shellcheck|a hidden shell script|.ci/run|SC2086"
)
for row in "${lint_faults[@]}"; do
  IFS='|' read -r tool kind file finding <<< "$row"
  case $tool:$kind in
    clang-format:*) printf '// lint probe   \n' >> "$copy/$file" ;;
    # Only the host-dos-form build compiles this branch.
    "clang-tidy:the DOS form"*)
      sed -i 's/^#if MENU_DOS_FORM$/&\n#define MENU_LINT_PROBE 1/' "$copy/$file" ;;
    clang-tidy:*) printf '#define MENU_LINT_PROBE 1\n' >> "$copy/$file" ;;
    shellcheck:*)
      # shellcheck disable=SC2016 # the fault is the unquoted $1 itself
      printf 'echo $1\n' >> "$copy/$file"
      ;;
  esac
  check "$tool, $kind: the fault is in $file" fails git -C "$copy" diff --quiet -- "$file"
  run in_folder "$copy" script/lint > "$work/lint.log"
  check "$tool, $kind: script/lint fails" [ "$status" -ne 0 ]
  check "$tool, $kind: script/lint names $file and $finding" \
    grep -qE "(^|/)$file:[0-9]+:.*$finding" "$work/lint.log"
  git -C "$copy" checkout -q -- "$file"
done

# script/bootstrap where PATH has no cmake, and no aarch64 g++, which the table of Linux
# builds asks for: apt-get, a shim, installs each by linking it onto PATH.
bare=$work/bare
mkdir "$bare"
cat > "$bare/apt-get" <<SHIM
#!/bin/sh
echo "\$*" >> "$work/apt.log"
for package in "\$@"; do
  case \$package in
    cmake) ln -s "$real_cmake" "$bare/cmake" ;;
    g++-aarch64-linux-gnu) ln -s "$(command -v aarch64-linux-gnu-g++)" "$bare/aarch64-linux-gnu-g++" ;;
  esac
done
SHIM
printf '#!/bin/sh\nexec "$@"\n' > "$bare/sudo"
chmod +x "$bare/apt-get" "$bare/sudo"
IFS=: read -ra path_folders <<< "$PATH"
for folder in "${path_folders[@]}"; do
  for program in "$folder"/*; do
    name=${program##*/}
    case $name in cmake | aarch64-linux-gnu-g++) continue ;; esac
    [ -e "$bare/$name" ] || [ ! -x "$program" ] || ln -s "$program" "$bare/$name"
  done
done
check "the bare PATH has no cmake" fails env PATH="$bare" sh -c 'command -v cmake'
PATH=$bare run in_folder "$copy" script/bootstrap > "$work/bootstrap.log"
check "script/bootstrap without cmake: runs" shows "$work/bootstrap.log"
check "script/bootstrap without cmake: installs cmake first, then what the table needs" \
  diff <(grep '^install ' "$work/apt.log") \
  <(lines "install -y -q --no-install-recommends cmake" \
    "install -y -q --no-install-recommends g++-aarch64-linux-gnu")

summary scripts
