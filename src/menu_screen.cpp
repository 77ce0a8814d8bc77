// Each form of the menu screen, encoded from its table when the program compiles.
#include "menu_screen.hpp"

// Never defined: a call to it stops the compilation at a character the screen may not
// hold.
void character_not_in_code_page_437();

namespace {

// The screen, one piece a line, as its text file spells it.
constexpr const char8_t* menu_screen[] = {MENU_SCREEN_LINES};

// Code page 437: ASCII, then these characters, bytes 0x80 to 0xFF in order.
constexpr char32_t cp437_upper_half[] = MENU_CP437_UPPER_HALF;

constexpr unsigned char to_cp437(char32_t code_point) {
  if (code_point < 0x80) {
    return static_cast<unsigned char>(code_point);
  }
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    if (cp437_upper_half[byte - 0x80] == code_point) {
      return static_cast<unsigned char>(byte);
    }
  }
  character_not_in_code_page_437();
  return 0;
}

// Decodes the UTF-8 character at text[at] and moves at past it.
constexpr char32_t next_character(const char8_t* text, unsigned& at) {
  const char8_t lead = text[at++];
  if (lead < 0x80) {
    return lead;
  }
  unsigned following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  char32_t code_point = lead & (0x3FU >> following);
  while (following-- > 0) {
    code_point = (code_point << 6U) | (text[at++] & 0x3FU);
  }
  return code_point;
}

// What the table may hold is checked when the build is configured, which stops at a
// character that a console cannot show, with its line and column. Each form's encoder
// asks to_cp437 for every character, which stops the compilation at one that has no byte.
// The shape of the screen, its lines, rows and columns, is the tests' to pin, against
// their golden file.

enum class Form { utf8, dos, utf16 };

// The units a form takes: UTF-8 as the table spells it, LF alone; code page 437 and
// UTF-16 one unit a character, each LF as CR LF. Each must be the length that the
// configure step measured in the screen's file, which menu_screen.hpp gives the form
// and the outputs write.
consteval unsigned encoded_length(Form form) {
  unsigned length = 0;
  for (const char8_t* piece : menu_screen) {
    for (unsigned at = 0; piece[at] != 0;) {
      const unsigned from = at;
      const char32_t code_point = next_character(piece, at);
      length += form == Form::utf8 ? at - from : code_point == U'\n' ? 2 : 1;
    }
  }
  return length;
}
static_assert(encoded_length(Form::utf8) == menu_utf8_bytes);
static_assert(encoded_length(Form::dos) == menu_dos_bytes);
static_assert(encoded_length(Form::utf16) == menu_utf16_units);

// The pieces back to back in one form, from the first unit of a ScreenForm of Length.
template <typename Unit, Form form, unsigned Length>
consteval ScreenForm<Unit, Length> encode() {
  ScreenForm<Unit, Length> text{};
  unsigned size = 0;
  for (const char8_t* piece : menu_screen) {
    for (unsigned at = 0; piece[at] != 0;) {
      const unsigned from = at;
      const char32_t code_point = next_character(piece, at);
      // Every form holds the characters of the DOS form and nothing else.
      const unsigned char cp437 = to_cp437(code_point);
      if constexpr (form == Form::utf8) {
        for (unsigned i = from; i < at; ++i) {
          text.units[size++] = static_cast<Unit>(piece[i]);
        }
      } else {
        if (code_point == U'\n') {
          text.units[size++] = static_cast<Unit>('\r');
        }
        text.units[size++] = static_cast<Unit>(form == Form::dos ? cp437 : code_point);
      }
    }
  }
  return text;
}

consteval ScreenForm<char, menu_dos_bytes + 1> dos_screen() {
  auto screen = encode<char, Form::dos, menu_dos_bytes + 1>();
  screen.units[menu_dos_bytes] = '$';
  return screen;
}

}  // namespace

constinit const ScreenForm<char, menu_utf8_bytes> menu_utf8_screen =
    encode<char, Form::utf8, menu_utf8_bytes>();
constinit const ScreenForm<char, menu_dos_bytes + 1> menu_dos_screen = dos_screen();
constinit const ScreenForm<char16_t, menu_utf16_units> menu_utf16_screen =
    encode<char16_t, Form::utf16, menu_utf16_units>();
