/* The boot code of MENU.IMG (boot_sector.S), linked where it runs once it has moved
   itself: the disk's first sector copied to 0:0600, the code at offset 0x3E of it, just
   after the BIOS parameter block that mformat writes, up to the sector's last two bytes,
   0x55 0xAA. objcopy -O binary gives the 448 bytes that go at that offset. */
OUTPUT_FORMAT(elf32-i386)
ENTRY(boot)
SECTIONS
{
  . = 0x0600 + 0x3e;
  .text : { KEEP(*(.text.boot)) }
  /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) *(.data*) *(.bss*) }
}
