// Standard output on Windows. On a console, the screen goes out as UTF-16 through
// WriteConsoleW, so that the frame shows whatever code page the console is set to; to a
// file or a pipe, as code page 437 bytes, the form DOS writes. Lines end with CR LF in
// both. The console's code page and mode are left as they were.
#include <windows.h>

#include "output.hpp"
#include "text_buffer.hpp"

namespace {

DWORD first_error = 0;

void note_error(DWORD error) {
  if (first_error == 0) {
    first_error = error;
  }
}

HANDLE standard_output() { return GetStdHandle(STD_OUTPUT_HANDLE); }

bool write_console(const wchar_t* text, unsigned length) {
  while (length > 0) {
    DWORD written = 0;
    if (WriteConsoleW(standard_output(), text, length, &written, nullptr) == 0 || written == 0) {
      note_error(GetLastError());
      return false;
    }
    text += written;
    length -= written;
  }
  return true;
}

bool write_file(const char* data, unsigned length) {
  while (length > 0) {
    DWORD written = 0;
    if (WriteFile(standard_output(), data, length, &written, nullptr) == 0 || written == 0) {
      note_error(GetLastError());
      return false;
    }
    data += written;
    length -= written;
  }
  return true;
}

constinit TextBuffer<wchar_t, 1024, true, write_console> console;
constinit TextBuffer<char, 1024, true, write_file> file;

bool is_console() {
  DWORD mode = 0;
  return GetConsoleMode(standard_output(), &mode) != 0;
}

void report(DWORD error) {
  constexpr char prefix[] = "menu: write error: ";
  char line[512];
  DWORD length = sizeof prefix - 1;
  CopyMemory(line, prefix, length);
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

void output_write(const MenuPiece& piece) {
  if (is_console()) {
    console.write(piece.console_text, piece.length);
  } else {
    file.write(piece.text, piece.length);
  }
}

bool output_finish() {
  const bool console_written = console.finish();
  const bool file_written = file.finish();
  if (console_written && file_written) {
    return true;
  }
  report(first_error);
  return false;
}
