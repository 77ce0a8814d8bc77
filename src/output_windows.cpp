// Standard output on Windows. On a console, the screen goes out as UTF-16 through
// WriteConsoleW, so that the frame shows whatever code page the console is set to; to a
// file or a pipe, as code page 437 bytes, the form DOS writes. Lines end with CR LF in
// both. The console's code page and mode are left as they were, and so is the handle:
// it stays open until the process ends.
//
// A failure's line goes to standard error in the same two ways, whatever the system's
// language: as UTF-16 to a console, and to a file or a pipe in the OEM code page, which
// the console and TYPE read.
#include <windows.h>

#include "menu_screen.hpp"
#include "output.hpp"

namespace {

// The error for a write that reports success with nothing written, as WriteFile does on
// a full pipe in PIPE_NOWAIT mode. The system sets no error then, and GetLastError still
// holds an earlier one, so this one is named here: the device took nothing, which is
// what ERROR_WRITE_FAULT says ("cannot write to the specified device"), for a pipe as
// for a disk, where ERROR_DISK_FULL would name a disk.
constexpr DWORD no_progress = ERROR_WRITE_FAULT;

// Hands units to write, one call after another until all are out. Gives the error of
// the call that failed or wrote nothing, or 0.
template <typename Unit, typename Write>
DWORD write_all(HANDLE out, const Unit* units, DWORD length, Write write) {
  while (length > 0) {
    DWORD written = 0;
    if (write(out, units, length, &written) == 0) {
      const DWORD error = GetLastError();
      return error != 0 ? error : no_progress;
    }
    if (written == 0) {
      return no_progress;
    }
    units += written;
    length -= written;
  }
  return 0;
}

// UTF-16 to a console: the screen's char16_t or the system's wchar_t, two bytes each.
template <typename Unit>
DWORD write_console(HANDLE out, const Unit* units, DWORD length) {
  static_assert(sizeof(Unit) == 2, "a console takes UTF-16 units");
  return write_all(out, units, length,
                   [](HANDLE handle, const Unit* from, DWORD count, DWORD* written) {
                     return WriteConsoleW(handle, from, count, written, nullptr);
                   });
}

DWORD write_file(HANDLE out, const char* bytes, DWORD length) {
  return write_all(out, bytes, length,
                   [](HANDLE handle, const char* from, DWORD count, DWORD* written) {
                     return WriteFile(handle, from, count, written, nullptr);
                   });
}

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

void report(DWORD error) {
  constexpr DWORD line_units = 512;
  constexpr wchar_t prefix[] = L"menu: write error: ";
  // Copied unit by unit: the program links no C runtime, so a memcpy that the compiler
  // made of this loop would fail the link. Both buffers together stay below 4 KiB, the
  // frame at which the compiler would call the C runtime's stack probe.
  wchar_t line[line_units];
  DWORD length = 0;
  for (; prefix[length] != L'\0'; ++length) {
    line[length] = prefix[length];
  }
  length += FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           error, 0, line + length, line_units - length - 2, nullptr);
  // The system's reason ends with its own line end, or is missing.
  while (length > 0 &&
         (line[length - 1] == L'\n' || line[length - 1] == L'\r' || line[length - 1] == L' ')) {
    --length;
  }
  line[length++] = L'\r';
  line[length++] = L'\n';
  // Nothing more can be done if standard error fails too.
  HANDLE standard_error = GetStdHandle(STD_ERROR_HANDLE);
  if (is_console(standard_error)) {
    write_console(standard_error, line, length);
    return;
  }
  // At most two bytes a character, in a double-byte OEM code page; a character that the
  // code page lacks becomes its default character.
  char bytes[2 * line_units];
  const int count = WideCharToMultiByte(CP_OEMCP, 0, line, static_cast<int>(length), bytes,
                                        sizeof bytes, nullptr, nullptr);
  write_file(standard_error, bytes, static_cast<DWORD>(count));
}

}  // namespace

bool write_screen() {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const DWORD error = is_console(out)
                          ? write_console(out, menu_utf16_screen.units, menu_utf16_units)
                          : write_file(out, menu_dos_screen.units, menu_dos_bytes);
  if (error == 0) {
    return true;
  }
  report(error);
  return false;
}
