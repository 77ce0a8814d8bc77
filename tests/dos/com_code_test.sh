#!/usr/bin/env bash
# MENU.COM as built: at most 600 bytes with the default screen, whose DOS form is 520
# bytes, and as many more as another screen's passes 520; the image is the linked
# program's code followed by its data; and the code, taken apart as 8086 code, uses no
# opcode, operand or register that an 8086 lacks, calls only DOS (int 21h, and int 20h
# to end on DOS 1), does no port I/O and loads no segment register, so it cannot reach
# video memory. The disassembly is shown when a check of it fails.
# usage: com_code_test.sh MENU.elf MENU.COM
set -euo pipefail
elf=$1 com=$2
source "$(dirname "$0")/../lib.sh"
needs objcopy objdump

dos_bytes=$(dos_screen | wc -c)
limit=$((600 - 520 + dos_bytes))
check "MENU.COM: at most $limit bytes, with the golden file's screen of $dos_bytes in its DOS form ($(stat -c %s "$com"))" \
  [ "$(stat -c %s "$com")" -le "$limit" ]
objcopy -O binary -j .text "$elf" "$work/code"
objcopy -O binary -j .rodata "$elf" "$work/data"
check "MENU.COM is the code, then the data" cmp "$com" <(cat "$work/code" "$work/data")
check "nothing but code and data is linked" \
  [ "$(objdump -h "$elf" | awk '$1 ~ /^[0-9]+$/ { print $2 }' | tr '\n' ' ')" = ".text .rodata " ]

# Each instruction, once: its address, its bytes and its text, tab-separated (a line
# with no text holds the bytes of a long instruction that did not fit on its first).
objdump -d -m i8086 "$elf" | awk -F '\t' '$1 ~ /^ *[0-9a-f]+:$/ && NF >= 3' > "$work/instructions"
cut -f 3- "$work/instructions" > "$work/code.s"
must "the code disassembles" [ -s "$work/code.s" ]
# A check of the code that fails shows the code.
trap '[ "$failed" -eq 0 ] || indent < "$work/code.s"; end_work' EXIT
check "no 32-bit operand or address, register, FS or GS, no unknown opcode" \
  lacks -E 'data32|addr32|%e[a-z]{2}|%[fg]s|\(bad\)' "$work/code.s"
# Each instruction's first byte, its prefixes aside (segment, LOCK, REP): objdump takes
# apart as 8086 code the opcodes that came after it too.
awk -F '\t' '{
    n = split($2, bytes, " "); i = 1
    while (i < n && bytes[i] ~ /^(26|2e|36|3e|f0|f2|f3)$/) i++
    print bytes[i] }' "$work/instructions" > "$work/opcodes"
check "no opcode that the 8086 lacks: 0F (the 286's and later two-byte opcodes), 60 to 6F \
(the 186's PUSHA, POPA, BOUND, PUSH and IMUL of an immediate, INS and OUTS; the 386's \
FS, GS and size prefixes), C0 and C1 (a shift by an immediate), C8 and C9 (ENTER, LEAVE)" \
  lacks -xE '0f|6[0-9a-f]|c[0189]' "$work/opcodes"
check "no port I/O" lacks -E '^(in|out)[sbwl]* ' "$work/code.s"
check "no segment register loaded" lacks -E ',%[cdes]s$|^(lds|les|pop +%[des]s)' "$work/code.s"
grep -E '^int' "$work/code.s" > "$work/interrupts"
# shellcheck disable=SC2016 # a dollar sign, as objdump writes an immediate
check "no interrupt but DOS's int 21h and int 20h" lacks -vE '^int +\$0x2[01]$' "$work/interrupts"
summary com_code
