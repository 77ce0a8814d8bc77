/* A .COM image: one flat segment loaded at offset 0x100, the entry at its first byte.
   Zero-filled data is not in the file; the entry clears it. */
OUTPUT_FORMAT(binary)
ENTRY(start)
SECTIONS
{
  . = 0x100;
  .text : { *(.text.start) *(.text .text.*) }
  .rodata : { *(.rodata .rodata.*) }
  .data : { *(.data .data.*) }
  .bss (NOLOAD) : {
    menu_bss_start = .;
    *(.bss .bss.*) *(COMMON)
    menu_bss_end = .;
  }
  /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) *(.got*) }
}
