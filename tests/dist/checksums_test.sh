#!/usr/bin/env bash
# Checking a download, as each text tells its reader to: the command that README.md shows
# and the one in the DOS README.TXT, run as written, in a folder that holds SHA256SUMS and
# every download, in one that holds it and one download, for each, and in one whose
# MENU.IMG has one byte changed; and the files that the certutil and Get-FileHash lines
# of the DOS and Windows README.TXT name, which SHA256SUMS lists with the checksum that
# they have (wine has neither command: sha256sum stands in for them).
# usage: checksums_test.sh DIST
set -euo pipefail
dist=$(realpath "$1")
export LC_ALL=C MTOOLSRC=/dev/null MTOOLS_SKIP_CHECK=1
source "$(dirname "$0")/../lib.sh"
source "$source_dir/dist/downloads.sh"

# Each text as its reader has it: README.md in the source, README.TXT as the downloads
# carry it.
mcopy -n -i "$dist/MENU.IMG" ::README.TXT "$work/dos-readme.txt"
unzip -q -p "$dist/$top-windows-x86_64.zip" README.TXT > "$work/windows-readme.txt"
# commands TEXT WORD: the lines of TEXT that start with the command WORD, set in or not.
commands() { tr -d '\r' < "$1" | sed -n "s/^ *\($2 .*\)$/\1/p"; }
declare -A command_of=([README.md]=$(commands "$source_dir/README.md" sha256sum)
  [README.TXT]=$(commands "$work/dos-readme.txt" sha256sum))
one_line() { [ -n "$1" ] && [ "$(wc -l <<< "$1")" = 1 ]; }
for text in README.md README.TXT; do
  check "$text shows one sha256sum command (found: ${command_of[$text]//$'\n'/; })" \
    one_line "${command_of[$text]}"
done

# A case: the folder's downloads ("all", or one file's name), the status the command
# must end with, and what it must print: each download's "NAME: OK", or the changed
# file's "NAME: FAILED".
case_table() {
  echo "all 0 OK"
  printf '%s 0 OK\n' "${downloads[@]}"
  echo "changed 1 FAILED"
}
# folder_of DOWNLOADS: a new folder with SHA256SUMS and those downloads.
folder_of() {
  local folder=$work/folder-$1
  mkdir "$folder"
  cp "$dist/SHA256SUMS" "$folder/"
  case $1 in
    all) cp "${downloads[@]/#/$dist/}" "$folder/" ;;
    changed)
      cp "$dist/MENU.IMG" "$folder/"
      printf 'X' | dd of="$folder/MENU.IMG" bs=1 seek=$((0x2b)) conv=notrunc status=none
      ;;
    *) cp "$dist/$1" "$folder/" ;;
  esac
  echo "$folder"
}
while read -r folder_holds want_status verdict; do
  folder=$(folder_of "$folder_holds")
  case $folder_holds in
    all) mapfile -t expected < <(lines "${downloads[@]}" | sort) ;; # SHA256SUMS's order
    changed) expected=(MENU.IMG) ;;
    *) expected=("$folder_holds") ;;
  esac
  for text in README.md README.TXT; do
    (cd "$folder" && run bash -e -c "${command_of[$text]}" > "$work/out" &&
      echo "$status" > "$work/status")
    what="$text's ${command_of[$text]}, in a folder with $folder_holds"
    check "$what: status $want_status" [ "$(cat "$work/status")" = "$want_status" ]
    check "$what: $verdict for each" \
      diff <(printf "%s: $verdict\n" "${expected[@]}") "$work/out"
  done
  rm -rf "$folder"
done < <(case_table)

# hashes TEXT: the files that the certutil -hashfile and Get-FileHash lines of TEXT name.
hashes() {
  commands "$1" certutil | awk '$2 == "-hashfile" && $4 == "SHA256" { print $3 }'
  commands "$1" Get-FileHash | awk 'NF == 2 { print $2 }'
}
for text in dos windows; do
  hashes "$work/$text-readme.txt" > "$work/named"
  check "the $text README.TXT names a file for certutil or Get-FileHash" [ -s "$work/named" ]
  while read -r file; do
    check "the $text README.TXT: SHA256SUMS has the checksum of $file, which it names" \
      grep -qxF "$(cd "$dist" && sha256sum "$file")" "$dist/SHA256SUMS"
  done < "$work/named"
done
summary checksums
