// Standard output as a text stream: the one thing the program writes to. Each build
// links one implementation, for its kind of console.
#ifndef OUTPUT_HPP
#define OUTPUT_HPP

#include "menu_screen.hpp"

// Queues a piece for standard output. The stream writes each LF as the build's line end.
void output_write(const MenuPiece& piece);

// Writes out whatever is still queued and lets go of standard output. If anything failed
// since the start, puts one line on standard error, "menu: write error" and the reason
// where the system gives one, and returns false.
bool output_finish();

#endif
