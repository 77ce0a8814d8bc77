#!/usr/bin/env bash
# menu.exe's version resource, as Windows shows it in the program's Properties and as
# inventory tools read it: read back from the program's resource section, by a reader of
# its own (the VS_VERSIONINFO structure's fixed part and its strings, UTF-16), not by the
# tool that wrote it. The version is the first line of VERSION, the copyright LICENSE's.
# usage: version_resource_test.sh OBJCOPY MENU.EXE
set -euo pipefail
objcopy=$1 menu_exe=$2
source "$(dirname "$0")/../lib.sh"
needs perl
read -r version < "$source_dir/VERSION"
copyright=$(grep -m 1 '^Copyright ' "$source_dir/LICENSE")

"$objcopy" -O binary -j .rsrc "$menu_exe" "$work/rsrc"
check "menu.exe has a resource section" [ -s "$work/rsrc" ]
# The fixed part, after its signature 0xFEEF04BD: the file's and the product's versions,
# as Windows writes them, A.B.C.D. Then each string of the string table, NAME=VALUE: the
# structures are 32-bit aligned, so the section read as UTF-16 holds each name, its
# padding and its value, each ended by U+0000.
perl -0777 -ne '
  use Encode;
  /\xbd\x04\xef\xfe.{4}(.{16})/s or die "no VS_FIXEDFILEINFO\n";
  my @v = unpack "V4", $1;
  for my $i (0, 2) {
    printf "%s=%d.%d.%d.%d\n", $i ? "fixed product version" : "fixed file version",
      $v[$i] >> 16, $v[$i] & 0xffff, $v[$i + 1] >> 16, $v[$i + 1] & 0xffff;
  }
  my $text = decode("UTF-16LE", $_);
  print "$1=$2\n" while $text =~ /(FileDescription|FileVersion|InternalName|LegalCopyright|OriginalFilename|ProductName|ProductVersion)\0+([^\0]*)\0/g;
' "$work/rsrc" > "$work/version"
indent < "$work/version"

# NAME|VALUE: what the resource must hold.
fields=(
  "fixed file version|$version.0"
  "fixed product version|$version.0"
  "FileVersion|$version"
  "ProductVersion|$version"
  "ProductName|menu"
  "OriginalFilename|menu.exe"
  "LegalCopyright|$copyright"
)
for field in "${fields[@]}"; do
  name=${field%%|*} value=${field#*|}
  check "version resource: $name is $value" grep -qxF "$name=$value" "$work/version"
done
summary "version resource"
