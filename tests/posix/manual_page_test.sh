#!/usr/bin/env bash
# The installed manual page: a page of section 1 for this version, dated the day of the
# commit that it was built from, which groff, mandoc and man render without a warning,
# with the build's own screen: its characters on a UTF-8 device, and in ASCII on an
# ASCII one, under mandoc and in the C locale; as man-db shows it in a Latin-1 locale.
# Every fact that it states, as the programs of both byte forms show it and terminals
# of other sizes and character sets (tmux, luit) show it; and its examples, run as
# written; and the README for Linux, where it says the same.
# usage: manual_page_test.sh MENU.1 UTF8_MENU DOS_MENU
set -euo pipefail
page=$(realpath "$1") utf8_menu=$2 dos_menu=$3
source "$(dirname "$0")/../lib.sh"
needs groff man mandoc tmux luit localedef iconv perl
read -r version < "$source_dir/VERSION"
# The commit: the one that a source release carries in dist/commit, even inside a git
# repository of a packager's; else a clone's, as git gives it; whatever
# SOURCE_DATE_EPOCH says. A tree that is neither has the day it was configured.
read -r commit_time commit_id < "$source_dir/dist/commit"
if ! [[ $commit_time =~ ^[0-9]+$ ]]; then
  if [ "$(git -C "$source_dir" rev-parse --show-toplevel 2> /dev/null)" = "$source_dir" ]; then
    commit_time=$(git -C "$source_dir" log -1 --format=%ct)
    commit_id=$(git -C "$source_dir" rev-parse HEAD)
  else
    commit_time=${SOURCE_DATE_EPOCH:-$(date +%s)} commit_id="no commit"
  fi
fi
date=$(TZ=UTC date -d "@$commit_time" +%F)
# The page is read as characters, whatever the caller's locale: each formatter's own
# locale is set for each run below. A Latin-1 locale, made here, since the system may
# have none.
export LC_ALL=C.UTF-8 LOCPATH=$work/locale
latin1=en_US.ISO-8859-1
mkdir "$work/locale"
localedef -i en_US -f ISO-8859-1 "$work/locale/$latin1"

check "its title line: MENU, section 1, dated $date, the day of commit ${commit_id:0:7}, menu $version" \
  grep -qxF ".TH MENU 1 $date \"menu $version\" \"User Commands\"" "$page"

