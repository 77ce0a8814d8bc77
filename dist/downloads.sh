# shellcheck shell=bash
# shellcheck disable=SC2034 # the variables are for the scripts that source this file
# What a release hands out, for the scripts and tests that make, check or measure it;
# sourced from bash. Sets
#   version         the first line of VERSION
#   top             menu-VERSION, the one folder in every archive that has one
#   linux_archs     the static Linux builds: the arch column of cmake/linux-archs.txt
#   windows_archs   the Windows builds
#   release_presets the presets whose builds are handed out
#   downloads       every file that script/dist hands out, as SHA256SUMS lists them
# and defines
#   linux_arch ARCH COLUMN   prints that cell of cmake/linux-archs.txt ("*": the column)
downloads_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)
read -r version < "$downloads_root/VERSION"
top=menu-$version

linux_arch() { cmake -P "$downloads_root/cmake/linux_arch.cmake" "$1" "$2"; }
mapfile -t linux_archs < <(linux_arch '*' arch)
windows_archs=(x86_64 x86)
release_presets=(dos "${linux_archs[@]/#/linux-}" "${windows_archs[@]/#/windows-}")

downloads=(MENU.IMG MENU.ZIP)
for arch in "${linux_archs[@]}"; do
  downloads+=("$top-linux-$arch.tar.gz")
done
for arch in "${windows_archs[@]}"; do
  downloads+=("$top-windows-$arch.zip")
done
downloads+=("$top.tar.gz")
