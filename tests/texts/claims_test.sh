#!/usr/bin/env bash
# What the texts say of the programs' behaviour, checked against the programs as they are
# handed out, one row a fact, read by lib.sh's text_facts: docs/building.md, each
# download's README, the manual page and MENU.LSM. Each program is run or measured as its
# download has it: MENU.COM from the FreeDOS package in DOSBox, as DOS 1.0 on the
# console (SCRDUMP.COM) and as DOS 2.0 redirected and with a write that fails
# (LAUNCH.COM); bin/menu of the x86_64 archive, and menu.exe of the x86_64 zip under
# wine, each to a file and to a full disk, menu.exe in Japanese too; the size of every
# program, the header of each menu.exe, the segments of each bin/menu; the paths that
# the texts name, in the package, the floppy image and the archives; the list of files
# that each README gives, against what its download holds; and the builds installed as
# docs/building.md installs them, with --strip, for the files that it says each install
# gives. A limit that a text promises (16 KiB, MENU.COM's 79 bytes of code before its
# screen) is stated here and the program is held to it; a figure that a text gives (a
# size, a status, a message) is measured. What the texts say of the screen is
# texts_test.sh's; the manual page's other facts, manual_page_test.sh's.
# usage: claims_test.sh DIST HOST_BUILD DOS_BUILD WINDOWS_X86_64_BUILD
# where the builds are the folders of the host, dos and windows-x86_64 presets' builds,
# their tests run: the DOS build's test tools (SCRDUMP.COM, LAUNCH.COM) and the wine
# prefix that the Windows build's tests made are taken from there.
set -euo pipefail
dist=$(realpath "$1") host_build=$2 dos_build=$3 windows_build=$4
scrdump_com=$dos_build/tests/dos/SCRDUMP.COM launch_com=$dos_build/tests/dos/LAUNCH.COM
export LC_ALL=C.UTF-8 MTOOLSRC=/dev/null MTOOLS_SKIP_CHECK=1
source "$(dirname "$0")/../lib.sh"
# The downloads are built from the default screen, which the texts tell of: their
# figures are measured from its file, which texts_test.sh holds the golden file to.
screen=$source_dir/src/menu_screen.txt
source "$source_dir/dist/downloads.sh"
source "$(dirname "$0")/../windows/wine_prefix.sh"
source "$(dirname "$0")/../dos/screen_dump.sh"
needs unzip zipinfo tar mdir dosbox wine wineserver readelf objdump groff perl iconv cmake

# The downloads, unpacked.
mkdir "$work/package" "$work/linux" "$work/c"
unzip -q "$dist/MENU.ZIP" -d "$work/package"
for arch in "${linux_archs[@]}"; do
  tar -xzf "$dist/$top-linux-$arch.tar.gz" -C "$work/linux"
done
for arch in "${windows_archs[@]}"; do
  unzip -q "$dist/$top-windows-$arch.zip" -d "$work/windows-$arch"
done
menu_com=$work/package/BIN/MENU.COM
linux_menu() { echo "$work/linux/$top-linux-$1/bin/menu"; }
posix_menu=$(linux_menu x86_64)
use_wine_prefix "$windows_build/wineprefix" "$work/windows-x86_64/menu.exe"
dos_screen > "$work/screen-dos.txt"

# thousands N: N as the texts write a figure, 12,488.
thousands() { sed ':a; s/\([0-9]\)\([0-9]\{3\}\)\($\|,\)/\1,\2\3/; ta' <<< "$1"; }
bytes() { stat -c %s "$1"; }
# one_of VALUE...: the value, when all are the same; else each, one after another.
one_of() {
  if [ "$(printf '%s\n' "$@" | sort -u | wc -l)" -eq 1 ]; then echo "$1"; else echo "$*"; fi
}

