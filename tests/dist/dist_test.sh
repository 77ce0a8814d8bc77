#!/usr/bin/env bash
# What script/dist built, as the people who download it get it: the FreeDOS package and
# its description, the floppy image in DOSBox with the batch files of the choices run
# from it, the static Linux builds (under qemu-user on each CPU they are for) and the
# steps of their README, the scripts of the choices and musl's notice, which they carry,
# each menu.exe and a batch file under wine, the release notes in each, the source release
# against the commit, the archives' own entries (names, order, methods, attributes,
# owners, extra fields), the checksums, and the texts as their readers meet them: the
# version, no placeholder left, the batch files that the download holds named, the
# first one shown as it comes, DOS's texts ASCII with CR LF. Each program is compared,
# byte for byte, with the build's, stripped. Then the downloads of another screen, which
# script/dist --screen SCREEN made into SCREEN_DIST from SCREEN and the batch files
# beside it (script/test gives it tests/fixtures/own-screen/screen.txt), each program
# run there: the screen, its batch files, and texts that name them and none of the
# default screen's choices; and the one line with which script/dist refuses an
# argument, a screen or a batch file. The source release built and every download made
# again from it are rebuild_test.sh's.
# usage: dist_test.sh DIST SCREEN_DIST SCREEN MENU.COM SCRDUMP.COM WINDOWS_BUILD... LINUX_MENU...
# where each WINDOWS_BUILD is two arguments, the build's menu.exe and the wine prefix
# that its tests made, one build for each row of cmake/windows-archs.txt, in its order,
# and the LINUX_MENUs are the static Linux builds' bin/menu, in the order of
# cmake/linux-archs.txt, as each build made it.
set -euo pipefail
dist=$(realpath "$1") screen_dist=$(realpath "$2") own_screen=$(realpath "$3") menu_com=$4 scrdump_com=$5
shift 5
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

# as_unix FILE: a text for DOS or Windows with LF line ends, as the release holds it.
as_unix() { tr -d '\r' < "$1"; }
# dos_lines FILE: every line of FILE ends with CR LF.
dos_lines() { perl -0777 -ne 'exit !/\A(?:[^\r\n]*\r\n)+\z/' "$1"; }
# named_batch_files TEXT: for each place where TEXT names the batch files ("the batch
# files 1.BAT to 6.BAT", or "1.BAT, 2.BAT and 5.BAT"), a line of their names.
named_batch_files() {
  as_unix "$1" | tr '\n' ' ' | tr -s ' ' | perl -ne '
    while (/batch files ((?:\d+\.BAT(?:, | and | to ))*\d+\.BAT)/g) {
      my @names;
      for (split /, | and /, $1) {
        if (/^(\d+)\.BAT to (\d+)\.BAT$/) { push @names, map { "$_.BAT" } $1 .. $2 } else { push @names, $_ }
      }
      print "@names\n" }'
}
# names_batch_files TEXT BATCH...: TEXT names the batch files, and each time these.
names_batch_files() {
  [ -n "$(named_batch_files "$1")" ] &&
    diff <(named_batch_files "$1" | sort -u) <(echo "${@:2}")
}
# files_listed TEXT: what FILES lists, a name a line: the first word of each line set
# in by two blanks, and the batch files that it names.
files_listed() {
  {
    readme_section "$1" FILES | awk '/^  [^ ]/ { print $1 }'
    readme_section "$1" FILES > "$work/files-section"
    named_batch_files "$work/files-section" | tr ' ' '\n'
  } | sort
}
# no_placeholder FILE...: no text holds a placeholder left to fill in, @WORD@.
no_placeholder() { lacks -rE '@[A-Za-z_][A-Za-z0-9_]*@' "$@"; }
# shown_as_it_comes TEXT: for each such block, a line "== N.BAT", then the block.
shown_as_it_comes() {
  tr -d '\r' < "$1" | awk '
    /comes as/ && match($0, /[0-9]+\.BAT/) { batch = substr($0, RSTART, RLENGTH); state = 1; next }
    state == 1 && /^     [^ ]/ { print "== " batch; state = 2 }
    state == 1 && !/^ *$/ { state = 0 }
    state == 2 && /^     / { print substr($0, 6); next }
    state == 2 { state = 0 }'
}
release_date=$(TZ=UTC date -d "@$commit_time" +%F)
# The manual page as the source release makes it when it is configured: its version,
# its commit's day and its screen filled in.
cmake -S "$released" -B "$work/release-page" -DBUILD_TESTING=OFF > "$work/release-page.log"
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

