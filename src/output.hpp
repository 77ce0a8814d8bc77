// Standard output, the one thing the program writes to. Each build links one
// implementation, for its kind of console.
#ifndef OUTPUT_HPP
#define OUTPUT_HPP

// Writes the whole screen, in the form this console takes, to standard output. The POSIX
// build then closes standard output, and a failure that the close reports counts too; on
// Windows the handle stays open until the process ends. If anything failed, puts one line
// on standard error, "menu: write error" and the reason where the system gives one, and
// returns false.
bool write_screen();

#endif
