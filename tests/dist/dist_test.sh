#!/usr/bin/env bash
# What script/dist built, as the people who download it get it: the FreeDOS package and
# its description, the floppy image in DOSBox with the batch files of the choices run
# from it, the static Linux builds (under qemu-user on each CPU they are for), each
# menu.exe and a batch file under wine, the source release built without git and as a
# packager builds it, the archives' modes, owners and extra fields, the checksums; then
# every download made again from the source release alone, where git finds no
# repository, and, in a clone, from a copy of the tree in another folder, under another
# umask, in another time zone and with a change that is not committed: each must give
# the same bytes. Every file in every archive is compared, byte for byte, with what it
# should hold: each program with the build's, stripped; each text with the release's,
# in the form script/dist gives it. Last, a commit whose author's time is not its
# committer's, whose downloads take the committer's time, and whose source release,
# unpacked inside another git repository, makes the same downloads as the clone.
# usage: dist_test.sh DIST MENU.COM SCRDUMP.COM WINEPREFIX_X86_64 WINEPREFIX_X86
#          MENU.EXE_X86_64 MENU.EXE_X86 LINUX_MENU...
# where the LINUX_MENUs are the static Linux builds' bin/menu, in the order of
# cmake/linux-archs.txt, as each build made it.
set -euo pipefail
dist=$(realpath "$1") menu_com=$2 scrdump_com=$3
wine_prefix_x86_64=$(realpath -m "$4") wine_prefix_x86=$(realpath -m "$5")
declare -A build_exe=([x86_64]=$6 [x86]=$7)
shift 7
export LC_ALL=C MTOOLSRC=/dev/null MTOOLS_SKIP_CHECK=1
source "$(dirname "$0")/../lib.sh"
source "$source_dir/dist/downloads.sh"
source "$source_dir/dist/release.sh"
source "$(dirname "$0")/../windows/wine_prefix.sh"
source "$(dirname "$0")/../dos/screen_dump.sh"
dos_screen > "$work/screen-dos.txt"
declare -A build_linux
for arch in "${linux_archs[@]}"; do
  build_linux[$arch]=$1
  shift
done
[ "$#" -eq 0 ] || { echo "dist_test.sh: more Linux programs than cmake/linux-archs.txt has" >&2; exit 2; }

# dos_text FILE: printable ASCII in lines of at most 79 columns, each ended by CR LF.
dos_text() { perl -0777 -ne 'exit !/\A(?:[\x20-\x7e]{0,79}\r\n)+\z/' "$1"; }
# eight_three: every name on standard input, in every part of its path, is 8.3 and
# upper case.
eight_three() { ! grep -vE '^([A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?/)*[A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?$'; }

# What the README promises: four Linux archives, two Windows zips, and the machine each
# Linux program is for, and the CPUs it runs on (the oldest of each kind, and for arm
# every Raspberry Pi's: the Pi 1 and Zero's arm1176, the Pi 2's cortex-a7).
promised_downloads=(MENU.IMG MENU.ZIP "$top-linux-x86_64.tar.gz" "$top-linux-i686.tar.gz"
  "$top-linux-aarch64.tar.gz" "$top-linux-arm.tar.gz" "$top-windows-x86_64.zip"
  "$top-windows-x86.zip" "$top.tar.gz")
declare -A elf_machine=([x86_64]=62 [i686]=3 [aarch64]=183 [arm]=40)
declare -A run_cpus=([x86_64]=- [i686]=pentium2 [aarch64]=cortex-a53 [arm]="arm926,arm1176,cortex-a7")
check "the static Linux builds are the four promised" \
  [ "${linux_archs[*]}" = "x86_64 i686 aarch64 arm" ]

# The files and their checksums.
check "build/dist holds the promised downloads and SHA256SUMS" \
  diff <(ls "$dist") <(lines "${promised_downloads[@]}" SHA256SUMS | sort)
check "SHA256SUMS covers every download" \
  diff <(awk '{ print $2 }' "$dist/SHA256SUMS" | sort) <(lines "${downloads[@]}" | sort)
sums_verify() { (cd "$dist" && sha256sum --quiet -c SHA256SUMS); }
check "SHA256SUMS verifies" sums_verify
# The README writes the version as VERSION in the names, so that a new one edits it once.
for file in "${promised_downloads[@]}"; do
  check "the README names ${file//$version/VERSION}" \
    grep -qF "${file//$version/VERSION}" "$source_dir/README.md"
done