# The page tells of the program that it is installed with: each fact is measured from
# what the programs write, and from the golden file that the program's own tests hold
# them to. So a change to the screen fails here on each sentence of the page that it
# makes false.
"$utf8_menu" > "$work/utf8.out"
"$dos_menu" > "$work/dos.out"
# The screen's lines as a console shows them: TABs to the next multiple of eight columns,
# no blanks at their ends. A blank is a space or a TAB, as the build takes it.
perl -CSD -lpe '1 while s/\t/" " x (8 - length($`) % 8)/e; s/ +$//' "$screen" > "$work/expanded"
# The same with the blanks at their ends that a console writes: all but the TABs, which
# move the cursor and wrap no line.
perl -CSD -pe 's/\t+$//; 1 while s/\t/" " x (8 - length($`) % 8)/e' "$screen" > "$work/written"
# The screen in each form that a formatter draws it: its lines from the first that is
# not blank, without the blanks in front that all of them have; with its own characters
# (utf8), or each beyond ASCII as one in ASCII (ascii: the lines of a box as "+" for a
# corner or a join, "=" or "-" for a double or a single horizontal, "|" for a vertical;
# "#" for a shade or a block; a letter without its accent; a space for a no-break
# space; "?" for the rest), or as man-db shows them in a Latin-1 locale, through iconv.
perl -CSD -ne '$seen ||= /[^ \n]/; print if $seen' "$work/expanded" > "$work/shown"
least=$(perl -ne '/^( *)[^ \n]/ and (!defined $m || length $1 < $m) and $m = length $1;
  END { print $m + 0 }' "$work/shown")
sed -E "s/^ {$least}//" "$work/shown" > "$work/screen.utf8"
perl -CSD -Mcharnames=:full -MUnicode::Normalize -pe 's/([^\x00-\x7f])/ascii($1)/ge;
  sub ascii {
    my $name = charnames::viacode(ord $_[0]);
    return $name =~ m{ (AND|UP|DOWN|LEFT|RIGHT)\b} ? "+" : $name =~ m{HORIZONTAL} ?
      ($name =~ m{DOUBLE} ? "=" : "-") : "|" if $name =~ m{^BOX DRAWINGS };
    return "#" if $name =~ m{SHADE|BLOCK|BLACK SQUARE};
    return " " if $name eq "NO-BREAK SPACE";
    return NFD($_[0]) =~ m{^([A-Za-z])\p{Mn}+$} ? $1 : "?";
  }' "$work/screen.utf8" | sed 's/ *$//' > "$work/screen.ascii"
LC_ALL=$latin1 iconv -f UTF-8 -t ISO-8859-1//TRANSLIT "$work/screen.utf8" |
  iconv -f ISO-8859-1 -t UTF-8 > "$work/screen.latin1"
# shows OUTPUT FORM: OUTPUT, a formatted page, shows the screen in that form, line by
# line, as far in from the page's left edge as its first line is; blanks at the ends of
# lines, which no one sees, aside.
shows() {
  diff <(perl -CSD -pe 's/\s*$/\n/' "$work/screen.$2") <(perl -CSD -e '
    open my $form, "<", $ARGV[0] or die; my @form = map { s/\s*$/\n/r } <$form>;
    open my $out, "<", $ARGV[1] or die; my @out = map { s/\s*$/\n/r } <$out>;
    my ($blanks, $first) = $form[0] =~ /^( *)(.*)/s;
    for my $i (0 .. $#out) {
      next unless $out[$i] =~ /^( *)\Q$first\E$/ && length $1 >= length $blanks;
      my $cut = length($1) - length($blanks);
      print map { substr($_, $cut) // "\n" } @out[$i .. $i + $#form];
      last;
    }' "$work/screen.$2" "$1")
}
# formatted LOCALE COMMAND...: the page as COMMAND formats it in LOCALE, 80 columns
# wide, read in the character set of its device, or else of the locale; its messages
# to $work/formatted.err.
formatted() {
  local charset
  case "${*:2}" in
    *-Tutf8*) charset=UTF-8 ;;
    *-Tlatin1*) charset=ISO-8859-1 ;;
    *-Tascii*) charset=ASCII ;;
    *) charset=$(LC_ALL=$1 locale charmap) ;;
  esac
  LC_ALL=$1 MANWIDTH=80 "${@:2}" "$page" 2> "$work/formatted.err" | iconv -f "$charset" -t UTF-8
}
rendering() {
  local command
  read -ra command <<< "$2"
  formatted "$1" "${command[@]}" > "$work/formatted.txt"
  check "$2 under LC_ALL=$1: no warning" [ ! -s "$work/formatted.err" ]
  check "$2 under LC_ALL=$1: the screen, $3" shows "$work/formatted.txt" "$3"
}
# man-db's man, groff and mandoc, as each is run; mandoc alone takes the locale's
# device (-Tlocale, as the BSDs' man runs it).
cases rendering << EOF
# LOCALE  | FORMATTER                 | THE SCREEN AS IT DRAWS IT
C         | man -l                    | ascii
C.UTF-8   | man -l                    | utf8
$latin1   | man -l                    | latin1
C         | groff -man -Tascii -ww    | ascii
C         | groff -man -Tlatin1 -ww   | ascii
C         | groff -man -Tutf8 -ww     | utf8
C         | mandoc -Tascii            | ascii
C         | mandoc -Tutf8             | ascii
C         | mandoc                    | ascii
C.UTF-8   | mandoc                    | ascii
$latin1   | mandoc                    | ascii
EOF
check "mandoc -T lint: no message" [ -z "$(mandoc -T lint "$page" 2>&1)" ]

