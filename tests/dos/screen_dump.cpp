// SCRDUMP.COM FILE, a test tool: copies the 80x25 text page (character and attribute
// pairs at B800:0000), then the cursor's row and column counted from 0, to a new FILE.
// Errorlevel 1 if any of it fails.
asm(R"(
        .pushsection .text.start, "ax"
        .code16
        .globl  start
        .set    text_page_bytes, 80 * 25 * 2
start:
        # The file name: the command tail at PSP:0081, blanks skipped, up to the next
        # blank or the CR that ends the tail, made a NUL-terminated string in place.
        cld
        movw    $0x81, %si
skip_blank:
        lodsb
        cmpb    $' ', %al
        je      skip_blank
        leaw    -1(%si), %dx
find_end:
        cmpb    $' ', %al
        je      end_found
        cmpb    $0x0d, %al
        je      end_found
        lodsb
        jmp     find_end
end_found:
        movb    $0, -1(%si)

        # Create the file, a normal one (CX = 0); BX keeps its handle.
        movb    $0x3c, %ah
        xorw    %cx, %cx
        int     $0x21
        jc      failed
        movw    %ax, %bx

        # Write the text page straight from video memory: DS:DX = B800:0000.
        pushw   %ds
        movw    $0xb800, %ax
        movw    %ax, %ds
        xorw    %dx, %dx
        movw    $text_page_bytes, %cx
        movb    $0x40, %ah
        int     $0x21
        popw    %ds
        jc      failed
        cmpw    $text_page_bytes, %ax
        jne     failed

        # The cursor of page 0 from the BIOS (int 10h, AH=03h): DH row, DL column.
        pushw   %bx
        movb    $0x03, %ah
        movb    $0, %bh
        int     $0x10
        popw    %bx
        movb    %dh, cursor
        movb    %dl, cursor + 1

        # Then those two bytes, and close the file.
        movb    $0x40, %ah
        movw    $2, %cx
        movw    $cursor, %dx
        int     $0x21
        jc      failed
        cmpw    $2, %ax
        jne     failed
        movb    $0x3e, %ah
        int     $0x21
        jc      failed
        movw    $0x4c00, %ax
        int     $0x21

failed:
        movw    $0x4c01, %ax
        int     $0x21

        .pushsection .data
cursor:
        .byte   0, 0

        .popsection
        .popsection
        .code16gcc
)");