# The source release, against which every other download's texts are compared: the
# commit's files, as git archive gives them (dist/commit filled in), or, in an unpacked
# source release, the tree's own.
release=$dist/$top.tar.gz
mkdir "$work/release" "$work/commit"
tar -xzf "$release" -C "$work/release"
released=$work/release/$top
if $in_git; then
  git -C "$source_dir" archive --format=tar HEAD | tar -xf - -C "$work/commit"
else
  release_files | (cd "$source_dir" && tar -cf - -T -) | tar -xf - -C "$work/commit"
fi
# same_tree A B: the same files under A and B, byte for byte (folders aside).
same_tree() {
  diff <(cd "$1" && find . -type f | sort) <(cd "$2" && find . -type f | sort) &&
    diff -r "$1" "$2"
}
check "the source release: every file is the commit's, byte for byte" \
  same_tree "$released" "$work/commit"

# release_text FILE: a text of the release, as script/dist hands it out to DOS and
# Windows: its version and its date (the commit's, in UTC) filled in, CR LF line ends.
release_date=$(TZ=UTC date -d "@$commit_time" +%F)
release_text() {
  sed -e "s/@VERSION@/$version/g" -e "s/@DATE@/$release_date/g" "$released/$1" |
    perl -pe 's/\n/\r\n/'
}
# stripped PROGRAM STRIP: PROGRAM as an install strips it, with STRIP, and with the
# commit's time for the time stamp that strip writes into a PE header.
stripped() {
  SOURCE_DATE_EPOCH=$commit_time "$2" -o "$work/stripped" "$1"
  cat "$work/stripped"
}

# No archive carries who made it: no extra fields (Unix owners, extra time stamps) in a
# zip; in a tarball, owner and group 0 and no owner's or group's name, which tar would
# list in place of the numbers.
no_extra_fields() {
  if zipinfo -v "$1" | grep 'length of extra field:' | grep -qv ' 0 bytes'; then return 1; fi
  [ "$(zipinfo -1 "$1" | wc -l)" -eq "$(zipinfo -v "$1" | grep -c 'length of extra field:')" ]
}
owners_0() { tar -tvzf "$1" | awk '$2 != "0/0" { bad = 1 } END { exit bad }'; }
for file in "${downloads[@]}"; do
  case $file in
    *.ZIP | *.zip) check "$file: no extra fields" no_extra_fields "$dist/$file" ;;
    *.tar.gz) check "$file: every entry's owner and group are 0, with no names" owners_0 "$dist/$file" ;;
  esac
done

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
# Each text of the package, and the release's text it is made of.
package_texts=("APPINFO/MENU.LSM dist/dos/MENU.LSM" "DOC/MENU/README.TXT dist/dos/README.TXT"
  "DOC/MENU/LICENSE.TXT LICENSE")
for n in 1 2 3 4 5 6; do
  package_texts+=("DOC/MENU/$n.BAT examples/dos/$n.BAT")
done
for row in "${package_texts[@]}"; do
  read -r file text <<< "$row"
  check "MENU.ZIP: $file is the release's $text, for DOS" \
    cmp "$work/package/$file" <(release_text "$text")
done
check "MENU.ZIP: no text keeps a @VERSION@ or @DATE@ to fill in" \
  lacks -rE '@(VERSION|DATE)@' "$work/package/APPINFO" "$work/package/DOC"

lsm=$work/package/APPINFO/MENU.LSM
tr -d '\r' < "$lsm" > "$work/lsm"
check "the LSM runs from Begin3 to End" \
  [ "$(head -n 1 "$work/lsm") $(tail -n 1 "$work/lsm")" = "Begin3 End" ]
for field in Title Version Entered-date Description Keywords Author Maintained-by \
  Primary-site Platforms Copying-policy; do
  check "the LSM has $field" grep -qE "^$field: +[^ ]" "$work/lsm"
done
field() { sed -n "s/^$1: *//p" "$work/lsm"; }
check "the LSM's version is the project's" [ "$(field Version)" = "$version" ]
check "the LSM's date is the release's commit's" \
  [ "$(field Entered-date)" = "$(TZ=UTC date -d "@$commit_time" +%F)" ]
check "the LSM's platform is DOS, its copying policy MIT" \
  [ "$(field Platforms) $(field Copying-policy)" = "DOS MIT" ]
check "SOURCES.ZIP holds the source of the release" \
  diff <(unzip -Z1 "$work/package/SOURCE/MENU/SOURCES.ZIP" | grep -v '/$' | sort) <(release_files)
