#!/usr/bin/env bash
# Every command that README.md and the pages of docs/ show their reader in a ```sh block,
# run as that reader runs it: at the top of a copy of the source tree in another folder,
# or of the unpacked source release where the text is about that, under bash -e, twice,
# with a home folder of its own (where the commands install, and DOSBox and wine keep
# their settings). Each page's blocks run in the page's order, README.md first, in the
# one copy, as a reader who follows the pages does. A block that no row below covers
# fails, named by its page and line, unless it is plainly an example: a word in capitals
# to replace (VERSION, FILE, NAME, PRESET, ARCH, FOLDER). And every link of these pages
# leads to a file and a heading that are there. The lines of each ```bat block, for DOS,
# are lines that the README.TXT of the DOS downloads shows: dos_readme_test.sh runs its
# commands in DOSBox, and dist_test.sh holds its batch files to the files.
# It runs in two parts, which need nothing of each other: "tree", the blocks of the copy
# of the tree, the rows and the links; and "release DIST", the blocks of the source
# release that script/dist made into DIST, and the ```bat blocks against its README.TXT.
# Two stand-ins: DOSBox runs with no window (SDL's dummy drivers), its PAUSE, which waits
# for a key, replaced by SCRDUMP.COM, whose dump is checked as the DOS tests check theirs
# (the frame and the cursor where the golden file puts them); and the home's wine prefix,
# which wine makes on its first run (a minute or more on a loaded machine), is made as
# the test starts, beside the blocks before the first that runs wine, whose wine waits
# for it; a link to it stands in for the build folder's, where the text runs that
# workflow's tests first.
# usage: readme_commands_test.sh tree | release DIST
set -euo pipefail
part=${1-} dist=
case $part in
  tree) [ "$#" -eq 1 ] ;;
  release) [ "$#" -eq 2 ] && dist=$(realpath "$2") ;;
  *) false ;;
esac || { echo "usage: readme_commands_test.sh tree | release DIST" >&2; exit 2; }
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/../dos/screen_dump.sh"
source "$source_dir/dist/downloads.sh"
if [ "$part" = tree ]; then
  needs cmake ctest g++ git dosbox wine wineserver iconv perl
else
  needs cmake ctest g++ tar unzip
fi
export LC_ALL=C

# PAGE|LAST LINE|HOW: each block's page and last line, and how it is run:
#   checkout     at the top of the copy of the source tree
#   release      at the top of the unpacked source release
#   dosbox       as checkout, with DOSBox's stand-in
#   wineprefix   as checkout, with a wine prefix where the build's tests make one
#   by TEST      by the test TEST (under tests/), which reads it from the page
#   this         script/test, which runs this test among its steps
#   dist         script/dist, which script/test runs as its step dist, at the top of the
#                checkout; tests/scripts/scripts_test.sh runs it through a symbolic link
#                and rebuild_test.sh in the unpacked source release
# shellcheck disable=SC2016 # the pages' words, as they are, not expanded
rows=(
  'README.md|sha256sum -c --ignore-missing SHA256SUMS|by dist/checksums_test.sh'
  'README.md|cmake --preset host && cmake --build --preset host && build/host/menu|checkout'
  'README.md|script/test|this'
  'README.md|cmake --build --preset host && build/host/menu|checkout'
  'docs/building.md|dosbox -c "mount c build/dos" -c "c:" -c "@echo off" -c "cls" -c "MENU" -c "pause > NUL"|dosbox'
  'docs/building.md|wine build/windows-x86_64/menu.exe|checkout'
  'docs/building.md|WINEDEBUG=-all WINEPREFIX="$PWD/build/windows-x86_64/wineprefix" wine build/windows-x86_64/menu.exe|wineprefix'
  'docs/building.md|cmake --install build/windows-x86_64 --prefix ~/win --strip     # bin/menu.exe|checkout'
  'docs/building.md|DESTDIR="$PWD/staging" cmake --install build --prefix /usr|release'
  'docs/building.md|ctest --test-dir build/pkg --output-on-failure|release'
  'docs/building.md|tests/posix/terminal_test.sh /usr/bin/menu|by builds/other_builds_test.sh'
  'docs/building.md|build/dos-form/menu | iconv -f CP437 -t UTF-8    # the same screen on a UTF-8 terminal|checkout'
  'docs/releasing.md|script/dist|dist'
)
placeholders='\b(VERSION|FILE|NAME|PRESET|ARCH|FOLDER)\b'

