#!/usr/bin/env bash
# menu.exe's version resource, as Windows shows it in the program's Properties and as
# inventory tools read it: read back from the program's resource section, by a reader of
# its own (the VS_VERSIONINFO tree: its fixed part, the Translation, and the strings of
# the string table that the Translation names, UTF-16), not by the tool that wrote it. The
# version is the first line of VERSION, the copyright LICENSE's; and a version whose
# three parts differ, 1.2.3, in a copy of the tree built for it, lands each part in its
# own place.
# usage: version_resource_test.sh OBJCOPY MENU.EXE
set -euo pipefail
objcopy=$1 menu_exe=$2
source "$(dirname "$0")/../lib.sh"
needs perl cmake
source "$(dirname "$0")/../windows/wine_prefix.sh"
read -r version < "$source_dir/VERSION"
copyright=$(grep -m 1 '^Copyright ' "$source_dir/LICENSE")

# version_of EXE: the resource of EXE, a field a line, NAME=VALUE. The fixed part's
# versions as Windows writes them, A.B.C.D; the Translation's first language and code
# page, as the name of a string table (4 hexadecimal digits each); then each string of
# the string table of that name, as Windows looks it up, or a line that there is none.
# Each node of the tree: its length, its value's length (in characters for text, in
# bytes else), its type, its key (UTF-16, ended by U+0000), its value and its children,
# each of them starting on a 32-bit boundary from the tree's start.
version_of() {
  "$objcopy" -O binary -j .rsrc "$1" "$work/rsrc"
  perl -0777 -ne '
    use Encode;
    my $data = $_;
    my $root = index $data, encode("UTF-16LE", "VS_VERSION_INFO\0");
    $root >= 6 or die "no VS_VERSION_INFO\n";
    $root -= 6;
    sub aligned { $root + (($_[0] - $root + 3) & ~3) }
    # node(OFFSET): the key, the value and the children of the node at OFFSET.
    sub node {
      my $at = shift;
      my ($length, $value_length, $type) = unpack "v3", substr $data, $at, 6;
      my $end = $at + $length;
      my $key_end = $at + 6;
      $key_end += 2 while substr($data, $key_end, 2) ne "\0\0";
      my $key = decode "UTF-16LE", substr $data, $at + 6, $key_end - $at - 6;
      my $value_at = aligned($key_end + 2);
      my $bytes = $type == 1 ? 2 * $value_length : $value_length;
      my $value = substr $data, $value_at, $bytes;
      my @children;
      for (my $child = aligned($value_at + $bytes); $child < $end; ) {
        my $child_length = unpack "v", substr $data, $child, 2;
        last if $child_length == 0;
        push @children, $child;
        $child = aligned($child + $child_length);
      }
      return ($key, $value, @children);
    }
    sub children { my (undef, undef, @children) = node(shift); @children }
    my ($key, $fixed, @blocks) = node($root);
    my ($signature, undef, @v) = unpack "V6", $fixed;
    $signature == 0xfeef04bd or die "no VS_FIXEDFILEINFO\n";
    for my $i (0, 2) {
      printf "%s=%d.%d.%d.%d\n", $i ? "fixed product version" : "fixed file version",
        $v[$i] >> 16, $v[$i] & 0xffff, $v[$i + 1] >> 16, $v[$i + 1] & 0xffff;
    }
    my (%blocks, $translation);
    $blocks{(node($_))[0]} = $_ for @blocks;
    for my $var (children($blocks{VarFileInfo} // die "no VarFileInfo\n")) {
      my ($name, $value) = node($var);
      $translation = sprintf "%04X%04X", unpack "v2", $value if $name eq "Translation";
    }
    defined $translation or die "no Translation\n";
    print "Translation=$translation\n";
    my @tables = children($blocks{StringFileInfo} // die "no StringFileInfo\n");
    my ($table) = grep { lc((node($_))[0]) eq lc $translation } @tables;
    defined $table or die "no string table named $translation, the Translation\n";
    for my $string (children($table)) {
      my ($name, $value) = node($string);
      $value = decode "UTF-16LE", $value;
      $value =~ s/\0.*//s;
      print "$name=$value\n";
    }
  ' "$work/rsrc"
}

# read_back EXE FILE: EXE's resource to FILE, a field a line; resource_holds WHAT FILE NAME
# VALUE: what the resource must hold.
read_back() { version_of "$1" > "$2"; }
resource_holds() { check "$1: $3 is $4" grep -qxF "$3=$4" "$2"; }
must "version resource: read back as Windows reads it" read_back "$menu_exe" "$work/version"
indent < "$work/version"
holds() { resource_holds "version resource" "$work/version" "$@"; }
cases holds <<EOF
# NAME                  | VALUE
fixed file version      | $version.0
fixed product version   | $version.0
# US English, in Unicode: the name of the string table that Windows reads.
Translation             | 040904B0
FileDescription         | Shows a fixed menu screen on a text console
FileVersion             | $version
InternalName            | menu
LegalCopyright          | $copyright
OriginalFilename        | menu.exe
ProductName             | menu
ProductVersion          | $version
EOF

# Version 1.2.3, in a copy of the tree, built for MENU.EXE's kind of Windows, which
# OBJCOPY reads: FILEVERSION 1,2,3,0.
preset=windows-$(pe_machine "$menu_exe")
copy=$work/source
mkdir "$copy"
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
echo 1.2.3 > "$copy/VERSION"
run in_folder "$copy" cmake --preset "$preset" -DBUILD_TESTING=OFF > "$work/configure.log"
must "version 1.2.3: configures" status_0 "$work/configure.log"
run cmake --build "$copy/build/$preset" --target menu > "$work/build.log"
must "version 1.2.3: builds" status_0 "$work/build.log"
must "version 1.2.3: read back as Windows reads it" \
  read_back "$copy/build/$preset/menu.exe" "$work/version-1.2.3"
indent < "$work/version-1.2.3"
holds_1_2_3() { resource_holds "version 1.2.3" "$work/version-1.2.3" "$@"; }
cases holds_1_2_3 <<'EOF'
# NAME                  | VALUE
fixed file version      | 1.2.3.0
fixed product version   | 1.2.3.0
FileVersion             | 1.2.3
ProductVersion          | 1.2.3
EOF
summary "version resource"