# same_batch DOWNLOADED SOURCE: DOWNLOADED has CR LF line ends, and is SOURCE otherwise.
same_batch() { dos_lines "$1" && cmp <(as_unix "$1") <(as_unix "$2"); }
# same_files_as FOLDER OTHER [LEFT_OUT]: FOLDER holds the files of OTHER but LEFT_OUT,
# each the same.
same_files_as() {
  local file
  diff <(ls "$1") <(cd "$2" && for file in *; do [ "$file" = "${3-}" ] || echo "$file"; done) ||
    return 1
  for file in "$1"/*; do cmp "$file" "$2/${file##*/}" || return 1; done
}
# names_no_default_choice FILE...: no FILE, or file in a folder FILE, holds a choice of
# the default screen, a line of $work/default-choices.
names_no_default_choice() { [ -s "$work/default-choices" ] && lacks -rF -f "$work/default-choices" "$@"; }

# The downloads of another screen, as script/dist --screen made them from its file and
# the batch files beside it: every download but the source release, each checked once,
# its programs run there, its texts read as their readers meet them. A part of the
# checks, side by side with the others.
another_screen() {
  own_folder=$(dirname "$own_screen")
  # Listed here, apart from script/dist's own lister, which these checks hold to its files.
  mapfile -t own_batch_files < <(cd "$own_folder" && find . -maxdepth 1 -name '*.BAT' |
    sed 's|^\./||' | grep -E '^[0-9]+\.BAT$' | sort -n)
  mapfile -t own_downloads < <(lines "${promised_downloads[@]}" | grep -vxF "$top.tar.gz")
  check "another screen: the downloads but the source release, and SHA256SUMS" \
    diff <(ls "$screen_dist") <(lines "${own_downloads[@]}" SHA256SUMS | sort)
  check "another screen: SHA256SUMS covers them, in byte order" \
    diff <(awk '{ print $2 }' "$screen_dist/SHA256SUMS") <(lines "${own_downloads[@]}" | LC_ALL=C sort)
  check "another screen: SHA256SUMS verifies" in_folder "$screen_dist" sha256sum --quiet -c SHA256SUMS
  screen=$own_screen
  dos_screen > "$work/own-dos.txt"
  # The default screen's choices, as its golden file shows them, which no text may name.
  mapfile -t default_choices < <(perl -CSD -Mutf8 -ne 'print "$1\n" if /║ +[0-9]+ ║ (.*?) *║/' \
    "$tests/fixtures/screen.txt")
  own=$work/own
  mkdir -p "$own/image" "$own/package" "$own/c"
  mcopy -n -i "$screen_dist/MENU.IMG" '::*.*' "$own/image/"
  unzip -q "$screen_dist/MENU.ZIP" -d "$own/package"
  own_texts=("$own/image/README.TXT" "$own/image/LICENSE.TXT" "$own/package/APPINFO/MENU.LSM")
  check "another screen: MENU.IMG holds the program, its texts and the screen's batch files" \
    diff <(ls "$own/image") <(lines MENU.COM README.TXT LICENSE.TXT NEWS.TXT "${own_batch_files[@]}" | sort)
  for batch in "${own_batch_files[@]}"; do
    check "another screen: $batch, with CR LF, is the one beside the screen" \
      same_batch "$own/image/$batch" "$own_folder/$batch"
  done
  check "another screen: MENU.ZIP's BIN/MENU.COM is the floppy's" \
    cmp "$own/package/BIN/MENU.COM" "$own/image/MENU.COM"
  check "another screen: MENU.ZIP's DOC/MENU holds what the floppy holds but MENU.COM, the same" \
    same_files_as "$own/package/DOC/MENU" "$own/image" MENU.COM
  # The source of its MENU.COM: the project's, and the screen with the files beside it.
  mkdir "$own/sources"
  unzip -q "$own/package/SOURCE/MENU/SOURCES.ZIP" -d "$own/sources"
  check "another screen: SOURCES.ZIP's screen/ holds the screen and the files beside it" \
    same_files_as "$own/sources/screen" "$own_folder"
  check "another screen: README.TXT says where SOURCES.ZIP holds the screen" \
    grep -qF "Its screen is screen/${own_screen##*/} in SOURCES.ZIP" "$own/image/README.TXT"
  for text in image/README.TXT image/LICENSE.TXT package/APPINFO/MENU.LSM; do
    check "another screen: $text: ASCII, CR LF, within 80 columns" is_dos_text "$own/$text"
  done
  for text in image/README.TXT package/APPINFO/MENU.LSM; do
    check "another screen: $text names the batch files ${own_batch_files[*]}" \
      names_batch_files "$own/$text" "${own_batch_files[*]}"
  done
  check "another screen: README.TXT's FILES lists what MENU.IMG holds" \
    diff <(files_listed "$own/image/README.TXT") <(ls "$own/image")

  # In DOSBox, from the floppy: MENU redirected, then on the console.
  cp "$scrdump_com" "$own/c/SCRDUMP.COM"
  run "$tests/dos/run_dosbox.sh" "$own/c" <<COMMANDS
imgmount a "$screen_dist/MENU.IMG" -t floppy
a:
MENU > C:\\OWN.TXT
cls
MENU
C:\\SCRDUMP.COM C:\\OWN.BIN
COMMANDS
  check "another screen: DOSBox ran the floppy" status_0 "$work/err"
  check "another screen: MENU from the floppy writes its DOS form, byte for byte" \
    cmp "$own/c/OWN.TXT" "$work/own-dos.txt"
  screen_dump_shows "another screen: MENU from the floppy on DOSBox's console" "$own/c/OWN.BIN"

  for arch in "${windows_archs[@]}"; do
    windows=$own/windows-$arch
    unzip -q "$screen_dist/$top-windows-$arch.zip" -d "$windows"
    own_texts+=("$windows/README.TXT" "$windows/LICENSE.TXT")
    check "windows-$arch, another screen: menu.exe, its texts and the screen's batch files" \
      diff <(ls "$windows") <(lines menu.exe README.TXT LICENSE.TXT NEWS.TXT "${own_batch_files[@]}" | sort)
    for batch in "${own_batch_files[@]}"; do
      check "windows-$arch, another screen: $batch as on the floppy" cmp "$windows/$batch" "$own/image/$batch"
    done
    check "windows-$arch, another screen: README.TXT: ASCII, CR LF, within 80 columns" \
      is_dos_text "$windows/README.TXT"
    check "windows-$arch, another screen: README.TXT names the batch files ${own_batch_files[*]}" \
      names_batch_files "$windows/README.TXT" "${own_batch_files[*]}"
    check "windows-$arch, another screen: README.TXT's FILES lists what the zip holds" \
      diff <(files_listed "$windows/README.TXT") <(ls "$windows")
    use_wine_prefix "${build_wine_prefix[$arch]}" "$windows/menu.exe"
    run wine_run "$windows/menu.exe" > "$work/windows.txt" < /dev/null
    check "windows-$arch, another screen: menu.exe under wine: status 0" status_0 "$work/err"
    check "windows-$arch, another screen: menu.exe under wine: its DOS form, byte for byte" \
      cmp "$work/windows.txt" "$work/own-dos.txt"
  done

  # choice_script_texts FOLDER: each script of a choice, N, that FOLDER holds, by number: a
  # line "== N", then the script.
  choice_script_texts() {
    local script
    for script in $(find "$1" -maxdepth 1 -type f -regex '.*/[0-9]+' -printf '%f\n' | sort -n); do
      echo "== $script" && cat "$1/$script"
    done
  }
  for arch in "${linux_archs[@]}"; do
    mkdir "$own/linux-$arch"
    tar -xzf "$screen_dist/$top-linux-$arch.tar.gz" -C "$own/linux-$arch"
    linux=$own/linux-$arch/$top-linux-$arch
    own_texts+=("$linux/README" "$linux/LICENSE")
    qemu=$(linux_arch "$arch" qemu) emulator=()
    if [ "$qemu" != - ]; then
      IFS=, read -ra cpus <<< "$(linux_arch "$arch" cpus)"
      emulator=("$(command -v "$qemu")" -cpu "${cpus[0]}")
    fi
    run env -i "${emulator[@]}" "$linux/bin/menu" > "$work/linux.txt" < /dev/null
    check "linux-$arch, another screen: bin/menu${emulator[*]:+ under ${emulator[0]##*/} -cpu ${cpus[0]}}: status 0" \
      status_0 "$work/err"
    check "linux-$arch, another screen: bin/menu writes the screen, byte for byte" \
      cmp "$work/linux.txt" "$own_screen"
    check "linux-$arch, another screen: share/man/man1/menu.1, the manual page" \
      [ -s "$linux/share/man/man1/menu.1" ]
    check "linux-$arch, another screen: choices/ holds the scripts beside the screen" \
      diff <(choice_script_texts "$linux/choices") <(choice_script_texts "$own_folder")
    check "linux-$arch, another screen: the choices' scripts are 0755" \
      lacks -v '^-rwxr-xr-x ' <(tar -tvzf "$screen_dist/$top-linux-$arch.tar.gz" | grep '/choices/.')
  done

  check "another screen: no text keeps a placeholder @WORD@" no_placeholder "${own_texts[@]}" \
    "$own/package/DOC/MENU" "$own/linux-"*/*/share
  lines "${default_choices[@]}" > "$work/default-choices"
  check "another screen: no text names a choice of the default screen" \
    names_no_default_choice "${own_texts[@]}" "$own/package/DOC/MENU/README.TXT"
  check "another screen: no manual page names a choice of the default screen" \
    names_no_default_choice "$own/linux-"*/*/share
  for text in "$own/image/README.TXT" "$own/windows-x86_64/README.TXT"; do
    label="another screen: ${text#"$own/"}"
    shown_as_it_comes "$text" > "$work/shown"
    check "$label shows ${own_batch_files[0]} as it comes" grep -qxF "== ${own_batch_files[0]}" "$work/shown"
    check "$label: ${own_batch_files[0]} holds, line for line, what it shows of it" \
      diff <(awk -v batch="${own_batch_files[0]}" '/^== / { here = ($2 == batch); next } here' "$work/shown") \
      <(as_unix "$own/image/${own_batch_files[0]}")
  done
}
checks_started another-screen another_screen

