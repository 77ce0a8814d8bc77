// The menu screen, written once as it is seen and encoded when the program compiles.
#include "menu_screen.hpp"

// Never defined: a call to it stops the compilation at a character the screen may not
// hold.
void character_not_in_code_page_437();

namespace {

// One piece a line: a lead-in of fifteen line ends, then the ten rows of the frame.
// Each row starts with two TABs and three spaces, which a console with tab stops every
// eight columns shows as 19 blank columns, so the frame stands in columns 20 to 61.
constexpr const char8_t* screen_source[menu_screen_length] = {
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
  for (unsigned at = 0; screen_source[piece][at] != 0; ++count) {
    next_character(screen_source[piece], at);
  }
  return count;
}

consteval char32_t character(unsigned piece, unsigned index) {
  unsigned at = 0;
  while (index-- > 0) {
    next_character(screen_source[piece], at);
  }
  return next_character(screen_source[piece], at);
}

// The shape of the screen, checked here so that a wrong table does not build.

consteval unsigned screen_characters() {
  unsigned count = 0;
  for (unsigned piece = 0; piece < menu_screen_length; ++piece) {
    count += characters(piece);
  }
  return count;
}

consteval bool lead_in_is_fifteen_line_ends() {
  for (unsigned i = 0; i < characters(0); ++i) {
    if (character(0, i) != U'\n') {
      return false;
    }
  }
  return characters(0) == 15;
}

consteval bool rows_are_48_characters_with_one_line_end() {
  for (unsigned piece = 1; piece < menu_screen_length; ++piece) {
    if (characters(piece) != 48) {
      return false;
    }
    for (unsigned i = 0; i < 48; ++i) {
      if ((character(piece, i) == U'\n') != (i == 47)) {
        return false;
      }
    }
  }
  return true;
}

consteval bool rows_are_indented_by_two_tabs_and_three_spaces() {
  for (unsigned piece = 1; piece < menu_screen_length; ++piece) {
    for (unsigned i = 0; i < 5; ++i) {
      if (character(piece, i) != (i < 2 ? U'\t' : U' ')) {
        return false;
      }
    }
  }
  return true;
}

consteval bool is_in(char32_t code_point, const char32_t (&set)[4]) {
  for (const char32_t member : set) {
    if (member == code_point) {
      return true;
    }
  }
  return false;
}

// The left edge, the divider and the right edge stand in the same place on every row.
consteval bool frame_columns_line_up() {
  constexpr char32_t left[] = {U'╔', U'║', U'╠', U'╚'};
  constexpr char32_t divider[] = {U'╦', U'║', U'╬', U'╩'};
  constexpr char32_t right[] = {U'╗', U'║', U'╣', U'╝'};
  for (unsigned piece = 1; piece < menu_screen_length; ++piece) {
    if (!is_in(character(piece, 5), left) || !is_in(character(piece, 13), divider) ||
        !is_in(character(piece, 46), right)) {
      return false;
    }
  }
  return true;
}

// TAB and LF are the only control characters; no CR, and no "%" that a formatted
// write could take for a directive.
consteval bool only_tab_and_lf_among_controls_and_no_percent() {
  for (unsigned piece = 0; piece < menu_screen_length; ++piece) {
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

static_assert(lead_in_is_fifteen_line_ends());
static_assert(rows_are_48_characters_with_one_line_end());
static_assert(rows_are_indented_by_two_tabs_and_three_spaces());
static_assert(frame_columns_line_up());
static_assert(only_tab_and_lf_among_controls_and_no_percent());
static_assert(screen_characters() == 495);

#if MENU_DOS_IMAGE
// MENU.COM shows the screen on DOS 1 with the print-string call (AH=09h), which stops at
// the first "$".
consteval bool no_dollar_sign() {
  for (unsigned piece = 0; piece < menu_screen_length; ++piece) {
    for (unsigned i = 0; i < characters(piece); ++i) {
      if (character(piece, i) == U'$') {
        return false;
      }
    }
  }
  return true;
}
static_assert(no_dollar_sign());
#endif

enum class Form { utf8, cp437, utf16 };

// All pieces back to back in one form, without NULs; piece i is text[start[i]] up to
// text[start[i + 1]].
template <typename Unit, unsigned Size>
struct EncodedScreen {
  Unit text[Size];
  unsigned start[menu_screen_length + 1];
};

consteval unsigned encoded_size(Form form) {
  unsigned size = 0;
  for (const char8_t* piece : screen_source) {
    for (unsigned at = 0; piece[at] != 0;) {
      const unsigned from = at;
      next_character(piece, at);
      size += form == Form::utf8 ? at - from : 1;
    }
  }
  return size;
}

template <typename Unit, Form form>
consteval EncodedScreen<Unit, encoded_size(form)> encode() {
  EncodedScreen<Unit, encoded_size(form)> screen{};
  unsigned size = 0;
  for (unsigned piece = 0; piece < menu_screen_length; ++piece) {
    screen.start[piece] = size;
    const char8_t* source = screen_source[piece];
    for (unsigned at = 0; source[at] != 0;) {
      const unsigned from = at;
      const char32_t code_point = next_character(source, at);
      // Every form holds the characters of the DOS form and nothing else.
      const unsigned char cp437 = to_cp437(code_point);
      if constexpr (form == Form::utf8) {
        for (unsigned i = from; i < at; ++i) {
          screen.text[size++] = static_cast<Unit>(source[i]);
        }
      } else if constexpr (form == Form::cp437) {
        screen.text[size++] = static_cast<Unit>(cp437);
      } else {
        screen.text[size++] = static_cast<Unit>(code_point);
      }
    }
  }
  screen.start[menu_screen_length] = size;
  return screen;
}

constexpr Form byte_form = MENU_DOS_FORM ? Form::cp437 : Form::utf8;
constexpr auto screen = encode<char, byte_form>();
static_assert(sizeof screen.text == (MENU_DOS_FORM ? 495 : 789));

#if MENU_CONSOLE_UTF16
constexpr auto console_screen = encode<wchar_t, Form::utf16>();

// One UTF-16 unit a character, as one byte a character in code page 437.
consteval bool console_pieces_match_the_byte_pieces() {
  for (unsigned piece = 0; piece <= menu_screen_length; ++piece) {
    if (console_screen.start[piece] != screen.start[piece]) {
      return false;
    }
  }
  return true;
}
static_assert(console_pieces_match_the_byte_pieces());
#endif

consteval MenuPiece piece(unsigned i) {
  return {
    .text = screen.text + screen.start[i], .length = screen.start[i + 1] - screen.start[i],
#if MENU_CONSOLE_UTF16
    .console_text = console_screen.text + console_screen.start[i],
#endif
  };
}

#if MENU_DOS_IMAGE
static_assert(MENU_DOS_FORM, "MENU.COM writes the code page 437 form");

// The pieces in order, each LF written as CR LF; "$" after the last one only if they
// came to exactly the 520 bytes.
consteval DosScreen dos_screen() {
  DosScreen image{};
  unsigned size = 0;
  for (unsigned i = 0; i < menu_screen_length; ++i) {
    const MenuPiece text = piece(i);
    for (unsigned at = 0; at < text.length; ++at) {
      if (text.text[at] == '\n') {
        image.bytes[size++] = '\r';
      }
      image.bytes[size++] = text.text[at];
    }
  }
  image.end_mark = size == menu_dos_screen_length ? '$' : '\0';
  return image;
}
#endif

}  // namespace

#if MENU_DOS_IMAGE
extern "C" constinit const DosScreen menu_dos_screen = dos_screen();
static_assert(dos_screen().end_mark == '$', "the screen is 520 bytes with CR LF line ends");
#endif

constinit const MenuPiece menu_screen[menu_screen_length] = {
    piece(0), piece(1), piece(2), piece(3), piece(4),  piece(5),
    piece(6), piece(7), piece(8), piece(9), piece(10),
};