# Sizes, measured: each bin/menu; and the limit that a text promises, in KiB.
linux_bytes() { thousands "$(bytes "$(linux_menu "$1")")"; }
# at_most KIB FILE...: "KIB KiB" when every FILE is at most that, else the largest.
at_most() {
  local limit=$1 largest
  shift
  largest=$(stat -c %s "$@" | sort -n | tail -n 1)
  if [ "$largest" -le $((limit * 1024)) ]; then echo "$limit KiB"; else echo "$largest bytes"; fi
}
linux_limit() {
  local arch menus=()
  for arch in "${linux_archs[@]}"; do menus+=("$(linux_menu "$arch")"); done
  at_most 16 "${menus[@]}"
}
# MENU.COM: its code and message take at most 79 bytes, and the screen's DOS form, with
# the "$" that ends it for DOS 1, its last bytes: 600 bytes with the default screen, and
# as many more as a screen of more bytes needs.
dos_bytes=$(bytes "$work/screen-dos.txt")
com_code_most=79
com_ends_with_screen() {
  cmp -s <(tail -c $((dos_bytes + 1)) "$menu_com") <(cat "$work/screen-dos.txt" && printf '$')
}
com_fits() { com_ends_with_screen && [ $(($(bytes "$menu_com") - dos_bytes - 1)) -le "$com_code_most" ]; }
check "MENU.COM of the package: at most $com_code_most bytes of code and message, then the screen's DOS form and its \$" \
  com_fits
# installs BUILD: the files that cmake --install BUILD --strip puts under its prefix.
installs() {
  cmake --install "$1" --prefix "$work/installed" --strip > /dev/null &&
    (cd "$work/installed" && find . -type f | sed 's|^\./||' | sort | sed ':a; N; s/\n/ and /; ta')
  rm -rf "$work/installed"
}
# MENU.COM installed with --strip, as the download has it: "no" symbols to leave out
# when it is the same, byte for byte.
com_symbols() {
  cmake --install "$dos_build" --prefix "$work/installed" --strip > /dev/null
  if cmp -s "$work/installed/bin/MENU.COM" "$menu_com"; then echo no; else echo "other"; fi
  rm -rf "$work/installed"
}
# The floppy image, in KB.
image_size() { echo "$(($(bytes "$dist/MENU.IMG") / 1024)) KB"; }

# menu.exe's header and sections, as objdump reads them from each download.
pe() { objdump "$1" "$work/windows-$2/menu.exe"; }
subsystem() {
  pe -p "$1" | awk '$1 == "MajorSubsystemVersion" { major = $2 }
    $1 == "MinorSubsystemVersion" { print major "." $2 }'
}
# The Windows whose version each header asks for: 5.1 is XP, 5.2 XP's x64 edition.
oldest_windows() {
  local arch names=()
  for arch in "${windows_archs[@]}"; do
    case $(subsystem "$arch") in
      5.1 | 5.2) names+=("Windows XP") ;;
      *) names+=("Windows $(subsystem "$arch")") ;;
    esac
  done
  one_of "${names[@]}"
}
dlls() {
  local arch found=()
  for arch in "${windows_archs[@]}"; do
    found+=("$(pe -p "$arch" | sed -n 's/^\tDLL Name: \(.*\)\.[Dd][Ll][Ll]$/\1/p' |
      tr '[:upper:]' '[:lower:]' | paste -sd ' ')")
  done
  one_of "${found[@]}"
}
# Each bin/menu's segments: "no" when none is a RELRO one.
relro() {
  local arch
  for arch in "${linux_archs[@]}"; do
    if grep -q GNU_RELRO <(readelf -lW "$(linux_menu "$arch")"); then
      echo "a RELRO segment in $arch:"
      return
    fi
  done
  echo no
}

# The programs run, each outcome kept in outcome[NAME]; outcome_of NAME prints it, as it
# is, blanks included. bin/menu and menu.exe: to a file, then to a full disk, keeping the
# status and the line on standard error, with the reason taken away: the C library's for
# a full disk, and on Windows what follows the last ": ".
declare -A outcome
outcome_of() { printf '%s\n' "${outcome[$1]}"; }
run "$posix_menu" > "$work/posix.out"
outcome[posix_ok]=$status
run "$posix_menu" > /dev/full
outcome[posix_full]=$status
outcome[posix_error]=$(sed "s/$(perl -MPOSIX -e 'print strerror(ENOSPC)')\$//" "$work/err")
check "bin/menu: the screen, to a file" cmp "$work/posix.out" "$screen"
check "bin/menu: status 0 to a file; to a full disk, 1 and \"menu: write error: \" with the reason" \
  [ "${outcome[posix_ok]} ${outcome[posix_full]}|${outcome[posix_error]}" = "0 1|menu: write error: " ]
