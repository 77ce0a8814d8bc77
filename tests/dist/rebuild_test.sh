#!/usr/bin/env bash
# The source release that script/dist made, as a packager and a releaser use it: on a
# machine without git, the README's first command and the host preset's build and tests
# (the other builds that the host preset turns on are the clone's host workflow's); a
# packager's plain build; and every download made again from the source release alone,
# unpacked inside another git repository, at a path that holds src/, build/, test, a
# space and letters that are not ASCII, reached through a symbolic link, under umask 077,
# in a time zone far from UTC and in a releaser's own locale, German with LC_ALL unset,
# with a packager's debian/rules beside the release's files, which script/dist names and
# leaves out: the same bytes as the downloads under test, and again, a second time in
# the same folder, the same bytes, with the same one message, naming no file of its own
# build/; from a source release that carries no list of its files, which script/dist
# says it takes whole, and not from one that lacks a file of its list; and from a commit
# whose author's time is not its committer's, first in a clean clone, where script/dist
# says nothing on standard error, then with a change that is not committed and a file
# that git neither tracks nor ignores, which it names each as what it is, and nothing
# else: its downloads take the committer's time, in every file and entry, and leave both
# out. In an unpacked source release, which has no git, the rebuild is made where git
# finds no repository, and the commit is left out. It needs nothing but script/dist's
# downloads, so it runs beside the builds that the other tests of the downloads compare
# them with.
# usage: rebuild_test.sh DIST
set -euo pipefail
dist=$(realpath "$1")
export LC_ALL=C MTOOLSRC=/dev/null MTOOLS_SKIP_CHECK=1
source "$(dirname "$0")/../lib.sh"
source "$source_dir/dist/downloads.sh"
source "$source_dir/dist/release.sh"
screen_bytes=$(stat -c %s "$screen")
release=$dist/$top.tar.gz
tools=(tar gzip cmake dpkg-buildflags localedef zipinfo unzip mdir)
if $in_git; then
  tools+=(git)
else
  echo "# an unpacked source release: left out, since they need git to make commits of" \
    "their own, are the commit whose author's and committer's times differ, and the" \
    "repository around the rebuild, which is made where git finds none"
fi
needs "${tools[@]}"

# Three slow runs, side by side with the packager's build, each taken up once it has
# ended: the source release's own steps without git, the rebuild of the source release
# elsewhere, and the commit whose times differ.
# Each is started with lib.sh's started, its output and its errors to $work/NAME.log, and
# taken up with ended, its status in $status.

# The source release, on a machine without git, unpacked anew for the builds: the
# README's first command, then the host preset's build and its own tests.
mkdir "$work/no-git" "$work/unpacked"
tar -xzf "$release" -C "$work/unpacked"
unpacked=$work/unpacked/$top
printf '#!/bin/sh\necho "git: not on this machine" >&2\nexit 127\n' > "$work/no-git/git"
chmod +x "$work/no-git/git"
first_command=$(grep -m 1 '^cmake --preset host ' "$source_dir/README.md")
release_steps() {
  local first=0
  PATH=$work/no-git:$PATH in_folder "$unpacked" bash -c "$first_command" > "$work/release.out" ||
    first=$?
  echo "$first" > "$work/first-command.status"
  PATH=$work/no-git:$PATH in_folder "$unpacked" cmake --preset host -DMENU_TEST_OTHER_BUILDS=OFF &&
    PATH=$work/no-git:$PATH in_folder "$unpacked" cmake --build --preset host &&
    PATH=$work/no-git:$PATH in_folder "$unpacked" ctest --preset host
}
started release-steps release_steps

# Time zones far from UTC, on either side of it, in which a local time stamp gives other
# bytes and, at the times chosen below or for most of each day, another date. tzdata
# must know them, or they would be UTC.
east=Pacific/Kiritimati west=America/Los_Angeles
for zone in "$east" "$west"; do
  check "the time zone $zone is not UTC" [ "$(TZ=$zone date -d "@$commit_time" +%z)" != +0000 ]
done
# A releaser's own locale, German in UTF-8, made here, since the system may have none,
# whose order of names is not C's; LC_ALL and every other LC_ variable unset.
mkdir "$work/locale"
localedef -i de_DE -f UTF-8 "$work/locale/de_DE.UTF-8"
# releasers_locale COMMAND...: COMMAND in that locale.
releasers_locale() {
  local unset=() variable
  for variable in $(compgen -e | grep '^LC_'); do unset+=(-u "$variable"); done
  env "${unset[@]}" LOCPATH="$work/locale" LANG=de_DE.UTF-8 "$@"
}
check "the releaser's locale de_DE.UTF-8 orders names otherwise than C" \
  [ "$(lines B a | releasers_locale sort | tr -d '\n')" = aB ]

