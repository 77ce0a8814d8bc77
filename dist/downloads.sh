# shellcheck shell=bash
# shellcheck disable=SC2034 # the variables are for the scripts that source this file
# What a release hands out, for the scripts and tests that make, check or measure it;
# sourced from bash. Needs cmake, which reads the architecture table. Sets
#   version         the first line of VERSION
#   top             menu-VERSION, the one folder in every archive that has one
#   linux_archs     the static Linux builds: the arch column of cmake/linux-archs.txt
#   windows_archs   the Windows builds
#   release_presets the presets whose builds are handed out
#   batch_files     the batch files of the six choices, 1.BAT to 6.BAT, in
#                   examples/dos/, which the DOS and Windows downloads carry
#   downloads       every file that script/dist hands out, as SHA256SUMS lists them
# and defines
#   linux_arch ARCH COLUMN   prints that cell of cmake/linux-archs.txt ("*": the column)
#   install_build PRESET BUILD PREFIX
#                            configures PRESET's build into the folder BUILD, tests left
#                            out, builds it and installs it stripped under PREFIX, as it
#                            is handed out; CMake's messages on standard output
# Fails (returns 1) if the table cannot be read.
downloads_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
read -r version < "$downloads_root/VERSION"
top=menu-$version

linux_arch() { cmake -P "$downloads_root/cmake/linux_arch.cmake" "$1" "$2"; }
# Read whole first, so that a table that cannot be read stops the script that sources
# this file rather than leaving it with no Linux builds.
linux_archs=$(linux_arch '*' arch) || {
  echo "downloads.sh: cannot read cmake/linux-archs.txt" >&2
  return 1
}
mapfile -t linux_archs <<< "$linux_archs"
windows_archs=(x86_64 x86)
release_presets=(dos "${linux_archs[@]/#/linux-}" "${windows_archs[@]/#/windows-}")

batch_files=(1.BAT 2.BAT 3.BAT 4.BAT 5.BAT 6.BAT)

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