run wine_run "$work/windows-x86_64/menu.exe" > "$work/windows.out" < /dev/null
outcome[windows_ok]=$status
check "menu.exe: the DOS screen, to a file" cmp "$work/windows.out" "$work/screen-dos.txt"
run wine_run "$work/windows-x86_64/menu.exe" > /dev/full < /dev/null
outcome[windows_full]=$status
outcome[windows_error]=$(tr -d '\r' < "$work/err" | sed 's/: [^:]*$/: /')
# In Japanese, from a locale made here, since the system may have none: the error line
# to a file is in the OEM code page 932 when it reads there as Japanese, kana or kanji
# after the line's own words.
mkdir "$work/locale"
localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8"
run_in_japanese() { (export LOCPATH=$work/locale LC_ALL=ja_JP.UTF-8 && wine_run "$@"); }
run run_in_japanese "$work/windows-x86_64/menu.exe" > /dev/full < /dev/null
if iconv -f CP932 -t UTF-8 "$work/err" 2> /dev/null |
  perl -CSD -0777 -ne 'exit !/^menu: write error: .*[\x{3040}-\x{30FF}\x{4E00}-\x{9FFF}]/m'; then
  outcome[japanese_page]=932
else
  outcome[japanese_page]="not 932"
fi
# MENU.COM in DOSBox: as DOS 1.0, on the console, its screen copied by SCRDUMP.COM; as
# DOS 2.0, to a file, and with a handle that DOS fails to write to (LAUNCH.COM C), its
# error line in a file; each errorlevel as the batch sees it, in a directory for each
# that it reaches.
cp "$menu_com" "$scrdump_com" "$launch_com" "$work/c/"
run "$tests/dos/run_dosbox.sh" "$work/c" << 'COMMANDS'
c:
VER SET 1 0
cls
MENU.COM
SCRDUMP DOS1.BIN
VER SET 2 0
MENU > DOS2.OUT
if errorlevel 1 md DOS2.E1
LAUNCH C DOS2C.ERR
if errorlevel 1 md DOS2C.E1
if errorlevel 2 md DOS2C.E2
COMMANDS
check "DOSBox ran MENU.COM" status_0 "$work/err"
level() {
  if [ -d "$work/c/$1.E2" ]; then echo 2 or more; elif [ -d "$work/c/$1.E1" ]; then echo 1; else echo 0; fi
}
outcome[dos_ok]=$(level DOS2) outcome[dos_full]=$(level DOS2C)
outcome[dos_error]=$(tr -d '\r' < "$work/c/DOS2C.ERR" 2> /dev/null | paste -sd ' ')
# DOS 1.0 when the console shows the screen as DOS 1.0 runs it, every cell and the
# cursor below it (the checks of screen_dump_shows, none of which fails); DOS 2.0 when,
# run as 2.0, the screen reaches a file and a failed write ends with an errorlevel.
failed_before=$failed
screen_dump_shows "MENU.COM as DOS 1.0, on the console" "$work/c/DOS1.BIN"
if [ "$failed" -eq "$failed_before" ]; then outcome[dos_1]=1.0; else outcome[dos_1]="not 1.0"; fi
dos_2() {
  if cmp -s "$work/c/DOS2.OUT" "$work/screen-dos.txt" &&
    [ "${outcome[dos_ok]} ${outcome[dos_full]}" = "0 1" ]; then
    echo 2.0
  else
    echo "not 2.0"
  fi
}