# What script/dist refuses, before it builds anything: one line on standard error that
# names the file and what to do, and its status. Each folder here holds a screen and its
# batch files, made below. They start here, side by side with the checks below, and are
# checked at the end.
mkdir "$work/refused"
for folder in no-batch no-script latin-1 lone-cr no-line-end dollar; do
  mkdir "$work/refused/$folder"
  cp "$own_screen" "$work/refused/$folder/screen.txt"
  [ "$folder" = no-batch ] || printf '@ECHO OFF\r\nMENU\r\n' > "$work/refused/$folder/1.BAT"
  [ "$folder" = no-script ] || printf '#!/bin/sh\nmenu\n' > "$work/refused/$folder/1"
done
printf 'REM Caf\xe9\r\nMENU\r\n' > "$work/refused/latin-1/2.BAT"
printf '@ECHO OFF\rMENU\n' > "$work/refused/lone-cr/2.BAT"
printf '@ECHO OFF\nMENU' > "$work/refused/no-line-end/2.BAT"
# shellcheck disable=SC2016 # the screen's own "$"
printf 'Price: $5\n' > "$work/refused/dollar/screen.txt"
refusals=$(cat <<'EOF'
# WHAT                           | ARGUMENTS                         | STATUS | THE LINE BEGINS
an unknown argument              | --screens DIR/dollar/screen.txt   | 2 | usage: script/dist [--screen FILE]
--screen without its file        | --screen                          | 2 | usage: script/dist [--screen FILE]
a screen file that is not there  | --screen DIR/none.txt             | 1 | script/dist: DIR/none.txt: no such file: give --screen the path of a screen file
a folder with no batch file      | --screen DIR/no-batch/screen.txt  | 1 | script/dist: DIR/no-batch holds no batch files: put N.BAT, for choice N, beside the screen
a folder with no script of a choice | --screen DIR/no-script/screen.txt | 1 | script/dist: DIR/no-script holds no script of a choice: put N, the script of choice N for a POSIX shell, beside the screen
a batch file in Latin-1          | --screen DIR/latin-1/screen.txt   | 1 | script/dist: DIR/latin-1/2.BAT:1: the byte 0xE9 is not ASCII: write the batch file in ASCII
a CR that ends no line           | --screen DIR/lone-cr/screen.txt   | 1 | script/dist: DIR/lone-cr/2.BAT:1: a CR that ends no line: end each line with CR LF or LF
a last line with no line end     | --screen DIR/no-line-end/screen.txt | 1 | script/dist: DIR/no-line-end/2.BAT:2: the last line has no line end: end it with CR LF or LF
a screen the build refuses       | --screen DIR/dollar/screen.txt    | 1 | script/dist: DIR/dollar/screen.txt:1:8: "$"
EOF
)
# The rows run side by side, each named by its WHAT, its standard error to
# $work/refused/WHAT.err, and are checked after: refused WHAT ARGUMENTS STATUS LINE, that
# script/dist ARGUMENTS ended with STATUS, its standard error one line that begins with
# LINE; DIR, in both, is $work/refused.
refusal_started() {
  local arguments
  read -ra arguments <<< "${2//DIR/$work/refused}"
  started "refused $1" refusal_run "$work/refused/$1.err" "${arguments[@]}"
}
refusal_run() { "$source_dir/script/dist" "${@:2}" 2> "$1"; }
refused() {
  ended "refused $1"
  check "script/dist refuses $1: status $3" [ "$status" = "$3" ]
  check "script/dist refuses $1: one line, \"${4//DIR/...}...\"" \
    one_line_like "${4//DIR/$work/refused}" "$work/refused/$1.err"
}
# one_line_like START FILE: FILE is one line, which begins with START.
one_line_like() {
  if [ "$(wc -l < "$2")" = 1 ] && [[ $(cat "$2") == "$1"* ]]; then return 0; fi
  indent < "$2"
  return 1
}
cases refusal_started <<< "$refusals"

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
doc_files=("${batch_files[@]}" LICENSE.TXT NEWS.TXT README.TXT)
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
check "MENU.ZIP: DOC/MENU/LICENSE.TXT is the release's LICENSE" \
  cmp <(as_unix "$work/package/DOC/MENU/LICENSE.TXT") "$released/LICENSE"
