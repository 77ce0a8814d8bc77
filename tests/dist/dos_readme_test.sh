#!/usr/bin/env bash
# README.TXT's set-up steps, followed in DOSBox as they are written in the README.TXT that
# comes with each download: the commands that a step shows (its lines set in by five
# spaces) are run as they stand, or, for the start-up batch file, written into it. Then
# the menu must show: from that batch file, and, in another directory, MENU and the
# number of a choice typed there, MENU.COM and the batch file found on the PATH. Three
# ways: from the floppy image, MENU.IMG, in A:; from the FreeDOS package, MENU.ZIP,
# unpacked as FDINST lays it out, under each %DOSDIR% that the text names (DOSBox's shell
# stands in for FreeCOM); and onto a DOS 1 boot disk in B:, then run as DOS 1.10.
# usage: dos_readme_test.sh DIST SCRDUMP.COM
set -euo pipefail
dist=$(realpath "$1") scrdump_com=$(realpath "$2")
export LC_ALL=C MTOOLSRC=/dev/null MTOOLS_SKIP_CHECK=1
source "$(dirname "$0")/../lib.sh"
needs mcopy unzip dosbox
source "$(dirname "$0")/../dos/screen_dump.sh"
source "$source_dir/dist/downloads.sh"

floppy="SETTING UP THE MENU"
freedos="SETTING UP THE MENU FROM THE FREEDOS PACKAGE"
dos1="SETTING UP THE MENU ON DOS 1"

# The downloads' files: the floppy image's, and the package's.
cp "$dist/MENU.IMG" "$work/MENU.IMG"
mkdir "$work/image" "$work/package"
mcopy -n -i "$work/MENU.IMG" '::*.*' "$work/image/"
unzip -q "$dist/MENU.ZIP" -d "$work/package"
image_readme=$work/image/README.TXT package_readme=$work/package/DOC/MENU/README.TXT

# step_lines README SECTION N: the lines of step N of SECTION. A section begins at its
# heading, a line of capitals; a step at its number, a line that begins with "N. ".
step_lines() {
  readme_section "$1" "$2" | awk -v n="$3" '/^[0-9]+\. / { number = $1 + 0 } number == n'
}
# step README SECTION N: the commands that the step shows, one a line, without the five
# blanks in front of them; step_text README SECTION N: its text, its lines joined by
# spaces.
step() { step_lines "$@" | sed -n 's/^     \([^ ]\)/\1/p'; }
step_text() { step_lines "$@" | awk 'NF { $1 = $1; printf "%s ", $0 }'; }
# dos_lines: standard input with CR LF line ends, as a DOS text file has them.
dos_lines() { sed 's/$/\r/'; }
# these_files FOLDER NAME...: FOLDER holds the files NAME, and no other.
these_files() { diff <(ls "$1") <(printf '%s\n' "${@:2}" | sort); }
# same_files FOLDER FROM NAME...: each file NAME in FOLDER as it is in FROM.
same_files() {
  local name
  for name in "${@:3}"; do cmp "$1/$name" "$2/$name" || return 1; done
}

step "$image_readme" "$floppy" 1 > "$work/floppy-typed"
step "$image_readme" "$floppy" 2 > "$work/floppy-autoexec"
step "$package_readme" "$freedos" 1 > "$work/freedos-typed"
step "$package_readme" "$freedos" 2 > "$work/freedos-fdauto"
step "$image_readme" "$dos1" 1 > "$work/dos1-typed"
for steps in floppy-typed floppy-autoexec freedos-typed freedos-fdauto dos1-typed; do
  check "README.TXT shows the commands of $steps" [ -s "$work/$steps" ]
