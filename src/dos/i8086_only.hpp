// Given to the compiler with -include for every file of a .COM program: from here on the
// assembler takes only instructions that an 8086 has. g++'s 16-bit output is 386 code, so
// any function the compiler generates stops the build. The only code in a .COM is what is
// written by hand, in 8086 instructions, in top-level asm.
#ifndef DOS_I8086_ONLY_HPP
#define DOS_I8086_ONLY_HPP

asm(".arch i8086");

#endif
