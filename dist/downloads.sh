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
#                   examples/dos/ holds, which the DOS and Windows downloads carry
#                   (tests/texts_test.sh checks it against the screen's choices)
#   downloads       every file that script/dist hands out, as SHA256SUMS lists them
# and defines
#   linux_arch ARCH COLUMN   prints that cell of cmake/linux-archs.txt ("*": the column)
#   windows_arch ARCH COLUMN the same of cmake/windows-archs.txt
#   install_build PRESET BUILD PREFIX
#                            configures PRESET's build into the folder BUILD, tests left
#                            out, builds it and installs it stripped under PREFIX, as it
#                            is handed out; CMake's messages on standard output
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

batch_files=$(cd "$downloads_root/examples/dos" && printf '%s\n' *.BAT | sort -n) || {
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
  cmake --preset "$1" -B "$2" -DBUILD_TESTING=OFF &&
    cmake --build "$2" &&
    cmake --install "$2" --prefix "$3" --strip
}
