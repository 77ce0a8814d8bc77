// Standard output on DOS: handle 1 as a text stream that writes each LF as CR LF. The
// screen fits the buffer, so it leaves in one DOS write when the program ends.
#include "dos/dos.hpp"
#include "output.hpp"
#include "text_buffer.hpp"

namespace {

constexpr unsigned standard_output = 1;
constexpr unsigned standard_error = 2;

// A full disk shows as fewer bytes written than asked, with no error reported.
bool write_block(const char* data, unsigned length) {
  return dos_write(standard_output, data, length) == static_cast<int>(length);
}

constinit TextBuffer<char, 1024, true, write_block> out;

}  // namespace

void output_write(const MenuPiece& piece) { out.write(piece.text, piece.length); }

bool output_finish() {
  if (out.finish()) {
    return true;
  }
  static constexpr char message[] = "menu: write error\r\n";
  dos_write(standard_error, message, sizeof message - 1);
  return false;
}