check "SOURCES.ZIP: no extra fields" no_extra_fields "$work/package/SOURCE/MENU/SOURCES.ZIP"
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
run "$tests/dos/run_dosbox.sh" "$work/c" <<COMMANDS
imgmount a "$image" -t floppy
a:
MENU > C:\\IMAGE.TXT
$runs
COMMANDS
check "DOSBox ran the image" shows "$work/err"
check "MENU from the image: the 520 bytes of the DOS screen" \
  cmp "$work/c/IMAGE.TXT" "$work/screen-dos.txt"
for n in 1 2 3 4 5 6; do
  screen_dump_shows "$n.BAT as shipped ends and leaves the menu on the screen" \
    "$work/c/SHIPPED$n.BIN"
  check "$n.BAT edited starts what it names" [ -s "$work/c/RAN$n.BIN" ]
  screen_dump_shows "$n.BAT edited then shows the menu again" "$work/c/EDITED$n.BIN"
done

# The Linux archives: each holds one folder, whose bin/menu is a static program for its
# architecture, small, and right under qemu-user on each CPU it is built for.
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
    lacks -E 'INTERP|NEEDED' <(readelf -ld "$menu")
  machine=$(od -An -tu2 -j18 -N2 "$menu" | tr -d ' ')
  check "linux-$arch: bin/menu is code for ELF machine ${elf_machine[$arch]}" \
    [ "$machine" = "${elf_machine[$arch]}" ]
  check "linux-$arch: bin/menu is at most 16 KiB" [ "$(stat -c %s "$menu")" -le 16384 ]
  compiler=$(linux_arch "$arch" g++)
  check "linux-$arch: bin/menu is the linux-$arch build, stripped" \
    cmp "$menu" <(stripped "${build_linux[$arch]}" "${compiler%g++}strip")
  check "linux-$arch: the table runs it on the promised CPUs" \
    [ "$(linux_arch "$arch" cpus)" = "${run_cpus[$arch]}" ]
  # env -i takes PATH away: the emulator by its full path.
  qemu=$(linux_arch "$arch" qemu) runs=("")
  if [ "$qemu" != - ]; then
    runs=()
    IFS=, read -ra cpus <<< "${run_cpus[$arch]}"
    for cpu in "${cpus[@]}"; do
      runs+=("$(command -v "$qemu") -cpu $cpu")
    done
  fi
  for emulator in "${runs[@]}"; do
    read -ra run <<< "$emulator"
    run env -i "${run[@]}" "$menu" > "$work/linux.txt" < /dev/null
    how="linux-$arch: bin/menu under env -i${emulator:+, ${emulator##*/}}"
    check "$how: status 0" shows "$work/err"
    check "$how: the 789 bytes of the screen" cmp "$work/linux.txt" "$screen"
  done
  for file in LICENSE README.md; do
    check "linux-$arch: $file as in the release" cmp "$linux/$file" "$released/$file"
  done
  check "linux-$arch: share/man/man1/menu.1 is the release's, with the version and the commit's day" \
    cmp "$linux/share/man/man1/menu.1" <(sed -e "s/@PROJECT_VERSION@/$version/" \
      -e "s/@MENU_DATE@/$(TZ=UTC date -d "@$commit_time" +%F)/" "$released/docs/menu.1")
done

