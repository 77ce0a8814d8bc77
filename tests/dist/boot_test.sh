#!/usr/bin/env bash
# MENU.IMG as a PC boots it when it is left in the drive: in qemu-system-i386, with
# SeaBIOS and a VGA card, the screen read from the card's text page (B800:0000, a
# character and an attribute for each of 80x25 cells) through qemu's monitor, which types
# the key too. The disk says, on a line of its own, that it holds no system, and waits
# for a key; after the key, the boot goes on: with no other disk, the PC boots again, from
# the floppy, which says its line again; with a hard disk behind it, that disk's own boot
# code runs (hard_disk_mbr.S, which writes a line of its own, with the drive number that
# it was handed: 80h, the first hard disk, as a real MBR expects). The disk's first sector
# keeps a 360 KB PC/XT floppy's BIOS parameter block, and its README.TXT quotes the line.
# usage: boot_test.sh DIST
set -euo pipefail
dist=$(realpath "$1")
source "$(dirname "$0")/../lib.sh"
needs qemu-system-i386 as objcopy mcopy
cp "$dist/MENU.IMG" "$work/MENU.IMG"

no_system="This disk holds no system: remove it and press a key."
hard_disk="The hard disk's own boot code runs, from drive 80h."
MTOOLSRC=/dev/null MTOOLS_SKIP_CHECK=1 mcopy -n -i "$work/MENU.IMG" ::README.TXT "$work/README.TXT"
check "MENU.IMG's README.TXT quotes the line: \"$no_system\"" \
  grep -qF "\"$no_system\"" <(tr -d '\r' < "$work/README.TXT" | tr '\n' ' ' | tr -s ' ')

# The BIOS parameter block, as DOS reads it: each field's offset, its size in bytes and
# its value.
echo "# the BIOS parameter block"
bpb_field() {
  local found
  found=$(od -An -tu"$3" -j"$2" -N"$3" "$work/MENU.IMG" | tr -d ' ')
  check "MENU.IMG's first sector: $1 $4 (found $found)" [ "$found" = "$4" ]
}
cases bpb_field <<'EOF'
# FIELD             | OFFSET | SIZE | VALUE
bytes_per_sector    | 11     | 2    | 512
sectors_per_cluster | 13     | 1    | 2
reserved_sectors    | 14     | 2    | 1
fats                | 16     | 1    | 2
root_entries        | 17     | 2    | 112
sectors             | 19     | 2    | 720
media_descriptor    | 21     | 1    | 253
sectors_per_fat     | 22     | 2    | 2
sectors_per_track   | 24     | 2    | 9
heads               | 26     | 2    | 2
EOF
check "MENU.IMG's first sector: it starts with a jump over the parameter block (EB 3C 90)" \
  [ "$(od -An -tx1 -N3 "$work/MENU.IMG" | tr -d ' ')" = eb3c90 ]
check "MENU.IMG's first sector: it ends with 55 AA" \
  [ "$(od -An -tx1 -j510 -N2 "$work/MENU.IMG" | tr -d ' ')" = 55aa ]

# Two hard disks of 1 MiB: one with the test's boot code in its first sector, and one
# blank, with no boot code, as a new disk comes.
as --32 -o "$work/hard_disk_mbr.o" "$tests/dist/hard_disk_mbr.S"
objcopy -O binary -j .text "$work/hard_disk_mbr.o" "$work/hard_disk_mbr.bin"
truncate -s 1M "$work/hard.img" "$work/blank.img"
dd if="$work/hard_disk_mbr.bin" of="$work/hard.img" conv=notrunc status=none

# boot [QEMU ARG...]: qemu-system-i386 started from MENU.IMG in drive A:, with the ARGs,
# its monitor reading from the descriptor 3; stop ends it, and so does the end of the test.
qemu=
trap '[ -z "$qemu" ] || kill "$qemu" 2> /dev/null; end_work' EXIT
boot() {
  rm -f "$work/monitor"
  mkfifo "$work/monitor"
  timeout 300 qemu-system-i386 -display none -nodefaults -vga std -monitor stdio \
    -drive "file=$work/MENU.IMG,format=raw,if=floppy,readonly=on" -boot a "$@" \
    < "$work/monitor" > "$work/qemu.log" 2>&1 &
  qemu=$!
  exec 3<> "$work/monitor"
}
stop() {
  echo quit >&3 || true
  wait "$qemu" || true
  exec 3>&-
  qemu=
}
# screen: the screen's 25 rows, trailing blanks trimmed, code page 437 as UTF-8.
screen() {
  rm -f "$work/text.bin"
  echo "pmemsave 0xb8000 4000 \"$work/text.bin\"" >&3
  local deadline=$((SECONDS + 30))
  until [ "$(stat -c %s "$work/text.bin" 2> /dev/null)" = 4000 ]; do
    if ((SECONDS >= deadline)); then
      echo "boot_test: qemu saved no text page in 30 seconds; what it wrote:"
      indent < "$work/qemu.log"
      return 1
    fi
    sleep 0.1
  done
  text_page_rows "$work/text.bin" | iconv -f CP437 -t UTF-8
}
# rows_of TEXT: how many of the screen's rows are TEXT alone.
rows_of() {
  screen > "$work/screen.txt" || return 1
  grep -cxF -- "$1" "$work/screen.txt" || [ "$?" -eq 1 ]
}
# shows_rows TIMES TEXT: within 60 seconds, the screen has TIMES rows that are TEXT alone.
shows_rows() {
  local deadline=$((SECONDS + 60))
  until [ "$(rows_of "$2")" = "$1" ]; do
    if ((SECONDS >= deadline)); then indent < "$work/screen.txt"; return 1; fi
    sleep 0.2
  done
}

# A case: the disk behind the floppy, none or a hard disk; the line that shows after the
# key, and on how many rows then; and what that tells.
booted() {
  local disk=$1 line=$2 times=$3 what=$4 disks=()
  [ "$disk" = none ] || disks=(-drive "file=$work/$disk.img,format=raw,if=ide")
  echo "# booted with $disk disk behind it"
  boot "${disks[@]}"
  check "$disk disk: the line '$no_system', on a row of its own" shows_rows 1 "$no_system"
  sleep 1
  check "$disk disk: a second later, that screen still: the disk waits for a key" \
    [ "$(rows_of "$no_system") $(rows_of "$hard_disk")" = "1 0" ]
  echo "sendkey ret" >&3
  check "$disk disk: after a key, $what" shows_rows "$times" "${!line}"
  stop
}
cases booted <<'EOF'
# DISK | LINE      | TIMES | WHAT
none   | no_system | 2     | the PC boots again, from the floppy, which says its line again
hard   | hard_disk | 1     | the hard disk's own boot code runs, handed drive 80h in DL
blank  | no_system | 2     | a disk with no boot code is not started: the PC boots again
EOF

summary boot
