#!/usr/bin/env bash
# What script/dist built, as the people who download it get it: the FreeDOS package and
# its description, the floppy image in DOSBox with the batch files of the choices run
# from it, the static Linux builds (under qemu-user on each CPU they are for), each
# menu.exe and a batch file under wine, the source release built without git and as a
# packager builds it, the archives' modes, owners and extra fields, the checksums; then
# every download made again from the source release alone, where git finds no
# repository, and, in a clone, from a copy of the tree in another folder, under another
# umask and with a change that is not committed: each must give the same bytes.
# usage: dist_test.sh DIST MENU.COM SCRDUMP.COM WINEPREFIX_X86_64 WINEPREFIX_X86
set -euo pipefail
dist=$(realpath "$1") menu_com=$2 scrdump_com=$3
wine_prefix_x86_64=$(realpath -m "$4") wine_prefix_x86=$(realpath -m "$5")
export LC_ALL=C MTOOLSRC=/dev/null MTOOLS_SKIP_CHECK=1
source "$(dirname "$0")/../lib.sh"
source "$source_dir/dist/downloads.sh"
source "$source_dir/dist/release.sh"
source "$(dirname "$0")/../windows/wine_prefix.sh"
source "$(dirname "$0")/../dos/screen_dump.sh"
dos_screen > "$work/screen-dos.txt"

lines() { printf '%s\n' "$@"; }
# dos_text FILE: printable ASCII in lines of at most 79 columns, each ended by CR LF.
dos_text() { perl -0777 -ne 'exit !/\A(?:[\x20-\x7e]{0,79}\r\n)+\z/' "$1"; }
# eight_three: every name on standard input, in every part of its path, is 8.3 and
# upper case.
eight_three() { ! grep -vE '^([A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?/)*[A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?$'; }

# The files and their checksums.
check "build/dist holds the downloads and SHA256SUMS" \
  diff <(ls "$dist") <(lines "${downloads[@]}" SHA256SUMS | sort)
check "SHA256SUMS covers every download" \
  diff <(awk '{ print $2 }' "$dist/SHA256SUMS" | sort) <(lines "${downloads[@]}" | sort)
sums_verify() { (cd "$dist" && sha256sum --quiet -c SHA256SUMS); }
check "SHA256SUMS verifies" sums_verify
for file in "${downloads[@]}"; do
  check "the README names $file" grep -qF "$file" "$source_dir/README.md"
done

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
status=0
"$tests/dos/run_dosbox.sh" "$work/c" <<COMMANDS || status=$?
imgmount a "$image" -t floppy
a:
MENU > C:\\IMAGE.TXT
$runs
COMMANDS
check "DOSBox ran the image" [ "$status" -eq 0 ]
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
  elf_machine=$(od -An -tu2 -j18 -N2 "$menu" | tr -d ' ')
  check "linux-$arch: bin/menu is code for ELF machine $(linux_arch "$arch" elf)" \
    [ "$elf_machine" = "$(linux_arch "$arch" elf)" ]
  check "linux-$arch: bin/menu is at most 16 KiB" [ "$(stat -c %s "$menu")" -le 16384 ]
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
    status=0
    env -i "${run[@]}" "$menu" > "$work/linux.txt" < /dev/null || status=$?
    how="linux-$arch: bin/menu under env -i${emulator:+, ${emulator##*/}}"
    check "$how: status 0" [ "$status" -eq 0 ]
    check "$how: the 789 bytes of the screen" cmp "$work/linux.txt" "$screen"
  done
  for file in LICENSE README.md; do
    check "linux-$arch: $file as in the tree" cmp "$linux/$file" "$source_dir/$file"
  done
  check "linux-$arch: share/man/man1/menu.1 is the tree's, with the version" \
    cmp "$linux/share/man/man1/menu.1" <(sed "s/@PROJECT_VERSION@/$version/" "$source_dir/docs/menu.1")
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
  for n in 1 2 3 4 5 6; do
    check "windows-$arch: $n.BAT as in the DOS package" \
      cmp "$windows/$n.BAT" "$work/package/DOC/MENU/$n.BAT"
  done
  check "windows-$arch: menu.exe is at most 8 KiB" [ "$(stat -c %s "$windows/menu.exe")" -le 8192 ]
  if [ "$arch" = x86_64 ]; then
    use_wine_prefix "$wine_prefix_x86_64" "$windows/menu.exe"
  else
    use_wine_prefix "$wine_prefix_x86" "$windows/menu.exe"
  fi
  status=0
  wine "$windows/menu.exe" > "$work/windows.txt" 2> "$work/windows.err" < /dev/null || status=$?
  check "windows-$arch: menu.exe under wine: status 0" shows "$work/windows.err"
  check "windows-$arch: menu.exe under wine: the 520 bytes of the DOS screen" \
    cmp "$work/windows.txt" "$work/screen-dos.txt"
  status=0
  (cd "$work" && WINEPATH=$(winepath -w "$windows") wine cmd /c 1.BAT) \
    > "$work/batch.txt" 2> "$work/batch.err" < /dev/null || status=$?
  check "windows-$arch: 1.BAT under wine's cmd, found on PATH: status 0" \
    shows "$work/batch.err"
  check "windows-$arch: 1.BAT under wine's cmd: menu.exe found on PATH shows the menu again" \
    cmp "$work/batch.txt" "$work/screen-dos.txt"
