/* A .COM program: one flat segment loaded at offset 0x100, the entry at its first byte.
   The link writes an ELF file, with the program's symbols, and objcopy -O binary makes the
   .COM image of it. Whatever the code does not name is left out (--gc-sections). Nothing
   is left for DOS to zero-fill: zero-filled data, if any, is written into the file.
   com_image_bytes is the image's size, for a script of a program's own that sets it a
   limit; none may outgrow the 64 KiB segment, whose first 256 bytes are the PSP. */
OUTPUT_FORMAT(elf32-i386)
ENTRY(start)
SECTIONS
{
  . = 0x100;
  .text : { KEEP(*(.text.start)) *(.text .text.*) }
  .rodata : { *(.rodata .rodata.*) }
  .data : { *(.data .data.*) *(.bss .bss.*) *(COMMON) }
  /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) *(.got*) }
  com_image_bytes = . - 0x100;
  ASSERT(com_image_bytes <= 0x10000 - 0x100, "the .COM image is larger than its 64 KiB segment")
}
