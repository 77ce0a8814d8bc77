// Each form of the menu screen, encoded from its text when the program compiles.
#include "menu_screen.hpp"

// Never defined: a call to it stops the compilation at a character the screen may not
// hold.
void character_not_in_code_page_437();

namespace {

// The screen as its text file spells it, in UTF-8 and as code points: the compiler
// reads the one text both ways. Each ends with a NUL, not part of the screen.
constexpr char8_t screen_utf8[] = u8"" MENU_SCREEN_TEXT;
constexpr char32_t screen_code_points[] = U"" MENU_SCREEN_TEXT;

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

// What the text may hold is checked when the build is configured, which stops at a
// character that a console cannot show, with its line and column. Each form's encoder
// asks to_cp437 for every character, which stops the compilation at one that has no byte.
// The shape of the screen, its lines, rows and columns, is the tests' to pin, against
// their golden file.

// Code page 437 and UTF-16 take one unit a character, each LF as CR LF. The UTF-8 form
// is the text's own bytes. Each must be the length that the configure step measured in
// the screen's file, which menu_screen.hpp gives the form and the outputs write.
consteval unsigned dos_length() {
  unsigned length = 0;
  for (unsigned at = 0; screen_code_points[at] != 0; ++at) {
    length += screen_code_points[at] == U'\n' ? 2 : 1;
  }
  return length;
}
static_assert(sizeof screen_utf8 - 1 == menu_utf8_bytes);
static_assert(dos_length() == menu_dos_bytes);

// The screen in one form, from the first unit of a ScreenForm of Length: every form
// holds the characters of the DOS form and nothing else.
template <typename Unit, unsigned Length>
consteval ScreenForm<Unit, Length> encode(bool dos) {
  ScreenForm<Unit, Length> text{};
  unsigned size = 0;
  for (unsigned at = 0; screen_code_points[at] != 0; ++at) {
    const char32_t code_point = screen_code_points[at];
    const unsigned char cp437 = to_cp437(code_point);
    if (code_point == U'\n') {
      text.units[size++] = static_cast<Unit>('\r');
    }
    text.units[size++] = static_cast<Unit>(dos ? cp437 : code_point);
  }
  return text;
}

consteval ScreenForm<char, menu_utf8_bytes> utf8_screen() {
  for (unsigned at = 0; screen_code_points[at] != 0; ++at) {
    to_cp437(screen_code_points[at]);
  }
  ScreenForm<char, menu_utf8_bytes> text{};
  for (unsigned at = 0; at < menu_utf8_bytes; ++at) {
    text.units[at] = static_cast<char>(screen_utf8[at]);
  }
  return text;
}

consteval ScreenForm<char, menu_dos_bytes + 1> dos_screen() {
  auto screen = encode<char, menu_dos_bytes + 1>(true);
  screen.units[menu_dos_bytes] = '$';
  return screen;
}

}  // namespace

constinit const ScreenForm<char, menu_utf8_bytes> menu_utf8_screen = utf8_screen();
constinit const ScreenForm<char, menu_dos_bytes + 1> menu_dos_screen = dos_screen();
constinit const ScreenForm<char16_t, menu_utf16_units> menu_utf16_screen =
    encode<char16_t, menu_utf16_units>(false);