# The source release alone, unpacked inside another git repository (in an unpacked
# source release, where git finds none), at a path of names that a pattern on paths may
# take for the tree's own, a space and letters that are not ASCII, reached through a
# symbolic link, and built under umask 077, in a time zone far east of UTC and in the
# releaser's locale: script/dist there makes every download again, the source release
# itself included, and tells of each as it is made; then once more, in the same folder.
mkdir -p "$work/src/build/a test, ünï"
ln -s "src/build/a test, ünï" "$work/link"
rebuild=$work/link/outer
mkdir "$rebuild"
if $in_git; then
  echo "Another project." > "$rebuild/README"
  git init -q "$rebuild"
  commit_all "$rebuild" "Another project"
fi
# Unpacked as a releaser who is not root gets it: each file's mode through the umask.
# A packager's file beside the release's, which is not on its list: script/dist says so
# and leaves it out, and the downloads are the same.
(umask 077 && tar --no-same-permissions -xzf "$release" -C "$rebuild")
mkdir "$rebuild/$top/debian"
echo "A packager's own file." > "$rebuild/$top/debian/rules"
if $in_git; then
  check "git takes the unpacked release for part of the outer repository" \
    [ "$(git -C "$rebuild/$top" rev-parse --show-toplevel)" = "$(cd "$rebuild" && pwd -P)" ]
fi
# git looks for a repository no higher than $work. The second run's standard error to a
# file of its own.
dist_elsewhere() {
  cd "$rebuild/$top" && umask 077 &&
    TZ=$east GIT_CEILING_DIRECTORIES=$work releasers_locale script/dist &&
    cp -R build/dist "$work/rebuild-first" &&
    TZ=$east GIT_CEILING_DIRECTORIES=$work releasers_locale script/dist 2> "$work/rebuild-again.err"
}
started rebuild dist_elsewhere

# A source release that git archive alone made, with no list of its files below the
# commit in dist/commit: script/dist says that it takes every file, and makes the
# downloads all the same.
unlisted=$work/unlisted
mkdir "$unlisted"
tar -xzf "$release" -C "$unlisted"
sed -i '2,$d' "$unlisted/$top/dist/commit"
dist_unlisted() { cd "$unlisted/$top" && GIT_CEILING_DIRECTORIES=$work script/dist; }
started unlisted dist_unlisted

# A source release that a packager made a git repository of, their debian/ committed on
# a later day: still the source release, whose commit and list make the same downloads.
packaged=$work/packaged
mkdir "$packaged"
tar -xzf "$release" -C "$packaged"
mkdir "$packaged/$top/debian"
echo "A packager's own file." > "$packaged/$top/debian/rules"
git init -q "$packaged/$top"
GIT_COMMITTER_DATE="@$((commit_time + 7 * 86400)) +0000" commit_all "$packaged/$top" "Packaging"
dist_packaged() { cd "$packaged/$top" && script/dist; }
started packaged dist_packaged

# A source release that lacks a file of its list: script/dist stops before it builds,
# and names the file.
incomplete=$work/incomplete
mkdir "$incomplete"
tar -xzf "$release" -C "$incomplete"
rm "$incomplete/$top/examples/dos/6.BAT"
GIT_CEILING_DIRECTORIES=$work run in_folder "$incomplete/$top" script/dist > "$work/incomplete.log"
check "script/dist in a source release that lacks a file of its list: fails" [ "$status" -ne 0 ]
check "script/dist there names the missing file" \
  grep -qE "missing: examples/dos/6\.BAT$" "$work/incomplete.log"

