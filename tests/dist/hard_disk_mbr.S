# A hard disk's first sector for boot_test.sh, in 8086 code: started at 0:7C00 as a PC
# starts a hard disk, it writes one line through the BIOS, with the drive number that it
# was handed in DL in hexadecimal, and halts, so that the screen tells that the boot went
# on to this disk, and from which drive a real MBR would read.
        .code16
        .arch   i8086
        .globl  _start
_start:
        cli
        xorw    %ax, %ax
        movw    %ax, %ss
        movw    $0x7c00, %sp
        sti
        movw    %ax, %ds
        cld
        movw    $0x7c00 + line - _start, %si
        call    print
        # DL's two hexadecimal digits; the BIOS's teletype output leaves DX as it is.
        movb    %dl, %al
        movb    $4, %cl
        shrb    %cl, %al
        call    hex_digit
        movb    %dl, %al
        andb    $0x0f, %al
        call    hex_digit
        movw    $0x7c00 + line_end - _start, %si
        call    print
halt:
        hlt
        jmp     halt
# hex_digit: writes the digit of AL, 0 to 15.
hex_digit:
        addb    $'0', %al
        cmpb    $'9', %al
        jbe     teletype
        addb    $'A' - '9' - 1, %al
teletype:
        movb    $0x0e, %ah
        movw    $0x0007, %bx
        int     $0x10
        ret
# print: writes the string at DS:SI, up to its NUL.
print:
        lodsb
        orb     %al, %al
        jz      printed
        call    teletype
        jmp     print
printed:
        ret
line:
        .asciz  "The hard disk's own boot code runs, from drive "
line_end:
        .asciz  "h.\r\n"
        .org    0x1fe
        .byte   0x55, 0xaa
