# A hard disk's first sector for boot_test.sh, in 8086 code: started at 0:7C00 as a PC
# starts a hard disk, it writes one line through the BIOS and halts, so that the screen
# tells that the boot went on to this disk.
        .code16
        .arch   i8086
        .globl  _start
_start:
        xorw    %ax, %ax
        movw    %ax, %ds
        movw    $0x7c00 + line - _start, %si
print:
        lodsb
        orb     %al, %al
        jz      halt
        movb    $0x0e, %ah
        movw    $0x0007, %bx
        int     $0x10
        jmp     print
halt:
        hlt
        jmp     halt
line:
        .asciz  "The hard disk's own boot code runs.\r\n"
        .org    0x1fe
        .byte   0x55, 0xaa
