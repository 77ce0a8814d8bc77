// LAUNCH.COM, a test tool: runs MENU.COM through DOS's EXEC with its standard output set
// up to fail, and ends with MENU's errorlevel. Handle 2 goes to ERRm.TXT, m being the
// mode, the first letter of the command tail:
//   N  handle 1 as it was given (the shell's redirection)
//   C  handle 1 closed
//   R  handle 1 a duplicate of RO.TXT, opened for reading only
//   S  handle 1 as given, but each write to it asks DOS for one byte fewer and reports
//      what DOS wrote with the carry clear, as a full disk does
// Errorlevel 2 if the launcher itself could not set up, 3 if EXEC failed.
asm(R"(
        .code16
        .section .text.start, "ax"
        .globl  start
start:
        cld

        # Keep the one 64 KiB segment of a .COM and give the rest of memory back, so that
        # EXEC has room for the child (ES is our PSP).
        movb    $0x4a, %ah
        movw    $0x1000, %bx
        int     $0x21
        jc      setup_failed

        # The mode: the first letter of the command tail at PSP:0081, after its blanks.
        movw    $0x81, %si
skip_blank:
        lodsb
        cmpb    $' ', %al
        je      skip_blank
        andb    $0xdf, %al
        movb    %al, mode
        movb    %al, error_file_mode

        # Handle 2 onto a new ERRm.TXT (AH=3Ch, then AH=46h forces the duplicate onto it).
        movb    $0x3c, %ah
        xorw    %cx, %cx
        movw    $error_file, %dx
        int     $0x21
        jc      setup_failed
        movw    $2, %cx
        call    move_handle
        jc      setup_failed

        cmpb    $'C', mode
        jne     not_closed
        # C: close handle 1 (AH=3Eh).
        movb    $0x3e, %ah
        movw    $1, %bx
        int     $0x21
        jc      setup_failed
        jmp     run
not_closed:
        cmpb    $'R', mode
        jne     not_read_only
        # R: open RO.TXT for reading (AH=3Dh, AL=0) and put it on handle 1.
        movw    $0x3d00, %ax
        movw    $read_only_file, %dx
        int     $0x21
        jc      setup_failed
        movw    $1, %cx
        call    move_handle
        jc      setup_failed
        jmp     run
not_read_only:
        cmpb    $'S', mode
        jne     run
        # S: take over int 21h, keeping DOS's own vector (AH=35h gives it in ES:BX).
        movw    $0x3521, %ax
        int     $0x21
        movw    %bx, dos_int21
        movw    %es, dos_int21 + 2
        pushw   %cs
        popw    %es
        movw    $0x2521, %ax
        movw    $short_write, %dx
        int     $0x21

run:
        # EXEC (AH=4Bh, AL=0) MENU.COM with an empty command tail and our environment.
        movw    %cs, tail_segment
        movw    %cs, fcb1_segment
        movw    %cs, fcb2_segment
        movw    %sp, saved_sp
        movw    $0x4b00, %ax
        movw    $program, %dx
        movw    $exec_block, %bx
        int     $0x21
        # DOS 2 keeps none of our registers but CS:IP through EXEC.
        movw    %cs, %ax
        movw    %ax, %ds
        movw    %ax, %es
        cli
        movw    %ax, %ss
        movw    saved_sp, %sp
        sti
        movb    $3, %bl
        jc      unhook
        # The child's return code (AH=4Dh), in AL.
        movb    $0x4d, %ah
        int     $0x21
        movb    %al, %bl

unhook:
        # Give int 21h back to DOS before ending.
        cmpb    $'S', mode
        jne     done
        pushw   %ds
        ldsw    dos_int21, %dx
        movw    $0x2521, %ax
        int     $0x21
        popw    %ds
done:
        movb    %bl, %al
        movb    $0x4c, %ah
        int     $0x21

setup_failed:
        movw    $0x4c02, %ax
        int     $0x21

        # Makes handle CX a duplicate of handle AX (AH=46h), then closes AX. Carry on error.
move_handle:
        movw    %ax, %bx
        movb    $0x46, %ah
        int     $0x21
        jc      move_handle_done
        movb    $0x3e, %ah
        int     $0x21
move_handle_done:
        ret

        # The int 21h handler of mode S. A write to handle 1 goes to DOS one byte
        # shorter, and comes back with DOS's count and flags; every other call goes to
        # DOS as it is.
short_write:
        cmpb    $0x40, %ah
        jne     to_dos
        cmpw    $1, %bx
        jne     to_dos
        decw    %cx
        pushf
        lcall   *%cs:dos_int21
        incw    %cx
        lret    $2
to_dos:
        ljmp    *%cs:dos_int21

        .data
program:
        .asciz  "MENU.COM"
error_file:
        .ascii  "ERR"
error_file_mode:
        .asciz  "?.TXT"
read_only_file:
        .asciz  "RO.TXT"
mode:
        .byte   0
saved_sp:
        .word   0
dos_int21:
        .word   0, 0
exec_block:
        .word   0
        .word   empty_tail
tail_segment:
        .word   0
        .word   0x5c
fcb1_segment:
        .word   0
        .word   0x6c
fcb2_segment:
        .word   0
empty_tail:
        .byte   0, 0x0d

        .previous
        .code16gcc
)");
