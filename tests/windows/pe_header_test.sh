#!/usr/bin/env bash
# What menu.exe asks of Windows, read from its PE header: a console program for Windows
# XP's subsystem version or earlier, importing kernel32 alone, and from it only functions
# that Windows XP's kernel32 has.
# usage: pe_header_test.sh OBJDUMP MENU.EXE SUBSYSTEM_VERSION (5.01 or 5.02)
set -euo pipefail
objdump=$1 menu_exe=$2 subsystem=$3
source "$(dirname "$0")/../check.sh"
header=$(mktemp)
trap 'rm -f "$header"' EXIT
"$objdump" -p "$menu_exe" > "$header"

field() { awk -v name="$1" '$1 == name { print $2 }' "$header"; }
check "a console program (Windows CUI)" [ "$(field Subsystem)" = 00000003 ]
check "subsystem version $subsystem" \
  [ "$(field MajorSubsystemVersion).0$(field MinorSubsystemVersion)" = "$subsystem" ]
check "one DLL, kernel32" \
  diff <(sed -n 's/^\tDLL Name: //p' "$header" | tr '[:upper:]' '[:lower:]') <(echo kernel32.dll)
# The functions it may import: each is in Windows XP's kernel32.
xp_functions=(ExitProcess FormatMessageA GetConsoleMode GetLastError GetStdHandle WriteConsoleW
  WriteFile)
imports=$(awk '/DLL Name:/ { inside = 1; next } inside && NF == 0 { inside = 0 }
  inside && NF == 3 { print $3 }' "$header")
check "it imports ExitProcess, which it ends with" grep -qx ExitProcess <<< "$imports"
check "it imports only functions of Windows XP's kernel32: ${xp_functions[*]}" \
  bash -c '! grep -vxF -f <(printf "%s\n" "${@:1}") <<< "$0"' "$imports" "${xp_functions[@]}"
summary "PE header"
