// console_state.exe, a test tool: writes the state of the console it runs in to standard
// output as one line: the input and output code pages, then the modes of the console's
// input and screen buffer, read through CONIN$ and CONOUT$ whatever standard output is.
#include <windows.h>

#include <cstdio>

namespace {

DWORD console_mode(const char* name) {
  const HANDLE console = CreateFileA(name, GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                     0, nullptr);
  DWORD mode = 0;
  if (console == INVALID_HANDLE_VALUE || GetConsoleMode(console, &mode) == 0) {
    std::printf("no console at %s\n", name);
    ExitProcess(1);
  }
  CloseHandle(console);
  return mode;
}

}  // namespace

int main() {
  std::printf("input code page %u, output code page %u, input mode %lx, output mode %lx\n",
              GetConsoleCP(), GetConsoleOutputCP(), console_mode("CONIN$"),
              console_mode("CONOUT$"));
  return 0;
}