done

# The source release: exactly the commit's files in one folder, files 0644 and folders
# 0755, the commit's scripts 0755; from it, on a machine without git, the README's first
# command shows the menu, the host workflow passes, and a packager's plain build installs
# where it is told.
release=$dist/$top.tar.gz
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
mkdir "$work/release" "$work/no-git"
tar -xzf "$release" -C "$work/release"
printf '#!/bin/sh\necho "git: not on this machine" >&2\nexit 127\n' > "$work/no-git/git"
chmod +x "$work/no-git/git"
first_command=$(grep -m 1 '^cmake --preset host ' "$source_dir/README.md")
status=0
(cd "$work/release/$top" && PATH=$work/no-git:$PATH bash -c "$first_command") \
  > "$work/release.out" 2>&1 || status=$?
check "the source release without git: the README's first command ran" \
  shows "$work/release.out"
check "the source release without git: the README's first command shows the menu" \
  cmp <(tail -c 789 "$work/release.out") "$screen"
status=0
(cd "$work/release/$top" && PATH=$work/no-git:$PATH cmake --workflow --preset host) \
  > "$work/release.log" 2>&1 || status=$?
check "the source release without git: cmake --workflow --preset host passes" \
  shows "$work/release.log"

# A packager's build: no preset, Debian's own compiler flags, install folders of its own.
# dpkg-buildflags maps the folder it runs in away from the program's file names.
debian_cxxflags=$(cd "$work/release/$top" && dpkg-buildflags --get CXXFLAGS)
debian_ldflags=$(cd "$work/release/$top" && dpkg-buildflags --get LDFLAGS)
status=0
(cd "$work/release/$top" && export PATH=$work/no-git:$PATH &&
  export CXXFLAGS=$debian_cxxflags LDFLAGS=$debian_ldflags &&
  cmake -B "$work/packaged" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
    -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_MANDIR=share/man-pages &&
  cmake --build "$work/packaged" --verbose &&
  DESTDIR=$work/staging cmake --install "$work/packaged" --prefix /usr) \
  > "$work/packaged.log" 2>&1 || status=$?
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

# same_downloads WHAT FOLDER: FOLDER/build/dist holds the same files as DIST, byte for byte.
same_downloads() {
  check "$1: the same files" diff <(ls "$dist") <(ls "$2/build/dist")
  for file in "${downloads[@]}" SHA256SUMS; do
    check "$1: the same $file" cmp "$dist/$file" "$2/build/dist/$file"
  done
}

# The source release alone, unpacked where git finds no repository, under another umask:
# script/dist there makes every download again, the source release itself included.
mkdir "$work/rebuild"
tar -xzf "$release" -C "$work/rebuild"
status=0
(cd "$work/rebuild/$top" && export GIT_CEILING_DIRECTORIES=$work && umask 077 && script/dist) \
  > "$work/rebuild.log" 2>&1 || status=$?
check "script/dist in the unpacked source release ran" shows "$work/rebuild.log"
same_downloads "from the source release" "$work/rebuild/$top"

# In a clone: a second build, of a copy of the tree in another folder, under another
# umask, with a change to the screen that is not committed: the downloads hold the
# commit alone. An unpacked source release has no commits to leave a change out of.
if $in_git; then
  mkdir "$work/second"
  tar -C "$source_dir" --exclude=./build -cf - . | tar -C "$work/second" -xf -
  sed -i 's/Play Games/Play Dames/' "$work/second/src/menu_screen.cpp"
  check "the second tree holds the change" grep -q "Play Dames" "$work/second/src/menu_screen.cpp"
  status=0
  (cd "$work/second" && umask 077 && script/dist) > "$work/second.log" 2>&1 || status=$?
  check "a second build in another folder ran" shows "$work/second.log"
  check "a second build says that the change is not in the downloads" \
    grep -q "changes that are not committed" "$work/second.log"
  same_downloads "a second build" "$work/second"
fi

summary dist
