// Counts the DOS write calls MENU.COM makes: the program's own entry point and DOS stream,
// built for the host with DOS's write call replaced by a counter.
#include <cstdio>

#include "dos/dos.hpp"

int main_of_menu();

namespace {
int write_calls = 0;
unsigned bytes_written = 0;
}  // namespace

int dos_write(unsigned /*handle*/, const char* /*data*/, unsigned length) {
  ++write_calls;
  bytes_written += length;
  return static_cast<int>(length);
}

int main() {
  const int status = main_of_menu();
  std::printf("%d %u %d\n", write_calls, bytes_written, status);
  return 0;
}
