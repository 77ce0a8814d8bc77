// MENU.COM, the whole program, in 8086 instructions. DOS loads the file at offset 0x100
// of a segment of its own, with CS, DS, ES and SS pointing at its program segment prefix,
// and jumps to the first byte. The command tail at offset 0x80 is never looked at, nor
// the environment, nor any input.
//
// The screen is menu_dos_screen, made from the menu table when the program compiles: the
// bytes DOS's text stream would write, MENU_DOS_BYTES of them, then a "$". A variable of
// the global namespace keeps its own name in the object file, so the code below can name
// it.
#include "menu_screen.hpp"

// DOS keeps every register but AX across the calls made here, and those that give a
// result say so below; the code relies on DS alone, which points at the screen and the
// message, staying as DOS set it.
asm(R"(
        .pushsection .text.start, "ax"
        .code16
        .globl  start
        .set    screen_bytes, )" MENU_DOS_BYTES_TEXT R"(
start:
        # Which DOS? Function 30h gives the major version in AL, and changes BX and CX.
        # DOS 1 has no function 30h and leaves AL at 0.
        movb    $0x30, %ah
        int     $0x21
        # DS:DX points at the screen for either way of writing it.
        movw    $menu_dos_screen, %dx
        cmpb    $2, %al
        jb      dos1

        # DOS 2 and later: the whole screen to standard output, handle 1, in one write
        # (function 40h: AX the bytes written, or the carry set and AX an error code). A
        # full disk shows as fewer bytes written with the carry clear.
        movb    $0x40, %ah
        movw    $1, %bx
        movw    $screen_bytes, %cx
        int     $0x21
        jc      write_error
        cmpw    $screen_bytes, %ax
        jne     write_error

        # Terminate with errorlevel 0 (function 4Ch does not return).
        movw    $0x4c00, %ax
        int     $0x21

write_error:
        # One line on standard error, handle 2, then terminate with errorlevel 1. What
        # that write gives back does not matter: there is nowhere left to report to.
        movb    $0x40, %ah
        movw    $2, %bx
        movw    $message_bytes, %cx
        movw    $message, %dx
        int     $0x21
        movw    $0x4c01, %ax
        int     $0x21

dos1:
        # DOS 1: no handles and no errorlevel. Function 09h writes the screen to the
        # console up to its "$", and int 20h ends the program, which needs CS to be the
        # program segment prefix: it still is.
        movb    $0x09, %ah
        int     $0x21
        int     $0x20

        .pushsection .rodata.message, "a"
message:
        .ascii  "menu: write error\r\n"
        .set    message_bytes, . - message
        .popsection

        .popsection
        .code16gcc
)");
