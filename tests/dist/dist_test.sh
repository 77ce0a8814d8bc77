#!/usr/bin/env bash
# What script/dist built, as the people who download it get it: the FreeDOS package and
# its description, the floppy image in DOSBox with the batch files of the choices run
# from it, the static Linux builds (under qemu-user on each CPU they are for) and the
# steps of their README, each menu.exe and a batch file under wine, the source release
# against the commit, the archives' own entries (names, order, methods, attributes,
# owners, extra fields), the checksums, and the texts' facts: no placeholder left, each
# batch file as the texts show it. Every file in every archive is compared, byte for
# byte, with what it should hold: each program with the build's, stripped; each text
# with the release's, in the form script/dist gives it. The source release built and
# every download made again from it are rebuild_test.sh's.
# usage: dist_test.sh DIST MENU.COM SCRDUMP.COM WINDOWS_BUILD... LINUX_MENU...
# where each WINDOWS_BUILD is two arguments, the build's menu.exe and the wine prefix
# that its tests made, one build for each row of cmake/windows-archs.txt, in its order,
# and the LINUX_MENUs are the static Linux builds' bin/menu, in the order of
# cmake/linux-archs.txt, as each build made it.
set -euo pipefail
dist=$(realpath "$1") menu_com=$2 scrdump_com=$3
shift 3
export LC_ALL=C MTOOLSRC=/dev/null MTOOLS_SKIP_CHECK=1
source "$(dirname "$0")/../lib.sh"
source "$source_dir/dist/downloads.sh"
source "$source_dir/dist/release.sh"
source "$(dirname "$0")/../windows/wine_prefix.sh"
source "$(dirname "$0")/../dos/screen_dump.sh"
dos_screen > "$work/screen-dos.txt"
[ "$#" -eq $((2 * ${#windows_archs[@]} + ${#linux_archs[@]})) ] || {
  echo "dist_test.sh: ${#windows_archs[@]} Windows builds (two arguments each) and" \
    "${#linux_archs[@]} Linux programs expected, as the tables have them; $# arguments given" >&2
  exit 2
}
declare -A build_exe build_wine_prefix build_linux
for arch in "${windows_archs[@]}"; do
  build_exe[$arch]=$1 build_wine_prefix[$arch]=$(realpath -m "$2")
  shift 2
done
for arch in "${linux_archs[@]}"; do
  build_linux[$arch]=$1
  shift
done

# The tools of the checks below; each program's strip and emulator come from the tables.
tools=(unzip zipinfo mdir mcopy dosbox readelf od perl iconv man
  tar gzip sha256sum wine setpriv)
for arch in "${linux_archs[@]}"; do
  compiler=$(linux_arch "$arch" g++) qemu=$(linux_arch "$arch" qemu)
  tools+=("${compiler%g++}strip")
  [ "$qemu" = - ] || tools+=("$qemu")
done
for arch in "${windows_archs[@]}"; do
  tools+=("$(windows_arch "$arch" mingw)-strip")
done
# In a clone, the source release is compared with the commit, which git gives.
if $in_git; then tools+=(git); fi
needs "${tools[@]}"

# is_dos_text FILE: printable ASCII in lines of at most 79 columns, each ended by CR LF.
is_dos_text() { perl -0777 -ne 'exit !/\A(?:[\x20-\x7e]{0,79}\r\n)+\z/' "$1"; }
# eight_three: every name on standard input, in every part of its path, is 8.3 and
# upper case.
eight_three() { ! grep -vE '^([A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?/)*[A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?$'; }

# What the README promises: four Linux archives and two Windows zips beside the DOS
# ones and the source.
promised_downloads=(MENU.IMG MENU.ZIP "$top-linux-x86_64.tar.gz" "$top-linux-i686.tar.gz"
  "$top-linux-aarch64.tar.gz" "$top-linux-arm.tar.gz" "$top-windows-x86_64.zip"
  "$top-windows-x86.zip" "$top.tar.gz")

# The files and their checksums.
check "build/dist holds the promised downloads and SHA256SUMS" \
  diff <(ls "$dist") <(lines "${promised_downloads[@]}" SHA256SUMS | sort)
check "SHA256SUMS covers the promised downloads, in byte order" \
  diff <(awk '{ print $2 }' "$dist/SHA256SUMS") <(lines "${promised_downloads[@]}" | LC_ALL=C sort)
sums_verify() { (cd "$dist" && sha256sum --quiet -c SHA256SUMS); }
check "SHA256SUMS verifies" sums_verify
check "every file in build/dist carries the commit's time" every_time "$commit_time" "$dist"/*
# The README writes the version as VERSION in the names, so that a new one edits it once.
for file in "${promised_downloads[@]}"; do
  check "the README names ${file//$version/VERSION}" \
    grep -qF "${file//$version/VERSION}" "$source_dir/README.md"
done

# The source release, against which every other download's texts are compared: the
# commit's files, as git archive gives them (dist/commit filled in), with the list of
# the files below the commit in dist/commit, or, in an unpacked source release, the
# files of its list.
release=$dist/$top.tar.gz
mkdir "$work/release" "$work/commit"
tar -xzf "$release" -C "$work/release"
released=$work/release/$top
if $in_git; then
  git -C "$source_dir" archive --format=tar HEAD | tar -xf - -C "$work/commit"
  release_files >> "$work/commit/dist/commit"
else
  release_files | (cd "$source_dir" && tar -cf - -T -) | tar -xf - -C "$work/commit"
fi
check "the source release: every file is the commit's, byte for byte" \
  same_tree "$released" "$work/commit"

# fill_in FILE: a text of the release, as script/dist hands it out: its version and its
# date (the commit's, in UTC) filled in; release_text FILE: that, with CR LF line ends,
# as DOS and Windows get it.
release_date=$(TZ=UTC date -d "@$commit_time" +%F)
fill_in() { sed -e "s/@VERSION@/$version/g" -e "s/@DATE@/$release_date/g" "$released/$1"; }
release_text() { fill_in "$1" | perl -pe 's/\n/\r\n/'; }
# stripped PROGRAM STRIP: PROGRAM as an install strips it, with STRIP, which keeps a PE
# header's time stamp at the build's, 0.
stripped() {
  SOURCE_DATE_EPOCH=0 "$2" -o "$work/stripped" "$1"
  cat "$work/stripped"
}

# No archive carries who made it: no extra fields (Unix owners, extra time stamps) in a
# zip; in a tarball, owner and group 0 and no owner's or group's name, which tar would
# list in place of the numbers.
no_extra_fields() {
  if zipinfo -v "$1" | grep 'length of extra field:' | grep -v ' 0 bytes' > /dev/null; then
    return 1
  fi
  [ "$(zipinfo -1 "$1" | wc -l)" -eq "$(zipinfo -v "$1" | grep -c 'length of extra field:')" ]
}
owners_0() { tar -tvzf "$1" | awk '$2 != "0/0" { bad = 1 } END { exit bad }'; }
# zip_methods ZIP: every entry deflated at the highest level, or stored where that is
# no smaller.
zip_methods() { zip_entries -s "$1" | awk '$6 != "defX" && $6 != "stor" { bad = 1 } END { exit bad }'; }
for file in "${downloads[@]}"; do
  case $file in
    *.ZIP | *.zip)
      check "$file: no extra fields" no_extra_fields "$dist/$file"
      check "$file: every entry deflated with -9, or stored" zip_methods "$dist/$file"
      ;;
    *.tar.gz) check "$file: every entry's owner and group are 0, with no names" owners_0 "$dist/$file" ;;
  esac
done

# The FreeDOS package: its entries, in this order, with no folder entries, each marked
# as made on DOS, with no DOS attribute set (none read-only, hidden or system).
doc_files=("${batch_files[@]}" LICENSE.TXT README.TXT)
check "MENU.ZIP holds the package's files, in this order, and no folder entries" \
  diff <(zipinfo -1 "$dist/MENU.ZIP") \
  <(lines APPINFO/MENU.LSM BIN/MENU.COM "${doc_files[@]/#/DOC/MENU/}" SOURCE/MENU/SOURCES.ZIP)
check "every name in MENU.ZIP is 8.3 and upper case" eight_three < <(zipinfo -1 "$dist/MENU.ZIP")
check "MENU.ZIP: every entry made on DOS (FAT)" \
  lacks -v '^fat$' <(zip_entries -s "$dist/MENU.ZIP" | awk '{ print $3 }')
check "MENU.ZIP: no entry has a DOS attribute set" \
  lacks -v '(00 hex): *none$' <(zipinfo -v "$dist/MENU.ZIP" | grep 'MS-DOS file attributes')
unzip -q "$dist/MENU.ZIP" -d "$work/package"
check "BIN/MENU.COM is the dos build" cmp "$work/package/BIN/MENU.COM" "$menu_com"
for file in APPINFO/MENU.LSM "${doc_files[@]/#/DOC/MENU/}"; do
  check "$file: ASCII, CR LF, within 80 columns" is_dos_text "$work/package/$file"
done
# Each text of the package, and the release's text it is made of.
package_texts=("APPINFO/MENU.LSM dist/dos/MENU.LSM" "DOC/MENU/README.TXT dist/dos/README.TXT"
  "DOC/MENU/LICENSE.TXT LICENSE")
for batch in "${batch_files[@]}"; do
  package_texts+=("DOC/MENU/$batch examples/dos/$batch")
done
for row in "${package_texts[@]}"; do
  read -r file text <<< "$row"
  check "MENU.ZIP: $file is the release's $text, for DOS" \
    cmp "$work/package/$file" <(release_text "$text")
done

lsm=$work/package/APPINFO/MENU.LSM
tr -d '\r' < "$lsm" > "$work/lsm"
check "the LSM runs from Begin3 to End" \
  [ "$(head -n 1 "$work/lsm") $(tail -n 1 "$work/lsm")" = "Begin3 End" ]
for field in Title Version Entered-date Description Keywords Author Maintained-by \
  Platforms Copying-policy; do
  check "the LSM has $field" grep -qE "^$field: +[^ ]" "$work/lsm"
done
field() { sed -n "s/^$1: *//p" "$work/lsm"; }
check "the LSM's version is the project's" [ "$(field Version)" = "$version" ]
check "the LSM's date is the release's commit's" \
  [ "$(field Entered-date)" = "$(TZ=UTC date -d "@$commit_time" +%F)" ]
check "the LSM's platform is DOS, its copying policy MIT" \
  [ "$(field Platforms) $(field Copying-policy)" = "DOS MIT" ]
# As FreeDOS's tools read it, between Begin3 and End: each line a field of the LSM's own,
# "Name: value", each name once, or a line that goes on with the field above it, set in
# by blanks; Description, which a package list shows as the package's line, one line.
lsm_misfits() {
  awk -v field_line='^(Title|Version|Entered-date|Description|Summary|Keywords|Author|Maintained-by|Primary-site|Alternate-site|Original-site|Platforms|Copying-policy|Wiki-site): +[^ ]' '
    NR == 1 || $0 == "End" { field = ""; next }
    $0 ~ field_line { field = $0; sub(/:.*/, "", field); if (seen[field]++) print "twice: " $0; next }
    /^ +[^ ]/ && field != "" { if (field == "Description") print "Description goes on: " $0; next }
    { print "neither a field nor one that goes on: " $0 }' "$work/lsm"
}
check "the LSM: each line a field, Name: value, or one that goes on with it; each name once; Description one line" \
  diff <(lsm_misfits) /dev/null
# SOURCES.ZIP: the release's files by their names, in byte order, with no folder entries.
check "SOURCES.ZIP holds the source of the release, in name order, and no folder entries" \
  diff <(zipinfo -1 "$work/package/SOURCE/MENU/SOURCES.ZIP") <(release_files)
check "SOURCES.ZIP: no extra fields" no_extra_fields "$work/package/SOURCE/MENU/SOURCES.ZIP"
check "SOURCES.ZIP: every entry deflated with -9, or stored" \
  zip_methods "$work/package/SOURCE/MENU/SOURCES.ZIP"
mkdir "$work/sources"
unzip -q "$work/package/SOURCE/MENU/SOURCES.ZIP" -d "$work/sources"
check "SOURCES.ZIP: every file is the source release's, byte for byte" \
  same_tree "$work/sources" "$released"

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
for batch in "${batch_files[@]}"; do
  check "$batch as shipped runs nothing but MENU" diff <(tr -d '\r' < "$work/image/$batch" |
    grep -v '^REM ') <(lines '@ECHO OFF' MENU)
done

# In DOSBox, from the image: the screen redirected; then each batch file as shipped,
# and an edited copy of it, whose example command is replaced by one that starts
# SCRDUMP.COM, each leaving its screen to SCRDUMP.COM.
mkdir -p "$work/c/EDITED"
cp "$scrdump_com" "$work/c/SCRDUMP.COM"
runs=""
for batch in "${batch_files[@]}"; do
  n=${batch%.BAT}
  tr -d '\r' < "$work/image/$batch" |
    awk -v command="C:\\\\SCRDUMP.COM C:\\\\RAN$n.BIN" \
      '{ line[NR] = $0 } $0 == "MENU" { line[NR - 1] = command }
       END { for (i = 1; i <= NR; i++) printf "%s\r\n", line[i] }' > "$work/c/EDITED/$batch"
  runs+="cls"$'\n'"CALL $batch"$'\n'"C:\\SCRDUMP.COM C:\\SHIPPED$n.BIN"$'\n'
  runs+="cls"$'\n'"CALL C:\\EDITED\\$batch"$'\n'"C:\\SCRDUMP.COM C:\\EDITED$n.BIN"$'\n'
done
run "$tests/dos/run_dosbox.sh" "$work/c" <<COMMANDS
imgmount a "$image" -t floppy
a:
MENU > C:\\IMAGE.TXT
$runs
COMMANDS
check "DOSBox ran the image" status_0 "$work/err"
check "MENU from the image: the DOS screen, byte for byte" \
  cmp "$work/c/IMAGE.TXT" "$work/screen-dos.txt"
for batch in "${batch_files[@]}"; do
  n=${batch%.BAT}
  screen_dump_shows "$batch as shipped ends and leaves the menu on the screen" \
    "$work/c/SHIPPED$n.BIN"
  check "$batch edited starts what it names" [ -s "$work/c/RAN$n.BIN" ]
  screen_dump_shows "$batch edited then shows the menu again" "$work/c/EDITED$n.BIN"
done

# The Linux archives: each holds one folder, named after the archive, whose bin/menu is
# a static program for the machine of its row of cmake/linux-archs.txt, small, and right
# under qemu-user on each CPU of that row; its README is the one for Linux.
for arch in "${linux_archs[@]}"; do
  name=$top-linux-$arch
  archive=$dist/$name.tar.gz
  check "linux-$arch: one folder, $name, with the program, its manual, README and licence" \
    diff <(tar -tzf "$archive") <(lines "$name/" "$name/LICENSE" "$name/README" "$name/bin/" \
    "$name/bin/menu" "$name/share/" "$name/share/man/" "$name/share/man/man1/" \
    "$name/share/man/man1/menu.1")
  mkdir "$work/linux-$arch"
  tar -xzf "$archive" -C "$work/linux-$arch"
  linux=$work/linux-$arch/$name
  menu=$linux/bin/menu
  check "linux-$arch: bin/menu is static: no program interpreter, no shared library" \
    lacks -E 'INTERP|NEEDED' <(readelf -ld "$menu")
  machine=$(od -An -tu2 -j18 -N2 "$menu" | tr -d ' ') elf=$(linux_arch "$arch" elf)
  check "linux-$arch: bin/menu is code for ELF machine $elf" [ "$machine" = "$elf" ]
  check "linux-$arch: bin/menu is at most 16 KiB" [ "$(stat -c %s "$menu")" -le 16384 ]
  compiler=$(linux_arch "$arch" g++)
  check "linux-$arch: bin/menu is the linux-$arch build, stripped" \
    cmp "$menu" <(stripped "${build_linux[$arch]}" "${compiler%g++}strip")
  # env -i takes PATH away: the emulator by its full path.
  qemu=$(linux_arch "$arch" qemu) runs=("")
  if [ "$qemu" != - ]; then
    runs=()
    IFS=, read -ra cpus <<< "$(linux_arch "$arch" cpus)"
    for cpu in "${cpus[@]}"; do
      runs+=("$(command -v "$qemu") -cpu $cpu")
    done
  fi
  for emulator in "${runs[@]}"; do
    read -ra run <<< "$emulator"
    run env -i "${run[@]}" "$menu" > "$work/linux.txt" < /dev/null
    how="linux-$arch: bin/menu under env -i${emulator:+, ${emulator##*/}}"
    check "$how: status 0" status_0 "$work/err"
    check "$how: the screen, byte for byte" cmp "$work/linux.txt" "$screen"
  done
  check "linux-$arch: LICENSE as in the release" cmp "$linux/LICENSE" "$released/LICENSE"
  check "linux-$arch: README is the release's dist/linux/README, with the version" \
    cmp "$linux/README" <(fill_in dist/linux/README)
  check "linux-$arch: share/man/man1/menu.1 is the release's, with the version and the commit's day" \
    cmp "$linux/share/man/man1/menu.1" <(sed -e "s/@PROJECT_VERSION@/$version/" \
      -e "s/@MENU_DATE@/$(TZ=UTC date -d "@$commit_time" +%F)/" "$released/docs/menu.1")
  check "the README for Linux names $name.tar.gz" grep -qF "$name.tar.gz" "$linux/README"
done

# The README of the Linux archives, its steps run as written in the x86_64 archive's
# folder: the commands of a section are its lines set in by four spaces; a section
# begins at its heading, a line of capitals. HOME is a new folder; for every user's
# install, a sudo that runs its command as root stands in for root's, and a new folder
# that every user can reach, with bin/ and share/man/ as Debian has them, for
# /usr/local; it is run under umask 077, from a copy of the archive's folder that
# another user unpacked under umask 077.
# readme_commands README HEADING: the commands of that section, one a line.
readme_commands() {
  awk -v section="$2" '/^[A-Z][A-Z ]*$/ { here = ($0 == section); next }
    here && /^    [^ ]/ { print substr($0, 5) }' "$1"
}
linux=$work/linux-x86_64/$top-linux-x86_64 home=$work/home usr_local=$work/system/usr/local
mkdir "$home" "$work/sudo"
open_to_others "$usr_local/bin"
open_to_others "$usr_local/share/man"
# shellcheck disable=SC2016 # the stand-in's own shell expands them
printf '#!/bin/sh\n[ "$(id -u)" -eq 0 ] || exec sudo -n "$@"\nexec "$@"\n' > "$work/sudo/sudo"
chmod +x "$work/sudo/sudo"
for section in "READING THE MANUAL PAGE" "INSTALLING FOR YOURSELF" "INSTALLING FOR EVERY USER"; do
  check "the README for Linux shows the commands of $section" \
    [ -n "$(readme_commands "$linux/README" "$section")" ]
done
# as_written SECTION [FOLDER UMASK]: its commands run in the archive's folder, or in
# FOLDER under UMASK, for a log.
as_written() {
  readme_commands "$linux/README" "$1" | sed "s|/usr/local|$usr_local|g" > "$work/commands"
  (cd "${2:-$linux}" && umask "${3:-$(umask)}" && HOME=$home PATH=$work/sudo:$PATH bash -e "$work/commands") 2>&1
}
run as_written "READING THE MANUAL PAGE" > "$work/man.txt"
check "the README for Linux: man -l shows the page before installing" status_0 "$work/man.txt"
check "the README for Linux: man -l renders the page's NAME line" \
  grep -qE '^ +menu - show the menu screen$' "$work/man.txt"
# installed WHAT PREFIX: PREFIX holds the program and its page, in the archive's layout;
# with PREFIX/bin on PATH, menu shows the screen and man menu finds the page.
as_in_archive() {
  diff <(cd "$1" && find . -type f -printf '%p %m\n' | sort) \
    <(lines "./bin/menu 755" "./share/man/man1/menu.1 644") &&
    cmp "$1/bin/menu" "$linux/bin/menu" &&
    cmp "$1/share/man/man1/menu.1" "$linux/share/man/man1/menu.1"
}
installed() {
  check "$1: bin/menu and share/man/man1/menu.1, as in the archive" as_in_archive "$2"
  check "$1: menu shows the screen" cmp <(env -i PATH="$2/bin" menu) "$screen"
  check "$1: man menu finds the page" \
    [ "$(env -u MANPATH PATH="$2/bin:$PATH" man -w menu)" = "$2/share/man/man1/menu.1" ]
}
run as_written "INSTALLING FOR YOURSELF" > "$work/install.log"
check "the README for Linux, for yourself: the commands ran" status_0 "$work/install.log"
installed "the README for Linux, for yourself, in ~/.local" "$home/.local"
# The archive's folder as a user who is not root unpacked it under umask 077.
theirs=$work/theirs
mkdir "$theirs"
(umask 077 && tar --no-same-permissions --no-same-owner -xzf "$dist/$top-linux-x86_64.tar.gz" -C "$theirs")
as_root chown -R 65534:65534 "$theirs"
run as_written "INSTALLING FOR EVERY USER" "$theirs/$top-linux-x86_64" 077 > "$work/install.log"
check "the README for Linux, for every user, as root under umask 077: the commands ran" \
  status_0 "$work/install.log"
installed "the README for Linux, for every user, in /usr/local" "$usr_local"
for_every_user "the README for Linux, for every user, in /usr/local" "$usr_local"
# The README's own example, in a folder that holds the x86_64 archive.
mkdir "$work/readme-linux"
cp "$dist/$top-linux-x86_64.tar.gz" "$work/readme-linux/"
linux_example=$(grep -m 1 -E '^ *tar -xzf menu-.*-linux-x86_64\.tar\.gz' "$source_dir/README.md")
run in_folder "$work/readme-linux" bash -c "$linux_example" > "$work/readme-linux.txt"
check "the README's Linux example unpacks the archive and shows the menu" \
  cmp "$work/readme-linux.txt" "$screen"

# The Windows archives: menu.exe, its texts and the DOS downloads' batch files, in this
# order, with no folder entries; under wine, in a prefix of its own kind, menu.exe
# writes the screen and, in one folder on PATH, a batch file as shipped shows the menu
# again. menu.exe is at most 8 KiB.
windows_files=("${doc_files[@]}" menu.exe)
# batch_on_path FOLDER: 1.BAT run in wine's cmd from another folder, with FOLDER on
# PATH; wine's Z: is the root.
batch_on_path() { (cd "$work" && export WINEPATH="Z:${1//\//\\}" && wine_run cmd /c 1.BAT); }
for arch in "${windows_archs[@]}"; do
  archive=$dist/$top-windows-$arch.zip windows=$work/windows-$arch
  check "windows-$arch: menu.exe, its two texts and the batch files, in this order" \
    diff <(zipinfo -1 "$archive") <(lines "${windows_files[@]}")
  unzip -q "$archive" -d "$windows"
  for file in LICENSE.TXT README.TXT; do
    check "windows-$arch: $file: ASCII, CR LF, within 80 columns" is_dos_text "$windows/$file"
  done
  for row in "LICENSE.TXT LICENSE" "README.TXT dist/windows/README.TXT"; do
    read -r file text <<< "$row"
    check "windows-$arch: $file is the release's $text, for Windows" \
      cmp "$windows/$file" <(release_text "$text")
  done
  check "windows-$arch: README.TXT names $top-windows-$arch.zip" \
    grep -qF "$top-windows-$arch.zip" "$windows/README.TXT"
  for batch in "${batch_files[@]}"; do
    check "windows-$arch: $batch as in the DOS package" \
      cmp "$windows/$batch" "$work/package/DOC/MENU/$batch"
  done
  check "windows-$arch: menu.exe is at most 8 KiB" [ "$(stat -c %s "$windows/menu.exe")" -le 8192 ]
  mingw=$(windows_arch "$arch" mingw)
  check "windows-$arch: menu.exe is the windows-$arch build, stripped" \
    cmp "$windows/menu.exe" <(stripped "${build_exe[$arch]}" "$mingw-strip")
  use_wine_prefix "${build_wine_prefix[$arch]}" "$windows/menu.exe"
  run wine_run "$windows/menu.exe" > "$work/windows.txt" < /dev/null
  check "windows-$arch: menu.exe under wine: status 0" status_0 "$work/err"
  check "windows-$arch: menu.exe under wine: the DOS screen, byte for byte" \
    cmp "$work/windows.txt" "$work/screen-dos.txt"
  run batch_on_path "$windows" > "$work/batch.txt" < /dev/null
  check "windows-$arch: 1.BAT under wine's cmd, found on PATH: status 0" status_0 "$work/err"
  check "windows-$arch: 1.BAT under wine's cmd: menu.exe found on PATH shows the menu again" \
    cmp "$work/batch.txt" "$work/screen-dos.txt"
done

# Every text of every download but the source release, as its reader meets it, holds
# no placeholder left to fill in, of the form @WORD@: the programs aside.
texts=(APPINFO DOC) # of the package
for arch in "${linux_archs[@]}"; do
  texts+=("../linux-$arch/$top-linux-$arch/README" "../linux-$arch/$top-linux-$arch/LICENSE"
    "../linux-$arch/$top-linux-$arch/share")
done
for arch in "${windows_archs[@]}"; do
  texts+=("../windows-$arch/README.TXT" "../windows-$arch/LICENSE.TXT"
    "${batch_files[@]/#/../windows-$arch/}")
done
texts+=("${doc_files[@]/#/../image/}")
check "no text of a download keeps a placeholder @WORD@" \
  in_folder "$work/package" lacks -rE '@[A-Za-z_][A-Za-z0-9_]*@' "${texts[@]}"

# Each batch file holds, line for line, what the texts show of it as it comes: the
# block after "N.BAT ... comes as", set in by five blanks in a README.TXT, or a fenced
# block in the README.
# shown_as_it_comes TEXT: for each such block, a line "== N.BAT", then the block.
shown_as_it_comes() {
  tr -d '\r' < "$1" | awk '
    /comes as/ && match($0, /[0-9]+\.BAT/) { batch = substr($0, RSTART, RLENGTH); state = 1; next }
    state == 1 && /^ *```/ { print "== " batch; state = 3; next }
    state == 1 && /^     [^ ]/ { print "== " batch; state = 2 }
    state == 1 && !/^ *$/ { state = 0 }
    state == 2 && /^     / { print substr($0, 6); next }
    state == 2 { state = 0 }
    state == 3 && /^ *```/ { state = 0; next }
    state == 3 { sub(/^   /, ""); print }'
}
for text in "$work/package/DOC/MENU/README.TXT" "$source_dir/README.md"; do
  label=${text#"$work/package/"} label=${label#"$source_dir/"}
  shown_as_it_comes "$text" > "$work/shown"
  check "$label shows a batch file as it comes" grep -q '^== ' "$work/shown"
  while read -r _ batch; do
    check "$label: $batch holds, line for line, what it shows of it" \
      diff <(awk -v batch="$batch" '/^== / { here = ($2 == batch); next } here' "$work/shown") \
      <(tr -d '\r' < "$work/package/DOC/MENU/$batch")
  done < <(grep '^== ' "$work/shown")
done

# The source release: exactly the commit's files in one folder, files 0644 and folders
# 0755, the commit's scripts 0755, and the commit and the list of the files in
# dist/commit. What builds from it is rebuild_test.sh's.
check "the source release: one folder holding the release's files" \
  diff <(tar -tzf "$release" | grep -v '/$' | sort) <(release_files | sed "s|^|$top/|")
check "the source release: every entry 0644, or 0755 for a folder or a script" \
  diff <(tar -tvzf "$release" | awk '{ print $1 }' | sort -u) \
  <(lines -rw-r--r-- -rwxr-xr-x drwxr-xr-x)
if $in_git; then
  executables() { git -C "$source_dir" ls-tree -r HEAD | awk '$1 == "100755" { print $4 }'; }
else
  executables() { release_files | (cd "$source_dir" && while read -r f; do [ ! -x "$f" ] || echo "$f"; done); }
fi
check "the source release: the scripts are the files the release makes executable" \
  diff <(tar -tvzf "$release" | awk '$1 == "-rwxr-xr-x" { print $6 }' | sort) \
  <(executables | sed "s|^|$top/|" | sort)
check "the source release: it carries its commit and the list of its files in dist/commit" \
  cmp <(tar -xzOf "$release" "$top/dist/commit") <(echo "$commit_time $commit_id" && release_files)

summary dist