# The Windows archives: menu.exe, its texts and the DOS downloads' batch files; under
# wine, in a prefix of its own kind, menu.exe writes the screen and, in one folder on
# PATH, a batch file as shipped shows the menu again. menu.exe is at most 8 KiB.
windows_files=("${doc_files[@]}" menu.exe)
for arch in "${windows_archs[@]}"; do
  archive=$dist/$top-windows-$arch.zip windows=$work/windows-$arch
  check "windows-$arch: menu.exe, its two texts and the batch files" \
    diff <(unzip -Z1 "$archive") <(lines "${windows_files[@]}")
  unzip -q "$archive" -d "$windows"
  for file in LICENSE.TXT README.TXT; do
    check "windows-$arch: $file: ASCII, CR LF, within 80 columns" dos_text "$windows/$file"
  done
  for row in "LICENSE.TXT LICENSE" "README.TXT dist/windows/README.TXT"; do
    read -r file text <<< "$row"
    check "windows-$arch: $file is the release's $text, for Windows" \
      cmp "$windows/$file" <(release_text "$text")
  done
  for n in 1 2 3 4 5 6; do
    check "windows-$arch: $n.BAT as in the DOS package" \
      cmp "$windows/$n.BAT" "$work/package/DOC/MENU/$n.BAT"
  done
  check "windows-$arch: menu.exe is at most 8 KiB" [ "$(stat -c %s "$windows/menu.exe")" -le 8192 ]
  mingw=x86_64-w64-mingw32
  [ "$arch" = x86_64 ] || mingw=i686-w64-mingw32
  check "windows-$arch: menu.exe is the windows-$arch build, stripped" \
    cmp "$windows/menu.exe" <(stripped "${build_exe[$arch]}" "$mingw-strip")
  if [ "$arch" = x86_64 ]; then
    use_wine_prefix "$wine_prefix_x86_64" "$windows/menu.exe"
  else
    use_wine_prefix "$wine_prefix_x86" "$windows/menu.exe"
  fi
  run wine "$windows/menu.exe" > "$work/windows.txt" < /dev/null
  check "windows-$arch: menu.exe under wine: status 0" shows "$work/err"
  check "windows-$arch: menu.exe under wine: the 520 bytes of the DOS screen" \
    cmp "$work/windows.txt" "$work/screen-dos.txt"
  run env -C "$work" WINEPATH="$(winepath -w "$windows")" wine cmd /c 1.BAT \
    > "$work/batch.txt" < /dev/null
  check "windows-$arch: 1.BAT under wine's cmd, found on PATH: status 0" shows "$work/err"
  check "windows-$arch: 1.BAT under wine's cmd: menu.exe found on PATH shows the menu again" \
    cmp "$work/batch.txt" "$work/screen-dos.txt"
done

# The source release: exactly the commit's files in one folder, files 0644 and folders
# 0755, the commit's scripts 0755; from it, on a machine without git, the README's first
# command shows the menu, the host workflow passes, and a packager's plain build installs
# where it is told.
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
check "the source release: it carries its commit in dist/commit" \
  cmp <(tar -xzOf "$release" "$top/dist/commit") <(echo "$commit_time $commit_id")
mkdir "$work/no-git"
printf '#!/bin/sh\necho "git: not on this machine" >&2\nexit 127\n' > "$work/no-git/git"
chmod +x "$work/no-git/git"
first_command=$(grep -m 1 '^cmake --preset host ' "$source_dir/README.md")
PATH=$work/no-git:$PATH run in_folder "$released" bash -c "$first_command" > "$work/release.out"
check "the source release without git: the README's first command ran" \
  shows "$work/release.out"
check "the source release without git: the README's first command shows the menu" \
  cmp <(tail -c 789 "$work/release.out") "$screen"
PATH=$work/no-git:$PATH run in_folder "$released" cmake --workflow --preset host \
  > "$work/release.log"
check "the source release without git: cmake --workflow --preset host passes" \
  shows "$work/release.log"

# A packager's build: no preset, Debian's own compiler flags, install folders of its own.
# dpkg-buildflags maps the folder it runs in away from the program's file names.
debian_cxxflags=$(cd "$released" && dpkg-buildflags --get CXXFLAGS)
debian_ldflags=$(cd "$released" && dpkg-buildflags --get LDFLAGS)
packager_build() {
  export CXXFLAGS=$debian_cxxflags LDFLAGS=$debian_ldflags
  cmake -B "$work/packaged" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
    -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_MANDIR=share/man-pages &&
    cmake --build "$work/packaged" --verbose &&
    DESTDIR=$work/staging cmake --install "$work/packaged" --prefix /usr
}
PATH=$work/no-git:$PATH run in_folder "$released" packager_build > "$work/packaged.log"
check "a packager's plain build: built and installed" shows "$work/packaged.log"
check "a packager's plain build: Debian's flags reach the compiler" \
  grep -qF -- "$debian_cxxflags" "$work/packaged.log"
check "a packager's plain build: warnings are not made errors" \
  lacks -E -- '-Werror( |$)' "$work/packaged.log"
check "a packager's plain build: installed in CMAKE_INSTALL_BINDIR and CMAKE_INSTALL_MANDIR" \
  diff <(cd "$work/staging" && find . -type f | sort) \
  <(lines ./usr/games/menu ./usr/share/man-pages/man1/menu.1)
check "a packager's plain build: the program shows the menu" \
  cmp <("$work/staging/usr/games/menu") "$screen"

