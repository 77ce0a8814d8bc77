// menu: shows the menu screen on standard output and ends. It reads nothing: its
// arguments, standard input and environment are ignored.
#include "output.hpp"

int main() { return write_screen() ? 0 : 1; }