done
# No command to make a directory, copy, set a variable or the PATH, or add to a file is
# left out.
commands() { grep -hE '^(MD|COPY|SET|PATH|ECHO)[ .]' "$@" | sort; }
for readme in "$image_readme" "$package_readme"; do
  check "every MD, COPY, SET, PATH and ECHO command of ${readme#"$work/"} is run here" \
    diff <(commands <(tr -d '\r' < "$readme" | sed -n 's/^     //p')) \
    <(commands "$work"/*-typed "$work"/*-autoexec "$work"/*-fdauto)
done

# The commands go to DOSBox's start-up batch as lines of the host's; the files for DOS
# to read get CR LF.
# from_the_start STARTUP: the commands that run the start-up batch file STARTUP as
# DOS does when it starts, on a cleared screen, then, in the empty directory C:\ELSE,
# type MENU, then 1; SCRDUMP.COM copies each screen to C:\STARTED.BIN, C:\TYPED.BIN and
# C:\CHOICE1.BIN. A batch file started from a batch file without CALL does not return to it.
from_the_start() {
  printf '%s\n' cls "CALL $1" 'C:\SCRDUMP.COM C:\STARTED.BIN' 'CD \ELSE' cls MENU \
    'C:\SCRDUMP.COM C:\TYPED.BIN' cls 'CALL 1' 'C:\SCRDUMP.COM C:\CHOICE1.BIN'
}
# menu_shows WHAT DRIVE_C STARTUP: the menu on each of those screens.
menu_shows() {
  screen_dump_shows "$1: $3 ends with the menu" "$2/STARTED.BIN"
  screen_dump_shows "$1: MENU typed in another directory: MENU.COM found on the PATH" \
    "$2/TYPED.BIN"
  screen_dump_shows "$1: 1 typed in another directory: 1.BAT found on the PATH, which shows the menu again" \
    "$2/CHOICE1.BIN"
}
# drive_c FOLDER: a new drive C: with SCRDUMP.COM and an empty directory ELSE.
drive_c() {
  mkdir -p "$1/ELSE"
  cp "$scrdump_com" "$1/SCRDUMP.COM"
}

# From the floppy image in A:, with C:\AUTOEXEC.BAT as step 2 shows it. DOSBox's own
# commands are on Z:, on no PATH once AUTOEXEC.BAT sets one: IMGMOUNT comes first.
c=$work/floppy
drive_c "$c"
dos_lines < "$work/floppy-autoexec" > "$c/AUTOEXEC.BAT"
{
  printf '%s\n' "imgmount a \"$work/MENU.IMG\" -t floppy" c:
  cat "$work/floppy-typed"
  from_the_start 'C:\AUTOEXEC.BAT'
} | "$tests/dos/run_dosbox.sh" "$c"
echo "# the floppy image"
check "the floppy image: C:\\MENU holds MENU.COM and the batch files" \
  these_files "$c/MENU" MENU.COM "${batch_files[@]}"
check "the floppy image: each as it is on the disk" \
  same_files "$c/MENU" "$work/image" MENU.COM "${batch_files[@]}"
menu_shows "the floppy image" "$c" 'C:\AUTOEXEC.BAT'

# From the FreeDOS package, unpacked into %DOSDIR% as FDINST does, with C:\FDAUTO.BAT as
# step 2 shows its end. FreeDOS's PATH holds %DOSDIR%\BIN; Z:\ keeps DOSBox's commands.
for dosdir in 'C:\FDOS' 'C:\FREEDOS'; do
  c=$work/freedos-${dosdir#C:\\}
  drive_c "$c"
  cp -R "$work/package" "$c/${dosdir#C:\\}"
  dos_lines < "$work/freedos-fdauto" > "$c/FDAUTO.BAT"
  {
    printf '%s\n' "SET DOSDIR=$dosdir" "SET PATH=$dosdir\\BIN;Z:\\" c:
    cat "$work/freedos-typed"
    from_the_start 'C:\FDAUTO.BAT'
  } | "$tests/dos/run_dosbox.sh" "$c"
  echo "# the FreeDOS package in $dosdir"
  check "the FreeDOS package in $dosdir: C:\\MENU holds the batch files" \
    these_files "$c/MENU" "${batch_files[@]}"
  check "the FreeDOS package in $dosdir: each as it is in the package" \
    same_files "$c/MENU" "$work/package/DOC/MENU" "${batch_files[@]}"
  menu_shows "the FreeDOS package in $dosdir" "$c" 'C:\FDAUTO.BAT'
done

# Onto a DOS 1 boot disk in B: from the floppy image in A:, under DOS 5, as the text
# says; then on B: as DOS 1.10, MENU, then 1, as DOS 1 runs them, from the boot disk.
c=$work/dos1 b=$work/dos1-b
drive_c "$c"
mkdir "$b"
{
  printf '%s\n' "imgmount a \"$work/MENU.IMG\" -t floppy" "mount b \"$b\"" c:
  cat "$work/dos1-typed"
  printf '%s\n' 'VER SET 1 10' b: cls MENU 'C:\SCRDUMP.COM C:\TYPED.BIN' cls 'CALL 1' \
    'C:\SCRDUMP.COM C:\CHOICE1.BIN'
} | "$tests/dos/run_dosbox.sh" "$c"
echo "# the DOS 1 boot disk"
check "the DOS 1 boot disk: B: holds MENU.COM and the batch files" \
  these_files "$b" MENU.COM "${batch_files[@]}"
check "the DOS 1 boot disk: each as it is on the MENU disk" \
  same_files "$b" "$work/image" MENU.COM "${batch_files[@]}"
screen_dump_shows "the DOS 1 boot disk: MENU on B: as DOS 1.10" "$c/TYPED.BIN"
screen_dump_shows "the DOS 1 boot disk: 1 on B: runs 1.BAT, which shows the menu again" \
  "$c/CHOICE1.BIN"

summary dos_readme
