# The names of a release, for the scripts and tests that make, check or measure its
# files; sourced from bash. Sets
#   version       the first line of VERSION
#   top           menu-VERSION, the one folder in every archive that has one
#   linux_archs   the static Linux builds, the first column of cmake/linux-archs.txt
#   downloads     every file that script/dist hands out, as SHA256SUMS lists them
# and defines linux_arch ARCH COLUMN, which prints that cell of cmake/linux-archs.txt.
release_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
read -r version < "$release_root/VERSION"
top=menu-$version

linux_arch() {  # linux_arch ARCH COLUMN: COLUMN is arch, dpkg, g++, musl, qemu, cpus or elf
  awk -v arch="$1" -v column="$2" '
    /^# arch / { for (i = 2; i <= NF; i++) number[$i] = i - 1 }
    !/^#/ && $1 == arch { print $number[column] }' "$release_root/cmake/linux-archs.txt"
}
mapfile -t linux_archs < <(awk '!/^#/ && NF { print $1 }' "$release_root/cmake/linux-archs.txt")

downloads=(MENU.IMG MENU.ZIP)
for arch in "${linux_archs[@]}"; do
  downloads+=("$top-linux-$arch.tar.gz")
done
downloads+=("$top-windows-x86_64.zip" "$top.tar.gz")
