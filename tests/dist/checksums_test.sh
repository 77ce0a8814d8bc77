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
needs mcopy unzip

# Each text as its reader has it: README.md in the source, README.TXT as the downloads
# carry it.
mcopy -n -i "$dist/MENU.IMG" ::README.TXT "$work/dos-readme.txt"
unzip -q -p "$dist/$top-windows-x86_64.zip" README.TXT > "$work/windows-readme.txt"
# commands TEXT WORD: the lines of TEXT that start with the command WORD, set in or not.
commands() { tr -d '\r' < "$1" | sed -n "s/^ *\($2 .*\)$/\1/p"; }
declare -A command_of=([README.md]=$(commands "$source_dir/README.md" sha256sum)
  [README.TXT]=$(commands "$work/dos-readme.txt" sha256sum))
one_line() { [ -n "$1" ] && [ "$(wc -l <<< "$1")" = 1 ]; }
shows_one() {
  check "$1 shows one sha256sum command (found: ${command_of[$1]//$'\n'/; })" one_line "${command_of[$1]}"
}
cases shows_one <<'EOF'
# TEXT
README.md
README.TXT
EOF

# folder_of HOLDS: a new folder with SHA256SUMS and the downloads that HOLDS names:
# "every download", one download by its name, or "a changed MENU.IMG", one byte of it
# changed.
folder_of() {
  local folder=$work/folder
  rm -rf "$folder"
  mkdir "$folder"
  cp "$dist/SHA256SUMS" "$folder/"
  case $1 in
    "every download") cp "${downloads[@]/#/$dist/}" "$folder/" ;;
    "a changed MENU.IMG")
      cp "$dist/MENU.IMG" "$folder/"
      printf 'X' | dd of="$folder/MENU.IMG" bs=1 seek=$((0x2b)) conv=notrunc status=none
      ;;
    *) cp "$dist/$1" "$folder/" ;;
  esac
  echo "$folder"
}
# checked HOLDS STATUS VERDICT: in a folder that holds those downloads, each text's
# command ends with STATUS and prints "NAME: VERDICT" for each file that it checks, in
# SHA256SUMS's order; HOLDS "each download" is a folder for each, with it alone.
checked() {
  local folder text what file files=()
  if [ "$1" = "each download" ]; then
    for file in "${downloads[@]}"; do checked "$file" "$2" "$3"; done
    return 0
  fi
  folder=$(folder_of "$1")
  case $1 in
    "every download") mapfile -t files < <(lines "${downloads[@]}" | sort) ;;
    "a changed MENU.IMG") files=(MENU.IMG) ;;
    *) files=("$1") ;;
  esac
  for text in README.md README.TXT; do
    (cd "$folder" && run bash -e -c "${command_of[$text]}" > "$work/out" &&
      echo "$status" > "$work/status")
    what="$text's ${command_of[$text]}, in a folder with $1"
    check "$what: status $2" [ "$(cat "$work/status")" = "$2" ]
    check "$what: $3 for each" diff <(printf "%s: $3\n" "${files[@]}") "$work/out"
  done
}
cases checked <<'EOF'
# THE FOLDER HOLDS SHA256SUMS AND | STATUS | EACH FILE'S VERDICT
every download                    | 0      | OK
each download                     | 0      | OK
a changed MENU.IMG                | 1      | FAILED
EOF

# hashes TEXT: the files that the certutil -hashfile and Get-FileHash lines of TEXT name.
hashes() {
  commands "$1" certutil | awk '$2 == "-hashfile" && $4 == "SHA256" { print $3 }'
  commands "$1" Get-FileHash | awk 'NF == 2 { print $2 }'
}
# hashed README: each file that README.TXT names for certutil or Get-FileHash has the
# checksum that SHA256SUMS lists for it.
hashed() {
  local file
  hashes "$work/$1-readme.txt" > "$work/named"
  check "the $1 README.TXT names a file for certutil or Get-FileHash" [ -s "$work/named" ]
  while read -r file; do
    check "the $1 README.TXT: SHA256SUMS has the checksum of $file, which it names" \
      grep -qxF "$(cd "$dist" && sha256sum "$file")" "$dist/SHA256SUMS"
  done < "$work/named"
}
cases hashed <<'EOF'
# THE README.TXT OF
dos
windows
EOF
summary checksums
