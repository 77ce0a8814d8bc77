# The boot code of the floppy image, MENU.IMG, in 8086 instructions: the disk holds
# MENU.COM and its files but no system, so booted, it says so on one line and waits for a
# key; then it starts the first hard disk, as the PC would have without the floppy, or,
# where there is none, asks the BIOS to boot again (int 19h).
#
# mformat writes the disk's first sector: a jump to offset 0x3E, the BIOS parameter
# block, and 0x55 0xAA at its end. This code replaces only what lies between, so the
# image's geometry stays as mformat wrote it. The BIOS loads the sector at 0:7C00 and
# jumps to its first byte. The hard disk's first sector is loaded at that same address,
# so the code first copies the sector to 0:0600 and goes on there: it is linked for that
# place (boot_sector.ld). It is 8086 code alone (.arch i8086), as MENU.COM is.
        .code16
        .arch   i8086
        .section .text.boot, "ax"
        .globl  boot
boot:
        # A stack below the sector, and DS and ES at segment 0, where both copies lie.
        # Whether the BIOS jumped to 0:7C00 or 07C0:0000, the far jump below sets CS.
        cli
        xorw    %ax, %ax
        movw    %ax, %ss
        movw    $0x7c00, %sp
        sti
        movw    %ax, %ds
        movw    %ax, %es
        cld
        movw    $0x7c00, %si
        movw    $0x0600, %di
        movw    $256, %cx
        rep movsw
        ljmp    $0, $moved
moved:
        # The line, through the BIOS's teletype output (int 10h, AH=0Eh), which moves
        # the cursor and scrolls as text is written.
        movw    $message, %si
print:
        lodsb
        orb     %al, %al
        jz      wait_key
        movb    $0x0e, %ah
        movw    $0x0007, %bx
        int     $0x10
        jmp     print
wait_key:
        # Any key (int 16h, AH=0).
        xorb    %ah, %ah
        int     $0x16
        # The first hard disk's first sector, to 0:7C00 (int 13h, AH=02h: one sector,
        # cylinder 0, sector 1, head 0, drive 80h). The carry is set where there is no
        # such disk or it cannot be read; a sector that does not end in 55h AAh holds
        # no boot code.
        movw    $0x0201, %ax
        movw    $0x7c00, %bx
        movw    $0x0001, %cx
        movw    $0x0080, %dx
        int     $0x13
        jc      boot_again
        cmpw    $0xaa55, 0x7dfe
        jne     boot_again
        # Started as the BIOS starts it: at 0:7C00, with its drive in DL.
        movw    $0x0080, %dx
        ljmp    $0, $0x7c00
boot_again:
        int     $0x19
        # int 19h does not come back.
        jmp     boot_again

message:
        .ascii  "This disk holds no system: remove it and press a key.\r\n\0"

        # The rest, to the sector's last two bytes, zeros: none of mformat's code is
        # left. A longer code is an error here ("attempt to move .org backwards").
        .org    0x1fe - 0x3e, 0