# The blocks: $work/blocks/N, and a line "N LANGUAGE PAGE LINE" for each, LINE the
# fence's.
mkdir "$work/blocks"
pages=(README.md)
for page in "$source_dir"/docs/*.md; do pages+=("docs/${page##*/}"); done
for page in "${pages[@]}"; do
  awk -v page="$page" -v folder="$work/blocks" -v n="$(find "$work/blocks" -type f | wc -l)" '
    /^ *```(sh|bat)$/ { indent = index($0, "`") - 1; n++; file = folder "/" n; printf "" > file
                        print n, substr($0, indent + 4), page, NR; next }
    file != "" && /^ *```$/ { close(file); file = ""; next }
    file != "" { print substr($0, indent + 1) > file }' "$source_dir/$page"
done > "$work/blocks.list"
check "the pages show commands in \`\`\`sh blocks" [ -s "$work/blocks.list" ]

# The reader's folders: a home, and a copy of the tree or the unpacked source release.
home=$work/home
mkdir "$home"
if [ "$part" = tree ]; then
  # The copy is a git repository of its own, as a reader's clone is, its files committed.
  folder=$work/checkout
  committed_copy "$folder"
  # The home's prefix, 64-bit, as wine makes it on its first run, made in the
  # background; the reader's wine, a stand-in first on PATH, waits until it is made,
  # which holds a lock until then.
  # make_prefix LOCK, run in the background: the prefix made; then LOCK, which the
  # caller took, let go.
  make_prefix() {
    local made=0
    source "$(dirname "$0")/../windows/wine_prefix.sh"
    export WINEPREFIX=$home/.wine WINEARCH=win64
    wine_run cmd /c exit 0 || made=$?
    flock -u "$1"
    return "$made"
  }
  exec {lock}> "$work/home-prefix.lock"
  flock -x "$lock"
  started home-prefix make_prefix "$lock"
  exec {lock}>&-
  mkdir "$work/stand-ins"
  # It starts wine with address randomization off, as wine_run does, and for its reason.
  printf '#!/bin/sh\nflock -s "%s" true\nexec setarch -R "%s" "$@"\n' "$work/home-prefix.lock" \
    "$(command -v wine)" > "$work/stand-ins/wine"
  chmod +x "$work/stand-ins/wine"
  PATH=$work/stand-ins:$PATH
else
  mkdir "$work/release"
  tar -xzf "$dist/$top.tar.gz" -C "$work/release"
  folder=$work/release/$top
  dos_readme=$'\n'$(unzip -p "$dist/MENU.ZIP" DOC/MENU/README.TXT | tr -d '\r' | sed -n 's/^     //p')$'\n'
fi
stop_wine() {
  for wine_prefix in "$home/.wine" "$folder/build/windows-x86_64/wineprefix"; do
    WINEPREFIX=$wine_prefix wineserver -k 2> /dev/null || true
  done
}
trap 'stop_wine; end_work' EXIT
prefix_made=
# prefix_ready: true once the home's wine prefix has been made, a check the first time.
prefix_ready() {
  if [ -z "$prefix_made" ]; then
    ended home-prefix
    prefix_made=$status
    must "the home's wine prefix: made" status_0 "$work/home-prefix.log" || true
  fi
  [ "$prefix_made" -eq 0 ]
}

# run_block WHAT TEXT [ENVIRONMENT...]: TEXT run twice in the folder under bash -e, each
# run a check.
run_block() {
  local what=$1 text=$2 time
  shift 2
  for time in first second; do
    run in_folder "$folder" env HOME="$home" "$@" timeout 1200 bash -e -c "$text" > "$work/block.log"
    must "$what, run a $time time: status 0 (found $status)" status_0 "$work/block.log" || return 0
  done
}
used=()
# in_lines TEXT LINES: TEXT is lines of LINES, whole and one after another.
in_lines() { [[ $2 == *$'\n'"$1"$'\n'* ]]; }
while read -r n language page line; do
  text=$(< "$work/blocks/$n") last=$(tail -n 1 "$work/blocks/$n")
  what="$page:$line, the block that ends: $last"
  how=
  for row in "${rows[@]}"; do
    # The line between the first | and the last may hold a | of its own.
    if [ "${row%|*}" = "$page|$last" ]; then how=${row##*|} used+=("$row"); fi
  done
  [ "$language" = sh ] || how=bat
  # Each part takes the blocks of its own folder, and the release's part the DOS lines.
  case $how in
    release | bat) [ "$part" = release ] ;;
    *) [ "$part" = tree ] ;;
  esac || continue
  case $how in
    bat)
      check "$what: DOS's README.TXT shows these lines, which dos_readme_test.sh runs" \
        in_lines "$text" "$dos_readme"
      ;;
    checkout | release) run_block "$what" "$text" ;;
    wineprefix)
      # A link to the home's prefix (a prefix is 1.3 GB) stands in for the build's.
      prefix_ready || continue
      rm -rf "$folder/build/windows-x86_64/wineprefix"
      ln -s "$home/.wine" "$folder/build/windows-x86_64/wineprefix"
      run_block "$what" "$text"
      ;;
    dosbox)
      stand_in=${text//'-c "pause > NUL"'/'-c "tests\dos\SCRDUMP SCREEN.BIN" -c "exit"'}
      check "$what: DOSBox's stand-in takes the place of its PAUSE" [ "$stand_in" != "$text" ]
      rm -f "$folder/build/dos/SCREEN.BIN"
      run_block "$what (PAUSE: SCRDUMP.COM)" "$stand_in" SDL_VIDEODRIVER=dummy \
        SDL_AUDIODRIVER=dummy && screen_dump_shows "$what: DOSBox's screen" "$folder/build/dos/SCREEN.BIN"
      ;;
    by\ *)
      check "$what: run by tests/${how#by }, which reads $page" grep -qF "$page" "$tests/${how#by }"
      ;;
    this)
      check "$what: the block is script/test alone" [ "$text" = script/test ]
      check "$what: script/test, which runs this test among its steps" \
        grep -qE "^  \"[a-z-]+\\|[^|]*\\|tests/texts/${0##*/} " "$source_dir/script/test"
      ;;
    dist) check "$what: script/test's step dist" grep -qF "\"dist||$text\"" "$source_dir/script/test" ;;
    *)
      check "$what: run here, or an example, with a word in capitals to replace" \
        grep -qE "$placeholders" "$work/blocks/$n"
      ;;
  esac
done < "$work/blocks.list"
if [ "$part" = release ]; then
  summary "readme_commands release"
  exit
fi
prefix_ready || true

for row in "${rows[@]}"; do
  check "a block of the pages ends with the row's line: $row" grep -qxF -- "$row" <(lines "${used[@]}")
done

# Every link from one page to another, or to a file, leads to a file that is there, and
# to a heading of it where it names one (its anchor as GitHub makes it: lower case,
# blanks as -, no other punctuation).
anchors() { sed -n 's/^#\{1,6\} //p' "$1" | tr '[:upper:]' '[:lower:]' | sed 's/[^a-z0-9 _-]//g; s/ /-/g'; }
for page in "${pages[@]}"; do
  while read -r link; do
    target=${link%%#*} anchor=
    [[ $link != *#* ]] || anchor=${link#*#}
    file=$source_dir/$page
    [ -z "$target" ] || file=$(dirname "$file")/$target
    must "$page links to $link: the file is there" [ -e "$file" ] || continue
    [ -z "$anchor" ] || check "$page links to $link: the heading is there" grep -qxF -- "$anchor" <(anchors "$file")
  done < <(grep -oE '\]\([^)]*\)' "$source_dir/$page" | sed 's/^](\(.*\))$/\1/' | grep -v '^[a-z]*:')
done
summary "readme_commands tree"