# A commit written nine days before it was committed: the commit's tree, committed anew
# in a repository of its own, at 03:00 UTC, which is the day before on the west coast
# of America. git archive and %ct take the committer's time, and so does every download,
# in every file and entry. It has a change to the screen that is not committed, and a
# new file that git neither tracks nor ignores: script/dist says so of each, and its
# downloads hold the commit alone.
if $in_git; then
  third=$work/third committed=$(((commit_time / 86400 - 1) * 86400 + 3 * 3600))
  written=$((committed - 9 * 86400))
  check "the committer's date is not the same on the west coast" \
    [ "$(TZ=$west date -d "@$committed" +%F)" != "$(TZ=UTC date -d "@$committed" +%F)" ]
  # The commit's files, as git holds them (dist/commit not filled in), through an index
  # of the test's own.
  GIT_INDEX_FILE=$work/index git -C "$source_dir" read-tree HEAD
  GIT_INDEX_FILE=$work/index git -C "$source_dir" checkout-index -a --prefix="$third/"
  git init -q "$third"
  GIT_AUTHOR_DATE="@$written +0000" GIT_COMMITTER_DATE="@$committed +0000" \
    commit_all "$third" "Written before it was committed"
  third_id=$(git -C "$third" rev-parse HEAD)
  check "the third commit's author's and committer's times differ" \
    [ "$(git -C "$third" log -1 --format='%at %ct')" = "$written $committed" ]
  mkdir "$work/third-commit"
  git -C "$third" archive --format=tar HEAD | tar -xf - -C "$work/third-commit"
  # Below the commit, in dist/commit, script/dist writes the list of the files.
  git -C "$third" ls-tree -r --name-only HEAD | LC_ALL=C sort >> "$work/third-commit/dist/commit"
  # First in the clean clone, then with the change and the new file; the standard error
  # of each to a file of its own.
  third_dist() {
    cd "$third" && TZ=$west script/dist > "$work/third-clean.log" 2> "$work/third-clean.err" &&
      sed -i 's/Play Games/Play Dames/' src/menu_screen.txt &&
      echo "Not for the release." > NOTES.txt &&
      TZ=$west script/dist 2> "$work/third.err"
  }
  started third third_dist
fi

# A packager's build: no preset, Debian's own compiler flags, install folders of its own.
# dpkg-buildflags maps the folder it runs in away from the program's file names.
debian_cxxflags=$(cd "$unpacked" && dpkg-buildflags --get CXXFLAGS)
debian_ldflags=$(cd "$unpacked" && dpkg-buildflags --get LDFLAGS)
packager_build() {
  export CXXFLAGS=$debian_cxxflags LDFLAGS=$debian_ldflags
  cmake -B "$work/packaged" -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
    -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_MANDIR=share/man-pages &&
    cmake --build "$work/packaged" --verbose &&
    DESTDIR=$work/staging cmake --install "$work/packaged" --prefix /usr
}
PATH=$work/no-git:$PATH run in_folder "$unpacked" packager_build > "$work/packaged.log"
check "a packager's plain build: built and installed" status_0 "$work/packaged.log"
check "a packager's plain build: Debian's flags reach the compiler" \
  grep -qF -- "$debian_cxxflags" "$work/packaged.log"
check "a packager's plain build: warnings are not made errors" \
  lacks -E -- '-Werror( |$)' "$work/packaged.log"
check "a packager's plain build: installed in CMAKE_INSTALL_BINDIR and CMAKE_INSTALL_MANDIR" \
  diff <(cd "$work/staging" && find . -type f | sort) \
  <(lines ./usr/games/menu ./usr/share/man-pages/man1/menu.1)
check "a packager's plain build: the program shows the menu" \
  cmp <("$work/staging/usr/games/menu") "$screen"

ended release-steps
workflow_status=$status
read -r status < "$work/first-command.status"
check "the source release without git: the README's first command ran" \
  status_0 "$work/release.out"
check "the source release without git: the README's first command shows the menu" \
  cmp <(tail -c "$screen_bytes" "$work/release.out") "$screen"
status=$workflow_status
check "the source release without git: the host preset builds, and passes its own tests" \
  status_0 "$work/release-steps.log"

# same_downloads WHAT FOLDER: FOLDER/build/dist holds the files of the downloads under
# test, each the same, byte for byte.
same_downloads() {
  check "$1: the same files" diff <(ls "$2/build/dist") <(ls "$dist")
  for file in "${downloads[@]}" SHA256SUMS; do
    check "$1: the same $file" cmp "$dist/$file" "$2/build/dist/$file"
  done
}
# The rebuild of the source release, elsewhere.
ended rebuild
check "script/dist in the unpacked release, umask 077, $east, de_DE.UTF-8, through a link: ran" \
  status_0 "$work/rebuild.log"
for file in "${downloads[@]}"; do
  check "script/dist tells of $file as it makes it" grep -qE "made $file([ ,]|$)" "$work/rebuild.log"
done
# last_line_names TEXT...: the log's last line holds each TEXT.
last_line_names() {
  local text
  for text in "$@"; do grep -qF -- "$text" <(tail -n 1 "$work/rebuild.log") || return 1; done
}
check "script/dist ends with the downloads' folder and sha256sum -c --ignore-missing SHA256SUMS" \
  last_line_names "$(cd "$rebuild/$top" && pwd -P)/build/dist" "sha256sum -c --ignore-missing SHA256SUMS"
