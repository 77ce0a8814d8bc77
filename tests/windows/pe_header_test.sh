#!/usr/bin/env bash
# What menu.exe asks of Windows, read from its PE header: a console program for Windows
# XP's subsystem version, importing kernel32 alone, and from it only functions of the list
# below, each of which Windows XP's kernel32 has.
# usage: pe_header_test.sh OBJDUMP MENU.EXE
set -euo pipefail
objdump=$1 menu_exe=$2
source "$(dirname "$0")/../lib.sh"
needs "$objdump"
source "$(dirname "$0")/../windows/wine_prefix.sh"
header=$work/header
"$objdump" -p "$menu_exe" > "$header"
# XP's subsystem version, by the machine that the header names: 5.1, or 5.2 for XP's x64
# edition. A machine that pe_machine does not know stops the test.
declare -A subsystems=([x86_64]=5.02 [x86]=5.01)
machine=$(pe_machine "$menu_exe")
subsystem=${subsystems[$machine]-"none that this test knows for $machine"}

field() { awk -v name="$1" '$1 == name { print $2 }' "$header"; }
check "a console program (Windows CUI)" [ "$(field Subsystem)" = 00000003 ]
check "subsystem version $subsystem" \
  [ "$(field MajorSubsystemVersion).0$(field MinorSubsystemVersion)" = "$subsystem" ]
check "one DLL, kernel32" \
  diff <(sed -n 's/^\tDLL Name: //p' "$header" | tr '[:upper:]' '[:lower:]') <(echo kernel32.dll)
# The functions it may import, all that it uses: each was looked up in Windows XP's
# kernel32, since the check reads no list of XP's own. A function that the program comes
# to use is added here once XP's kernel32 is seen to have it.
xp_functions=(ExitProcess FormatMessageW GetConsoleMode GetLastError GetStdHandle
  WideCharToMultiByte WriteConsoleW WriteFile)
imports=$(awk '/DLL Name:/ { inside = 1; next } inside && NF == 0 { inside = 0 }
  inside && NF == 3 { print $3 }' "$header")
check "it imports ExitProcess, which it ends with" grep -qx ExitProcess <<< "$imports"
printf '%s\n' "$imports" > "$work/imports"
check "it imports only functions of this list, each in Windows XP's kernel32: ${xp_functions[*]}" \
  lacks -vxF -f <(printf '%s\n' "${xp_functions[@]}") "$work/imports"
summary "PE header"