check "MENU.ZIP: DOC/MENU/NEWS.TXT is the release's NEWS.md" \
  cmp <(as_unix "$work/package/DOC/MENU/NEWS.TXT") "$released/NEWS.md"
for batch in "${batch_files[@]}"; do
  check "MENU.ZIP: DOC/MENU/$batch is the release's examples/dos/$batch" \
    cmp <(as_unix "$work/package/DOC/MENU/$batch") "$released/examples/dos/$batch"
done
readme=$work/package/DOC/MENU/README.TXT
check "MENU.ZIP: README.TXT is the one for DOS, of version $version" \
  [ "$(head -n 1 "$readme")" = "MENU $version for DOS"$'\r' ]
check "MENU.ZIP: README.TXT names the batch files ${batch_files[*]}" \
  names_batch_files "$readme" "${batch_files[*]}"
check "MENU.ZIP: README.TXT's FILES lists what MENU.IMG holds" \
  diff <(files_listed "$readme") <(mdir -b -i "$dist/MENU.IMG" :: | sed 's|^::/||' | sort)
check "MENU.ZIP: MENU.LSM names the batch files ${batch_files[*]}" \
  names_batch_files "$work/package/APPINFO/MENU.LSM" "${batch_files[*]}"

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

# The scripts of the choices, N for choice N, that examples/posix holds, in name order.
choice_scripts=$(cd "$released/examples/posix" && find . -type f -printf '%f\n' | sort)
mapfile -t choice_scripts <<< "$choice_scripts"
# The Linux archives: each holds one folder, named after the archive, whose bin/menu is
# a static program for the machine of its row of cmake/linux-archs.txt, small, and right
# under qemu-user on each CPU of that row; its README is the one for Linux.
for arch in "${linux_archs[@]}"; do
  name=$top-linux-$arch
  archive=$dist/$name.tar.gz
  check "linux-$arch: one folder, $name, with the program, its manual, README, licence, release notes, musl's notice and the choices' scripts" \
    diff <(tar -tzf "$archive") <(lines "$name/" "$name/COPYRIGHT.musl" "$name/LICENSE" \
    "$name/NEWS.md" "$name/README" "$name/bin/" "$name/bin/menu" "$name/choices/" \
    "${choice_scripts[@]/#/$name/choices/}" "$name/share/" "$name/share/man/" \
    "$name/share/man/man1/" "$name/share/man/man1/menu.1")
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
  check "linux-$arch: README is the one for Linux, of version $version" \
    [ "$(head -n 1 "$linux/README")" = "menu $version for Linux" ]
  check "linux-$arch: share/man/man1/menu.1 is the page of version $version, of the commit's day" \
    grep -qxF ".TH MENU 1 $release_date \"menu $version\" \"User Commands\"" "$linux/share/man/man1/menu.1"
  check "linux-$arch: share/man/man1/menu.1 is the page that the source release configures" \
    cmp "$linux/share/man/man1/menu.1" "$work/release-page/menu.1"
  check "linux-$arch: NEWS.md as in the release" cmp "$linux/NEWS.md" "$released/NEWS.md"
  for script in "${choice_scripts[@]}"; do
    check "linux-$arch: choices/$script is the release's examples/posix/$script" \
      cmp "$linux/choices/$script" "$released/examples/posix/$script"
  done
  check "linux-$arch: the choices' scripts are 0755" \
    lacks -v '^-rwxr-xr-x .*/choices/[0-9]*$' <(tar -tvzf "$archive" | grep '/choices/.')
  # Whose code the program holds, and the notice that its licence asks each copy to carry.
  check "linux-$arch: bin/menu holds musl's code: its strerror texts" \
    grep -qaF 'No space left on device' "$menu"
  check "linux-$arch: COPYRIGHT.musl holds musl's copyright, Rich Felker's" \
    grep -qE 'Copyright.* Rich Felker' "$linux/COPYRIGHT.musl"
  check "linux-$arch: COPYRIGHT.musl holds the MIT licence, whose notice every copy carries" \
    grep -qF 'The above copyright notice and this permission notice shall be included' "$linux/COPYRIGHT.musl"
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
  readme_section "$1" "$2" | sed -n 's/^    \([^ ]\)/\1/p'
}
linux=$work/linux-x86_64/$top-linux-x86_64 home=$work/home usr_local=$work/system/usr/local
mkdir "$home" "$work/sudo"
open_to_others "$usr_local/bin"
open_to_others "$usr_local/share/man"
# shellcheck disable=SC2016 # the stand-in's own shell expands them
printf '#!/bin/sh\n[ "$(id -u)" -eq 0 ] || exec sudo -n "$@"\nexec "$@"\n' > "$work/sudo/sudo"
chmod +x "$work/sudo/sudo"
for section in "READING THE MANUAL PAGE" "INSTALLING FOR YOURSELF" "INSTALLING FOR EVERY USER" \
  "THE CHOICES"; do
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
# The choices, after menu is installed for yourself: 1 is found on the PATH that
# ~/.profile sets, beside ~/.local/bin, which most systems put on it.
run as_written "THE CHOICES" > "$work/choices.log"
check "the README for Linux, the choices: the commands ran" status_0 "$work/choices.log"
check "the README for Linux, the choices: ~/.local/bin/menu-choices holds the archive's scripts" \
  same_tree "$home/.local/bin/menu-choices" "$linux/choices"
