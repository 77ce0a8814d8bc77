// menu: shows the menu screen on standard output and ends. It reads nothing: its
// arguments, standard input and environment are ignored.
#include "menu_screen.hpp"
#include "output.hpp"

int main() {
  for (const MenuPiece& piece : menu_screen) {
    output_write(piece);
  }
  return output_finish() ? 0 : 1;
}
