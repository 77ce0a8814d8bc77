// console_state.exe, a test tool: writes the state of the console it runs in to standard
// output as one line: the input and output code pages, then the modes of the console's
// input and screen buffer, read through CONIN$ and CONOUT$ whatever standard output is.
// Status 1 if there is no console.
#include <windows.h>

namespace {

char line[128];
DWORD length = 0;

void append(const char* text) {
  while (*text != '\0') {
    line[length++] = *text++;
  }
}

void append(DWORD value) {
  char digits[10];
  unsigned count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) {
    line[length++] = digits[--count];
  }
}

bool append_console_mode(const char* name) {
  HANDLE console =
      CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, 0, nullptr);
  DWORD mode = 0;
  const bool known = console != INVALID_HANDLE_VALUE && GetConsoleMode(console, &mode) != 0;
  CloseHandle(console);
  append(mode);
  return known;
}

}  // namespace

int main() {
  append("input code page ");
  append(GetConsoleCP());
  append(", output code page ");
  append(GetConsoleOutputCP());
  append(", input mode ");
  const bool input = append_console_mode("CONIN$");
  append(", output mode ");
  const bool output = append_console_mode("CONOUT$");
  append("\r\n");
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, length, &written, nullptr);
  return input && output ? 0 : 1;
}
