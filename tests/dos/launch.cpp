// LAUNCH.COM MODE FILE, a test tool: runs MENU.COM through DOS's EXEC with its standard
// output set up to fail, or with DOS made to look like DOS 1, and ends with MENU's
// errorlevel. Handle 2 goes to FILE, made new. MODE is one letter:
//   N  handle 1 as it was given (the shell's redirection)
//   C  handle 1 closed
//   R  handle 1 a duplicate of RO.TXT, opened for reading only
//   S  handle 1 as given, but each write to it asks DOS for one byte fewer, and MENU
//      gets DOS's count and carry flag back: a byte short with the carry clear, as a
//      full disk gives
//   Z  handle 1 as given, but a write to it takes nothing: MENU gets AX=0 and the carry
//      clear, as a full disk with no room left gives
//   D  DOS 1: function 30h answers AL=0, as DOS 1 does, and a call of any function after
//      2Eh, which DOS 1 lacks, ends MENU there
// Errorlevel 2 if the launcher itself could not set up (FILE missing among them), 3 if
// EXEC failed, 4 if MENU asked for a function that DOS 1 lacks.
asm(R"(
        .pushsection .text.start, "ax"
        .code16
        .globl  start
start:
        cld

        # DOS's own int 21h vector (AH=35h gives it in ES:BX), through which EXEC goes.
        movw    $0x3521, %ax
        int     $0x21
        movw    %bx, dos_int21
        movw    %es, dos_int21 + 2
        pushw   %cs
        popw    %es

        # Keep the one 64 KiB segment of a .COM and give the rest of memory back, so that
        # EXEC has room for the child (ES is our PSP).
        movb    $0x4a, %ah
        movw    $0x1000, %bx
        int     $0x21
        jc      setup_failed

        # The mode: the first letter of the command tail at PSP:0081, after its blanks,
        # in capitals; the rest of that word is passed over.
        movw    $0x81, %si
        call    skip_blanks
        cmpb    $0x0d, %al
        je      setup_failed
        andb    $0xdf, %al
        movb    %al, mode
pass_mode:
        lodsb
        call    word_ends
        jne     pass_mode

        # FILE: the next word, made a NUL-terminated string in place; none is an error.
        decw    %si
        call    skip_blanks
        cmpb    $0x0d, %al
        je      setup_failed
        leaw    -1(%si), %dx
find_end:
        lodsb
        call    word_ends
        jne     find_end
        movb    $0, -1(%si)

        # Handle 2 onto a new FILE (AH=3Ch, then AH=46h forces the duplicate onto it).
        movb    $0x3c, %ah
        xorw    %cx, %cx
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
        # S, Z and D: take over int 21h for the child's calls.
        cmpb    $'S', mode
        je      hook_dos
        cmpb    $'Z', mode
        je      hook_dos
        cmpb    $'D', mode
        jne     run
hook_dos:
        movw    $0x2521, %ax
        movw    $hook, %dx
        int     $0x21
        movb    $1, hooked

run:
        # EXEC (AH=4Bh, AL=0) MENU.COM with an empty command tail and our environment.
        movw    %cs, tail_segment
        movw    %cs, fcb1_segment
        movw    %cs, fcb2_segment
        movw    %sp, saved_sp
        movw    $0x4b00, %ax
        movw    $program, %dx
        movw    $exec_block, %bx
        # Straight to DOS, past the hook, which from here on sees the child's calls.
        movb    $1, child_running
        pushf
        lcall   *%cs:dos_int21
        # DOS 2 keeps none of our registers but CS:IP through EXEC.
        movw    %cs, %ax
        movw    %ax, %ds
        movw    %ax, %es
        cli
        movw    %ax, %ss
        movw    saved_sp, %sp
        sti
        movb    $0, child_running
        movb    $3, %bl
        jc      unhook
        movb    $4, %bl
        cmpb    $0, refused
        jne     unhook
        # The child's return code (AH=4Dh), in AL.
        movb    $0x4d, %ah
        int     $0x21
        movb    %al, %bl

unhook:
        # Give int 21h back to DOS before ending.
        cmpb    $0, hooked
        je      done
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

        # Reads the command tail from SI on past its blanks: AL the first other byte, SI
        # just after it.
skip_blanks:
        lodsb
        cmpb    $' ', %al
        je      skip_blanks
        ret

        # ZF set if AL ends a word of the command tail: a blank or the CR after the tail.
word_ends:
        cmpb    $' ', %al
        je      word_ends_done
        cmpb    $0x0d, %al
word_ends_done:
        ret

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

        # The int 21h handler of modes S, Z and D, for the child's calls; the launcher's
        # own go to DOS as they are.
hook:
        cmpb    $0, %cs:child_running
        je      to_dos
        cmpb    $'D', %cs:mode
        je      as_dos1
        # S: a write to handle 1 goes to DOS one byte shorter, and comes back with DOS's
        # count in AX and DOS's carry flag (INC leaves the carry as it is; RET 2 drops the
        # flags that the caller's INT pushed); every other call goes to DOS as it is.
        cmpb    $0x40, %ah
        jne     to_dos
        cmpw    $1, %bx
        jne     to_dos
        cmpb    $'Z', %cs:mode
        je      take_nothing
        decw    %cx
        pushf
        lcall   *%cs:dos_int21
        incw    %cx
        lret    $2
take_nothing:
        # Z: the same write, with no byte written and no error: AX 0, and the carry
        # clear, as XOR leaves it.
        xorw    %ax, %ax
        lret    $2
as_dos1:
        # D: DOS 1 has no function 30h and leaves AL at 0. Past 2Eh, DOS 1 would do
        # nothing and the program run on; here DOS ends it, and the launcher tells.
        cmpb    $0x30, %ah
        jne     dos1_function
        movb    $0, %al
        iret
dos1_function:
        cmpb    $0x2e, %ah
        jbe     to_dos
        movb    $1, %cs:refused
        movw    $0x4c04, %ax
to_dos:
        ljmp    *%cs:dos_int21

        .pushsection .data
program:
        .asciz  "MENU.COM"
read_only_file:
        .asciz  "RO.TXT"
mode:
        .byte   0
hooked:
        .byte   0
child_running:
        .byte   0
refused:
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

        .popsection
        .popsection
        .code16gcc
)");
