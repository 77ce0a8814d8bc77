# shellcheck shell=bash
# shellcheck disable=SC2034 # the variables are for the scripts that source this file
# What a release hands out, for the scripts and tests that make, check or measure it;
# sourced from bash. Needs cmake, which reads the architecture tables. Sets
#   version         the first line of VERSION
#   top             menu-VERSION, the one folder of the source release
#   linux_archs     the static Linux builds: the arch column of cmake/linux-archs.txt
#   windows_archs   the Windows builds: the arch column of cmake/windows-archs.txt
#   release_presets the presets whose builds are handed out
#   batch_files     the batch files of the choices, N.BAT for choice N, by number: what
#                   examples/dos/ holds, which the DOS and Windows downloads of the
#                   default screen carry (tests/texts/texts_test.sh checks it against the
#                   screen's choices)
#   downloads       every file that script/dist hands out, as SHA256SUMS lists them
# and defines
#   linux_arch ARCH COLUMN   prints that cell of cmake/linux-archs.txt ("*": the column)
#   windows_arch ARCH COLUMN the same of cmake/windows-archs.txt
#   install_build PRESET BUILD PREFIX [CMAKE_OPTION...]
#                            configures PRESET's build into the folder BUILD, tests left
#                            out, builds it and installs it stripped under PREFIX, as it
#                            is handed out; CMake's messages on standard output
#   batch_files_in FOLDER    prints the names of FOLDER's batch files, N.BAT, by number;
#                            fails if it holds none
#   choice_scripts_in FOLDER the same of its scripts of the choices for a POSIX shell, N
#   not_dos_text FILE        fails, printing one line that names FILE's line and what to
#                            do, unless FILE is a batch file that DOS reads the same in
#                            any code page: ASCII, with TAB as its only control, each line
#                            ended by LF or CR LF, the last one too
#   screen_refusal FILE      fails, printing the configure step's line, if it refuses to
#                            build the screen in FILE; else writes its warnings, if any,
#                            on standard error, "script/dist: warning: LINE"
# Fails (returns 1) if a table cannot be read.
downloads_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
read -r version < "$downloads_root/VERSION"
top=menu-$version

linux_arch() { cmake -P "$downloads_root/cmake/arch_table.cmake" linux "$1" "$2"; }
windows_arch() { cmake -P "$downloads_root/cmake/arch_table.cmake" windows "$1" "$2"; }
# Read whole first, so that a table that cannot be read stops the script that sources
# this file rather than leaving it with no builds of that kind.
linux_archs=$(linux_arch '*' arch) || {
  echo "downloads.sh: cannot read cmake/linux-archs.txt" >&2
  return 1
}
mapfile -t linux_archs <<< "$linux_archs"
windows_archs=$(windows_arch '*' arch) || {
  echo "downloads.sh: cannot read cmake/windows-archs.txt" >&2
  return 1
}
mapfile -t windows_archs <<< "$windows_archs"
release_presets=(dos "${linux_archs[@]/#/linux-}" "${windows_archs[@]/#/windows-}")

# numbered_in FOLDER SUFFIX: FOLDER's files named N and then SUFFIX, by number.
numbered_in() {
  local names
  names=$(cd "$1" && find . -maxdepth 1 -type f | sed 's|^\./||' |
    grep -E "^[0-9]+$2\$" | sort -n) && [ -n "$names" ] && echo "$names"
}
batch_files_in() { numbered_in "$1" '\.BAT'; }
choice_scripts_in() { numbered_in "$1" ''; }
not_dos_text() {
  perl -ne 'sub refuse { print "$ARGV:$.: $_[0]\n"; $bad = 1; last }
    refuse(sprintf "the byte 0x%02X is not ASCII: write the batch file in ASCII, which" .
      " every code page shows alike", ord $1) if /([\x80-\xff])/;
    refuse("a CR that ends no line: end each line with CR LF or LF") if /\r(?!\n\z)/;
    refuse(sprintf "the control character 0x%02X: a batch file holds no control but TAB",
      ord $1) if /([\x00-\x08\x0b\x0c\x0e-\x1f\x7f])/;
    refuse("the last line has no line end: end it with CR LF or LF") unless /\n\z/;
    END { exit $bad }' -- "$1"
}
screen_refusal() {
  local check refusal status=0
  check=$(mktemp -d)
  # shellcheck disable=SC2016 # cmake expands them
  printf '%s\n' "include(\"$downloads_root/cmake/menu_screen.cmake\")" \
    'menu_screen("${FILE}" "${CMAKE_CURRENT_LIST_DIR}/screen.hpp")' \
    'if(menu_screen_error)' '  message(FATAL_ERROR " ${menu_screen_error}")' 'endif()' \
    'foreach(warning IN LISTS menu_screen_warnings)' '  message(WARNING " ${warning}")' 'endforeach()' \
    > "$check/check.cmake"
  refusal=$(cmake -DFILE="$1" -P "$check/check.cmake" 2>&1) || status=$?
  rm -rf "$check"
  if [ "$status" -eq 0 ]; then
    # The configure step's warnings, once, on standard error.
    grep -F " $1:" <<< "$refusal" | sed 's|^ *|script/dist: warning: |' >&2 || true
    return 0
  fi
  grep -m 1 -F " $1:" <<< "$refusal" | sed 's/^ *//' || echo "$1: the configure step refuses it"
  return 1
}
batch_files=$(batch_files_in "$downloads_root/examples/dos") || {
  echo "downloads.sh: no batch files in examples/dos" >&2
  return 1
}
mapfile -t batch_files <<< "$batch_files"

downloads=(MENU.IMG MENU.ZIP)
for arch in "${linux_archs[@]}"; do
  downloads+=("$top-linux-$arch.tar.gz")
done
for arch in "${windows_archs[@]}"; do
  downloads+=("$top-windows-$arch.zip")
done
downloads+=("$top.tar.gz")

install_build() {
  cmake --preset "$1" -B "$2" -DBUILD_TESTING=OFF "${@:4}" &&
    cmake --build "$2" &&
    cmake --install "$2" --prefix "$3" --strip
}
