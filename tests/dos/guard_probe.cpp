// Probes for the 8086 guard and the size limit: a .COM made the way MENU.COM is, holding
// hand-written 8086 code and, depending on the case, one thing an 8086 cannot run, or
// more bytes than MENU.COM may have.
asm(R"(
        .code16
        .section .text.start, "ax"
        .globl  start
start:
        movw    $0x4c00, %ax
)"
#if defined(PROBE_186_instruction)
    "        pusha\n"
#elif defined(PROBE_386_register)
    "        movl    %eax, %ebx\n"
#elif defined(PROBE_fs_segment)
    "        movw    %fs, %ax\n"
#elif defined(PROBE_over_size)
    "        .skip   600\n"
#endif
    R"(
        int     $0x21
        .previous
        .code16gcc
)");

#if defined(PROBE_compiled_function)
// Code from the compiler: 386 instructions, whatever the source.
extern "C" [[gnu::used]] unsigned twice(unsigned value) { return value + value; }
#endif
