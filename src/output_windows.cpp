// Standard output on Windows. On a console, the screen goes out as UTF-16 through
// WriteConsoleW, so that the frame shows whatever code page the console is set to; to a
// file or a pipe, as code page 437 bytes, the form DOS writes. Lines end with CR LF in
// both. The console's code page and mode are left as they were.
#include <windows.h>

#include "menu_screen.hpp"
#include "output.hpp"

namespace {

// Hands units to write, one call after another until all are out. Gives the error of
// the call that failed, or 0.
template <typename Unit, typename Write>
DWORD write_all(HANDLE out, const Unit* units, DWORD length, Write write) {
  while (length > 0) {
    DWORD written = 0;
    if (write(out, units, length, &written) == 0 || written == 0) {
      const DWORD error = GetLastError();
      return error != 0 ? error : ERROR_WRITE_FAULT;
    }
    units += written;
    length -= written;
  }
  return 0;
}

DWORD write_console(HANDLE out) {
  return write_all(out, menu_utf16_screen.units, menu_utf16_units,
                   [](HANDLE handle, const char16_t* units, DWORD length, DWORD* written) {
                     return WriteConsoleW(handle, units, length, written, nullptr);
                   });
}

DWORD write_file(HANDLE out) {
  return write_all(out, menu_dos_screen.units, menu_dos_bytes,
                   [](HANDLE handle, const char* bytes, DWORD length, DWORD* written) {
                     return WriteFile(handle, bytes, length, written, nullptr);
                   });
}

void report(DWORD error) {
  // Filled in place once, so that no C runtime is needed to copy the prefix.
  static char line[512] = "menu: write error: ";
  DWORD length = sizeof "menu: write error: " - 1;
  length += FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           error, 0, line + length, sizeof line - length - 2, nullptr);
  // The system's reason ends with its own line end, or is missing.
  while (length > 0 &&
         (line[length - 1] == '\n' || line[length - 1] == '\r' || line[length - 1] == ' ')) {
    --length;
  }
  line[length++] = '\r';
  line[length++] = '\n';
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, length, &written, nullptr);
}

}  // namespace

bool write_screen() {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  const DWORD error = GetConsoleMode(out, &mode) != 0 ? write_console(out) : write_file(out);
  if (error == 0) {
    return true;
  }
  report(error);
  return false;
}
