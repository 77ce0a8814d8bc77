// SCRDUMP.COM, a test tool: copies the 80x25 text page (character and attribute pairs
// at B800:0000) and then the cursor's row and column, from 0, to SCREEN.BIN.
#include "dos/dos.hpp"

namespace {

constexpr unsigned text_page_segment = 0xB800;
constexpr unsigned text_page_bytes = 80 * 25 * 2;

}  // namespace

int main() {
  unsigned short handle = 0;
  bool failed = false;
  asm volatile("int $0x21"  // create the file (AH=3Ch)
               : "=a"(handle), "=@ccc"(failed)
               : "a"(0x3C00U), "c"(0U), "d"("SCREEN.BIN")
               : "memory");
  if (failed) {
    return 1;
  }
  unsigned short written = 0;
  asm volatile(  // write from the text page: DS points there for the call
      "pushw %%ds\n\tmov %w4, %%ds\n\tint $0x21\n\tpopw %%ds"
      : "=a"(written), "=@ccc"(failed)
      : "a"(0x4000U), "b"(static_cast<unsigned>(handle)), "S"(text_page_segment),
        "c"(text_page_bytes), "d"(0U)
      : "memory");
  if (failed || written != text_page_bytes) {
    return 1;
  }
  unsigned short row_column = 0;
  asm volatile("int $0x10"  // the cursor of page 0 (AH=03h): DH row, DL column
               : "=d"(row_column)
               : "a"(0x0300U), "b"(0U)
               : "ecx");
  const char cursor[2] = {static_cast<char>(row_column >> 8U), static_cast<char>(row_column)};
  if (dos_write(handle, cursor, 2) != 2) {
    return 1;
  }
  asm volatile("int $0x21" : : "a"(0x3E00U), "b"(static_cast<unsigned>(handle)));  // close
  return 0;
}
