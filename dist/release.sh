# shellcheck shell=bash
# shellcheck disable=SC2034 # the variables are for the scripts that source this file
# The names of a release, for the scripts and tests that make, check or measure its
# files; sourced from bash. Sets
#   version         the first line of VERSION
#   top             menu-VERSION, the one folder in every archive that has one
#   linux_archs     the static Linux builds, the first column of cmake/linux-archs.txt
#   windows_archs   the Windows builds: x86_64 (preset windows) and x86 (windows-x86)
#   release_presets the presets whose builds are handed out
#   downloads       every file that script/dist hands out, as SHA256SUMS lists them
#   in_git          true when the tree is a git work tree's top, false in an unpacked
#                   source release
#   commit_time     the release's commit: its time, in seconds since 1970,
#   commit_id       and its id. A clone asks git; a source release carries both in
#                   dist/commit, which git archive fills in (export-subst)
# and defines
#   linux_arch ARCH COLUMN   prints that cell of cmake/linux-archs.txt
#   windows_preset ARCH      prints the preset that builds the Windows ARCH
#   release_files            prints the release's files, one path a line, sorted: the
#                            commit's, or in a source release the tree's, build/ aside
release_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
read -r version < "$release_root/VERSION"
top=menu-$version

linux_arch() {  # linux_arch ARCH COLUMN: COLUMN is arch, dpkg, g++, musl, qemu, cpus or elf
  awk -v arch="$1" -v column="$2" '
    /^# arch / { for (i = 2; i <= NF; i++) number[$i] = i - 1 }
    !/^#/ && $1 == arch { print $number[column] }' "$release_root/cmake/linux-archs.txt"
}
mapfile -t linux_archs < <(awk '!/^#/ && NF { print $1 }' "$release_root/cmake/linux-archs.txt")

windows_archs=(x86_64 x86)
windows_preset() { if [ "$1" = x86_64 ]; then echo windows; else echo "windows-$1"; fi; }
release_presets=(dos "${linux_archs[@]/#/linux-}")
for arch in "${windows_archs[@]}"; do
  release_presets+=("$(windows_preset "$arch")")
done

downloads=(MENU.IMG MENU.ZIP)
for arch in "${linux_archs[@]}"; do
  downloads+=("$top-linux-$arch.tar.gz")
done
for arch in "${windows_archs[@]}"; do
  downloads+=("$top-windows-$arch.zip")
done
downloads+=("$top.tar.gz")

if command -v git > /dev/null 2>&1 &&
  [ "$(git -C "$release_root" rev-parse --show-toplevel 2> /dev/null)" = "$release_root" ]; then
  in_git=true
  commit_time=$(git -C "$release_root" log -1 --format=%ct)
  commit_id=$(git -C "$release_root" rev-parse HEAD)
  release_files() { git -C "$release_root" ls-tree -r --name-only HEAD | LC_ALL=C sort; }
else
  in_git=false
  read -r commit_time commit_id < "$release_root/dist/commit"
  if ! [[ $commit_time =~ ^[0-9]+$ && $commit_id =~ ^[0-9a-f]{40}$ ]]; then
    echo "release.sh: $release_root is neither a git work tree nor a source release" \
      "(dist/commit holds no commit)" >&2
    return 1
  fi
  release_files() {
    (cd "$release_root" && find . -path ./build -prune -o -type f -print | sed 's|^\./||' |
      LC_ALL=C sort)
  }
fi
