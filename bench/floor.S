# The benchmark's floor: one write(2) of the screen to standard output and exit(2), with
# no C library and no start-up code. A yardstick for the Linux builds, not part of menu.
# x86_64 Linux; the benchmark assembles it with SCREEN set to the screen's file.
        .globl _start
        .text
_start:
        mov     $1, %eax                # write(1, screen, screen_end - screen)
        mov     $1, %edi
        lea     screen(%rip), %rsi
        mov     $screen_end - screen, %edx
        syscall
        mov     $60, %eax               # exit(0)
        xor     %edi, %edi
        syscall

        .section .rodata
screen:
        .incbin SCREEN
screen_end:

        .section .note.GNU-stack, "", @progbits
