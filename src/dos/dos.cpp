#include "dos.hpp"

int dos_write(unsigned handle, const char* data, unsigned length) {
  unsigned short result = 0;
  bool failed = false;
  asm volatile("int $0x21"
               : "=a"(result), "=@ccc"(failed)
               : "a"(0x4000U), "b"(handle), "c"(length), "d"(data)
               : "memory");
  return failed ? -1 : result;
}

void dos_exit(int status) {
  asm volatile("int $0x21" : : "a"(0x4C00U | (static_cast<unsigned>(status) & 0xFFU)));
  __builtin_unreachable();
}