# shellcheck disable=SC2016 # the shell of the choices expands them
run env -i HOME="$home" PATH=/usr/bin:/bin sh -c '. "$HOME/.profile" && PATH=$HOME/.local/bin:$PATH && 1' \
  > "$work/choice.txt"
check "the README for Linux, the choices: 1, found on the PATH that ~/.profile sets, shows the menu" \
  cmp "$work/choice.txt" "$screen"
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
  check "windows-$arch: menu.exe, its texts and the batch files, in this order" \
    diff <(zipinfo -1 "$archive") <(lines "${windows_files[@]}")
  unzip -q "$archive" -d "$windows"
  for file in LICENSE.TXT NEWS.TXT README.TXT; do
    check "windows-$arch: $file: ASCII, CR LF, within 80 columns" is_dos_text "$windows/$file"
  done
  check "windows-$arch: LICENSE.TXT is the release's LICENSE" \
    cmp <(as_unix "$windows/LICENSE.TXT") "$released/LICENSE"
  check "windows-$arch: NEWS.TXT is the release's NEWS.md" \
    cmp <(as_unix "$windows/NEWS.TXT") "$released/NEWS.md"
  check "windows-$arch: README.TXT is the one for Windows, of version $version" \
    [ "$(head -n 1 "$windows/README.TXT")" = "menu $version for Windows"$'\r' ]
  check "windows-$arch: README.TXT names the batch files ${batch_files[*]}" \
    names_batch_files "$windows/README.TXT" "${batch_files[*]}"
  check "windows-$arch: README.TXT's FILES lists what the zip holds" \
    diff <(files_listed "$windows/README.TXT") <(zipinfo -1 "$archive" | sort)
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
    "../linux-$arch/$top-linux-$arch/NEWS.md" "../linux-$arch/$top-linux-$arch/choices"
    "../linux-$arch/$top-linux-$arch/share")
done
for arch in "${windows_archs[@]}"; do
  texts+=("../windows-$arch/README.TXT" "../windows-$arch/LICENSE.TXT" "../windows-$arch/NEWS.TXT"
    "${batch_files[@]/#/../windows-$arch/}")
done
texts+=("${doc_files[@]/#/../image/}")
check "no text of a download keeps a placeholder @WORD@" \
  in_folder "$work/package" no_placeholder "${texts[@]}"

# Each batch file holds, line for line, what each README.TXT shows of it as it comes: the
# block after "N.BAT ... comes as", set in by five blanks.
for text in "$work/package/DOC/MENU/README.TXT" "$work/windows-x86_64/README.TXT"; do
  label=${text#"$work/"} label=${label#package/}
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

checks_ended another-screen

# The refusals, started above, checked.
cases refused <<< "$refusals"

summary dist