# What the programs show, measured here. A count as the texts write it: "no", "one",
# or number_word's.
counted() {
  case $1 in
    0) echo "no $2s" ;;
    1) echo "one $2" ;;
    *) echo "$(number_word "$1") $2s" ;;
  esac
}
lead_lines() { counted "$(perl -ne '/[^ \n]/ and last; $n++; END { print $n + 0 }' "$work/expanded")" "blank line"; }
front_columns() { counted "$least" "blank column"; }
# Any byte in either form that is a control character other than TAB, LF and CR: escape
# sequences, form feeds, bells.
controls() {
  if [ -z "$(cat "$work/utf8.out" "$work/dos.out" | LC_ALL=C tr -d '\t\n\r\040-\176\200-\377')" ]; then
    echo "does not"
  else
    echo "may"
  fi
}
arguments() {
  local argument
  for argument in -h --help --version -- x; do
    "$utf8_menu" "$argument" | cmp -s - "$work/utf8.out" || { echo "change the output"; return; }
  done
  echo "are ignored"
}
# The sizes of what the programs write: the UTF-8 form and the DOS form.
screen_bytes() { wc -c < "$work/utf8.out"; }
dos_bytes() { wc -c < "$work/dos.out"; }
error_line() {
  run "$utf8_menu" > /dev/full
  # The reason, as the C library gives it for a full device.
  sed "s/: $(perl -MPOSIX -e 'print strerror(ENOSPC)')\$/: reason/" "$work/err"
}
sigpipe_default() {
  run with_broken_pipe DEFAULT "$utf8_menu"
  echo "SIG$(kill -l $((status - 128)))"
}
sigpipe_ignored() {
  run with_broken_pipe IGNORE "$utf8_menu"
  if [ "$status" -eq 1 ] && grep -q '^menu: write error: ' "$work/err"; then
    echo "a write error"
  else
    echo "status $status"
  fi
}
# In the C locale and a Latin-1 one, the bytes that menu writes.
written_form() {
  local locale
  for locale in C POSIX "$latin1"; do
    LC_ALL=$locale LANG=$locale "$utf8_menu" | cmp -s - "$screen" || { echo "other bytes in $locale"; return; }
  done
  echo UTF-8
}
# In a terminal behind luit, which takes what is written for a character set of its
# own: the C locale's, Latin-1 and KOI8-R. A screen of ASCII alone is shown as it is;
# one with a character beyond ASCII is shown otherwise, but shown.
behind_luit() {
  local charset expected=same
  if LC_ALL=C grep -q '[^[:print:][:space:]]' "$screen"; then expected=other; fi
  for charset in C ISO8859-1 KOI8-R; do
    tmux_run "$work/tmux-$charset" luit -encoding "$charset" -- "$utf8_menu" >&2
    tmux_screen "$work/tmux-$charset" > "$work/pane.txt"
    tmux_end "$work/tmux-$charset"
    if ! grep -q '[^ ]' "$work/pane.txt"; then
      echo "nothing behind luit -encoding $charset"
      return
    elif diff -q <(console_screen) "$work/pane.txt" > /dev/null; then
      [ "$expected" = same ] || { echo "the screen as it is, behind luit -encoding $charset"; return; }
    else
      [ "$expected" = other ] || { echo "other characters than ASCII's, behind luit -encoding $charset"; return; }
    fi
  done
  echo "other characters"
}
cp437_has() {
  if iconv -f UTF-8 -t CP437 "$screen" > /dev/null 2>&1; then echo "every character"; else echo "not every character"; fi
}
# The screen in a pane of COLUMNS by ROWS, as a console shows it: each line wrapped onto
# the next row after COLUMNS, the cursor's row after the last line end, the last ROWS
# rows, empty ones below where there are fewer.
console_rows() {
  perl -CSD -e 'my ($columns, $rows) = splice @ARGV, 0, 2; my @rows;
    while (<>) { my $end = chomp; my $line = $_;
      do { push @rows, substr($line, 0, $columns, "") =~ s/ +$//r } while length $line;
      push @rows, "" if $end && eof }
    @rows = @rows[-$rows .. -1] if @rows > $rows; push @rows, "" while @rows < $rows;
    print "$_\n" for @rows' "$1" "$2" "$work/written"
}
# pane COLUMNS ROWS: the pane of that size that menu leaves, in $work/pane.txt. Each
# pane has a tmux server of its own, on a socket of its own.
pane() {
  tmux_columns=$1 tmux_rows=$2 tmux_run "$work/tmux-$1x$2" "$utf8_menu" >&2
  tmux_screen "$work/tmux-$1x$2" > "$work/pane.txt"
  tmux_end "$work/tmux-$1x$2"
}
# The fewest columns in which no line wraps, and one fewer wraps the widest onto a
# second row; in a pane tall enough to show every row.
narrowest() {
  local widest rows
  widest=$(perl -CSD -ne 'chomp; $w = length if length > $w; END { print $w + 0 }' "$work/written")
  rows=$(($(wc -l < "$work/written") * 2 + 1))
  pane "$widest" "$rows"
  if diff -q <(console_rows "$widest" "$rows") "$work/pane.txt" > /dev/null; then
    pane $((widest - 1)) "$rows"
    if [ "$(wc -l < <(console_rows "$widest" "$rows" | sed '/./!d'))" -lt \
      "$(wc -l < <(console_rows $((widest - 1)) "$rows" | sed '/./!d'))" ] &&
      diff -q <(console_rows $((widest - 1)) "$rows") "$work/pane.txt" > /dev/null; then
      echo "$widest"
      return
    fi
  fi
  echo "no width (the pane of $widest columns or one fewer is not the screen's)"
}
# The fewest rows whose top row, in an 80-column pane, is the first line that is not
# blank: with one fewer it has scrolled away.
lowest() {
  local first rows
  first=$(grep -m 1 '[^ ]' "$work/expanded")
  rows=$(($(wc -l < "$work/shown") + $(tail -c 1 "$screen" | wc -l)))
  pane 80 "$rows"
  if [ "$(head -n 1 "$work/pane.txt")" = "$first" ]; then
    pane 80 $((rows - 1))
    if [ "$(head -n 1 "$work/pane.txt")" != "$first" ] &&
      diff -q <(console_rows 80 $((rows - 1))) "$work/pane.txt" > /dev/null; then
      echo "$rows"
      return
    fi
  fi
  echo "no height"
}
# How man-db's man draws the page in the C locale: in ASCII alone, the screen among it.
c_man() {
  formatted C man -l > "$work/man.txt"
  if shows "$work/man.txt" ascii > /dev/null && ! grep -qP '[^\x00-\x7f]' "$work/man.txt"; then
    echo ASCII
  else
    echo "other characters"
  fi
}

# The page's facts, as groff renders the installed page: WHAT IT SAYS, with @ for the
# value|WHAT PRINTS THE VALUE.
# shellcheck disable=SC1111 # the quotation marks that the page shows
facts=(
  "and ends. It writes @ before the lines below,|lead_lines"
  "before the lines below, and @ in front of each of them.|front_columns"
  "It @ clear the screen, move the cursor or set colours.|controls"
  "Its arguments @; it has no options.|arguments"
  "The screen is written in UTF-8 with LF line ends: @ bytes in all.|screen_bytes"
  "in code page 437 with CR LF line ends: @ bytes.|dos_bytes"
  "and one line, “@”, was put on standard error.|error_line"
  "A write to a pipe whose reader has gone ends menu by @, unless|sigpipe_default"
  "unless that signal is ignored; then it is @.|sigpipe_ignored"
  "menu writes @ whatever the locale|written_form"
  "or one behind luit) shows each character beyond ASCII as @.|behind_luit"
  "in a terminal set to code page 437, which has @ of the screen,|cp437_has"
  "On a console narrower than @ columns the widest lines wrap onto a second row,|narrowest"
  "and on one of fewer than @ rows the first line that is not blank scrolls out of sight.|lowest"
  "LC_ALL=C man menu draws it in @.|c_man"
)
text_facts "${facts[@]/#/$page|}"

# EXIT STATUS lists the statuses menu ends with: 0 for a whole screen, 1 for a failed write.
page_statuses=$(groff -man -Tutf8 -rLL=2000n -rHY=0 -P-cbou "$page" |
  sed -n '/^EXIT STATUS$/,/^[^ ]/s/^ \{7\}\([0-9][0-9]*\)  .*/\1/p' | paste -sd ' ')
run "$utf8_menu" > "$work/out"
written_status=$status
run "$utf8_menu" > /dev/full
failed_status=$status
check "EXIT STATUS lists $written_status and $failed_status, no more (found: $page_statuses)" \
  [ "$page_statuses" = "$written_status $failed_status" ]

# EXAMPLES: each command, run as the page gives it, with this menu first on the PATH, in
# a folder of its own.
mkdir "$work/bin" "$work/example"
ln -s "$(realpath "$utf8_menu")" "$work/bin/menu"
example() { (cd "$work/example" && PATH=$work/bin:$PATH bash -c "$1"); }
saves_the_screen() {
  example "$1" > /dev/null
  check "EXAMPLES: '$1' saves the screen in menu.txt" cmp "$work/example/menu.txt" "$screen"
}
# A terminal set to code page 437 shows each byte as that code page's character: the
# screen, then, given as the bytes of the DOS form, line ends aside.
cp437_terminal() {
  check "EXAMPLES: '$1' writes the screen in code page 437" \
    cmp <(example "$1") <(dos_screen | tr -d '\r')
}
examples=$(cat << 'EOF'
# HOW IT IS RUN AND CHECKED | THE COMMAND
saves_the_screen            | menu > menu.txt
cp437_terminal              | menu \| iconv -f UTF-8 -t CP437
EOF
)
command_of() { echo "$2"; }
check "EXAMPLES: the commands, each a row here" \
  diff <(sed -n '/^\.SH EXAMPLES$/,$ s/^\.B //p' "$page") <(cases command_of <<< "$examples")
run_example() { "$1" "$2"; }
cases run_example <<< "$examples"

# The README for Linux says of the form it writes what the page says, for any screen.
text_facts "dist/linux/README|menu writes @ whatever the locale|written_form"

summary "manual page"
