// Standard output on a POSIX system: the whole screen is gathered in one buffer and
// leaves in a single write(2), whether standard output is a terminal, a pipe or a file.
//
// Its headers are the C library's own, not the C++ library's wrappers of them: the static
// Linux builds compile against musl, for which those wrappers are not made.
#include <errno.h>   // NOLINT(modernize-deprecated-headers)
#include <string.h>  // NOLINT(modernize-deprecated-headers)
#include <sys/uio.h>
#include <unistd.h>

#include "output.hpp"
#include "text_buffer.hpp"

namespace {

int first_error = 0;

void note_error(int error) {
  if (first_error == 0) {
    first_error = error;
  }
}

bool write_all(const char* data, unsigned length) {
  while (length > 0) {
    const ssize_t written = write(STDOUT_FILENO, data, length);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      note_error(errno);
      return false;
    }
    data += written;
    length -= static_cast<unsigned>(written);
  }
  return true;
}

// The DOS form ends its lines with CR LF, as DOS writes them.
constinit TextBuffer<char, 4096, MENU_DOS_FORM != 0, write_all> out;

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

void output_write(const MenuPiece& piece) { out.write(piece.text, piece.length); }

bool output_finish() {
  const bool written = out.finish();
  // Closing is where a file system may report a write it had accepted.
  if (close(STDOUT_FILENO) != 0 && errno != EINTR) {
    note_error(errno);
  }
  if (written && first_error == 0) {
    return true;
  }
  report(first_error);
  return false;
}