# same_downloads WHAT FOLDER [DIST]: FOLDER/build/dist holds the same files as DIST (the
# downloads under test, unless it is given), byte for byte.
same_downloads() {
  local expected=${3:-$dist}
  check "$1: the same files" diff <(ls "$expected") <(ls "$2/build/dist")
  for file in "${promised_downloads[@]}" SHA256SUMS; do
    check "$1: the same $file" cmp "$expected/$file" "$2/build/dist/$file"
  done
}
# dist_in FOLDER UMASK: script/dist, run in FOLDER under UMASK, for a log.
dist_in() { (cd "$1" && umask "$2" && script/dist) 2>&1; }
# Time zones far from UTC, in which a local time stamp gives other bytes and, for most
# of each day, another date. tzdata must know them, or they would be UTC.
for zone in America/Los_Angeles Pacific/Kiritimati Asia/Tokyo; do
  check "the time zone $zone is not UTC" [ "$(TZ=$zone date -d "@$commit_time" +%z)" != +0000 ]
done

# The source release alone, unpacked where git finds no repository, under another umask
# and in another time zone: script/dist there makes every download again, the source
# release itself included.
mkdir "$work/rebuild"
tar -xzf "$release" -C "$work/rebuild"
TZ=America/Los_Angeles GIT_CEILING_DIRECTORIES=$work run dist_in "$work/rebuild/$top" 077 \
  > "$work/rebuild.log"
check "script/dist in the unpacked source release ran" shows "$work/rebuild.log"
same_downloads "from the source release" "$work/rebuild/$top"

# In a clone: a second build, of a copy of the tree in another folder, under another
# umask, in another time zone, with a change to the screen that is not committed: the
# downloads hold the commit alone. An unpacked source release has no commits to leave a
# change out of.
if $in_git; then
  mkdir "$work/second"
  tar -C "$source_dir" --exclude=./build -cf - . | tar -C "$work/second" -xf -
  sed -i 's/Play Games/Play Dames/' "$work/second/src/menu_screen.cpp"
  check "the second tree holds the change" grep -q "Play Dames" "$work/second/src/menu_screen.cpp"
  TZ=Pacific/Kiritimati run dist_in "$work/second" 077 > "$work/second.log"
  check "a second build in another folder ran" shows "$work/second.log"
  check "a second build says that the change is not in the downloads" \
    grep -q "changes that are not committed" "$work/second.log"
  same_downloads "a second build" "$work/second"
fi

# A commit written nine days before it was committed: the tree, committed anew in a
# repository of its own. git archive and %ct take the committer's time, and so does
# every download. Its source release, unpacked inside another git repository, is not
# taken for that repository's: it makes the same downloads as the clone.
if $in_git; then
  third=$work/third written=$((commit_time - 10 * 86400)) committed=$((commit_time - 86400))
  mkdir "$third"
  tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$third" -xf -
  git init -q "$third"
  GIT_AUTHOR_DATE="@$written +0000" GIT_COMMITTER_DATE="@$committed +0000" \
    commit_all "$third" "Written before it was committed"
  third_id=$(git -C "$third" rev-parse HEAD)
  check "the third commit's author's and committer's times differ" \
    [ "$(git -C "$third" log -1 --format='%at %ct')" = "$written $committed" ]
  TZ=Asia/Tokyo run dist_in "$third" 022 > "$work/third.log"
  check "a commit written before it was committed: script/dist ran" shows "$work/third.log"
  third_release=$third/build/dist/$top.tar.gz
  check "its source release carries the committer's time in dist/commit" \
    cmp <(tar -xzOf "$third_release" "$top/dist/commit") <(echo "$committed $third_id")
  check "every entry of its source release has the committer's time" \
    lacks -v " $(TZ=UTC date -d "@$committed" '+%F %T') " <(TZ=UTC tar --full-time -tvzf "$third_release")
  check "its LSM's date is the committer's" \
    grep -qE "^Entered-date: +$(TZ=UTC date -d "@$committed" +%F)"$'\r$' \
    <(unzip -p "$third/build/dist/MENU.ZIP" APPINFO/MENU.LSM)

  outer=$work/outer
  mkdir "$outer"
  echo "Another project." > "$outer/README"
  git init -q "$outer"
  commit_all "$outer" "Another project"
  tar -xzf "$third_release" -C "$outer"
  check "git takes the unpacked release for part of the outer repository" \
    [ "$(git -C "$outer/$top" rev-parse --show-toplevel)" = "$(cd "$outer" && pwd -P)" ]
  TZ=America/Los_Angeles run dist_in "$outer/$top" 077 > "$work/outer.log"
  check "script/dist in the release unpacked inside another repository ran" shows "$work/outer.log"
  same_downloads "the release inside another repository, against its clone" "$outer/$top" \
    "$third/build/dist"
fi

summary dist
