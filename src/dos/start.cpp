// The .COM entry. DOS loads the file at offset 0x100 of a segment of its own, with CS, DS,
// ES and SS all pointing there and the stack at its top. The command tail at offset 0x80
// is not looked at.
#include "dos.hpp"

int main();

// From the linker script: static data that starts as zeros, which lies past the end of
// the file, where memory holds whatever was there before.
extern "C" char menu_bss_start[];
extern "C" char menu_bss_end[];

extern "C" [[noreturn]] __attribute__((section(".text.start"), used)) void start() {
  char* bss = menu_bss_start;
  auto count = static_cast<unsigned>(menu_bss_end - menu_bss_start);
  asm volatile("cld\n\trep stosb" : "+D"(bss), "+c"(count) : "a"(0) : "memory");
  dos_exit(main());
}
