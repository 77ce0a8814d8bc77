// The menu screen, written once as it is seen, and each of its forms, encoded from it
// when the program compiles.
#include "menu_screen.hpp"

// Never defined: a call to it stops the compilation at a character the screen may not
// hold.
void character_not_in_code_page_437();

namespace {

// One piece a line: a lead-in of fifteen line ends, then the ten rows of the frame.
// Each row starts with two TABs and three spaces, which a console with tab stops every
// eight columns shows as 19 blank columns, so the frame stands in columns 20 to 61.
constexpr unsigned menu_screen_pieces = 11;
constexpr const char8_t* menu_screen[menu_screen_pieces] = {
    u8"\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n",
    u8"\t\t   ╔═══════╦════════════════════════════════╗\n",
    u8"\t\t   ║ PRESS ║ FOR                            ║\n",
    u8"\t\t   ╠═══════╬════════════════════════════════╣\n",
    u8"\t\t   ║     1 ║ Run Word Processor             ║\n",
    u8"\t\t   ║     2 ║ Run Spreadsheet                ║\n",
    u8"\t\t   ║     3 ║ Run Data Base                  ║\n",
    u8"\t\t   ║     4 ║ Play Games                     ║\n",
    u8"\t\t   ║     5 ║ Format a Disk                  ║\n",
    u8"\t\t   ║     6 ║ Backup Hard Disk To Floppies   ║\n",
    u8"\t\t   ╚═══════╩════════════════════════════════╝\n",
};

// The frame's double-line characters and their code page 437 bytes; every other
// character on the screen is ASCII.
struct FrameGlyph {
  char32_t code_point;
  unsigned char cp437;
};
constexpr FrameGlyph frame_glyphs[] = {
    {U'╔', 0xC9}, {U'╦', 0xCB}, {U'╗', 0xBB}, {U'═', 0xCD}, {U'║', 0xBA}, {U'╠', 0xCC},
    {U'╬', 0xCE}, {U'╣', 0xB9}, {U'╚', 0xC8}, {U'╩', 0xCA}, {U'╝', 0xBC},
};

constexpr unsigned char to_cp437(char32_t code_point) {
  if (code_point < 0x80) {
    return static_cast<unsigned char>(code_point);
  }
  for (const FrameGlyph& glyph : frame_glyphs) {
    if (glyph.code_point == code_point) {
      return glyph.cp437;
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

consteval unsigned characters(unsigned piece) {
  unsigned count = 0;
  for (unsigned at = 0; menu_screen[piece][at] != 0; ++count) {
    next_character(menu_screen[piece], at);
  }
  return count;
}

consteval char32_t character(unsigned piece, unsigned index) {
  unsigned at = 0;
  while (index-- > 0) {
    next_character(menu_screen[piece], at);
  }
  return next_character(menu_screen[piece], at);
}

// What the table may hold, checked here so that a table that breaks it does not build.
// Every character has a code page 437 byte: each form's encoder asks to_cp437 for every
// character, which stops the compilation at one that has none. The shape of the screen,
// its lines, rows and columns, is the tests' to pin, against their golden file.

// The table is the screen's own text and nothing else: no directive of any kind. TAB and
// LF are its only control characters, so it holds no CR and no escape sequence, and it
// holds no "%", the character that starts a formatting directive.
consteval bool only_text_with_tab_and_lf() {
  for (unsigned piece = 0; piece < menu_screen_pieces; ++piece) {
    for (unsigned i = 0; i < characters(piece); ++i) {
      const char32_t c = character(piece, i);
      const bool control = c < 0x20 || c == 0x7F;
      if ((control && c != U'\t' && c != U'\n') || c == U'%') {
        return false;
      }
    }
  }
  return true;
}

// MENU.COM shows the screen on DOS 1 with the print-string call, which stops at the
// first "$".
consteval bool no_dollar_sign() {
  for (unsigned piece = 0; piece < menu_screen_pieces; ++piece) {
    for (unsigned i = 0; i < characters(piece); ++i) {
      if (character(piece, i) == U'$') {
        return false;
      }
    }
  }
  return true;
}

static_assert(only_text_with_tab_and_lf());
static_assert(no_dollar_sign());

enum class Form { utf8, dos, utf16 };

// The units a form takes: UTF-8 as the table spells it, LF alone; code page 437 and
// UTF-16 one unit a character, each LF as CR LF. Each must be the length that
// menu_screen.hpp gives the form, which the outputs write.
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
