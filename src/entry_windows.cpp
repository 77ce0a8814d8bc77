// menu.exe's entry point, in place of a C runtime's start-up code: the process starts
// here, and ends here. The command line and the environment are never looked at.
#include <windows.h>

#include "output.hpp"

extern "C" [[noreturn]] void __stdcall menu_start() { ExitProcess(write_screen() ? 0 : 1); }
