// Standard output on a POSIX system: the whole screen in a single write(2), whether
// standard output is a terminal, a pipe or a file. The form is UTF-8 with LF line ends,
// or, built with MENU_DOS_FORM, what DOS writes.
//
// Its headers are the C library's own, not the C++ library's wrappers of them: the static
// Linux builds compile against musl, for which those wrappers are not made.
#include <errno.h>   // NOLINT(modernize-deprecated-headers)
#include <string.h>  // NOLINT(modernize-deprecated-headers)
#include <sys/uio.h>
#include <unistd.h>

#include "menu_screen.hpp"
#include "output.hpp"

namespace {

#if MENU_DOS_FORM
constexpr const char* screen = menu_dos_screen.units;
constexpr unsigned screen_bytes = menu_dos_bytes;
#else
constexpr const char* screen = menu_utf8_screen.units;
constexpr unsigned screen_bytes = menu_utf8_bytes;
#endif

// The error of the first write that failed, or 0. A write that takes none of the bytes
// left is taken for a full device, ENOSPC, as GNU's full_write does: trying again would
// never end.
int write_all(const char* data, size_t length) {
  while (length > 0) {
    const ssize_t written = write(STDOUT_FILENO, data, length);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    if (written == 0) {
      return ENOSPC;
    }
    data += written;
    length -= static_cast<size_t>(written);
  }
  return 0;
}

void report(int error) {
  static char prefix[] = "menu: write error: ";
  static char line_end[] = "\n";
  char* reason = strerror(error);
  iovec line[] = {
      {prefix, sizeof prefix - 1},
      {reason, strlen(reason)},
      {line_end, 1},
  };
  // Nothing more can be done if standard error fails too.
  [[maybe_unused]] const ssize_t written = writev(STDERR_FILENO, line, 3);
}

}  // namespace

bool write_screen() {
  int error = write_all(screen, screen_bytes);
  // Closing is where a file system may report a write it had accepted.
  if (close(STDOUT_FILENO) != 0 && errno != EINTR && error == 0) {
    error = errno;
  }
  if (error == 0) {
    return true;
  }
  report(error);
  return false;
}
