#!/usr/bin/env bash
# What script/dist built, as the people who download it get it: the FreeDOS package and
# its description, the floppy image in DOSBox with the batch files of the choices run
# from it, the static Linux builds (under qemu-user on their oldest CPUs), menu.exe under
# wine, the source release built without git, the checksums, and a second build from a
# copy of the tree in another folder, which must give the same bytes.
# usage: dist_test.sh DIST MENU.COM SCRDUMP.COM FIXTURES CHECK_CONSOLE WINEPREFIX
set -u
dist=$1 menu_com=$2 scrdump_com=$3 fixtures=$4 check_console=$5
export WINEPREFIX=$(realpath -m "$6") WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C
export MTOOLSRC=/dev/null MTOOLS_SKIP_CHECK=1
unset DISPLAY
tests=$(cd "$(dirname "$0")/.." && pwd)
source_dir=$(dirname "$tests")
version=$(sed -n 's/^project(menu VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
top=menu-$version
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$tests/check.sh"

lines() { printf '%s\n' "$@"; }
# dos_text FILE: printable ASCII in lines of at most 79 columns, each ended by CR LF.
dos_text() { perl -0777 -ne 'exit !/\A(?:[\x20-\x7e]{0,79}\r\n)+\z/' "$1"; }
# eight_three: every name on standard input, in every part of its path, is 8.3 and
# upper case.
eight_three() { ! grep -vE '^([A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?/)*[A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?$'; }

# The files and their checksums.
linux_archs=(x86_64 i686 aarch64 armv7)
downloads=(MENU.IMG MENU.ZIP)
for arch in "${linux_archs[@]}"; do
  downloads+=("$top-linux-$arch.tar.gz")
done
downloads+=("$top-windows-x86_64.zip" "$top.tar.gz")
check "build/dist holds the downloads and SHA256SUMS" \
  diff <(ls "$dist") <(lines "${downloads[@]}" SHA256SUMS | sort)
check "SHA256SUMS covers every download" \
  diff <(awk '{ print $2 }' "$dist/SHA256SUMS" | sort) <(lines "${downloads[@]}" | sort)
check "SHA256SUMS verifies" bash -c 'cd "$0" && sha256sum --quiet -c SHA256SUMS' "$dist"

# The FreeDOS package.
doc_files=(1.BAT 2.BAT 3.BAT 4.BAT 5.BAT 6.BAT LICENSE.TXT README.TXT)
check "MENU.ZIP holds the package's files" diff <(unzip -Z1 "$dist/MENU.ZIP") \
  <(lines APPINFO/MENU.LSM BIN/MENU.COM "${doc_files[@]/#/DOC/MENU/}" SOURCE/MENU/SOURCES.ZIP)
check "every name in MENU.ZIP is 8.3 and upper case" eight_three < <(unzip -Z1 "$dist/MENU.ZIP")
unzip -q "$dist/MENU.ZIP" -d "$work/package"
check "BIN/MENU.COM is the dos build" cmp "$work/package/BIN/MENU.COM" "$menu_com"
for file in APPINFO/MENU.LSM "${doc_files[@]/#/DOC/MENU/}"; do
  check "$file: ASCII, CR LF, within 80 columns" dos_text "$work/package/$file"
done

lsm=$work/package/APPINFO/MENU.LSM
tr -d '\r' < "$lsm" > "$work/lsm"
check "the LSM runs from Begin3 to End" \
  [ "$(head -n 1 "$work/lsm") $(tail -n 1 "$work/lsm")" = "Begin3 End" ]
for field in Title Version Entered-date Description Keywords Author Maintained-by Platforms \
  Copying-policy; do
  check "the LSM has $field" grep -qE "^$field: +[^ ]" "$work/lsm"
done
field() { sed -n "s/^$1: *//p" "$work/lsm"; }
check "the LSM's version is the project's" [ "$(field Version)" = "$version" ]
check "the LSM's date is the last commit's" \
  [ "$(field Entered-date)" = "$(TZ=UTC git -C "$source_dir" log -1 --date=format-local:%F --format=%cd)" ]
check "the LSM's platform is DOS, its copying policy MIT" \
  [ "$(field Platforms) $(field Copying-policy)" = "DOS MIT" ]
check "SOURCES.ZIP holds the source of the commit" \
  diff <(unzip -Z1 "$work/package/SOURCE/MENU/SOURCES.ZIP" | grep -v '/$' | sort) \
  <(git -C "$source_dir" ls-tree -r --name-only HEAD | sort)

# The floppy image: a 360 KB FAT12 disk labelled MENU, holding what DOC/MENU holds and
# the program.
image=$work/MENU.IMG
cp "$dist/MENU.IMG" "$image"
check "MENU.IMG: 360 KB" [ "$(stat -c %s "$image")" = 368640 ]
check "MENU.IMG: FAT12, labelled MENU" \
  [ "$(dd if="$image" bs=1 skip=43 count=19 status=none)" = "MENU       FAT12   " ]
check "MENU.IMG holds the program, its texts and the batch files" \
  diff <(mdir -b -i "$image" :: | sed 's|^::/||' | sort) <(lines MENU.COM "${doc_files[@]}" | sort)
mkdir "$work/image"
mcopy -n -i "$image" '::*.*' "$work/image/"
check "MENU.IMG: MENU.COM is the dos build" cmp "$work/image/MENU.COM" "$menu_com"
for file in "${doc_files[@]}"; do
  check "MENU.IMG: $file as in the package" cmp "$work/image/$file" "$work/package/DOC/MENU/$file"
done

# As shipped, a batch file only shows the menu again: every other line is a remark.
for n in 1 2 3 4 5 6; do
  check "$n.BAT as shipped runs nothing but MENU" diff <(tr -d '\r' < "$work/image/$n.BAT" |
    grep -v '^REM ') <(lines '@ECHO OFF' MENU)
done

# In DOSBox, from the image: the screen redirected; then each batch file as shipped,
# and an edited copy of it, whose example command is replaced by one that starts
# SCRDUMP.COM, each leaving its screen to SCRDUMP.COM.
mkdir -p "$work/c/EDITED"
cp "$scrdump_com" "$work/c/SCRDUMP.COM"
runs=""
for n in 1 2 3 4 5 6; do
  tr -d '\r' < "$work/image/$n.BAT" |
    awk -v command="C:\\\\SCRDUMP.COM C:\\\\RAN$n.BIN" \
      '{ line[NR] = $0 } $0 == "MENU" { line[NR - 1] = command }
       END { for (i = 1; i <= NR; i++) printf "%s\r\n", line[i] }' > "$work/c/EDITED/$n.BAT"
  runs+="cls"$'\n'"CALL $n.BAT"$'\n'"C:\\SCRDUMP.COM C:\\SHIPPED$n.BIN"$'\n'
  runs+="cls"$'\n'"CALL C:\\EDITED\\$n.BAT"$'\n'"C:\\SCRDUMP.COM C:\\EDITED$n.BIN"$'\n'
done
"$tests/dos/run_dosbox.sh" "$work/c" <<COMMANDS
imgmount a "$image" -t floppy
a:
MENU > C:\\IMAGE.TXT
$runs
COMMANDS
check "DOSBox ran the image" [ $? -eq 0 ]
check "MENU from the image: the 520 bytes of the DOS screen" \
  cmp "$work/c/IMAGE.TXT" "$fixtures/screen-dos.txt"
screen_shows_menu() {
  "$tests/dos/check_screen_dump.sh" "$1" "$fixtures/console.txt" "$check_console" \
    > "$work/screen.log" || { sed 's/^/    /' "$work/screen.log"; return 1; }
}
for n in 1 2 3 4 5 6; do
  check "$n.BAT as shipped ends and leaves the menu on the screen" \
    screen_shows_menu "$work/c/SHIPPED$n.BIN"
  check "$n.BAT edited starts what it names" [ -s "$work/c/RAN$n.BIN" ]
  check "$n.BAT edited then shows the menu again" screen_shows_menu "$work/c/EDITED$n.BIN"
done

# The Linux archives: each holds one folder, whose bin/menu is a static program for its
# architecture, small, and right under qemu-user on the oldest CPU it is built for.
declare -A machine=([x86_64]="X86-64" [i686]="Intel 80386" [aarch64]="AArch64" [armv7]="ARM")
declare -A emulator=([x86_64]="" [i686]="qemu-i386 -cpu pentium2"
  [aarch64]="qemu-aarch64 -cpu cortex-a53" [armv7]="qemu-arm -cpu cortex-a7")
for arch in "${linux_archs[@]}"; do
  archive=$dist/$top-linux-$arch.tar.gz
  check "linux-$arch: one folder, with the program, its manual, README and licence" \
    diff <(tar -tzf "$archive") <(lines "$top/" "$top/LICENSE" "$top/README.md" "$top/bin/" \
    "$top/bin/menu" "$top/share/" "$top/share/man/" "$top/share/man/man1/" \
    "$top/share/man/man1/menu.1")
  mkdir "$work/linux-$arch"
  tar -xzf "$archive" -C "$work/linux-$arch"
  linux=$work/linux-$arch/$top
  menu=$linux/bin/menu
  check "linux-$arch: bin/menu is static: no program interpreter, no shared library" \
    bash -c '! readelf -ld "$0" | grep -qE "INTERP|NEEDED"' "$menu"
  check "linux-$arch: bin/menu is code for ${machine[$arch]}" \
    grep -qE "Machine: +(Advanced Micro Devices )?${machine[$arch]}\$" <(readelf -h "$menu")
  check "linux-$arch: bin/menu is at most 16 KiB" [ "$(stat -c %s "$menu")" -le 16384 ]
  # env -i takes PATH away: the emulator by its full path.
  read -ra run <<< "${emulator[$arch]}"
  [ "${#run[@]}" -eq 0 ] || run[0]=$(command -v "${run[0]}")
  env -i "${run[@]}" "$menu" > "$work/linux.txt" < /dev/null
  status=$?
  how="linux-$arch: bin/menu under env -i${emulator[$arch]:+, ${emulator[$arch]}}"
  check "$how: status 0" [ "$status" -eq 0 ]
  check "$how: the 789 bytes of the screen" cmp "$work/linux.txt" "$fixtures/screen-utf8.txt"
  for file in LICENSE README.md; do
    check "linux-$arch: $file as in the tree" cmp "$linux/$file" "$source_dir/$file"
  done
  check "linux-$arch: share/man/man1/menu.1 as in the tree" \
    cmp "$linux/share/man/man1/menu.1" "$source_dir/docs/menu.1"
done
check "armv7: bin/menu uses the hard-float ABI" \
  grep -q "hard-float ABI" <(readelf -h "$work/linux-armv7/$top/bin/menu")

# The Windows archive.
check "the Windows archive: menu.exe and its two texts" \
  diff <(unzip -Z1 "$dist/$top-windows-x86_64.zip") <(lines LICENSE.TXT README.TXT menu.exe)
unzip -q "$dist/$top-windows-x86_64.zip" -d "$work/windows"
for file in LICENSE.TXT README.TXT; do
  check "Windows $file: ASCII, CR LF, within 80 columns" dos_text "$work/windows/$file"
done
wineboot --init > "$work/wineboot.log" 2>&1 < /dev/null
wine "$work/windows/menu.exe" > "$work/windows.txt" 2> "$work/windows.err" < /dev/null
check "menu.exe under wine: status 0" [ $? -eq 0 ]
check "menu.exe under wine: the 520 bytes of the DOS screen" \
  cmp "$work/windows.txt" "$fixtures/screen-dos.txt"

# The source release: exactly the commit's files in one folder, from which a packager
# builds on a machine without git: the README's first command shows the menu, and the
# host workflow passes.
release=$dist/$top.tar.gz
check "the source release: one folder holding the commit's files" \
  diff <(tar -tzf "$release" | grep -v '/$' | sort) \
  <(git -C "$source_dir" ls-tree -r --name-only HEAD | sed "s|^|$top/|" | sort)
mkdir "$work/release" "$work/no-git"
tar -xzf "$release" -C "$work/release"
printf '#!/bin/sh\necho "git: not on this machine" >&2\nexit 127\n' > "$work/no-git/git"
chmod +x "$work/no-git/git"
first_command=$(grep -m 1 '^cmake --preset host ' "$source_dir/README.md")
(cd "$work/release/$top" && PATH=$work/no-git:$PATH bash -c "$first_command") \
  > "$work/release.out" 2>&1
check "the source release without git: the README's first command ran" [ $? -eq 0 ]
check "the source release without git: the README's first command shows the menu" \
  cmp <(tail -c 789 "$work/release.out") "$fixtures/screen-utf8.txt"
(cd "$work/release/$top" && PATH=$work/no-git:$PATH cmake --workflow --preset host) \
  > "$work/release.log" 2>&1
check "the source release without git: cmake --workflow --preset host passes" \
  bash -c '[ "$1" -eq 0 ] || { tail -n 30 "$0" | sed "s/^/    /"; false; }' \
  "$work/release.log" $?

# A second build, of a copy of the tree in another folder.
mkdir "$work/second"
tar -C "$source_dir" --exclude=./build -cf - . | tar -C "$work/second" -xf -
(cd "$work/second" && script/dist) > "$work/second.log" 2>&1
check "a second build in another folder ran" [ $? -eq 0 ]
for file in "${downloads[@]}" SHA256SUMS; do
  check "a second build gives the same $file" cmp "$dist/$file" "$work/second/build/dist/$file"
done

summary dist
