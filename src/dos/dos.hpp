// The DOS services the program uses, through int 0x21.
#ifndef DOS_DOS_HPP
#define DOS_DOS_HPP

// Writes length bytes to a handle (AH=40h). Returns the count DOS wrote, or -1 when it
// reports an error.
int dos_write(unsigned handle, const char* data, unsigned length);

// Ends the program with an errorlevel (AH=4Ch).
[[noreturn]] void dos_exit(int status);

#endif