# Paths: each that a text names, in the download that it names it for; the path as the
# text writes it when the download holds it.
# in_package DOS_PATH: an entry of MENU.ZIP, or a folder of its entries; %DOSDIR% is the
# folder that FDINST installs the package's folders under.
in_package() {
  local path=${1#%DOSDIR%\\}
  path=${path//\\//} path=${path%/}
  if awk -v path="$path" '$0 == path || index($0, path "/") == 1 { found = 1 } END { exit !found }' \
    <(zipinfo -1 "$dist/MENU.ZIP"); then
    echo "$1"
  else
    echo "$1, which MENU.ZIP lacks"
  fi
}
# in_archives PATH: a file in the folder of every Linux archive.
in_archives() {
  local arch
  for arch in "${linux_archs[@]}"; do
    [ -f "$work/linux/$top-linux-$arch/$1" ] || { echo "$1, which the $arch archive lacks"; return; }
  done
  echo "$1"
}


# FILE|WHAT IT SAYS, with @ for the value|HOW THE PROGRAM GIVES IT: what prints the value.
# shellcheck disable=SC1111 # the quotation marks that the page shows
facts=(
  "docs/building.md|Each \`bin/menu\` is at most @;|linux_limit"
  "docs/building.md|It has @ RELRO segment|relro"
  "docs/building.md|has no C runtime and imports from @ alone|dlls"
  "docs/building.md|\`MENU.COM\` has @ symbols to leave out|com_symbols"
  "docs/building.md|--prefix ~/.local --strip # @ |installs $host_build"
  "docs/building.md|--prefix ~/dos --strip # @ |installs $dos_build"
  "docs/building.md|--prefix ~/win --strip # @ |installs $windows_build"
  "dist/linux/README|bin/menu the program|in_archives bin/menu"
  "dist/linux/README|share/man/man1/menu.1 its manual page|in_archives share/man/man1/menu.1"
  "dist/dos/README.TXT|under DOS @ or later; redirection|outcome_of dos_1"
  "dist/dos/README.TXT|redirection and the errorlevel need DOS @.|dos_2"
  "dist/dos/README.TXT|Errorlevel @ when the whole screen was written|outcome_of dos_ok"
  "dist/dos/README.TXT|was written; @ when it could not be written|outcome_of dos_full"
  "dist/dos/README.TXT|(a full disk, say), after \"@\" on the screen|outcome_of dos_error"
  "dist/dos/README.TXT|MENU.COM is in @, which is on FreeDOS's PATH|in_package %DOSDIR%\\BIN"
  "dist/dos/README.TXT|and the batch files are in @ (%DOSDIR% is|in_package %DOSDIR%\\DOC\\MENU"
  "dist/dos/README.TXT|not the @ disk MENU comes on|image_size"
  "dist/dos/README.TXT|its source code is @.|in_package SOURCE\\MENU\\SOURCES.ZIP"
  "dist/dos/MENU.LSM|under DOS @ or later.|outcome_of dos_1"
  "dist/windows/README.TXT|Each is for @ or later.|oldest_windows"
  "dist/windows/README.TXT|The exit status is @ when the whole screen was written|outcome_of windows_ok"
  "dist/windows/README.TXT|was written, and @ when it could not be written|outcome_of windows_full"
  "dist/windows/README.TXT|(a full disk, say), after \"@\" and the reason|outcome_of windows_error"
  "dist/windows/README.TXT|the OEM code page of Windows' language (850 for German, @ for Japanese)|outcome_of japanese_page"
  "docs/menu.1|under DOS @ or later; redirection|outcome_of dos_1"
  "docs/menu.1|redirection and the errorlevel need DOS @.|dos_2"
  "docs/menu.1|On DOS @ and later these are the errorlevels|dos_2"
  "docs/menu.1|these are the errorlevels, and the line is “@”.|outcome_of dos_error"
)
text_facts "${facts[@]}"

# The files that the Linux README lists, WHAT IS INSIDE, against each archive (the
# FILES of each README.TXT, filled in from the screen's batch files, are dist_test.sh's).
# listed TEXT HEADING: the first word of each line set in by two blanks in that section.
listed() {
  readme_section "$1" "$2" | awk '/^  [^ ]/ { print $1 }' | sort
}
for arch in "${linux_archs[@]}"; do
  # The choices' scripts by their folder, choices/, which holds one for each choice.
  check "dist/linux/README: WHAT IS INSIDE lists the files of the $arch archive" \
    diff <(listed "$source_dir/dist/linux/README" "WHAT IS INSIDE") \
    <(tar -tzf "$dist/$top-linux-$arch.tar.gz" | grep -v '/$' | sed "s|^$top-linux-$arch/||" |
      sed 's|^choices/.*|choices/|' | sort -u)
done

summary claims