check "script/dist says that debian/rules, which is not part of the source release, is left out" \
  grep -qE "not part of the source release.*debian/rules" "$work/rebuild.log"
ended packaged
check "script/dist in a source release that a packager made a git repository of: ran" \
  status_0 "$work/packaged.log"
same_downloads "from the source release in a packager's git repository" "$packaged/$top"
ended unlisted
check "script/dist in a source release with no list of its files: ran" status_0 "$work/unlisted.log"
check "script/dist there says that every file goes into the downloads" \
  grep -qE "no list of its files.*every file in it goes into the downloads" "$work/unlisted.log"
same_downloads "from the source release, elsewhere" "$rebuild/$top"
check "script/dist there a second time: the same files, byte for byte" \
  same_tree "$work/rebuild-first" "$rebuild/$top/build/dist"
check "script/dist there a second time: one message, that debian/rules is left out" \
  diff <(echo "script/dist: files that are not part of the source release are left out of the downloads: debian/rules") \
  "$work/rebuild-again.err"

# The commit written before it was committed.
if $in_git; then
  ended third
  check "a commit written before it was committed: script/dist ran, in a clean clone and then not" \
    status_0 "$work/third.log"
  check "the third tree holds a change to the screen" \
    grep -q "Play Dames" "$third/src/menu_screen.txt"
  check "script/dist in its clean clone: nothing on standard error" diff /dev/null "$work/third-clean.err"
  check "script/dist with a change and a new file: says that the change, and NOTES.txt, which git neither tracks nor ignores, are left out, and nothing else" \
    diff <(lines "script/dist: the working tree has changes that are not committed; the downloads are built from commit ${third_id:0:7} without them" \
      "script/dist: new files that git neither tracks nor ignores are left out of the downloads: NOTES.txt") \
    "$work/third.err"
  third_dist=$third/build/dist third_release=$third/build/dist/$top.tar.gz
  mkdir "$work/third-release"
  tar -xzf "$third_release" -C "$work/third-release"
  check "its source release: the commit's files alone, byte for byte" \
    same_tree "$work/third-release/$top" "$work/third-commit"
  check "its source release carries the committer's time in dist/commit" \
    cmp <(head -n 1 "$work/third-release/$top/dist/commit") <(echo "$committed $third_id")
  check "every file in its build/dist has the committer's time" every_time "$committed" "$third_dist"/*
  for file in "${downloads[@]}"; do
    case $file in
      *.ZIP | *.zip)
        check "every entry of its $file has the committer's time, in UTC" \
          lacks -v " $(TZ=UTC date -d "@$committed" +%Y%m%d.%H%M%S) " \
          <(zip_entries -T -s "$third_dist/$file")
        ;;
      *.tar.gz)
        check "every entry of its $file has the committer's time" \
          lacks -v " $(TZ=UTC date -d "@$committed" '+%F %T') " <(TZ=UTC tar --full-time -tvzf "$third_dist/$file")
        ;;
      *.IMG)
        check "every file on its $file has the committer's time, in UTC" \
          lacks -vx "$(TZ=UTC date -d "@$committed" '+%F %-H:%M')" \
          <(mdir -i "$third_dist/$file" :: | awk '$4 ~ /^[0-9]+-[0-9]+-[0-9]+$/ { print $4, $5 }')
        ;;
    esac
  done
  check "its LSM's date is the committer's, in UTC" \
    grep -qE "^Entered-date: +$(TZ=UTC date -d "@$committed" +%F)"$'\r$' \
    <(unzip -p "$third_dist/MENU.ZIP" APPINFO/MENU.LSM)
  # Its programs that carry no time stamp are the downloads' own, byte for byte: made
  # from the commit, without the change, in any folder.
  check "its MENU.COM is the commit's, without the change" \
    cmp <(unzip -p "$third_dist/MENU.ZIP" BIN/MENU.COM) <(unzip -p "$dist/MENU.ZIP" BIN/MENU.COM)
  for arch in "${linux_archs[@]}"; do
    check "its linux-$arch program is the commit's, without the change" \
      cmp <(tar -xzOf "$third_dist/$top-linux-$arch.tar.gz" "$top-linux-$arch/bin/menu") \
      <(tar -xzOf "$dist/$top-linux-$arch.tar.gz" "$top-linux-$arch/bin/menu")
  done
fi

summary "the source release, built again"
