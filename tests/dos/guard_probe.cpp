// Probes for the 8086 guard and the size limit: a .COM made the way MENU.COM is, holding
// five bytes of hand-written 8086 code (mov, then int 21h) and, between those two
// instructions, depending on the case, one thing an 8086 cannot run, or padding that
// makes the image probe_bytes long, a number given to the assembler.
asm(R"(
        .pushsection .text.start, "ax"
        .code16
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
#elif defined(PROBE_over_size) || defined(PROBE_at_size_limit)
    // The bytes so far and the two of the int that follows, taken from probe_bytes.
    "        .skip   probe_bytes - (. - start) - 2\n"
#endif
    R"(
        int     $0x21
        .popsection
        .code16gcc
)");

#if defined(PROBE_compiled_function)
// Code from the compiler: 386 instructions, whatever the source.
extern "C" [[gnu::used]] unsigned twice(unsigned value) { return value + value; }
#endif
