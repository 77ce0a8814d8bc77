#!/usr/bin/env bash
# A static Linux build's program as a kernel maps it at exec: under each page size of the
# kernels of its CPU (the pages column of cmake/linux-archs.txt: 4, 16 and 64 KiB for
# aarch64), every LOAD segment of its program headers starts at a file offset that
# matches its address modulo the page size, so that the kernel can map it, and on a page
# after the last page of the segment before it, so that no page is mapped twice with two
# permissions. qemu-user cannot show this: it maps with this machine's pages.
# usage: page_sizes_test.sh ARCH MENU
set -euo pipefail
source "$(dirname "$0")/../lib.sh"
source "$source_dir/dist/downloads.sh"
arch=$1 menu=$2
needs readelf
IFS=, read -ra pages <<< "$(linux_arch "$arch" pages)"

# OFFSET VIRTADDR MEMSIZ of each LOAD segment, in hexadecimal.
readelf -lW "$menu" | awk '$1 == "LOAD" { print $2, $3, $6 }' > "$work/loads"
check "linux-$arch: the program has LOAD segments" [ -s "$work/loads" ]

# maps PAGE_BYTES: true if every LOAD segment maps under pages of PAGE_BYTES; else names
# the first that does not.
maps() {
  local page=$1 offset address size after=0
  while read -r offset address size; do
    if (((address - offset) % page != 0)); then
      echo "    LOAD at $address: file offset $offset, not the same modulo $page"
      return 1
    fi
    if ((address / page < after)); then
      echo "    LOAD at $address: on a page of the segment before it"
      return 1
    fi
    after=$(((address + size - 1) / page + 1))
  done < "$work/loads"
}
for kib in "${pages[@]}"; do
  check "linux-$arch: every LOAD segment maps under pages of $kib KiB" maps $((kib * 1024))
done
summary "page sizes of linux-$arch"
